#include "pages/rp/rpform.h"

namespace vm {

namespace {
// The barcode font printed at 12 points; its bars stand 18 points (a quarter
// inch) tall, the usual least height for scanners.
constexpr double kBarCodeHeightMm = 6.35;
} // namespace

TRpForm::TRpForm(const QString &objectName, const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    RpQR.title = caption;
    RpQR.margins = QMarginsF(5, 4, 4, 10);
}

report::Label *TRpForm::field(const QString &name, double left, double top)
{
    return RpQR.addLabel(name, left, top, report::font(QStringLiteral("Courier New"), 9));
}

void TRpForm::addBody(double left, double top, double height)
{
    RpTxt = RpQR.addMemo(QStringLiteral("RpTxt"), left, top, height,
                         report::font(QStringLiteral("Courier New"), 9));
}

void TRpForm::addBarCode(double left, double top)
{
    BarCode = RpQR.addBarCode(QStringLiteral("BarCode"), left, top, kBarCodeHeightMm);
}

} // namespace vm
