// The BNO code table page: searches one by one and listed, "next", the
// list opening the tree, and the copy to the clipboard.
#include "refpagesdata.h"

#include "platform/radiogroup.h"
#include "platform/tablistbox.h"
#include "pages/reference/bnotab.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using vm::test::recorded;

struct BnoFixture {
    vm::test::RefPagesDir d;
    int windowSearchPos = 0;   // a window's own cursor (PageContext::OwnSearchPos)
    std::unique_ptr<vm::BnoPage> page;

    // window: the page as vm's window hosts it, with its variant and a cursor of its own.
    explicit BnoFixture(bool withFile = true, bool window = false)
    {
        if (withFile)
            d.writeLines("bno.tre", {"J00-J99 A légzőrendszer betegségei", "\tJ40-J47 Idült alsó légúti betegségek",
                                     "\t\tJ45 Asthma", "\t\t\tJ4500 Túlnyomóan allergiás asthma",
                                     "\t\t\tJ4590 Asthma, k.m.n.", "\t\tJ46 Status asthmaticus",
                                     "\t\t\tJ4600 Status asthmaticus", "I00-I99 A keringési rendszer betegségei",
                                     "\tI10 Essentialis (primaer) hypertonia", "\t\tZ999 Árvíztűrő tükörfúrógép",
                                     "NOBLANK"});
        vm::PageContext ctx = d.context();
        if (window)
            ctx.OwnSearchPos = &windowSearchPos;
        page = std::make_unique<vm::BnoPage>(ctx, nullptr, window ? vm::BnoPageOptions::Window() : vm::BnoPageOptions{});
        page->resize(900, 600);
        page->show();
        QApplication::processEvents();
    }
    QString selected() const
    {
        const auto sel = page->BnoTree2->selectedItems();
        return sel.isEmpty() ? QString() : sel.first()->text(0);
    }
    void search(const char *text, int mode)
    {
        page->FabaListaba2->setItemIndex(mode);
        page->BnoEdt2->setText(QString::fromUtf8(text));
        page->BnoTree2Keres->click();
    }
};

TEST(BnoPage, AListedSearchShowsEveryHitAsCodeTabDescription)
{
    BnoFixture f;
    auto &p = *f.page;
    ASSERT_TRUE(p.PageInited);
    f.search("j45", 1);
    EXPECT_EQ(p.FoundBnoLst->lines(),
              (QStringList{"J45\tAsthma", QString::fromUtf8("J4500\tTúlnyomóan allergiás asthma"), "J4590\tAsthma, k.m.n."}));
    EXPECT_FALSE(p.BnoNext2->isEnabled());
    EXPECT_TRUE(f.selected().isEmpty());

    f.search("árvíztűrő", 1);   // accented letters fold too
    EXPECT_EQ(p.FoundBnoLst->lines(), QStringList{QString::fromUtf8("Z999\tÁrvíztűrő tükörfúrógép")});
    f.search("noblank", 1);     // a text without a blank is listed as it is
    EXPECT_EQ(p.FoundBnoLst->lines(), QStringList{"NOBLANK"});
    f.search("", 1);            // an empty text finds nothing
    EXPECT_TRUE(p.FoundBnoLst->lines().isEmpty());
    EXPECT_TRUE(recorded().shown.empty());
}

TEST(BnoPage, OneByOneThenNextUntilTheLastHit)
{
    BnoFixture f;
    auto &p = *f.page;
    f.search("ASTHMA", 0);
    EXPECT_TRUE(p.BnoNext2->isEnabled());
    EXPECT_EQ(f.selected(), "J45 Asthma");
    EXPECT_EQ(f.d.shared.SearchPos, 2);
    EXPECT_TRUE(p.BnoTree2->selectedItems().first()->parent()->isExpanded());   // the tree opens to show it
    const QStringList next = {QString::fromUtf8("J4500 Túlnyomóan allergiás asthma"), "J4590 Asthma, k.m.n.",
                              "J46 Status asthmaticus", "J4600 Status asthmaticus"};
    for (const QString &want : next) {
        p.BnoNext2->click();
        EXPECT_EQ(f.selected(), want);
    }
    p.BnoNext2->click();   // past the last hit nothing changes, also on further clicks
    p.BnoNext2->click();
    EXPECT_EQ(f.selected(), "J4600 Status asthmaticus");
    EXPECT_GE(f.d.shared.SearchPos, 11);

    // A changed text needs a new search before "next".
    f.search("asthma", 0);
    p.BnoEdt2->setText("status");
    EXPECT_FALSE(p.BnoNext2->isEnabled());
    f.search("nincs ilyen", 0);
    EXPECT_TRUE(f.selected().isEmpty());
}

TEST(BnoPage, AListLineOpensTheTreeAtItsCodeAndTheCopyTakesEveryLine)
{
    BnoFixture f;
    auto &p = *f.page;
    f.search("asthma", 1);
    ASSERT_EQ(p.FoundBnoLst->count(), 5);
    vm::test::click(p.FoundBnoLst->viewport(), p.FoundBnoLst->visualItemRect(p.FoundBnoLst->item(4)).center());
    EXPECT_EQ(f.selected(), "J4600 Status asthmaticus");
    QTreeWidgetItem *node = p.BnoTree2->selectedItems().first();
    EXPECT_TRUE(node->parent()->isExpanded() && node->parent()->parent()->isExpanded());
    p.BnoCollapse2->click();
    EXPECT_FALSE(node->parent()->isExpanded() || node->parent()->parent()->isExpanded());
    p.FoundBnoLst->item(0)->setSelected(true);   // the double click acts on the line it selected
    emit p.FoundBnoLst->itemDoubleClicked(p.FoundBnoLst->item(0));
    EXPECT_EQ(f.selected(), "J45 Asthma");

    f.search("j45", 1);
    EXPECT_TRUE(p.ClipLabel1->isHidden());
    p.CopyToClipboard->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf8("J45\tAsthma\r\nJ4500\tTúlnyomóan allergiás asthma\r\nJ4590\tAsthma, k.m.n.\r\n"));
    EXPECT_FALSE(p.ClipLabel1->isHidden());
    f.search("nincs ilyen", 1);   // a new search hides the label; an empty list copies an empty text
    EXPECT_TRUE(p.ClipLabel1->isHidden());
    p.CopyToClipboard->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");

    f.search("noblank", 1);
    p.FoundBnoLst->setCurrentRow(0);
    EXPECT_EQ(f.selected(), "NOBLANK");
}

TEST(BnoPage, AMissingTreeIsReportedAndTheNextShowTriesAgain)
{
    BnoFixture f(false);
    EXPECT_FALSE(f.page->PageInited);
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_TRUE(recorded().shown[0].text.contains("bno.tre"));
    f.page->hide();
    f.d.writeLines("bno.tre", {"A00 Kolera"});
    f.page->show();
    EXPECT_TRUE(f.page->PageInited);
    f.search("kolera", 1);
    EXPECT_EQ(f.page->FoundBnoLst->lines(), QStringList{"A00\tKolera"});
}

// ---- the page as vm's "Bno kereső" window hosts it ----

struct BnoWindowFixture : BnoFixture {
    BnoWindowFixture() : BnoFixture(true, true) {}
    // What the user does: types the text, chooses how hits are shown, and presses Enter.
    void type(const char *text, int mode)
    {
        page->FabaListaba2->setItemIndex(mode);
        page->BnoEdt2->clear();
        QTest::keyClicks(page->BnoEdt2, QString::fromUtf8(text));
        QTest::keyClick(page->BnoEdt2, Qt::Key_Return);
    }
    void setLetterCase(bool on)
    {
        if (page->aAChb->isChecked() != on)
            QTest::mouseClick(page->aAChb, Qt::LeftButton, {}, QPoint(5, page->aAChb->height() / 2));
        ASSERT_EQ(page->aAChb->isChecked(), on);
    }
};

TEST(BnoWindow, TheLetterCaseBoxDecidesWhatIsAHitAndHowItIsListed)
{
    BnoWindowFixture f;
    auto &p = *f.page;
    ASSERT_TRUE(p.aAChb);
    EXPECT_TRUE(p.aAChb->isChecked());
    EXPECT_EQ(p.aAChb->text(), QString::fromUtf8("kisbetű=&NAGYBETŰ"));
    BnoFixture page;
    EXPECT_EQ(page.page->aAChb, nullptr);

    f.type("j45", 1);
    EXPECT_EQ(p.FoundBnoLst->lines(),
              (QStringList{"J45\tAsthma", QString::fromUtf8("J4500\tTúlnyomóan allergiás asthma"), "J4590\tAsthma, k.m.n."}));
    f.setLetterCase(false);
    f.type("j45", 1);
    EXPECT_TRUE(p.FoundBnoLst->lines().isEmpty());
    // As typed: the node texts unchanged, a blank after the code.
    f.type("J45", 1);
    EXPECT_EQ(p.FoundBnoLst->lines(),
              (QStringList{"J45 Asthma", QString::fromUtf8("J4500 Túlnyomóan allergiás asthma"), "J4590 Asthma, k.m.n."}));
    f.type("asthma", 0);
    EXPECT_EQ(f.selected(), QString::fromUtf8("J4500 Túlnyomóan allergiás asthma"));   // not "J45 Asthma"

    // A single click on a line does nothing; a double click opens the tree at its code.
    f.type("J45", 1);
    const QPoint at = p.FoundBnoLst->visualItemRect(p.FoundBnoLst->item(2)).center();
    QTest::mouseClick(p.FoundBnoLst->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(f.selected().isEmpty());
    QTest::mouseDClick(p.FoundBnoLst->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(f.selected(), "J4590 Asthma, k.m.n.");

    // The copy takes the lines as they are and confirms nothing.
    p.CopyToClipboard->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf8("J45 Asthma\r\nJ4500 Túlnyomóan allergiás asthma\r\nJ4590 Asthma, k.m.n.\r\n"));
    EXPECT_TRUE(p.ClipLabel1->isHidden());
}

TEST(BnoWindow, NextAfterTheGroupWasSwitchedToTheList)
{
    BnoWindowFixture f;
    auto &p = *f.page;
    f.type("asthma", 0);
    EXPECT_EQ(f.selected(), "J45 Asthma");
    EXPECT_TRUE(p.BnoNext2->isEnabled());
    p.BnoNext2->click();
    EXPECT_EQ(f.selected(), QString::fromUtf8("J4500 Túlnyomóan allergiás asthma"));

    // Checked: every further hit is listed as its node text, nothing more is selected.
    p.FabaListaba2->setItemIndex(1);
    QTest::mouseClick(p.BnoNext2, Qt::LeftButton);
    EXPECT_EQ(p.FoundBnoLst->lines(),
              (QStringList{"J4590 Asthma, k.m.n.", "J46 Status asthmaticus", "J4600 Status asthmaticus"}));
    EXPECT_EQ(f.selected(), QString::fromUtf8("J4500 Túlnyomóan allergiás asthma"));
    p.BnoNext2->click();   // past the end
    EXPECT_EQ(p.FoundBnoLst->count(), 3);

    // Unchecked: the next hit is selected whatever the group shows.
    f.setLetterCase(false);
    f.type("Asthma", 0);
    EXPECT_EQ(f.selected(), "J45 Asthma");
    p.FabaListaba2->setItemIndex(1);
    p.BnoNext2->click();
    EXPECT_EQ(f.selected(), "J4590 Asthma, k.m.n.");   // "asthma" in the others is lower case
    EXPECT_EQ(p.FoundBnoLst->count(), 0);
}

TEST(BnoWindow, ItsSearchPositionIsItsOwn)
{
    BnoWindowFixture f;
    f.d.shared.SearchPos = 7;
    f.type("asthma", 0);
    f.page->BnoNext2->click();
    EXPECT_EQ(f.selected(), QString::fromUtf8("J4500 Túlnyomóan allergiás asthma"));
    EXPECT_EQ(f.d.shared.SearchPos, 7);
    // Another search elsewhere does not move it.
    f.d.shared.SearchPos = 0;
    f.page->BnoNext2->click();
    EXPECT_EQ(f.selected(), "J4590 Asthma, k.m.n.");
}

} // namespace
