// vm's prescription window prints "directly", as a doctor prints, through a
// real print service (a private cupsd with a cups-pdf queue as the default
// printer): a permanent drug of the sample patient, its prescription dated
// in another year, saved and printed; the body and the patient's name stand
// where the old form has them, and the barcode read back by zbarimg carries
// the day of that date.
#include "multifixture.h"

#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "pages/rp/Rp3u.h"
#include "pages/rp/rp.h"
#include "pages/rp/rpprintform.h"
#include "support/barcodes.h"
#include "support/cupsserver.h"
#include "support/pdftext.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

using vm::text::cp;
using vmtest::recorded;

class RpWindowCupsTest : public vmtest::MultiTest {
protected:
    void SetUp() override
    {
        if (const QString why = vmtest::CupsServer::unavailableReason(); !why.isEmpty())
            GTEST_SKIP() << "no private print service: " << why.toStdString();
        MultiTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(cups.start()) << cups.error().toStdString();
        ASSERT_TRUE(cups.addPdfQueue("Rendelo", true)) << cups.error().toStdString();
    }
    void TearDown() override
    {
        forms.reset();
        MultiTest::TearDown();
    }

    vmtest::CupsServer cups;
    std::optional<vm::VmForms> forms;
};

TEST_F(RpWindowCupsTest, APermanentDrugPrintsWithTheDayOfItsPrescriptionDate)
{
    forms.emplace(start("-a"));
    QApplication::processEvents();
    vm::TRp &window = *forms->Rp;
    ASSERT_TRUE(window.isVisible());
    vm::RpPage &rp = *window.Page();
    QListWidget *list = rp.GyChLst;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    rp.FelirDat->setFocus();
    rp.FelirDat->selectAll();
    QTest::keyClick(rp.FelirDat, Qt::Key_Backspace);
    QTest::keyClicks(rp.FelirDat, "20230201");   // day 32 of 2023
    ASSERT_EQ(rp.RpFormat->itemIndex(), 0);        // "Régi", offsets 160 + 40 and 8
    ASSERT_EQ(rp.PrintModeGrp->itemIndex(), 0);    // "Direkt"
    recorded().clear();

    QTest::mouseClick(rp.RpPrint, Qt::LeftButton);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    const auto pdf = cups.waitForPdf();
    ASSERT_TRUE(pdf) << cups.log().toStdString();
    EXPECT_NE(vm::profile::getString((dir + "/OrdaBeteg.ini").toStdString(), "BetegAdatok", "Felirt gyogyszerek", "")
                  .find(cp("RAMIPRIL-PANNON 5 MG TABLETTA;1;Tabl.Orig No.;Normatív;")),
              std::string::npos);

    const vmtest::PdfPage page = vmtest::readPrintedSheet(*pdf, false);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    const vm::TRp3 &form = *forms->Main->shared.Rp3;
    const double dx = 200 * vm::report::kMmPerPixel, dy = 8 * vm::report::kMmPerPixel;
    EXPECT_EQ(vmtest::lineAt(page, form.Nev->font, form.Nev->left + dx, form.Nev->top + dy, 0.3),
              QString::fromUtf8("Kovács Mária"));
    EXPECT_EQ(vmtest::lineAt(page, form.Datum->font, form.Datum->left + dx, form.Datum->top + dy, 0.3),
              "2 0 2 3 0 2 0 1");
    EXPECT_EQ(vmtest::lineAt(page, form.RpTxt->font, form.RpTxt->left + dx, form.RpTxt->top + dy, 0.3), "/");

    QString error;
    const std::vector<std::string> found = vmtest::decodeCode128InPdf(*pdf, &error);
    ASSERT_EQ(found.size(), 1u) << error.toStdString();
    // Day 032, the TAJ, the BNO I10H0 (73 and 1000), title 1, the product code, the quantity.
    const std::string start = std::string("032") + "123456788" + "73" + "1000" + "1" + "200100226" + "001";
    EXPECT_EQ(found[0].substr(0, start.size()), start);
    vm::RpPrintData d = vm::RpPrintDataOf(rp);
    d.ZarasDatum = forms->Main->shared.ZarasDatum;
    d.DayOfYearFromFelirDat = true;
    std::string digits = vm::BuildRpBarCode(d, QDateTime::currentDateTime());
    digits.resize(digits.size() / 2 * 2);
    EXPECT_EQ(found[0], digits);
}

} // namespace
