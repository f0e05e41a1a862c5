#pragma once
// The data directory, the path of VM.INI and the text-line helpers that
// every reader of the data files applies to the lines it reads.
// All text here is Windows-1250 bytes.

#include <string>
#include <vector>

namespace vm {

// Section of VM.INI that holds the installation's settings.
inline constexpr const char *kVmIniSection = "Velmora Beallitasok";

// DataPath + "VM.INI", with a separator inserted when DataPath lacks one.
std::string GetIniPath();
// VM.INI "KgyTxtPath" (read again on every call); "" when missing.
std::string GetKgyTxtPath();

// Cuts at the first '~' and drops trailing blanks, TABs, CRs and LFs.
void CutTrimLine(std::string &line);
// Drops leading blanks (not TABs).
void TrimLeftBlanks(std::string &text);
// Pads with blanks or cuts so that exactly width - 1 characters remain.
void PadRightBlanks(std::string &text, int width);

// Reads a text file into lines (fgets with a 255-byte buffer, so a longer
// line continues as the next one); each line is cut at cutColumn when that
// is not 0, then CutTrimLine'd. At most maxLines lines are taken. Returns
// false when the file cannot be opened (lines untouched).
bool LoadLinesToArray(std::vector<std::string> &lines, const std::string &fileName, int cutColumn,
                      std::size_t maxLines = static_cast<std::size_t>(-1));

} // namespace vm
