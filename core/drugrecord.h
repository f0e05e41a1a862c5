#pragma once
// The drug record file GY.FUL, its offset file nevpos.dat and the three
// fixed-record code name files.
//
// A record is a sequence of text lines, in this order:
//   key line (the DrugKeyTab entry; its first 8 characters are the ATC code)
//   component lines (ATC codes of the active components), remarks
//   "#ar", the daily-cost line, one package line per package
//   "#ha"  active ingredients      "#ter" indications
//   "#rp"  dosage blocks ("$0".."$3" markers)
//   "#ell" contraindication codes  "#mh"  side-effect codes
//   "#ov"  codes to combine with caution, "#til" codes not to combine
//   "#mer" what to do on poisoning "#r"   at most one closing line
//   "#nev" end of the record
// Outside "#rp", a line containing "$2" announces that the next line is a
// remark on the item before it. Every line is CutTrimLine'd when read.

#include "platform/files.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// Longest GY.FUL line a reader takes; the rest of a longer line is dropped.
inline constexpr std::size_t kGyLineMax = 1253;
// Longest line of the remark, code and name records.
inline constexpr std::size_t kShortLineMax = 254;
// Record widths of nevpos.dat and of the code name files.
inline constexpr long kNevposRecSize = 10;
inline constexpr long kCodeNameRecSize = 128;

// The section tags; a tag line holds the tag alone and no other line of a
// record contains a tag's text, so readers may look for it as a substring.
namespace gytag {
inline constexpr std::string_view Ar = "#ar";
inline constexpr std::string_view Ha = "#ha";
inline constexpr std::string_view Ter = "#ter";
inline constexpr std::string_view Rp = "#rp";
inline constexpr std::string_view Ell = "#ell";
inline constexpr std::string_view Mh = "#mh";
inline constexpr std::string_view Ov = "#ov";
inline constexpr std::string_view Til = "#til";
inline constexpr std::string_view Mer = "#mer";
inline constexpr std::string_view R = "#r";
inline constexpr std::string_view Nev = "#nev";
inline constexpr std::string_view Remark = "$2";
} // namespace gytag

inline bool Contains(std::string_view line, std::string_view what)
{
    return line.find(what) != std::string_view::npos;
}

// Reads one GY.FUL line (at most kGyLineMax characters, a longer line is
// cut) and applies CutTrimLine. At end of file line becomes "" and the
// result is false, so that every section loop can stop there.
bool ReadGyLine(std::string &line, files::TextFile &gy);

// Record i of a code name file (atcnrend.dat, ellnrend.dat, mhnrend.dat):
// at most kShortLineMax characters from byte i * 128, CutTrimLine'd;
// leading blanks are dropped too when trimLeft. "" when i has no record.
std::string ReadCodeName(files::TextFile &names, int i, bool trimLeft);

// The open files of one description.
struct DrugFiles {
    files::TextFile gy;        // GY.FUL, standing at the product's record
    files::TextFile nevpos;    // nevpos.dat
    files::TextFile atcNames;  // atcnrend.dat
    files::TextFile ellNames;  // ellnrend.dat
    files::TextFile mhNames;   // mhnrend.dat
    files::TextFile names;     // nevrend.dat
};

// What stands where nevpos.dat puts a drug's record.
enum class RecordAt {
    Found,     // GY.FUL stands at the record's first line
    None,      // no record: nevpos.dat holds no number for it, or a place outside GY.FUL
    Damaged,   // the record there begins with another key: the two files do not fit each other
};

// Positions gy at drug drugIdx's record (its offset from nevpos.dat) when
// the record's first line is key, the drug's DrugKeyTab entry. Without a
// key (nullptr: the tables have none for it) the record is not checked.
RecordAt SeekDrugRecord(files::TextFile &nevpos, files::TextFile &gy, int drugIdx, const std::string *key);
// The drug's key in keys, or nullptr when keys has none for it.
const std::string *DrugKeyOf(const std::vector<std::string> &keys, int drugIdx);

// Opens the six files of dataPath and positions GY.FUL at the record of
// drugIdx (checked against key as SeekDrugRecord does). Returns
// kDrugFilesOpen when all are open and positioned, else kDrugFilesFailed
// with every file closed again: a file missing, drugIdx without a
// nevpos.dat record, an offset that is not a number or lies outside
// GY.FUL; kDrugRecordDamaged when the record there is another drug's.
inline constexpr int kDrugFilesOpen = 0;
inline constexpr int kDrugFilesFailed = 1;
inline constexpr int kDrugRecordDamaged = 2;
int OpenDrugFiles(DrugFiles &files, const std::string &dataPath, int drugIdx, const std::string *key);
void CloseDrugFiles(DrugFiles &files);

// Byte offset of drugIdx's record in GY.FUL, from nevpos.dat; -1 when the
// index has no record or the record holds no number.
long ReadNevpos(files::TextFile &nevpos, int drugIdx);

// What is wrong with a data file: the file to name and why (Windows-1250).
struct DataFileFault {
    std::string file;
    std::string why;
    // "<file> hibás: <why> Az adatbázist újra kell telepíteni."
    std::string message() const;
};
// Whether GY.FUL and nevpos.dat of dataPath fit each other as far as
// nevpos.dat and GY.FUL's size tell: nevpos.dat holds a number for each of
// the drugs, each a place inside GY.FUL, and GY.FUL ends with a whole
// record. Only nevpos.dat and GY.FUL's last bytes are read: whether each
// record begins with its drug's key is seen where the record is read
// (SeekDrugRecord). A missing file is no fault here.
std::optional<DataFileFault> DrugFilesFault(const std::string &dataPath, std::size_t drugs);
// The fault of a record that does not begin with its drug's key.
DataFileFault RecordKeyFault(int drugIdx, const std::string &key);

// The first damaged record that one reading of records met: the reading
// goes on without it and says so once, when it is done.
class DamagedRecords {
public:
    void add(int drugIdx, const std::string &key);
    // The message naming GY.FUL and the first damaged record, once per
    // action (noticeOnce): the description and a list of the same click
    // say it once.
    void tell();

private:
    std::optional<DataFileFault> m_first;
};

// Daily costs of therapy, as the ATC-group search and the same-ATC panel
// list them. A record's GyDailyCostLine holds the cost from the full price,
// a ',', and the cost from the payable amount.
//
// Reads drug d's GyDailyCostLine (trimmed) into line, GY.FUL then standing
// at its first package line. Found only when d's record is there (checked
// against key as SeekDrugRecord does) and holds the line; None when the
// record ends before it (the reader never goes on into the next record).
RecordAt ReadDailyCostLine(files::TextFile &nevpos, files::TextFile &gy, int d, const std::string *key,
                           std::string &line);
// The cost a line gives: the text before its first ',' when fullPrice,
// else the text after it; "" when the line is empty, begins with a blank
// or has no ','.
std::string DailyCostPart(std::string_view line, bool fullPrice);
// A cost text that names no cost: empty, or beginning with a blank or '0'.
bool UnknownDailyCost(std::string_view cost);

// The number at the start of a data text ("12,5" gives 12, "-" gives 0),
// as the C library's atof reads it.
float GyNumber(std::string_view text);

// One package line: 24 fields, each ended by its own terminator. Lines are
// split as the original tokenizer did: before each field the leading
// terminators of that field are skipped, so an empty field shifts the ones
// after it; fields past the end of the line stay "".
struct GyPackLine {
    static constexpr int kFieldCount = 24;
    // The terminator of each field; the last field runs to the end of line.
    static constexpr std::array<char, kFieldCount> kTerminators = {
        ';', ';', ';', ';', ';', ';', ';', ';', '^', '@', '#', '$',
        '*', '[', ']', '{', '}', '(', ')', '\xB3', '@', '<', '>', '\n'};

    std::string PackName;       // first character never shown
    std::string Price;          // full price, forints
    std::string SubsidyPct;     // subsidy in percent, when SubsidyAmount is 0
    std::string SubsidyAmount;  // normative subsidy, forints
    std::string DaysPerPack;    // days one package lasts, decimal comma
    std::string Spare5;
    std::string GyFlags;        // flag string, see flag()
    std::string SubstMark;      // 'x': no substitution remark
    std::string EuSupportExpr;  // "12,13=1500+I4=800" or "-"
    std::string RCodes;         // normative, EU-raised, EU-highlighted R code
    std::string Spare10;
    std::string TttCode;        // 9-digit product code
    std::string Spare12;
    std::string OepId;
    std::string NormFix;
    std::string EuemFix;
    std::string EukiemFix;
    std::string GyForma;
    std::string MihaId;
    std::string MihaC;
    std::string MihaS;
    std::string Adagmod;
    std::string NicheId;
    std::string DbPerDoboz;

    int fieldCount = 0;         // fields the line held

    // GyFlags positions: [0] cross-mark class '0'..'5', [1] decree class
    // '1'..'8', [3] '1' public care, [4] '1' deregistered (TT), '2'/'3'
    // status notes, [13] [14] [15] '3' TFX group member, [16] '0' new.
    enum Flag { CrossMark = 0, Decree = 1, PublicCare = 3, Status = 4,
                TfxNorm = 13, TfxEutk = 14, TfxEutm = 15, NewPack = 16 };
    // A GyFlags position; a blank beyond its end.
    char flag(int pos) const;
    bool deregistered() const { return flag(Status) == '1'; }
    // DaysPerPack with its first ',' turned into '.'.
    std::string daysText() const;

    std::string &field(int i);
    const std::string &field(int i) const;
};

// What the patient pays for one package, and the subsidy behind it: the
// subsidy in forints, or, when that is 0, SubsidyPct per cent of the
// price; a price of 0 pays 0. The description and the detailed list both
// take a package's figures from here, so a package has one payable amount.
struct PackPayment {
    float subsidy = 0;
    float payable = 0;
    bool byPercent = false;   // the subsidy is SubsidyPct of the price
};
PackPayment PackPayable(const GyPackLine &pack);

// Splits a package line (its line end already cut) into the 24 fields.
GyPackLine ParseGyPackLine(std::string_view line);

// The description's reading of a package line: the line is cut at its
// first '#', fields 0 to 7 are split as above and field 8
// (EuSupportExpr) is the whole rest, R codes included; the subsidy reader
// stops at its '^'. Fields 9 on stay "".
GyPackLine ParseGyPackHead(std::string_view line);

} // namespace vm
