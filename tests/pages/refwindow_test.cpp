// The detailed list as the multi-window program's window shows it: typed
// and clicked through its widgets on the hand-made data directory of
// reffixture (drugs 0-3 ramipril, 4-5 enalapril, 6 losartan, 7 a drug of
// deregistered packages only, 8 a nutrition product).
#include "reffixture.h"

#include "core/description.h"
#include "core/paths.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/recordingdialogs.h"
#include "platform/registry.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "platform/treetext.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "support/keys.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace {

vm::RecordingDialogs &recorder() { return dynamic_cast<vm::RecordingDialogs &>(vm::dialogs()); }

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

class RefWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vmtest::resetRegistry();
        data = vmtest::sampleRefData(vmtest::tmpDir("refwindow"));
        data.write(g);
        m_oldDataPath = vm::globals().DataPath;
        vm::globals().DataPath = g.DataPath;   // VM.INI is this directory's
        vm::HideTT = false;
    }
    void TearDown() override
    {
        page.reset();
        vm::globals().DataPath = m_oldDataPath;
        vm::HideTT = false;
        QDir(QString::fromStdString(data.dir)).removeRecursively();
        vmtest::restoreRegistry();
    }

    void writeVmIni(const std::string &lines) { ASSERT_TRUE(vm::files::replaceFile(vm::GetIniPath(), lines)); }

    // The window's first showing, as the program shows it.
    void open()
    {
        nav = std::make_unique<vmtest::FakeNav>(g);
        refSearchPos = 0;
        vm::PageContext ctx{g, shared, *nav};
        ctx.OwnSearchPos = &refSearchPos;   // the window's own, as vm's windows have it
        page = std::make_unique<vm::RefListPage>(ctx, nullptr, vm::RefListOptions::Window());
        page->resize(1000, 700);
        recorder().clear();
        vmtest::activate(page.get());
    }

    // The user types a name into the name edit.
    void typeName(const char *text)
    {
        page->Gylist->edit()->setFocus();
        page->Gylist->edit()->clear();
        vmtest::type(text);
    }

    void doubleClickNode(int index)
    {
        QTreeWidgetItem *node = vm::treetext::nodeAt(page->AtcTree, index);
        page->AtcTree->scrollToItem(node);
        const QPoint at = page->AtcTree->visualItemRect(node).center();
        QTest::mouseClick(page->AtcTree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(page->AtcTree->viewport(), Qt::LeftButton, {}, at);
    }

    void clickRow(int row, Qt::MouseButton button)
    {
        const QRect r = page->RefLst->visualRect(model().index(row, 0));
        QTest::mouseClick(page->RefLst->viewport(), button, {}, r.center());
    }

    vm::RefListModel &model() { return *page->RefLst->refModel(); }
    int rows() { return model().rowCount(); }
    QString cell(int r, int c) { return model().data(model().index(r, c), Qt::DisplayRole).toString(); }
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r)
            out << cell(r, c);
        return out;
    }
    int rowOf(const char *caption) { return column(0).indexOf(u(caption)); }

    vmtest::RefData data;
    vm::GlobalData g;
    vm::SharedState shared;
    std::unique_ptr<vmtest::FakeNav> nav;
    std::unique_ptr<vm::RefListPage> page;
    int refSearchPos = 0;

private:
    std::string m_oldDataPath;
};

TEST_F(RefWindowTest, ThirtyFiveColumnsWithTheWindowsCaptions)
{
    open();
    ASSERT_EQ(model().columnCount(), 35);
    EXPECT_EQ(page->RefLst->horizontalHeader()->count(), 35);
    for (int c : {3, 8, 13})
        EXPECT_EQ(model().caption(c), u("Fizetendő")) << c;
    EXPECT_EQ(model().caption(34), "DOT");
    EXPECT_EQ(page->AtcTxtNext->text(), u("Kö&vetkező"));
    // Neither the selection panel nor its TT box.
    EXPECT_EQ(page->RefSubPanel, nullptr);
    EXPECT_EQ(page->TkNeMutass, nullptr);
    EXPECT_EQ(page->findChildren<QCheckBox *>(), QList<QCheckBox *>{page->ShowAtcList});
    EXPECT_TRUE(recorder().shown.empty());
}

// The first showing lists the names with none chosen, and the ATC tree
// lists nothing until a name is.
TEST_F(RefWindowTest, NothingIsListedWhileNoNameIsChosen)
{
    open();
    EXPECT_EQ(page->Gylist->count(), 8);
    EXPECT_EQ(page->Gylist->itemIndex(), -1);
    EXPECT_EQ(rows(), 0);

    doubleClickNode(5);   // ramipril
    EXPECT_EQ(page->CurAtc, "C09A A05");
    EXPECT_EQ(rows(), 0);
    page->AtcKodEdt->setText("C09AA02");
    page->AtcKodKeres->click();
    EXPECT_EQ(rows(), 0);

    typeName("Ram");   // Ramipril-Teva: its group
    EXPECT_EQ(page->Gylist->itemIndex(), 1);
    EXPECT_EQ(rows(), 5);
    doubleClickNode(4);   // enalapril
    EXPECT_EQ(column(0), QStringList({"Ednyt 28 x tabl.", "Enap 20 x tabl."}));   // by "NK alap"

    // The activation empties the name: the tree lists nothing again (the
    // double click has already cleared the list).
    page->FormActivate();
    EXPECT_EQ(page->Gylist->text(), "");
    EXPECT_EQ(page->Gylist->itemIndex(), -1);
    EXPECT_TRUE(page->Gylist->edit()->hasFocus());
    doubleClickNode(5);
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(recorder().shown.empty());
}

TEST_F(RefWindowTest, EveryActivationEmptiesAndFocusesTheNameEdit)
{
    open();
    typeName("Enap");
    page->AtcTxtEdt->setFocus();
    ASSERT_EQ(page->Gylist->text(), "Enap");

    QWidget other;
    other.show();
    QApplication::processEvents();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    ASSERT_EQ(page->Gylist->text(), "Enap");
    QApplication::setActiveWindow(page.get());
    QApplication::processEvents();
    EXPECT_EQ(page->Gylist->text(), "");
    EXPECT_EQ(page->Gylist->itemIndex(), -1);
    EXPECT_EQ(QApplication::focusWidget(), page->Gylist->edit());
}

// A chosen name lists its group and selects no row; a deregistered package
// keeps its own caption, "TT" in "Tk" and its "Új" mark.
TEST_F(RefWindowTest, AChosenNameListsItsGroupWithoutTheTtPrefixAndSelectsNoRow)
{
    open();
    typeName("Ram");
    EXPECT_EQ(page->RefLst->selectedRow(), -1);
    const int tt = rowOf("Tritace 56 x tabl.");
    ASSERT_GE(tt, 0) << column(0).join('|').toStdString();
    EXPECT_FALSE(column(0).join('|').contains("TT - "));
    EXPECT_EQ(cell(tt, 19), "TT");
    EXPECT_EQ(cell(tt, 26), "*");   // deregistered, and still new
    EXPECT_EQ(cell(rowOf("Piramil 10 x tabl."), 26), "*");
    EXPECT_EQ(cell(rowOf("Ramipril-Teva 30 x kaps."), 26), "*");
    // The tree follows the choice.
    EXPECT_EQ(vm::treetext::absoluteIndex(page->AtcTree->selectedItems().value(0)), 5);
}

// VM.INI's "TTNemKellLeirasba" is read at the first showing; the window only
// reads HideTT, which the descriptions share.
TEST_F(RefWindowTest, TheTtSettingComesFromVmIni)
{
    struct Case {
        const char *ini;   // the VM.INI text, "" for no file
        bool hidden;
    };
    const Case cases[] = {
        {"", false},
        {"[Velmora Beallitasok]\r\nTTNemKellLeirasba=NEM\r\n", false},
        {"[Velmora Beallitasok]\r\nTTNemKellLeirasba=IGEN\r\n", true},
        {"[velmora beallitasok]\r\nttnemkellleirasba = \"csak IGEN-nel\"\r\n", true},
        {"[Velmora Beallitasok]\r\nTTNemKellLeirasba=igen\r\n", false},
    };
    for (const Case &c : cases) {
        vm::files::removeFile(vm::GetIniPath());
        if (*c.ini)
            writeVmIni(c.ini);
        open();
        EXPECT_EQ(vm::HideTT, c.hidden) << c.ini;
        typeName("Ram");
        EXPECT_EQ(rowOf("Tritace 56 x tabl.") >= 0, !c.hidden) << c.ini;
        EXPECT_EQ(rows(), c.hidden ? 4 : 5) << c.ini;
        EXPECT_EQ(vm::HideTT, c.hidden) << c.ini;   // the fill leaves it as it was
        // The drug of deregistered packages only adds no rows when hidden.
        typeName("R\xC3\xA9gi");
        EXPECT_EQ(rows(), c.hidden ? 0 : 2) << c.ini;
    }
    // The first showing writes nothing.
    EXPECT_EQ(vm::files::readAll(vm::GetIniPath()).value_or(""),
              "[Velmora Beallitasok]\r\nTTNemKellLeirasba=igen\r\n");
}

TEST_F(RefWindowTest, SixHundredDrugsAtMostAndTheSixHundredFirstIsReported)
{
    for (int n : {600, 601, 603}) {
        vmtest::manyDrugsRefData(vmtest::tmpDir("refwindow"), n).write(g);
        open();
        typeName("P0001");
        recorder().clear();
        doubleClickNode(1);
        EXPECT_EQ(rows(), n == 600 ? 600 : 601) << n;
        if (n == 600) {
            EXPECT_TRUE(recorder().shown.empty());
            continue;
        }
        ASSERT_EQ(recorder().shown.size(), 1u) << n;
        EXPECT_EQ(recorder().shown[0].text, u("Több mint 1200 készítmény, csak az elsők látszanak."));
        EXPECT_EQ(recorder().shown[0].caption, "Figyelem");
        EXPECT_EQ(recorder().shown[0].flags, vm::mb::IconInformation);
    }
}

// The window's text search keeps its own position, and typing into the
// search text ends a "next" run.
TEST_F(RefWindowTest, TextSearchHasItsOwnPositionAndTypingDisablesNext)
{
    open();
    typeName("Tri");
    shared.SearchPos = 11;   // another window's search: none of this one's business
    page->AtcTxtEdt->setFocus();
    QTest::keyClicks(page->AtcTxtEdt, "angiotenzin");
    page->AtcTxtKeres->click();
    EXPECT_EQ(refSearchPos, 2);   // "RENIN-ANGIOTENZIN ..." is node 1
    EXPECT_EQ(shared.SearchPos, 11);
    EXPECT_TRUE(page->AtcTxtNext->isEnabled());
    page->AtcTxtNext->click();
    EXPECT_EQ(refSearchPos, 7);   // "ANGIOTENZIN II ANTAGONISTÁK"
    EXPECT_EQ(column(0), QStringList({"Cozaar 28 x filmtabl."}));
    EXPECT_EQ(shared.SearchPos, 11);

    QTest::keyClick(page->AtcTxtEdt, Qt::Key_Backspace);
    EXPECT_FALSE(page->AtcTxtNext->isEnabled());
    EXPECT_EQ(refSearchPos, 0);
    page->AtcTxtNextClick();   // the handler alone: nothing left to continue
    EXPECT_EQ(column(0), QStringList({"Cozaar 28 x filmtabl."}));
    EXPECT_TRUE(recorder().shown.empty());
}

// A right click puts the package on the prescription window with the
// route code alone (the rest of the line is the NICHE id and the pieces per
// box, which this window does not pass on).
TEST_F(RefWindowTest, ARightClickSendsThePackageWithItsRouteCode)
{
    open();
    shared.SzjBno = "old";
    typeName("Ram");
    clickRow(rowOf("Tritace 28 x tabl."), Qt::LeftButton);
    EXPECT_TRUE(nav->rpItems.empty());

    const int r = rowOf("Tritace 28 x tabl.");
    EXPECT_EQ(cell(r, vm::refcol::Adagmod), "ORAL");
    clickRow(r, Qt::RightButton);
    ASSERT_EQ(nav->rpItems.size(), 1u);
    const vm::RpItem &item = nav->rpItems[0];
    EXPECT_EQ(item.kind, vm::rikGy);
    EXPECT_EQ(item.name, "Tritace 28 x tabl.");
    EXPECT_EQ(item.tttCode, "204512345");
    EXPECT_EQ(item.emeltPontok, "_12,3");
    EXPECT_EQ(item.kiemeltPontok, "4");
    EXPECT_EQ(item.jogcimFlags, "01010000000003301");
    EXPECT_EQ(item.daysPerPackage, "28");
    EXPECT_EQ(item.nicheId, 0);
    EXPECT_EQ(item.dbPerDoboz, 0);
    EXPECT_EQ(shared.SzjBno, "");
    ASSERT_TRUE(item.szj);   // the recommendation's fields go with the item
    EXPECT_EQ(item.szj->atc, "C09A A05");
    EXPECT_EQ(item.szj->erosseg, "0");
    EXPECT_EQ(item.szj->bevitel, "ORAL");

    // A deregistered package goes under its own caption.
    clickRow(rowOf("Tritace 56 x tabl."), Qt::RightButton);
    ASSERT_EQ(nav->rpItems.size(), 2u);
    EXPECT_EQ(nav->rpItems[1].name, "Tritace 56 x tabl.");

    // Below the last row: no row, nothing sent.
    page->RefLst->selectRowAt(-1);
    QTest::mouseClick(page->RefLst->viewport(), Qt::RightButton, {},
                      QPoint(10, page->RefLst->viewport()->height() - 3));
    EXPECT_EQ(nav->rpItems.size(), 2u);
}

TEST_F(RefWindowTest, ADoubleClickDescribesTheRowsDrug)
{
    open();
    typeName("Ram");
    const int r = rowOf("Piramil 10 x tabl.");
    const QRect rect = page->RefLst->visualRect(model().index(r, 0));
    QTest::mouseClick(page->RefLst->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(page->RefLst->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_EQ(nav->leir.size(), 1u);
    EXPECT_EQ(nav->leir[0], 2);
}

// A caption edited in place goes on to the prescription and the public-care
// list, through the checks a typed name meets there.
TEST_F(RefWindowTest, AnEditedCaptionGoesToThePrescriptionAndThePublicCareList)
{
    writeVmIni("[Velmora Beallitasok]\r\nKgyTxtPath=" + data.dir + "/kgy.txt\r\n");
    open();
    typeName("Enap");
    const int r = rowOf("Enap 20 x tabl.");
    clickRow(r, Qt::LeftButton);
    QTest::keyClick(page->RefLst, Qt::Key_F2);
    auto *editor = page->RefLst->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    ASSERT_EQ(vmtest::focused(), editor);
    vmtest::type("Enap 20 tabl.; félbe");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the editor commits once the key is handled
    EXPECT_EQ(cell(r, 0), u("Enap 20 tabl.; félbe"));

    clickRow(r, Qt::RightButton);
    ASSERT_EQ(nav->rpItems.size(), 1u);
    EXPECT_EQ(nav->rpItems[0].name, vm::text::cp("Enap 20 tabl.; félbe"));
    page->KgyAdd->click();
    EXPECT_EQ(vm::files::readAll(data.dir + "/kgy.txt").value_or(""),
              vm::text::cp("C09A A02;204444444;Enap 20 tabl., félbe;TABL;enalapril\r\n"));
}

TEST_F(RefWindowTest, WidthsAreTheSinglePagesToo)
{
    auto stored = [](int c) {
        vm::Registry reg;
        const std::string key = "\\Software\\Velmora\\RefColWidth\\" + std::to_string(c);
        EXPECT_TRUE(reg.openKey(key, false));
        return reg.readInteger(key);
    };
    const int niche = stored(35), db = stored(36);
    open();
    page->DefColWidth->click();
    page->SaveColWidth->click();
    EXPECT_EQ(stored(0), 150);
    EXPECT_EQ(stored(1), 40);
    EXPECT_EQ(stored(34), 40);
    EXPECT_EQ(stored(35), niche);   // the window has neither column
    EXPECT_EQ(stored(36), db);

    vm::RefListPage single(vm::PageContext{g, shared, *nav});
    single.show();
    EXPECT_EQ(single.RefLst->columnWidth(0), 150);
    EXPECT_EQ(single.RefLst->columnWidth(20), 40);
    EXPECT_EQ(single.RefLst->columnWidth(35), niche);
}

TEST_F(RefWindowTest, HelpOpensTheListsChapter)
{
    open();
    page->HasznalatiUtmutato->click();
    EXPECT_EQ(nav->helpContext, 700);
    EXPECT_EQ(nav->helpTopic, -1);   // not the single-window help page
    nav->helpContext = 0;
    page->AtcTree->setFocus();
    QTest::keyClick(page->AtcTree, Qt::Key_F1);
    EXPECT_EQ(nav->helpContext, 700);
}

} // namespace
