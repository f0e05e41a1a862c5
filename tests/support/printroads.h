#pragma once
// Printing as the doctor does it, for the tests that print through a
// private print service: the preview's print button with its print dialog,
// what the doctor is told when the queue refuses, holds or lost the job,
// and what the printed pages are made of.

#include "platform/report.h"
#include "support/cupsserver.h"
#include "support/modal.h"
#include "support/pdftext.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace vmtest {

// lpadmin options of a queue whose paper is Letter.
inline const QStringList kLetterQueue = {"-o", "media-default=na_letter_8.5x11in", "-o", "PageSize=Letter"};

// The reasons the tests give their queue "Rendelo" for refusing jobs and
// for being stopped, and what the doctor is told then.
inline const QString kPaperOut = QString::fromUtf8("Kifogyott a papír");
inline const QString kMaintenance = QString::fromUtf8("Karbantartás");
inline const QString kNoPrinter = QString::fromUtf8(
    "Nincs nyomtató: a rendszerben nincs alapértelmezett nyomtató beállítva, vagy a nyomtatási szolgáltatás nem "
    "érhető el.");
inline const QString kRejecting = QString::fromUtf8("A(z) „Rendelo” nyomtató nem fogad nyomtatási feladatot.\r\n"
                                                    "A nyomtatási rendszer (CUPS) válasza: Kifogyott a papír");
// (CUPS's own words follow.)
inline const QString kGone =
    QString::fromUtf8("A(z) „Rendelo” nyomtató nem található.\r\nA nyomtatási rendszer (CUPS) válasza: ");
inline const QString kHeld = QString::fromUtf8(
    "A(z) „Rendelo” nyomtató le van állítva: a nyomtatás a sorában várakozik, és akkor készül el, amikor a "
    "nyomtatót újra elindítják. Ne nyomtassa ki újra.\r\nA nyomtatási rendszer (CUPS) válasza: Karbantartás");
// A job made whose document the service refused (takeNoDocuments).
inline const QString kDocumentRefused =
    QString::fromUtf8("A(z) „Rendelo” nyomtató nem vette át a nyomtatási feladatot.\r\n"
                      "A nyomtatási rendszer (CUPS) válasza: a nyomtatási feladat túl nagy.");
// What each print adds on a line of its own.
inline const QString kNotRecorded = QString::fromUtf8("\r\nA recept nem lett rögzítve.");
inline const QString kRecordedNotPrinted = QString::fromUtf8(
    "\r\nA recept rögzítve van, de nem lett kinyomtatva. Ne rögzítse újra: nyomtassa ki a „Másolat” bejelölésével.");
inline const QString kCopyNotPrinted = QString::fromUtf8("\r\nA másolat nem lett kinyomtatva.");
inline const QString kRecommendationNotPrinted = QString::fromUtf8("\r\nA javaslat nem lett kinyomtatva.");
inline const QString kCertificateNotPrinted = QString::fromUtf8("\r\nAz igazolás nem lett kinyomtatva.");

// A test with its own print service whose default printer "Rendelo" is
// set to Letter; skipped where no service can run.
class LetterQueueTest : public CupsTest {
protected:
    void SetUp() override
    {
        CupsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(cups.addPdfQueue("Rendelo", true, kLetterQueue)) << cups.error().toStdString();
    }
};

// The service made to take no request larger than 2 KB from now on (it
// reloads its settings, its queues kept): a print's job is made, and its
// document, a sheet of several KB, is refused as too large.
inline ::testing::AssertionResult takeNoDocuments(CupsServer &cups)
{
    const QString said = cups.run({QStringLiteral("cupsctl"), QStringLiteral("LimitRequestBody=2048")});
    // The new settings hold once the service says it has reloaded them.
    for (int i = 0; i < 100; ++i) {
        const QString log = cups.log();
        const qsizetype installed = log.lastIndexOf(QLatin1String("Installing config file"));
        if (installed >= 0 && log.indexOf(QLatin1String("reload complete"), installed) >= 0)
            return ::testing::AssertionSuccess();
        QThread::msleep(100);
    }
    return ::testing::AssertionFailure() << said.toStdString() << cups.log().toStdString();
}

// shown is one message that begins with refusal and ends with note.
inline ::testing::AssertionResult refusedWith(const QStringList &shown, const QString &refusal, const QString &note)
{
    if (shown.size() == 1 && shown[0].startsWith(refusal) && shown[0].endsWith(note) &&
        shown[0].size() >= refusal.size() + note.size())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << shown.join('|').toStdString();
}

// Answers the next print dialog of a preview: look sees it while it is up,
// then it is accepted, as the doctor presses its print button. The watch
// ends with the preview when no dialog came.
inline void onPrintDialog(QWidget *preview, std::function<void(QDialog *)> look = {})
{
    auto *timer = new QTimer(preview);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->objectName() == QLatin1String(vm::report::kPrintDialog)) {
            timer->stop();
            timer->deleteLater();
            if (look)
                look(dialog);
            dialog->accept();
        }
    });
    timer->start();
}

// Prints from the next preview that comes up: its print button, the print
// dialog (seen by look) accepted; then the preview is closed, unless the
// print closed it already. *shown counts the previews.
inline void printFromNextPreview(std::function<void(QDialog *)> look = {}, int *shown = nullptr)
{
    onModal([look = std::move(look), shown](QWidget *preview) {
        if (shown)
            ++*shown;
        auto *print = preview->findChild<QAction *>(QString::fromLatin1(vm::report::kPreviewPrintAction));
        if (!print) {
            ADD_FAILURE() << "the preview has no print button";
            return;
        }
        onPrintDialog(preview, look);
        print->trigger();
    });
}

// The paper a print dialog names, and the printer chosen in it.
inline QString offeredPaper(const QDialog *dialog)
{
    const auto *paper = dialog->findChild<QLabel *>(QStringLiteral("Paper"));
    return paper ? paper->text() : QString();
}
inline QString chosenPrinter(const QDialog *dialog)
{
    const auto *printer = dialog->findChild<QComboBox *>(QStringLiteral("Printer"));
    return printer ? printer->currentText() : QString();
}

// The next sheet the queue writes, read back in the sheet's own
// coordinates; error set when none came or it is not A4.
inline PdfPage nextPrintedSheet(CupsServer &cups, bool landscape)
{
    const auto pdf = cups.waitForPdf();
    if (pdf)
        return readPrintedSheet(*pdf, landscape);
    PdfPage none;
    none.error = QStringLiteral("no sheet came: ") + cups.log();
    return none;
}

// What the doctor is told when the prescription's text would not print
// whole: how many lines would be lost, the first of them, and that the
// data are wrong.
inline QStringList bodyRefused(int lines, const QString &first)
{
    return {QString::fromUtf8("A recept szövegéből %1 sor nem férne rá a vényre, ezért a vény nem nyomtatható. Az "
                              "első lemaradó sor: „%2”. Rövidítse a recepten megjelenítendő további szöveget!")
                .arg(lines)
                .arg(first),
            QString::fromUtf8("Hibás adatok!")};
}

// A memo's lines as a printer lays them out (1200 dots to the inch, no
// screen hinting): millimetres between them, and how many of them its
// height holds whole.
inline double lineSpacingMm(const QFont &font)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(int(1200 / 0.0254));
    device.setDotsPerMeterY(int(1200 / 0.0254));
    return QFontMetricsF(font, &device).lineSpacing() * 25.4 / 1200;
}
inline int linesHeld(const vm::report::Memo &memo)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(int(1200 / 0.0254));
    device.setDotsPerMeterY(int(1200 / 0.0254));
    const double lineMm = QFontMetricsF(memo.font, &device).height() * 25.4 / 1200;
    return int((memo.height - lineMm) / lineSpacingMm(memo.font)) + 1;
}

inline std::string describe(const PdfWord &w)
{
    return QStringLiteral("\"%1\" (%2-%3, %4-%5)")
        .arg(w.text)
        .arg(w.left, 0, 'f', 1)
        .arg(w.right, 0, 'f', 1)
        .arg(w.top, 0, 'f', 1)
        .arg(w.bottom, 0, 'f', 1)
        .toStdString();
}

// The table headings of a printed recommendation (between its headings'
// top and its first item): every heading word stands alone, and no two
// overlap. A heading that runs into the next is read as one word with it
// ("módjaadagolása"). (Words with ő or ű come back from the print service
// cut at that letter, so only the others are looked for.)
inline ::testing::AssertionResult recommendationHeadingsApart(const PdfPage &page)
{
    std::vector<PdfWord> headings;
    QStringList texts;
    for (const PdfWord &w : page.words)
        if (w.top > 108 && w.bottom < 120.7) {
            headings.push_back(w);
            texts << w.text;
        }
    std::string faults;
    for (const char *word : {"BNO", "kód", "hatóanyaga", "beviteli", "módja", "adagolása", "Emelt", "EÜ.", "tér.",
                             "köt", "Kiemelt", "100%", "Javaslat", "tám.", "mért.", "ind.", "pont"})
        if (!texts.contains(QString::fromUtf8(word)))
            faults += std::string("no heading word \"") + word + "\" alone; ";
    for (std::size_t i = 0; i < headings.size(); ++i)
        for (std::size_t j = i + 1; j < headings.size(); ++j) {
            const PdfWord &a = headings[i], &b = headings[j];
            constexpr double kHair = 0.05;   // millimetres
            if (std::min(a.right, b.right) - std::max(a.left, b.left) > kHair &&
                std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kHair)
                faults += describe(a) + " overlaps " + describe(b) + "; ";
        }
    if (faults.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults << "headings: " << texts.join(' ').toStdString();
}

// The words of a page that lie outside it, wholly or in part.
inline std::vector<PdfWord> wordsOffThePage(const PdfPage &page)
{
    std::vector<PdfWord> out;
    for (const PdfWord &w : page.words)
        if (w.left < 0 || w.top < 0 || w.right > page.width || w.bottom > page.height)
            out.push_back(w);
    return out;
}

} // namespace vmtest
