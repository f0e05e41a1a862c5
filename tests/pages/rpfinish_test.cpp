// Finishing a prescription on the page itself, on a small data directory
// written by hand: the BNO tree and the EÜ list, the decree text, the
// hand-over to the recommendation, and the checks and the record of saving.
#include "datadirtest.h"
#include "reffixture.h"

#include "platform/maskedit.h"
#include "platform/profile.h"
#include "platform/radiogroup.h"
#include "platform/recordingdialogs.h"
#include "platform/richedit.h"
#include "platform/tablistbox.h"
#include "platform/treetext.h"
#include "pages/rp/Rp2f.h"
#include "pages/rp/Rp3u.h"
#include "pages/rp/rp.h"
#include "support/keys.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <sys/stat.h>
#include <unistd.h>

namespace vm {
namespace {

using text::cp;

RecordingDialogs &recorded() { return static_cast<RecordingDialogs &>(dialogs()); }
QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// Records what the page hands to the recommendation.
class Nav : public vmtest::FakeNav {
public:
    using FakeNav::FakeNav;
    void AddToSzakjav(bool withDrug) override
    {
        added.push_back(withDrug);
        inited = shared ? shared->SzjInited : true;
    }
    std::vector<bool> added;
    SharedState *shared = nullptr;
    bool inited = true;
};

const std::vector<std::string> kPatient = {
    "; a rendelőprogram írta",
    "[BetegAdatok]",
    "Beteg neve=Kovács Mária",
    "Beteg TAJ=123456788",
    "Beteg bno=I10H0",
    "OrvosSzakkep=1234,Háziorvostan;5678,Belgyógyászat;",
    "ReceptPrefix=00123",
    "Felirt gyogyszerek=ELOZO;1;No.;Normatív;;D.S.:;I10H0;;200100113;ALT;;~",
    "OrvosNeve=Dr. Szilágyi Péter",
    "",
    "[OrvosAdatok]",
    "orvnev=Dr. Szilágyi Péter",
};

class RpFinishTest : public vmtest::DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        writeLines("VM.INI", {"[Velmora Beallitasok]", "BetegAdatokIniPath=beteg.ini"});
        writeLines("beteg.ini", kPatient);
        writeLines("bno.tre", {"I00-I99 A keringési rendszer betegségei", "\tI10-I15 Magasvérnyomás-betegségek",
                               "\t\tI10 Esszenciális magasvérnyomás", "\t\t\tI10H0 Esszenciális hypertonia",
                               "\tI20-I25 Ischaemiás szívbetegségek", "\t\tI21 Heveny szívizomelhalás",
                               "\t\t\tI2100 Az elülső fal heveny szívizomelhalása",
                               "\t\t\tI2190 Heveny szívizomelhalás, k.m.n.", "A00-A09 Bélfertőzések",
                               "\tA0000 Kolera"});
        writeLines("bnohr.dat", {"_12 I2100~1 Infarctus után", "_12 I2190~1 Infarctus után, k.m.n.",
                                 "2 E1190~1 Diabetes mellitus", "12 N1800~1 Vesebetegség",
                                 "I4 XXXXX~0 Különkeretes thrombosis-profilaxis"});
        writeLines("szvhr.dat", {"_12,1500", "2,5678"});
        writeLines("rend.dat", {"1 EÜ100% 1. pont", "Az első pont.", "$", "_12 EÜ90% 12. pont",
                                "Akut coronaria szindróma után.", "Legfeljebb 12 hónapig.", "$"});
        original = read("beteg.ini");
        nav.shared = &shared;
        page = std::make_unique<RpPage>(PageContext{data, shared, nav});
        page->SetClock([] { return QDate(2024, 3, 5); });
        page->TabRpShow();
        recorded().clear();
    }

    void putDrug(const std::string &emelt = "_12", const std::string &kiemelt = "2", int kind = rikGy)
    {
        RpItem item;
        item.kind = static_cast<TRpItemKind>(kind);
        item.name = "RAMIPRIL-PANNON 5 MG TABLETTA";
        item.tttCode = "200100226";
        item.emeltPontok = emelt;
        item.kiemeltPontok = kiemelt;
        item.jogcimFlags = "20010011011000001";
        page->PutItem(item);
        recorded().clear();
    }
    // A drug ready to save: quantity, BNO of the tree, a dosage line.
    void readyDrug()
    {
        putDrug();
        page->Mennyiseg->setText("2");
        page->BetegBNO->setText("I10H0");
        page->GyogyszerDs->setPlainText(u("D.S.:\nnaponta 1 tablettát"));
        recorded().clear();
    }
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < page->BnoEuLst->count(); ++i)
            out << page->BnoEuLst->item(i)->text();
        return out;
    }
    std::string felirt() { return profile::getString(dir + "/beteg.ini", "BetegAdatok", "Felirt gyogyszerek", ""); }
    const std::string before = cp("ELOZO;1;No.;Normatív;;D.S.:;I10H0;;200100113;ALT;;~");

    std::string original;
    SharedState shared;
    Nav nav{data};
    std::unique_ptr<RpPage> page;
};

TEST_F(RpFinishTest, AnEuTitleOpensTheDecreeListAndAnEntryIsInserted)
{
    putDrug();
    page->JogcimGrp->setItemIndex(5);   // "Eü. emelt" opens the list at once
    EXPECT_EQ(entries(), (QStringList{u("I2100 \t90%  12\t1 Infarctus után"), u("I2190 \t90%  12\t1 Infarctus után, k.m.n.")}));
    EXPECT_FALSE(page->BnoEuLst->isHidden());
    EXPECT_FALSE(page->MsgLabel->isHidden());
    EXPECT_TRUE(page->RpPrint->isHidden());
    EXPECT_TRUE(page->RpPanel->isHidden());
    EXPECT_EQ(page->BnoKodokCaption(), u("Beilleszt"));

    page->BnoEuLstMouseDown(Qt::RightButton);   // nothing chosen yet
    page->BnoKodok->click();
    EXPECT_EQ(recorded().texts(), (QStringList{u("Jelöljön ki egy sort!"), u("Jelölje ki a BNO kódot a listából!")}));
    EXPECT_FALSE(page->BnoEuLst->isHidden());

    page->BnoEuLst->setCurrentRow(1);
    recorded().clear();
    page->BnoEuLstMouseDown(Qt::RightButton);
    EXPECT_EQ(recorded().texts(), QStringList{u("I2190 \t90%  12\t1 Infarctus után, k.m.n.\r\n\r\n"
                                                "Akut coronaria szindróma után.\r\nLegfeljebb 12 hónapig.\r\n")});
    recorded().clear();
    page->BnoEuLstMouseDown(Qt::LeftButton);
    EXPECT_TRUE(recorded().texts().isEmpty());

    page->BnoEuLstDblClick();   // as the button does
    EXPECT_EQ(page->BetegBNO->text(), "I2190");
    EXPECT_EQ(page->EuRendEdt->text(), "90%  12");
    EXPECT_EQ(page->SzjFlag, "1");
    EXPECT_TRUE(page->BnoEuLst->isHidden());
    EXPECT_FALSE(page->RpPrint->isHidden());
    EXPECT_EQ(page->BnoKodokCaption(), u("Kódtábla"));
    // The doctor's qualifications (1234, 5678) have no entry for _12.
    EXPECT_EQ(recorded().texts(), QStringList{u("Az adott szakképesítéssel EÜ támogatással nem rendelhető")});
}

TEST_F(RpFinishTest, TheListNeedsPointsAndTheRightKindOfLines)
{
    putDrug("", "");
    page->JogcimGrp->setItemIndex(5);
    EXPECT_EQ(recorded().texts(), QStringList{u("Nem rendelhető rendelet szerinti támogatással.")});
    EXPECT_TRUE(page->BnoEuLst->isHidden());

    putDrug("_12", "");
    page->JogcimGrp->setItemIndex(4);   // highlighted title, only raised points
    EXPECT_EQ(recorded().texts(), QStringList{u("Hiba: Nincs hozzárendelt BNO kód")});
    EXPECT_EQ(page->BnoKodokCaption(), u("Kódtábla"));

    // A 100 % entry: the qualification 5678 may prescribe point 2.
    putDrug("", "2");
    page->JogcimGrp->setItemIndex(4);
    page->BnoEuLst->setCurrentRow(0);
    page->BnoKodokClick();
    EXPECT_EQ(page->EuRendEdt->text(), "100%  2");
    EXPECT_TRUE(recorded().texts().isEmpty());
}

TEST_F(RpFinishTest, TheTreeWithItsSearch)
{
    putDrug();
    page->BnoKodok->click();   // "Normatív": the tree
    EXPECT_TRUE(page->BnoTreeLoaded);
    EXPECT_FALSE(page->BnoTree->isHidden());
    EXPECT_FALSE(page->BnoEdt->isHidden());
    EXPECT_TRUE(page->RpSaveOnly->isHidden());
    EXPECT_TRUE(page->MsgLabel->isHidden());

    page->BnoEdt->setText(u("szívizomelhalás"));   // lower case finds "Heveny szívizomelhalás"
    page->BnoKeres->click();
    EXPECT_EQ(shared.SearchPos, 5);
    EXPECT_EQ(page->BnoTree->currentItem()->text(0), u("I21 Heveny szívizomelhalás"));
    EXPECT_TRUE(page->BnoNext->isEnabled());
    page->BnoNext->click();
    EXPECT_EQ(shared.SearchPos, 6);
    page->BnoNext->click();
    page->BnoNext->click();   // past the last hit: the selection stays
    EXPECT_EQ(page->BnoTree->currentItem()->text(0), u("I2190 Heveny szívizomelhalás, k.m.n."));
    page->BnoEdt->setText("x");
    EXPECT_FALSE(page->BnoNext->isEnabled());

    // A group node is not a code; a five-character one is.
    treetext::selectNode(page->BnoTree, treetext::nodeAt(page->BnoTree, 5));
    page->BnoTreeDblClick();
    EXPECT_FALSE(page->BnoTree->isHidden());
    treetext::selectNode(page->BnoTree, treetext::nodeAt(page->BnoTree, 9));
    page->BnoTreeDblClick();
    EXPECT_EQ(page->BetegBNO->text(), "A0000");
    EXPECT_TRUE(page->BnoTree->isHidden());
    EXPECT_EQ(page->BnoKodokCaption(), u("Kódtábla"));

    // "Beilleszt" on a category: its code is short.
    page->BnoKodok->click();
    treetext::selectNode(page->BnoTree, treetext::nodeAt(page->BnoTree, 2));
    recorded().clear();
    page->BnoKodok->click();
    EXPECT_EQ(page->BetegBNO->text(), "I10");
    EXPECT_EQ(recorded().texts(), QStringList{u("Rövid BNO kód")});
    EXPECT_TRUE(page->BnoTree->isHidden());
}

// A decree point that allows every code ("XXXXX") names no diagnosis: its
// entry puts the decree on the page and keeps the patient's BNO, which the
// save then takes.
TEST_F(RpFinishTest, AnEntryForEveryCodeKeepsThePatientsBno)
{
    putDrug("", "I4");
    page->Mennyiseg->setText("1");
    page->BetegBNO->setText("I10H0");
    page->JogcimGrp->setItemIndex(4);
    ASSERT_EQ(entries(), QStringList{u("XXXXX \t100%  I4\t0 Különkeretes thrombosis-profilaxis")});
    page->BnoEuLst->setCurrentRow(0);
    recorded().clear();
    page->BnoKodok->click();
    EXPECT_EQ(page->BetegBNO->text(), "I10H0");
    EXPECT_EQ(page->EuRendEdt->text(), "100%  I4");
    EXPECT_TRUE(page->BnoEuLst->isHidden());
    EXPECT_EQ(page->CheckAndSaveRp(), RpPage::SaveOutcome::Saved) << recorded().texts().join("|").toStdString();
    EXPECT_NE(felirt().find(";I10H0;"), std::string::npos) << felirt();
    EXPECT_EQ(felirt().find("XXXXX"), std::string::npos);
}

// The BNO choice by keyboard: Alt+K opens the tree with the focus in its
// search, Return searches and goes to the hit, Return there puts the code
// in (on a heading it opens the heading); an EÜ title's list is the next
// Tab stop after the titles, and Return in it inserts the entry.
TEST_F(RpFinishTest, TheBnoChoiceByKeyboard)
{
    putDrug();
    vmtest::activate(page.get());
    page->Mennyiseg->setFocus();
    vmtest::alt('k');
    ASSERT_FALSE(page->BnoTree->isHidden());
    ASSERT_EQ(vmtest::focused(), page->BnoEdt);
    vmtest::type("heveny");
    vmtest::press(Qt::Key_Return);
    ASSERT_EQ(vmtest::focused(), page->BnoTree);
    EXPECT_EQ(page->BnoTree->currentItem()->text(0), u("I21 Heveny szívizomelhalás"));
    vmtest::press(Qt::Key_Return);   // a heading: it opens, the tree stays
    EXPECT_TRUE(page->BnoTree->currentItem()->isExpanded());
    EXPECT_FALSE(page->BnoTree->isHidden());
    vmtest::press(Qt::Key_Down);
    vmtest::press(Qt::Key_Return);
    EXPECT_EQ(page->BetegBNO->text(), "I2100");
    EXPECT_TRUE(page->BnoTree->isHidden());
    EXPECT_EQ(vmtest::focused(), page->BetegBNO);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join("|").toStdString();

    // The titles by the arrows, past "Üzemi baleset", which this drug may
    // not have: "Eü. kiemelt" opens its list, the focus stays on the titles,
    // and the list is the next Tab stop.
    page->Mennyiseg->setFocus();
    vmtest::tab(2);
    ASSERT_EQ(vmtest::focused(), static_cast<QWidget *>(page->JogcimGrp->button(0)));
    recorded().clear();
    vmtest::press(Qt::Key_Down, Qt::NoModifier);
    vmtest::press(Qt::Key_Down);
    vmtest::press(Qt::Key_Down);   // "-": refused, the title goes back
    EXPECT_EQ(recorded().texts(), QStringList{u("Nem rendelhető ilyen jogcímen")});
    EXPECT_EQ(page->JogcimGrp->itemIndex(), 2);
    vmtest::press(Qt::Key_Down);
    EXPECT_EQ(page->JogcimGrp->itemIndex(), 4);
    ASSERT_FALSE(page->BnoEuLst->isHidden());
    EXPECT_EQ(vmtest::focused(), static_cast<QWidget *>(page->JogcimGrp->button(4)));
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), page->BnoEuLst);
    EXPECT_EQ(page->BnoEuLst->currentRow(), -1);   // arriving chose nothing
    vmtest::press(Qt::Key_Down);
    vmtest::press(Qt::Key_Return);
    EXPECT_EQ(page->BetegBNO->text(), "E1190");
    EXPECT_EQ(page->EuRendEdt->text(), "100%  2");
    EXPECT_TRUE(page->BnoEuLst->isHidden());
    EXPECT_EQ(vmtest::focused(), page->BetegBNO);
}

TEST_F(RpFinishTest, TheHandOverCarriesTheChosenDecreeOnly)
{
    putDrug("", "2");
    page->JogcimGrp->setItemIndex(4);
    page->BnoEuLst->setCurrentRow(0);
    page->BnoKodokClick();
    shared.SzjInited = true;
    page->RpSzakJav->click();
    EXPECT_EQ(shared.SzjBno, "E1190");
    EXPECT_EQ(shared.SzjKiemeltPont, " 2");
    EXPECT_EQ(shared.SzjEmeltMertek, "");
    EXPECT_EQ(nav.added, std::vector<bool>{true});
    EXPECT_FALSE(nav.inited);   // cleared before the hand-over, so the drug becomes a row

    putDrug();
    page->JogcimGrp->setItemIndex(5);
    page->BnoEuLst->setCurrentRow(0);
    page->BnoKodokClick();
    page->RpSzakJav->click();
    EXPECT_EQ(shared.SzjEmeltMertek, "90%");
    EXPECT_EQ(shared.SzjEmeltPont, "12");
    EXPECT_EQ(shared.SzjKiemeltPont, "");

    // The next item comes without a decree: no decree of the one before.
    putDrug();
    EXPECT_EQ(page->EuRendTxt, "");
    EXPECT_EQ(page->SzjFlag, "");
    page->BetegBNO->setText("I10H0");
    page->RpSzakJav->click();
    EXPECT_EQ(shared.SzjEmeltMertek, "");
    EXPECT_EQ(shared.SzjEmeltPont, "");
    EXPECT_EQ(shared.SzjBno, "I10H0");
}

TEST_F(RpFinishTest, SavingAppendsExactlyTheRecord)
{
    readyDrug();
    page->JogcimGrp->setItemIndex(1);   // HM: its code keeps the trailing blank
    page->RpE->setPlainText(u("Első sor\nmásodik sor"));
    page->RpSaveOnly->click();
    EXPECT_EQ(recorded().texts(), QStringList{u("Recept elmentve.")});
    const std::string record = cp("RAMIPRIL-PANNON 5 MG TABLETTA;2;Scat.Orig. No.;HM;Helyettesíthető;"
                                  "D.S.: naponta 1 tablettát;I10H0;00123             ;200100226;004 ;"
                                  "Első sor második sor;~");
    EXPECT_EQ(felirt(), before + record);
    std::string want = original;
    want.replace(want.find(before), before.size(), before + record);
    EXPECT_EQ(read("beteg.ini"), want);   // every other byte as it was
    EXPECT_EQ(shared.SearchPos, 3);       // the tree's node of I10H0

    page->RpSaveOnly->click();   // the same item again: a second record
    EXPECT_EQ(felirt(), before + record + record);

    // A copy is not recorded, yet reported as saved.
    page->Masolat->setChecked(true);
    recorded().clear();
    page->RpSaveOnly->click();
    EXPECT_EQ(recorded().texts(), QStringList{u("Recept elmentve.")});
    EXPECT_EQ(felirt(), before + record + record);
}

TEST_F(RpFinishTest, WhatIsRefusedIsNeverWritten)
{
    struct Case {
        const char *what;
        std::function<void(RpPage &)> change;
        QStringList shown;
    };
    const std::vector<Case> cases = {
        {"a short BNO", [](RpPage &p) { p.BetegBNO->setText("I10"); }, {u("Rövid BNO kód"), u("Hibás adatok!")}},
        {"no quantity", [](RpPage &p) { p.Mennyiseg->clear(); }, {u("Adja meg a mennyiséget!"), u("Hibás adatok!")}},
        {"a code in no node", [](RpPage &p) { p.BetegBNO->setText("I1000"); }, {u("Hibás BNO kód"), u("Hibás adatok!")}},
        {"a heading's text", [](RpPage &p) { p.BetegBNO->setText("A00-A"); }, {u("Hibás BNO kód"), u("Hibás adatok!")}},
        {"a code the decree lacks",
         [](RpPage &p) {
             p.JogcimGrp->setItemIndex(5);
             p.BnoKodokClick();   // back from the list to the page
             p.BetegBNO->setText("I10H0");
         },
         {u("Hiba: Rendeletben nem szereplő BNO kód"), u("Hibás adatok!")}},
        {"a quantity of four digits", [](RpPage &p) { p.Mennyiseg->setText("1000"); },
         {u("A mennyiség 0 és 999 közötti egész szám lehet!"), u("Hibás adatok!")}},
        {"no name", [](RpPage &p) { p.GyogyszerNev->clear(); },
         {u("Előbb válasszon gyógyszert!"), u("Hibás adatok!")}},
        {"a name of blanks", [](RpPage &p) { p.GyogyszerNev->setText("   "); },
         {u("Előbb válasszon gyógyszert!"), u("Hibás adatok!")}},
        // vm's permanent-drug entry: an item without name or code after a drug.
        {"an item without a name",
         [](RpPage &p) {
             RpItem none;
             none.kind = rikGy;
             p.PutItem(none);
             p.Mennyiseg->setText("2");
             p.BetegBNO->setText("I10H0");
         },
         {u("Előbb válasszon gyógyszert!"), u("Hibás adatok!")}},
        {"a ';' in the name", [](RpPage &p) { p.GyogyszerNev->setText("RAMIPRIL;5"); },
         {u("A(z) \"Készítmény\" mező nem tartalmazhat pontosvesszőt (;), hullámvonalat (~) vagy sortörést: "
            "a rendelőprogram ezekkel választja el a felírt tételeket."),
          u("Hibás adatok!")}},
    };
    for (const Case &c : cases) {
        readyDrug();
        c.change(*page);
        recorded().clear();
        page->RpSaveOnly->click();
        page->RpPrint->click();   // the print button refuses the same way
        EXPECT_EQ(recorded().texts(), QStringList(c.shown) + c.shown) << c.what;
        EXPECT_EQ(read("beteg.ini"), original) << c.what;
    }
    // The focus goes to the field of a short BNO.
    readyDrug();
    page->show();
    page->BetegBNO->setText("I10");
    page->RpSaveOnly->click();
    EXPECT_EQ(page->focusWidget(), page->BetegBNO);
}

TEST_F(RpFinishTest, AClosingDateThatCannotBeReadStopsThePrintBeforeTheRecord)
{
    TRp2 rp2;
    TRp3 rp3;
    shared.Rp2 = &rp2;
    shared.Rp3 = &rp3;
    shared.ZarasDatum = "01/03/2024";   // a short date of the locale, not zaras.inf's year.month.day.
    readyDrug();
    page->PrintModeGrp->setItemIndex(1);
    recorded().clear();
    page->RpPrint->click();
    ASSERT_EQ(recorded().texts().size(), 2);
    EXPECT_TRUE(recorded().texts()[0].contains("zaras.inf")) << recorded().texts()[0].toStdString();
    EXPECT_EQ(recorded().texts()[1], u("Hibás adatok!"));
    EXPECT_EQ(read("beteg.ini"), original);
    // Saving alone does not print: it goes on.
    recorded().clear();
    page->RpSaveOnly->click();
    EXPECT_EQ(recorded().texts(), QStringList{u("Recept elmentve.")});
}

TEST_F(RpFinishTest, TheBnoIsTrimmedAndAMagistralItemNeedsNoQuantity)
{
    readyDrug();
    RpItem magi;
    magi.kind = rikMagi;
    magi.name = "Acidum boricum";
    magi.tttCode = "999999999";
    magi.extraText = "Rp. Acidi borici 2,0";
    page->PutItem(magi);
    page->BetegBNO->setText(" I10H");   // the field takes five characters: the blank goes, "I10H" is short
    recorded().clear();
    page->RpSaveOnly->click();
    EXPECT_EQ(page->BetegBNO->text(), "I10H");
    EXPECT_EQ(recorded().texts(), (QStringList{u("Rövid BNO kód"), u("Hibás adatok!")}));
    page->BetegBNO->setText("I10H0");
    recorded().clear();
    page->RpSaveOnly->click();
    EXPECT_EQ(recorded().texts(), QStringList{u("Recept elmentve.")});
    EXPECT_TRUE(felirt().ends_with(cp(";I10H0;00123             ;999999999;ALT;Rp. Acidi borici 2,0;~")));
}

// Without bno.tre the loader's error stops the save; the next press loads it.
TEST_F(RpFinishTest, AMissingBnoTreeStopsTheSaveAndIsTriedAgain)
{
    readyDrug();
    const std::string tree = read("bno.tre");
    ASSERT_EQ(::remove((dir + "/bno.tre").c_str()), 0);
    page->RpSaveOnly->click();
    ASSERT_EQ(recorded().shown.size(), 1u) << recorded().texts().join('|').toStdString();
    EXPECT_EQ(recorded().shown[0].kind, RecordingDialogs::Shown::Exception);
    EXPECT_FALSE(page->BnoTreeLoaded);
    EXPECT_EQ(read("beteg.ini"), original);

    ASSERT_TRUE(files::replaceFile(dir + "/bno.tre", tree));
    recorded().clear();
    page->RpSaveOnly->click();
    EXPECT_EQ(recorded().texts(), QStringList{u("Recept elmentve.")});
    EXPECT_EQ(treetext::nodes(page->BnoTree).size(), 10u);   // loaded once, not twice
}

TEST_F(RpFinishTest, ASaveGoesOnlyIntoTheFileOfThePatientRead)
{
    readyDrug();
    std::string other = original;
    other.replace(other.find("123456788"), 9, "987654321");
    ASSERT_TRUE(files::replaceFile(dir + "/beteg.ini", other));
    page->RpPrint->click();
    ASSERT_EQ(recorded().texts().size(), 1);   // no "Hibás adatok!", no print
    EXPECT_TRUE(recorded().texts()[0].contains(u("Beteget újraolvas")));
    EXPECT_EQ(read("beteg.ini"), other);

    page->ReloadBa->click();   // reads the other patient: now the save goes in
    recorded().clear();
    page->RpSaveOnly->click();
    EXPECT_EQ(recorded().texts(), QStringList{u("Recept elmentve.")});
}

TEST_F(RpFinishTest, AFileThatCannotBeWrittenIsReportedAndNotSaved)
{
    readyDrug();
    ASSERT_EQ(::chmod((dir + "/beteg.ini").c_str(), 0444), 0);
    page->RpSaveOnly->click();
    ::chmod((dir + "/beteg.ini").c_str(), 0644);
    ASSERT_EQ(recorded().texts().size(), 1);   // never followed by "Recept elmentve."
    EXPECT_TRUE(recorded().texts()[0].startsWith(u("A recept mentése nem sikerült")));
    EXPECT_EQ(read("beteg.ini"), original);

    recorded().clear();
    writeLines("VM.INI", {"[Velmora Beallitasok]", "BetegAdatokIniPath="});
    page->RpSaveOnly->click();
    ASSERT_EQ(recorded().texts().size(), 1);
    EXPECT_TRUE(recorded().texts()[0].contains("BetegAdatokIniPath"));
    EXPECT_EQ(read("beteg.ini"), original);
}

// A patient file that is not what it should be: the read says so, naming
// the file, and never waits or reads without end; the page shows the
// defaults; and nothing is saved, for a prescription is recorded only for
// a patient that was read. A missing file reads as the defaults without a
// word, and its save is refused all the same (never a new file).
TEST_F(RpFinishTest, APatientFileThatIsNotAPatientsIsSaidAndNeverWritten)
{
    const std::string path = dir + "/beteg.ini";
    struct Case {
        const char *what;
        std::function<void()> make;
        const char *readSays;   // part of the read's message; nullptr: no message
    };
    const std::vector<Case> cases = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "nem közönséges fájl"},
        {"a device", [&] { writeLines("VM.INI", {"[Velmora Beallitasok]", "BetegAdatokIniPath=/dev/zero"}); },
         "nem közönséges fájl"},
        {"larger than any real one",
         [&] {
             writeLines("beteg.ini", kPatient);
             ASSERT_EQ(::truncate(path.c_str(), off_t(129) << 20), 0);
         },
         "nagyobb 128 MB-nál"},
        {"a UTF-8 byte order mark before the header",
         [&] {
             ASSERT_TRUE(files::replaceFile(path, "\xEF\xBB\xBF" + original.substr(original.find("[BetegAdatok]"))));
         },
         "bájtsorrend-jel"},
        {"no patient section", [&] { writeLines("beteg.ini", {"[OrvosAdatok]", "orvnev=Dr. X"}); },
         "nem tartalmaz [BetegAdatok] szakaszt"},
        {"no file at all", [] {}, nullptr},
    };
    for (const Case &c : cases) {
        ::unlink(path.c_str());
        writeLines("VM.INI", {"[Velmora Beallitasok]", "BetegAdatokIniPath=beteg.ini"});
        c.make();
        const std::string configured = c.what == std::string("a device") ? "/dev/zero" : path;
        struct stat before {};
        const bool existed = ::stat(configured.c_str(), &before) == 0;
        const std::string bytes = existed && S_ISREG(before.st_mode) && before.st_size < 1024 ? read("beteg.ini") : "";

        readyDrug();
        page->ReloadBa->click();
        const QStringList said = recorded().texts();
        if (c.readSays) {
            ASSERT_EQ(said.size(), 1) << c.what;
            EXPECT_TRUE(said[0].contains(QString::fromStdString(configured))) << c.what;
            EXPECT_TRUE(said[0].contains(u(c.readSays))) << c.what << ": " << said[0].toStdString();
        } else {
            EXPECT_TRUE(said.isEmpty()) << c.what;
        }
        EXPECT_EQ(page->BetegNev->text(), u("Beteg neve")) << c.what;
        EXPECT_EQ(page->BetegTAJ->text(), QString()) << c.what;

        page->BetegBNO->setText("I10H0");   // the reread left the default
        recorded().clear();
        page->RpSaveOnly->click();
        ASSERT_EQ(recorded().texts().size(), 1) << c.what << ": " << recorded().texts().join("|").toStdString();   // never "Recept elmentve."
        EXPECT_TRUE(recorded().texts()[0].startsWith(u("A recept nem menthető"))) << c.what;
        EXPECT_TRUE(recorded().texts()[0].contains(u("\"Beteget újraolvas\" gombot"))) << c.what;
        EXPECT_TRUE(recorded().texts()[0].contains(QString::fromStdString(configured))) << c.what;

        struct stat after {};
        EXPECT_EQ(::stat(configured.c_str(), &after) == 0, existed) << c.what;
        if (existed) {
            EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
            EXPECT_EQ(after.st_size, before.st_size) << c.what;
            EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        }
        if (!bytes.empty()) {
            EXPECT_EQ(read("beteg.ini"), bytes) << c.what;
        }
    }
}

} // namespace
} // namespace vm
