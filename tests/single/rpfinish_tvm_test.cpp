// A prescription finished in the whole program on a copy of the sample
// database: a package chosen on the detailed list arrives with the sample
// patient, is saved into the sample patient file (its bytes checked),
// printed through the print layer and handed to the recommendation.
#include "tvmfinish.h"

#include "single/Vmmain.h"

#include "core/regdefaults.h"
#include "platform/files.h"
#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/recordingdialogs.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "pages/rp/Rp2f.h"
#include "pages/rp/Rp3u.h"
#include "pages/rp/Szakjavprint.h"
#include "pages/reference/fono.h"
#include "pages/reference/magi.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "pages/rp/rp.h"
#include "pages/rp/szakjav.h"
#include "support/cupsserver.h"
#include "support/pdftext.h"
#include "support/privatestore.h"
#include "support/qtprinters.h"
#include "support/sampledata.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using vm::text::cp;
using vmtest::FinishInTvm;
using vmtest::previews;
using vmtest::recorded;
using vmtest::u;

TEST_F(FinishInTvm, ChosenSavedPrintedAndHandedToTheRecommendation)
{
    rp->Mennyiseg->setText("2");
    rp->KiszertipGrp->setItemIndex(rp->KiszertipGrp->items().indexOf("Tabl.Orig No."));
    rp->GyogyszerDs->setPlainText(u("D.S.:\nnaponta reggel 1 tablettát"));
    rp->RpE->setPlainText(u("Szakorvosi javaslatra"));
    std::string atPreview;
    QString printedName;
    QStringList printedBody;
    const int printed = previews([&] { rp->RpPrint->click(); },   // "Nyomtat és rögzít"
                                 [&] {
                                     atPreview = now();
                                     printedName = rp3.Nev->text;
                                     printedBody = rp3.RpTxt->lines;
                                 });
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();

    // The NICHE package's product code is its NICHE id; the patient's BNO came with the read.
    const std::string record = cp("RAMIPRIL-PANNON 5 mg tabletta 30x;2;Tabl.Orig No.;Normatív;Helyettesíthető;"
                                  "D.S.: naponta reggel 1 tablettát;I10H0;00123             ;000001001;ALT;"
                                  "Szakorvosi javaslatra;~");
    EXPECT_EQ(now(), patientFileWith(record));
    EXPECT_EQ(atPreview, now());   // saved before it printed
    EXPECT_EQ(printedName, u("Kovács Mária"));
    EXPECT_TRUE(printedBody.contains(u("naponta reggel 1 tablettát")));
    EXPECT_TRUE(printedBody.contains(u("Szakorvosi javaslatra")));

    // Handed to the recommendation, which prints the patient and the item.
    rp->RpSzakJav->click();
    vm::SzjPage *szj = w->Szj();
    std::vector<std::string> row;
    for (int c = 0; c < 9; ++c)
        row.push_back(vm::SzjPage::Cell(szj->gg, c, 1));
    EXPECT_EQ(row, (std::vector<std::string>{"I10H0", "ramipril", "+", cp("orális szilárd"), cp("KITÖLTENDŐ"), "", "",
                                             "", cp("KITÖLTENDŐ")}));
    QString printedBno, printedPatient;
    EXPECT_EQ(previews([&] { szj->PrintSzakjav->click(); },
                       [&] {
                           printedBno = qrf.bno[0]->text;
                           printedPatient = qrf.Betnev->text;
                       }),
              1);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    EXPECT_EQ(printedBno, "I10H0");
    EXPECT_EQ(printedPatient, u("Kovács Mária"));
}

// What the doctor does wrong is refused before anything is written or
// printed; a copy prints without a record; the other items are recorded
// as they stand, the decree items checked against the sample decree data.
// (No sample package may go under the HM title; the bytes of its code "004 "
// are checked on a hand-made item.)
TEST_F(FinishInTvm, EdgeCasesOfSavingAndPrinting)
{
    struct Case {
        const char *what;
        std::function<void(vm::RpPage &)> change;
        QStringList shown;
        std::string record;   // "" when nothing is recorded
        bool printed;
    };
    const auto permanent = [](int row) {
        return [row](vm::RpPage &p) {
            p.GyChLst->setCurrentRow(row);
            p.GyChLstClick();
        };
    };
    const std::vector<Case> cases = {
        {"a short BNO", [](vm::RpPage &p) { p.BetegBNO->setText("I10"); }, {u("Rövid BNO kód"), u("Hibás adatok!")},
         "", false},
        {"no quantity", [](vm::RpPage &p) { p.Mennyiseg->clear(); },
         {u("Adja meg a mennyiséget!"), u("Hibás adatok!")}, "", false},
        {"a copy", [](vm::RpPage &p) { p.Masolat->setChecked(true); }, {}, "", true},
        // Tests have no printer: nothing is saved, so the press once there is one saves once.
        {"straight to no printer", [](vm::RpPage &p) { p.PrintModeGrp->setItemIndex(0); },
         {u("Nincs nyomtató: a rendszerben nincs alapértelmezett nyomtató beállítva, vagy a nyomtatási "
            "szolgáltatás nem érhető el.\r\nA recept nem lett rögzítve.")},
         "", false},
        {"a magistral recipe without quantity",
         [this](vm::RpPage &) {
             w->MainPage->setCurrentWidget(w->TabMagi);
             auto *magi = qobject_cast<vm::MagiPage *>(w->PageOn(w->TabMagi));
             magi->MagiList->setItemIndex(0);
             magi->GoToRpTabMagi->click();
         },
         {},
         "Mentolos hintőpor;;- Nem jelölt -;Normatív;Helyettesíthető;D.S.:;I10H0;00123             ;999999999;ALT;"
         "Rp.    Mentholi                 0,5 g    Zinci oxidati           10,0 g    Talci               ad 100,0 g"
         "    M.f. pulv. adsp. D.S.: Külsőleg, naponta kétszer a viszkető bőrre hinteni.;~",
         true},
        {"a FoNo item: its title line is its product code",
         [this](vm::RpPage &p) {
             w->MainPage->setCurrentWidget(w->TabFoNo);
             auto *fono = qobject_cast<vm::FoNoPage *>(w->PageOn(w->TabFoNo));
             fono->FoNoLst->setItemIndex(fono->FoNoLst->items().indexOf(u("Acidi salicylici unguentum 5%")));
             fono->GoToRpTabFoNo->click();
             p.Mennyiseg->setText("1");
         },
         {},
         "Acidi salicylici unguentum 5%;1;Scat.Orig. No.;Normatív;Helyettesíthető;D.S.:;I10H0;00123             ;"
         "190000016;ALT;;~",
         true},
        {"a highlighted title and a BNO of its decree point", permanent(1), {},
         "METFORMIN-PANNON 1000 MG FILMTABLETTA;2;Tabl.Orig No.;Eü. kiemelt;Helyettesíthető;"
         "D.S.: naponta kétszer 1 tablettát étkezés után;E1190;                  ;200106102;002;;~",
         true},
        {"a raised title and a BNO of its decree point", permanent(2), {},
         "ATORVASZTATIN-PANNON 20 MG FILMTABLETTA;1;Tabl.Orig No.;Eü. emelt;Helyettesíthető;D.S.: este 1 tablettát;"
         "E7800;                  ;200101921;003;;~",
         true},
        {"a BNO outside the decree",
         [permanent](vm::RpPage &p) {
             permanent(1)(p);
             p.BetegBNO->setText("I10H0");
         },
         {u("Hiba: Rendeletben nem szereplő BNO kód"), u("Hibás adatok!")}, "", false},
    };
    for (const Case &c : cases) {
        ASSERT_NO_FATAL_FAILURE(start());
        rp->Mennyiseg->setText("2");
        c.change(*rp);
        recorded().clear();
        const int printed = previews([&] { rp->RpPrint->click(); });
        EXPECT_EQ(recorded().texts(), c.shown) << c.what;
        EXPECT_EQ(printed, c.printed ? 1 : 0) << c.what;
        EXPECT_EQ(now(), c.record.empty() ? original : patientFileWith(cp(c.record))) << c.what;
    }
}

// A date of issue that names no day is refused by both buttons before
// anything is recorded or printed; typed as the doctor types it.
TEST_F(FinishInTvm, ADateOfIssueThatIsNoDayIsRefused)
{
    for (const char *digits : {"20261345", "20260230"}) {   // 2026.13.45. and 2026.02.30.
        ASSERT_NO_FATAL_FAILURE(start());
        rp->Mennyiseg->setText("2");
        rp->FelirDat->setFocus();
        rp->FelirDat->selectAll();
        QTest::keyClick(rp->FelirDat, Qt::Key_Backspace);
        QTest::keyClicks(rp->FelirDat, QString::fromLatin1(digits));
        ASSERT_EQ(rp->FelirDat->text().remove('.'), QString::fromLatin1(digits));
        recorded().clear();
        rp->RpSaveOnly->click();   // "Csak ment"
        const int printed = previews([&] { rp->RpPrint->click(); });   // "Nyomtat és rögzít"
        const QStringList refused{u("Hibás a felírás dátuma (év.hó.nap.)!"), u("Hibás adatok!")};
        EXPECT_EQ(recorded().texts(), refused + refused) << digits;
        EXPECT_EQ(printed, 0) << digits;
        EXPECT_EQ(now(), original) << digits;
    }
}

// The decree list in the smallest window: the description, its third
// column, stands in the box beside the code and the decree point.
TEST_F(FinishInTvm, TheDecreeListShowsItsDescriptions)
{
    w->resize(1024, 768);
    rp->GyChLst->setCurrentRow(1);   // the metformin under its highlighted title
    rp->GyChLstClick();
    rp->BnoKodok->click();
    QApplication::processEvents();
    ASSERT_FALSE(rp->BnoEuLst->isHidden());
    ASSERT_GT(rp->BnoEuLst->count(), 0);
    EXPECT_TRUE(rp->BnoEuLst->item(0)->text().contains(u("\t1 Diabetes mellitus")));
    const int width = rp->BnoEuLst->viewport()->width();
    EXPECT_GE(width - rp->BnoEuLst->columnStart(2, width), width / 3);
}

// "Nyomtat és rögzít" straight to the printer: a private print service's
// default queue, skipped where none can run.
class FinishPrintsInTvm : public FinishInTvm {
protected:
    void SetUp() override
    {
        if (const QString why = vmtest::CupsServer::unavailableReason(); !why.isEmpty())
            GTEST_SKIP() << "no private print service: " << why.toStdString();
        ASSERT_TRUE(cups.start()) << cups.error().toStdString();
        ASSERT_TRUE(cups.addPdfQueue("Rendelo", true)) << cups.error().toStdString();
        FinishInTvm::SetUp();
    }
    vmtest::CupsServer cups;
};

TEST_F(FinishPrintsInTvm, SavedThenPrintedOnThePrinter)
{
    rp->PrintModeGrp->setItemIndex(0);
    rp->Mennyiseg->setText("2");
    rp->RpPrint->click();
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    EXPECT_EQ(now(), patientFileWith(cp("RAMIPRIL-PANNON 5 mg tabletta 30x;2;Scat.Orig. No.;Normatív;Helyettesíthető;"
                                        "D.S.:;I10H0;00123             ;000001001;ALT;;~")));
    const auto pdf = cups.waitForPdf();
    ASSERT_TRUE(pdf) << cups.log().toStdString();
    const vmtest::PdfPage sheet = vmtest::readPrintedSheet(*pdf, false);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    QStringList words;
    for (const vmtest::PdfWord &word : sheet.words)
        words << word.text;
    EXPECT_TRUE(words.contains(u("Kovács"))) << words.join(' ').toStdString();
    EXPECT_TRUE(words.contains("tabletta")) << words.join(' ').toStdString();
}

} // namespace
