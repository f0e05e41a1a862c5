// The reference pages in the single-window program's main window, on a copy
// of the sample database: each shows real content, fits the smallest
// window, and sends its items to the prescription page.
#include "single/Vmmain.h"

#include "platform/recordingdialogs.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "refpagesdata.h"
#include "pages/reference/bnotab.h"
#include "pages/reference/fono.h"
#include "pages/drugs/leiras.h"
#include "pages/reference/kgy.h"
#include "pages/reference/magi.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "platform/files.h"
#include "pages/reference/tamlist.h"
#include "pages/rp/rp.h"
#include "pages/reference/segedeszkoz.h"
#include "pages/rp/szakjav.h"
#include "platform/tablistbox.h"
#include "support/qtprinters.h"
#include "support/keys.h"
#include "support/sampledata.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using vm::test::recorded;

// Each test runs on a fresh copy of the sample database and its recipes in a temporary directory
// made current, with a "-r" window built there at 1024×768 and the dialog record cleared; TearDown
// destroys the window and then makes the old directory current again.
class RefPagesInTvm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QTemporaryDir does not create missing parent directories, so the common temporary root
        // is made first.
        QDir().mkpath(QString::fromUtf8(VM_TEST_TMP_DIR));
        // QTemporaryDir replaces the XXXXXX with a unique name and removes the directory when the
        // unique_ptr lets it go.
        m_dir = std::make_unique<QTemporaryDir>(QString::fromUtf8(VM_TEST_TMP_DIR) + "/refpages-XXXXXX");
        ASSERT_TRUE(m_dir->isValid());
        vmtest::copySampleDatabase(m_dir->path());
        // A failed ASSERT inside copySampleDatabase only returns from that helper; HasFatalFailure
        // stops SetUp here as well.
        ASSERT_FALSE(HasFatalFailure());
        // The sample's recipes live in magi/ under the data directory.
        QDir(m_dir->path()).mkdir("magi");
        const QDir magi(QString::fromUtf8(VM_SAMPLE_DATA_DIR) + "/magi");
        // The ASSERT ends SetUp at the first recipe that fails to copy.
        for (const QString &name : magi.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(magi.filePath(name), m_dir->path() + "/magi/" + name));
        m_oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir->path()));
        // Built only after the copy is current, so the window loads the copy and not the sample
        // itself.
        w = std::make_unique<vm::Tvm>("-r");
        w->resize(1024, 768);
        w->show();
        // Start-up work runs to its end here, so any dialog it shows is wiped by the clear that
        // follows and never counts against a test.
        QApplication::processEvents();
        recorded().clear();
    }
    void TearDown() override
    {
        // The window goes before the old directory is current again and before m_dir deletes the
        // copy.
        w.reset();
        QDir::setCurrent(m_oldDir);
    }

    // A QTabWidget parents its pages to an inner stacked widget, so the sheet's grandparent is the
    // tab widget that holds it; the result is nullptr if the sheet holds no Page.
    template <class Page>
    Page *open(QWidget *sheet)
    {
        // As the user's clicks on the tabs: the inner page first, then the main page.
        QTabWidget *pages = qobject_cast<QTabWidget *>(sheet->parentWidget()->parentWidget());
        pages->setCurrentWidget(sheet);
        // A sheet on an inner tab widget is only reachable through TabSegedlet, so the main page
        // is moved there too.
        if (pages != w->MainPage)
            w->MainPage->setCurrentWidget(w->TabSegedlet);
        QApplication::processEvents();
        return sheet->findChild<Page *>();
    }
    // The page fits the smallest window the program is made for.
    void fitsSmallestWindow(QWidget *sheet)
    {
        // The 16 and 80 pixels are what the check leaves of 1024×768 for the window around the
        // sheet.
        const QSize min = sheet->minimumSizeHint();
        EXPECT_LE(min.width(), 1024 - 16) << sheet->objectName().toStdString();
        EXPECT_LE(min.height(), 768 - 80) << sheet->objectName().toStdString();
    }

    // Held by pointer so it is created in SetUp, after its parent path exists.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldDir;
    std::unique_ptr<vm::Tvm> w;
};

TEST_F(RefPagesInTvm, AFoNoItemGoesToThePrescriptionAndTheBackButtonReturns)
{
    auto *fono = open<vm::FoNoPage>(w->TabFoNo);
    ASSERT_TRUE(fono);
    fitsSmallestWindow(w->TabFoNo);
    EXPECT_GE(fono->FoNoLst->count(), 8);
    EXPECT_GE(fono->FoNoTree->topLevelItemCount(), 4);
    fono->FoNoLst->setText("Mixtura");   // typing selects the item
    EXPECT_EQ(fono->FoNoRtf->lineText(0), "Mixtura solvens");
    // The chosen item's title line is drawn in blue.
    EXPECT_EQ(fono->FoNoRtf->lineAttributes(0).color, vm::colors::Blue);

    // A right click on the text sends the shown item to the prescription page.
    vm::test::rightClick(fono->FoNoRtf->viewport());
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabRp);
    EXPECT_EQ(w->CallerTab(), w->TabFoNo);
    EXPECT_TRUE(w->Highlighted(w->TabRp));
    EXPECT_FALSE(w->Highlighted(w->TabFoNo));
    EXPECT_EQ(w->Rp()->RpItemKind, vm::rikFoNo);
    EXPECT_EQ(w->Rp()->GyogyszerNev->text(), "Mixtura solvens");
    // TttKod carries the item's product code.
    EXPECT_EQ(w->Rp()->TttKod, "190000201");
    EXPECT_EQ(w->BackToCallerTab->text(), "Vissza:FoNo");
    w->BackToCallerTab->click();
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabFoNo);
}

TEST_F(RefPagesInTvm, ASampleRecipeGoesToThePrescriptionWithItsText)
{
    auto *magi = open<vm::MagiPage>(w->TabMagi);
    ASSERT_TRUE(magi);
    fitsSmallestWindow(w->TabMagi);
    ASSERT_EQ(magi->MagiList->items(),
              (QStringList{QString::fromUtf8("Mentolos hintőpor"), QString::fromUtf8("Szalicilos vazelin 2%")}));
    magi->MagiList->setItemIndex(0);
    // The page shows the recipe with plain line breaks; the prescription's extra text at the end
    // of the test holds it with CR LF breaks.
    EXPECT_TRUE(magi->MagiTxt->toPlainText().startsWith("Rp.\n   Mentholi"));

    vm::test::rightClick(magi->MagiTxt->viewport());
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabRp);
    EXPECT_EQ(w->CallerTab(), w->TabMagi);
    EXPECT_EQ(w->Rp()->RpItemKind, vm::rikMagi);
    EXPECT_EQ(w->Rp()->GyogyszerNev->text(), QString::fromUtf8("Mentolos hintőpor"));
    // The prescription takes this fixed product code for a magistral recipe, which has no code of
    // its own.
    EXPECT_EQ(w->Rp()->TttKod, "999999999");
    EXPECT_EQ(w->Rp()->RpExtraTxt.substr(0, 14), "Rp.\r\n   Mentho");
}

TEST_F(RefPagesInTvm, AMedicalAidIsFoundListedDescribedAndPrescribed)
{
    auto *se = open<vm::SePage>(w->TabSe);
    ASSERT_TRUE(se);
    fitsSmallestWindow(w->TabSe);
    se->SeEdt->setText("kerekes");
    se->SeKeres->click();
    // The search fills FoundSeLst with matching groups; listing the chosen group fills SeList with
    // its three aids.
    ASSERT_GE(se->FoundSeLst->count(), 1);
    EXPECT_EQ(se->FoundSeLst->item(0)->text(), QString::fromUtf8("Kerekesszékek"));
    se->FoundSeLst->setCurrentRow(0);
    se->SeListaz->click();
    ASSERT_EQ(se->SeList->count(), 3);
    se->SeList->setCurrentRow(2);
    // The third aid's description carries both the loan note and the public-care note.
    EXPECT_TRUE(se->SeDesc->toPlainText().contains(QString::fromUtf8("---Kölcsönözhető---")));
    EXPECT_TRUE(se->SeDesc->toPlainText().contains(QString::fromUtf8("Közgyógyellátás keretében rendelhető")));

    se->GoToRpTabSe->click();
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabRp);
    EXPECT_EQ(w->CallerTab(), w->TabSe);
    EXPECT_EQ(w->Rp()->RpItemKind, vm::rikSe);
    EXPECT_EQ(w->Rp()->GyogyszerNev->text(), QString::fromUtf8("KEREKESSZÉK KÖNNYÍTETT"));
    EXPECT_TRUE(recorded().shown.empty());
}

TEST_F(RefPagesInTvm, AMedicalAidGoesToTheRecommendationAsFreeText)
{
    auto *se = open<vm::SePage>(w->TabSe);
    se->SeEdt->setText("kerekes");
    se->SeKeres->click();
    se->FoundSeLst->setCurrentRow(0);
    se->SeListaz->click();
    ASSERT_EQ(se->SeList->count(), 3);
    se->SeList->setCurrentRow(2);
    // Unlike GoToRpTabSe, this button sends the aid to the recommendation page under TabSegedlet.
    se->SeToSzakjav->click();

    EXPECT_EQ(w->MainPage->currentWidget(), w->TabSegedlet);
    EXPECT_EQ(w->TabMainSegedlet->currentWidget(), w->TabSzj);
    EXPECT_TRUE(w->Highlighted(w->TabSegedlet) && w->Highlighted(w->TabSzj));
    EXPECT_FALSE(w->Highlighted(w->TabSe));
    vm::SzjPage *szj = w->Szj();
    // The memo's first line is the aid's name followed by a tab.
    EXPECT_EQ(szj->SzakjavMemo->toPlainText().split('\n').value(0), QString::fromUtf8("KEREKESSZÉK KÖNNYÍTETT\t"));
    // The page was never set up: the aid sets it up with a row to be filled in.
    EXPECT_EQ(vm::SzjPage::Cell(szj->gg, 0, 1), "");
    EXPECT_EQ(vm::SzjPage::Cell(szj->gg, 1, 1), "a hatoanyag");
    EXPECT_EQ(vm::SzjPage::Cell(szj->gg, 4, 1), vm::text::cp("KITÖLTENDŐ"));

    // A further aid adds its line of free text only.
    se = open<vm::SePage>(w->TabSe);
    se->SeList->setCurrentRow(0);
    se->SeToSzakjav->click();
    EXPECT_EQ(w->TabMainSegedlet->currentWidget(), w->TabSzj);
    // The new last line is the name part of the aid's list row, before its first tab, followed by
    // a tab.
    EXPECT_TRUE(szj->SzakjavMemo->toPlainText().endsWith(QString::fromUtf8("\n") + se->SeList->item(0)->text().section('\t', 0, 0) + '\t'));
    // No second grid row is filled for the further aid.
    EXPECT_EQ(vm::SzjPage::Cell(szj->gg, 1, 2), "");
    EXPECT_TRUE(recorded().shown.empty());
}

TEST_F(RefPagesInTvm, ADrugLineOfTheSubsidyListsOpensItsDescription)
{
    auto *tam = open<vm::TamPage>(w->TabTam);
    ASSERT_TRUE(tam);
    // The subsidy page sits under TabSegedlet, so the whole sheet is the one measured.
    fitsSmallestWindow(w->TabSegedlet);
    EXPECT_GE(tam->RendeletTree->topLevelItemCount(), 3);
    const auto hits = tam->RendeletTree->findItems("ATORVASZTATIN-PANNON 40 MG FILMTABLETTA",
                                                   Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(hits.size(), 1);
    tam->RendeletTree->setCurrentItem(hits[0]);
    // Emitting the signal stands for the user's double click and runs the same slot.
    emit tam->RendeletTree->itemDoubleClicked(hits[0], 0);
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabLeir);
    EXPECT_TRUE(w->Highlighted(w->TabLeir));
    EXPECT_FALSE(w->Highlighted(w->TabSegedlet));
    auto *leir = qobject_cast<vm::LeirPage *>(w->PageOn(w->TabLeir));
    // The drug the line names, not the first strength of it.
    EXPECT_EQ(leir->GyList2()->text(), "ATORVASZTATIN-PANNON 40 MG FILMTABLETTA");
    EXPECT_TRUE(leir->Leiras1()->toPlainText().contains("ATORVASZTATIN-PANNON 40 MG FILMTABLETTA"));
    // The double click moved to the description page; the tree page stays alive, so tam is still
    // usable after returning.
    w->MainPage->setCurrentWidget(w->TabSegedlet);
    const auto four = tam->RendeletTree->findItems("ACENOKUMAROL-KORVIN 4 MG TABLETTA", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(four.size(), 1);
    tam->RendeletTree->setCurrentItem(four[0]);
    emit tam->RendeletTree->itemDoubleClicked(four[0], 0);
    EXPECT_EQ(leir->GyList2()->text(), "ACENOKUMAROL-KORVIN 4 MG TABLETTA");
    EXPECT_TRUE(leir->Leiras1()->toPlainText().contains("ACENOKUMAROL-KORVIN 4 MG TABLETTA"));

    // A line that names no drug chooses nothing; the edit shows the line.
    w->MainPage->setCurrentWidget(w->TabSegedlet);
    const auto note = tam->RendeletTree->findItems(QString::fromUtf8("csak atorvasztatin-intolerancia esetén"),
                                                   Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(note.size(), 1);
    tam->RendeletTree->setCurrentItem(note[0]);
    emit tam->RendeletTree->itemDoubleClicked(note[0], 0);
    // -1 means no list item is chosen; the edit keeps the line's text.
    EXPECT_EQ(leir->GyList2()->itemIndex(), -1);
    EXPECT_EQ(leir->GyList2()->text(), QString::fromUtf8("csak atorvasztatin-intolerancia esetén"));
    EXPECT_TRUE(recorded().shown.empty());
}

TEST_F(RefPagesInTvm, PackagesOfTheDetailedListGoOnThePublicCareCertificate)
{
    auto *ref = open<vm::RefListPage>(w->TabRef);
    // The sample list holds two packages already.
    const std::vector<std::string> sample = *vm::files::readLines("kgy.txt");
    ASSERT_EQ(sample.size(), 2u);
    ref->KgyAdd->click();   // no package chosen
    // With no package chosen only a message is shown and the file is left as it was.
    EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8("Jelöljön ki egy készítményt az alsó listából")});
    EXPECT_EQ(*vm::files::readLines("kgy.txt"), sample);
    recorded().clear();

    // Two drugs after listing their whole ATC group: each row its own code and ingredient.
    for (const char *name : {"RAMIPRIL-PANNON 5 MG TABLETTA", "ENALAPRIL-ALDAVIA 10 MG TABLETTA"}) {
        // indexOf gives -1 for a missing name, which leaves no row chosen, so the ASSERT below
        // names the missing drug.
        ref->Gylist->setItemIndex(static_cast<int>(ref->Gylist->items().indexOf(name)));
        ASSERT_GE(ref->RefLst->selectedRow(), 0) << name;
        ref->KgyAdd->click();
    }
    const std::vector<std::string> records = *vm::files::readLines("kgy.txt");
    ASSERT_EQ(records.size(), 4u);
    // Each record begins with its ATC code and a semicolon, then carries the package name, form
    // and ingredient, the ingredient with a trailing space.
    EXPECT_EQ(records[2].substr(0, 9), "C09A A05;");
    EXPECT_TRUE(records[2].ends_with(";TABL;ramipril ")) << records[2];
    EXPECT_TRUE(records[2].find(";RAMIPRIL-PANNON ") != std::string::npos) << records[2];
    EXPECT_EQ(records[3].substr(0, 9), "C09A A02;");
    EXPECT_TRUE(records[3].ends_with(";enalapril ")) << records[3];
    EXPECT_TRUE(recorded().shown.empty());

    auto *kgy = open<vm::KgyPage>(w->TabKgy);
    ASSERT_TRUE(kgy);
    fitsSmallestWindow(w->TabSegedlet);
    // 44 lines plus 12 for each of the four packages; the ATC lines of the last three packages
    // stand 12 lines apart at 35, 47 and 59.
    EXPECT_EQ(kgy->KGyRtf->lineCount(), 44 + 4 * 12);
    EXPECT_EQ(kgy->KGyRtf->lineText(6), QString::fromUtf8("Neve: Kovács Mária"));
    EXPECT_EQ(kgy->KGyRtf->lineText(35), "ATC: A10B A02");
    EXPECT_EQ(kgy->KGyRtf->lineText(47), "ATC: C09A A05");
    EXPECT_EQ(kgy->KGyRtf->lineText(59), "ATC: C09A A02");
}

// The doctor fills in the certificate's BNO code, looks a code up on the
// BNO page and comes back: the entry is still there. "Listát
// betölt/frissít" drops it only when the doctor says so.
TEST_F(RefPagesInTvm, TheCertificatesHandEntriesOutliveALookAtTheBnoPage)
{
    auto *kgy = open<vm::KgyPage>(w->TabKgy);
    ASSERT_TRUE(kgy);
    vm::RichEdit &box = *kgy->KGyRtf;
    // findText gives the position of the placeholder, or -1 if it is missing.
    const int bno = box.findText("BNO: ?????");
    ASSERT_GE(bno, 0);
    // The window is activated so the key presses below reach the focused box.
    vmtest::activate(w.get());
    box.setFocus();
    QTextCursor at = box.textCursor();
    at.setPosition(bno + 10);
    box.setTextCursor(at);
    for (int i = 0; i < 5; ++i)
        vmtest::press(Qt::Key_Backspace);
    vmtest::type("E1190");
    const QString edited = box.toPlainText();
    ASSERT_TRUE(edited.contains("BNO: E1190"));

    ASSERT_TRUE(open<vm::BnoPage>(w->TabBno));
    // Coming back gives the same page object, so nothing was rebuilt on the way.
    ASSERT_EQ(open<vm::KgyPage>(w->TabKgy), kgy);
    EXPECT_EQ(box.toPlainText(), edited);
    EXPECT_TRUE(recorded().shown.empty()) << recorded().texts().join('|').toStdString();

    // Queued answers for the next message boxes: No keeps the hand entries, and the size check
    // counts the question that was asked.
    recorded().boxAnswers = {vm::mb::IdNo};
    // A real mouse click takes the path the doctor's click takes.
    QTest::mouseClick(kgy->KgyLoad, Qt::LeftButton);
    EXPECT_EQ(recorded().shown.size(), 1u);
    EXPECT_EQ(box.toPlainText(), edited);
    recorded().boxAnswers = {vm::mb::IdYes};
    QTest::mouseClick(kgy->KgyLoad, Qt::LeftButton);
    EXPECT_EQ(recorded().shown.size(), 2u);
    EXPECT_FALSE(box.toPlainText().contains("BNO: E1190"));
    EXPECT_TRUE(box.toPlainText().contains("BNO: ?????"));
}

TEST_F(RefPagesInTvm, TheBnoTreeIsSearchedOnItsOwnPage)
{
    auto *bno = open<vm::BnoPage>(w->TabBno);
    ASSERT_TRUE(bno);
    fitsSmallestWindow(w->TabSegedlet);
    // A lower-case query still finds the upper-case codes.
    bno->BnoEdt2->setText("i10");
    bno->BnoTree2Keres->click();
    ASSERT_GE(bno->FoundBnoLst->count(), 2);
    // Exactly one found line starts with the sample patient's code followed by a tab.
    EXPECT_EQ(bno->FoundBnoLst->lines().filter(QStringLiteral("I10H0\t")).size(), 1);   // the patient's code
    // Choosing a found line selects its item in the tree.
    bno->FoundBnoLst->setCurrentRow(0);
    ASSERT_EQ(bno->BnoTree2->selectedItems().size(), 1);
    EXPECT_TRUE(bno->BnoTree2->selectedItems().first()->text(0).startsWith("I10"));
    EXPECT_TRUE(recorded().shown.empty());
}

} // namespace
