// The interaction and side-effect pages, driven offscreen on small
// hand-made data directories (khdata.h): their lists, the shared
// taken-drug list and the found rows.
#include "khdata.h"

#include "descpagedata.h"
#include "platform/dialogs.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "platform/treetext.h"
#include "pages/drugs/druglists.h"
#include "pages/drugs/hatoanyag.h"
#include "pages/check/kolcsonhatas.h"
#include "pages/check/mellekhatas.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using vm::KhPage;
using vm::MhPage;
using vm::test::KhData;
using vm::test::Recorded;

// Row texts in row order; an empty box gives an empty list.
QStringList Texts(const QListWidget *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->item(i)->text();
    return out;
}

// Sets both the current row and the item's selection. row must exist, since item(row) is used
// directly.
void Select(QListWidget *box, int row)
{
    box->setCurrentRow(row);
    box->item(row)->setSelected(true);
}

// node is a position as treetext::nodeAt counts the tree's nodes.
void SelectNode(QTreeWidget *tree, int node) { vm::treetext::selectNode(tree, vm::treetext::nodeAt(tree, node)); }

// Names "DRUG 0" ... "DRUG 24", keys under R06A E; side effect "BO01" for
// drugs 0 to 2 in the order 2, 0, 1.
void Base(KhData &d)
{
    // Keys run from "R06A E0710" to "R06A E0734", all starting with node 1's code, so that node's
    // ATC search finds all 25 drugs. Drug i's key ends in i+10; for example, "R06A E0711" is drug
    // 1.
    for (int i = 0; i < 25; ++i)
        d.drugs.push_back({"DRUG " + std::to_string(i), "R06A E07" + std::to_string(10 + i)});
    d.atc = {{"R", "LÉGZŐRENDSZER", 0}, {"R06A E", "Piperazinok", 1}, {"V", "EGYÉB", 0}};
    d.ell = {{"K", "Emésztőrendszer", 0}, {"K25", "Gyomorfekély", 1}, {"Z33", "Terhesség", 0}};
    d.mh = {{"BO", "Bőr", 0}, {"BO01", "Bőrkiütés", 1}, {"EM01", "Hányinger", 0}, {"X1", "Sok", 0},
            {"X2", "Éppen elég", 0}};
    // Node 3 (X1) lists drug 4 1201 times and node 4 (X2) lists it 1200 times, one over and
    // exactly at the side-effect page's default limit.
    d.mhLists[1] = {2, 0, 1};
    d.mhLists[3] = std::vector<int>(1201, 4);
    d.mhLists[4] = std::vector<int>(1200, 4);
}

struct Pages {
    KhData d;
    KhPage *kh = nullptr;
    MhPage *mh = nullptr;
    QWidget window;

    // foundSize defaults to the vmprj size; Windows passes vm's size instead.
    explicit Pages(vm::KhPageOptions khOptions = {}, vm::MhPageOptions mhOptions = {},
                   int foundSize = vm::SharedState::kFoundSizeVmprj)
    {
        // The data is written before the pages are built, because the pages read it when they are
        // constructed.
        Base(d);
        d.shared.FoundSize = foundSize;
        d.write();
        // window is declared last, so it is destroyed first and deletes these child pages before d
        // and its directory go.
        kh = new KhPage(d.context(), &window, khOptions);
        mh = new MhPage(d.context(), &window, mhOptions);
        window.resize(1024, 700);
        mh->hide();
        window.show();
        QApplication::processEvents();
        // Boxes shown while the pages were being set up are dropped.
        Recorded().clear();
    }
    void addKh(int drug)
    {
        kh->GyListKh->setItemIndex(drug);
        kh->GyToListKh->click();
    }
    void addMh(int drug)
    {
        mh->GyListMh->setItemIndex(drug);
        mh->GyToList->click();
    }
    // Expected UTF-8 row texts for the given drug indices.
    QStringList names(std::initializer_list<int> drugs) const
    {
        QStringList out;
        for (int i : drugs)
            out << QString::fromStdString(d.drugs[static_cast<std::size_t>(i)].name);
        return out;
    }
};

// ---- the interaction page ----

TEST(KhPage, TakenDrugsAreAddedOnceAtMost20AndRemovedByPosition)
{
    Pages p;
    // Drug 1 is added twice but kept once, and no box is shown.
    for (int i : {0, 1, 2, 1})
        p.addKh(i);
    EXPECT_EQ(p.d.shared.TakenDrugs, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Texts(p.kh->KhSzedettGyList), p.names({0, 1, 2}));
    EXPECT_TRUE(Recorded().shown.empty());   // the one added twice: silently

    // Removing the 2nd of 3 leaves the 1st and the 3rd, in order.
    Select(p.kh->KhSzedettGyList, 1);
    p.kh->KhSzGyTorol->click();
    EXPECT_EQ(p.d.shared.TakenDrugs, (std::vector<int>{0, 2}));
    EXPECT_EQ(Texts(p.kh->KhSzedettGyList), p.names({0, 2}));

    // Nothing selected: a message, and the list to choose from gets the focus.
    QApplication::setActiveWindow(&p.window);
    p.kh->KhSzGyTorol->click();
    EXPECT_EQ(Recorded().texts(), QStringList{"Jelölje ki a listáról törlendő gyógyszert!"});
    EXPECT_TRUE(p.kh->KhSzedettGyList->hasFocus());

    // The list held {0, 2}, so adding drugs 3 to 20 (18 more) brings it to exactly 20.
    for (int i = 3; i < 21; ++i)
        p.addKh(i);
    ASSERT_EQ(p.d.shared.TakenDrugs.size(), 20u);
    Recorded().clear();
    p.addKh(22);
    EXPECT_EQ(Recorded().texts(), QStringList{"Legföljebb 20 gyógyszer adható"});
    EXPECT_EQ(p.d.shared.TakenDrugs.size(), 20u);

    p.kh->KhSzGyListTorol->click();
    EXPECT_TRUE(p.d.shared.TakenDrugs.empty());
    EXPECT_EQ(p.kh->KhSzedettGyList->count(), 0);
    Recorded().clear();
    p.kh->KhSzGyTorol->click();   // an empty box: nothing
    EXPECT_TRUE(Recorded().shown.empty());
}

// A drug is added by the name its line begins: typed on past every name,
// neither the button nor Return adds the drug the typing went past. Both
// pages, and both programs' variants of them, share the rule.
TEST(KhPage, ANameThatBeginsNoDrugAddsNone)
{
    Pages p;
    // Each page's name combo and add button, so both pages go through the same steps.
    struct Page {
        QWidget *page;
        vm::SimpleCombo *names;
        QPushButton *add;
    } pages[] = {{p.kh, p.kh->GyListKh, p.kh->GyToListKh}, {p.mh, p.mh->GyListMh, p.mh->GyToList}};
    for (const Page &at : pages) {
        SCOPED_TRACE(at.page == p.kh ? "kh" : "mh");
        p.kh->setVisible(at.page == p.kh);
        p.mh->setVisible(at.page == p.mh);
        p.d.shared.ClearTakenDrugs();
        QLineEdit *line = at.names->edit();
        line->clear();
        // "DRUG 1x" begins no drug name, so nothing is chosen. Neither the click nor Return adds
        // anything, and the typed text stays.
        QTest::keyClicks(line, "DRUG 1x");
        EXPECT_EQ(at.names->itemIndex(), -1);
        QTest::mouseClick(at.add, Qt::LeftButton);
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_TRUE(p.d.shared.TakenDrugs.empty());
        EXPECT_EQ(line->text(), "DRUG 1x");

        // After Backspace, "DRUG 1" also begins "DRUG 10" to "DRUG 19", yet drug 1 is the one
        // added.
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_EQ(p.d.shared.TakenDrugs, std::vector<int>{1});
    }
}

TEST(KhPage, ContraindicationsAreAddedOnceAtMost20)
{
    KhData d;
    Base(d);
    // 21 top-level nodes, E10 to E30, follow the three base nodes, giving node indices 3 to 23.
    for (int i = 0; i < 21; ++i)
        d.ell.push_back({"E" + std::to_string(10 + i), "Ellenjavallat " + std::to_string(i), 0});
    d.write();
    KhPage page(d.context());
    page.show();
    QApplication::processEvents();
    Recorded().clear();

    // Node 1 (K25) is added twice and kept once.
    SelectNode(page.EllTree, 1);
    page.EllToList->click();
    page.EllToList->click();
    EXPECT_EQ(d.shared.SelectedEll, std::vector<int>{1});
    EXPECT_EQ(Texts(page.EllList), QStringList{"Gyomorfekély (K25)"});
    // Nodes 3 to 21 add 19 more, reaching 20, so node 22 is refused.
    for (int node = 3; node < 22; ++node) {
        SelectNode(page.EllTree, node);
        page.EllToList->click();
    }
    ASSERT_EQ(d.shared.SelectedEll.size(), 20u);
    SelectNode(page.EllTree, 22);
    page.EllToList->click();
    EXPECT_EQ(Recorded().texts(), QStringList{"Legföljebb 20 ellenjavallat adható meg"});
    EXPECT_EQ(page.EllList->count(), 20);

    Recorded().clear();
    page.EllList->clearSelection();
    page.EllTorol->click();
    EXPECT_EQ(Recorded().texts(), QStringList{"Jelölje ki a listáról törlendő ellenjavallatot!"});
    // Removing row 0 (node 1) leaves 19 entries, with node 3 first.
    Select(page.EllList, 0);
    page.EllTorol->click();
    EXPECT_EQ(d.shared.SelectedEll.size(), 19u);
    EXPECT_EQ(d.shared.SelectedEll.front(), 3);
}

TEST(KhPage, EveryHandlerClearsTheDisplaysOfItsTable)
{
    // Bit flags for the four displays; cleared is the set that must lose its old content.
    enum Box { Taken = 1, Ell = 2, Found = 4, Result = 8 };
    struct Case {
        const char *handler;
        std::function<void(Pages &)> run;
        int cleared;   // displays that lose the old content
    };
    const std::vector<Case> cases = {
        {"AddSzGyKh", [](Pages &p) { p.addKh(5); }, Found},
        {"EllToListClick", [](Pages &p) { SelectNode(p.kh->EllTree, 2); p.kh->EllToList->click(); }, Found | Result},
        {"KhSzGyTorolClick", [](Pages &p) { Select(p.kh->KhSzedettGyList, 0); p.kh->KhSzGyTorol->click(); },
         Found | Result},
        {"EllTorolClick", [](Pages &p) { Select(p.kh->EllList, 0); p.kh->EllTorol->click(); }, Found},
        {"KhSzGyListTorolClick", [](Pages &p) { p.kh->KhSzGyListTorol->click(); }, Taken | Found | Result},
        {"EllListTorolClick", [](Pages &p) { p.kh->EllListTorol->click(); }, Ell | Result},
        {"ATCKeresClick", [](Pages &p) { SelectNode(p.kh->AtcTreeKh, 1); p.kh->ATCKeres->click(); }, Found | Result},
        {"EllenorizClick", [](Pages &p) { p.kh->Ellenoriz->click(); }, Found | Result},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.handler);
        // Every case starts from fresh pages holding two taken drugs, contraindication nodes 0 and
        // 1, an "OLD" found row and an "OLD" result line.
        Pages p;
        p.addKh(0);
        p.addKh(1);
        for (int node : {0, 1}) {
            SelectNode(p.kh->EllTree, node);
            p.kh->EllToList->click();
        }
        vm::AddFoundRow(p.kh->KhGyList, "OLD", 3);
        p.kh->EredmenyRtf->addLine("OLD");
        Recorded().clear();
        c.run(p);
        // The taken and contraindication lists are checked only for being non-empty; the found
        // list and the result are checked by whether "OLD" is still there.
        const auto kept = [](const QStringList &texts) { return !texts.isEmpty(); };
        EXPECT_EQ(kept(Texts(p.kh->KhSzedettGyList)), !(c.cleared & Taken));
        EXPECT_EQ(kept(Texts(p.kh->EllList)), !(c.cleared & Ell));
        EXPECT_EQ(Texts(p.kh->KhGyList).contains("OLD"), !(c.cleared & Found));
        EXPECT_EQ(p.kh->EredmenyRtf->toPlainText().contains("OLD"), !(c.cleared & Result));
    }
}

TEST(KhPage, AFoundRowDescribesItsDrugAlsoAfterAnotherSearch)
{
    Pages p;
    SelectNode(p.kh->AtcTreeKh, 1);
    p.kh->ATCKeres->click();
    // Rows are in name order (DRUG 0, DRUG 1, DRUG 10, DRUG 11, ...), so row 3 is drug 11. Its
    // cost column is the part of "12.50,3.20" after the comma.
    ASSERT_EQ(p.kh->KhGyList->count(), 25);
    EXPECT_EQ(p.kh->KhGyList->currentRow(), 0);   // the first row is selected
    EXPECT_EQ(p.kh->KhGyList->item(3)->text(), "DRUG 11\t3.20");
    EXPECT_EQ(p.d.shared.FoundList[3].drugIdx, 11);

    // The side-effect page searches: FoundList is now its result.
    p.mh->show();
    SelectNode(p.mh->MhTree, 1);
    p.mh->MhKeres->click();
    ASSERT_EQ(p.d.shared.FoundList[0].drugIdx, 2);

    Select(p.kh->KhGyList, 3);
    p.kh->KhGyMegnez->click();
    ASSERT_EQ(p.d.nav.wentToLeir.size(), 1u);
    EXPECT_EQ(p.d.nav.wentToLeir.back(), std::make_pair(11, static_cast<QWidget *>(p.kh)));

    // And the taken drugs' list and the name list describe theirs.
    p.addKh(7);
    Select(p.kh->KhSzedettGyList, 0);
    emit p.kh->KhSzedettGyList->itemDoubleClicked(p.kh->KhSzedettGyList->item(0));
    p.kh->GyListKh->setItemIndex(9);
    p.kh->GyMegnezKh->click();
    p.kh->GyListKh->setItemIndex(-1);
    // With no index chosen, the view button adds nothing to wentToLeir.
    p.kh->GyMegnezKh->click();   // nothing chosen: nothing happens
    EXPECT_EQ(p.d.nav.wentToLeir, (std::vector<std::pair<int, QWidget *>>{{11, p.kh}, {7, p.kh}, {9, p.kh}}));
}

TEST(KhPage, TheCheckWritesItsFindingsOnTheResultPage)
{
    Pages p;
    // Drug 0's til line is drug 1's key, and drug 1 is contraindicated in K25, which is then
    // selected. The check therefore shows two boxes.
    p.d.drugs[0].til = {"R06A E0711"};
    p.d.drugs[1].ell = {"K25"};
    p.d.write();
    p.addKh(0);
    p.addKh(1);
    SelectNode(p.kh->EllTree, 1);
    p.kh->EllToList->click();
    // The check runs from the drug tab, and the page must not switch tabs to show the result.
    p.kh->Tab->setCurrentWidget(p.kh->GyTab);
    p.kh->Ellenoriz->click();
    EXPECT_EQ(Recorded().shown.size(), 2u);
    const QString result = p.kh->EredmenyRtf->toPlainText();
    // M84 and M92 are placeholder messages from KhData::write.
    EXPECT_TRUE(result.contains("DRUG M84  ( Gyomorfekély - Gyomorfekély )")) << result.toStdString();
    EXPECT_TRUE(result.contains("DRUG és DRUG :    M92")) << result.toStdString();
    EXPECT_EQ(p.kh->Tab->currentWidget(), p.kh->GyTab);   // the user stays where he is
    EXPECT_EQ(p.kh->LastOutcome, vm::KhChecker::Outcome::Complete);
}

// ---- the shared taken-drug list ----

TEST(SharedLists, BothPagesShowTheOneTakenDrugList)
{
    Pages p;
    p.addKh(3);
    p.addKh(4);
    // The side-effect page's first show does not wipe what the doctor entered here.
    p.mh->show();
    QApplication::processEvents();
    EXPECT_EQ(p.d.shared.TakenDrugs, (std::vector<int>{3, 4}));
    EXPECT_EQ(Texts(p.mh->MhSzedettGyList), p.names({3, 4}));

    p.addMh(5);
    EXPECT_EQ(Texts(p.kh->KhSzedettGyList), p.names({3, 4, 5}));
    // Drug 3 was added on the other page, so it is not added again.
    p.addMh(3);   // there already, whichever page added it
    EXPECT_EQ(p.d.shared.TakenDrugs.size(), 3u);

    // A removal on one page clears the other's results that rested on the list.
    vm::AddFoundRow(p.kh->KhGyList, "OLD", 3);
    p.kh->EredmenyRtf->addLine("OLD");
    Select(p.mh->MhSzedettGyList, 0);
    p.mh->SzGyTorol->click();
    EXPECT_EQ(Texts(p.kh->KhSzedettGyList), p.names({4, 5}));
    EXPECT_EQ(p.kh->KhGyList->count(), 0);
    EXPECT_TRUE(p.kh->EredmenyRtf->toPlainText().isEmpty());

    p.kh->KhSzGyListTorol->click();
    EXPECT_EQ(p.mh->MhSzedettGyList->count(), 0);
}

// ---- the side-effect page ----

TEST(MhPage, SearchesAllDrugsOrTheTakenOnes)
{
    Pages p;
    p.mh->show();
    QApplication::processEvents();
    MhPage &mh = *p.mh;

    SelectNode(mh.MhTree, 1);
    mh.MhKeres->click();
    // The rows follow mhLists[1], so the order is 2, 0, 1.
    EXPECT_EQ(Texts(mh.MhGyList), p.names({2, 0, 1}));   // file order
    // FoundList entries past the three found rows hold -1.
    EXPECT_EQ(p.d.shared.FoundList[3].drugIdx, -1);

    // With taken drugs only they are listed, in file order.
    p.addMh(0);
    EXPECT_EQ(mh.MhGyList->count(), 0);   // a change of the list clears the rows
    p.addMh(2);
    mh.MhKeres->click();
    EXPECT_EQ(Texts(mh.MhGyList), p.names({2, 0}));

    // A found row describes its drug; the back button returns to this page.
    Select(mh.MhGyList, 1);
    // Row 1 is drug 0, and the back target recorded is the side-effect page itself.
    emit mh.MhGyList->itemDoubleClicked(mh.MhGyList->item(1));
    EXPECT_EQ(p.d.nav.wentToLeir.back(), std::make_pair(0, static_cast<QWidget *>(&mh)));

    // A new tree node clears the rows.
    SelectNode(mh.MhTree, 2);
    EXPECT_EQ(mh.MhGyList->count(), 0);
}

TEST(MhPage, MessagesOfTheSearch)
{
    struct Case {
        const char *what;
        std::vector<int> taken;
        int node;
        QStringList texts;
        int rows;
    };
    // Node 3 (1201 entries) gives M144 and no rows. Node 4 gives 1200 rows. Node 2 (EM01) matches
    // no drug, giving M146. Drugs 7 and 8 are not among BO01's 2, 0 and 1, giving M149. Node 3
    // with only drug 4 taken is expected to give 1200 rows and no box.
    for (const Case &c : {Case{"1201 drugs", {}, 3, {"M144"}, 0}, Case{"1200 drugs", {}, 4, {}, 1200},
                          Case{"no drug", {}, 2, {"M146"}, 0}, Case{"none of the taken", {7, 8}, 1, {"M149"}, 0},
                          Case{"1201 drugs, only the taken", {4}, 3, {}, 1200}}) {
        SCOPED_TRACE(c.what);
        Pages p;
        p.mh->show();
        for (int d : c.taken)
            p.addMh(d);
        Recorded().clear();
        SelectNode(p.mh->MhTree, c.node);
        p.mh->MhKeres->click();
        EXPECT_EQ(Recorded().texts(), c.texts);
        if (!c.texts.isEmpty())
            EXPECT_EQ(Recorded().shown[0].caption, c.texts[0] == "M144" ? "M145" : "M147");
        EXPECT_EQ(p.mh->MhGyList->count(), c.rows);
    }
}

TEST(MhPage, RemovingAndMissingFiles)
{
    Pages p;
    p.mh->show();
    p.addMh(0);
    Recorded().clear();
    p.mh->MhSzedettGyList->clearSelection();
    p.mh->SzGyTorol->click();
    ASSERT_EQ(Recorded().shown.size(), 1u);
    EXPECT_EQ(Recorded().shown[0].text, "Jelölje ki a listáról törlendő gyógyszert!");
    EXPECT_EQ(Recorded().shown[0].caption, "Kölcsönhatás vizsgálat");
    EXPECT_EQ(Recorded().shown[0].flags, vm::mb::Ok);

    // The list is cleared first, so the search covers every drug.
    p.mh->SzGyListatTorol->click();
    for (const char *name : {"mhind.dat", "mhindin.dat"}) {
        // Writing again restores the file removed in the previous round, so only one file is
        // missing each time.
        p.d.write();
        p.d.removeFile(name);
        Recorded().clear();
        SelectNode(p.mh->MhTree, 1);
        p.mh->MhKeres->click();
        EXPECT_EQ(Recorded().texts(),
                  QStringList{QString("Nem nyitható meg a(z) %1 adatfájl, a keresés nem készült el!").arg(name)});
        EXPECT_EQ(p.mh->MhGyList->count(), 0);
    }
}

// ---- the active-ingredient page keeps its rows' products too ----

TEST(HaPage, ARowDescribesItsProductAfterAnotherPagesSearch)
{
    // The paracetamol search lists three rows. FoundList is then overwritten with entries for drug
    // 0, and row 1 must still describe drug 1.
    vm::test::DescPageData d;
    vm::HaPage page(d.context());
    page.show();
    QApplication::processEvents();
    page.HaList()->setItemIndex(vm::test::kParacetamol);
    page.HaKeres()->click();
    ASSERT_EQ(page.HaGyList()->count(), 3);
    // Another page's search refills the program-wide list.
    d.shared.FoundList.assign(static_cast<std::size_t>(d.shared.FoundSize), vm::FoundEntry{0, 0});
    page.HaGyList()->setCurrentRow(1);
    EXPECT_TRUE(page.GyLeiro()->toPlainText().contains(d.name(1)));
}

// ---- the pages as vm's interaction and side-effect windows host them ----

struct Windows : Pages {
    // vm's options and vm's FoundList size.
    Windows() : Pages(vm::KhPageOptions::Window(), vm::MhPageOptions::Window(), vm::SharedState::kFoundSizeVm) {}
};

// A shown box reduced to the three fields the tests compare.
struct Said {
    QString text, caption;
    int flags;
    bool operator==(const Said &) const = default;
};

std::vector<Said> Boxes()
{
    std::vector<Said> out;
    for (const auto &s : Recorded().shown)
        out.push_back({s.text, s.caption, s.flags});
    return out;
}

// The user's double click on row of box: a click, then the double click.
void DoubleClick(QListWidget *box, int row)
{
    // A user's double click includes a first click, so the row is clicked and then double-clicked
    // at its centre.
    const QPoint at = box->visualItemRect(box->item(row)).center();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
}

// gtest uses this to print a Said in failure messages.
void PrintTo(const Said &s, std::ostream *os) { *os << s.text.toStdString() << " / " << s.caption.toStdString(); }

const Said kNo20Drugs{"Legföljebb 20 gyógyszer adható", "Kölcsönhatás vizsgálat", vm::mb::Ok};

TEST(KhWindow, StartsOnTheResultPageWithItsCaptions)
{
    Windows w;
    // The vm window opens on the result tab with its own captions; the vmprj page opens on the
    // drug tab.
    EXPECT_EQ(w.kh->Tab->currentWidget(), w.kh->EredmenyTab);
    EXPECT_EQ(w.kh->Tab->tabText(w.kh->Tab->indexOf(w.kh->EredmenyTab)), "Ellenőrzés eredménye");
    EXPECT_EQ(w.kh->Ellenoriz->text(), "Szedett gyógszereket - ellenjavallatokat ellenőriz");
    Pages page;
    EXPECT_EQ(page.kh->Tab->currentWidget(), page.kh->GyTab);
}

TEST(KhWindow, Refuses21DrugsAnd21ContraindicationsInCaptionedBoxes)
{
    Windows w;
    // 21 contraindications more: the tree read again.
    for (int i = 0; i < 21; ++i)
        w.d.ell.push_back({"E" + std::to_string(10 + i), "Ellenjavallat " + std::to_string(i), 0});
    w.d.write();
    // PageInited is reset so that TabKhShow reads the rewritten tree again.
    w.kh->PageInited = false;
    w.kh->TabKhShow();

    // The drugs chosen by typing their names.
    w.kh->Tab->setCurrentWidget(w.kh->GyTab);
    // Names "DRUG 0" to "DRUG 20" are typed; the 21st is refused with a single captioned box.
    for (int i = 0; i < 21; ++i) {
        w.kh->GyListKh->edit()->clear();
        QTest::keyClicks(w.kh->GyListKh->edit(), QString("DRUG %1").arg(i));
        QTest::mouseClick(w.kh->GyToListKh, Qt::LeftButton);
    }
    EXPECT_EQ(w.d.shared.TakenDrugs.size(), 20u);
    EXPECT_EQ(Boxes(), std::vector<Said>{kNo20Drugs});

    Recorded().clear();
    // Nodes 3 to 23 are the 21 added ones; the 21st is refused.
    for (int node = 3; node < 24; ++node) {
        SelectNode(w.kh->EllTree, node);
        w.kh->EllToList->click();
    }
    EXPECT_EQ(w.d.shared.SelectedEll.size(), 20u);
    EXPECT_EQ(Boxes(), (std::vector<Said>{{"Legföljebb 20 ellenjavallat adható meg", "Kölcsönhatás vizsgálat", vm::mb::Ok}}));

    // "Select first": a box, and the focus stays on the button pressed.
    for (auto [box, button, text] :
         {std::tuple{w.kh->KhSzedettGyList, w.kh->KhSzGyTorol, "Jelölje ki a listáról törlendő gyógyszert!"},
          std::tuple{w.kh->EllList, w.kh->EllTorol, "Jelölje ki a listáról törlendő ellenjavallatot!"}}) {
        SCOPED_TRACE(text);
        QApplication::setActiveWindow(&w.window);
        box->clearSelection();
        button->setFocus();
        Recorded().clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(Boxes(), (std::vector<Said>{{text, "Kölcsönhatás vizsgálat", vm::mb::Ok}}));
        EXPECT_TRUE(button->hasFocus());
    }
}

TEST(KhWindow, AnAddedDrugAndAnotherAtcNodeEmptyTheFoundListAndTheResult)
{
    Windows w;
    // Puts an "OLD" found row and an "OLD" result line in place, so a later step can show they
    // were cleared.
    const auto stale = [&w] {
        vm::AddFoundRow(w.kh->KhGyList, "OLD", 3);
        w.kh->EredmenyRtf->addLine("OLD");
    };
    stale();
    w.addKh(1);
    EXPECT_EQ(w.kh->KhGyList->count(), 0);
    EXPECT_TRUE(w.kh->EredmenyRtf->toPlainText().isEmpty());

    SelectNode(w.kh->AtcTreeKh, 1);
    stale();
    // In vm, moving to another ATC node empties both displays.
    SelectNode(w.kh->AtcTreeKh, 0);
    EXPECT_EQ(w.kh->KhGyList->count(), 0);
    EXPECT_TRUE(w.kh->EredmenyRtf->toPlainText().isEmpty());

    // vmprj's page keeps both when the node changes, and the result when a drug is added.
    Pages p;
    vm::AddFoundRow(p.kh->KhGyList, "OLD", 3);
    p.kh->EredmenyRtf->addLine("OLD");
    SelectNode(p.kh->AtcTreeKh, 1);
    SelectNode(p.kh->AtcTreeKh, 0);
    p.addKh(1);
    EXPECT_TRUE(p.kh->EredmenyRtf->toPlainText().contains("OLD"));
}

TEST(KhWindow, TheSearchListsByCostAndTheViewsCaptionTheDescription)
{
    Windows w;
    // Drug 5 costs 12.50 and drug 6 costs 0. The expected rows are the 23 drugs at 3.20 in drug
    // order, then drug 5, then drug 6 with message 78 in place of its cost.
    w.d.drugs[5].cost = "20.00,12.50";
    w.d.drugs[6].cost = "0,0";
    w.d.write();
    SelectNode(w.kh->AtcTreeKh, 1);
    w.kh->ATCKeres->click();
    ASSERT_EQ(w.kh->KhGyList->count(), 25);
    EXPECT_EQ(w.kh->KhGyList->item(0)->text(), "3.20 DRUG 0");
    EXPECT_EQ(w.kh->KhGyList->item(22)->text(), "3.20 DRUG 24");
    EXPECT_EQ(w.kh->KhGyList->item(23)->text(), "12.50 DRUG 5");
    EXPECT_EQ(w.kh->KhGyList->item(24)->text(), "M78 DRUG 6");

    // The found row describes its drug, captioned with its cost and name.
    DoubleClick(w.kh->KhGyList, 1);
    w.kh->GyListKh->setItemIndex(9);
    w.kh->GyMegnezKh->click();
    w.addKh(7);
    Select(w.kh->KhSzedettGyList, 0);
    emit w.kh->KhSzedettGyList->itemDoubleClicked(w.kh->KhSzedettGyList->item(0));
    EXPECT_EQ(w.d.nav.wentToLeir, (std::vector<std::pair<int, QWidget *>>{{1, w.kh}, {9, w.kh}, {7, w.kh}}));
    EXPECT_EQ(w.d.nav.captions, (QStringList{"3.20 DRUG 1", "DRUG 9", "DRUG 7"}));
}

TEST(KhWindow, TheCheckGivesTheSameResultsInBothPrograms)
{
    std::vector<std::pair<QString, std::vector<Said>>> results;
    // Both variants get the same data and steps, and must produce identical result text and
    // identical boxes.
    for (bool window : {false, true}) {
        SCOPED_TRACE(window ? "vm" : "vmprj");
        std::unique_ptr<Pages> p = window ? std::make_unique<Windows>() : std::make_unique<Pages>();
        // Drug 0's til and ov lines are drug 1's and drug 2's keys, and drug 1 is contraindicated
        // in K25, so three boxes are shown.
        p->d.drugs[0].til = {"R06A E0711"};
        p->d.drugs[0].ov = {"R06A E0712"};
        p->d.drugs[1].ell = {"K25"};
        p->d.write();
        for (int drug : {0, 1, 2})
            p->addKh(drug);
        SelectNode(p->kh->EllTree, 1);
        p->kh->EllToList->click();
        Recorded().clear();
        p->kh->Ellenoriz->click();
        results.emplace_back(p->kh->EredmenyRtf->toPlainText(), Boxes());
        EXPECT_EQ(Boxes().size(), 3u);
    }
    EXPECT_EQ(results[0], results[1]);
}

TEST(MhWindow, ListsAtMost600DrugsAndRefusesThe21stInABox)
{
    struct Case {
        std::vector<int> drugs;
        std::vector<Said> boxes;
        int rows;
    };
    // vm's limit is 600 rows: 601 entries give M144 with an information icon and no rows, while
    // 600 entries give 600 rows.
    for (const Case &c : {Case{std::vector<int>(601, 4), {{"M144", "M145", vm::mb::IconInformation}}, 0},
                          Case{std::vector<int>(600, 4), {}, 600}}) {
        SCOPED_TRACE(c.rows);
        Windows w;
        w.d.mhLists[3] = c.drugs;
        w.d.write();
        w.mh->show();
        Recorded().clear();
        SelectNode(w.mh->MhTree, 3);
        w.mh->MhKeres->click();
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(w.mh->MhGyList->count(), c.rows);
    }
    Windows w;
    w.mh->show();
    // Drugs 0 to 19 fill the list, so drug 20 is refused with the same box as on the interaction
    // page.
    for (int i = 0; i < 20; ++i)
        w.addMh(i);
    Recorded().clear();
    w.addMh(20);
    EXPECT_EQ(Boxes(), std::vector<Said>{kNo20Drugs});
}

TEST(MhWindow, ATakenDrugsDoubleClickDescribesIt)
{
    for (bool window : {false, true}) {
        SCOPED_TRACE(window ? "vm" : "vmprj");
        std::unique_ptr<Pages> p = window ? std::make_unique<Windows>() : std::make_unique<Pages>();
        p->mh->show();
        p->addMh(3);
        p->addMh(8);
        // Row 1 of the taken list is drug 8. It is followed by drug 5 from the name list and,
        // after a BO01 search over all drugs, drug 2 from row 0.
        DoubleClick(p->mh->MhSzedettGyList, 1);
        p->mh->GyListMh->setItemIndex(5);
        p->mh->GyListMegnez->click();
        p->mh->SzGyListatTorol->click();
        SelectNode(p->mh->MhTree, 1);
        p->mh->MhKeres->click();
        ASSERT_EQ(p->mh->MhGyList->count(), 3);
        DoubleClick(p->mh->MhGyList, 0);
        // vm captions all three descriptions; vmprj records no caption for the taken list's double
        // click.
        if (window)
            EXPECT_EQ(p->d.nav.captions, (QStringList{"DRUG 8", "DRUG 5", "DRUG 2"}));
        else
            EXPECT_EQ(p->d.nav.captions, (QStringList{"DRUG 5", "DRUG 2"}));
    }
}

} // namespace
