// Rows of the detailed drug list without widgets: the EÜ subsidy groups, the computed cells and the sort comparison.
#include "platform/text.h"
#include "pages/drugs/refrow.h"

#include <gtest/gtest.h>

namespace {

using vm::RefRow;

// A package line from the fields that matter here; the rest hold '-' or '0'.
struct Pack {
    std::string name = ".10 x tabl.", price = "1000", pct = "0", subsidy = "0", days = "10",
                flags = "00000000000000001", eu = "-", rcodes = "---", miha = "0", mihaS = "0", oep = "-";
    std::string line() const
    {
        return name + ";" + price + ";" + pct + ";" + subsidy + ";" + days + ";0;" + flags + ";x;" + eu + "^" + rcodes +
               "@-#200000000$-*" + oep + "[0]0{0}TABL(" + miha + ")" + miha + "\xB3" + mihaS + "@ORAL<0>10";
    }
};

RefRow row(const Pack &p, bool hideTT = false)
{
    vm::RefRowInput in;
    in.prefix = "Gyogy";
    in.atc = "A01A A01";
    vm::TfxMarks marks;
    in.hideTT = hideTT;
    auto r = vm::makeRefRow(p.line(), in, marks);
    return r ? *r : RefRow{};
}

RefRow cells(std::initializer_list<std::pair<int, std::string>> set)
{
    RefRow r;
    r.sub.resize(36);
    for (const auto &[c, text] : set) {
        if (c == 0)
            r.caption = text;
        else
            r.sub[static_cast<std::size_t>(c - 1)] = text;
    }
    return r;
}

} // namespace

TEST(RefRow, EuGroupsByTheirFirstPoint)
{
    struct Case {
        const char *expr;
        long E, K;
        const char *eutk, *eutm;
    };
    const Case cases[] = {
        {"-", 0, 0, "", ""},
        {"_12,3=1500+4=3000", 1500, 3000, "_12,3", "4"},
        {"3,_12=1500", 0, 1500, "", "3,_12"},           // only the first point counts
        {"_1,_2=800+&5=900", 900, 0, "_1,_2,&5", ""},     // a later group replaces the amount
        {"*7 x=400+I4=800", 400, 800, "*7", "I4"},        // points text up to its first blank
        {"12=100+rest", 0, 100, "", "12"},                // no '=' left: done
    };
    for (const Case &c : cases) {
        const vm::EuGroups g = vm::parseEuGroups(c.expr);
        EXPECT_EQ(g.E, c.E) << c.expr;
        EXPECT_EQ(g.K, c.K) << c.expr;
        EXPECT_EQ(g.eutk, c.eutk) << c.expr;
        EXPECT_EQ(g.eutm, c.eutm) << c.expr;
    }
}

TEST(RefRow, PriceZeroPaysZeroAndHasNoDailyCost)
{
    Pack p;
    p.price = "0";
    p.subsidy = "300";
    const RefRow r = row(p);
    EXPECT_EQ(r.cell(3), "0");
    EXPECT_EQ(r.cell(4), "");
    EXPECT_EQ(r.cell(2), "300");
}

// One payable amount per package: a subsidy given as a percentage is the
// one the description works out, in the subsidy, payable and daily-cost cells.
TEST(RefRow, ASubsidyInPercentIsTheOneTheDescriptionShows)
{
    struct Case {
        const char *price, *pct, *subsidy, *tb, *payable, *daily;
    };
    const Case cases[] = {
        {"1000", "55", "0", "550", "450", "15.0"},     // the description: 450.0 Ft
        {"3490", "50", "0", "1745", "1745", "58.2"},
        {"1000", "55", "300", "300", "700", "23.3"},   // an amount wins over the percentage
        {"1000", "0", "0", "", "1000", "33.3"},
        {"0", "55", "0", "", "0", ""},
    };
    for (const Case &c : cases) {
        Pack p;
        p.price = c.price;
        p.pct = c.pct;
        p.subsidy = c.subsidy;
        p.days = "30";
        const RefRow r = row(p);
        EXPECT_EQ(r.cell(2), c.tb) << c.price << "/" << c.pct << "/" << c.subsidy;
        EXPECT_EQ(r.cell(3), c.payable) << c.price << "/" << c.pct << "/" << c.subsidy;
        EXPECT_EQ(r.cell(4), c.daily) << c.price << "/" << c.pct << "/" << c.subsidy;
    }
}

TEST(RefRow, DaysWithoutAValueLeaveTheDailyCostsEmpty)
{
    for (const char *days : {"0", "-"}) {
        Pack p;
        p.days = days;
        p.eu = "_1=200+2=300";
        const RefRow r = row(p);
        EXPECT_EQ(r.cell(34), days);
        EXPECT_EQ(r.cell(4), "") << days;
        EXPECT_EQ(r.cell(9), "") << days;
        EXPECT_EQ(r.cell(14), "") << days;
        EXPECT_EQ(r.cell(8), "800");
        EXPECT_EQ(r.cell(13), "700");
    }
    Pack p;
    p.days = "28,5";
    p.price = "2850";
    EXPECT_EQ(row(p).cell(34), "28.5");
    EXPECT_EQ(row(p).cell(4), "100.0");
}

TEST(RefRow, CategoryCodesAndTheirImages)
{
    struct Case {
        const char *rcodes;
        const char *r, *rtk, *rtm;
        std::array<int, 3> image;
    };
    const Case cases[] = {
        {"-12", "", "", "", {-1, -1, -1}},   // '-' first: none at all
        {"15-", "1", "", "-", {0, -1, -1}},  // '5' and '6' are no codes
        {"436", "4", "3", "", {3, 2, -1}},
        {"2", "2", "", "", {1, -1, -1}},     // a short field
    };
    for (const Case &c : cases) {
        Pack p;
        p.rcodes = c.rcodes;
        const RefRow r = row(p);
        EXPECT_EQ(r.cell(5), c.r) << c.rcodes;
        EXPECT_EQ(r.cell(10), c.rtk) << c.rcodes;
        EXPECT_EQ(r.cell(15), c.rtm) << c.rcodes;
        EXPECT_EQ(r.cell(6), std::string("0") + c.r) << c.rcodes;
        EXPECT_EQ(r.image, c.image) << c.rcodes;
    }
}

TEST(RefRow, MihaAndFundCellsAreCleaned)
{
    struct Case {
        const char *mihaS, *shown;
    };
    const Case cases[] = {{"-1", "C.É. ALATT"}, {"1", "C.É. FÖLÖTT"}, {"0", ""}, {"01", ""}, {"2", "2"}, {"-10", "-10"}};
    for (const Case &c : cases) {
        Pack p;
        p.mihaS = c.mihaS;
        EXPECT_EQ(row(p).cell(31), vm::text::cp(c.shown)) << c.mihaS;
    }
    Pack p;
    p.miha = "05";
    p.oep = "0123";
    EXPECT_EQ(row(p).cell(29), "");
    EXPECT_EQ(row(p).cell(30), "");
    EXPECT_EQ(row(p).cell(28), "");
    p.miha = "55";
    p.oep = "123";
    EXPECT_EQ(row(p).cell(29), "55");
    EXPECT_EQ(row(p).cell(28), "123");
}

TEST(RefRow, FlagsBeyondTheirEndCountAsBlanks)
{
    Pack p;
    p.flags = "0800";   // decree class 'I', nothing further
    const RefRow r = row(p);
    EXPECT_EQ(r.cell(17), "I");
    EXPECT_EQ(r.cell(19), "");
    EXPECT_EQ(r.cell(25), "");
    EXPECT_EQ(r.cell(26), "");
    EXPECT_EQ(r.caption, "Gyogy 10 x tabl.");
}

TEST(RefRow, HiddenDeregisteredPackageGivesNoRow)
{
    Pack p;
    p.flags = "00001000000000000";
    vm::RefRowInput in;
    in.hideTT = true;
    vm::TfxMarks marks;
    EXPECT_FALSE(vm::makeRefRow(p.line(), in, marks));
}

TEST(RefRow, TfxFilterComparesThePlainGroupField)
{
    Pack p;
    vm::RefRowInput in;
    vm::TfxMarks marks;
    in.tfxField = 14;
    in.tfxId = "0";
    EXPECT_TRUE(vm::makeRefRow(p.line(), in, marks));
    in.tfxId = "1001";
    EXPECT_FALSE(vm::makeRefRow(p.line(), in, marks));
    EXPECT_FALSE(marks.bNorm);   // a dropped package marks nothing
}

// Each kind of column and the stated behaviour of the category columns'
// ties: the comparison answers 1 for (a, b) when a's price text sorts
// before b's, and 0 the other way round. The sort honours every such
// answer, so equal values end up with their price texts in descending
// byte order ("900" before "1200"), and equal prices keep their order.
TEST(RefRow, CompareByColumnKind)
{
    using vm::RefLstCompare;
    EXPECT_EQ(RefLstCompare(cells({{0, "TT - X"}}), cells({{0, "Tritace"}}), 0), -1);
    EXPECT_EQ(RefLstCompare(cells({{0, "\xC1rp"}}), cells({{0, "Zed"}}), 0), 1);   // 'Á' after ASCII
    EXPECT_EQ(RefLstCompare(RefRow{}, cells({{0, "a"}}), 0), -1);

    EXPECT_EQ(RefLstCompare(cells({{4, "9.5"}}), cells({{4, "10.0"}}), 4), -1);
    EXPECT_EQ(RefLstCompare(cells({{4, ""}}), cells({{4, "2147483647"}}), 4), 1);
    EXPECT_EQ(RefLstCompare(cells({{4, "-3.0"}}), cells({{4, "-3"}}), 4), 0);

    EXPECT_EQ(RefLstCompare(cells({{17, ""}}), cells({{17, "VN"}}), 17), 1);   // "yyyy"
    EXPECT_EQ(RefLstCompare(cells({{19, "TT"}}), cells({{19, ""}}), 19), -1);
    EXPECT_EQ(RefLstCompare(cells({{1, "900"}}), cells({{1, "1200"}}), 1), -1);
    EXPECT_EQ(RefLstCompare(cells({{1, ""}}), cells({{1, "2147483647"}}), 1), 0);
    EXPECT_EQ(RefLstCompare(cells({{27, "TABL"}}), cells({{27, "0"}}), 27), 0);   // no number: 0

    const RefRow a = cells({{5, "1"}, {6, "10011"}, {1, "900"}});
    const RefRow b = cells({{5, "1"}, {6, "10011"}, {1, "1200"}});
    EXPECT_EQ(RefLstCompare(a, b, 5), 0);
    EXPECT_EQ(RefLstCompare(b, a, 5), 1);
    EXPECT_EQ(RefLstCompare(cells({{5, "2"}, {6, "02"}}), a, 5), -1);
    for (const RefRow &last : {cells({{6, "5"}}), cells({{5, "1"}, {6, "0"}}), cells({{5, "1"}, {6, "-4"}}),
                               cells({{5, "1"}})})
        EXPECT_EQ(RefLstCompare(a, last, 5), -1);
}

TEST(RefRow, SortIsStableAndHonoursTheTieAnswers)
{
    std::vector<RefRow> rows = {
        cells({{0, "p1"}, {5, "1"}, {6, "10011"}, {1, "1200"}}),
        cells({{0, "none"}}),
        cells({{0, "p2"}, {5, "1"}, {6, "10011"}, {1, "900"}}),
        cells({{0, "p3"}, {5, "1"}, {6, "10011"}, {1, "1200"}}),
        cells({{0, "low"}, {5, "2"}, {6, "5002"}, {1, "100"}}),
        cells({{0, "p4"}, {5, "1"}, {6, "10011"}, {1, "2000"}}),
    };
    const std::vector<int> order = vm::sortRefRows(rows, 5);
    std::vector<std::string> names;
    for (const RefRow &r : rows)
        names.push_back(r.caption);
    EXPECT_EQ(names, (std::vector<std::string>{"low", "p2", "p4", "p1", "p3", "none"}));
    EXPECT_EQ(order, (std::vector<int>{4, 2, 5, 0, 3, 1}));

    // Other columns: a plain stable sort.
    rows = {cells({{0, "b"}, {4, "1.0"}}), cells({{0, "x"}}), cells({{0, "a"}, {4, "1.0"}}), cells({{0, "y"}})};
    vm::sortRefRows(rows, 4);
    EXPECT_EQ(rows[0].caption, "b");
    EXPECT_EQ(rows[1].caption, "a");
    EXPECT_EQ(rows[2].caption, "x");
    EXPECT_EQ(rows[3].caption, "y");
}
