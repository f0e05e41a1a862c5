#include "platform/report.h"

#include "platform/barcode.h"
#include "platform/testutil.h"
#include "platform/text.h"
#include "support/barcodes.h"
#include "support/modal.h"
#include "support/pdftext.h"
#include "support/qtprinters.h"

#include <QAction>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPrintPreviewWidget>
#include <cmath>
#include <set>

using vm::report::Form;
using vm::report::kMmPerPixel;

namespace {

class Report : public vmtest::TempDirTest {
protected:
    // Writes the form as a PDF and reads its words back.
    vmtest::PdfPage pdfWords(const Form &form)
    {
        const QString path = QString::fromStdString(dir) + "/form.pdf";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(form.toPdf());
        f.close();
        return vmtest::readPdfWords(path);
    }
};

} // namespace

TEST(ReportFonts, CourierNewAndArialHaveTheirMetricTwins)
{
    EXPECT_EQ(QFontInfo(vm::report::font("Courier New", 9)).family(), "Liberation Mono");
    EXPECT_EQ(QFontInfo(vm::report::font("Arial", 8)).family(), "Liberation Sans");
}

TEST_F(Report, OffsetsMoveEveryControlAndComeOffExactly)
{
    Form form;
    auto *a = form.addLabel("a", 10.1, 41.3, vm::report::font("Courier New", 9));
    auto *band = form.addBand("band", 5, 4, 0);
    auto *memo = form.addMemo("memo", 10.1, 95.2, 87, vm::report::font("Courier New", 9));
    {
        const vm::report::Shifted moved(form, 40, -5);
        for (const auto *c : std::initializer_list<const vm::report::Control *>{a, band, memo}) {
            EXPECT_DOUBLE_EQ(c->leftMm(), c->left + 40 * kMmPerPixel) << c->name.toStdString();
            EXPECT_DOUBLE_EQ(c->topMm(), c->top - 5 * kMmPerPixel) << c->name.toStdString();
        }
    }
    try {
        const vm::report::Shifted moved(form, 655, 8);
        throw vm::report::ReportError("no printer");
    } catch (const vm::report::ReportError &) {
    }
    for (const auto &c : form.controls()) {
        EXPECT_EQ(c->leftMm(), c->left);
        EXPECT_EQ(c->topMm(), c->top);
    }
}

// Text lands at its control's place plus the offsets; a memo keeps to its
// height; the sheet is A4 in either orientation.
TEST_F(Report, PdfPutsTextWhereTheControlsStand)
{
    const QFont mono = vm::report::font("Courier New", 9), arial = vm::report::font("Arial", 8);
    Form form;
    form.addLabel("name", 10.1, 41.3, mono)->text = "KOVÁCS MÁRIA";
    form.addLabel("note", 8.5, 174.6, arial)->text = "Szak.jav.psz:12345";
    auto *memo = form.addMemo("memo", 10.1, 95.2, 11.0, vm::report::font("Courier New", 9));
    memo->lines = {"/", "ELSO SOR", "MASODIK", "NEGYEDIK"};   // 3.6 mm a line: three fit in 11 mm
    form.moveBy(40, -5);
    const double dx = 40 * kMmPerPixel, dy = -5 * kMmPerPixel;

    const vmtest::PdfPage page = pdfWords(form);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    EXPECT_NEAR(page.width, 210, 0.1);
    EXPECT_NEAR(page.height, 297, 0.1);
    EXPECT_EQ(vmtest::lineAt(page, mono, 10.1 + dx, 41.3 + dy, 0.05), "KOVÁCS MÁRIA");
    EXPECT_EQ(vmtest::lineAt(page, arial, 8.5 + dx, 174.6 + dy, 0.05), "Szak.jav.psz:12345");
    EXPECT_EQ(vmtest::lineAt(page, mono, 10.1 + dx, 95.2 + dy, 0.05), "/");
    QStringList all;
    for (const auto &w : page.words)
        all << w.text;
    EXPECT_TRUE(all.contains("MASODIK"));
    EXPECT_FALSE(all.contains("NEGYEDIK"));

    form.orientation = QPageLayout::Landscape;
    const vmtest::PdfPage wide = pdfWords(form);
    EXPECT_NEAR(wide.width, 297, 0.1);
    EXPECT_NEAR(wide.height, 210, 0.1);
    EXPECT_EQ(vmtest::lineAt(wide, mono, 10.1 + dx, 41.3 + dy, 0.05), "KOVÁCS MÁRIA");
}

TEST_F(Report, MemoWrapsBetweenWordsOnlyWhenAskedTo)
{
    Form form;
    auto *memo = form.addMemo("memo", 12.7, 179.9, 40, vm::report::font("Arial", 10));
    memo->lines = {"Naplószám: 2024/0312 a javaslat három hónapig érvényes, ismételt vizsgálat után"};
    memo->width = 60;
    memo->wordWrap = true;
    vmtest::PdfPage page = pdfWords(form);
    std::set<double> tops;
    for (const auto &w : page.words) {
        tops.insert(std::round(w.top * 10) / 10);
        EXPECT_LE(w.right, 12.7 + 60 + 0.01) << w.text.toStdString();
    }
    EXPECT_GE(tops.size(), 2u);

    memo->wordWrap = false;
    memo->width = 0;
    page = pdfWords(form);
    tops.clear();
    for (const auto &w : page.words)
        tops.insert(std::round(w.top * 10) / 10);
    EXPECT_EQ(tops.size(), 1u);
}

// A memo prints the lines its height holds and names the others: the PDF
// has exactly the lines that leftOff() does not name. With shrinkToFit, the
// twenty lines of a 48 mm box (twelve at 10 points) print whole in a
// smaller size, wrapped lines too; only what even the smallest size leaves
// off is named.
TEST_F(Report, AMemoPrintsWhatItDoesNotNameAsLeftOff)
{
    struct Case {
        int lines;
        bool shrink;
        bool whole;   // every line printed
    } cases[] = {
        {12, false, false}, {20, false, false}, {20, true, true}, {29, true, true}, {80, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 lines, %2").arg(c.lines).arg(c.shrink ? "shrinking" : "at 10 pt").toStdString());
        Form form;
        auto *memo = form.addMemo("memo", 12.7, 179.9, 48.0, vm::report::font("Arial", 10));
        memo->width = 185.0;
        memo->wordWrap = true;
        memo->shrinkToFit = c.shrink;
        for (int i = 1; i <= c.lines; ++i)
            memo->lines << QStringLiteral("Sor%1").arg(i, 2, 10, QLatin1Char('0'));
        // A line that wraps at 10 points.
        memo->lines[1] = QString::fromUtf8("Sor02 ") + QString::fromUtf8("vércukormérő tesztcsík ").repeated(6).trimmed();
        const QStringList left = memo->leftOff();
        EXPECT_EQ(left.isEmpty(), c.whole) << left.join('|').toStdString();

        const vmtest::PdfPage page = pdfWords(form);
        ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
        QStringList printed, expected;
        for (const auto &w : page.words) {
            if (w.text.startsWith("Sor"))
                printed << w.text;
            EXPECT_LE(w.bottom, 179.9 + 48.0 + 0.5) << w.text.toStdString();
        }
        for (const QString &line : memo->lines)
            if (!left.contains(line) && !left.contains(line.section(' ', 0, 0)))
                expected << line.section(' ', 0, 0);
        EXPECT_EQ(printed, expected);
        if (!c.whole)
            EXPECT_EQ(left.last(), memo->lines.last());
    }
}

// A cell prints its whole text within its box: broken between words, and
// in a smaller size where the lines or a word would not fit.
TEST_F(Report, ACellPrintsItsWholeTextInItsBox)
{
    struct Case {
        const char *text;
        double width, height;
    } cases[] = {
        {"naponta 2x1 tabletta étkezés után", 20.0, 12.7},   // a dosage of three lines
        {"KITÖLTENDŐ", 18.6, 12.7},                          // one word wider than the box at 10 pt
        {"KITÖLTENDŐ", 20.0, 4.5},                           // one line's height
        {"6 hónap", 18.6, 4.5},                              // fits as it is
        {"Üres BNO", 11.4, 6.3},
    };
    const QFont arial = vm::report::font("Arial", 10);
    for (const Case &c : cases) {
        Form form;
        auto *cell = form.addLabel("cell", 95.0, 127.0, arial);
        cell->text = QString::fromUtf8(c.text);
        cell->width = c.width;
        cell->height = c.height;
        const vmtest::PdfPage page = pdfWords(form);
        ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
        QStringList words;
        for (const auto &w : page.words) {
            words << w.text;
            EXPECT_GE(w.left, 95.0 - 0.05) << c.text << " " << w.text.toStdString();
            EXPECT_LE(w.right, 95.0 + c.width + 0.05) << c.text << " " << w.text.toStdString();
            EXPECT_GE(w.top, 127.0 - 0.5) << c.text;
            EXPECT_LE(w.bottom, 127.0 + c.height + 0.5) << c.text;
        }
        EXPECT_EQ(words.join(' '), QString::fromUtf8(c.text)) << c.text;
    }

    // A text that fits keeps its size; a label without a height is one clipped line.
    Form form;
    auto *cell = form.addLabel("cell", 95.0, 127.0, arial);
    cell->text = QStringLiteral("6 hónap");
    cell->width = 18.6;
    cell->height = 4.5;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(int(std::lround(1200 / 0.0254)));
    device.setDotsPerMeterY(int(std::lround(1200 / 0.0254)));
    const auto fitted = cell->fitted(&device, 1200 / 25.4);
    EXPECT_EQ(fitted.font.pointSizeF(), 10.0);
    EXPECT_EQ(fitted.lines, QStringList{QString::fromUtf8("6 hónap")});
}

TEST_F(Report, BarCodeOnTheSheetReadsBackAtItsPlace)
{
    Form form;
    auto *bar = form.addBarCode("BarCode", 23.3, 190.5, 6.35);
    const std::string digits = "06512345678873100011234567890020000000008060";
    bar->fontText = std::string(1, vm::barcode::fontChar(vm::barcode::kStartC));
    long sum = vm::barcode::kStartC;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const int v = std::stoi(digits.substr(i, 2));
        bar->fontText += vm::barcode::fontChar(v);
        sum += long(i / 2 + 1) * v;
    }
    bar->fontText += vm::barcode::fontChar(int(sum % 103));
    bar->fontText += vm::barcode::fontChar(vm::barcode::kStop);

    const QImage image = form.toImage(300);
    EXPECT_EQ(vmtest::decodeCode128(image), std::vector<std::string>{digits});
    // The first bar after the ten-module quiet zone, at 300 dpi.
    const int row = int(std::lround((190.5 + 3) * 300 / 25.4));
    int firstDark = -1;
    for (int x = 0; x < image.width() && firstDark < 0; ++x)
        if (qGray(image.pixel(x, row)) < 128)
            firstDark = x;
    EXPECT_NEAR(firstDark * 25.4 / 300, 23.3 + 10 * 0.254, 0.1);
}

// Without any print service: print() says so, the preview still shows.
TEST_F(Report, NoPrinterIsAClearErrorAndThePreviewStillWorks)
{
    Form form;
    form.title = "Recept";
    form.addLabel("name", 10.1, 41.3, vm::report::font("Courier New", 9))->text = "KOVÁCS MÁRIA";
    EXPECT_TRUE(vm::report::defaultPrinterName().isEmpty());
    const std::string error = vmtest::errorOf<vm::report::ReportError>([&] { form.print(); });
    EXPECT_EQ(vm::text::fromCp1250(error),
              "Nincs nyomtató: a rendszerben nincs alapértelmezett nyomtató beállítva, "
              "vagy a nyomtatási szolgáltatás nem érhető el.");

    QString shownTitle;
    bool preview = false;
    vmtest::onModal([&](QWidget *w) {
        preview = w->findChild<QPrintPreviewWidget *>() != nullptr &&
                  w->findChild<QAction *>(vm::report::kPreviewPrintAction) != nullptr;
        shownTitle = w->windowTitle();
    });
    form.preview();
    EXPECT_TRUE(preview);
    EXPECT_EQ(shownTitle, "Recept");

    // Its print button says the same, and the preview goes.
    vmtest::onModal([](QWidget *w) { w->findChild<QAction *>(vm::report::kPreviewPrintAction)->trigger(); });
    EXPECT_EQ(vmtest::errorOf<vm::report::ReportError>([&] { form.preview(); }), error);
}
