// Forms printed through a real print service: the job goes through libcups
// to a private cupsd and its PDF printer, and the PDF that the queue writes
// is read back; the queue refusing, stopped or gone is said, never silent.
#include "platform/report.h"

#include "platform/barcode.h"
#include "platform/recordingdialogs.h"
#include "platform/text.h"
#include "platform/testutil.h"
#include "support/barcodes.h"
#include "support/cupsserver.h"
#include "support/keys.h"
#include "support/pdftext.h"
#include "support/printroads.h"
#include "support/qtprinters.h"

#include <QTest>
#include <QTextDocument>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <vector>

using vm::report::kMmPerPixel;

namespace {

vm::RecordingDialogs &recorded()
{
    return static_cast<vm::RecordingDialogs &>(vm::dialogs());
}

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

template <typename Fn>
QString reportErrorOf(Fn fn)
{
    return vm::text::fromCp1250(vmtest::errorOf<vm::report::ReportError>(fn));
}

// A one-label form and a queue that prints on Letter unless told otherwise.
class ReportCups : public vmtest::LetterQueueTest {
protected:
    void SetUp() override
    {
        vmtest::LetterQueueTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        form.title = u("Velmora próba");
        form.addLabel("name", 10.1, 41.3, mono)->text = u("KOVÁCS MÁRIA");
        recorded().clear();
    }

    const QFont mono = vm::report::font("Courier New", 9);
    vm::report::Form form;
};

} // namespace

// A queue whose paper is Letter still gets an A4 sheet, in either
// orientation, with every control at its place plus the offsets.
TEST_F(ReportCups, PrintsDirectlyOnA4AtTheOffsets)
{
    EXPECT_EQ(vm::report::defaultPrinterName(), "Rendelo");
    form.addLabel("date", 67.7, 68.8, vm::report::font("Courier New", 9))->text = "2 0 2 4 0 3 0 5";
    auto *bar = form.addBarCode("bar", 23.3, 150.0, 6.35);
    bar->fontText = {char(0xCD), vm::barcode::fontChar(12), vm::barcode::fontChar(34), vm::barcode::fontChar((105 + 12 + 68) % 103),
                     char(0xCE)};

    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(orientation == QPageLayout::Portrait ? "portrait" : "landscape");
        form.orientation = orientation;
        const int dx = orientation == QPageLayout::Portrait ? 40 : 655, dy = -5;
        {
            const vm::report::Shifted moved(form, dx, dy);
            form.print();
        }
        const auto pdf = cups.waitForPdf();
        ASSERT_TRUE(pdf) << cups.log().toStdString();

        // The paper is A4 (portrait: a landscape sheet comes turned on it).
        const vmtest::PdfPage page = vmtest::readPrintedSheet(*pdf, orientation == QPageLayout::Landscape);
        ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
        EXPECT_EQ(vmtest::lineAt(page, mono, 10.1 + dx * kMmPerPixel, 41.3 + dy * kMmPerPixel, 0.3), "KOVÁCS MÁRIA");
        EXPECT_EQ(vmtest::lineAt(page, mono, 67.7 + dx * kMmPerPixel, 68.8 + dy * kMmPerPixel, 0.3), "2 0 2 4 0 3 0 5");
        QString error;
        EXPECT_EQ(vmtest::decodeCode128InPdf(*pdf, &error), std::vector<std::string>{"1234"}) << error.toStdString();
    }
}

// The preview's print button: a print dialog on the default printer that
// names A4 as the paper, then the sheet goes as print() sends it, on A4 in
// its own orientation on a Letter queue.
TEST_F(ReportCups, ThePreviewPrintsOnA4Too)
{
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(orientation == QPageLayout::Portrait ? "portrait" : "landscape");
        form.orientation = orientation;
        QString offered, printer;
        const auto look = [&](QDialog *d) {
            offered = vmtest::offeredPaper(d);
            printer = vmtest::chosenPrinter(d);
        };
        if (orientation == QPageLayout::Portrait) {
            vmtest::printFromNextPreview(look);
        } else {
            // By the keyboard: Ctrl+P.
            vmtest::onModal([&](QWidget *preview) {
                vmtest::onPrintDialog(preview, look);
                QApplication::setActiveWindow(preview);
                QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
            });
        }
        EXPECT_NO_THROW(form.preview());
        EXPECT_EQ(printer, "Rendelo");
        EXPECT_EQ(offered, orientation == QPageLayout::Portrait ? u("A4, álló") : u("A4, fekvő"));
        const auto pdf = cups.waitForPdf();
        ASSERT_TRUE(pdf) << cups.log().toStdString();
        const vmtest::PdfPage page = vmtest::readPrintedSheet(*pdf, orientation == QPageLayout::Landscape);
        ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
        EXPECT_EQ(vmtest::lineAt(page, mono, 10.1, 41.3, 0.3), u("KOVÁCS MÁRIA"));
    }
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// A queue that takes no jobs: the check before acting says so, with the
// printer's name and its own reason, and a print by either road is refused
// in the same words; nothing comes out.
TEST_F(ReportCups, ARefusingQueueIsNamedWithItsReason)
{
    ASSERT_TRUE(cups.rejectJobs("Rendelo", u("Kifogyott a papír"))) << cups.error().toStdString();
    const QString refused = u("A(z) „Rendelo” nyomtató nem fogad nyomtatási feladatot.\r\n"
                              "A nyomtatási rendszer (CUPS) válasza: Kifogyott a papír");
    EXPECT_EQ(reportErrorOf([] { vm::report::requireDefaultPrinter(); }), refused);
    EXPECT_EQ(reportErrorOf([&] { form.print(); }), refused);
    int previews = 0;
    vmtest::printFromNextPreview({}, &previews);
    EXPECT_EQ(reportErrorOf([&] { form.preview(); }), refused);
    EXPECT_EQ(previews, 1);

    // The caller's word on what the failure means for its item.
    EXPECT_EQ(reportErrorOf([&] { vm::report::explainFailure([&] { form.print(); }, vm::text::cp("Nincs kész.")); }),
              refused + u("\r\nNincs kész."));
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    EXPECT_TRUE(cups.waitingJobs().isEmpty()) << cups.waitingJobs().join('|').toStdString();
    EXPECT_EQ(cups.pdfCount(), 0);
}

// A stopped queue takes the job and holds it: the print is no failure, but
// the user is told that the paper waits until the printer is started.
TEST_F(ReportCups, AStoppedQueueHoldsTheJobAndSaysSo)
{
    ASSERT_TRUE(cups.stopQueue("Rendelo", u("Karbantartás"))) << cups.error().toStdString();
    EXPECT_NO_THROW(vm::report::requireDefaultPrinter());
    EXPECT_NO_THROW(form.print());
    ASSERT_EQ(recorded().texts().size(), 1u);
    EXPECT_TRUE(recorded().texts()[0].startsWith(u("A(z) „Rendelo” nyomtató le van állítva: a nyomtatás a sorában "
                                                   "várakozik")))
        << recorded().texts()[0].toStdString();
    EXPECT_TRUE(recorded().texts()[0].endsWith(u("A nyomtatási rendszer (CUPS) válasza: Karbantartás")))
        << recorded().texts()[0].toStdString();
    EXPECT_EQ(cups.waitingJobs().size(), 1);

    ASSERT_TRUE(cups.startQueue("Rendelo")) << cups.error().toStdString();
    const auto pdf = cups.waitForPdf();
    ASSERT_TRUE(pdf) << cups.log().toStdString();
    const vmtest::PdfPage page = vmtest::readPrintedSheet(*pdf, false);
    EXPECT_TRUE(page.error.isEmpty()) << page.error.toStdString();
}

// A queue that is gone: before the print there is no default printer any
// more; while the print dialog of the preview is up it is the chosen
// printer that is gone.
TEST_F(ReportCups, AQueueThatIsGoneIsSaid)
{
    vmtest::printFromNextPreview([&](QDialog *) { EXPECT_TRUE(cups.removeQueue("Rendelo")); });
    const QString gone = reportErrorOf([&] { form.preview(); });
    EXPECT_TRUE(gone.startsWith(u("A(z) „Rendelo” nyomtató nem található.\r\nA nyomtatási rendszer (CUPS) válasza: ")))
        << gone.toStdString();

    EXPECT_EQ(vm::report::defaultPrinterName(), "");
    const QString none = u("Nincs nyomtató: a rendszerben nincs alapértelmezett nyomtató beállítva, "
                           "vagy a nyomtatási szolgáltatás nem érhető el.");
    EXPECT_EQ(reportErrorOf([] { vm::report::requireDefaultPrinter(); }), none);
    EXPECT_EQ(reportErrorOf([&] { form.print(); }), none);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    EXPECT_EQ(cups.pdfCount(), 0);
}

// What the service says is quoted in Hungarian: its own English words for
// a state the sentence already names (a queue stopped or refusing without
// a reason given) are left out, and its answer to a request is told by
// what it means, not in libcups's English.
TEST_F(ReportCups, TheServiceIsQuotedInHungarian)
{
    const QString stopped = u("A(z) „Rendelo” nyomtató le van állítva: a nyomtatás a sorában várakozik, és akkor "
                              "készül el, amikor a nyomtatót újra elindítják. Ne nyomtassa ki újra.");
    const QString refusing = u("A(z) „Rendelo” nyomtató nem fogad nyomtatási feladatot.");
    const QString gone = u("A(z) „Rendelo” nyomtató nem található.\r\n"
                           "A nyomtatási rendszer (CUPS) válasza: nincs ilyen nevű nyomtató.");

    cups.run({"cupsdisable", "Rendelo"});   // no reason: the service says "Paused"
    EXPECT_NO_THROW(form.print());
    EXPECT_EQ(recorded().texts().join('|').toStdString(), stopped.toStdString());
    ASSERT_TRUE(cups.startQueue("Rendelo")) << cups.error().toStdString();
    ASSERT_TRUE(cups.waitForPdf()) << cups.log().toStdString();

    cups.run({"cupsreject", "Rendelo"});   // no reason: "Rejecting Jobs"
    EXPECT_EQ(reportErrorOf([] { vm::report::requireDefaultPrinter(); }).toStdString(), refusing.toStdString());
    EXPECT_EQ(reportErrorOf([&] { form.print(); }).toStdString(), refusing.toStdString());
    ASSERT_TRUE(cups.acceptJobs("Rendelo")) << cups.error().toStdString();

    vmtest::printFromNextPreview([&](QDialog *) { EXPECT_TRUE(cups.removeQueue("Rendelo")); });
    EXPECT_EQ(reportErrorOf([&] { form.preview(); }).toStdString(), gone.toStdString());
}

// A service that takes the connection but never answers (hung, or a print
// server gone quiet on the network): every print gives up on it within a
// bounded wait and says there is no service, instead of holding the window
// for minutes. The three run at once, each on its own thread.
TEST_F(ReportCups, AServiceThatDoesNotAnswerIsGivenUp)
{
    ASSERT_TRUE(cups.hang()) << cups.error().toStdString();
    QTextDocument document(u("Igazolás"));
    std::vector<std::future<QString>> prints;
    prints.push_back(std::async(std::launch::async, [] { return reportErrorOf([] { vm::report::requireDefaultPrinter(); }); }));
    prints.push_back(std::async(std::launch::async, [&] { return reportErrorOf([&] { form.print(); }); }));
    prints.push_back(std::async(std::launch::async, [&] {
        return reportErrorOf([&] { vm::report::printDocument(document, u("Igazolás")); });
    }));
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);   // libcups alone waits a minute
    for (auto &print : prints) {
        ASSERT_EQ(print.wait_until(bound), std::future_status::ready);
        EXPECT_EQ(print.get(), vmtest::kNoPrinter);
    }
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    ASSERT_TRUE(cups.wake()) << cups.error().toStdString();
    EXPECT_EQ(cups.pdfCount(), 0);
}

// The service goes quiet while the preview is up: its print gives up on
// the listing of printers within one bounded wait, as the direct print does,
// not once for every request that listing and the check after it make.
TEST_F(ReportCups, AServiceGoneQuietUnderThePreviewIsGivenUpOnce)
{
    vmtest::onModal([&](QWidget *preview) {
        ASSERT_TRUE(cups.hang()) << cups.error().toStdString();
        if (auto *print = preview->findChild<QAction *>(QString::fromLatin1(vm::report::kPreviewPrintAction)))
            print->trigger();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(reportErrorOf([&] { form.preview(); }), vmtest::kNoPrinter);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(25));   // a wait each: half a minute
    ASSERT_TRUE(cups.wake()) << cups.error().toStdString();
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    EXPECT_EQ(cups.pdfCount(), 0);
}

// A rich edit's text in a font given in screen pixels prints at the size
// the screen shows it (13 pixels at 96 per inch: 9.75 points), its long
// lines wrapped within the queue's own paper.
TEST_F(ReportCups, ADocumentPrintsAtItsScreenSizeWithinThePaper)
{
    QTextDocument document;
    QFont sans("Liberation Sans");
    sans.setPixelSize(13);
    document.setDefaultFont(sans);
    // (Letters beyond Latin-1 come back from the print service's PDF as
    // glyphs without text: the line has none.)
    const QString longLine = u("Kijelentem, hogy az igazolásban feltüntetett gyógyító ellátásra vonatkozó szükséglet "
                               "kizárólag a közgyógyellátást igénylő személy orvosi dokumentációjában igazolt "
                               "kezelése alapján került megállapításra.")
                                 .remove(QChar(0x0151));
    document.setPlainText(u("Háziorvosi igazolás\n") + longLine);
    vm::report::printDocument(document, QString());
    const auto pdf = cups.waitForPdf();
    ASSERT_TRUE(pdf) << cups.log().toStdString();
    const vmtest::PdfPage page = vmtest::readPdfWords(*pdf);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    EXPECT_NEAR(page.width, 215.9, 0.5);   // the queue's Letter
    EXPECT_NEAR(page.height, 279.4, 0.5);
    for (const vmtest::PdfWord &w : vmtest::wordsOffThePage(page))
        ADD_FAILURE() << "off the page: " << vmtest::describe(w);
    QStringList words;
    for (const vmtest::PdfWord &w : page.words) {
        if (w.text.isEmpty())
            continue;
        words << w.text;
        EXPECT_NEAR(vmtest::pointSize(page, w, sans), 9.75, 0.3) << vmtest::describe(w);
    }
    EXPECT_TRUE(words.join(' ').contains(longLine)) << words.join(' ').toStdString();
}

// The number of copies typed into the preview's print dialog is what the
// service is asked for, two as well as three: one sheet sent, the copies
// made by the service.
TEST_F(ReportCups, ThePreviewAsksTheServiceForTheCopiesTyped)
{
    for (const char *copies : {"2", "3"}) {
        SCOPED_TRACE(copies);
        QString field;
        vmtest::printFromNextPreview([&](QDialog *dialog) {
            // Tab from the printer to the number of copies, and type it.
            vmtest::activate(dialog);
            vmtest::tab();
            if (const QWidget *w = vmtest::focused())
                field = w->objectName();
            vmtest::type(copies);
        });
        EXPECT_NO_THROW(form.preview());
        EXPECT_EQ(field, "Copies");
        ASSERT_TRUE(cups.waitForPdf()) << cups.log().toStdString();
    }
    std::vector<int> asked;
    for (const vmtest::CupsServer::Job &job : cups.jobs())
        asked.push_back(job.copies);
    EXPECT_EQ(asked, (std::vector<int>{2, 3}));
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
}

// A print service that makes the job but refuses its document (too large
// for it): the job it made is cancelled, by either road, so that it does
// not wait in the queue to print later, after the doctor has printed the
// sheet again; the doctor is told that the printer did not take it.
TEST_F(ReportCups, AJobWhoseDocumentIsRefusedIsCancelled)
{
    ASSERT_TRUE(vmtest::takeNoDocuments(cups));
    EXPECT_EQ(reportErrorOf([&] { form.print(); }).toStdString(), vmtest::kDocumentRefused.toStdString());
    vmtest::printFromNextPreview();
    EXPECT_EQ(reportErrorOf([&] { form.preview(); }).toStdString(), vmtest::kDocumentRefused.toStdString());

    const std::vector<vmtest::CupsServer::Job> jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 2u);   // both were made before their document was refused
    for (const vmtest::CupsServer::Job &job : jobs)
        EXPECT_EQ(job.state, IPP_JSTATE_CANCELED) << job.id;
    EXPECT_TRUE(cups.waitingJobs().isEmpty()) << cups.waitingJobs().join('|').toStdString();
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    EXPECT_EQ(cups.pdfCount(), 0);
}
