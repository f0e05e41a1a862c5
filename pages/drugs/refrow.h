#pragma once
// Rows of the detailed drug list: one package of a drug, its computed
// cells, and the comparison the list sorts by. No widgets here.
//
// All cell text is Windows-1250. Prices and daily costs are computed in
// single precision, as the list always did, so that every figure matches
// the one a doctor saw before.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

inline constexpr int kRefColumns = 37;

// Columns the page treats specially.
namespace refcol {
enum : int {
    Name = 0, Price = 1, Tb = 2, Payable = 3, NkAlap = 4, R = 5, NormFix = 6,
    NkEmelt = 9, Rtk = 10, EuemFix = 11, NkKiemelt = 14, Rtm = 15, EukiemFix = 16,
    Ttt = 20, GyIdx = 21, Eutk = 22, Eutm = 23, Info = 24, GyForma = 27, Adagmod = 32,
    Atc = 33, Dot = 34, Niche = 35, DbPerDoboz = 36,
};
}

// Caption (UTF-8) and design width of column c.
const char *refColumnCaption(int c);
int refColumnDesignWidth(int c);

struct RefRow {
    std::string caption;
    std::vector<std::string> sub;     // sub-item k is column k + 1; empty for a row without cells
    std::array<int, 3> image{-1, -1, -1};   // images of columns 5, 10, 15 (-1: none)

    // Column c's text: the caption for 0, else sub-item c - 1 ("" when missing).
    const std::string &cell(int c) const;
};

// The EÜ subsidy groups of one package: the last raised (E) and highlighted
// (K) amounts and the comma-joined points of each kind.
struct EuGroups {
    long E = 0, K = 0;
    std::string eutk, eutm;
};
EuGroups parseEuGroups(std::string_view expr);

// TFX membership seen so far in a listing.
struct TfxMarks {
    bool bNorm = false, bEutk = false, bEutm = false;
};

// What a package row needs besides its line.
struct RefRowInput {
    std::string prefix;   // the drug's name up to its first blank
    std::string atc;      // first 8 characters of the record's key line
    int drugIdx = 0;
    bool hideTT = false;
    // The multi-window list: a deregistered package's caption has no
    // "TT - " in front, and its "Új" cell is marked like any other's.
    bool ttPrefix = true;
    bool newMarkOnDeregistered = false;
    // Listing one TFX group (fill mode 2, 3 or 4): the package line field
    // compared (14 NormFix, 15 EuemFix, 16 EukiemFix) and the id it must equal.
    int tfxField = -1;
    std::string tfxId;
};

// The row of one package line (its line end cut), or nullopt when the
// package is left out (TFX filter, hidden deregistered package). Updates
// marks for kept rows.
std::optional<RefRow> makeRefRow(std::string_view packLine, const RefRowInput &in, TfxMarks &marks);

// The single row of a group without drugs.
RefRow noDrugRow();

// The list's comparison for sort column k: < 0 a goes first, > 0 a goes
// after, 0 equal. For the category columns (5, 10, 15) two rows of equal
// value answer 1 when a's "Teljes ár" text sorts before b's, else 0.
int RefLstCompare(const RefRow &a, const RefRow &b, int k);

// Sorts rows by column k with a stable merge driven by RefLstCompare: a
// row is put after another exactly when the comparison says so either
// way round (cmp(a, b) > 0 or cmp(b, a) < 0), and rows it does not order
// keep their order. For the category columns rows of equal value thus end
// up with their "Teljes ár" texts in descending byte order. Returns the
// permutation: result[i] is the old index of the row now at i.
std::vector<int> sortRefRows(std::vector<RefRow> &rows, int k);

// The first word of a text: up to its first blank, the whole text without one.
std::string firstWord(std::string_view text);

} // namespace vm
