/*
 * Tests ShowDrugDesc, WriteSupportText and ReadRendBlock against hand-written data directories.
 * Each test adds records to a DescFixture, renders one product into a RecordingSink (once into a
 * RichEdit) and compares the recorded lines, with their style, font, clears and caret moves, to
 * expected values. Because the fixture's messages read "M<n>", expected lines name messages by
 * number. rend.dat always holds kRend, the decree texts that subsidy points look up. The globals
 * HideTT and CurDrugName are reset by the fixture so that tests do not leak into one another.
 */
#include "core/coretest.h"
#include "core/descfixture.h"
#include "core/description.h"
#include "core/recordingsink.h"

#include "platform/richedit.h"
#include "platform/text.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <gtest/gtest.h>

namespace vm {
namespace {

using test::DescFixture;
using test::Pack;
using test::RecordedLine;
using test::RecordingSink;
using test::RecordSpec;

namespace st = descstyle;

// An expected line: its attributes and its text (UTF-8).
struct Want {
    // Points at one of the descstyle styles; every attribute of the recorded line must match it.
    const LineStyle *style;
    std::string text;
};

void ExpectLines(const RecordingSink &sink, const std::vector<Want> &want)
{
    // Walks the longer of the two lists, so an extra or missing line is reported as its own
    // failure instead of indexing past the end.
    const std::size_t n = std::max(sink.lines.size(), want.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= want.size()) {
            ADD_FAILURE() << "extra line " << i << ": " << text::fromCp1250(sink.lines[i].text).toStdString();
            continue;
        }
        if (i >= sink.lines.size()) {
            ADD_FAILURE() << "missing line " << i << ": " << want[i].text;
            continue;
        }
        const RecordedLine &got = sink.lines[i];
        const LineStyle &style = *want[i].style;
        EXPECT_EQ(text::fromCp1250(got.text).toStdString(), want[i].text) << "line " << i;
        EXPECT_EQ(got.bold, style.bold) << "bold, line " << i << ": " << want[i].text;
        EXPECT_EQ(got.italic, style.italic) << "italic, line " << i << ": " << want[i].text;
        EXPECT_EQ(got.underline, style.underline) << "underline, line " << i << ": " << want[i].text;
        EXPECT_EQ(got.color, style.color) << "colour, line " << i << ": " << want[i].text;
        EXPECT_EQ(got.height, style.height) << "height, line " << i << ": " << want[i].text;
        // Every line must use Arial, whatever its style.
        EXPECT_EQ(got.font, "Arial") << "line " << i;
    }
}

// Texts (UTF-8) of the lines after the first line equal to from, up to the
// next line equal to to (or the end).
std::vector<std::string> Between(const RecordingSink &sink, const std::string &from, const std::string &to)
{
    // Neither the from line nor the to line is included. Only the first from starts the range, and
    // a later line equal to from is kept as text. If from never appears, the result is empty.
    std::vector<std::string> out;
    bool in = false;
    for (const RecordedLine &line : sink.lines) {
        const std::string text = text::fromCp1250(line.text).toStdString();
        if (in && text == to)
            break;
        if (in)
            out.push_back(text);
        else if (text == from)
            in = true;
    }
    return out;
}

std::vector<std::string> Utf8Texts(const RecordingSink &sink)
{
    std::vector<std::string> out;
    for (const RecordedLine &line : sink.lines)
        out.push_back(text::fromCp1250(line.text).toStdString());
    return out;
}

// The record that shows every section.
RecordSpec FullRecord()
{
    // Components "C07A B02" give five ATC lines, one per listed prefix (C, C07, C07A, C07A B, C07A
    // B02). "C07A A" and "C07A A05" are not prefixes and are skipped.
    RecordSpec r;
    r.components = {"C07A B02", "$2", "Komponens megjegyzés"};
    // The first character of a package name is not shown: "XBetaloc ..." renders as " Betaloc
    // ...". For the first package, price 1000 at 55 % leaves 450.0 to pay, and 450 over 30 days
    // gives 15 Ft a day. For the second, 2000 less an amount of 500 leaves 1500, and 1500 over 28
    // days is about 53.6, shown as 54. The fourth pays 1500, which over 30 days is 50 Ft.
    r.packs = {
        Pack("XBetaloc 50 mg tabletta 30x", "1000", "55", "0", "30,0", "21010000000000000", "-", "12,13=1500+I4=800"),
        Pack("XBetaloc 100 mg tabletta 28x", "2000", "0", "500", "28", "58002000000000000"),
        Pack("XBetaloc minta", "0", "0", "0", "0,0", "00003000000000000"),
        Pack("XBetaloc régi", "1500", "0", "0", "30", "30001000000000000"),
    };
    // '@' and '!' in an active ingredient line become blanks: "metoprolol@tartarát!" renders as "
    // metoprolol tartarát ". Each "$2" opens a remark; the first remark line gets "M:" and later
    // ones only the indent.
    r.ha = {"metoprolol@tartarát!", "$2", "Hatóanyag megjegyzés", "$2", "Második megjegyzés"};
    r.ter = {"Magas vérnyomás", "Angina pectoris"};
    r.rp = {"$0", "Napi 1 tabletta!", "$1", "Felnőtteknek", "$2", "Első sor", "", "$3", "Beteg sor"};
    r.ell = {"E01", "XX9", "$2", "Ell megjegyzés"};
    r.mh = {"M02", "M77"};
    // Before "#til", each ATC code shows its name and unknown codes show message 43. After "#til",
    // "C07A B02" lists the three products whose keys start with it, "C07A A05" has none and shows
    // message 42 with its ATC name, and the unknown "C07A B09" shows message 42 with the code.
    r.ov = {"C07A", "C07A B", "Z99", "X3", "#til", "C07A B02", "C07A A05", "C07A B09"};
    r.mer = {"Gyomormosás", "Orvost kell hívni"};
    return r;
}

// Each block starts with a line whose first word is its key and ends at "$"; the last block, "_5",
// ends at the end of the file. "12" precedes "1" on purpose, for the prefix case in the support
// text test.
const std::vector<std::string> kRend = {
    "12 Szívelégtelenség",     "Szöveg a 12-es ponthoz.", "Második sor.", "$",
    "1 Rövid kulcs",           "A rövid kulcs szövege.",  "$",
    "13 Hipertónia",           "Szöveg a 13-as ponthoz.", "$",
    "I4 Különkeret",           "Különkeretes szöveg.",    "$",
    "_5 Emelt",                "Emelt pont szövege.",
};

class DescriptionTest : public ::testing::Test {
protected:
    // Subclasses pass their own name so each suite writes to its own directory.
    explicit DescriptionTest(const std::string &name = "description") : fx(name)
    {
        // HideTT and CurDrugName are globals read by ShowDrugDesc; reset here so that a test that
        // set them cannot change the next one.
        HideTT = false;
        CurDrugName.clear();
        fx.rendLines = kRend;
    }
    ~DescriptionTest() override { HideTT = false; }

    // Writes the records and renders product idx into a fresh sink.
    int render(int idx)
    {
        // Rewrites every file each time, so records or tables changed since the last render are
        // picked up.
        fx.write();
        sink = RecordingSink();
        return ShowDrugDesc(fx.data, idx, sink);
    }

    DescFixture fx;
    RecordingSink sink;
};

TEST_F(DescriptionTest, RendersEverySectionWithItsAttributes)
{
    fx.addRecord(FullRecord());
    ASSERT_EQ(render(0), 0);
    const LineStyle *T = &st::Title, *H = &st::Heading, *B = &st::Body, *R = &st::Remark, *N = &st::PackName,
                    *X = &st::PackNote, *S = &st::SupportHeading, *D = &st::DecreeText;
    // Contraindication and side-effect names are shown trimmed behind two blanks: " Szédülés"
    // becomes "  Szédülés". Codes missing from the tables show message 38 with the code.
    ExpectLines(sink, {
        {T, "M1"}, {T, "Betaloc 50 mg"},
        {H, "M3"},
        {B, "SZÍV- ÉS ÉRRENDSZER (C)"}, {B, "BÉTA-BLOKKOLÓK (C07)"}, {B, "Béta-blokkolók (C07A)"},
        {B, "  Szelektív béta-blokkolók (C07A B)"}, {B, "metoprolol (C07A B02)"},
        {H, "M5"},
        {N, " Betaloc 50 mg tabletta 30x"},
        {B, "M61000.0 Ft  M7 55 %  M8 450.0 Ft"},
        {B, "M13 30.0  M14 15 Ft (M11 M9)"},
        {B, "M276"},
        {X, "M21"},
        {B, "M24 +"},
        {B, "Rendelet szerinti készítményekkel helyettesíthető!"},
        {S, "1500 támogatással rendelheti[12]:"}, {D, "Szöveg a 12-es ponthoz."}, {D, "Második sor."}, {D, ""},
        {S, "1500 támogatással rendelheti[13]:"}, {D, "Szöveg a 13-as ponthoz."}, {D, ""},
        {S, "800 támogatással rendelheti[I4]: [KÜLÖNKERETES!]"}, {D, "Különkeretes szöveg."}, {D, ""},
        {N, " Betaloc 100 mg tabletta 28x"},
        {B, "M6 2000.0 Ft  M7 500.0 Ft  M8 1500.0 Ft"},
        {B, "M13 28  M14 54 Ft (M11 M9)"},
        {B, "M283"},
        {B, "M23"},
        {B, "M24 ##"},
        {N, " Betaloc minta"},
        {B, ""},
        {B, "M13  -  M14 M12"},
        {B, "M167"},
        {B, "M24 nincsen adat"},
        {N, " Betaloc régi"},
        {B, "M61500.0 Ft  M7 0 %  M8 1500.0 Ft"},
        {B, "M13 30  M14 50 Ft (M11 M9)"},
        {X, "M22"},
        {B, "M24 ++"},
        {H, "M31"},
        {B, "  metoprolol tartarát "},
        {R, "       M: Hatóanyag megjegyzés"}, {R, "          Második megjegyzés"},
        {H, "Javallatok:"},
        {B, "Magas vérnyomás"}, {B, "Angina pectoris"},
        {H, "M32"},
        {H, "M33"}, {B, "Napi 1 tabletta "},
        {H, "M34"}, {B, " Felnőtteknek"},
        {H, "M35"}, {B, " Első sor"}, {B, " "},
        {H, "M36"}, {B, " Beteg sor"},
        {H, "M37"},
        {B, "  Terhesség"}, {B, "M38 XX9"}, {R, "       M: Ell megjegyzés"},
        {H, "M39"},
        {B, "  Szédülés"}, {B, "M38 M77"},
        {H, "M40"},
        {B, "  Béta-blokkolók"}, {B, "  Szelektív béta-blokkolók"}, {B, "M43 Z99"}, {B, "M43 X3"},
        {H, "M41"},
        {B, "  Betaloc 50 mg"}, {B, "  Metoprolol Teva"}, {B, "  Metoprolol Béta"},
        {B, "M42    propranolol"}, {B, "M42 C07A B09"},
        {H, "M44"},
        {B, " Gyomormosás"}, {B, " Orvost kell hívni"},
        {H, "M45"}, {B, "M45 Záró megjegyzés"},
    });
    // One clear per rendering. The parent's text, CurDrugName and CurDesc all follow the product
    // just shown.
    EXPECT_EQ(sink.clears, 1);
    EXPECT_EQ(text::fromCp1250(sink.parentText).toStdString(), "Betaloc 50 mg");
    EXPECT_EQ(text::fromCp1250(CurDrugName).toStdString(), "Betaloc 50 mg");
    EXPECT_EQ(CurDesc, &sink);
    // Caret to the end, then back to the start.
    const int end = static_cast<int>(sink.text().size());
    EXPECT_EQ(sink.carets, (std::vector<int>{end, 1}));
}

TEST_F(DescriptionTest, RendersIntoTheRichEdit)
{
    fx.addRecord(FullRecord());
    ASSERT_EQ(render(0), 0);
    RichEdit box;
    box.resize(400, 300);
    box.show();
    box.addLine("previous");
    {
        // Filling wraps the fill; the line "previous" is gone afterwards, since the box ends with
        // exactly the sink's line count.
        RichEdit::Filling filling(box);
        ASSERT_EQ(ShowDrugDesc(fx.data, 0, box), 0);
    }
    ASSERT_EQ(box.lineCount(), static_cast<int>(sink.lines.size()));
    for (int i = 0; i < box.lineCount(); ++i) {
        const RecordedLine &want = sink.lines[static_cast<std::size_t>(i)];
        ASSERT_EQ(box.lineText(i), text::fromCp1250(want.text)) << i;
        if (want.text.empty())
            continue;   // an empty line has no character to carry attributes
        const TextAttributes got = box.lineAttributes(i);
        EXPECT_EQ(got.fontName, "Arial") << i;
        EXPECT_EQ(got.bold, want.bold) << i;
        EXPECT_EQ(got.italic, want.italic) << i;
        EXPECT_EQ(got.underline, want.underline) << i;
        EXPECT_EQ(got.color, want.color) << i;
        EXPECT_EQ(got.pixelHeight, want.height) << i;
    }
    // The caret ends at position 1 and the view is scrolled to the top, matching the sink's last
    // caret move.
    EXPECT_EQ(box.textCursor().position(), 1);
    EXPECT_EQ(box.firstVisibleLine(), 0);
    EXPECT_EQ(box.parentText(), "Betaloc 50 mg");
    // The fill's edit block was closed: a later line is laid out at once.
    box.addLine("after");
    EXPECT_EQ(box.lineText(box.lineCount() - 1), "after");
    EXPECT_GT(box.document()->documentLayout()->blockBoundingRect(box.document()->lastBlock()).height(), 0);
}

TEST_F(DescriptionTest, DailyCostFollowsNapiKezTeljesFlag)
{
    fx.addRecord(FullRecord());
    // With the flag set, the daily cost is taken from the full price and message 10 replaces
    // message 11. For example, 1000 over 30 days gives 33, and 2000 over 28 gives 71.
    fx.data.NapiKezTeljesFlag = 1;
    ASSERT_EQ(render(0), 0);
    const auto texts = Utf8Texts(sink);
    for (const char *line : {"M13 30.0  M14 33 Ft (M10 M9)", "M13 28  M14 71 Ft (M10 M9)", "M13  -  M14 M12"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;
}

TEST_F(DescriptionTest, DaysAndPricesWithoutADailyCost)
{
    RecordSpec r;
    r.packs = {
        Pack(" A", "1000", "0", "0", "0,0", "00000000000000000"),   // "0.0" days
        Pack(" B", "1000", "0", "1000", "30", "00000000000000000"), // nothing to pay
        Pack(" C", "1000", "0", "0", "-", "00000000000000000"),     // days unknown
        Pack(" D", "0", "50", "300", "30", "00000000000000000"),    // price 0, subsidy given
    };
    fx.addRecord(r);
    ASSERT_EQ(render(0), 0);
    // Zero days ("0,0") shows " - " and message 12 in place of a daily cost, and unknown days
    // ("-") show "-". B pays 0.0 and so has no daily cost. D, at price 0, gets an empty price
    // line.
    EXPECT_EQ(Between(sink, "M5", "M31"),
              (std::vector<std::string>{" A", "M61000.0 Ft  M7 0 %  M8 1000.0 Ft", "M13  -  M14 M12", "M24 nincsen adat",
                                        " B", "M6 1000.0 Ft  M7 1000.0 Ft  M8 0.0 Ft", "M13 30  M14 M12", "M24 nincsen adat",
                                        " C", "M61000.0 Ft  M7 0 %  M8 1000.0 Ft", "M13 -  M14 M12", "M24 nincsen adat",
                                        " D", "", "M13 30  M14 M12", "M24 nincsen adat"}));
    // Message 12 is a text, not a format.
    fx.data.MsgTab[12] = "100% %s";
    fx.data.NapiKezTeljesFlag = 1;
    ASSERT_EQ(render(0), 0);
    EXPECT_EQ(Between(sink, " D", "M24 nincsen adat"), (std::vector<std::string>{"", "M13 30  M14 100% %s"}));
}

TEST_F(DescriptionTest, HiddenDeregisteredPackages)
{
    fx.addRecord(FullRecord());
    RecordSpec allGone;
    allGone.key = "C07A B0202";
    allGone.packs = {Pack(" TT1", "100", "0", "0", "10", "00001000000000000"),
                     Pack(" TT2", "100", "0", "0", "10", "00001000000000000")};
    fx.addRecord(allGone);
    RecordSpec none;   // no package lines at all
    none.key = "C07A B0301";
    fx.addRecord(none);

    // In these records, only the packages whose flags have '1' in the fifth place are hidden (the
    // fourth package of FullRecord and both TT packages), together with their "M22" note line.
    HideTT = true;
    ASSERT_EQ(render(0), 0);
    const auto texts = Utf8Texts(sink);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), " Betaloc régi"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "M22"), texts.end());
    // After the last package that is shown, nothing else comes before message 31.
    EXPECT_EQ(Between(sink, "M24 nincsen adat", "M31"), std::vector<std::string>{});

    const std::vector<std::string> nothingShown{"-- Minden kiszerelés törzskönyvből törölt --"};
    ASSERT_EQ(render(1), 0);
    // When every package is hidden, or there are none, one notice line stands for them.
    EXPECT_EQ(Between(sink, "M5", "M31"), nothingShown);
    ASSERT_EQ(render(2), 0);
    EXPECT_EQ(Between(sink, "M5", "M31"), nothingShown);

    HideTT = false;
    ASSERT_EQ(render(1), 0);
    EXPECT_EQ(Between(sink, "M5", "M31"),
              (std::vector<std::string>{" TT1", "M6100.0 Ft  M7 0 %  M8 100.0 Ft", "M13 10  M14 10 Ft (M11 M9)", "M22",
                                        "M24 nincsen adat", " TT2", "M6100.0 Ft  M7 0 %  M8 100.0 Ft",
                                        "M13 10  M14 10 Ft (M11 M9)", "M22", "M24 nincsen adat"}));
}

TEST_F(DescriptionTest, UnknownCodesAndFlagsOutsideTheirRange)
{
    // A key missing from DrugKeyTab: the tables hold none for the product
    // (a record of another key where they do hold one is damage, below).
    fx.data.DrugKeyTab.resize(1);
    RecordSpec r;
    r.key = "Q99X 0101";
    // Cross-mark class '9' and a GyFlags string of two characters.
    r.packs = {Pack(" Q", "100", "0", "0", "10", "9"), Pack(" P", "100", "0", "0", "10", "1")};
    r.ell = {"E02", "E77"};
    r.mh = {"M01", "XM"};
    fx.addRecord(FullRecord());
    fx.addRecord(r);
    ASSERT_EQ(render(0), 0);
    ASSERT_EQ(render(1), 0);
    ASSERT_FALSE(sink.lines.empty());
    // With no key in the table, the title is message 2 with the record's key, bold at height 20,
    // and no product name or ATC path follows.
    EXPECT_EQ(sink.lines[0].text, "M2 Q99X 0101");
    EXPECT_TRUE(sink.lines[0].bold);
    EXPECT_EQ(sink.lines[0].height, 20);
    EXPECT_EQ(sink.lines[1].text, "M3");   // one title line, no ATC line
    EXPECT_EQ(sink.lines[2].text, "M5");
    // The parent keeps the product titled before.
    EXPECT_EQ(text::fromCp1250(sink.parentText).toStdString(), "Betaloc 50 mg");
    EXPECT_EQ(Between(sink, " Q", " P"), (std::vector<std::string>{"M6100.0 Ft  M7 0 %  M8 100.0 Ft",
                                                                  "M13 10  M14 10 Ft (M11 M9)", "M24 nincsen adat"}));
    // E02 shows its name and E77 shows message 38. The same holds for M01 and XM below.
    EXPECT_EQ(Between(sink, "M37", "M39"), (std::vector<std::string>{"  Asztma", "M38 E77"}));
    EXPECT_EQ(Between(sink, "M39", "M40"), (std::vector<std::string>{"  Fejfájás", "M38 XM"}));
}

TEST_F(DescriptionTest, RemarksBeforeClosingTags)
{
    RecordSpec r;
    r.ha = {"a1", "$2", "ha megjegyzés"};
    r.ell = {"E01", "$2", "e1", "$2", "e2"};
    r.mh = {"$2", "mh megjegyzés"};
    r.ov = {"C07A", "$2", "ov megjegyzés", "#til", "N02B E01", "$2", "til megjegyzés"};
    fx.addRecord(r);
    ASSERT_EQ(render(0), 0);
    // A "$2" right after a section tag is a remark of that section, not a code.
    EXPECT_EQ(Between(sink, "M31", "Javallatok:"), (std::vector<std::string>{"  a1", "       M: ha megjegyzés"}));
    EXPECT_EQ(Between(sink, "M37", "M39"),
              (std::vector<std::string>{"  Terhesség", "       M: e1", "          e2"}));
    EXPECT_EQ(Between(sink, "M39", "M40"), (std::vector<std::string>{"       M: mh megjegyzés"}));
    // "#til" inside the "#ov" section opens message 41. "N02B E01" lists "Paracetamol Kft", the
    // only product under it.
    EXPECT_EQ(Between(sink, "M40", "M44"),
              (std::vector<std::string>{"  Béta-blokkolók", "       M: ov megjegyzés", "M41", "  Paracetamol Kft",
                                        "       M: til megjegyzés"}));
    const auto italic = std::count_if(sink.lines.begin(), sink.lines.end(), [](const RecordedLine &l) { return l.italic; });
    // Remark lines are the only italic ones: 1 under active ingredients, 2 under contraindications
    // and 1 each under side effects, "#ov" and "#til" make 6.
    EXPECT_EQ(italic, 6);
}

struct DosageCase {
    const char *name;
    std::vector<std::string> rp;
    std::vector<std::string> want;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const DosageCase &c, std::ostream *os) { *os << c.name; }

class DosageTest : public DescriptionTest, public ::testing::WithParamInterface<DosageCase> {
protected:
    DosageTest() : DescriptionTest("dosage") {}
};

TEST_P(DosageTest, ShowsTheBlocks)
{
    RecordSpec r;
    r.rp = GetParam().rp;
    fx.addRecord(r);
    ASSERT_EQ(render(0), 0);
    // Block 0 takes one line, printed without a leading blank; blocks 1 to 3 take every line up to
    // the next marker, each behind one blank. A heading appears only when its block has text, and
    // lines before the first marker are skipped.
    EXPECT_EQ(Between(sink, "M32", "M37"), GetParam().want);
    // The rest of the record is still read in order.
    EXPECT_EQ(sink.lines.back().text, text::cp("M45 Záró megjegyzés"));
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, DosageTest,
    ::testing::Values(
        DosageCase{"AllFour", {"$0", "n!a", "$1", "f!b", "$2", "a", "b", "$3", "c"},
                   {"M33", "n a", "M34", " f b", "M35", " a", " b", "M36", " c"}},
        DosageCase{"OnlyBlock3", {"$3", "x", "", "y"}, {"M36", " x", " ", " y"}},
        DosageCase{"Block0ThenEmptyLine", {"$0", "", "$1", "t"}, {"M34", " t"}},
        DosageCase{"Block0ThenMarker", {"$0", "$1", "t"}, {"M34", " t"}},
        DosageCase{"Block0ThenBlock2", {"$0", "$2", "a"}, {"M35", " a"}},
        DosageCase{"Block1Only", {"$1", "t"}, {"M34", " t"}},
        DosageCase{"Block2Only", {"$2", "a", "b"}, {"M35", " a", " b"}},
        DosageCase{"OtherLinesSkipped", {"szöveg", "$0", "t", "szöveg", "$2", "a"}, {"M33", "t", "M35", " a"}},
        DosageCase{"Block0WithoutText", {"$0"}, {}},
        DosageCase{"Block1WithoutText", {"$1"}, {}},
        DosageCase{"Empty", {}, {}}),
    [](const ::testing::TestParamInfo<DosageCase> &info) { return std::string(info.param.name); });

TEST_F(DescriptionTest, ClosingLineWithoutText)
{
    RecordSpec r;
    r.r = {};
    fx.addRecord(r);
    ASSERT_EQ(render(0), 0);
    ASSERT_GE(sink.lines.size(), 2u);
    // An empty closing section still gets its bold heading, followed by message 45 with "*****".
    EXPECT_EQ(sink.lines[sink.lines.size() - 2].text, "M45");
    EXPECT_TRUE(sink.lines[sink.lines.size() - 2].bold);
    EXPECT_EQ(sink.lines.back().text, "M45 *****");
}

TEST_F(DescriptionTest, NothingHappensForMinusOneOrAProductWithoutRecord)
{
    fx.addRecord(FullRecord());
    fx.write();
    RecordingSink kept;
    kept.addLine("previous");
    // -1 returns 0 without touching the box. A product without a record (1), a negative index
    // other than -1, and a missing name file all return 1.
    EXPECT_EQ(ShowDrugDesc(fx.data, -1, kept), 0);
    EXPECT_EQ(ShowDrugDesc(fx.data, 1, kept), 1);
    EXPECT_EQ(ShowDrugDesc(fx.data, -7, kept), 1);
    fx.removeFile("mhnrend.dat");
    EXPECT_EQ(ShowDrugDesc(fx.data, 0, kept), 1);
    // None of these calls clears the box or moves its caret, so earlier text stays.
    EXPECT_EQ(kept.texts(), std::vector<std::string>{"previous"});
    EXPECT_EQ(kept.clears, 0);
    EXPECT_TRUE(kept.carets.empty());
}

// A record that begins with another key than its drug's (GY.FUL of
// another installation than KOD.DAT, or written over) is not shown as the
// drug's description: the box is emptied, nothing of the drug shown before
// stays, and one message names GY.FUL, the drug and its key.
TEST_F(DescriptionTest, ARecordOfAnotherKeyIsNotShownAndGyFulIsNamed)
{
    RecordSpec second;
    second.key = "C07A B0201";   // drug 0's key in drug 1's place
    RecordSpec third;
    third.key = "Q99X 0101";     // a key of no drug
    fx.addRecord(FullRecord());
    fx.addRecord(second);
    fx.addRecord(third);
    fx.write();
    for (const int drug : {1, 2}) {
        SCOPED_TRACE(drug);
        test::recorded().clear();
        RecordingSink box;
        // Product 0 is shown first, so the check below proves its lines are removed.
        ASSERT_EQ(ShowDrugDesc(fx.data, 0, box), 0);
        EXPECT_EQ(ShowDrugDesc(fx.data, drug, box), kDescDamaged);
        EXPECT_TRUE(box.lines.empty());
        // Two clears, one per call: the damaged record leaves the box empty instead of showing the
        // previous product.
        EXPECT_EQ(box.clears, 2);
        const std::string key = fx.data.DrugKeyTab[static_cast<std::size_t>(drug)];
        // The message counts products from 1, so drug index 1 appears as "2.".
        EXPECT_EQ(test::recorded().texts(),
                  QStringList{QString::fromUtf8("GY.FUL hibás: a(z) %1. termék leírása nem a KOD.DAT szerinti \"%2\" "
                                                "kulccsal kezdődik. Az adatbázist újra kell telepíteni.")
                                  .arg(drug + 1)
                                  .arg(QString::fromStdString(key))});
    }
    // The record of the drug itself is shown as ever, and says nothing.
    test::recorded().clear();
    RecordingSink box;
    EXPECT_EQ(ShowDrugDesc(fx.data, 0, box), 0);
    EXPECT_TRUE(test::recorded().texts().isEmpty());
}

TEST_F(DescriptionTest, ARecordCutShortEndsTheDescription)
{
    // Records that end ("#nev") before their sections do: the next record
    // must not be read as the rest of this one.
    fx.addRecord({"C07A B0201", "C07A B02", "#nev"});
    // The package is read, but the record ends right after its lines.
    fx.addRecord({"C07A B0202", "#ar", "1,1", Pack(" P", "100", "0", "0", "10", "00000000000000000"), "#nev"});
    fx.addRecord({"C07A B0301", "#ar", "1,1", "#ha", "a", "#ter", "t", "#rp", "$2", "x", "#nev"});
    // "$2" at the end of the record has no remark line; rendering stops after "  a".
    fx.addRecord({"N02B E0101", "#ar", "1,1", "#ha", "a", "$2", "#nev"});   // remark missing
    fx.addRecord(FullRecord());

    ASSERT_EQ(render(0), 0);
    EXPECT_EQ(Utf8Texts(sink), (std::vector<std::string>{"M1", "Betaloc 50 mg", "M3", "SZÍV- ÉS ÉRRENDSZER (C)",
                                                         "BÉTA-BLOKKOLÓK (C07)", "Béta-blokkolók (C07A)",
                                                         "  Szelektív béta-blokkolók (C07A B)",
                                                         "metoprolol (C07A B02)"}));
    ASSERT_EQ(render(1), 0);
    EXPECT_EQ(sink.lines.back().text, "M24 nincsen adat");
    ASSERT_EQ(render(2), 0);
    EXPECT_EQ(Between(sink, "M32", "M37"), (std::vector<std::string>{"M35", " x"}));
    EXPECT_EQ(sink.lines.back().text, " x");
    ASSERT_EQ(render(3), 0);
    EXPECT_EQ(sink.lines.back().text, "  a");
    // Even a cut record gets both caret moves, to the end and back to the start.
    EXPECT_EQ(sink.carets.size(), 2u);
}

TEST_F(DescriptionTest, ARecordCutByTheEndOfTheFile)
{
    const auto full = FullRecord().lines();
    for (std::size_t keep = 1; keep < full.size(); ++keep) {
        // Tries every cut of FullRecord from the key alone upward. None may fail or skip the caret
        // moves.
        fx.records = {std::vector<std::string>(full.begin(), full.begin() + static_cast<long>(keep))};
        ASSERT_EQ(render(0), 0) << keep;
        EXPECT_EQ(sink.carets.size(), 2u) << keep;
    }
    // The last line of the file without its line end.
    fx.records = {full};
    fx.write();
    fx.writeFile("GY.FUL", "C07A B0201\r\n#ar\r\n1,1\r\n#ha\r\nmetoprolol");
    sink = RecordingSink();
    ASSERT_EQ(ShowDrugDesc(fx.data, 0, sink), 0);
    // "-" matches no line, so Between runs to the end; a last line without CRLF is still read.
    EXPECT_EQ(Between(sink, "M31", "-"), std::vector<std::string>{"  metoprolol"});
}

class SupportTextTest : public DescriptionTest {
protected:
    // No records are written, only the name files and rend.dat, which are all the support text
    // needs.
    SupportTextTest() : DescriptionTest("support") { fx.write(); }

    std::vector<std::string> write(const std::string &expr)
    {
        sink = RecordingSink();
        // The expression is converted first, since WriteSupportText takes converted bytes.
        WriteSupportText(sink, text::cp(expr), fx.data.DataPath);
        return Utf8Texts(sink);
    }
};

TEST_F(SupportTextTest, WritesEachPointWithItsDecreeText)
{
    using V = std::vector<std::string>;
    // A leading '-', an empty expression, or nothing before '^' all give no lines.
    EXPECT_EQ(write("-"), V{});
    EXPECT_EQ(write("-12=100"), V{});
    EXPECT_EQ(write(""), V{});
    EXPECT_EQ(write("^123@-"), V{});
    // A key that begins a longer key matches the block that comes first.
    EXPECT_EQ(write("1=100^1"),
              (V{"100 támogatással rendelheti[1]:", "Szöveg a 12-es ponthoz.", "Második sor.", ""}));
    // A point without a block; the last block ends at the end of the file.
    EXPECT_EQ(write("99,_5=250"), (V{"250 támogatással rendelheti[99]:", "", "250 támogatással rendelheti[_5]:",
                                     "Emelt pont szövege.", ""}));
    // Only a group that begins with 'I' is a separate budget.
    EXPECT_EQ(write("13,I4=10+I4,13=20^-"),
              (V{"10 támogatással rendelheti[13]:", "Szöveg a 13-as ponthoz.", "",
                 "10 támogatással rendelheti[I4]:", "Különkeretes szöveg.", "",
                 "20 támogatással rendelheti[I4]: [KÜLÖNKERETES!]", "Különkeretes szöveg.", "",
                 "20 támogatással rendelheti[13]: [KÜLÖNKERETES!]", "Szöveg a 13-as ponthoz.", ""}));
    // Nothing after the R codes is read as a group.
    EXPECT_EQ(write("13=5^1=2"), (V{"5 támogatással rendelheti[13]:", "Szöveg a 13-as ponthoz.", ""}));
    // Empty points between commas are skipped.
    EXPECT_EQ(write(",13,,=5"), (V{"5 támogatással rendelheti[13]:", "Szöveg a 13-as ponthoz.", ""}));
}

TEST_F(SupportTextTest, AMissingRendDatDropsTheSubsidyLines)
{
    fx.removeFile("rend.dat");
    // Without rend.dat no subsidy line is written, not even the headings.
    EXPECT_EQ(write("12,13=1500+I4=800^123@-"), std::vector<std::string>{});
}

TEST_F(SupportTextTest, ReadRendBlockFromAnyPosition)
{
    files::TextFile rend(fx.dir + "/rend.dat");
    ASSERT_TRUE(rend.isOpen());
    // Reading "13" after "I4", which comes later in the file, works. A key without a block, or an
    // empty key, gives nothing. A block holds neither its title line nor its "$".
    EXPECT_EQ(ReadRendBlock(rend, "I4"), std::vector<std::string>{text::cp("Különkeretes szöveg.")});
    EXPECT_EQ(ReadRendBlock(rend, "13"), std::vector<std::string>{text::cp("Szöveg a 13-as ponthoz.")});
    EXPECT_EQ(ReadRendBlock(rend, "77"), std::vector<std::string>{});
    EXPECT_EQ(ReadRendBlock(rend, ""), std::vector<std::string>{});
}

} // namespace
} // namespace vm
