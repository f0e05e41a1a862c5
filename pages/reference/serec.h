#pragma once
// Medical-aid records of se.dat and the remarks of semegj.dat: the list
// row of an aid, its flags for the prescription titles, and its description.
// No widgets here; the medical-aids page and window share it.
//
// An se.dat line (SeRec) is 25 TAB-separated fields: 0 the aid's code
// (beginning with its group's code), 1 the TTT code, 2 and 3 the name, 4 the
// price, 5 the normative subsidy, 6 and 7 the subsidies on a raised and a
// highlighted indication, 9-13 flags (HM, public care, work accident, EÜ
// highlighted, EÜ raised), 14 a second public-care flag, 15-17 wear-out
// months, 18-20 quantities, 21 the payable price, 22 and 23 the payable
// price on a raised and a highlighted indication. A line with fewer fields
// reads the missing ones as empty.
//
// A flag field counts as set when it begins with 'I' (igen) or '1': the
// letter the data use was never settled between the programs' readers, so
// every reader here takes both.

#include <string>
#include <string_view>
#include <vector>

namespace vm {

class GlobalData;

inline constexpr int kSeFields = 25;

// The fields of a line split at its TABs: at most kSeFields, the last one
// taking the rest of the line; always kSeFields entries (missing ones empty).
std::vector<std::string_view> SplitSeFields(std::string_view line);

bool SeFlagSet(std::string_view field);

// SeFlags: 17 characters '0'/'1' in the positions of a drug's GyFlags that
// the prescription titles read: 3 and 7 public care (field 10), 6 HM
// (field 9), 8 work accident (field 11), 9 EÜ highlighted (field 12),
// 10 EÜ raised (field 13).
std::string SeFlags(const std::vector<std::string_view> &fields);

// SplitSeRecord: what the list shows of an aid.
struct SeListRow {
    std::string code;      // field 0
    std::string name;      // field 2
    std::string ttt;       // field 1
    std::string payable;   // "n.a." without a price, else price - normative subsidy
    std::string flags;     // SeFlags
    // The list row: name, TAB, TTT code, TAB, payable, TAB, flags.
    std::string text() const { return name + '\t' + ttt + '\t' + payable + '\t' + flags; }
};
SeListRow SplitSeRecord(std::string_view line);

// One remark of semegj.dat: the code (at most 11 characters), the kind and
// the text ("~~" turned into CR LF); a line without its two TABs or its line
// end has no text and adds no remark.
struct SeMegjRec {
    std::string code;
    int kind = 0;
    bool hasText = false;
    std::string text;
};
// The records of semegj.dat, one per line, in file order.
std::vector<SeMegjRec> ReadSeMegj(std::string_view bytes);

// The heading of a remark kind: "Normatív" ... "Kölcsönözhető" for 0-4, a
// neutral "Megjegyzés" for a kind the table does not know.
std::string SeMegjKindName(int kind);

// BuildSeDescText: the description of the aid whose code is code (cut at
// its first TAB), from the se.dat line line; false (out untouched) when the
// line is another aid's. Lines end in CR LF; "\\" in a field is a line break.
bool BuildSeDescText(std::string_view line, std::string_view code, const GlobalData &g,
                     const std::vector<SeMegjRec> &remarks, std::string &out);

} // namespace vm
