// The sample prescription printed "directly", as a doctor prints it, through
// a real print service (a private cupsd with a cups-pdf queue as the default
// printer), on each layout: every field of the chosen form within 0.3 mm of
// its place plus the doctor's offsets in the PDF the queue writes, and the
// barcode on the page rendered at 300 dpi read back by zbarimg.
#include "rpprintdata.h"

#include "platform/report.h"
#include "single/forms/Rp2f.h"
#include "single/forms/Rp3u.h"
#include "support/barcodes.h"
#include "support/cupsserver.h"
#include "support/pdftext.h"
#include "support/qtprinters.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr double kTolerance = 0.3;   // millimetres

struct Layout {
    const char *name;
    int format;
};

class RpPrintCups : public vmtest::CupsTest, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override
    {
        vmtest::CupsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(cups.addPdfQueue("Rendelo", true)) << cups.error().toStdString();
    }

    // Millimetres between the lines of a memo, as a printer lays them out.
    static double lineSpacingMm(const QFont &font)
    {
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(int(1200 / 0.0254));
        device.setDotsPerMeterY(int(1200 / 0.0254));
        return QFontMetricsF(font, &device).lineSpacing() * 25.4 / 1200;
    }

    vm::TRp2 rp2;
    vm::TRp3 rp3;
};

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
    s.PrintModeIdx = 0;

    ASSERT_NO_THROW(vm::PrintRpItem(rp2, rp3, d, s, vmtest::sampleNow()));
    const auto pdf = cups.waitForPdf();
    ASSERT_TRUE(pdf) << cups.log().toStdString();

    const vm::RpLayout layout = vm::RpLayoutFor(s);
    const vmtest::PdfPage page = vmtest::readPrintedSheet(*pdf, layout.landscape);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();

    const vm::TRpForm &form = layout.oldForm ? static_cast<const vm::TRpForm &>(rp3) : rp2;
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
            const double spacing = lineSpacingMm(memo->font);
            for (int i = 0; i < memo->lines.size(); ++i) {
                if (memo->lines[i].trimmed().isEmpty())
                    continue;
                EXPECT_EQ(vmtest::lineAt(page, memo->font, x, y + i * spacing, kTolerance, x + memo->sizeMm().width() + 0.5),
                          memo->lines[i].simplified())
                    << "body line " << i;
                ++checked;
            }
        }
    }
    // Every field holds text but the six empty title boxes: 12 patient and box
    // fields, the specialist's 3 boxes (new form) or line (old form), and the
    // 7 body lines that are not empty.
    EXPECT_EQ(checked, layout.oldForm ? 20 : 22);

    // The digits that EncodeCode128C encoded: the string's even-length prefix.
    std::string digits = vm::BuildRpBarCode(d, vmtest::sampleNow());
    digits.resize(digits.size() / 2 * 2);
    QString error;
    EXPECT_EQ(vmtest::decodeCode128InPdf(*pdf, &error), std::vector<std::string>{digits}) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layouts, RpPrintCups,
                         ::testing::Values(Layout{"OldForm", 0}, Layout{"NewPortrait", 1}, Layout{"NewLandscape", 2}),
                         [](const auto &info) { return std::string(info.param.name); });
