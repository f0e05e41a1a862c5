// The interaction and contraindication checker, without widgets, on small
// hand-made data directories (khdata.h).
#include "khdata.h"

#include "platform/dialogs.h"
#include "platform/text.h"
#include "pages/check/khcheck.h"
#include "support/qtprinters.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

namespace {

using vm::KhChecker;
using vm::test::KhData;
using vm::test::KhDrug;
using vm::test::Recorded;
using vm::test::RecordingReport;
using Outcome = KhChecker::Outcome;

// The icon flags a recorded box carries: Box::flags is compared with these, so each expectation
// names its box as stop, exclamation or information.
constexpr int kStop = vm::mb::IconError;
constexpr int kExclamation = vm::mb::IconWarning;
constexpr int kInfo = vm::mb::IconInformation;

// One shown message box as plain strings. The defaulted == lets EXPECT_EQ compare whole vectors of
// boxes, order included.
struct Box {
    std::string text, caption;
    int flags;
    bool operator==(const Box &) const = default;
};

// gtest calls this to print a Box in failure messages, so a mismatch shows text, caption and flags
// rather than raw bytes.
void PrintTo(const Box &b, std::ostream *os) { *os << "{\"" << b.text << "\", \"" << b.caption << "\", " << b.flags << "}"; }

// Copies what Recorded() captured, in the order shown. Recorded() must be cleared before each run
// or earlier boxes would be counted too; Check and Search::run both clear it.
std::vector<Box> Boxes()
{
    std::vector<Box> out;
    for (const auto &s : Recorded().shown)
        out.push_back({s.text.toStdString(), s.caption.toStdString(), s.flags});
    return out;
}

// The ATC nodes, contraindications and X groups most tests share.
void Base(KhData &d)
{
    // The third value runs from 0 for the one-letter codes to 4 for the full codes. The names of
    // C09A and N05C are what pair reports print in "( ... )", so tests that expect "ACE-gátlók" or
    // "Altatók" rest on these entries.
    d.atc = {{"C", "SZÍV", 0},         {"C09", "RAAS", 1},       {"C09A", "ACE-gátlók", 2},
             {"C09A A", "ACE önmagukban", 3}, {"C09A A05", "ramipril", 4}, {"N", "IDEGRENDSZER", 0},
             {"N05", "PSZICHOLEPTIKUMOK", 1}, {"N05C", "Altatók", 2}, {"N05C D", "Benzodiazepinek", 3},
             {"N05C D08", "midazolam", 4}};
    // Z33's name is long enough to force the line break that
    // ALongContraindicationNameBreaksTheLine expects.
    d.ell = {{"K", "Emésztőrendszer", 0}, {"K12", "Szájgyulladás", 1}, {"K25", "Gyomorfekély", 1},
             {"Z", "Egyéb", 0}, {"Z33", "Terhesség és egy nagyon hosszú megnevezés, amely kitölti a sort", 1}};
    // An avoid code "X3" refers to the third entry, N05B and N05C. That is why GAMMA's N05C D08
    // matches it, while "X9" names no entry and finds nothing.
    d.xgroups = {{"A01"}, {"A02"}, {"N05B", "N05C"}};
}

// Everything a test inspects after one run. outcome starts as NotRun, so a run that never returns
// a value cannot pass for Complete.
struct Checked {
    RecordingReport report;
    Outcome outcome = Outcome::NotRun;
    std::vector<Box> boxes;
    std::string result;
};

// Mode 1 with node -1 is the plain check. Mode 2 with an ATC node is the group search, which the
// Search fixture drives instead.
Checked Check(KhData &d, std::vector<int> taken, std::vector<int> ell = {}, int mode = 1, int node = -1)
{
    // Taken drugs and selected contraindications are indexes into d.drugs and the ell table, e.g.
    // {0, 1} for the first two drugs written.
    d.shared.TakenDrugs = std::move(taken);
    d.shared.SelectedEll = std::move(ell);
    Recorded().clear();
    Checked r;
    // The checker writes its lines into r.report and its boxes into Recorded(). Both are read back
    // only after KhCheck returns.
    KhChecker checker(d.data, d.shared, r.report);
    r.outcome = checker.KhCheck(mode, node);
    r.boxes = Boxes();
    r.result = checker.KhResult;
    return r;
}

// Expected box text of a pair finding. Pair("ALFA", "BETA", "\n\n M92") gives "ALFA és BETA\n\n\n
// M92". Names appear only by their first word, so "BETA 5 MG TABLETTA" is reported as BETA.
std::string Pair(const char *a, const char *b, const std::string &text) { return std::string(a) + " és " + b + "\n" + text; }

// Ends every run that could not read everything, both as an exclamation box captioned M94 and as a
// result line. The tests check that it takes the place of message 93.
const std::string kIncomplete = "A vizsgálat nem teljes (adathiba vagy túl sok adat miatt), ezért nem állítható, "
                                "hogy nincs ellenjavallat vagy kölcsönhatás!";

// ---- pairs ----

struct PairCase {
    // what becomes the gtest case name; a and b are written as drugs 0 and 1 and both are taken.
    const char *what;
    KhDrug a, b;
    std::vector<Box> boxes;
};

class Pairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(Pairs, AreReportedAsTabled)
{
    // Every case expects Complete, including those that find nothing: no input here hits a limit
    // or a damaged record.
    const PairCase &c = GetParam();
    KhData d;
    Base(d);
    d.drugs = {c.a, c.b};
    d.write();
    const Checked r = Check(d, {0, 1});
    EXPECT_EQ(r.boxes, c.boxes);
    EXPECT_EQ(r.outcome, Outcome::Complete);
}

// Drug fields run name, key, components, caution codes, avoid codes, contraindication codes.
// Ramipril's key line and its one component both begin with C09A, which gives two reports for a
// C09A caution code.
const KhDrug kRamipril{"BETA 5 MG TABLETTA", "C09A A0501", {"C09A A05"}};
// The only box of a complete check that finds nothing: message 93, captioned M94.
const std::vector<Box> kNothing = {{"M93", "M94", kInfo}};

// The 8-character caution code C09A A05 is a full code, so its report has no "( name )". A
// component C09A A05X is longer than that code and does not match. Codes in ALFA's own components
// never pair with ALFA itself.
INSTANTIATE_TEST_SUITE_P(
    KhCheck, Pairs,
    ::testing::Values(
        // The key line is a component too: one report for each of B's
        // components that begins with the code.
        PairCase{"a group prefix as caution code",
                 {"ALFA PROTECT 100 MG", "N02B A0101", {"N02B A01"}, {"C09A"}},
                 kRamipril,
                 {{Pair("ALFA", "BETA", "( ACE-gátlók )\n\n M91"), "M67", kExclamation},
                  {Pair("ALFA", "BETA", "( ACE-gátlók )\n\n M91"), "M67", kExclamation}}},
        PairCase{"a code of 8 characters has no group name",
                 {"ALFA", "N02B A0101", {}, {"C09A A05"}},
                 kRamipril,
                 {{Pair("ALFA", "BETA", "\n\n M91"), "M67", kExclamation},
                  {Pair("ALFA", "BETA", "\n\n M91"), "M67", kExclamation}}},
        PairCase{"an X group among the avoid codes",
                 {"ALFA", "N02B A0101", {}, {}, {"X3"}},
                 {"GAMMA", "V99X X0101", {"N05C D08"}},
                 {{Pair("ALFA", "GAMMA", "( X3 )\n\n M92"), "M67", kStop}}},
        PairCase{"an X group that is not in the table", {"ALFA", "N02B A0101", {}, {}, {"X9"}},
                 {"GAMMA", "V99X X0101", {"N05C D08"}}, kNothing},
        PairCase{"a component shorter than the code", {"ALFA", "N02B A0101", {}, {"C09A A05X"}}, kRamipril, kNothing},
        PairCase{"both directions",
                 {"ALFA", "N05C D0801", {}, {}, {"C09A A05"}},
                 {"BETA", "C09A A0501", {}, {}, {"N05C D08"}},
                 {{Pair("ALFA", "BETA", "\n\n M92"), "M67", kStop}, {Pair("BETA", "ALFA", "\n\n M92"), "M67", kStop}}},
        PairCase{"a drug's own components are no pair", {"ALFA", "C09A A0501", {}, {"C09A"}},
                 {"BETA", "N02B A0101"}, kNothing},
        PairCase{"a blank or comment line is no code", {"ALFA", "N02B A0101", {}, {"   ", "~ megjegyzés"}},
                 kRamipril, kNothing},
        PairCase{"a remark is no code", {"ALFA", "N02B A0101", {}, {"$2", "C09A"}}, kRamipril, kNothing}),
    [](const auto &info) {
        // Turns the description into a valid test name: "both directions" becomes
        // "both_directions". The cast to unsigned char keeps std::isalnum defined for bytes above
        // 127, such as those in UTF-8 Hungarian letters.
        std::string name;
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(KhCheck, PairLinesAndNothingFound)
{
    KhData d;
    Base(d);
    // ALFA is cautious of C09A, BETA is ramipril and DELTA matches nothing. Taking {0, 1} or {1,
    // 2} therefore gives a pair or nothing.
    d.drugs = {{"ALFA", "N02B A0101", {}, {"C09A"}}, kRamipril, {"DELTA", "R06A X1301"}};
    d.write();

    // A pair: its line has the line breaks as blanks.
    Checked r = Check(d, {0, 1});
    // M79 heads the contraindication part and M90 the pair part; each part is followed by an empty
    // line. The box's first line break becomes " : " and "\n\n" becomes blanks, so "( ACE-gátlók
    // )\n\n M91" turns into "( ACE-gátlók )   M91".
    const std::vector<std::string> pairLines = {"", "M79", "", "M90", "ALFA és BETA : ( ACE-gátlók )   M91",
                                                "ALFA és BETA : ( ACE-gátlók )   M91", "", ""};
    EXPECT_EQ(r.report.lines, pairLines);

    // Nothing: message 93 once, as a box and as a line.
    r = Check(d, {1, 2});
    EXPECT_EQ(r.boxes, (std::vector<Box>{{"M93", "M94", kInfo}}));
    EXPECT_EQ(r.report.lines, (std::vector<std::string>{"", "M79", "", "M90", "M93", "", ""}));
    // KhResult concatenates the lines without separators, so empty lines add nothing: "", "M79",
    // "", "M90", "M93" give "M79M90M93".
    EXPECT_EQ(r.result, "M79M90M93");

    // No taken drug: nothing at all, even with contraindications selected.
    r = Check(d, {}, {d.ellNode("K12")});
    // An empty taken list ends the run before either part is written, even though K12 is selected.
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_TRUE(r.report.lines.empty());
}

// ---- contraindications ----

TEST(KhCheck, AContraindicationMatchesOnTheShorterLength)
{
    struct Case {
        std::string code;
        bool hit;
    };
    // Codes are compared on the shorter length. K1234 and K12 share "K12"; K1 and K12 share "K1".
    // K13 differs in the third character, and a blank or "~" line is not read as a code.
    for (const Case &c : {Case{"K12", true}, Case{"K1234", true}, Case{"K1", true}, Case{"K13", false},
                          Case{"   ", false}, Case{"~K12", false}}) {
        SCOPED_TRACE(c.code);
        KhData d;
        Base(d);
        d.drugs = {{"ASPIRIN PROTECT 100 MG", "B01A C0601", {}, {}, {}, {c.code}}};
        d.write();
        // K25 is selected before K12. Neither K12 nor K1234 begins with "K2", so the reported
        // selection is K12 in each hit.
        const Checked r = Check(d, {0}, {d.ellNode("K25"), d.ellNode("K12")});
        if (c.hit) {
            // The name of the record's own code: its entry when it has one, else the code.
            const std::string own = c.code == "K12" ? "Szájgyulladás" : c.code;
            // The box names the record's own code first and the selected entry second. The result
            // line is the third line, right under "M79", with a leading blank.
            EXPECT_EQ(r.boxes, (std::vector<Box>{{"ASPIRIN M84\n\n ( " + own + " - Szájgyulladás )", "M67", kStop}}));
            EXPECT_EQ(r.report.lines[2], " ASPIRIN M84  ( " + own + " - Szájgyulladás )");
        } else {
            EXPECT_EQ(r.boxes, (std::vector<Box>{{"M93", "M94", kInfo}}));
        }
    }
}

TEST(KhCheck, ALongContraindicationNameBreaksTheLine)
{
    KhData d;
    Base(d);
    // BETA's only contraindication is Z33; both Z and Z33 are selected, and Z comes first.
    d.drugs = {{"BETA 5 MG", "C09A A0501", {}, {}, {}, {"Z33"}}};
    d.write();
    // Z matches Z33 on the shorter length, one character. Z is found first, so the report names
    // "Egyéb", Z's entry.
    const Checked r = Check(d, {0}, {d.ellNode("Z"), d.ellNode("Z33")});
    const std::string name = "Terhesség és egy nagyon hosszú megnevezés, amely kitölti a sort";
    // Only the first selection that matches is reported.
    EXPECT_EQ(r.boxes, (std::vector<Box>{{"BETA M84\n\n ( " + name + "\n - Egyéb )", "M67", kStop}}));
    // The result splits after the drug and message: " BETA M84" on one line, then the
    // parenthesised names on an indented line of their own.
    EXPECT_EQ(r.report.lines, (std::vector<std::string>{"", "M79", " BETA M84", "   ( " + name + " - Egyéb )", "",
                                                        "M90", "", ""}));
}

// ---- limits, damaged data ----

TEST(KhCheck, LimitsStopTheirStageAndTheCheckSaysItIsIncomplete)
{
    // Builds n distinct codes from 100 up: codes("Q", 3) gives Q100, Q101, Q102.
    const auto codes = [](const char *prefix, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i)
            out.push_back(prefix + std::to_string(100 + i));
        return out;
    };
    struct Case {
        const char *what;
        std::vector<KhDrug> drugs;
        std::vector<Box> boxes;
    };
    const KhDrug plain{"ALFA", "N02B A0101"};
    // The key line counts as a component. Twenty codes plus the key make 21 in one drug. Six drugs
    // of 19 plus the key make 120, and the sixth drug's key is the 101st. The 101st avoid code,
    // Q200, is the caption of M88. The 401st avoid code in all is E's Q1.
    const std::vector<Case> cases = {
        {"a 21st component of a drug", {{"ALFA", "N02B A0101", codes("N02B A", 20)}}, {{"M82", "M80", kInfo}}},
        {"a 101st component in all",
         {{"A", "N02B A0101", codes("A", 19)}, {"B", "N02B A0102", codes("B", 19)}, {"C", "N02B A0103", codes("C", 19)},
          {"D", "N02B A0104", codes("D", 19)}, {"E", "N02B A0105", codes("E", 19)}, {"F", "N02B A0106", codes("F", 19)}},
         {{"M83", "M81", kStop}}},
        {"a contraindication code of 13 characters, with nothing selected",
         {{"ALFA", "N02B A0101", {}, {}, {}, {"K123456789012"}}}, {{"M70", "M71", kInfo}}},
        {"a caution code of 11 characters", {{"ALFA", "N02B A0101", {}, {"C09A A05011"}}},
         {{"M70", "C09A A05011", kStop}}},
        {"a 101st caution code of a drug", {{"ALFA", "N02B A0101", {}, codes("Q", 101)}}, {{"M86", "M81", kStop}}},
        {"a 401st caution code in all",
         {{"A", "N02B A0101", {}, codes("Q", 100)}, {"B", "N02B A0102", {}, codes("Q", 100)},
          {"C", "N02B A0103", {}, codes("Q", 100)}, {"D", "N02B A0104", {}, codes("Q", 100)},
          {"E", "N02B A0105", {}, {"Q1"}}},
         {{"M87", "M81", kStop}}},
        {"a 101st avoid code of a drug", {{"ALFA", "N02B A0101", {}, {}, codes("Q", 101)}}, {{"M88", "Q200", kStop}}},
        {"a 401st avoid code in all",
         {{"A", "N02B A0101", {}, {}, codes("Q", 100)}, {"B", "N02B A0102", {}, {}, codes("Q", 100)},
          {"C", "N02B A0103", {}, {}, codes("Q", 100)}, {"D", "N02B A0104", {}, {}, codes("Q", 100)},
          {"E", "N02B A0105", {}, {}, {"Q1"}}},
         {{"M89", "Q1", kStop}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        KhData d;
        Base(d);
        d.drugs = c.drugs;
        d.write();
        std::vector<int> all;
        for (std::size_t i = 0; i < c.drugs.size(); ++i)
            all.push_back(static_cast<int>(i));
        // Every drug written is taken, so each limit is counted over all of them.
        const Checked r = Check(d, all);
        std::vector<Box> expected = c.boxes;
        // After a limit, the closing box is the incomplete notice, never message 93.
        expected.push_back({kIncomplete, "M94", kExclamation});   // not message 93
        EXPECT_EQ(r.boxes, expected);
        EXPECT_EQ(r.outcome, Outcome::Incomplete);
        // The notice is third from the end because each run's lines end with two empty ones.
        EXPECT_EQ(r.report.lines[r.report.lines.size() - 3], kIncomplete);
    }
}

TEST(KhCheck, ThePairTestRunsOnTheProfilesReadBeforeALimit)
{
    KhData d;
    Base(d);
    std::vector<std::string> many;
    for (int i = 0; i < 21; ++i)
        many.push_back("N05C D08");
    // ALFA avoids N05C. GAMMA's key N05C D0801 and each repeated N05C D08 component begin with it,
    // and ramipril matches nothing.
    d.drugs = {{"ALFA", "N02B A0101", {}, {}, {"N05C"}}, {"GAMMA", "N05C D0801", many}, kRamipril};
    d.write();
    const Checked r = Check(d, {0, 1, 2});
    // GAMMA's first 20 components (its key line and 19 more) were read
    // before the 21st stopped the stage: the pair is reported for each.
    ASSERT_EQ(r.boxes.size(), 21u);
    // The limit box comes first: the limit stops reading before the pair stage, which then works
    // on what was read.
    EXPECT_EQ(r.boxes[0], (Box{"M82", "M80", kInfo}));
    // The group name is N05C's entry, since ALFA's avoid code is N05C.
    EXPECT_EQ(r.boxes[1].text, Pair("ALFA", "GAMMA", "( Altatók )\n\n M92"));
    // Findings were shown; the result page still says the check was not whole.
    EXPECT_EQ(r.report.lines[r.report.lines.size() - 3], kIncomplete);
    EXPECT_EQ(r.outcome, Outcome::Incomplete);
}

TEST(KhCheck, ARecordThatEndsEarlyIsReadNoFurtherThanItsEnd)
{
    KhData d;
    Base(d);
    // ALFA's record stops in its caution section: BETA's avoid codes, just
    // after it in GY.FUL, must not be taken for ALFA's.
    d.drugs = {{.name = "ALFA", .key = "N02B A0101", .raw = "N02B A0101\n#ar\n0,0\n#ha\n#ter\n#rp\n#ell\n#mh\n#ov\n#nev\n"},
               {"NEXT", "N05C D0801", {}, {}, {"C09A"}}, kRamipril};
    d.write();
    // NEXT, drug 1, is not taken. Its avoid code C09A would pair with ramipril only if ALFA's
    // cut-off record were read on into NEXT's.
    const Checked r = Check(d, {0, 2});
    EXPECT_EQ(r.boxes, (std::vector<Box>{{kIncomplete, "M94", kExclamation}}));
    EXPECT_EQ(r.outcome, Outcome::Incomplete);

    // A drug index outside the tables reads nothing and never says "nothing found".
    const Checked bad = Check(d, {2, 77, -1});
    // Indexes 77 and -1 lie outside the three drugs. Ramipril alone pairs with nothing, yet the
    // run still ends with the incomplete notice rather than message 93.
    EXPECT_EQ(bad.boxes, (std::vector<Box>{{kIncomplete, "M94", kExclamation}}));
}

// A record that begins with another key than its drug's is no record of
// the drug: nothing of it is checked (its caution code below would pair
// ALFA with BETA), the check is not whole, and GY.FUL is named once.
TEST(KhCheck, ARecordOfAnotherKeyIsNotTakenForTheDrugs)
{
    KhData d;
    Base(d);
    d.drugs = {{.name = "ALFA",
                .key = "N02B A0101",
                .raw = "N05C D0801\n#ar\n0,0\n#ha\n#ter\n#rp\n#ell\n#mh\n#ov\nC09A\n#til\n#mer\n#r\n#nev\n"},
               kRamipril};
    d.write();
    // The position is counted from 1, so drug index 0 is "1."; the key quoted is the one the drug
    // should have.
    const std::string damaged = "GY.FUL hibás: a(z) 1. termék leírása nem a KOD.DAT szerinti \"N02B A0101\" kulccsal "
                                "kezdődik. Az adatbázist újra kell telepíteni.";
    const Checked r = Check(d, {0, 1});
    // The damaged-record box has no caption and flags 0, and it follows the incomplete notice. It
    // appears once even though the record was looked at.
    EXPECT_EQ(r.boxes, (std::vector<Box>{{kIncomplete, "M94", kExclamation}, {damaged, "", 0}}));
    EXPECT_EQ(r.outcome, Outcome::Incomplete);
}

TEST(KhCheck, ADataFileThatCannotBeOpenedIsNamed)
{
    // Mode 2 on node C09A needs the search's files as well as the check's. Each missing file stops
    // the run before anything else is shown.
    for (const char *name : {"nevpos.dat", "GY.FUL", "ellnrend.dat", "atcnrend.dat", "atcindin.dat", "atcind.dat"}) {
        SCOPED_TRACE(name);
        KhData d;
        Base(d);
        d.drugs = {kRamipril};
        d.write();
        d.removeFile(name);
        const Checked r = Check(d, {0}, {}, 2, d.atcNode("C09A"));
        // GY.FUL is named in lower case; the other names appear as listed.
        const std::string shown = std::string(name) == "GY.FUL" ? "gy.ful" : name;
        const std::string text = "Nem nyitható meg a(z) " + shown + " adatfájl, a vizsgálat nem készült el!";
        // The box uses a fixed caption with the stop icon, and its text is also the only result
        // line.
        EXPECT_EQ(r.boxes, (std::vector<Box>{{text, "Kölcsönhatás vizsgálat", kStop}}));
        EXPECT_EQ(r.report.lines, std::vector<std::string>{text});
        EXPECT_EQ(r.outcome, Outcome::NotRun);
    }

    // Files the check does not read are not needed.
    KhData d;
    // atcindin.dat and atcind.dat are needed in mode 2 above but not in this mode-1 run.
    Base(d);
    d.drugs = {kRamipril};
    d.write();
    for (const char *name : {"nevrend.dat", "ellindin.dat", "ellind.dat", "atcindin.dat", "atcind.dat"})
        d.removeFile(name);
    // Complete, not NotRun: none of the five removed files is opened by the mode-1 check.
    EXPECT_EQ(Check(d, {0}).outcome, Outcome::Complete);
}

TEST(KhCheck, TheResultHoldsAtMost32000CharactersAndSaysWhenItIsCut)
{
    KhData d;
    Base(d);
    // A 120-character top-group name makes each pair line long, so the limit is reached well
    // before the findings run out.
    d.atc[0].name = std::string(120, 'C');
    // 20 drugs, each cautious of every other: 20 x 19 x 2 pair lines of
    // some 150 characters, far more than the result box takes.
    for (int i = 0; i < 20; ++i)
        d.drugs.push_back({"DRUG" + std::to_string(i) + " TABLETTA", "C09A A05" + std::to_string(10 + i), {"C09A A05"}, {"C"}});
    // Each drug's component begins with C and so does its key line. Every drug is cautious of "C",
    // so each ordered pair is reported twice: 20 × 19 × 2 = 760.
    d.write();
    std::vector<int> all;
    for (int i = 0; i < 20; ++i)
        all.push_back(i);
    // The boxes count all findings; only the result lines are capped.
    const Checked r = Check(d, all);
    EXPECT_EQ(r.boxes.size(), 20u * 19u * 2u);   // every finding still has its box
    const std::string cut = "Az eredmény csonka: a további sorok nem férnek el, a találatokat a figyelmeztető "
                            "ablakok mutatták.";
    EXPECT_EQ(r.report.lines.back(), cut);
    std::size_t shown = 0;
    for (std::size_t i = 0; i + 1 < r.report.lines.size(); ++i)
        shown += vm::text::cp(r.report.lines[i]).size();
    EXPECT_LE(shown, KhChecker::kMaxResult);
    // The cap is filled to within 200 characters, so lines are not dropped long before the limit.
    EXPECT_GT(shown, KhChecker::kMaxResult - 200);

    // A line that does not fit is dropped; a later, shorter one that fits is added.
    RecordingReport report;
    KhChecker checker(d.data, d.shared, report);
    // 31990 + 11 = 32001 is over 32000, so the 'y' line is dropped. 31990 + 10 = 32000 fits
    // exactly, so the 'z' line is added.
    checker.AddEredmenyLine(std::string(31990, 'x'));
    checker.AddEredmenyLine(std::string(11, 'y'));
    checker.AddEredmenyLine(std::string(10, 'z'));
    EXPECT_EQ(report.lines.size(), 2u);
    EXPECT_EQ(report.lines.back(), std::string(10, 'z'));
    // KhResult ends at exactly the limit, holding the 'x' and 'z' lines only.
    EXPECT_EQ(checker.KhResult.size(), 32000u);
}

// ---- the ATC-group search (mode 2) ----

struct Search {
    // The nodes R and R06 are added so that the default node R06 exists. The R06A drugs of each
    // test then fall under it.
    KhData d;
    // ByName gives "name\tcost" rows; ByCost puts the cost first, as the tests below show.
    vm::KhRows rows = vm::KhRows::ByName;
    Search()
    {
        Base(d);
        d.atc.push_back({"R", "LÉGZŐRENDSZER", 0});
        d.atc.push_back({"R06", "ANTIHISZTAMINOK", 1});
    }
    Checked run(std::vector<int> taken, std::vector<int> ell = {}, bool kgy = false, const std::string &node = "R06")
    {
        d.shared.TakenDrugs = std::move(taken);
        d.shared.SelectedEll = std::move(ell);
        Recorded().clear();
        Checked r;
        // kgy on the report is what CostTexts calls "marked". It switches on the "-K" prefix for
        // public-care drugs.
        r.report.kgy = kgy;
        KhChecker checker(d.data, d.shared, r.report, rows);
        // Always mode 2 on the named node. Unlike Check, run keeps no KhResult.
        r.outcome = checker.KhCheck(2, d.atcNode(node));
        r.boxes = Boxes();
        return r;
    }
};

// The row texts in list order, without the drug index each row carries.
std::vector<std::string> Rows(const Checked &r)
{
    std::vector<std::string> out;
    for (const auto &row : r.report.rows)
        out.push_back(row.first);
    return out;
}

TEST(AtcGroupSearch, KeepsMarksAndLeavesOutAsTheTakenDrugsSay)
{
    Search s;
    KhData &d = s.d;
    d.drugs = {
        {"T1", "N02B A0101", {"N02B A01"}, {"N02B"}, {"R06A X"}},            // 0: taken
        {"T2", "C09A A0501", {"C09A A05"}},                                  // 1: taken
        {"FREE", "R06A E0701", {"R06A E07"}},                               // 2: kept, unmarked
        {"CAUTIOUS", "R06A E0702", {"N02B A01"}},                           // 3: a component T1 names: marked
        {"AVOIDED", "R06A X1301", {"R06A X13"}},                            // 4: T1 avoids R06A X
        {"OWNCAUTION", "R06A E0703", {}, {"C09A", "N02B A"}},               // 5: its own caution codes: marked once
        {"OWNAVOID", "R06A E0704", {}, {"C09"}, {"N02B"}},                  // 6: marked, then its own avoid code
        {"CONTRA", "R06A E0705", {}, {}, {}, {"K25"}},                      // 7: a selected contraindication
    };
    d.write();

    // Selecting the whole group K excludes CONTRA, since K and K25 match on the shorter length.
    // T1's avoid code R06A X excludes AVOIDED. OWNAVOID's own avoid code N02B meets T1's key,
    // which excludes it too.
    Checked r = s.run({0, 1}, {d.ellNode("K")});
    // OWNCAUTION matches twice, C09A with T2 and N02B A with T1, yet carries "M76 " once. Rows are
    // ordered by their whole text.
    EXPECT_EQ(Rows(r), (std::vector<std::string>{"FREE\t3.20", "M76 CAUTIOUS\t3.20", "M76 OWNCAUTION\t3.20"}));
    // Each row keeps its drug index, and FoundList holds the same indexes in row order.
    EXPECT_EQ(r.report.rows[1].second, 3);
    EXPECT_EQ(d.shared.FoundList[0].drugIdx, 2);
    EXPECT_EQ(d.shared.FoundList[1].drugIdx, 3);
    EXPECT_EQ(d.shared.FoundList[2].drugIdx, 5);
    EXPECT_EQ(r.report.firstSelected, 1);
    // The result page: the check's lines, then message 77 and the rows.
    const std::vector<std::string> tail(r.report.lines.end() - 6, r.report.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"M77", "FREE\t3.20", "M76 CAUTIOUS\t3.20", "M76 OWNCAUTION\t3.20", "", ""}));

    // With no taken drug and no contraindication every drug of the node is kept, none marked.
    r = s.run({});
    // All six R06A drugs, sorted by name. T1 and T2 belong to other nodes.
    EXPECT_EQ(Rows(r), (std::vector<std::string>{"AVOIDED\t3.20", "CAUTIOUS\t3.20", "CONTRA\t3.20", "FREE\t3.20",
                                                 "OWNAVOID\t3.20", "OWNCAUTION\t3.20"}));
    // With no taken drug even message 93 is left out, as in the plain check.
    EXPECT_TRUE(r.boxes.empty());
}

TEST(AtcGroupSearch, CostTexts)
{
    struct Case {
        std::string line;
        bool publicCare, full, marked;
        std::string shown;
    };
    // The two pack lines differ in one flag, the one that makes a pack count as public care in
    // these cases.
    const std::string kgy = vm::test::PackLine("00010000000000001");
    const std::string notKgy = vm::test::PackLine("00000000000000001");
    // The second cost value is shown normally, and the first when NapiKezTeljesFlag is set. "0,0",
    // a single value, a leading blank or an empty line show M78. "-K " appears only when the drug
    // is public care and the report is marked, even with no cost after it.
    for (const Case &c : {Case{"12.50,3.20", false, false, false, "3.20"}, Case{"12.50,3.20", false, true, false, "12.50"},
                          Case{"0,0", false, false, false, "M78"}, Case{"12.50", false, false, false, "M78"},
                          Case{" 12.50,3.20", false, false, false, "M78"}, Case{"", false, false, false, "M78"},
                          Case{"12.50,3.20", true, false, true, "-K 3.20"}, Case{"", true, false, true, "-K "},
                          Case{"12.50,3.20", true, false, false, "3.20"}, Case{"12.50,3.20", false, false, true, "3.20"}}) {
        SCOPED_TRACE(c.line + (c.publicCare ? " public care" : "") + (c.full ? " full" : "") + (c.marked ? " marked" : ""));
        Search s;
        KhData &d = s.d;
        // The first pack is never public care, so the second pack alone decides the case.
        d.drugs = {{"ALFA", "R06A E0701", {}, {}, {}, {}, {}, c.line, {notKgy, c.publicCare ? kgy : notKgy}}};
        d.write();
        // Set after write: the flag lives in d.data and only affects how rows are built.
        d.data.NapiKezTeljesFlag = c.full ? 1 : 0;
        const Checked r = s.run({}, {}, c.marked);
        EXPECT_EQ(Rows(r), std::vector<std::string>{"ALFA\t" + c.shown});
    }
}

TEST(AtcGroupSearch, ANameWithZQSortsFirstAndShowsNoMark)
{
    Search s;
    KhData &d = s.d;
    // T is cautious of GAMMA ZQ's key R06A E0704, so only that drug is marked.
    d.drugs = {{"T", "N02B A0101", {}, {"R06A E0704"}},
               {"ARLA", "R06A E0701"}, {"ALFA", "R06A E0702"}, {"BETA ZQ", "R06A E0703"}, {"GAMMA ZQ", "R06A E0704"}};
    d.write();
    const Checked r = s.run({0});
    // The unmarked ZQ name leads, ahead of ALFA and ARLA. The marked ZQ row carries "M76 !" and,
    // sorted by its whole text, comes last.
    EXPECT_EQ(Rows(r), (std::vector<std::string>{"BETA ZQ\t3.20", "ALFA\t3.20", "ARLA\t3.20", "M76 !GAMMA ZQ\t3.20"}));
    for (std::size_t k = 0; k < r.report.rows.size(); ++k)
        EXPECT_EQ(d.shared.FoundList[k].drugIdx, r.report.rows[k].second);
    // Bytes compare unsigned: 0xC1 is above 'Z' (0x5A), so the result is 1 rather than -1.
    EXPECT_EQ(vm::CmpKhEntry("\xC1" "B", "Z"), 1);   // byte order: 'Á' after 'Z'
}

// Rows are ordered by their whole text, name, cost and drug index: of two
// rows one of which begins the other, the shorter comes first. Rows wider
// than their 99 characters meet it: two drugs of the same long name at
// indexes 1 and 12 differ only in the index's second digit ("...@1" begins
// "...@12").
TEST(AtcGroupSearch, OfTwoRowsTheOneThatBeginsTheOtherComesFirst)
{
    struct Case {
        const char *a, *b;
        int want;
    };
    // A proper prefix sorts first, and the empty string sorts before anything.
    for (const Case &c : {Case{"AB", "ABC", -1}, Case{"ABC", "AB", 1}, Case{"AB", "AB", 0}, Case{"", "A", -1},
                          Case{"A", "", 1}, Case{"", "", 0}})
        EXPECT_EQ(vm::CmpKhEntry(c.a, c.b), c.want) << c.a << " / " << c.b;

    Search s;
    KhData &d = s.d;
    // A 96-character name plus the tab and "3.20" is 101 characters, past the row's 99.
    const std::string longName(96, 'L');
    // The long name is drug 1; the fillers below push its twin to index 12.
    d.drugs = {{"T", "N02B A0101"}, {longName, "R06A E0701"}};
    for (int i = 2; i < 12; ++i)
        d.drugs.push_back({"Z" + std::to_string(i), "N02B A0102"});   // not in the node
    d.drugs.push_back({longName, "R06A E0703"});                      // drug 12
    d.write();
    const Checked r = s.run({});
    ASSERT_EQ(r.report.rows.size(), 2u);
    // Drug 1 comes before drug 12 because its cut row begins the other's.
    EXPECT_EQ(r.report.rows[0].second, 1);
    EXPECT_EQ(r.report.rows[1].second, 12);
}

TEST(AtcGroupSearch, EarlyEndsListNothingButTheLimitListsWhatWasKept)
{
    Search s;
    KhData &d = s.d;
    d.atc.push_back({"V", "EGYÉB", 0});
    // T avoids R06A E. LONG's 13-character caution code triggers M70 when R06 is searched.
    // AVOIDED, R06A E0701, is left out wherever it is a candidate.
    d.drugs = {{"T", "N02B A0101", {"N02B A01"}, {}, {"R06A E"}},
               {"LONG", "R06A X0101", {}, {"C09A A0501234"}},
               {"AVOIDED", "R06A E0701"}};
    for (int i = 0; i < 3; ++i)
        d.drugs.push_back({"KEPT" + std::to_string(i), "R06A X020" + std::to_string(i)});
    // Replaces the node's list: drug 3, KEPT0, 1200 times hits the search limit. The C09A A list
    // of 1199 stays just under it.
    d.atcLists[d.atcNode("C09A A05")] = std::vector<int>(1200, 3);   // one drug 1200 times
    d.atcLists[d.atcNode("C09A A")] = std::vector<int>(1199, 3);
    d.write();

    struct Case {
        const char *node;
        std::vector<Box> boxes;
        std::size_t rows;
    };
    // Each case's first box is the check's message 93, since T alone finds nothing, so only the
    // boxes after it are compared.
    for (const Case &c : {Case{"V", {{"M68", "M69", kInfo}}, 0},            // no drugs
                          Case{"R06", {{"M70", "M71", kInfo}}, 0},          // a candidate's code of 13 characters
                          Case{"C09A A05", {{"M72", "M69", kInfo}}, 1200},  // the limit: what was kept
                          Case{"C09A A", {}, 1199},
                          Case{"N05C", {{"M74", "", kInfo}}, 0}}) {         // none kept
        SCOPED_TRACE(c.node);
        // N05C's list then holds only AVOIDED, which T excludes, so nothing is kept and M74
        // follows.
        if (std::string(c.node) == "N05C")
            d.atcLists[d.atcNode("N05C")] = {2};
        d.write();
        const Checked r = s.run({0}, {}, false, c.node);
        std::vector<Box> boxes(r.boxes.begin() + 1, r.boxes.end());   // after the check's message 93
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(r.report.rows.size(), c.rows);
        EXPECT_EQ(r.report.firstSelected, 1);
    }
    // Sets nothing itself: the N05C list from the loop's last case is still written.
    const Checked none = s.run({0}, {}, false, "N05C");
    const std::vector<std::string> tail(none.report.lines.end() - 3, none.report.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "M74", ""}));

    // Message 72 says that the list shows its start: the result lines list
    // the kept drugs under it, and the list's rows are those drugs.
    d.atcLists[d.atcNode("C09A A05")] = std::vector<int>(1300, 3);
    // 1300 entries exceed the limit; rows stop at 1200, all of them KEPT0.
    d.write();
    const Checked limited = s.run({0}, {}, false, "C09A A05");
    ASSERT_EQ(limited.report.rows.size(), 1200u);
    EXPECT_EQ(limited.report.rows.back().second, 3);
    EXPECT_EQ(s.d.shared.FoundList[1199].drugIdx, 3);
    // Message 77 heads the rows on the result page, and M72 comes right under it when the limit
    // cut the list.
    const auto heading = std::find(limited.report.lines.begin(), limited.report.lines.end(), "M77");
    ASSERT_NE(heading, limited.report.lines.end());
    EXPECT_EQ(*(heading + 1), "M72");
    EXPECT_EQ(*(heading + 2), "KEPT0\t3.20");
    EXPECT_EQ(std::count(limited.report.lines.begin(), limited.report.lines.end(), "KEPT0\t3.20"), 1200);
    EXPECT_EQ(std::count_if(limited.report.lines.begin(), limited.report.lines.end(),
                            [](const std::string &l) { return l.find("olvashat") != std::string::npos; }),
              0);   // the drugs after the limit were not read, not unreadable
}

TEST(AtcGroupSearch, RestsOnIncompleteProfilesOnlyWithAWarning)
{
    Search s;
    KhData &d = s.d;
    // Twenty-one repeated components, plus the key, reach the per-drug limit while T1 is read.
    std::vector<std::string> many;
    for (int i = 0; i < 21; ++i)
        many.push_back("N02B A01");
    // T2's avoid code would leave R06A out, but the component limit stops
    // the profiles before T2 is read.
    d.drugs = {{"T1", "N02B A0101", many}, {"T2", "N02B A0102", {}, {}, {"R06A"}}, {"CANDIDATE", "R06A E0701"}};
    d.write();
    // T2 is never read, so its avoid code R06A cannot exclude CANDIDATE, and the list rests on
    // partial profiles.
    const Checked r = s.run({0, 1});
    EXPECT_EQ(Rows(r), std::vector<std::string>{"CANDIDATE\t3.20"});
    EXPECT_TRUE(r.report.incompleteList);
    // The warning is a result line beside the rows, and the report's incompleteList flag is also
    // set.
    const std::string warning = "Figyelem: a szedett gyógyszerek adatait nem lehetett teljesen vizsgálni, ezért a "
                                "listán kerülendő készítmény is lehet!";
    EXPECT_NE(std::find(r.report.lines.begin(), r.report.lines.end(), warning), r.report.lines.end());
}

TEST(AtcGroupSearch, CandidatesThatCannotBeReadAreLeftOutAndCounted)
{
    Search s;
    KhData &d = s.d;
    // BROKEN's record has no sections after its component, so no cost is read and its row shows
    // M78.
    d.drugs = {{"GOOD", "R06A E0701"}, {.name = "BROKEN", .key = "R06A E0702", .raw = "R06A E0702\nR06A E07\n#nev\n"}};
    // Index 55 lies outside the two drugs written and is counted as unreadable.
    d.atcLists[d.atcNode("R06")] = {0, 1, 55};
    d.write();
    const std::string line = " gyógyszer adatai nem olvashatók, ezek nem szerepelnek a listán.";
    // Without taken drugs only the index outside the name table is unreadable.
    Checked r = s.run({});
    // Without taken drugs BROKEN is still listed, since no check needs its missing sections.
    EXPECT_EQ(Rows(r), (std::vector<std::string>{"BROKEN\tM78", "GOOD\t3.20"}));
    EXPECT_EQ(r.report.lines[r.report.lines.size() - 3], "1" + line);
    // Beside a taken drug the broken record cannot be checked either.
    r = s.run({0});
    // GOOD is both taken and a candidate. BROKEN is left out and counted, giving a count of 2 with
    // index 55.
    EXPECT_EQ(Rows(r), std::vector<std::string>{"GOOD\t3.20"});
    EXPECT_EQ(r.report.lines[r.report.lines.size() - 3], "2" + line);
}

// ---- vm's variant: the cost first, by daily cost ----

TEST(AtcGroupSearchByCost, OrdersByDailyCostWithUnknownCostsLast)
{
    Search s;
    // ByCost rows and the kFoundSizeVm size go together in every test of this variant.
    s.rows = vm::KhRows::ByCost;
    KhData &d = s.d;
    d.shared.FoundSize = vm::SharedState::kFoundSizeVm;
    // In atcind.dat order; byte order would put "12.50" before "9.90".
    d.drugs = {{"T", "N02B A0101", {}, {"R06A E0706"}},
               {"UNKNOWN", "R06A E0701", {}, {}, {}, {}, {}, "0,0"},
               {"TWELVE", "R06A E0702", {}, {}, {}, {}, {}, "20.00,12.50"},
               {"NINE", "R06A E0703", {}, {}, {}, {}, {}, "10.00,9.90"},
               {"THREE B", "R06A E0704"},
               {"THREE A ZQ", "R06A E0705"},
               {"CAUTIOUS", "R06A E0706", {}, {}, {}, {}, {}, "5,3.20"},
               {"NONE", "R06A E0707", {}, {}, {}, {}, {}, ""}};
    d.write();
    // Equal costs keep list order, drugs 4, 5, 6. 9.90 comes before 12.50 by value. Rows with M78
    // costs come last, in list order.
    const Checked r = s.run({0});
    EXPECT_EQ(Rows(r), (std::vector<std::string>{"3.20 THREE B", "3.20 !THREE A ZQ", "3.20 M76 CAUTIOUS", "9.90 NINE",
                                                 "12.50 TWELVE", "M78 UNKNOWN", "M78 NONE"}));
    const std::vector<int> drugs = {4, 5, 6, 3, 2, 1, 7};
    for (std::size_t k = 0; k < drugs.size(); ++k) {
        EXPECT_EQ(r.report.rows[k].second, drugs[k]);
        EXPECT_EQ(d.shared.FoundList[k].drugIdx, drugs[k]);
    }
    // The result page lists the rows as the list does.
    const std::vector<std::string> tail(r.report.lines.end() - 9, r.report.lines.end() - 2);
    // The result page's rows are the seven lines before the closing two empty ones.
    EXPECT_EQ(tail, Rows(r));

    // Public care marked: those rows count as 0 and keep their own order.
    const std::string kgy = vm::test::PackLine("00010000000000001");
    // Public care is set on TWELVE, THREE B and NONE only.
    d.drugs[2].packs = {kgy};
    d.drugs[4].packs = {kgy};
    d.drugs[7].packs = {kgy};
    d.write();
    // Marked public-care rows count as cost 0 and lead in list order; NONE has no cost, so two
    // blanks follow "-K". The other rows keep the order above.
    EXPECT_EQ(Rows(s.run({0}, {}, true)),
              (std::vector<std::string>{"-K 12.50 TWELVE", "-K 3.20 THREE B", "-K  NONE", "3.20 !THREE A ZQ",
                                        "3.20 M76 CAUTIOUS", "9.90 NINE", "M78 UNKNOWN"}));
}

TEST(AtcGroupSearchByCost, KeepsAtMost600DrugsAndListsThem)
{
    Search s;
    s.rows = vm::KhRows::ByCost;
    KhData &d = s.d;
    d.shared.FoundSize = vm::SharedState::kFoundSizeVm;
    d.drugs = {{"KEPT", "R06A E0701"}};
    // 600 is the ByCost limit, reached exactly by one drug listed 600 times; 599 stays under it.
    d.atcLists[d.atcNode("C09A A05")] = std::vector<int>(600, 0);
    d.atcLists[d.atcNode("C09A A")] = std::vector<int>(599, 0);
    d.write();
    Checked r = s.run({}, {}, false, "C09A A05");
    // With no taken drug the check adds no box, so M72 is the only one.
    EXPECT_EQ(r.boxes, (std::vector<Box>{{"M72", "M69", kInfo}}));
    EXPECT_EQ(r.report.rows.size(), 600u);
    r = s.run({}, {}, false, "C09A A");
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_EQ(r.report.rows.size(), 599u);
}

TEST(AtcGroupSearchByCost, TheCheckBeforeItIsTheSameInBothPrograms)
{
    for (const vm::KhRows rows : {vm::KhRows::ByName, vm::KhRows::ByCost}) {
        Search s;
        s.rows = rows;
        KhData &d = s.d;
        // Each row layout is paired with its own found-list size.
        d.shared.FoundSize = rows == vm::KhRows::ByCost ? vm::SharedState::kFoundSizeVm : vm::SharedState::kFoundSizeVmprj;
        // T1 carries a component, caution C09A, avoid R06A X and contraindication K25. The one
        // selection, K25, matches T1.
        d.drugs = {{"T1", "N02B A0101", {"N02B A01"}, {"C09A"}, {"R06A X"}, {"K25"}},
                   {"T2", "C09A A0501", {"C09A A05"}},
                   {"FREE", "R06A E0701", {"R06A E07"}},
                   {"AVOIDED", "R06A X1301", {"R06A X13"}}};
        d.write();
        const Checked r = s.run({0, 1}, {d.ellNode("K25")});
        EXPECT_EQ(Rows(r), std::vector<std::string>{rows == vm::KhRows::ByCost ? "3.20 FREE" : "FREE\t3.20"});
        // Everything but the rows is the same.
        // T2's key line and component both begin with T1's caution code.
        const Box pair{Pair("T1", "T2", "( ACE-gátlók )\n\n M91"), "M67", kExclamation};
        // K25 is both the record's own code and the selection, so its name appears twice.
        EXPECT_EQ(r.boxes, (std::vector<Box>{{"T1 M84\n\n ( Gyomorfekély - Gyomorfekély )", "M67", kStop}, pair, pair}));
        // All lines but the row and the two closing empty ones, ending at M77, must be the same in
        // both variants.
        const std::vector<std::string> head(r.report.lines.begin(), r.report.lines.end() - 3);
        EXPECT_EQ(head, (std::vector<std::string>{"", "M79", " T1 M84  ( Gyomorfekély - Gyomorfekély )", "", "M90",
                                                  "T1 és T2 : ( ACE-gátlók )   M91", "T1 és T2 : ( ACE-gátlók )   M91",
                                                  "", "", "M77"}));
    }
}

} // namespace
