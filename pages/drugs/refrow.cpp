/*
 * Builds the detailed drug list's rows from package lines and orders them by a column. makeRefRow
 * parses one line, drops it for a TFX filter or a hidden deregistered package, and fills the
 * caption plus 36 sub-items with prices, subsidy figures, category codes and flags. It also sets
 * the three category image indexes and ORs TFX membership into the caller's marks. Sorting turns
 * each row into a SortKey for the chosen column once, stable-sorts an index permutation over those
 * keys, then moves the rows into that order. Column captions and design widths come from one
 * static table indexed by column.
 */
#include "pages/drugs/refrow.h"

#include "core/drugrecord.h"
#include "platform/convert.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

namespace vm {

namespace {

struct ColumnDef {
    const char *caption;
    int width;
};

constexpr int kDefaultWidth = 50;

// One entry per column 0..36 in display order; "Adagmod" has a design width of 0, and the category
// columns 5, 10 and 15 are 30 wide.
const ColumnDef kColumns[kRefColumns] = {
    {"Név - kiszerelés", 200}, {"Teljes ár", kDefaultWidth}, {"Tb Ft", kDefaultWidth},
    {"Fizetendo", kDefaultWidth}, {"NK alap", kDefaultWidth}, {"R", 30},
    {"normfix", kDefaultWidth}, {"Tb emelt Ft", kDefaultWidth}, {"Fizetendo", kDefaultWidth},
    {"NK emelt", kDefaultWidth}, {"Rtk", 30}, {"euemfix", kDefaultWidth},
    {"Tb kiemelt Ft", kDefaultWidth}, {"Fizetendo", kDefaultWidth}, {"NK kiemelt", kDefaultWidth},
    {"Rtm", 30}, {"eukiemfix", kDefaultWidth}, {"Rend", kDefaultWidth},
    {"Kgy", 30}, {"Tk", kDefaultWidth}, {"ttt", kDefaultWidth},
    {"gyidx", kDefaultWidth}, {"eutk", kDefaultWidth}, {"eutm", kDefaultWidth},
    {"info", kDefaultWidth}, {"TFX", kDefaultWidth}, {"Új", kDefaultWidth},
    {"Gyforma", kDefaultWidth}, {"Oep-egyenid", kDefaultWidth}, {"Miha-ID", kDefaultWidth},
    {"Miha-C", kDefaultWidth}, {"Miha-S", kDefaultWidth}, {"Adagmod", 0},
    {"ATC", kDefaultWidth}, {"DOT", kDefaultWidth}, {"Niche", kDefaultWidth},
    {"Db/doboz", kDefaultWidth},
};

const std::string kEmpty;

std::string format(const char *fmt, double v)
{
    char buf[64];
    // A formatted number longer than 63 characters is cut; callers pass one double with a
    // fixed-point format such as "%.0f" or "%.1f".
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

std::string formatLong(long v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", v);
    return buf;
}

// A float cut to a whole number; out-of-range prices saturate instead of
// being undefined.
long truncToLong(float v)
{
    // NaN becomes 0 rather than an arbitrary value.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<float>(std::numeric_limits<long>::max()))
        return std::numeric_limits<long>::max();
    if (v <= static_cast<float>(std::numeric_limits<long>::min()))
        return std::numeric_limits<long>::min();
    return static_cast<long>(v);
}

// Byte order of the code page: std::string compares as unsigned char.
int compareBytes(const std::string &a, const std::string &b)
{
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

template <typename T>
int compareNumbers(T a, T b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}

double decimalValue(const std::string &cell)
{
    // An empty cell sorts as 2^31, after every number below that, so rows without a value go to
    // the end of an ascending sort.
    if (cell.empty())
        return 2147483648.0;
    const double v = leadingFloat(cell);
    return std::isnan(v) ? 0.0 : v;   // keeps the order strict
}

long long wholeValue(const std::string &cell)
{
    // Same rule for whole-number columns: an empty cell takes 2147483647 and goes last.
    return cell.empty() ? 2147483647LL : static_cast<long long>(leadingInt(cell));
}

// Sort key of a category column: the TFX id with the code appended.
long long categoryValue(const RefRow &row, int k)
{
    // Column k + 1 is the neighbouring fix column (6, 11, 16). A row without a code, with an empty
    // or "0" fix, or with a non-positive number gets 2147483647 and sorts after every real id.
    const std::string &fix = row.cell(k + 1);
    if (fix.empty() || fix == "0" || row.cell(k).empty())
        return 2147483647LL;
    const long long v = leadingInt(fix);
    return v <= 0 ? 2147483647LL : v;
}

bool isTextColumn(int k)
{
    switch (k) {
    // Rend, Kgy, Tk, TFX, Új, Miha-ID, Miha-C, Miha-S and ATC compare as bytes; every other column
    // but 0 and the categories compares as a number.
    case 17: case 18: case 19: case 25: case 26: case 29: case 30: case 31: case 33:
        return true;
    default:
        return false;
    }
}

} // namespace

// Out-of-range columns get an empty caption and the default width of 50 instead of indexing past
// the table.
const char *refColumnCaption(int c) { return c >= 0 && c < kRefColumns ? kColumns[c].caption : ""; }
int refColumnDesignWidth(int c) { return c >= 0 && c < kRefColumns ? kColumns[c].width : kDefaultWidth; }

const std::string &RefRow::cell(int c) const
{
    // Column 0 is the caption itself; a negative column or one past sub, as in noDrugRow's row,
    // yields the file's static empty string.
    if (c == 0)
        return caption;
    const std::size_t k = static_cast<std::size_t>(c - 1);
    return c > 0 && k < sub.size() ? sub[k] : kEmpty;
}

EuGroups parseEuGroups(std::string_view expr)
{
    EuGroups g;
    std::string_view rest = expr;
    // Each '+'-separated term reads "points=amount"; a trailing term without '=' is ignored.
    // Example "12& x=500+7=300": points "12& x" contain '&', so "12&" (up to the blank) joins eutk
    // and E takes the amount read from "500"; then "7" has none of &_* and goes to eutm, with K
    // read from "300".
    while (rest.find('=') != std::string_view::npos) {
        const std::size_t eq = rest.find('=');
        const std::string_view points = rest.substr(0, eq);
        std::string_view after = rest.substr(eq + 1);
        const std::size_t plus = after.find('+');
        const long amount = leadingInt(after.substr(0, plus));
        rest = plus == std::string_view::npos ? std::string_view() : after.substr(plus + 1);

        // Only the first comma-separated point decides the kind of the whole term; a later amount
        // of the same kind overwrites the earlier one.
        const std::string_view first = points.substr(0, points.find(','));
        const bool raised = first.find_first_of("&_*") != std::string_view::npos;
        const std::string_view shown = points.substr(0, points.find(' '));
        std::string &list = raised ? g.eutk : g.eutm;
        if (!list.empty())
            list += ',';
        list += shown;
        (raised ? g.E : g.K) = amount;
    }
    return g;
}

std::optional<RefRow> makeRefRow(std::string_view packLine, const RefRowInput &in, TfxMarks &marks)
{
    GyPackLine f = ParseGyPackLine(packLine);

    // A Miha or OEP id starting with '0' (or the OEP id with '-') counts as absent and leaves its
    // cell empty.
    if (f.MihaId.starts_with('0'))
        f.MihaId.clear();
    if (f.MihaC.starts_with('0'))
        f.MihaC.clear();
    if (f.MihaS.starts_with('0'))
        f.MihaS.clear();
    if (f.OepId.starts_with('-') || f.OepId.starts_with('0'))
        f.OepId.clear();

    // The TFX filter runs before any other work, so filtered packages never touch marks.
    if (in.tfxField >= 0 && f.field(in.tfxField) != in.tfxId)
        return std::nullopt;

    std::string code[3];
    // An R code string starting with '-' gives no categories; otherwise its first three characters
    // are the categories of columns 5, 10 and 15, with '5' and '6' left empty.
    if (!f.RCodes.starts_with('-')) {
        for (std::size_t i = 0; i < 3 && i < f.RCodes.size(); ++i) {
            const char ch = f.RCodes[i];
            if (ch != '5' && ch != '6')
                code[i] = std::string(1, ch);
        }
    }

    const bool deregistered = f.deregistered();
    if (deregistered && in.hideTT)
        return std::nullopt;

    RefRow row;
    std::string pack = f.PackName;
    // The pack name's first character is replaced by the blank that separates it from the prefix.
    if (!pack.empty())
        pack[0] = ' ';
    row.caption = (deregistered && in.ttPrefix ? "TT - " : "") + in.prefix + pack;

    const std::string days = f.daysText();
    const float P = GyNumber(f.Price);
    const float D = GyNumber(days);

    // The same subsidy and payable amount as the description shows: a
    // subsidy given as a percentage counts here too.
    const PackPayment pay = PackPayable(f);
    const float payable = pay.payable;
    // With a zero price the payable text is "0" whatever PackPayable computed.
    const std::string payableText = P != 0 ? format("%.0f", payable) : "0";
    const EuGroups eu = parseEuGroups(f.EuSupportExpr);

    // Amount, payable and daily cost of one EÜ subsidy, into three cells.
    auto euCells = [&](long amount, std::string *out) {
        // out points at three consecutive sub-items (columns 7-9 or 12-14). Example: P 1000,
        // amount 600, D 30 gives "600", "400" and "13.3"; a non-positive amount leaves all three
        // empty, a non-positive D only the daily cost.
        if (amount <= 0)
            return;
        out[0] = formatLong(amount);
        out[1] = formatLong(truncToLong(P) - amount);
        if (D > 0)
            out[2] = format("%.1f", (P - static_cast<float>(amount)) / D);
    };

    std::vector<std::string> &s = row.sub;
    // Every package row has all 36 sub-items, so col(c) may index any column 1..36.
    s.resize(kRefColumns - 1);
    auto col = [&](int c) -> std::string & { return s[static_cast<std::size_t>(c - 1)]; };

    col(1) = f.Price;
    // A percentage subsidy shows its computed amount; a fixed one is copied, with "0" shown empty.
    if (pay.byPercent)
        col(2) = format("%.0f", pay.subsidy);
    else
        col(2) = f.SubsidyAmount == "0" ? std::string() : f.SubsidyAmount;
    col(3) = payableText;
    // Daily payable only when both days and payable are positive: 450 over 30 days gives "15.0".
    if (D > 0 && payable > 0)
        col(4) = format("%.1f", payable / D);
    col(5) = code[0];
    // The fix cells carry the code digit after the id, which categoryValue reads back when
    // sorting.
    col(6) = f.NormFix + code[0];
    euCells(eu.E, &col(7));
    col(10) = code[1];
    col(11) = f.EuemFix + code[1];
    euCells(eu.K, &col(12));
    col(15) = code[2];
    col(16) = f.EukiemFix + code[2];

    static const char *const kRend[8] = {"VN", "V", "KP", "Abusus", "Uj", "J", "SZ", "I"};
    const char rend = f.flag(GyPackLine::Decree);
    // Decree flag '1'..'8' picks kRend[0..7], e.g. '3' gives "KP"; any other value leaves Rend
    // empty.
    if (rend >= '1' && rend <= '8')
        col(17) = kRend[rend - '1'];
    if (f.flag(GyPackLine::PublicCare) == '1')
        col(18) = "I";
    if (deregistered)
        col(19) = "TT";
    col(20) = f.TttCode;
    col(21) = formatLong(in.drugIdx);
    col(22) = eu.eutk;
    col(23) = eu.eutm;
    col(24) = f.GyFlags;

    const bool norm = f.flag(GyPackLine::TfxNorm) == '3';
    const bool eutk = f.flag(GyPackLine::TfxEutk) == '3';
    const bool eutm = f.flag(GyPackLine::TfxEutm) == '3';
    std::string tfx;
    // Member groups join in NORM, EUTK, EUTM order: norm and eutm members give "NORM,EUTM".
    for (const auto &[member, name] : {std::pair{norm, "NORM"}, std::pair{eutk, "EUTK"}, std::pair{eutm, "EUTM"}}) {
        if (member) {
            if (!tfx.empty())
                tfx += ',';
            tfx += name;
        }
    }
    col(25) = tfx;
    // The "Új" star needs NewPack '0'; a deregistered package gets it only with
    // newMarkOnDeregistered.
    if (f.flag(GyPackLine::NewPack) == '0' && (!deregistered || in.newMarkOnDeregistered))
        col(26) = "*";
    col(27) = f.GyForma;
    col(28) = f.OepId;
    col(29) = f.MihaId;
    col(30) = f.MihaC;
    if (f.MihaS == "-1")
        col(31) = text::cp("C.É. ALATT");
    else if (f.MihaS == "1")
        col(31) = text::cp("C.É. FÖLÖTT");
    else
        col(31) = f.MihaS;
    col(32) = f.Adagmod;
    // substr caps the ATC at 8 bytes and keeps a shorter one whole.
    col(33) = in.atc.substr(0, 8);
    col(34) = days;
    col(35) = f.NicheId;
    col(36) = f.DbPerDoboz;

    // Only codes '1'..'4' get an image, index 0..3; missing codes give -1.
    for (int i = 0; i < 3; ++i) {
        const char ch = code[i].empty() ? '\0' : code[i][0];
        row.image[static_cast<std::size_t>(i)] = ch >= '1' && ch <= '4' ? ch - '1' : -1;
    }
    // Marks only accumulate: nothing here clears them, and left-out packages return before this
    // point.
    marks.bNorm |= norm;
    marks.bEutk |= eutk;
    marks.bEutm |= eutm;
    return row;
}

RefRow noDrugRow()
{
    RefRow row;
    // The row has no sub-items, so cell gives "" for every column but 0.
    row.caption = "Nincs ilyen,vagy minden kiszer. TT";
    return row;
}

namespace {

// What the comparison of column k looks at in one row, worked out once per
// row so that a sort parses no cell twice.
struct SortKey {
    double number = 0;
    const std::string *text = nullptr;    // captions and text columns
    const std::string *price = nullptr;   // category columns: "Teljes ár"
};

bool isCategoryColumn(int k) { return k == 5 || k == 10 || k == 15; }

SortKey sortKey(const RefRow &row, int k)
{
    static const std::string kLast = "yyyy";   // empty text cells go last
    SortKey key;
    // A caption is compared as stored, empty or not; only text columns put "yyyy" in place of an
    // empty cell.
    if (k == 0) {
        key.text = &row.caption;
    } else if (k == 4 || k == 9 || k == 14) {
        key.number = decimalValue(row.cell(k));
    } else if (isCategoryColumn(k)) {
        key.number = static_cast<double>(categoryValue(row, k));
        // The price text breaks ties between equal category values in compareKeys.
        key.price = &row.cell(refcol::Price);
    } else if (isTextColumn(k)) {
        key.text = row.cell(k).empty() ? &kLast : &row.cell(k);
    } else {
        key.number = static_cast<double>(wholeValue(row.cell(k)));
    }
    return key;
}

int compareKeys(const SortKey &a, const SortKey &b, int k)
{
    // Both keys come from the same column, so b.text is set whenever a.text is.
    if (a.text)
        return compareBytes(*a.text, *b.text);
    const int c = compareNumbers(a.number, b.number);
    if (c != 0 || !isCategoryColumn(k))
        return c;
    return compareBytes(*a.price, *b.price) < 0 ? 1 : 0;
}

} // namespace

int RefLstCompare(const RefRow &a, const RefRow &b, int k)
{
    return compareKeys(sortKey(a, k), sortKey(b, k), k);
}

std::vector<int> sortRefRows(std::vector<RefRow> &rows, int k)
{
    // Keys hold pointers into rows, so the rows stay untouched until the sort is done and are
    // moved only afterwards.
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (const RefRow &r : rows)
        keys.push_back(sortKey(r, k));
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // The ordering "x before y" below is a strict weak order for every
    // column, also where the comparison alone is not (its ties answer 1 or
    // 0 depending on the order of the arguments), so the merge is defined.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const SortKey &a = keys[static_cast<std::size_t>(x)], &b = keys[static_cast<std::size_t>(y)];
        // Example on column 5 with equal values and prices "120" and "95": compareKeys of ("95",
        // "120") is 0 but of ("120", "95") is 1, so the "95" row goes first.
        return compareKeys(a, b, k) < 0 || compareKeys(b, a, k) > 0;
    });
    std::vector<RefRow> sorted;
    sorted.reserve(rows.size());
    for (int i : order)
        sorted.push_back(std::move(rows[static_cast<std::size_t>(i)]));
    rows = std::move(sorted);
    return order;
}

std::string firstWord(std::string_view text)
{
    // Without a blank find gives npos and substr keeps the whole text.
    return std::string(text.substr(0, text.find(' ')));
}

} // namespace vm
