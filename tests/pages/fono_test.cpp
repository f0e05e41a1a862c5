// The FoNo page: formulary records, the colours of the monograph, the tree
// and the name list, and damaged files.
#include "refpagesdata.h"

#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "pages/reference/fono.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using vm::FoNoLine;
using vm::text::cp;
using vm::test::recorded;

// Builds file bytes the way the page's data files are stored: each UTF-8 line converted by cp and
// ended with CRLF.
std::string bytesOf(const std::vector<std::string> &utf8Lines)
{
    std::string out;
    for (const std::string &l : utf8Lines)
        out += cp(l) + "\r\n";
    return out;
}

TEST(FoNoRec, TitleHiddenLinesAndBody)
{
    // Lines before the first "#1" are skipped. The line after "#1" is the title, lines up to "#2"
    // are hidden, and the body runs to the next "#1".
    const std::string data = bytesOf({"elotte", "#1 Elso", "190000016", "rejtett", "#2", "", "Cim sor", "",
                                      "Rp.", "#1 Masodik", "190000020", "#2", "Mas"});
    vm::FoNoRec rec = vm::ParseFoNoRec(data);
    EXPECT_EQ(rec.title, "190000016");
    // The empty lines go, the hidden line never shows, the next record ends the body.
    EXPECT_EQ(rec.body, (std::vector<std::string>{"Cim sor", "Rp."}));

    // Parsing from the second record's byte offset reads that record alone, the way a fonoidx.dat
    // offset is used.
    rec = vm::ParseFoNoRec(std::string_view(data).substr(data.find("#1 Masodik")));
    EXPECT_EQ(rec.title, "190000020");
    EXPECT_EQ(rec.body, std::vector<std::string>{"Mas"});   // up to the end, without a last line end
}

TEST(FoNoRec, DamagedRecordsGiveWhatTheyHold)
{
    struct Case {
        std::string bytes;
        std::string title;
        std::vector<std::string> body;
    };
    const std::string longTitle(400, '7');
    // A record with no "#2" keeps its title but has an empty body. The title is cut at 254
    // characters. A lone CR ends the line, and the rest up to the next line end is dropped.
    const Case cases[] = {
        {"", "", {}},
        {"no mark at all\r\n", "", {}},
        {"#1\r\n", "", {}},
        {"#1\r\n123\r\nno second mark\r\n", "123", {}},
        {"#1\r\n" + longTitle + "\r\n#2\r\nx\r\n", std::string(254, '7'), {"x"}},
        {"#1\r\n12\r3\r\n#2\r\nab\rcd\n", "12", {"ab"}},   // a line ends at its first CR
    };
    for (const Case &c : cases) {
        const vm::FoNoRec rec = vm::ParseFoNoRec(c.bytes);
        EXPECT_EQ(rec.title, c.title) << c.bytes;
        EXPECT_EQ(rec.body, c.body) << c.bytes;
    }
}

TEST(FoNoRec, LinesAreStyledByTheFirstRuleThatApplies)
{
    struct Case {
        const char *line;
        bool first;
        FoNoLine::Kind kind;
        const char *text;
        const char *rest;
    };
    // A first line is always a whole Title. "Rp." anywhere makes the whole line Green. Otherwise a
    // line containing one of the five labels splits: text runs from the line start through the
    // colon, and rest holds what follows, with the blank dropped.
    const Case cases[] = {
        {"Javallat: fájdalomcsillapítás", true, FoNoLine::Title, "Javallat: fájdalomcsillapítás", ""},
        {"Javallat: fájdalomcsillapítás", false, FoNoLine::Label, "Javallat:", "fájdalomcsillapítás"},
        {"Megjegyzés: felrázandó", false, FoNoLine::Label, "Megjegyzés:", "felrázandó"},
        {"Figyelmeztetés: tűzveszélyes", false, FoNoLine::Label, "Figyelmeztetés:", "tűzveszélyes"},
        {"Ellenjavallat: terhesség", false, FoNoLine::Label, "Ellenjavallat:", "terhesség"},
        {"Hatóanyagok: cink-oxid", false, FoNoLine::Label, "Hatóanyagok:", "cink-oxid"},
        {"Rp.", false, FoNoLine::Green, "Rp.", ""},
        {"Megjegyzés: Rp. szerint", false, FoNoLine::Green, "Megjegyzés: Rp. szerint", ""},   // "Rp." is tested first
        {"Javallat: Rp. szerint", false, FoNoLine::Label, "Javallat:", "Rp. szerint"},
        {"Javallat:", false, FoNoLine::Label, "Javallat:", ""},
        {"Javallat:láz", false, FoNoLine::Label, "Javallat:", "láz"},            // no letter is lost
        {"Lásd még Javallat: x", false, FoNoLine::Label, "Lásd még Javallat:", "x"},
        {"   Talci   20,0 g", false, FoNoLine::Plain, "   Talci   20,0 g", ""},
    };
    for (const Case &c : cases) {
        // The classifier works on cp-converted bytes, so both the input and the expected fields
        // are converted.
        const FoNoLine l = vm::ClassifyFoNoLine(cp(c.line), c.first);
        EXPECT_EQ(l.kind, c.kind) << c.line;
        EXPECT_EQ(l.text, cp(c.text)) << c.line;
        EXPECT_EQ(l.rest, cp(c.rest)) << c.line;
    }
}

// Three items in name order; "Bé kenőcs" begins with an empty body line.
struct FoNoFixture {
    vm::test::RefPagesDir d;
    std::unique_ptr<vm::FoNoPage> page;

    // Writes three records and indexes them by the byte offset of each "#1" line. The tree file
    // nests tab-indented lines under headings. "alfa OLDAT" differs from its name only in case,
    // and "Nincs a listán" is on no name list.
    explicit FoNoFixture(vm::FoNoPageOptions options = {})
    {
        const std::string fono = bytesOf({"#1 Alfa oldat", "190000016", "FoNo VII.", "#2", "Alfa oldat",
                                          "Rp.", "   Aquae  100,0", "Javallat: fájdalomcsillapítás",
                                          "Megjegyzés: felrázandó"})
                                 + bytesOf({"#1 Bé kenőcs", "190000020", "#2", "", "Bé kenőcs", "sima sor"})
                                 + bytesOf({"#1 Cé", "190000031", "#2", "Cé"});
        // The markers are ASCII, so searching the converted bytes gives the true file offsets.
        const std::size_t b = fono.find("#1 B"), c = fono.find("#1 C");
        d.writeBytes("fono.dat", fono);
        d.writeLines("fonoidx.dat", {"0", std::to_string(b), std::to_string(c)});
        d.writeLines("fononev.dat", {"Alfa oldat", "Bé kenőcs", "Cé"});
        d.writeLines("fononr.txt", {"Oldatok", "\talfa OLDAT", "Kenőcsök", "\tBé kenőcs", "\tNincs a listán"});
        page = std::make_unique<vm::FoNoPage>(d.context(), nullptr, options);
        page->resize(900, 500);
        page->show();
        QApplication::processEvents();
    }
};

TEST(FoNoPage, TheMonographIsShownWithItsLabelsInColour)
{
    FoNoFixture f;
    auto &p = *f.page;
    ASSERT_TRUE(p.PageInited);
    EXPECT_EQ(p.FoNoLst->items(), (QStringList{"Alfa oldat", QString::fromUtf8("Bé kenőcs"), QString::fromUtf8("Cé")}));
    // The prescribe button stays hidden until an item is shown.
    EXPECT_TRUE(p.GoToRpTabFoNo->isHidden());

    p.FoNoLst->setItemIndex(0);
    // h is the base font's pixel size. Titles, "Rp." lines and labels are drawn 4 pixels larger
    // than it.
    const int h = QFontInfo(p.FoNoRtf->font()).pixelSize();
    vm::RichEdit &box = *p.FoNoRtf;
    // The hidden line "FoNo VII." is not shown. Each label line becomes two lines: the green
    // label, then its black text.
    const QStringList want = {"Alfa oldat", "Rp.", "   Aquae  100,0", "Javallat:", QString::fromUtf8("fájdalomcsillapítás"),
                              QString::fromUtf8("Megjegyzés:"), QString::fromUtf8("felrázandó")};
    ASSERT_EQ(box.lineCount(), want.size());
    for (int i = 0; i < want.size(); ++i)
        EXPECT_EQ(box.lineText(i), want[i]);
    struct Style {
        QColor color;
        int height;
    };
    const Style styles[] = {{vm::colors::Blue, h + 4},  {vm::colors::Green, h + 4}, {vm::colors::Black, h},
                            {vm::colors::Green, h + 4}, {vm::colors::Black, h},     {vm::colors::Green, h + 4},
                            {vm::colors::Black, h}};
    for (int i = 0; i < want.size(); ++i) {
        const vm::TextAttributes a = box.lineAttributes(i);
        EXPECT_EQ(a.color, styles[i].color) << i;
        EXPECT_EQ(a.pixelHeight, styles[i].height) << i;
        EXPECT_FALSE(a.bold || a.italic || a.underline) << i;
    }
    // The plain ingredient line uses a fixed-pitch font, so its columns stay aligned.
    EXPECT_TRUE(QFontInfo(QFont(box.lineAttributes(2).fontName)).fixedPitch());
    // FoNoCim takes the record's title line, which is later sent as the item's code.
    EXPECT_EQ(p.FoNoCim, "190000016");
    EXPECT_FALSE(p.GoToRpTabFoNo->isHidden());

    // A body that begins with an empty line: its first shown line is the title.
    p.FoNoLst->setItemIndex(1);
    // The empty first body line is dropped, so the name line comes first and is styled as the
    // title.
    EXPECT_EQ(box.lineText(0), QString::fromUtf8("Bé kenőcs"));
    EXPECT_EQ(box.lineAttributes(0).color, vm::colors::Blue);
    EXPECT_EQ(box.lineAttributes(1).color, vm::colors::Black);
    EXPECT_EQ(p.FoNoCim, "190000020");
    EXPECT_TRUE(recorded().shown.empty());
}

TEST(FoNoPage, TheTreeChoosesByNameAndANodeOffTheListChangesNothing)
{
    FoNoFixture f;
    auto &p = *f.page;
    // Walks the tree in pre-order: 0 "Oldatok", 1 "alfa OLDAT", 2 "Kenőcsök", 3 "Bé kenőcs", 4
    // "Nincs a listán". Returns null past the end.
    const auto nodes = [&p](int i) {
        int k = 0;
        for (QTreeWidgetItemIterator it(p.FoNoTree); *it; ++it, ++k)
            if (k == i)
                return *it;
        return static_cast<QTreeWidgetItem *>(nullptr);
    };
    p.FoNoTree->setCurrentItem(nodes(1));   // "alfa OLDAT": the name list is searched without regard to case
    EXPECT_EQ(p.FoNoLst->itemIndex(), 0);
    EXPECT_EQ(p.FoNoRtf->lineText(0), "Alfa oldat");
    EXPECT_FALSE(p.GoToRpTabFoNo->isHidden());

    // Neither node chooses an item, so the selection is cleared and the button hidden, but the
    // monograph shown stays.
    for (int node : {4, 2}) {   // not on the name list; a group heading
        p.FoNoTree->setCurrentItem(nodes(node));
        EXPECT_EQ(p.FoNoLst->itemIndex(), -1);
        EXPECT_EQ(p.FoNoRtf->lineText(0), "Alfa oldat");
        EXPECT_TRUE(p.GoToRpTabFoNo->isHidden());
    }
}

TEST(FoNoPage, DamagedFilesGiveAMessageAndKeepTheShownMonograph)
{
    FoNoFixture f;
    auto &p = *f.page;
    p.FoNoLst->setItemIndex(0);
    recorded().clear();

    // The second offset is not a number, and the third points back at the first record.
    f.d.writeLines("fonoidx.dat", {"0", "x12", "0"});
    f.page.reset();   // a new page reads the index again
    f.page = std::make_unique<vm::FoNoPage>(f.d.context());
    f.page->show();
    f.page->FoNoLst->setItemIndex(0);
    ASSERT_EQ(f.page->FoNoRtf->lineText(0), "Alfa oldat");
    recorded().clear();

    f.page->FoNoLst->setItemIndex(1);   // an offset that is not a number
    // Exactly one message is shown, it names the bad offset text, and the monograph shown before
    // is kept.
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.contains("x12"));
    EXPECT_EQ(f.page->FoNoRtf->lineText(0), "Alfa oldat");

    recorded().clear();
    // With the data file gone, reading the third record reports the file by name.
    f.d.remove("fono.dat");
    f.page->FoNoLst->setItemIndex(2);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.contains("fono.dat"));
    EXPECT_EQ(f.page->FoNoRtf->lineText(0), "Alfa oldat");

    // More names than offsets: a message, never a read past the index.
    recorded().clear();
    // Only one offset is left, so index 2 has none. The message names the item instead.
    f.d.writeLines("fonoidx.dat", {"0"});
    f.page = std::make_unique<vm::FoNoPage>(f.d.context());
    f.page->show();
    f.page->FoNoLst->setItemIndex(2);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.contains(QString::fromUtf8("Cé")));
    EXPECT_EQ(f.page->FoNoRtf->lineCount(), 0);

    // An offset past the end of fono.dat shows an empty monograph.
    f.d.writeLines("fono.dat", {"#1", "1", "#2", "x"});
    // The second offset lies past the end of the short data file.
    f.d.writeLines("fonoidx.dat", {"0", "999999", "0"});
    f.page = std::make_unique<vm::FoNoPage>(f.d.context());
    f.page->show();
    f.page->FoNoLst->setItemIndex(1);
    EXPECT_EQ(f.page->FoNoRtf->lineCount(), 0);
    EXPECT_EQ(f.page->FoNoCim, "");
}

TEST(FoNoPage, ARightClickOnTheMonographPrescribesTheItemShown)
{
    FoNoFixture f;
    auto &p = *f.page;
    const auto rightClick = [&p] {
        vm::test::rightClick(p.FoNoRtf->viewport());
    };
    // Before any item is shown, nothing goes to the navigator.
    rightClick();   // nothing shown yet: the button is hidden and nothing is sent
    EXPECT_TRUE(f.d.nav.sent.empty());

    p.FoNoLst->setItemIndex(1);
    rightClick();
    ASSERT_EQ(f.d.nav.sent.size(), 1u);
    // The item carries the name and the FoNoCim code, no day count or point lists, asks for the
    // patient to be read, and records this page as its caller.
    const vm::RpItem &item = f.d.nav.sent[0];
    EXPECT_EQ(item.kind, vm::rikFoNo);
    EXPECT_EQ(item.name, cp("Bé kenőcs"));
    EXPECT_EQ(item.tttCode, "190000020");
    EXPECT_EQ(item.daysPerPackage, "");
    EXPECT_FALSE(item.extraText || item.emeltPontok || item.kiemeltPontok || item.jogcimFlags);
    EXPECT_TRUE(item.readPatient);
    EXPECT_EQ(f.d.nav.rpCallers[0], &p);

    // The button sends the same kind of item as the right click.
    p.GoToRpTabFoNo->click();
    EXPECT_EQ(f.d.nav.sent.size(), 2u);
    // Once no item is chosen, neither the button nor a right click sends anything.
    p.FoNoLst->setItemIndex(-1);   // no item: the button goes
    p.GoToRpTabFoNo->click();
    rightClick();
    EXPECT_EQ(f.d.nav.sent.size(), 2u);
}

TEST(FoNoPage, AMissingListFileIsReportedAndTheNextShowTriesAgain)
{
    vm::test::RefPagesDir d;
    d.writeLines("fonoidx.dat", {"0"});
    d.writeLines("fononr.txt", {"Alfa"});
    vm::FoNoPage page(d.context());
    page.show();
    // The missing name list is reported once and PageInited stays false, so the next show loads
    // the page again.
    EXPECT_FALSE(page.PageInited);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.contains("fononev.dat"));

    page.hide();
    d.writeLines("fononev.dat", {"Alfa"});
    page.show();
    EXPECT_TRUE(page.PageInited);
    EXPECT_EQ(page.FoNoLst->items(), QStringList{"Alfa"});
}

// vm's FoNo window has no button: a right click sends the item shown last,
// an empty one before any was shown, and always under the shown item's name.
TEST(FoNoWindow, ARightClickSendsTheItemShownLast)
{
    // The window variant has no prescribe button, so a right click sends even before any item is
    // shown.
    FoNoFixture f(vm::FoNoPageOptions::Window());
    auto &p = *f.page;
    const auto rightClick = [&p] { vm::test::rightClick(p.FoNoRtf->viewport()); };
    rightClick();
    ASSERT_EQ(f.d.nav.sent.size(), 1u);
    EXPECT_EQ(f.d.nav.sent[0].kind, vm::rikFoNo);
    EXPECT_EQ(f.d.nav.sent[0].name, "");
    EXPECT_EQ(f.d.nav.sent[0].tttCode, "");

    // Typing chooses "Alfa oldat"; typing on names no item, and the shown one stays.
    QTest::keyClicks(p.FoNoLst->edit(), "Al");
    ASSERT_EQ(p.FoNoRtf->lineText(0), "Alfa oldat");
    // "Alx" names no item, but the monograph and the item to send stay those of "Alfa oldat".
    QTest::keyClicks(p.FoNoLst->edit(), "x");
    ASSERT_EQ(p.FoNoLst->text(), "Alx");
    rightClick();
    // A tree node that is not on the name list leaves the item shown too.
    const QList<QTreeWidgetItem *> off = p.FoNoTree->findItems(QString::fromUtf8("Nincs a listán"), Qt::MatchRecursive);
    ASSERT_EQ(off.size(), 1);
    p.FoNoTree->setCurrentItem(off[0]);
    ASSERT_EQ(p.FoNoLst->itemIndex(), -1);
    EXPECT_TRUE(p.GoToRpTabFoNo->isHidden());
    rightClick();
    ASSERT_EQ(f.d.nav.sent.size(), 3u);
    // Both later sends, after the typing and after the tree node, carry the last shown item's name
    // and code.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(f.d.nav.sent[i].name, cp("Alfa oldat"));
        EXPECT_EQ(f.d.nav.sent[i].tttCode, "190000016");
    }
}

} // namespace
