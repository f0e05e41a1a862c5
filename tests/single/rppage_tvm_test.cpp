// The prescription page in the single-window program's main window, on a
// copy of the sample database: its controls, its size, and a package of
// the detailed list arriving on it with the sample patient.
#include "single/Vmmain.h"

#include "platform/dialogs.h"
#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/recordingdialogs.h"
#include "platform/simplecombo.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "pages/rp/rp.h"
#include "support/outside.h"
#include "support/sampledata.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <array>
#include <gtest/gtest.h>

namespace {

// The static_cast holds only if the dialogs in use are a RecordingDialogs; each test relies on
// this to read and clear what the program told the user.
vm::RecordingDialogs &recorded()
{
    return static_cast<vm::RecordingDialogs &>(vm::dialogs());
}

// Each test runs in a fresh copy of the sample database that is made the working directory, so the
// program finds its files there and writes into the copy.
class RpInTvmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parent directory is made first because QTemporaryDir creates only the last level of
        // its template, with XXXXXX replaced by random characters.
        QDir().mkpath(QString::fromUtf8(VM_TEST_TMP_DIR));
        m_dir = std::make_unique<QTemporaryDir>(QString::fromUtf8(VM_TEST_TMP_DIR) + "/rp-tvm-XXXXXX");
        ASSERT_TRUE(m_dir->isValid());
        vmtest::copySampleDatabase(m_dir->path());
        // A failed assertion inside copySampleDatabase does not stop SetUp by itself, so its fatal
        // failure is checked here before the directory is changed.
        ASSERT_FALSE(HasFatalFailure());
        // The old directory is saved before the change so that TearDown can restore it.
        m_oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir->path()));
        // Clearing the dialogs here means each test sees only the messages from its own run.
        recorded().clear();
    }
    void TearDown() override { QDir::setCurrent(m_oldDir); }

    // The fixture destroys this member after TearDown, so the copy is removed only once the
    // working directory has moved back out of it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldDir;
};

// Checks the prescription page's widget tree and initial state, then its minimum size with the
// offsets panel both hidden and shown.
TEST_F(RpInTvmTest, EveryControlIsOnThePageAndItFitsTheSmallestWindow)
{
    vm::Tvm w("-r");
    w.show();
    vm::RpPage *rp = w.Rp();
    ASSERT_TRUE(rp);
    // The page must sit inside the prescription tab, not merely exist in the window.
    EXPECT_TRUE(w.TabRp->isAncestorOf(rp));

    // Every control of the page under its own name, also those that other
    // parts of the page fill with behaviour.
    for (const char *name :
         {"Panel2", "BetegNev", "BetegCim1", "BetegCim2", "BetegSzulDat", "BetegKora", "BetegENY", "BetegEU",
          "BetegTAJ", "BetegBNO", "BnoKodok", "EuRendEdt", "FelirDat", "VenyNo", "Panel3", "GyogyszerNev",
          "Mennyiseg", "MennyisegLatinul", "JogcimGrp", "JogcimRovGrp", "KiszertipGrp", "Masolat", "NemHelyett",
          "GyogyszerDs", "RpDsList", "DsAd", "DsTorol", "GyChLst", "SzoAzon", "SzoJavDatum", "NaploSzam",
          "RpFormat", "PrintModeGrp", "RpMarginPanel", "LeftAlloRegi", "TopAlloRegi", "LeftAllo", "TopAllo",
          "LeftFekvo", "TopFekvo", "SaveNewMargins", "RpPanel", "NichePanel", "RpE", "RpEgyebTxt", "BnoTree",
          "BnoLabel", "BnoEdt", "BnoKeres", "BnoNext", "BnoCollapse", "BnoEuLst", "MsgLabel", "RpPrint",
          "RpSaveOnly", "RpSzakJav", "ReloadBa", "hXh", "DbXDot", "InsToRp", "TerStartDat", "RpNoGrp",
          "BetNevLabel", "BetCim1Label", "BetCim2Label", "BetSzulDatLabel", "BetEnyLabel", "BetEuLabel",
          "BetTajLabel", "BetBnoLabel", "BetFelirDatLabel", "BetNemHelyLabel", "BetNormLabel", "BetHmLabel",
          "BetKgyLabel", "BetUbLabel", "BetEuKiemLabel", "BetEuEmLabel", "BetTeljarLabel", "BetEgyediLabel",
          "SzoJavAzonLabel", "SzoJavDatLabel", "SzoJavNszLabel", "BetMemo"})
        EXPECT_TRUE(rp->findChild<QWidget *>(QString::fromLatin1(name))) << name;
    // The back button belongs to the tab above the page, so it is looked up on the tab.
    EXPECT_TRUE(w.TabRp->findChild<QWidget *>(QStringLiteral("BackToCallerTab")));

    // Item 10 of KiszertipGrp is the last of its 11 items.
    EXPECT_EQ(rp->JogcimGrp->count(), 10);
    EXPECT_EQ(rp->JogcimRovGrp->count(), 11);
    EXPECT_EQ(rp->KiszertipGrp->count(), 11);
    EXPECT_EQ(rp->JogcimRovGrp->itemText(1), QStringLiteral("004 "));
    EXPECT_EQ(rp->KiszertipGrp->itemText(10), QString::fromUtf8("- Nem jelölt -"));
    // isVisibleTo(rp) checks visibility relative to the page, independent of whether the window is
    // on screen.
    EXPECT_FALSE(rp->JogcimRovGrp->isVisibleTo(rp));
    EXPECT_FALSE(rp->RpMarginPanel->isVisibleTo(rp));
    // An empty masked date shows its dots and spaces where the digits will go.
    EXPECT_EQ(rp->FelirDat->text(), QStringLiteral("    .  .  ."));
    EXPECT_EQ(rp->hXh->text(), QStringLiteral(" X , "));

    // The page (with the back button above it) fits the smallest window:
    // 1024 x 768 less the frame and the tabs, as tall as the font makes them.
    w.resize(1024, 768);
    QApplication::processEvents();
    // The chrome is the window minus the current tab's page. For example, a page of 1000 x 700 in
    // 1024 x 768 gives 24 x 68, so the tab's minimum must be at most 1000 x 700.
    const QSize chrome = w.size() - w.MainPage->currentWidget()->size();
    const QSize min = w.TabRp->minimumSizeHint();
    EXPECT_LE(min.width(), 1024 - chrome.width()) << min.width();
    EXPECT_LE(min.height(), 768 - chrome.height()) << min.height();

    // So does it with the print offsets that F11 shows.
    w.ShowTab(w.TabRp);
    // The tab is shown first so that F11 reaches a visible field on the page.
    QTest::keyClick(rp->NaploSzam, Qt::Key_F11);
    QApplication::processEvents();
    ASSERT_FALSE(rp->RpMarginPanel->isHidden());
    // The window's own minimum must still fit 768, and its size must not have grown.
    EXPECT_LE(w.minimumSizeHint().height(), 768);
    EXPECT_EQ(w.size(), QSize(1024, 768));
    // An empty list means no control lies outside the window.
    EXPECT_EQ(vmtest::ControlsOutside(&w), QStringList());
}

// In the smallest window the product's name shows whole, package size
// included; the BNO tree in place of the on-screen prescription moves no
// column and leaves the dose field its room.
TEST_F(RpInTvmTest, AtTheSmallestWindowTheNameIsWholeAndTheBnoTreeMovesNothing)
{
    // Resizing before show makes the first layout happen at the smallest size.
    vm::Tvm w("-r");
    w.resize(1024, 768);
    w.show();
    auto *list = w.TabRef->findChild<vm::RefListPage *>();
    ASSERT_TRUE(list);
    // If the name were missing, indexOf would give -1; the selected-row check below catches that.
    list->Gylist->setItemIndex(list->Gylist->items().indexOf(QStringLiteral("AMLODIPIN-PANNON 5 MG TABLETTA")));
    ASSERT_GE(list->RefLst->selectedRow(), 0);
    list->GoToRpTab->click();
    QApplication::processEvents();
    vm::RpPage *rp = w.Rp();
    // The list names the product in capitals, while the page writes "mg tabletta" and appends the
    // package size, so only the start is compared.
    ASSERT_TRUE(rp->GyogyszerNev->text().startsWith(QStringLiteral("AMLODIPIN-PANNON 5 mg tabletta")));
    const auto shows = [](QLineEdit *e, const QString &text) {
        // The text fits when its width plus 8 pixels is at most the contents width. For example,
        // 300 + 8 = 308 fits a contents width of 310.
        return e->fontMetrics().horizontalAdvance(text) + 8 <= e->contentsRect().width();
    };
    EXPECT_TRUE(shows(rp->GyogyszerNev, rp->GyogyszerNev->text())) << rp->GyogyszerNev->width();
    // Each blank of the mask " X , " is filled with an underscore, so the field must hold a full
    // entry.
    EXPECT_TRUE(shows(rp->hXh, QStringLiteral("_X_,_")));

    // The widths are taken before the click so they can be compared after it.
    const std::array<int, 3> columns = {rp->Panel2->width(), rp->Panel3->width(), rp->RpPanel->width()};
    rp->BnoKodok->click();   // "Normatív": the tree
    QApplication::processEvents();
    ASSERT_FALSE(rp->BnoTree->isHidden());
    EXPECT_EQ(rp->Panel2->width(), columns[0]);
    EXPECT_EQ(rp->Panel3->width(), columns[1]);
    // The tree takes the place of RpPanel, so it must have exactly that panel's width.
    EXPECT_EQ(rp->BnoTree->width(), columns[2]);
    EXPECT_TRUE(shows(rp->hXh, QStringLiteral("_X_,_")));
}

TEST_F(RpInTvmTest, APackageOfTheDetailedListArrivesWithTheSamplePatient)
{
    vm::Tvm w("-r");
    w.show();
    // qobject_cast returns null if the tab's page is not a RefListPage; the ASSERT stops the test
    // there.
    auto *list = qobject_cast<vm::RefListPage *>(w.PageOn(w.TabRef));
    ASSERT_TRUE(list);
    const int drug = list->Gylist->items().indexOf(QStringLiteral("RAMIPRIL-PANNON 5 MG TABLETTA"));
    ASSERT_GE(drug, 0);
    list->Gylist->setItemIndex(drug);
    const vm::RefListModel *rows = list->RefLst->refModel();
    int row = 0;
    // If no row has the caption, row ends equal to rowCount, which the next assertion rejects.
    while (row < rows->rowCount() && rows->row(row).caption != "RAMIPRIL-PANNON 5 mg tabletta 30x")
        ++row;
    ASSERT_LT(row, rows->rowCount());
    list->RefLst->selectRowAt(row);
    list->GoToRpTab->click();

    vm::RpPage *rp = w.Rp();
    EXPECT_EQ(w.MainPage->currentWidget(), w.TabRp);
    EXPECT_TRUE(w.Highlighted(w.TabRp));
    EXPECT_FALSE(w.Highlighted(w.TabRef));
    EXPECT_EQ(w.BackToCallerTab->text(), QString::fromUtf8("Vissza:Részletes gyógyszerlista"));
    EXPECT_TRUE(rp->PageInited);
    EXPECT_FALSE(rp->TamtttBuf.empty());
    EXPECT_EQ(rp->GyogyszerNev->text(), QStringLiteral("RAMIPRIL-PANNON 5 mg tabletta 30x"));
    EXPECT_EQ(rp->NicheId, 1001);
    EXPECT_EQ(rp->DbPerDoboz, 30);
    EXPECT_FALSE(rp->NichePanel->isHidden());
    EXPECT_EQ(rp->BetegNev->text(), QString::fromUtf8("Kovács Mária"));
    EXPECT_EQ(rp->BetegKora->text().left(6), QStringLiteral("Kora: "));
    // The expected date is built with the same DateText plus a trailing dot, so the test follows
    // the real current date.
    EXPECT_EQ(rp->FelirDat->text(), QString::fromStdString(vm::RpPage::DateText(QDate::currentDate()) + "."));
    EXPECT_EQ(rp->VenyNo->text().left(5), QStringLiteral("00123"));
    EXPECT_EQ(rp->GyChLst->count(), 6);
    EXPECT_GT(rp->RpDsList->count(), 5);
    // The file is written in the working directory, which is the temporary copy.
    EXPECT_TRUE(QFile::exists(m_dir->path() + "/DsList.txt"));
    EXPECT_EQ(rp->SzakkepList, (std::vector<std::string>{"1234", "5678"}));
    EXPECT_EQ(w.focusWidget(), rp->Mennyiseg);

    // A permanent drug: the metformin under its highlighted title.
    rp->GyChLst->setCurrentRow(1);
    // Row 1 is chosen and its handler is then called directly, without a mouse click.
    rp->GyChLstClick();
    EXPECT_EQ(rp->JogcimGrp->itemIndex(), 4);
    EXPECT_EQ(rp->KiemeltPontok, "2");
    // A drug without a niche sets NicheId back to 0 and hides the niche panel.
    EXPECT_EQ(rp->NicheId, 0);
    EXPECT_TRUE(rp->NichePanel->isHidden());
    EXPECT_EQ(rp->MennyisegLatinul->text(), QStringLiteral("duas (II)"));

    w.BackToCallerTab->click();
    // The back button returns to the tab named on it.
    EXPECT_EQ(w.MainPage->currentWidget(), w.TabRef);
}

} // namespace
