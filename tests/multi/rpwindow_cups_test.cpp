// vm's prints as a doctor prints, through a real print service (a private
// cupsd with a cups-pdf queue as the default printer, its paper set to
// Letter). The prescription window prints "directly": a permanent drug of
// the sample patient, its prescription dated in another year, saved and
// printed; the body and the patient's name stand where the old form has
// them, and the barcode read back by zbarimg carries the day of that date.
// Then the prescription by both roads in every layout, the recommendation
// and the certificate: A4 (the certificate: the queue's paper) and whole,
// and what the doctor is told, and what is recorded, when the queue
// refuses, is stopped or is gone.
#include "multifixture.h"

#include "platform/maskedit.h"
#include "platform/radiogroup.h"
#include "platform/richedit.h"
#include "multi/Kgy.h"
#include "multi/Szakjav.h"
#include "multi/Vmrp.h"
#include "pages/reference/kgy.h"
#include "pages/rp/Rp2f.h"
#include "pages/rp/Rp3u.h"
#include "pages/rp/Szakjavprint.h"
#include "pages/rp/rp.h"
#include "pages/rp/rpprintform.h"
#include "pages/rp/szakjav.h"
#include "support/barcodes.h"
#include "support/cupsserver.h"
#include "support/keys.h"
#include "support/pdftext.h"
#include "support/printroads.h"

#include <QApplication>
#include <QTextCursor>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

namespace {

using vm::text::cp;
using namespace vmtest;   // the fixture, the queue's states and what the doctor is told

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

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
        ASSERT_TRUE(cups.addPdfQueue("Rendelo", true, kLetterQueue)) << cups.error().toStdString();
    }
    void TearDown() override
    {
        forms.reset();
        MultiTest::TearDown();
    }

    // The window as "-a" opens it, the first permanent drug chosen.
    vm::RpPage &openWithPermanentDrug()
    {
        forms.emplace(start("-a"));
        QApplication::processEvents();
        vm::RpPage &rp = *forms->Rp->Page();
        QListWidget *list = rp.GyChLst;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        return rp;
    }
    // "Nyomtat és rögzít" by the road: straight, or from the preview (its
    // print dialog answered); how many previews came up.
    int printPrescription(bool preview, std::function<void(QDialog *)> atDialog = {})
    {
        vm::RpPage &rp = *forms->Rp->Page();
        QTest::mouseClick(rp.PrintModeGrp->button(preview ? 1 : 0), Qt::LeftButton);
        recorded().clear();
        int previews = 0;
        if (preview)
            printFromNextPreview(std::move(atDialog), &previews);
        QTest::mouseClick(rp.RpPrint, Qt::LeftButton);
        return previews;
    }
    // How many items the patient file holds.
    long records() const
    {
        const std::string felirt =
            vm::profile::getString((dir + "/OrdaBeteg.ini").toStdString(), "BetegAdatok", "Felirt gyogyszerek", "");
        return std::count(felirt.begin(), felirt.end(), '~');
    }

    CupsServer cups;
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

    const PdfPage page = readPrintedSheet(*pdf, false);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    const vm::TRp3 &form = *forms->Main->shared.Rp3;
    const double dx = 200 * vm::report::kMmPerPixel, dy = 8 * vm::report::kMmPerPixel;
    EXPECT_EQ(lineAt(page, form.Nev->font, form.Nev->left + dx, form.Nev->top + dy, 0.3),
              QString::fromUtf8("Kovács Mária"));
    EXPECT_EQ(lineAt(page, form.Datum->font, form.Datum->left + dx, form.Datum->top + dy, 0.3),
              "2 0 2 3 0 2 0 1");
    EXPECT_EQ(lineAt(page, form.RpTxt->font, form.RpTxt->left + dx, form.RpTxt->top + dy, 0.3), "/");

    QString error;
    const std::vector<std::string> found = decodeCode128InPdf(*pdf, &error);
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

// Every layout by both roads on the Letter queue: an A4 sheet with the
// patient's name and birth date where the layout and the doctor's offsets
// put them (a landscape sheet on Letter lost the birth date past its edge).
TEST_F(RpWindowCupsTest, ThePrescriptionIsA4ByBothRoadsInEveryLayout)
{
    vm::RpPage &rp = openWithPermanentDrug();
    for (const bool preview : {false, true})
        for (int format = 0; format < 3; ++format) {
            SCOPED_TRACE(
                QStringLiteral("%1, layout %2").arg(preview ? "preview" : "straight").arg(format).toStdString());
            QTest::mouseClick(rp.RpFormat->button(format), Qt::LeftButton);
            QString offered;
            EXPECT_EQ(printPrescription(preview, [&](QDialog *d) { offered = offeredPaper(d); }), preview ? 1 : 0);
            EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
            if (preview) {
                EXPECT_EQ(offered, format == 2 ? u("A4, fekvő") : u("A4, álló"));
            }
            const auto pdf = cups.waitForPdf();
            ASSERT_TRUE(pdf) << cups.log().toStdString();
            const vm::RpLayout layout = vm::RpLayoutFor({rp.RpMargins, format, preview ? 1 : 0});
            const PdfPage page = readPrintedSheet(*pdf, layout.landscape);
            ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
            const vm::TRpForm &form = layout.oldForm ? static_cast<const vm::TRpForm &>(*forms->Main->shared.Rp3)
                                                     : *forms->Main->shared.Rp2;
            for (const vm::report::Label *field : {form.Nev, form.SzulDat}) {
                const double x = field->left + layout.dx * vm::report::kMmPerPixel;
                const double y = field->top + layout.dy * vm::report::kMmPerPixel;
                EXPECT_EQ(lineAt(page, field->font, x, y, 0.3, x + field->sizeMm().width() + 0.5),
                          field->text.simplified())
                    << field->name.toStdString();
            }
        }
    EXPECT_EQ(records(), 6);
}

// The prescription's text prints whole, or the prescription is neither
// recorded nor printed: on each layout an extra text typed as long as the
// form's body holds prints every line; one line more stayed off the paper
// while the item was recorded, and is refused now before anything is
// recorded, with the number of lines that would be lost.
TEST_F(RpWindowCupsTest, ThePrescriptionsTextPrintsWholeOrNothingIsRecorded)
{
    vm::RpPage &rp = openWithPermanentDrug();
    vmtest::activate(forms->Rp.get());
    for (int format = 0; format < 3; ++format) {
        SCOPED_TRACE(QStringLiteral("layout %1").arg(format).toStdString());
        QTest::mouseClick(rp.RpFormat->button(format), Qt::LeftButton);
        const vm::RpLayout layout = vm::RpLayoutFor(rp.PrintSettings());
        const vm::TRpForm &form = layout.oldForm ? static_cast<const vm::TRpForm &>(*forms->Main->shared.Rp3)
                                                 : *forms->Main->shared.Rp2;
        rp.RpE->clear();
        const int room = linesHeld(*form.RpTxt) - int(vm::RpBodyLines(rp.PrintData()).size());
        ASSERT_GT(room, 10);
        rp.RpE->setFocus();
        for (int i = 1; i <= room; ++i) {
            if (i > 1)
                press(Qt::Key_Return);
            type(QStringLiteral("Sor %1 a recepten").arg(i));
        }
        EXPECT_EQ(printPrescription(false), 0);
        EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
        const PdfPage page = nextPrintedSheet(cups, layout.landscape);
        ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
        const vm::report::Memo &body = *form.RpTxt;
        ASSERT_EQ(body.lines.last(), QStringLiteral("Sor %1 a recepten").arg(room));
        const double x = body.left + layout.dx * vm::report::kMmPerPixel;
        for (int i = 0; i < body.lines.size(); ++i)
            if (!body.lines[i].trimmed().isEmpty()) {
                const double y = body.top + layout.dy * vm::report::kMmPerPixel + i * lineSpacingMm(body.font);
                EXPECT_EQ(lineAt(page, body.font, x, y, 0.3), body.lines[i].simplified()) << "body line " << i;
            }
        EXPECT_EQ(records(), format + 1);

        rp.RpE->setFocus();
        rp.RpE->moveCursor(QTextCursor::End);
        press(Qt::Key_Return);
        type(QStringLiteral("Sor %1 a recepten").arg(room + 1));
        EXPECT_EQ(printPrescription(false), 0);
        EXPECT_EQ(recorded().texts(),
                  vmtest::bodyRefused(1, QStringLiteral("Sor %1 a recepten").arg(room + 1)));
        EXPECT_EQ(records(), format + 1);
        EXPECT_EQ(cups.jobs().size(), std::size_t(format + 1));
    }
}

// A queue that takes no jobs: straight, nothing is recorded; from the
// preview the item was recorded before it came up, and the doctor is told
// to print a copy rather than record it again.
TEST_F(RpWindowCupsTest, ARefusingQueueRecordsNothingOrSaysTheItemIsRecorded)
{
    openWithPermanentDrug();
    ASSERT_TRUE(cups.rejectJobs("Rendelo", kPaperOut)) << cups.error().toStdString();
    EXPECT_EQ(printPrescription(false), 0);
    EXPECT_EQ(recorded().texts(), QStringList{kRejecting + kNotRecorded});
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(printPrescription(true), 1);
    EXPECT_EQ(recorded().texts(), QStringList{kRejecting + kRecordedNotPrinted});
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(cups.pdfCount(), 0);
}

// The print service makes the job but refuses its document: the item was
// recorded, the doctor is told to print a copy, and no job is left in the
// queue to print later beside that copy.
TEST_F(RpWindowCupsTest, AJobWhoseDocumentIsRefusedLeavesNothingToPrintLater)
{
    openWithPermanentDrug();
    ASSERT_TRUE(takeNoDocuments(cups));
    EXPECT_EQ(printPrescription(false), 0);
    EXPECT_EQ(recorded().texts(), QStringList{kDocumentRefused + kRecordedNotPrinted});
    EXPECT_EQ(records(), 1);
    EXPECT_TRUE(cups.waitingJobs().isEmpty()) << cups.waitingJobs().join('|').toStdString();
    const std::vector<CupsServer::Job> jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_CANCELED);
}

// A stopped queue holds the job: recorded, and said, by either road.
TEST_F(RpWindowCupsTest, AStoppedQueueHoldsThePrescriptionAndSaysSo)
{
    openWithPermanentDrug();
    ASSERT_TRUE(cups.stopQueue("Rendelo", kMaintenance)) << cups.error().toStdString();
    EXPECT_EQ(printPrescription(false), 0);
    EXPECT_EQ(recorded().texts(), QStringList{kHeld});
    EXPECT_EQ(printPrescription(true), 1);
    EXPECT_EQ(recorded().texts(), QStringList{kHeld});
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(cups.waitingJobs().size(), 2);
}

// A queue that is gone: while the preview's print dialog is up, the job is
// refused (the item recorded); then there is no printer, and straight
// "Nyomtat és rögzít" records nothing.
TEST_F(RpWindowCupsTest, AQueueThatIsGoneIsSaid)
{
    openWithPermanentDrug();
    EXPECT_EQ(printPrescription(true, [&](QDialog *) { EXPECT_TRUE(cups.removeQueue("Rendelo")); }), 1);
    EXPECT_TRUE(refusedWith(recorded().texts(), kGone, kRecordedNotPrinted));
    EXPECT_EQ(printPrescription(false), 0);
    EXPECT_EQ(recorded().texts(), QStringList{kNoPrinter + kNotRecorded});
    EXPECT_EQ(records(), 1);
}

// The recommendation, which vm prints from its preview only: an A4 sheet
// on the Letter queue, its signature line on it, its table headings apart
// (they ran together: "hatáserősségebeviteli módjaadagolása"); a refusal
// is said.
TEST_F(RpWindowCupsTest, TheRecommendationPrintsOnA4WithItsHeadingsApart)
{
    vm::RpPage &rp = openWithPermanentDrug();
    QTest::mouseClick(rp.RpSzakJav, Qt::LeftButton);
    ASSERT_TRUE(forms->szj->isVisible());
    vm::SzjPage &szj = *forms->szj->Page();
    recorded().clear();
    int previews = 0;
    printFromNextPreview({}, &previews);
    QTest::mouseClick(szj.PrintSzakjav, Qt::LeftButton);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    const auto pdf = cups.waitForPdf();
    ASSERT_TRUE(pdf) << cups.log().toStdString();
    const PdfPage page = readPrintedSheet(*pdf, false);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    // (ű and ő come back as glyphs without text.)
    EXPECT_EQ(lineAt(page, vm::report::font("Arial", 10), 67.7, 239.2, 0.3),
              u("Orvos saját kez aláírása, valamint az orvosi bélyegz azonosítható lenyomata"));
    EXPECT_TRUE(recommendationHeadingsApart(page));

    ASSERT_TRUE(cups.rejectJobs("Rendelo", kPaperOut)) << cups.error().toStdString();
    recorded().clear();
    printFromNextPreview({}, &previews);
    QTest::mouseClick(szj.PrintSzakjav, Qt::LeftButton);
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(recorded().texts(), QStringList{kRejecting + kRecommendationNotPrinted});
}

// The certificate in its 13-pixel design font prints at the size the
// screen shows it (9.75 points; it printed 13 printer dots high), every
// word on the queue's own paper; a refusal is said.
TEST_F(RpWindowCupsTest, TheCertificatePrintsAtItsScreenSizeWithinThePaper)
{
    forms.emplace(start());
    forms->Main->Kzgygyigazols1->trigger();
    ASSERT_TRUE(forms->KgyForm->isVisible());
    vm::KgyPage &kgy = *forms->KgyForm->Page();
    recorded().clear();
    QTest::mouseClick(kgy.KgyPrint, Qt::LeftButton);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    const auto pdf = cups.waitForPdf();
    ASSERT_TRUE(pdf) << cups.log().toStdString();
    const PdfPage page = readPdfWords(*pdf);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    EXPECT_NEAR(page.width, 215.9, 0.5);
    EXPECT_NEAR(page.height, 279.4, 0.5);
    for (const PdfWord &w : wordsOffThePage(page))
        ADD_FAILURE() << "off the page: " << describe(w);
    QStringList words;
    for (const PdfWord &w : page.words) {
        if (w.text.isEmpty())
            continue;   // a glyph beyond Latin-1, without its text
        words << w.text;
        const double points = pointSize(page, w, vm::KgyDesignFont());
        EXPECT_GE(points, 9) << describe(w);
        EXPECT_LE(points, 11) << describe(w);
    }
    EXPECT_TRUE(words.join(' ').contains(u("Háziorvosi igazolás"))) << words.join(' ').toStdString();

    ASSERT_TRUE(cups.rejectJobs("Rendelo", kPaperOut)) << cups.error().toStdString();
    recorded().clear();
    QTest::mouseClick(kgy.KgyPrint, Qt::LeftButton);
    EXPECT_EQ(recorded().texts(), QStringList{kRejecting + kCertificateNotPrinted});
}

} // namespace
