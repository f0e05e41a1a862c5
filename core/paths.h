#pragma once
// The data directory, the path of VM.INI and the text-line helpers that
// every reader of the data files applies to the lines it reads.
// All text here is Windows-1250 bytes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// Section of VM.INI that holds the installation's settings.
inline constexpr const char *kVmIniSection = "Velmora Beallitasok";

// dir + name, with a '/' inserted when dir ends in neither '/' nor '\\'.
std::string JoinPath(std::string_view dir, std::string_view name);

// DataPath + "VM.INI", with a separator inserted when DataPath lacks one.
// Before the loader has set DataPath, the current directory stands for it.
std::string GetIniPath();
// The same for the data directory dataPath (a loader of another GlobalData).
std::string IniPathIn(const std::string &dataPath);
// VM.INI "KgyTxtPath" (read again on every call); "" when missing.
std::string GetKgyTxtPath();

// The patient INI file that the practice-management system writes: VM.INI
// "BetegAdatokIniPath", read again on every call. The exact value "TEMP"
// stands for the environment variable TEMP followed by "\beteg.ini". The
// path is looked up as the platform looks up data files ('\' separators,
// any letter case); a relative path is relative to the data directory, and
// a drive letter is dropped ("c:\praxis\beteg.ini" is /praxis/beteg.ini).
// "" when none is configured, or when "TEMP" is configured and TEMP is not
// set: every reader then takes its defaults, and nothing may be written.
// Every page that reads or writes the patient file asks here.
std::string GetBetegIniPath();
// The same for the data directory dataPath.
std::string BetegIniPathIn(const std::string &dataPath);
// Section of the patient INI file that holds the patient's and the doctor's data.
inline constexpr const char *kBetegSection = "BetegAdatok";
// A patient file larger than this is not read or written: a real one holds
// one patient and the items not yet taken over, far below it.
inline constexpr std::size_t kMaxPatientFileBytes = std::size_t(128) << 20;

// Line buffer of every text file reader of the data files (fgets size).
inline constexpr int kLineBufSize = 255;

// Cuts at the first '~' and drops trailing blanks, TABs, CRs and LFs.
void CutTrimLine(std::string &line);
// The part of text that CutTrimLine keeps.
std::string_view CutTrimmed(std::string_view text);
// Drops leading blanks (not TABs).
void TrimLeftBlanks(std::string &text);
// text without its leading and trailing blanks (not TABs).
std::string_view TrimmedBlanks(std::string_view text);
// Pads with blanks or cuts so that exactly width - 1 characters remain.
void PadRightBlanks(std::string &text, int width);

// The bytes of a file (name as for LoadLinesToArray); nullopt when it
// cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string &fileName);

// The lines of a text file's bytes as LoadLinesToArray takes them.
void CutLines(std::vector<std::string> &lines, std::string_view bytes, int cutColumn,
              std::size_t maxLines = static_cast<std::size_t>(-1));

// Reads a text file into lines (fgets with a 255-byte buffer, so a longer
// line continues as the next one); each line is cut at cutColumn when that
// is not 0, then CutTrimLine'd. At most maxLines lines are taken. Returns
// false when the file cannot be opened (lines untouched); otherwise lines
// holds exactly the lines read. The name may use '\\' and any letter case.
bool LoadLinesToArray(std::vector<std::string> &lines, const std::string &fileName, int cutColumn,
                      std::size_t maxLines = static_cast<std::size_t>(-1));

} // namespace vm
