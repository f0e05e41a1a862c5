// The detailed drug list page, driven through its widgets offscreen on a
// hand-made data directory (tests/single/reffixture.cpp).
#include "reffixture.h"

#include "core/description.h"
#include "platform/cursor.h"
#include "platform/elide.h"
#include "platform/files.h"
#include "platform/recordingdialogs.h"
#include "platform/registry.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "platform/treetext.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "support/keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace {

vm::RecordingDialogs &recorder() { return dynamic_cast<vm::RecordingDialogs &>(vm::dialogs()); }

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

std::string widthKey(int c) { return "\\Software\\Velmora\\RefColWidth\\" + std::to_string(c); }

int storedWidth(int c)
{
    vm::Registry reg;
    EXPECT_TRUE(reg.openKey(widthKey(c), false));
    return reg.readInteger(widthKey(c));
}

class RefListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vmtest::resetRegistry();
        data = vmtest::sampleRefData(vmtest::tmpDir("reflist"));
        data.write(g);
        nav = std::make_unique<vmtest::FakeNav>(g);
        page = std::make_unique<vm::RefListPage>(vm::PageContext{g, shared, *nav});
        page->resize(1200, 800);
        recorder().clear();
        page->show();   // the first show loads names, widths and the tree
        recorder().clear();
    }
    void TearDown() override
    {
        page.reset();
        QDir(QString::fromStdString(data.dir)).removeRecursively();
        vmtest::restoreRegistry();
    }

    vm::RefListModel &model() { return *page->RefLst->refModel(); }
    int rows() { return model().rowCount(); }
    QString cell(int r, int c) { return model().data(model().index(r, c), Qt::DisplayRole).toString(); }
    QStringList captions()
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r)
            out << cell(r, 0);
        return out;
    }
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < rows(); ++r)
            out << cell(r, c);
        return out;
    }
    int width(int c) { return page->RefLst->columnWidth(c); }
    void chooseDrug(int i) { page->Gylist->setItemIndex(i); }
    void listNode(const char *code)
    {
        page->AtcKodEdt->setText(QString::fromUtf8(code));
        page->AtcKodKeresClick();
    }
    int selectedNode()
    {
        const auto sel = page->AtcTree->selectedItems();
        return sel.isEmpty() ? -1 : vm::treetext::absoluteIndex(sel.first());
    }

    vmtest::RefData data;
    vm::GlobalData g;
    vm::SharedState shared;
    std::unique_ptr<vmtest::FakeNav> nav;
    std::unique_ptr<vm::RefListPage> page;
};

TEST_F(RefListTest, FirstShowLoadsNamesWidthsAndTree)
{
    EXPECT_TRUE(page->PageInited);
    EXPECT_EQ(page->Gylist->count(), 8);   // the drugs, not the nutrition product
    EXPECT_EQ(page->Gylist->itemText(7), u("Régi 5 mg tabletta"));
    EXPECT_EQ(vm::treetext::nodes(page->AtcTree).size(), data.atc.size());
    EXPECT_EQ(vm::treetext::nodeAt(page->AtcTree, 3)->text(0), u("ACE-gátlók önmagukban"));
    EXPECT_EQ(width(0), 229);   // the stored defaults
    EXPECT_EQ(width(1), 85);
    EXPECT_EQ(width(5), 30);
    EXPECT_EQ(page->RefLstTag, -1);
    EXPECT_FALSE(page->RefSubPanel->isVisible());
    EXPECT_TRUE(recorder().shown.empty());
}

// A category cell draws its image and its digit whole at the columns'
// default width, the digit beside the image, not under it.
TEST_F(RefListTest, CategoryCellsShowImageAndDigitWholeAtTheirDefaultWidth)
{
    chooseDrug(0);
    vm::RefListView &view = *page->RefLst;
    for (int c : {vm::refcol::R, vm::refcol::Rtm}) {
        ASSERT_EQ(width(c), 30);
        for (int r = 0; r < rows(); ++r) {
            const QModelIndex ix = model().index(r, c);
            if (ix.data(Qt::DecorationRole).isNull())
                continue;
            const QRect cellRect = view.visualRect(ix);
            const vm::RefImageCell layout =
                vm::refImageCellLayout(cellRect, view.fontMetrics().horizontalAdvance(cell(r, c)));
            EXPECT_TRUE(cellRect.contains(layout.image)) << r << "," << c;
            EXPECT_TRUE(cellRect.contains(layout.text)) << r << "," << c;
            EXPECT_FALSE(layout.image.intersects(layout.text));
            EXPECT_GE(layout.image.width(), 14);
            QStyleOptionViewItem opt;
            opt.initFrom(&view);
            opt.rect = cellRect;
            EXPECT_LE(view.itemDelegateForIndex(ix)->sizeHint(opt, ix).width(), 30);
        }
    }
}

// Every cell of a ramipril listing, worked out by hand (single precision).
TEST_F(RefListTest, DrugChoiceListsItsGroupWithHandWorkedCells)
{
    chooseDrug(0);   // Tritace 5 mg tabletta, C09A A05

    // A "EÜ kiemelt" TFX member is present, so the list is sorted by
    // "NK kiemelt"; the rows without that daily cost keep their order.
    const std::vector<std::vector<const char *>> expected = {
        {"Ramipril-Teva 30 x kaps.", "0", "500", "0", "", "2", "02", "", "", "", "-", "0-", "700", "-700",
         "-23.3", "1", "40041", "V", "", "", "209999999", "1", "", "3,_12", "02000000000000030", "EUTM", "*",
         "KAPS", "2222222", "", "", "C.É. FÖLÖTT", "ORAL", "C09A A05", "30", "0", "30"},
        {"Tritace 28 x tabl.", "2456", "1351", "1105", "39.5", "1", "10011", "1500", "956", "34.1", "3",
         "20023", "3000", "-544", "-19.4", "4", "30034", "VN", "I", "", "204512345", "0", "_12,3", "4",
         "01010000000003301", "NORM,EUTK", "", "TABL", "1234567", "77", "5", "C.É. ALATT", "ORAL", "C09A A05",
         "28", "12", "28"},
        {"TT - Tritace 56 x tabl.", "4100", "", "4100", "143.9", "", "0", "", "", "", "", "0", "", "", "", "",
         "0", "", "", "TT", "204512346", "0", "", "", "00001000000000000", "", "", "TABL", "", "", "", "",
         "ORAL", "C09A A05", "28.5", "0", "56"},
        // 55 % of 1000 as subsidy, as its description says.
        {"Piramil 10 x tabl.", "1000", "550", "450", "", "1", "50051", "900", "100", "", "", "0", "", "", "", "-",
         "0-", "KP", "", "", "201111111", "2", "_1,_2,&5", "", "03000000000000000", "", "*", "TABL", "", "", "",
         "", "ORAL", "C09A A05", "0", "0", "10"},
        {"Tritace 28 x tabl.", "3000", "2000", "1000", "35.7", "1", "10011", "", "", "", "-", "0-", "", "", "",
         "-", "0-", "VN", "", "", "203333333", "3", "", "", "01000000000003000", "NORM", "*", "TABL", "3333333",
         "", "", "", "ORAL", "C09A A05", "28", "0", "28"},
    };
    ASSERT_EQ(rows(), int(expected.size()));
    for (int r = 0; r < rows(); ++r) {
        ASSERT_EQ(expected[r].size(), 37u);
        for (int c = 0; c < 37; ++c)
            EXPECT_EQ(cell(r, c), u(expected[r][c])) << "row " << r << " column " << c;
    }

    // Images on the category cells only: '1'..'4' give images 0..3.
    const std::vector<std::array<int, 3>> images = {{1, -1, 0}, {0, 2, 3}, {-1, -1, -1}, {0, -1, -1}, {0, -1, -1}};
    for (int r = 0; r < rows(); ++r) {
        EXPECT_EQ(model().row(r).image, images[r]) << r;
        EXPECT_EQ(model().data(model().index(r, 5), Qt::DecorationRole).isNull(), images[r][0] < 0);
        EXPECT_TRUE(model().data(model().index(r, 6), Qt::DecorationRole).isNull());
        EXPECT_TRUE(model().data(model().index(r, 0), Qt::DecorationRole).isNull());
    }

    EXPECT_EQ(page->CurAtc, "C09A A05");
    EXPECT_EQ(page->RefLstTag, 14);
    EXPECT_EQ(model().caption(14), "*NK kiemelt*");
    EXPECT_TRUE(page->TfxNorm->isEnabled());
    EXPECT_TRUE(page->TfxTerkot->isEnabled());
    EXPECT_TRUE(page->TfxTerment->isEnabled());
    EXPECT_EQ(page->TfxNorm->text(), u("Normatív TFX azonosak listázása"));
    EXPECT_EQ(page->TfxTerkot->text(), u("Eü. emelt TFX azonosak listázása"));
    EXPECT_EQ(page->TfxTerment->text(), u("Eü. kiemelt TFX azonosak listázása"));

    // The first row of the chosen drug's first word is selected.
    EXPECT_EQ(page->RefLst->selectedRow(), 1);
    EXPECT_TRUE(page->RefSubPanel->isVisible());
    EXPECT_EQ(vm::plainCaption(page->ShowGyOnLeirTab->text()), u("Tritace leírásra"));
    EXPECT_EQ(vm::plainCaption(page->GoToRpTab->text()), u("Tritace receptnyomtatás"));

    // The tree shows the drug's node with its parents open.
    EXPECT_EQ(selectedNode(), 5);
    EXPECT_TRUE(vm::treetext::nodeAt(page->AtcTree, 3)->isExpanded());

    // None of these columns is empty, so only the fixed ones are hidden.
    for (int c : {0, 1, 2, 3, 4, 5, 7, 17, 18, 19, 25, 26, 28})
        EXPECT_GT(width(c), 0) << c;
    EXPECT_EQ(width(33), 0);   // the stored default hides "ATC" and the MIHA columns
    for (int c : {6, 11, 16, 20, 21, 22, 23, 24, 27, 32, 35, 36})
        EXPECT_EQ(width(c), 0) << c;
    EXPECT_EQ(width(34), 50);
    EXPECT_TRUE(recorder().shown.empty());
}

// Single precision shows: 3 / 20 is 0.15000001 in a float ("0.2"), and a
// price of 16777217 is 16777216 as a float.
TEST_F(RefListTest, ComputedInSinglePrecision)
{
    data.drugs[5].packs.push_back(".20 x tabl.;1003;0;1000;20;0;01000000000003000;x;-^1--@-#205555556$-*-[7777]0{0}"
                                  "TABL(0)0\xC5\x82" "0@ORAL<0>20");
    data.drugs[5].packs.push_back(".1 x inf.;16777217;0;0;1;0;01000000000003000;x;-^1--@-#205555557$-*-[7777]0{0}"
                                  "INF(0)0\xC5\x82" "0@IV<0>1");
    data.write(g);
    chooseDrug(5);   // Ednyt, C09A A02; sorted by "NK alap" (normative TFX members)
    EXPECT_EQ(page->RefLstTag, 4);
    EXPECT_EQ(column(4), QStringList({"0.2", "21.4", "30.0", "16777216.0"}));
    EXPECT_EQ(column(3), QStringList({"3", "600", "600", "16777216"}));
    EXPECT_EQ(column(0), QStringList({"Ednyt 20 x tabl.", "Ednyt 28 x tabl.", "Enap 20 x tabl.", "Ednyt 1 x inf."}));
}

TEST_F(RefListTest, EmptyColumnsHideAndTbFtTakesItsFizetendoAlong)
{
    chooseDrug(6);   // Cozaar: no subsidy, no category, no TFX
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, 0), "Cozaar 28 x filmtabl.");   // a name without a blank is the whole prefix
    EXPECT_EQ(cell(0, 3), "5000");
    EXPECT_EQ(width(2), 0);
    EXPECT_EQ(width(3), 0);   // hidden with "Tb Ft" although it has a value
    for (int c : {5, 7, 8, 9, 10, 12, 13, 14, 15, 17, 18, 19, 25, 26, 28, 29, 30, 31})
        EXPECT_EQ(width(c), 0) << c;
    EXPECT_EQ(width(0), 229);
    EXPECT_EQ(width(1), 85);
    EXPECT_EQ(width(4), 79);
    EXPECT_EQ(width(33), 0);
    EXPECT_EQ(width(34), 50);
    EXPECT_EQ(page->RefLstTag, -1);   // no TFX members, never sorted
    EXPECT_FALSE(page->TfxNorm->isEnabled());
    EXPECT_TRUE(page->RefLst->updatesEnabled());

    // The next listing starts from the stored widths again.
    chooseDrug(0);
    EXPECT_EQ(width(2), 50);
    EXPECT_EQ(width(3), 50);
}

TEST_F(RefListTest, TkNeMutassLeavesDeregisteredPackagesOut)
{
    chooseDrug(0);
    EXPECT_EQ(rows(), 5);
    EXPECT_FALSE(vm::HideTT);
    page->TkNeMutass->setChecked(true);   // refills at once
    EXPECT_TRUE(vm::HideTT);              // the descriptions follow it too
    EXPECT_EQ(rows(), 4);
    EXPECT_FALSE(captions().join("|").contains("TT - "));

    // A drug whose packages are all deregistered adds nothing: an empty
    // list, not the no-drug row.
    chooseDrug(7);
    EXPECT_EQ(rows(), 0);
    page->TkNeMutass->setChecked(false);
    EXPECT_EQ(captions(), QStringList({u("TT - Régi 28 x tabl."), u("TT - Régi 56 x tabl.")}));
    EXPECT_EQ(column(19), QStringList({"TT", "TT"}));
    EXPECT_EQ(column(26), QStringList({"", ""}));   // deregistered: never new
}

TEST_F(RefListTest, GroupWithoutDrugsShowsTheNoDrugRow)
{
    listNode("C09X");
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, 0), "Nincs ilyen,vagy minden kiszer. TT");
    EXPECT_TRUE(model().row(0).sub.empty());
    EXPECT_EQ(selectedNode(), 12);

    // The row has no cells: the row actions and the TFX buttons do nothing.
    page->RefLst->selectRowAt(0);
    page->CurAtc = "C09A A05";   // as if a long code were listed
    page->RefLstDblClick();
    page->TfxNormClick();
    EXPECT_TRUE(nav->leir.empty());
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(recorder().shown.empty());
}

TEST_F(RefListTest, MissingDataFileKeepsTheListSilently)
{
    chooseDrug(0);
    const QStringList before = captions();
    std::remove((data.dir + "/atcind.dat").c_str());
    chooseDrug(4);
    EXPECT_EQ(captions(), before);
    EXPECT_TRUE(recorder().shown.empty());
}

TEST_F(RefListTest, NutritionProductsListByTheirFourCharacterCode)
{
    page->setGyTapRbItemIndex(1);
    ASSERT_EQ(page->Gylist->count(), 1);
    EXPECT_EQ(page->Gylist->itemText(0), u("Nutridrink vanília"));
    page->Gylist->setItemIndex(0);
    EXPECT_EQ(page->CurAtc, "V06D");
    EXPECT_EQ(captions(), QStringList({"Nutridrink 200 ml"}));
    EXPECT_EQ(cell(0, 33), "V06D");
    EXPECT_EQ(selectedNode(), 15);

    // A short code has no TFX groups: the buttons do nothing, no message.
    page->RefLst->selectRowAt(0);
    page->TfxNormClick();
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(recorder().shown.empty());

    page->setGyTapRbItemIndex(0);
    EXPECT_EQ(page->Gylist->count(), 8);
}

TEST_F(RefListTest, ShowAtcListUncheckedLeavesTheTreeAlone)
{
    chooseDrug(0);
    EXPECT_EQ(selectedNode(), 5);
    page->ShowAtcList->setChecked(false);
    EXPECT_FALSE(page->AtcTree->isEnabled());
    EXPECT_FALSE(vm::treetext::nodeAt(page->AtcTree, 3)->isExpanded());   // collapsed by the box
    chooseDrug(6);
    EXPECT_EQ(selectedNode(), 5);   // the tree keeps its state
    page->ShowAtcList->setChecked(true);
    EXPECT_TRUE(page->AtcTree->isEnabled());
}

// ---- Sorting ---------------------------------------------------------------

// The ACE inhibitor node lists seven packages; its fill sorts them by
// "NK kiemelt" first. Rows are named by their TTT codes below.
class RefListSortTest : public RefListTest {
protected:
    void SetUp() override
    {
        RefListTest::SetUp();
        listNode("C09A");
        ASSERT_EQ(column(20), ttt({C, A, Enap, Ednyt, B, D, E}));
    }
    static QStringList ttt(std::initializer_list<const char *> codes)
    {
        QStringList out;
        for (const char *c : codes)
            out << c;
        return out;
    }
    static constexpr const char *A = "204512345", *B = "204512346", *C = "209999999", *D = "201111111",
                                *E = "203333333", *Enap = "204444444", *Ednyt = "205555555";
};

TEST_F(RefListSortTest, ByEachKindOfColumn)
{
    struct Case {
        int column;
        QStringList order;
    };
    const std::vector<Case> cases = {
        // Captions byte by byte: "TT - ..." before "Tritace", equal captions keep their order.
        {0, ttt({Ednyt, Enap, D, C, B, A, E})},
        // Whole numbers.
        {1, ttt({C, D, Ednyt, Enap, A, E, B})},
        // Daily costs as decimals, empty cells last.
        {4, ttt({Ednyt, Enap, E, A, B, C, D})},
        // Category: the TFX id with the code appended ("02" is 2); no code
        // last; equal values (A and E, 10011) put the higher price text first.
        {5, ttt({C, E, A, Enap, D, Ednyt, B})},
        // Text: "KP" < "V" < "VN", an empty cell counts as "yyyy".
        {17, ttt({D, C, A, Enap, Ednyt, E, B})},
        // "TT" sorts before the empty cells.
        {19, ttt({B, C, A, Enap, Ednyt, D, E})},
        // "DOT" compares whole numbers: 28.5 counts as 28 and ties keep their order.
        {34, ttt({D, Enap, A, Ednyt, B, E, C})},
    };
    for (const Case &k : cases) {
        SetUp();
        page->RefLstColumnClick(k.column);
        EXPECT_EQ(column(20), k.order) << "column " << k.column;
        EXPECT_EQ(page->RefLstTag, k.column);
    }
}

TEST_F(RefListSortTest, SameHeaderAgainKeepsTheOrderAndOneStarEachSide)
{
    page->RefLstColumnClick(4);
    const QStringList once = column(20);
    page->RefLstColumnClick(4);   // there is no descending order
    EXPECT_EQ(column(20), once);
    EXPECT_EQ(model().caption(4), "*NK alap*");
    EXPECT_EQ(model().caption(14), "NK kiemelt");
    page->RefLstColumnClick(1);
    EXPECT_EQ(model().caption(4), "NK alap");
    EXPECT_EQ(model().caption(1), u("*Teljes ár*"));
    EXPECT_EQ(page->RefLst->horizontalHeader()->model()->headerData(1, Qt::Horizontal).toString(),
              u("*Teljes ár*"));
}

TEST_F(RefListSortTest, HeaderClickSortsAndTheSelectionFollowsItsRow)
{
    page->RefLst->selectRowAt(1);   // A
    page->RefLst->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(column(20), ttt({Ednyt, Enap, D, C, B, A, E}));
    EXPECT_EQ(page->RefLst->selectedRow(), 5);
}

// The sort column stays: a later fill sorts by it again.
TEST_F(RefListSortTest, LaterFillsSortByTheSameColumn)
{
    page->RefLstColumnClick(1);
    chooseDrug(6);   // Cozaar: no TFX members
    chooseDrug(4);   // Enap and Ednyt: TFX members set "NK alap"
    EXPECT_EQ(page->RefLstTag, 4);
    listNode("C09D A01");   // no TFX members: sorted by "NK alap" again
    EXPECT_EQ(page->RefLstTag, 4);
    EXPECT_EQ(model().caption(4), "*NK alap*");
}

// ---- TFX groups --------------------------------------------------------------

TEST_F(RefListTest, TfxButtonsListTheChosenGroupOneLevelUp)
{
    chooseDrug(0);
    ASSERT_EQ(cell(1, 20), "204512345");
    page->RefLst->selectRowAt(1);   // Tritace 28 x, normfix 1001 with category 1

    page->TfxNormClick();
    // Node C09A A: Enap and both Tritace packages of group 1001, whatever
    // their category. The TFX marks of the drug's listing still stand
    // during this one, so it is sorted by "NK kiemelt" again.
    EXPECT_EQ(column(20), QStringList({"204512345", "204444444", "203333333"}));
    EXPECT_EQ(column(6), QStringList({"10011", "10012", "10011"}));
    EXPECT_EQ(page->RefLstTag, 14);
    EXPECT_EQ(page->CurAtc, "C09A A05");   // given back after the listing
    EXPECT_FALSE(page->TfxNorm->isEnabled());
    EXPECT_FALSE(page->TfxTerkot->isEnabled());
    EXPECT_FALSE(page->TfxTerment->isEnabled());
    EXPECT_EQ(page->LastNormFix, "");
    EXPECT_TRUE(recorder().shown.empty());

    chooseDrug(0);
    page->RefLst->selectRowAt(1);
    page->TfxTerkotClick();
    EXPECT_EQ(column(20), QStringList({"204512345"}));

    chooseDrug(0);
    page->RefLst->selectRowAt(0);   // Ramipril-Teva: eukiemfix 4004 with category 1
    page->TfxTermentClick();
    EXPECT_EQ(column(20), QStringList({"209999999"}));
}

TEST_F(RefListTest, TfxButtonWithoutSelectedRowAsksForOne)
{
    chooseDrug(0);
    page->RefLst->selectRowAt(-1);
    const QStringList before = column(20);
    page->TfxTermentClick();
    EXPECT_EQ(recorder().texts(), QStringList({u("Jelöljön ki egy készítményt az alsó listából")}));
    EXPECT_EQ(column(20), before);
    EXPECT_TRUE(page->TfxNorm->isEnabled());   // nothing else changed

    recorder().clear();
    page->RefLst->selectRowAt(4);   // Tritace 10 mg, normfix 1001
    page->TfxNormClick();
    EXPECT_EQ(column(20), QStringList({"204512345", "204444444", "203333333"}));
    EXPECT_TRUE(recorder().shown.empty());
}

TEST_F(RefListTest, TfxButtonsDoNothingAfterAHigherLevelListing)
{
    listNode("C09A A");   // a six-character code
    page->RefLst->selectRowAt(0);
    const QStringList before = column(20);
    page->TfxNormClick();
    EXPECT_EQ(column(20), before);
    EXPECT_TRUE(recorder().shown.empty());
}

// ---- Searches ----------------------------------------------------------------

TEST_F(RefListTest, CodeSearchInsertsTheBlankAndListsTheNode)
{
    page->AtcKodEdt->setText("C09AA05");
    page->AtcKodKeres->click();
    EXPECT_EQ(page->AtcKodEdt->text(), "C09A A05");
    EXPECT_EQ(selectedNode(), 5);
    EXPECT_EQ(page->CurAtc, "C09A A05");
    EXPECT_EQ(rows(), 5);

    page->AtcKodEdt->setText("C09A");
    page->AtcKodKeresClick();
    EXPECT_EQ(page->AtcKodEdt->text(), "C09A");
    EXPECT_EQ(selectedNode(), 2);
    EXPECT_EQ(rows(), 7);

    page->AtcKodEdt->setText("C09AZ99");
    page->AtcKodKeresClick();
    EXPECT_EQ(recorder().texts(), QStringList({u("Hibás ATC kód!")}));
    EXPECT_EQ(rows(), 7);
}

TEST_F(RefListTest, CodeEditTurnsTypedLettersToUpperCase)
{
    page->AtcKodEdt->setFocus();
    for (QChar ch : QString("c09aa05")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(page->AtcKodEdt, &press);
    }
    EXPECT_EQ(page->AtcKodEdt->text(), "C09AA05");
}

TEST_F(RefListTest, TextSearchFindsAccentedWordsWithoutRegardToCase)
{
    shared.SearchPos = 9;   // another page's search left it here
    page->AtcTxtEdt->setText(u("gátló"));
    EXPECT_FALSE(page->AtcTxtNext->isEnabled());
    page->AtcTxtKeres->click();
    EXPECT_EQ(selectedNode(), 2);   // "ACE-GÁTLÓK, ÖNMAGUKBAN"
    EXPECT_EQ(shared.SearchPos, 3);
    EXPECT_EQ(page->CurAtc, "C09A");
    EXPECT_TRUE(page->AtcTxtNext->isEnabled());

    page->AtcTxtNext->click();
    EXPECT_EQ(selectedNode(), 3);   // "ACE-gátlók önmagukban"
    EXPECT_EQ(shared.SearchPos, 4);
    EXPECT_EQ(page->CurAtc, "C09A A");
    EXPECT_TRUE(recorder().shown.empty());

    for (int i = 0; i < 2; ++i) {
        page->AtcTxtNextClick();
        EXPECT_EQ(recorder().texts().value(i), u("Nincs több!"));
        EXPECT_EQ(shared.SearchPos, 4);
        EXPECT_EQ(selectedNode(), 3);
    }

    recorder().clear();
    page->AtcTxtEdt->setText("nincs ilyen szo");
    page->AtcTxtKeresClick();
    EXPECT_EQ(recorder().texts(), QStringList({u("Nem található!")}));
    EXPECT_EQ(shared.SearchPos, 0);
    page->AtcTxtNextClick();   // SearchPos 0: nothing
    EXPECT_EQ(recorder().shown.size(), 1u);

    page->AtcTxtEdt->setText("");
    page->AtcTxtKeresClick();
    EXPECT_EQ(selectedNode(), 0);   // an empty text matches the first node
    EXPECT_EQ(shared.SearchPos, 1);
}

TEST_F(RefListTest, TreeDoubleClickListsTheSelectedNode)
{
    page->AtcTree->clearSelection();
    page->AtcTreeDblClick();
    EXPECT_EQ(rows(), 0);   // nothing selected: nothing

    QTreeWidgetItem *node = vm::treetext::nodeAt(page->AtcTree, 8);   // losartan
    vm::treetext::selectNode(page->AtcTree, node);
    page->AtcTree->itemDoubleClicked(node, 0);
    EXPECT_EQ(page->CurAtc, "C09C A01");
    EXPECT_EQ(captions(), QStringList({"Cozaar 28 x filmtabl."}));
}

// ---- Column widths -------------------------------------------------------------

TEST_F(RefListTest, WidthsAreSavedAndReadBack)
{
    chooseDrug(6);
    ASSERT_EQ(width(20), 0);
    page->DefColWidth->click();
    EXPECT_EQ(width(0), 150);
    for (int c = 1; c < 37; ++c)
        EXPECT_EQ(width(c), 40) << c;
    EXPECT_EQ(storedWidth(0), 229);   // nothing stored yet

    page->RefLst->setColumnWidth(7, 0);   // a zero width is not stored
    page->SaveColWidth->click();
    EXPECT_EQ(storedWidth(0), 150);
    EXPECT_EQ(storedWidth(1), 40);
    EXPECT_EQ(storedWidth(36), 40);
    EXPECT_EQ(storedWidth(7), 75);
    EXPECT_EQ(storedWidth(37), 0);   // beyond the list's columns: untouched

    // The next fill reads them and hides its fixed and empty columns again.
    chooseDrug(0);
    EXPECT_EQ(width(0), 150);
    EXPECT_EQ(width(1), 40);
    EXPECT_EQ(width(7), 75);
    EXPECT_EQ(width(20), 0);
    EXPECT_EQ(width(34), 50);

    // A fresh page starts with them.
    vm::RefListPage other(vm::PageContext{g, shared, *nav});
    other.TabRefShow();
    EXPECT_EQ(other.RefLst->columnWidth(0), 150);
    EXPECT_EQ(other.RefLst->columnWidth(2), 40);
}

TEST_F(RefListTest, MissingWidthKeyKeepsTheColumnAndStoresNothing)
{
    vm::Registry reg;
    reg.deleteKey(widthKey(1));
    chooseDrug(0);
    EXPECT_EQ(width(1), 85);   // what the column had
    page->DefColWidthClick();
    page->SaveColWidthClick();
    EXPECT_FALSE(reg.keyExists(widthKey(1)));
    EXPECT_EQ(storedWidth(2), 40);
    EXPECT_TRUE(recorder().shown.empty());
}

TEST_F(RefListTest, RegistryErrorDuringAFillSkipsTheRestAndShowsTheList)
{
    chooseDrug(6);
    page->DefColWidthClick();   // every column visible again
    vm::Registry reg;
    ASSERT_TRUE(reg.openKey(widthKey(3), false));
    reg.writeString(widthKey(3), "wide");

    chooseDrug(0);
    ASSERT_EQ(recorder().shown.size(), 1u);
    EXPECT_EQ(recorder().shown[0].kind, vm::RecordingDialogs::Shown::Message);
    EXPECT_NE(recorder().shown[0].text.indexOf("RefColWidth"), -1) << recorder().shown[0].text.toStdString();
    EXPECT_EQ(rows(), 5);                    // listed,
    EXPECT_EQ(width(0), 229);                // the widths before the faulty key applied,
    EXPECT_EQ(width(20), 40);                // no fixed widths,
    EXPECT_EQ(page->RefLstTag, -1);          // no sorting,
    EXPECT_FALSE(page->TfxNorm->isEnabled());   // no TFX buttons,
    EXPECT_TRUE(page->RefLst->updatesEnabled());   // and the list shown again
}

TEST_F(RefListTest, RegistryErrorOnFirstShowLeavesThePageForTheNextShow)
{
    vm::Registry reg;
    ASSERT_TRUE(reg.openKey(widthKey(0), false));
    reg.deleteValue(widthKey(0));

    vm::RefListPage other(vm::PageContext{g, shared, *nav});
    other.TabRefShow();
    ASSERT_EQ(recorder().shown.size(), 1u);
    EXPECT_NE(recorder().shown[0].text.indexOf("RefColWidth\\0"), -1) << recorder().shown[0].text.toStdString();
    EXPECT_FALSE(other.PageInited);
    EXPECT_EQ(other.AtcTree->topLevelItemCount(), 0);

    reg.writeInteger(widthKey(0), 300);
    other.TabRefShow();
    EXPECT_TRUE(other.PageInited);
    EXPECT_EQ(other.AtcTree->topLevelItemCount(), 2);
    EXPECT_EQ(other.RefLst->columnWidth(0), 300);
}

TEST_F(RefListTest, MissingTreeFileIsReportedAndTriedAgain)
{
    std::remove((data.dir + "/atcnren2.dat").c_str());
    vm::RefListPage other(vm::PageContext{g, shared, *nav});
    other.show();
    ASSERT_EQ(recorder().shown.size(), 1u);
    EXPECT_EQ(recorder().shown[0].kind, vm::RecordingDialogs::Shown::Exception);
    EXPECT_NE(recorder().shown[0].text.indexOf("atcnren2.dat"), -1);
    EXPECT_FALSE(other.PageInited);
    EXPECT_EQ(vm::screenCursor(), vm::Cursor::Default);
}

// ---- Row actions -------------------------------------------------------------

TEST_F(RefListTest, RightClickSelectsTheRowUnderTheMouseFirst)
{
    chooseDrug(0);
    page->RefLst->selectRowAt(-1);
    const QRect r = page->RefLst->visualRect(model().index(3, 0));
    QMouseEvent press(QEvent::MouseButtonPress, r.center(), page->RefLst->viewport()->mapToGlobal(r.center()),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(page->RefLst->viewport(), &press);
    EXPECT_EQ(page->RefLst->selectedRow(), 3);
    EXPECT_EQ(vm::plainCaption(page->ShowGyOnLeirTab->text()), u("Piramil leírásra"));
    ASSERT_EQ(nav->rpItems.size(), 1u);   // and the package goes to the prescription
    EXPECT_EQ(nav->rpItems[0].name, model().row(3).caption);
}

TEST_F(RefListTest, APackageGoesToThePrescriptionWithItsCells)
{
    shared.SzjBno = "old";
    shared.SzjIdotartam = "old";
    chooseDrug(0);
    page->RefLst->selectRowAt(-1);
    page->GoToRpTab->click();
    EXPECT_TRUE(nav->rpItems.empty());   // no row selected

    page->RefLst->selectRowAt(2);   // "TT - Tritace 56 x tabl."
    page->GoToRpTab->click();
    ASSERT_EQ(nav->rpItems.size(), 1u);
    // The deregistered package keeps its mark here: the page drops it.
    const vm::RpItem &tt = nav->rpItems[0];
    EXPECT_EQ(tt.kind, vm::rikGy);
    EXPECT_EQ(tt.name, "TT - Tritace 56 x tabl.");
    EXPECT_EQ(tt.emeltPontok, "");
    EXPECT_EQ(tt.daysPerPackage, "28.5");

    page->RefLst->selectRowAt(1);
    page->GoToRpTab->click();
    ASSERT_EQ(nav->rpItems.size(), 2u);
    const vm::RpItem &item = nav->rpItems[1];
    EXPECT_EQ(item.name, "Tritace 28 x tabl.");
    EXPECT_EQ(item.tttCode, "204512345");
    EXPECT_EQ(item.emeltPontok, "_12,3");
    EXPECT_EQ(item.kiemeltPontok, "4");
    EXPECT_EQ(item.jogcimFlags, "01010000000003301");
    EXPECT_EQ(item.daysPerPackage, "28");
    EXPECT_EQ(item.nicheId, 12);
    EXPECT_EQ(item.dbPerDoboz, 28);
    EXPECT_TRUE(item.readPatient);
    // The recommendation's item fields start afresh from this drug, whose
    // ingredient, strength and route go with the item.
    EXPECT_EQ(shared.SzjBno, "");
    EXPECT_EQ(shared.SzjIdotartam, "");
    ASSERT_TRUE(item.szj);
    EXPECT_EQ(item.szj->atc, "C09A A05");
    EXPECT_EQ(item.szj->erosseg, "0");
    EXPECT_EQ(item.szj->bevitel, "ORAL");
}

TEST_F(RefListTest, SubPanelCaptionsDropTheTtMark)
{
    chooseDrug(0);
    page->RefLst->selectRowAt(2);   // "TT - Tritace 56 x tabl."
    page->RefLstKeyUp();
    EXPECT_EQ(vm::plainCaption(page->ShowGyOnLeirTab->text()), u("Tritace leírásra"));
    EXPECT_EQ(vm::plainCaption(page->GoToRpTab->text()), u("Tritace receptnyomtatás"));
}

// The list by keyboard: Return on the typed name goes to its packages, the
// arrows move between rows, Tab leaves the list in one step; Return
// describes and the context-menu key prescribes, as the double and the
// right click do, and Alt+L and Alt+P press the two buttons.
TEST_F(RefListTest, TheListByKeyboard)
{
    vmtest::activate(page.get());
    page->Gylist->edit()->setFocus();
    vmtest::type("Tritace 5");
    const int first = page->RefLst->selectedRow();   // the typed drug's first package
    ASSERT_GE(first, 0);
    ASSERT_LT(first + 1, rows());
    vmtest::press(Qt::Key_Return);
    ASSERT_EQ(vmtest::focused(), page->RefLst);
    vmtest::press(Qt::Key_Down);
    EXPECT_EQ(page->RefLst->selectedRow(), first + 1);
    vmtest::press(Qt::Key_Up);
    EXPECT_EQ(page->RefLst->selectedRow(), first);

    vmtest::press(Qt::Key_Return);
    EXPECT_EQ(nav->leir, std::vector<int>{0});
    vmtest::press(Qt::Key_Menu);
    ASSERT_EQ(nav->rpItems.size(), 1u);
    EXPECT_EQ(nav->rpItems[0].name, model().row(first).caption);
    vmtest::alt('l');
    EXPECT_EQ(nav->leir.size(), 2u);
    vmtest::alt('p');
    EXPECT_EQ(nav->rpItems.size(), 2u);

    // One Tab from the list to the row's actions; back with one Shift+Tab.
    page->RefLst->setFocus();
    vmtest::tab();
    EXPECT_EQ(vmtest::focused(), page->ShowGyOnLeirTab);
    vmtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(vmtest::focused(), page->RefLst);
    EXPECT_EQ(page->RefLst->selectedRow(), first);

    // A list entered with nothing selected: the first Down takes the first row.
    page->RefLst->selectRowAt(-1);
    page->RefLst->setCurrentIndex(QModelIndex());
    page->Gylist->list()->setFocus();
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), page->RefLst);
    vmtest::press(Qt::Key_Down);
    EXPECT_EQ(page->RefLst->selectedRow(), 0);
}

TEST_F(RefListTest, DoubleClickShowsTheRowsDrug)
{
    chooseDrug(0);
    page->RefLstDblClick();   // row 1: Tritace 5 mg
    page->RefLst->selectRowAt(4);
    page->ShowGyOnLeirTab->click();
    EXPECT_EQ(nav->leir, std::vector<int>({0, 3}));
    EXPECT_EQ(nav->leirKind, std::vector<int>({1, 1}));
    page->RefLst->selectRowAt(-1);
    page->RefLstDblClick();
    EXPECT_EQ(nav->leir.size(), 2u);

    // A nutrition product goes with the description page's other list.
    page->setGyTapRbItemIndex(1);
    page->Gylist->setItemIndex(0);
    page->RefLstDblClick();
    EXPECT_EQ(nav->leir.back(), 8);
    EXPECT_EQ(nav->leirKind.back(), 0);
}

TEST_F(RefListTest, HelpButtonAsksForTheListsTopic)
{
    page->HasznalatiUtmutato->click();
    EXPECT_EQ(nav->helpTopic, 4);
}

// ---- The drug limit ------------------------------------------------------------

class RefListLimitTest : public ::testing::Test {
protected:
    void SetUp() override { vmtest::resetRegistry(); }
    void TearDown() override
    {
        QDir(QString::fromStdString(vmtest::tmpDir("reflimit"))).removeRecursively();
        vmtest::restoreRegistry();
    }

    // One node of n drugs, each with one package.
    void fill(int n)
    {
        vmtest::manyDrugsRefData(vmtest::tmpDir("reflimit"), n).write(g);
        vmtest::FakeNav nav(g);
        vm::RefListPage page(vm::PageContext{g, shared, nav});
        recorder().clear();
        page.bFillSameAtc("N02B E01", 1);
        rows = page.RefLst->refModel()->rowCount();
    }

    vm::GlobalData g;
    vm::SharedState shared;
    int rows = 0;
};

TEST_F(RefListLimitTest, TwelveHundredDrugsListWithoutAMessage)
{
    fill(1200);
    EXPECT_EQ(rows, 1200);
    EXPECT_TRUE(recorder().shown.empty());
}

TEST_F(RefListLimitTest, MoreThanTwelveHundredListTheFirst1201AndSaySo)
{
    for (int n : {1201, 1203}) {
        fill(n);
        EXPECT_EQ(rows, 1201) << n;
        ASSERT_EQ(recorder().shown.size(), 1u) << n;
        const auto &box = recorder().shown[0];
        EXPECT_EQ(box.kind, vm::RecordingDialogs::Shown::Box);
        EXPECT_EQ(box.text, u("Több mint 1200 készítmény, csak az elsők látszanak."));
        EXPECT_EQ(box.caption, "Figyelem");
        EXPECT_EQ(box.flags, vm::mb::IconInformation);
    }
}

} // namespace
