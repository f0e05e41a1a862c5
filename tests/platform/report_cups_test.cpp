// Forms printed through a real print service: the job goes from Qt's print
// support to a private cupsd and its PDF printer, and the PDF that the
// queue writes is read back.
#include "platform/report.h"

#include "platform/barcode.h"
#include "support/barcodes.h"
#include "support/cupsserver.h"
#include "support/pdftext.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

using vm::report::kMmPerPixel;

using ReportCups = vmtest::CupsTest;

// A queue whose paper is Letter still gets an A4 sheet, in either
// orientation, with every control at its place plus the offsets.
TEST_F(ReportCups, PrintsDirectlyOnA4AtTheOffsets)
{
    ASSERT_TRUE(cups.addPdfQueue("Rendelo", true, {"-o", "media-default=na_letter_8.5x11in", "-o", "PageSize=Letter"}))
        << cups.error().toStdString();
    EXPECT_EQ(vm::report::defaultPrinterName(), "Rendelo");

    const QFont mono = vm::report::font("Courier New", 9);
    vm::report::Form form;
    form.title = "Velmora próba";
    form.addLabel("name", 10.1, 41.3, vm::report::font("Courier New", 9))->text = "KOVÁCS MÁRIA";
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
