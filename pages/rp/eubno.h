#pragma once
// Decree (EÜ) eligibility of a BNO code, without widgets: the decree point
// lists of the item, bnohr.dat (the BNO codes each point allows), szvhr.dat
// (the qualifications that may prescribe under a point) and the decree texts
// of rend.dat. The prescription page shows the results; the multi-window
// prescription window runs the same code.
//
// All text is Windows-1250 bytes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// True when the first five characters of a and b are equal; a shorter text
// compares as ended there ("I21" and "I2100" differ).
bool BnoMatch5(std::string_view a, std::string_view b);

// A BNO code as a prescription and its barcode need it: a letter A-Z, then
// four digits, of which the third may be an 'H' ("I10H0").
bool IsBnoCode(std::string_view bno);

// The code of a BNO tree node: its text up to the first blank, without
// trailing blanks ("" for a text without a blank).
std::string BnoNodeCode(std::string_view nodeText);

// One line of bnohr.dat: "POINT BNO~description".
struct BnohrRec {
    std::string point;   // with its mark: '_' 90 %, '&' 70 %, '*' 50 %, none 100 %
    std::string bno;     // five characters; "XXXXX" allows every code
    std::string desc;    // at most 255 characters; "1..." may go on a recommendation
};
// nullopt for a line outside the format (no blank after the point, no '~'
// after the BNO): such a line matches no point.
std::optional<BnohrRec> ParseBnohrLine(std::string_view line);
bool IsRaisedPoint(std::string_view point);
// "90%", "70%" or "50%" for a raised point, "100%" otherwise.
std::string PointPercent(std::string_view point);

// The item's decree point lists (EmeltPontok, KiemeltPontok). When either
// holds a comma, each non-empty list gets one closing comma (once; it stays
// until the next item) and its points are the texts before each comma;
// otherwise a list is its one point.
void PreparePointLists(std::string &emelt, std::string &kiemelt);
std::vector<std::string> PointsOf(const std::string &list, bool several);

// The JogcimGrp indexes of the four EÜ titles, and which of them are raised.
bool IsEuTitle(int jogcimIndex);
bool IsRaisedTitle(int jogcimIndex);   // 5 "Eü. emelt" and 8 "Eü. emelt.+ közgy."

// The outcome of listing or checking; each but Ok has its message.
enum class EuResult {
    Ok,
    NoPoints,      // "Nem rendelhető rendelet szerinti támogatással."
    NoFile,        // "BNOHR.DAT hiányzik."
    NoMatch,       // "Hiba: Nincs hozzárendelt BNO kód"
    OnlyPaying,    // "Csak térítéskötelesre rendelhető"
    OnlyFree,      // "Csak térítésmentesre rendelhető"
    NotInDecree,   // "Hiba: Rendeletben nem szereplő BNO kód"
};
// The message of a result (Windows-1250); "" for Ok.
std::string EuMessage(EuResult r);

struct EuList {
    EuResult result = EuResult::Ok;
    std::vector<std::string> entries;   // "BNO \tPCT  POINT\tdescription"
};
// The entries of the EÜ list for the title jogcimIndex (4, 5, 7 or 8): one
// per bnohr.dat line and matching point of the title's list, in file order.
// Prepares the lists as PreparePointLists does.
EuList BuildEuList(std::string &emelt, std::string &kiemelt, int jogcimIndex, const std::string &bnohrPath);

// CheckEuBno without its message box: may bno be prescribed under the
// title (raised: "Eü. emelt" or "Eü. emelt.+ közgy.")? A medical aid
// (isAid) always may.
EuResult CheckEuBnoResult(std::string &emelt, std::string &kiemelt, bool isAid, std::string_view bno, bool raised,
                          const std::string &bnohrPath);
// The same, showing the reason when it is not Ok; true when Ok.
bool CheckEuBno(std::string &emelt, std::string &kiemelt, bool isAid, std::string_view bno, bool raised,
                const std::string &bnohrPath);

// "XXXXX": the BNO of a decree line that allows every code. It names no
// diagnosis, so it never replaces the patient's BNO.
bool AllowsAnyBno(std::string_view bno);

// An EÜ list entry as the page inserts it.
struct EuInsert {
    std::string bno;        // BetegBNO: the entry up to its first blank, trailing blanks removed
    std::string rendTxt;    // EuRendTxt: percentage, two blanks, point ("90%  12")
    std::string leiras;     // EuRendLeiras: the description, cut to what fits into 30 characters
    std::string flag;       // SzjFlag: the first character of leiras
};
EuInsert EuEntryInsert(std::string_view entry);

// The qualification check of an inserted decree (CheckSzakkepesites).
enum class SzakkepResult {
    Ok,                  // a qualification of the doctor may prescribe it (or none is known)
    OnRecommendation,    // "A rendelet szövege szerinti szakképesítéssel rendelhető szakorvosi javaslatra"
    Refused,             // "Az adott szakképesítéssel EÜ támogatással nem rendelhető"
};
// The point key of EuRendTxt: '_', '&' or '*' by its percentage, then its
// characters 6-15 without surrounding blanks.
std::string SzakkepKey(std::string_view euRendTxt);
// Whether szvhr.dat (its whole text) holds the entry "key,code" as a whole
// entry: entries are separated by line ends, ';', blanks or TABs, so that
// "&7,12" is not found inside "&7,1234".
bool SzvhrHas(std::string_view szvhr, std::string_view key, std::string_view code);
SzakkepResult CheckSzakkepesitesResult(const std::vector<std::string> &szakkepList, std::string_view szvhr,
                                       std::string_view euRendTxt, std::string_view szoAzon,
                                       std::string_view szjFlag);
// The same, showing its message; false only for Refused.
bool CheckSzakkepesites(const std::vector<std::string> &szakkepList, std::string_view szvhr,
                        std::string_view euRendTxt, std::string_view szoAzon, std::string_view szjFlag);
// vm's window tells the doctor when no qualification is known (an empty
// list) and leaves the decree to the doctor's judgement; otherwise as
// CheckSzakkepesites.
bool CheckSzakkepesitesForm(const std::vector<std::string> &szakkepList, std::string_view szvhr,
                            std::string_view euRendTxt, std::string_view szoAzon, std::string_view szjFlag);

// The decree text shown by a right click on an EÜ list entry.
struct EuDecree {
    enum Kind {
        Show,      // text: the entry, two line breaks, the point's lines of rend.dat (none when
                   // rend.dat has no block for the whole key: point 1 is not point 12)
        BadCode,   // text: "Hibás kód:" and the entry's decree part, which has no blank
        NoFile,    // rend.dat cannot be opened: nothing is shown
    } kind = Show;
    std::string text;
};
EuDecree EuDecreeText(std::string_view entry, const std::string &rendPath);

} // namespace vm
