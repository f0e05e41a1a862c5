/*
 * Tests for the BNO-code and point-list functions, run against small bnohr.dat, rend.dat and szvhr
 * texts written per test. BuildEuList lists the bnohr lines that belong to the given raised and
 * highlighted points, and CheckEuBnoResult checks a code against those same lines. EuEntryInsert
 * splits a chosen entry into its fields. SzakkepKey and SzvhrHas drive the qualification check.
 * EuDecreeText joins an entry to its decree block from rend.dat. The bool wrappers CheckEuBno and
 * CheckSzakkepesites also show a message, so the fixture clears the recorded dialogs before each
 * test.
 */
#include "pages/rp/eubno.h"

#include "platform/files.h"
#include "platform/recordingdialogs.h"
#include "platform/text.h"

#include "platform/testutil.h"

namespace vm {
namespace {

using text::cp;
using V = std::vector<std::string>;

// The static_cast relies on the test setup having installed RecordingDialogs; tests read and clear
// the messages shown through it.
RecordingDialogs &recorded()
{
    return static_cast<RecordingDialogs &>(dialogs());
}

// Each test gets a fresh temporary directory holding its own bnohr.dat and rend.dat, so a test
// that removes or repoints a file leaves the others untouched.
class EuBnoTest : public vmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        bnohr = dir + "/bnohr.dat";
        rend = dir + "/rend.dat";
        // The point key ("_12", "3", "&7", "I4") comes first and the code~flag pair second. "I4
        // XXXXX" stands for any code. One line has no blank and one has no tilde.
        write(bnohr, {"_12 I2100~1 Infarctus után", "_12 I2200~1 Ismételt infarctus után", "3 K2100~0 Reflux",
                      "7 E1190~1 Diabetes", "I4 XXXXX~1 Különkeretes", "no-blank-line", "12 N1800 without tilde",
                      "&7 I2510~0 Szekunder prevenció"});
        // Each rend.dat block starts with a point line and ends at "$". Point "12" and point "_12"
        // have separate blocks, so the lookup must tell them apart.
        write(rend, {"12 EÜ100% 12. pont", "Vesebetegség.", "$", "1 EÜ100% 1. pont", "Első pont.", "$",
                     "_12 EÜ90% 12. pont", "Infarctus után.", "Második sor.", "$"});
        recorded().clear();
    }

    // Lines are converted with cp and ended with CRLF, which is the form the parsers read.
    // ASSERT_TRUE in a void helper only leaves the helper, not the test.
    static void write(const std::string &path, const V &lines)
    {
        std::string bytes;
        for (const auto &l : lines)
            bytes += cp(l) + "\r\n";
        ASSERT_TRUE(files::replaceFile(path, bytes));
    }

    // Always reads the bnohr member, so a test can repoint it to a missing file.
    EuList list(std::string emelt, std::string kiemelt, int title)
    {
        return BuildEuList(emelt, kiemelt, title, bnohr);
    }
    EuResult check(std::string emelt, std::string kiemelt, const std::string &bno, bool raised, bool aid = false)
    {
        return CheckEuBnoResult(emelt, kiemelt, aid, bno, raised, bnohr);
    }

    std::string bnohr, rend;
};

TEST(BnoCodeTest, MatchFormatAndNodeCode)
{
    EXPECT_TRUE(BnoMatch5("I2100", "I2100"));
    // Only the first five characters are compared, so trailing text after the code does not
    // matter.
    EXPECT_TRUE(BnoMatch5("I2100xyz", "I2100abc"));   // five characters only
    EXPECT_FALSE(BnoMatch5("I21", "I2100"));          // a shorter text ends there
    EXPECT_TRUE(BnoMatch5("I21", "I21"));
    EXPECT_FALSE(BnoMatch5("I2100", "I2101"));

    for (const char *good : {"I10H0", "A0000", "Z9550"})
        EXPECT_TRUE(IsBnoCode(good)) << good;
    // These cases give the accepted form: five characters, an uppercase letter, two digits, a
    // letter or digit, then a digit.
    for (const char *bad : {"A00-A", "i10h0", "I10H", "I1H00", "110H0", "I10HH", "I10H00", ""})
        EXPECT_FALSE(IsBnoCode(bad)) << bad;

    // The first word is returned only when text follows it. A bare code gives "".
    EXPECT_EQ(BnoNodeCode(cp("I10H0 Esszenciális hypertonia")), "I10H0");
    EXPECT_EQ(BnoNodeCode("I00-I99 Keringés"), "I00-I99");
    EXPECT_EQ(BnoNodeCode("I10H0"), "");
}

TEST(PointListTest, ClosingCommasOnceAndOnlyWhenSeveral)
{
    std::string emelt = "", kiemelt = "3,7";
    // The second call must add no further comma, so the function can be called again on lists it
    // has already prepared.
    PreparePointLists(emelt, kiemelt);
    PreparePointLists(emelt, kiemelt);
    EXPECT_EQ(kiemelt, "3,7,");
    EXPECT_EQ(emelt, "");
    EXPECT_EQ(PointsOf(kiemelt, true), (V{"3", "7"}));

    // A single point with no several-point partner stays without a comma.
    std::string one = "_12", other = "I4";
    PreparePointLists(one, other);
    EXPECT_EQ(one, "_12");
    EXPECT_EQ(other, "I4");
    EXPECT_EQ(PointsOf(one, false), V{"_12"});
    EXPECT_EQ(PointsOf("", false), V{});
    // A raised list with several points also gives the single other list its comma.
    std::string e2 = "_12,_13", k2 = "I4";
    PreparePointLists(e2, k2);
    EXPECT_EQ(k2, "I4,");
    EXPECT_EQ(PointsOf("a,,b,", true), (V{"a", "b"}));
}

TEST_F(EuBnoTest, ListsTheLinesOfTheTitlesPoints)
{
    const EuList raised = list("_12", "", 5);
    // Each entry reads "code \t90%  point\tflag description". The percent comes from the key's
    // prefix: "_" gives 90% and a bare key gives 100%.
    EXPECT_EQ(raised.result, EuResult::Ok);
    EXPECT_EQ(raised.entries, (V{cp("I2100 \t90%  12\t1 Infarctus után"), cp("I2200 \t90%  12\t1 Ismételt infarctus után")}));
    EXPECT_EQ(list("_12", "", 4).result, EuResult::NoMatch);

    // Several 100 % points: both searched, file order; the description stays.
    std::string emelt, kiemelt = "3,7";
    // Calling it a second time gives the same two entries, and kiemelt keeps exactly one closing
    // comma.
    const EuList full = BuildEuList(emelt, kiemelt, 7, bnohr);
    EXPECT_EQ(full.entries, (V{"K2100 \t100%  3\t0 Reflux", "E1190 \t100%  7\t1 Diabetes"}));
    EXPECT_EQ(BuildEuList(emelt, kiemelt, 7, bnohr).entries.size(), 2u);
    EXPECT_EQ(kiemelt, "3,7,");

    struct Case {
        std::string emelt, kiemelt;
        int title;
        EuResult want;
    };
    // No points at all gives NoPoints. Points that match no line for the title give NoMatch, or
    // OnlyPaying / OnlyFree when the title only has lines of the other kind. The "&7" key is found
    // for title 5.
    for (const Case &c : {Case{"", "", 5, EuResult::NoPoints}, Case{"_99", "", 5, EuResult::NoMatch},
                          Case{"", "_12", 4, EuResult::OnlyPaying}, Case{"7", "", 8, EuResult::OnlyFree},
                          Case{"&7", "", 5, EuResult::Ok}})
        EXPECT_EQ(list(c.emelt, c.kiemelt, c.title).result, c.want) << c.emelt << "/" << c.kiemelt;

    bnohr = dir + "/none.dat";
    EXPECT_EQ(list("_12", "", 5).result, EuResult::NoFile);
    EXPECT_EQ(EuMessage(EuResult::NoFile), cp("BNOHR.DAT hiányzik."));
}

TEST_F(EuBnoTest, ChecksTheBnoAgainstTheDecree)
{
    // I2500 is not among the _12 lines, so a raised check fails with NotInDecree.
    EXPECT_EQ(check("_12", "", "I2200", true), EuResult::Ok);
    EXPECT_EQ(check("_12", "", "I2500", true), EuResult::NotInDecree);
    EXPECT_EQ(check("", "I4", "Z9999", false), EuResult::Ok);   // XXXXX allows every code
    EXPECT_EQ(check("_12", "", "I2100", false), EuResult::NoMatch);
    EXPECT_EQ(check("", "_12", "I2500", false), EuResult::OnlyPaying);
    EXPECT_EQ(check("", "_12", "I2100", false), EuResult::Ok);   // a matching line allows it, whatever its kind
    EXPECT_EQ(check("7", "", "E1000", true), EuResult::OnlyFree);
    EXPECT_EQ(check("", "", "I2100", true), EuResult::NoPoints);
    EXPECT_EQ(check("", "", "", true, true), EuResult::Ok);   // a medical aid passes at once

    std::string emelt = "_12", kiemelt;
    // The failed check shows the NotInDecree text once and returns false.
    EXPECT_FALSE(CheckEuBno(emelt, kiemelt, false, "I2500", true, bnohr));
    EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8("Hiba: Rendeletben nem szereplő BNO kód")});
}

TEST_F(EuBnoTest, InsertingAnEntry)
{
    // The code is taken before " \t", rendTxt between the two tabs, and the flag is the first
    // character of the third field.
    const EuInsert in = EuEntryInsert(cp("I2100 \t90%  12\t1 Akut myocardialis infarctus után"));
    EXPECT_EQ(in.bno, "I2100");
    EXPECT_EQ(in.rendTxt, "90%  12");
    EXPECT_EQ(in.leiras, "1 Akut myocardialis in");   // what fits into the 30 characters
    EXPECT_EQ(in.flag, "1");
    const EuInsert full = EuEntryInsert("K2100 \t100%  3\t0 Reflux");
    EXPECT_EQ(full.rendTxt, "100%  3");
    EXPECT_EQ(full.flag, "0");
    // An entry without tabs gives its whole text as the code.
    EXPECT_EQ(EuEntryInsert("K21").bno, "K21");
}

TEST_F(EuBnoTest, QualificationCheck)
{
    // Each szvhr line pairs a point key with a number, separated by a comma.
    const std::string szvhr = "_12,1500\r\n&7,1234\r\n2,5678\r\n";
    // "90%" maps to a "_" prefix, "70%" to "&", and "100%" to the bare point number.
    EXPECT_EQ(SzakkepKey("90%  12"), "_12");
    EXPECT_EQ(SzakkepKey("100%  2"), "2");
    EXPECT_EQ(SzakkepKey("70%  7"), "&7");
    EXPECT_TRUE(SzvhrHas(szvhr, "&7", "1234"));
    EXPECT_FALSE(SzvhrHas(szvhr, "&7", "123"));    // whole entries only
    EXPECT_FALSE(SzvhrHas(szvhr, "7", "1234"));
    EXPECT_FALSE(SzvhrHas(szvhr, "2", "567"));

    const V doctor{"1234", "5678"};
    struct Case {
        V list;
        std::string rendTxt, azon, flag;
        SzakkepResult want;
    };
    // An empty doctor list always passes. The 70% and 100% cases pass because szvhr lists one of
    // the doctor's numbers under their keys. Under _12 only 1500 is listed, so "90%  12" needs
    // both an identifier and flag "1" to give OnRecommendation.
    for (const Case &c : {Case{{}, "90%  12", "", "0", SzakkepResult::Ok},
                          Case{doctor, "70%  7", "", "0", SzakkepResult::Ok},
                          Case{doctor, "100%  2", "", "0", SzakkepResult::Ok},
                          Case{doctor, "90%  12", "12345", "1", SzakkepResult::OnRecommendation},
                          Case{doctor, "90%  12", "", "1", SzakkepResult::Refused},
                          Case{doctor, "90%  12", "12345", "0", SzakkepResult::Refused}})
        EXPECT_EQ(CheckSzakkepesitesResult(c.list, szvhr, c.rendTxt, c.azon, c.flag), c.want) << c.rendTxt;

    // OnRecommendation still returns true but shows its text. Refused returns false and shows the
    // refusal.
    EXPECT_TRUE(CheckSzakkepesites(doctor, szvhr, "90%  12", "12345", "1"));
    EXPECT_FALSE(CheckSzakkepesites(doctor, szvhr, "90%  12", "", "1"));
    EXPECT_EQ(recorded().texts(),
              (QStringList{QString::fromUtf8("A rendelet szövege szerinti szakképesítéssel rendelhető szakorvosi javaslatra"),
                           QString::fromUtf8("Az adott szakképesítéssel EÜ támogatással nem rendelhető")}));
}

TEST_F(EuBnoTest, DecreeTextOfTheWholePoint)
{
    const std::string entry = "N1800 \t100%  1\t1 Pont";
    EuDecree d = EuDecreeText(entry, rend);
    EXPECT_EQ(d.kind, EuDecree::Show);
    // The result is the entry, a blank line, then the body lines of point 1's block, each ending
    // in CRLF.
    EXPECT_EQ(d.text, entry + "\r\n\r\n" + cp("Első pont.") + "\r\n");   // not point 12's block

    d = EuDecreeText(cp("I2100 \t90%  12\t1 Infarctus után"), rend);
    EXPECT_EQ(d.text, cp("I2100 \t90%  12\t1 Infarctus után\r\n\r\nInfarctus után.\r\nMásodik sor.\r\n"));

    d = EuDecreeText("Z0000 \t100%  99\t1 x", rend);   // no block: the entry alone
    EXPECT_EQ(d.text, "Z0000 \t100%  99\t1 x\r\n\r\n");

    // A rendTxt with no point number after the percent gives BadCode, and the message names that
    // field.
    d = EuDecreeText("Z0000 \t100%\t1 x", rend);
    EXPECT_EQ(d.kind, EuDecree::BadCode);
    EXPECT_EQ(d.text, cp("Hibás kód:100%"));
    EXPECT_EQ(EuDecreeText(entry, dir + "/none.dat").kind, EuDecree::NoFile);
}

} // namespace
} // namespace vm
