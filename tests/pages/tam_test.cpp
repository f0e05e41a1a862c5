// The subsidy-list page: rend2.ful as a tree and as text, and the double
// click that opens a drug's description.
#include "refpagesdata.h"

#include "platform/richedit.h"
#include "pages/drugs/druglists.h"
#include "pages/reference/tamlist.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using vm::test::recorded;

// Holds the temporary directory and the page under test; the directory member is declared first,
// so it is built before the page and outlives it.
struct TamFixture {
    vm::test::RefPagesDir d;
    std::unique_ptr<vm::TamPage> page;

    explicit TamFixture(bool withFile = true, vm::TamPageOptions options = {})
    {
        // Tabs or leading blanks give a line's depth, so "Eü. 100%" and "Normatív" are the two
        // top-level nodes and "csak megjegyzés" sits three levels down.
        if (withFile)
            d.writeLines("rend2.ful", {"Eü. 100%", "\t2. pont: Diabetes", "\t\tMETFORMIN-PANNON 500 MG", "\t\tEGYSZAVAS",
                                       "\t\t\tcsak megjegyzés", "Normatív", " 55%", "  RAMIPRIL-KORVIN 5 MG"});
        // The page is created only after the file has been written, with no parent widget; a
        // default options value gives the page behaviour and a Window() value gives the window
        // behaviour.
        page = std::make_unique<vm::TamPage>(d.context(), nullptr, options);
        page->resize(700, 500);
        // Loading happens on show: with no file, a later hide and show reads the file again, as
        // the missing-file test checks.
        page->show();
        QApplication::processEvents();
    }
    QTreeWidgetItem *node(const char *text) const
    {
        // An exact, recursive match over the whole tree; value(0) yields null when nothing
        // matches, so callers can test the pointer.
        const auto hits = page->RendeletTree->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
        return hits.value(0);
    }
    void doubleClick(const char *text)
    {
        QTreeWidgetItem *n = node(text);
        // ASSERT_TRUE inside a void helper returns only from the helper, but the test is still
        // marked failed.
        ASSERT_TRUE(n) << text;
        // The item is made current as a real click would make it, then the double-click signal is
        // emitted directly for column 0, without mouse events.
        page->RendeletTree->setCurrentItem(n);
        emit page->RendeletTree->itemDoubleClicked(n, 0);
    }
};

TEST(TamPage, TheListsAreShownAsATreeOrAsTheTextItself)
{
    TamFixture f;
    auto &p = *f.page;
    ASSERT_TRUE(p.PageInited);
    EXPECT_EQ(p.RendeletTree->topLevelItemCount(), 2);
    EXPECT_EQ(f.node("RAMIPRIL-KORVIN 5 MG")->parent(), f.node("55%"));   // blanks indent too
    EXPECT_TRUE(p.RendeletFa->isChecked());
    EXPECT_FALSE(p.RendeletTree->isHidden());
    EXPECT_TRUE(p.RendLeiro->isHidden());
    // The text view keeps the file's lines verbatim, tabs and blanks included: eight lines
    // written, eight shown.
    ASSERT_EQ(p.RendLeiro->lineCount(), 8);
    EXPECT_EQ(p.RendLeiro->lineText(2), QString::fromUtf8("\t\tMETFORMIN-PANNON 500 MG"));
    EXPECT_EQ(p.RendLeiro->lineText(7), QString::fromUtf8("  RAMIPRIL-KORVIN 5 MG"));

    // The expansion is set before switching views, so the later check shows that toggling the
    // views leaves the tree's state as it was.
    f.node("Normatív")->setExpanded(true);
    p.RendeletSzovegesen->click();
    EXPECT_TRUE(p.RendeletTree->isHidden());
    EXPECT_FALSE(p.RendLeiro->isHidden());
    p.RendeletFa->click();
    EXPECT_FALSE(p.RendeletTree->isHidden());
    EXPECT_TRUE(p.RendLeiro->isHidden());
    EXPECT_TRUE(f.node("Normatív")->isExpanded());
    EXPECT_FALSE(f.node("Eü. 100%")->isExpanded());
}

TEST(TamPage, ADoubleClickBelowTheHeadingsOpensTheDrugTheLineNames)
{
    TamFixture f;
    f.doubleClick("Eü. 100%");
    f.doubleClick("2. pont: Diabetes");
    // Neither of the first two levels records a navigation; leirByName collects the names the page
    // asked to open.
    EXPECT_TRUE(f.d.nav.leirByName.empty());
    f.doubleClick("METFORMIN-PANNON 500 MG");
    f.doubleClick("EGYSZAVAS");
    f.doubleClick("csak megjegyzés");
    EXPECT_EQ(f.d.nav.leirByName,
              (std::vector<QString>{"METFORMIN-PANNON 500 MG", "EGYSZAVAS", QString::fromUtf8("csak megjegyzés")}));
}

TEST(TamPage, AMissingFileIsReportedAndTheNextShowTriesAgain)
{
    // Without the file, one message is recorded, and it names rend2.ful.
    TamFixture f(false);
    EXPECT_FALSE(f.page->PageInited);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.contains("rend2.ful"));
    f.page->hide();
    f.d.writeLines("rend2.ful", {"Egy lista"});
    f.page->show();
    EXPECT_TRUE(f.page->PageInited);
    EXPECT_EQ(f.page->RendeletTree->topLevelItemCount(), 1);
}

// vm's "Rendeletek": a double click opens or closes a node, nothing more;
// neither view is chosen while the file is not loaded.
TEST(TamWindow, ADoubleClickOnlyOpensOrClosesANode)
{
    // With Window() options, a double click only toggles a node and never opens a description.
    TamFixture f(true, vm::TamPageOptions::Window());
    f.doubleClick("METFORMIN-PANNON 500 MG");
    QTreeWidgetItem *heading = f.node("Normatív");
    const QPoint at = f.page->RendeletTree->visualItemRect(heading).center();
    // A real click, then a double click at the heading's centre; "Normatív" starts collapsed and
    // must end expanded.
    QTest::mouseClick(f.page->RendeletTree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(f.page->RendeletTree->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(heading->isExpanded());
    EXPECT_TRUE(f.d.nav.leirByName.empty());
    EXPECT_TRUE(f.page->RendeletFa->isChecked());

    // When the file is missing in this mode, neither radio button gets checked.
    TamFixture missing(false, vm::TamPageOptions::Window());
    EXPECT_FALSE(missing.page->RendeletFa->isChecked() || missing.page->RendeletSzovegesen->isChecked());
}

// A drug line names its drug whole: never another strength of the same
// drug, which shares the first word.
TEST(DrugNamedBy, ANameIsMatchedWhole)
{
    // Entry 4 is cut short at its record's length, and "PANNON" is a whole name on its own.
    const QStringList names = {"ACENOKUMAROL-KORVIN 2 MG TABLETTA", "ACENOKUMAROL-KORVIN 4 MG TABLETTA",
                               "ATORVASZTATIN-PANNON 20 MG FILMTABLETTA", "ATORVASZTATIN-PANNON 40 MG FILMTABLETTA",
                               "ASA-PANNON 100 MG GYOMORNEDV-ELLENÁLLÓ TABLET",   // cut at its record's length
                               "VELMOKLOP 75 MG FILMTABLETTA", "PANNON"};
    // Each case pairs a line with the index it must resolve to, or -1 when no name matches it
    // whole.
    const std::pair<const char *, int> cases[] = {
        {"ACENOKUMAROL-KORVIN 4 MG TABLETTA", 1},
        {"ACENOKUMAROL-KORVIN 2 MG TABLETTA", 0},
        {"  atorvasztatin-pannon 40 mg filmtabletta ", 3},           // blanks and letter case aside
        {"ASA-PANNON 100 MG GYOMORNEDV-ELLENÁLLÓ TABLETTA", 4},    // the only name of its first word
        {"ASA-PANNON 100 MG GYOMORNEDV-ELLENÁLLÓ TABLET (100x)", 4},
        {"VELMOKLOP", 5},                                          // the one name with this first word
        {"ACENOKUMAROL-KORVIN 6 MG TABLETTA", -1},                 // two strengths, neither of them
        {"ACENOKUMAROL-KORVIN", -1},
        {"csak atorvasztatin-intolerancia esetén", -1},
        {"PANNON", 6},
        {"", -1},
    };
    // Each failure streams the line it came from, so a failing case can be found.
    for (const auto &[line, expected] : cases)
        EXPECT_EQ(vm::DrugNamedBy(names, QString::fromUtf8(line)), expected) << line;
}

} // namespace
