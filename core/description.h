#pragma once
// The drug description: renders one product's GY.FUL record into a rich
// text sink: title, ATC hierarchy, packages with prices and subsidies,
// active ingredients, indications, dosage, contraindications, side
// effects, products to combine with caution or to avoid, poisoning and the
// closing line. Headings and labels are MSG.DAT messages, so their wording
// is data; the message numbers below fix which one stands where.

#include "core/drugrecord.h"
#include "platform/richtext.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class GlobalData;

// Messages of the description.
namespace descmsg {
inline constexpr int TitleFirst = 1;       // first title line
inline constexpr int UnknownKey = 2;       // title prefix of a key not in DrugKeyTab
inline constexpr int AtcHeading = 3;
inline constexpr int ArHeading = 5;        // packages
inline constexpr int PriceLabel = 6;
inline constexpr int SubsidyLabel = 7;
inline constexpr int PayableLabel = 8;
inline constexpr int DailyCostTail = 9;    // after the basis of the daily cost
inline constexpr int FromFullPrice = 10;
inline constexpr int FromPayable = 11;
inline constexpr int NoDailyCost = 12;
inline constexpr int DaysLabel = 13;
inline constexpr int DailyCostLabel = 14;
inline constexpr int PublicCare = 21;
inline constexpr int Deregistered = 22;
inline constexpr int Status2 = 23;
inline constexpr int CrossMarkLabel = 24;
inline constexpr int HaHeading = 31;
inline constexpr int AdagHeading = 32;
inline constexpr int AdagBlock0 = 33;      // "$0" .. "$3" block headings
inline constexpr int EllHeading = 37;
inline constexpr int UnnamedCode = 38;     // contraindication / side-effect code without a name
inline constexpr int MhHeading = 39;
inline constexpr int OvHeading = 40;
inline constexpr int TilHeading = 41;
inline constexpr int NoSuchProduct = 42;   // caution / avoid code without a product
inline constexpr int UnnamedAtc = 43;      // ATC group code without a name
inline constexpr int MerHeading = 44;
inline constexpr int ClosingLabel = 45;
inline constexpr int Status3 = 167;
inline constexpr int DecreeClass1 = 276;   // decree classes '1' .. '8': 276 .. 283
} // namespace descmsg

// Longest rend.dat line a reader takes.
inline constexpr std::size_t kRendLineMax = 14095;

// The heading of the indications (not a message).
inline constexpr const char *kJavHeading = "Javallatok:";

// The box being written, set at the start of each rendering.
extern RichTextSink *CurDesc;
// Name of the product titled last; also the text of the box's parent.
extern std::string CurDrugName;
// While true, deregistered (TT) packages are left out of the descriptions.
extern bool HideTT;

// Texts of the cross-mark classes, GyFlags[0] '0' .. '5' (Windows-1250).
extern const std::array<std::string, 6> CrossMarkTab;

// Prefix lengths of the five ATC levels.
inline constexpr std::array<int, 5> LevelLen = {1, 3, 4, 6, 8};

// Attributes of the line kinds (heights in pixels).
struct LineStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = colors::Black;
    int height = 13;
};
namespace descstyle {
inline const LineStyle Body{};
inline const LineStyle Title{true, false, false, colors::Blue, 20};
inline const LineStyle Heading{true, false, false, colors::Blue, 13};
inline const LineStyle Remark{false, true, false, colors::Black, 13};
inline const LineStyle PackName{false, true, false, colors::Olive, 24};
inline const LineStyle PackNote{false, false, true, colors::Red, 13};   // public care, deregistered
inline const LineStyle SupportHeading{false, false, false, colors::Green, 16};
inline const LineStyle DecreeText{false, false, false, colors::Black, 12};
} // namespace descstyle

// Renders product drugIdx into box with the tables of data. Returns 0 when
// rendered, or for drugIdx -1 (nothing happens); 1 when the description
// files cannot be opened or drugIdx has no record, and the box is left as
// it was; kDescDamaged when the record there begins with another drug's
// key: the box is emptied and a message names GY.FUL. A record cut short (end of file, or "#nev" before a section's
// closing tag) ends the description where the record ends.
inline constexpr int kDescDamaged = 2;
int ShowDrugDesc(const GlobalData &data, int drugIdx, RichTextSink &box);
// The same with the process's tables.
int ShowDrugDesc(int drugIdx, RichTextSink &box);

// Remarks: while line contains "$2", the next line is added in italics
// ("       M: %s" for the first, "          %s" for the others) and the
// line after it becomes line. Returns false when GY.FUL ended.
bool WriteContLines(RichTextSink &box, std::string &line, files::TextFile &gy);

// The package section, from after the key line to after "#ha". Returns
// false when the record ended first.
bool WriteArSection(const GlobalData &data, RichTextSink &box, files::TextFile &gy,
                    const std::string &dataPath);

// The subsidy lines of one package: per decree point of the expression a
// green heading, the point's text from rend.dat and an empty line.
void WriteSupportText(RichTextSink &box, std::string_view expr, const std::string &dataPath);

// The text lines of decree point key in rend.dat: the lines after the
// first line that begins with key, up to one that begins with '$' or the
// end of the file (lines of at most kRendLineMax characters); empty when
// no line begins with key. rend is read from its start. With wholeKey the
// key must be followed by a blank, a TAB or the end of the line, so that
// point 1 does not find the block of point 12.
std::vector<std::string> ReadRendBlock(files::TextFile &rend, std::string_view key, bool wholeKey = false);

} // namespace vm
