// The sample prescription printed as a doctor prints it, through a real
// print service (a private cupsd with a cups-pdf queue as the default
// printer, its paper set to Letter): every field of the chosen form within
// 0.3 mm of its place plus the doctor's offsets on an A4 page of the PDF the
// queue writes, and the barcode on the page rendered at 300 dpi read back by
// zbarimg. Once on each layout and road (straight, or from the preview)
// from the print's values, once from the prescription page of the whole
// program on the sample database. Then every print of the program by both
// roads on a queue that refuses, is stopped or is gone: what the doctor is
// told and what is recorded.
#include "rpprintdata.h"
#include "tvmfinish.h"

#include "core/regdefaults.h"
#include "platform/events.h"
#include "platform/radiogroup.h"
#include "platform/simplecombo.h"
#include "platform/report.h"
#include "platform/richedit.h"
#include "platform/tablistbox.h"
#include "single/Vmmain.h"
#include "pages/rp/Rp2f.h"
#include "pages/rp/Rp3u.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "pages/reference/kgy.h"
#include "pages/reference/segedeszkoz.h"
#include "pages/rp/rp.h"
#include "pages/rp/szakjav.h"
#include "support/barcodes.h"
#include "support/cupsserver.h"
#include "support/keys.h"
#include "support/pdftext.h"
#include "support/printroads.h"
#include "support/privatestore.h"
#include "support/qtprinters.h"
#include "support/sampledata.h"
#include "support/treenodes.h"

#include <QCheckBox>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

constexpr double kTolerance = 0.3;   // millimetres

// Checks every field of form that holds text against the printed sheet,
// at its design place moved by the layout's offsets; returns how many.
int CheckFields(const vmtest::PdfPage &page, const vm::TRpForm &form, const vm::RpLayout &layout)
{
    const double dx = layout.dx * vm::report::kMmPerPixel, dy = layout.dy * vm::report::kMmPerPixel;
    int checked = 0;
    for (const auto &c : form.RpQR.controls()) {
        const double x = c->left + dx, y = c->top + dy;
        if (const auto *label = dynamic_cast<const vm::report::Label *>(c.get())) {
            if (label->text.isEmpty())
                continue;
            EXPECT_EQ(vmtest::lineAt(page, label->font, x, y, kTolerance, x + label->sizeMm().width() + 0.5),
                      label->text.simplified())
                << c->name.toStdString() << " at " << x << ", " << y;
            ++checked;
        } else if (const auto *memo = dynamic_cast<const vm::report::Memo *>(c.get())) {
            const double spacing = vmtest::lineSpacingMm(memo->font);
            for (int i = 0; i < memo->lines.size(); ++i) {
                if (memo->lines[i].trimmed().isEmpty())
                    continue;
                EXPECT_EQ(vmtest::lineAt(page, memo->font, x, y + i * spacing, kTolerance,
                                         x + memo->sizeMm().width() + 0.5),
                          memo->lines[i].simplified())
                    << "body line " << i;
                ++checked;
            }
        }
    }
    return checked;
}

// The digits that EncodeCode128C encoded: the string's even-length prefix.
std::vector<std::string> EncodedDigits(std::string digits)
{
    digits.resize(digits.size() / 2 * 2);
    return {digits};
}

class PrintCups : public vmtest::LetterQueueTest {
protected:
    vm::TRp2 rp2;
    vm::TRp3 rp3;
};

struct Layout {
    const char *name;
    int format;
    bool preview;   // printed from the preview, else straight
};

void PrintTo(const Layout &layout, std::ostream *os) { *os << layout.name; }

class RpPrintCups : public PrintCups, public ::testing::WithParamInterface<Layout> {};

} // namespace

TEST_P(RpPrintCups, FieldsAtTheirPlacesAndTheBarcodeReadsBack)
{
    vm::RpPrintData d = vmtest::samplePrescription();
    d.BetegENY = "987654321";
    d.BetegEU = "12345678901234567890";
    d.JogcimIdx = 7;   // Kgy and Euk
    d.NemHelyett = true;
    d.SzoAzon = "12345";
    d.SzoJavDatum = "2024.01.05.";
    d.RpE = {"Szakorvosi javaslatra"};
    vm::RpPrintSettings s;
    s.RpMargins = {12, -5, 20, 8, 655, -3};
    s.RpFormatIdx = GetParam().format;
    s.PrintModeIdx = GetParam().preview ? 1 : 0;

    QString offered;
    if (GetParam().preview)
        vmtest::printFromNextPreview([&](QDialog *dialog) { offered = vmtest::offeredPaper(dialog); });
    ASSERT_NO_THROW(vm::PrintRpItem(rp2, rp3, d, s, vmtest::sampleNow()));
    if (GetParam().preview) {
        EXPECT_TRUE(offered.startsWith("A4")) << offered.toStdString();
    }
    const auto pdf = cups.waitForPdf();
    ASSERT_TRUE(pdf) << cups.log().toStdString();
    const vm::RpLayout layout = vm::RpLayoutFor(s);
    const vmtest::PdfPage page = vmtest::readPrintedSheet(*pdf, layout.landscape);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();

    const vm::TRpForm &form = layout.oldForm ? static_cast<const vm::TRpForm &>(rp3) : rp2;
    // Every field holds text but the six empty title boxes: 12 patient and box
    // fields, the specialist's 3 boxes (new form) or line (old form), and the
    // 7 body lines that are not empty.
    EXPECT_EQ(CheckFields(page, form, layout), layout.oldForm ? 20 : 22);
    QString error;
    EXPECT_EQ(vmtest::decodeCode128InPdf(*pdf, &error), EncodedDigits(vm::BuildRpBarCode(d, vmtest::sampleNow())))
        << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layouts, RpPrintCups,
                         ::testing::Values(Layout{"OldForm", 0, false}, Layout{"NewPortrait", 1, false},
                                           Layout{"NewLandscape", 2, false}, Layout{"OldFormPreviewed", 0, true},
                                           Layout{"NewPortraitPreviewed", 1, true},
                                           Layout{"NewLandscapePreviewed", 2, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The whole program on the sample database: a package of the detailed list
// sent to the prescription, the sample patient read from the patient file,
// a quantity typed, and the page printed on the layout and at the offsets
// stored in the settings.
TEST_F(PrintCups, ThePrescriptionPageOfTheProgramPrints)
{
    vmtest::PrivateStore store;
    vm::InitRegDefaults();
    QDir().mkpath(QString::fromUtf8(VM_TEST_TMP_DIR));
    QTemporaryDir data(QString::fromUtf8(VM_TEST_TMP_DIR) + "/rp-cups-XXXXXX");
    vmtest::copySampleDatabase(data.path());
    ASSERT_FALSE(HasFatalFailure());
    const QString oldDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(data.path()));

    {
        vm::Tvm w("-r");
        w.shared.Rp2 = &rp2;
        w.shared.Rp3 = &rp3;
        w.show();
        EXPECT_EQ(w.shared.ZarasDatum, "2024.03.01.");
        auto *list = qobject_cast<vm::RefListPage *>(w.PageOn(w.TabRef));
        ASSERT_TRUE(list);
        list->Gylist->setItemIndex(list->Gylist->items().indexOf(QStringLiteral("RAMIPRIL-PANNON 5 MG TABLETTA")));
        list->RefLst->selectRowAt(0);
        list->GoToRpTab->click();
        vm::RpPage *rp = w.Rp();
        rp->SetClock([] { return vmtest::sampleNow().date(); });
        rp->ReloadBaClick();
        rp->Mennyiseg->setText(QStringLiteral("2"));
        rp->SzoAzon->setText(QStringLiteral("54321"));
        ASSERT_EQ(rp->RpFormat->itemIndex(), 0);   // "Régi", offsets 160 + 40 and 8
        ASSERT_EQ(rp->PrintModeGrp->itemIndex(), 0);

        ASSERT_TRUE(vm::guard([&] { rp->PrintRp(); }));
        const auto pdf = cups.waitForPdf();
        ASSERT_TRUE(pdf) << cups.log().toStdString();
        vm::RpPrintSettings s;
        s.RpMargins = rp->RpMargins;
        const vm::RpLayout layout = vm::RpLayoutFor(s);
        const vmtest::PdfPage page = vmtest::readPrintedSheet(*pdf, false);
        ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
        EXPECT_EQ(rp3.Nev->text, QString::fromUtf8("Kovács Mária"));
        EXPECT_EQ(rp3.QRLabel1->text, "Szak.jav.psz:54321 Nsz:2024/0312");
        // Birth date, name, address, TAJ, BNO, date, the title box and the
        // specialist's line; the head, name, packaging, dash and D.S. lines.
        EXPECT_EQ(CheckFields(page, rp3, layout), 14);

        vm::RpPrintData d = vm::RpPrintDataOf(*rp);
        d.ZarasDatum = w.shared.ZarasDatum;
        QString error;
        EXPECT_EQ(vmtest::decodeCode128InPdf(*pdf, &error),
                  EncodedDigits(vm::BuildRpBarCode(d, QDateTime(vmtest::sampleNow().date(), QTime(12, 0)))))
            << error.toStdString();
    }
    QDir::setCurrent(oldDir);
}

namespace {

using vm::text::cp;
using namespace vmtest;   // the fixture, the queue's states and what the doctor is told

QStringList wordsOf(const vmtest::PdfPage &page)
{
    QStringList words;
    for (const vmtest::PdfWord &w : page.words)
        words << w.text;
    return words;
}

// The whole program on a Letter queue: the ramipril package on the
// prescription page with a quantity, ready for "Nyomtat és rögzít".
class TvmPrintRoads : public vmtest::FinishInTvm {
protected:
    void SetUp() override
    {
        if (const QString why = vmtest::CupsServer::unavailableReason(); !why.isEmpty())
            GTEST_SKIP() << "no private print service: " << why.toStdString();
        ASSERT_TRUE(cups.start()) << cups.error().toStdString();
        ASSERT_TRUE(cups.addPdfQueue("Rendelo", true, vmtest::kLetterQueue)) << cups.error().toStdString();
        FinishInTvm::SetUp();
        if (HasFatalFailure())
            return;
        rp->Mennyiseg->setText("2");
    }

    // "Nyomtat és rögzít" by the road: straight, or from the preview (its
    // print dialog answered); how many previews came up.
    int printPrescription(bool preview, std::function<void(QDialog *)> atDialog = {})
    {
        rp->PrintModeGrp->setItemIndex(preview ? 1 : 0);
        recorded().clear();
        int previews = 0;
        if (preview)
            vmtest::printFromNextPreview(std::move(atDialog), &previews);
        rp->RpPrint->click();
        return previews;
    }
    std::string recordedOnce() const
    {
        return patientFileWith(cp("RAMIPRIL-PANNON 5 mg tabletta 30x;2;Scat.Orig. No.;Normatív;Helyettesíthető;"
                                  "D.S.:;I10H0;00123             ;000001001;ALT;;~"));
    }
    // The recommendation of the item, printed by the road.
    void printRecommendation(bool preview)
    {
        vm::SzjPage *szj = w->Szj();
        szj->SzakjavPrew->setChecked(preview);
        recorded().clear();
        if (preview)
            vmtest::printFromNextPreview();
        szj->PrintSzakjav->click();
    }

    vmtest::CupsServer cups;
};

TEST_F(TvmPrintRoads, ARefusingQueueRecordsNothingOrSaysTheItemIsRecorded)
{
    ASSERT_TRUE(cups.rejectJobs("Rendelo", kPaperOut)) << cups.error().toStdString();
    // Straight: the queue is asked before the record is written.
    EXPECT_EQ(printPrescription(false), 0);
    EXPECT_EQ(recorded().texts(), QStringList{kRejecting + kNotRecorded});
    EXPECT_EQ(now(), original);

    // From the preview: recorded before the preview came up, refused at its print.
    EXPECT_EQ(printPrescription(true), 1);
    EXPECT_EQ(recorded().texts(), QStringList{kRejecting + kRecordedNotPrinted});
    EXPECT_EQ(now(), recordedOnce());
    EXPECT_EQ(cups.pdfCount(), 0);

    // The doctor's reprint once the printer takes jobs: a copy, not a second record.
    ASSERT_TRUE(cups.acceptJobs("Rendelo")) << cups.error().toStdString();
    rp->Masolat->setChecked(true);
    EXPECT_EQ(printPrescription(false), 0);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    EXPECT_EQ(now(), recordedOnce());
    const auto pdf = cups.waitForPdf();
    ASSERT_TRUE(pdf) << cups.log().toStdString();
    const vmtest::PdfPage page = vmtest::readPrintedSheet(*pdf, false);
    EXPECT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    EXPECT_TRUE(wordsOf(page).contains(u("MÁSOLAT"))) << wordsOf(page).join(' ').toStdString();

    // A copy refused says only that.
    ASSERT_TRUE(cups.rejectJobs("Rendelo", kPaperOut)) << cups.error().toStdString();
    EXPECT_EQ(printPrescription(false), 0);
    EXPECT_EQ(recorded().texts(), QStringList{kRejecting + kCopyNotPrinted});
    EXPECT_EQ(printPrescription(true), 1);
    EXPECT_EQ(recorded().texts(), QStringList{kRejecting + kCopyNotPrinted});
    EXPECT_EQ(now(), recordedOnce());
}

// A stopped queue takes the job and holds it: recorded, and the doctor is
// told that the paper waits for the printer, by either road.
TEST_F(TvmPrintRoads, AStoppedQueueHoldsThePrescriptionAndSaysSo)
{
    ASSERT_TRUE(cups.stopQueue("Rendelo", kMaintenance)) << cups.error().toStdString();
    EXPECT_EQ(printPrescription(false), 0);
    EXPECT_EQ(recorded().texts(), QStringList{kHeld});
    EXPECT_EQ(now(), recordedOnce());
    EXPECT_EQ(printPrescription(true), 1);
    EXPECT_EQ(recorded().texts(), QStringList{kHeld});
    EXPECT_EQ(cups.waitingJobs().size(), 2);

    ASSERT_TRUE(cups.startQueue("Rendelo")) << cups.error().toStdString();
    for (int i = 0; i < 2; ++i) {
        const auto pdf = cups.waitForPdf();
        ASSERT_TRUE(pdf) << cups.log().toStdString();
        const vmtest::PdfPage page = vmtest::readPrintedSheet(*pdf, false);
        EXPECT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    }
}

// The print service makes the job but refuses its document: the item was
// recorded (the printer took jobs when asked), the doctor is told to print
// a copy, and no job is left in the queue to print later beside that copy.
TEST_F(TvmPrintRoads, AJobWhoseDocumentIsRefusedLeavesNothingToPrintLater)
{
    ASSERT_TRUE(takeNoDocuments(cups));
    EXPECT_EQ(printPrescription(false), 0);
    EXPECT_EQ(recorded().texts(), QStringList{kDocumentRefused + kRecordedNotPrinted});
    EXPECT_EQ(now(), recordedOnce());
    EXPECT_TRUE(cups.waitingJobs().isEmpty()) << cups.waitingJobs().join('|').toStdString();
    const std::vector<CupsServer::Job> jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_CANCELED);
}

// A queue that is gone: while the preview's print dialog is up, its job is
// refused (the item recorded before the preview); once gone there is no
// printer, and straight "Nyomtat és rögzít" records nothing.
TEST_F(TvmPrintRoads, AQueueThatIsGoneIsSaid)
{
    EXPECT_EQ(printPrescription(true, [&](QDialog *) { EXPECT_TRUE(cups.removeQueue("Rendelo")); }), 1);
    EXPECT_TRUE(refusedWith(recorded().texts(), kGone, kRecordedNotPrinted));
    EXPECT_EQ(now(), recordedOnce());

    EXPECT_EQ(printPrescription(false), 0);
    EXPECT_EQ(recorded().texts(), QStringList{kNoPrinter + kNotRecorded});
    EXPECT_EQ(now(), recordedOnce());
}

// The recommendation by both roads on the Letter queue: an A4 sheet whose
// last line (the signature's) is on it and whose table headings stand
// apart; a refusal is said by both roads.
TEST_F(TvmPrintRoads, TheRecommendationPrintsOnA4WithItsHeadingsApart)
{
    rp->RpSzakJav->click();
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "from the preview" : "straight");
        printRecommendation(preview);
        EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
        const auto pdf = cups.waitForPdf();
        ASSERT_TRUE(pdf) << cups.log().toStdString();
        const vmtest::PdfPage page = vmtest::readPrintedSheet(*pdf, false);
        ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
        const QFont arial = vm::report::font("Arial", 10);
        EXPECT_EQ(vmtest::lineAt(page, arial, 67.7, 239.2, 0.3),
                  u("Orvos saját kezu aláírása, valamint az orvosi bélyegzo azonosítható lenyomata"));
        EXPECT_TRUE(recommendationHeadingsApart(page));
    }

    ASSERT_TRUE(cups.rejectJobs("Rendelo", kPaperOut)) << cups.error().toStdString();
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "from the preview" : "straight");
        printRecommendation(preview);
        EXPECT_EQ(recorded().texts(), QStringList{kRejecting + kRecommendationNotPrinted});
    }
}

// The prescription's text prints whole, or the prescription is neither
// recorded nor printed. On each layout an extra text typed as long as the
// form's body holds prints every line at its place, and the record keeps
// it; one line more (it stayed off the paper, while the record kept it) is
// refused before anything is recorded, with the number of lines that would
// be lost and the first of them; no job goes to the printer.
TEST_F(TvmPrintRoads, ThePrescriptionsTextPrintsWholeOrNothingIsRecorded)
{
    for (int format = 0; format < 3; ++format) {
        SCOPED_TRACE(QStringLiteral("layout %1").arg(format).toStdString());
        start();
        rp->Mennyiseg->setText("2");
        rp->SzoAzon->setText("54321");   // the old form's specialist line begins at its place
        rp->RpFormat->setItemIndex(format);
        const vm::RpLayout layout = vm::RpLayoutFor(rp->PrintSettings());
        const vm::TRpForm &form = layout.oldForm ? static_cast<const vm::TRpForm &>(rp3) : rp2;
        const int room = vmtest::linesHeld(*form.RpTxt) - int(vm::RpBodyLines(rp->PrintData()).size());
        ASSERT_GT(room, 10);

        // The extra text typed line by line, as long as the body holds.
        vmtest::activate(w.get());
        rp->RpE->setFocus();
        for (int i = 1; i <= room; ++i) {
            if (i > 1)
                vmtest::press(Qt::Key_Return);
            vmtest::type(QStringLiteral("Sor %1 a recepten").arg(i));
        }
        ASSERT_EQ(rp->rpELines().size(), std::size_t(room));
        EXPECT_EQ(printPrescription(false), 0);
        EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
        const vmtest::PdfPage page = vmtest::nextPrintedSheet(cups, layout.landscape);
        ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
        EXPECT_EQ(form.RpTxt->lines.last(), QStringLiteral("Sor %1 a recepten").arg(room));
        // Every field, and each of the body's lines that is not empty, at its place.
        EXPECT_GT(CheckFields(page, form, layout), room + 5);
        const std::string saved = now();
        EXPECT_NE(saved.find("Sor " + std::to_string(room) + " a recepten;~"), std::string::npos);

        // One line more: refused, nothing recorded, nothing sent.
        vmtest::press(Qt::Key_Return);
        vmtest::type(QStringLiteral("Sor %1 a recepten").arg(room + 1));
        EXPECT_EQ(printPrescription(false), 0);
        EXPECT_EQ(recorded().texts(),
                  vmtest::bodyRefused(1, QStringLiteral("Sor %1 a recepten").arg(room + 1)));
        EXPECT_EQ(now(), saved);
        EXPECT_TRUE(cups.waitingJobs().isEmpty());
        EXPECT_EQ(cups.jobs().size(), std::size_t(format + 1));
    }
}

// The recommendation's free text as a doctor gathers it, twenty lines: a
// journal number with each of three drugs recommended, a medical aid sent
// from its page, and lines typed. The printed sheet has every line (it
// stopped after the twelfth), within the free text's box, and nothing is
// said.
TEST_F(TvmPrintRoads, TheRecommendationsFreeTextPrintsWhole)
{
    for (int i = 0; i < 3; ++i)
        rp->RpSzakJav->click();
    w->ShowTab(w->TabSe);
    auto *se = qobject_cast<vm::SePage *>(w->PageOn(w->TabSe));
    ASSERT_TRUE(se);
    se->SeTree->setCurrentItem(vmtest::nodeWithText(se->SeTree, u("Inhalátorok, porlasztók")));
    se->SeListaz->click();
    ASSERT_GT(se->SeList->count(), 0);
    QTest::mouseClick(se->SeList->viewport(), Qt::LeftButton, {},
                      se->SeList->visualItemRect(se->SeList->item(0)).center());
    se->SeToSzakjav->click();
    vm::SzjPage *szj = w->Szj();
    vmtest::activate(w.get());
    szj->SzakjavMemo->setFocus();
    szj->SzakjavMemo->moveCursor(QTextCursor::End);
    for (int i = 1; i <= 16; ++i) {
        vmtest::press(Qt::Key_Return);
        vmtest::type(QStringLiteral("Sor %1 a javaslathoz").arg(i));
    }
    const QStringList lines = szj->SzakjavMemo->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 20) << lines.join('|').toStdString();
    EXPECT_EQ(lines[3], u("PORLASZTÓ KOMPRESSZOROS\t"));

    printRecommendation(false);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    const vmtest::PdfPage page = vmtest::nextPrintedSheet(cups, false);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    QStringList words;
    for (const vmtest::PdfWord &word : page.words)
        if (word.top >= qrf.QRSzakjavMemo->top - 0.5 && word.top < 230.7 - 0.5) {
            EXPECT_LE(word.bottom, qrf.QRSzakjavMemo->top + qrf.QRSzakjavMemo->height + 0.5) << describe(word);
            words << word.text;
        }
    EXPECT_EQ(words.join(' '), lines.join(' ').simplified());
}

// The certificate prints whole on the queue's own paper; a refusal is said.
TEST_F(TvmPrintRoads, TheCertificatePrintsWithinThePaper)
{
    w->ShowTab(w->TabKgy);
    auto *kgy = qobject_cast<vm::KgyPage *>(w->PageOn(w->TabKgy));
    ASSERT_TRUE(kgy);
    recorded().clear();
    kgy->KgyPrint->click();
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    const auto pdf = cups.waitForPdf();
    ASSERT_TRUE(pdf) << cups.log().toStdString();
    const vmtest::PdfPage page = vmtest::readPdfWords(*pdf);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    EXPECT_NEAR(page.width, 215.9, 0.5);
    EXPECT_NEAR(page.height, 279.4, 0.5);
    EXPECT_TRUE(wordsOf(page).contains(u("Háziorvosi"))) << wordsOf(page).join(' ').toStdString();
    for (const vmtest::PdfWord &w : vmtest::wordsOffThePage(page))
        ADD_FAILURE() << "off the page: " << vmtest::describe(w);

    ASSERT_TRUE(cups.rejectJobs("Rendelo", kPaperOut)) << cups.error().toStdString();
    recorded().clear();
    kgy->KgyPrint->click();
    EXPECT_EQ(recorded().texts(), QStringList{kRejecting + kCertificateNotPrinted});
}

} // namespace
