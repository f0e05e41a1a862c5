#include "platform/report.h"

#include "platform/barcode.h"
#include "platform/text.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QPrinterInfo>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <memory>

namespace vm::report {

namespace {

constexpr double kSheetDpi = 1200;   // printers and PDFs are driven at this resolution

// Sizes in millimetres are measured on a device of kSheetDpi, so that they
// agree with what the printer lays out (no screen hinting).
const QPaintDevice &measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(std::lround(kSheetDpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(kSheetDpi / 0.0254)));
        return image;
    }();
    return device;
}

double toMm(double dots)
{
    return dots * 25.4 / kSheetDpi;
}

// The lines of a memo as printed: each broken to the width when it wraps.
QStringList visualLines(const QStringList &lines, const QFont &font, const QPaintDevice *device, double widthDots,
                        bool wrap)
{
    if (!wrap || widthDots <= 0)
        return lines;
    QStringList out;
    for (const QString &line : lines) {
        QTextLayout layout(line, font, const_cast<QPaintDevice *>(device));
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(widthDots);
            out << line.mid(l.textStart(), l.textLength()).trimmed();
            any = true;
        }
        layout.endLayout();
        if (!any)
            out << QString();
    }
    return out;
}

} // namespace

QFont font(const QString &family, double pointSize, bool bold)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    // Glyphs at their design widths on every device, so that a preview or
    // an image puts text where the printer does.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

constexpr double kSmallestPoints = 4.0;   // a cell's text gets no smaller than this
constexpr double kPointStep = 0.5;

// text broken into lines of at most widthDots on device, between words (or,
// anywhere, also inside a word); false when a word does not fit the width.
bool breakLines(const QString &text, const QFont &font, const QPaintDevice *device, double widthDots,
                QTextOption::WrapMode mode, QStringList &lines)
{
    lines.clear();
    bool fits = true;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font, const_cast<QPaintDevice *>(device));
        QTextOption option;
        option.setWrapMode(mode);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(widthDots);
            fits = fits && l.naturalTextWidth() <= widthDots + 0.5;
            lines << paragraph.mid(l.textStart(), l.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return fits;
}

} // namespace

Label::Fitted Label::fitted(const QPaintDevice *device, double dotsPerMm) const
{
    const double w = width * dotsPerMm, h = height * dotsPerMm;
    Fitted f{font, {}};
    for (double pt = font.pointSizeF(); pt >= kSmallestPoints; pt -= kPointStep) {
        f.font.setPointSizeF(pt);
        const QFontMetricsF fm(f.font, const_cast<QPaintDevice *>(device));
        const bool wordsFit = breakLines(text, f.font, device, w, QTextOption::WordWrap, f.lines);
        if (wordsFit && (f.lines.size() - 1) * fm.lineSpacing() + fm.height() <= h + 0.5)
            return f;
    }
    // The smallest size, broken anywhere: as much as the box holds.
    f.font.setPointSizeF(kSmallestPoints);
    breakLines(text, f.font, device, w, QTextOption::WrapAtWordBoundaryOrAnywhere, f.lines);
    return f;
}

QSizeF Label::sizeMm() const
{
    if (width > 0 && height > 0)
        return QSizeF(width, height);
    const QFontMetricsF fm(font, &measuringDevice());
    const double w = width > 0 ? width : toMm(fm.horizontalAdvance(text));
    return QSizeF(w, toMm(fm.height()));
}

void Label::paint(QPainter &painter, double dotsPerMm) const
{
    if (width > 0 && height > 0) {
        const Fitted f = fitted(painter.device(), dotsPerMm);
        const QFontMetricsF fm(f.font, painter.device());
        const QRectF box(leftMm() * dotsPerMm, topMm() * dotsPerMm, width * dotsPerMm, height * dotsPerMm);
        painter.save();
        if (!transparent)
            painter.fillRect(box, Qt::white);
        painter.setClipRect(box);
        painter.setFont(f.font);
        painter.setPen(Qt::black);
        double y = box.top();
        for (const QString &line : f.lines) {
            painter.drawText(QPointF(box.left(), y + fm.ascent()), line);
            y += fm.lineSpacing();
        }
        painter.restore();
        return;
    }
    painter.save();
    painter.setFont(font);
    const QFontMetricsF fm(font, painter.device());
    const QRectF box(leftMm() * dotsPerMm, topMm() * dotsPerMm,
                     width > 0 ? width * dotsPerMm : fm.horizontalAdvance(text), fm.height());
    if (!transparent)
        painter.fillRect(box, Qt::white);
    if (width > 0)
        painter.setClipRect(box);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(box.left(), box.top() + fm.ascent()), text);
    painter.restore();
}

QSizeF Memo::sizeMm() const
{
    if (width > 0)
        return QSizeF(width, height);
    const QFontMetricsF fm(font, &measuringDevice());
    double widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    return QSizeF(toMm(widest), height);
}

void Memo::paint(QPainter &painter, double dotsPerMm) const
{
    painter.save();
    painter.setFont(font);
    const QFontMetricsF fm(font, painter.device());
    const QSizeF size = sizeMm();
    const QRectF box(leftMm() * dotsPerMm, topMm() * dotsPerMm, size.width() * dotsPerMm, height * dotsPerMm);
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    const QStringList shown = visualLines(lines, font, painter.device(), width * dotsPerMm, wordWrap);
    double y = box.top();
    for (const QString &line : shown) {
        if (y + fm.height() > box.bottom() + 0.5)
            break;
        painter.drawText(QPointF(box.left(), y + fm.ascent()), line);
        y += fm.lineSpacing();
    }
    painter.restore();
}

QSizeF BarCode::sizeMm() const
{
    return QSizeF(barcode::widthMm(fontText, moduleMm), height);
}

void BarCode::paint(QPainter &painter, double dotsPerMm) const
{
    // Whole device dots for the start, so that on a raster every module
    // keeps the same width.
    const QPointF origin(std::round(leftMm() * dotsPerMm), std::round(topMm() * dotsPerMm));
    barcode::draw(painter, origin, fontText, moduleMm * dotsPerMm, height * dotsPerMm);
}

Form::Form() = default;
Form::~Form() = default;

template <class C, class... Args>
C *Form::add(Args &&...args)
{
    auto control = std::make_unique<C>(std::forward<Args>(args)...);
    C *raw = control.get();
    m_controls.push_back(std::move(control));
    return raw;
}

Label *Form::addLabel(const QString &name, double leftMm, double topMm, const QFont &f)
{
    return add<Label>(name, leftMm, topMm, f);
}

Memo *Form::addMemo(const QString &name, double leftMm, double topMm, double heightMm, const QFont &f)
{
    return add<Memo>(name, leftMm, topMm, heightMm, f);
}

BarCode *Form::addBarCode(const QString &name, double leftMm, double topMm, double heightMm)
{
    BarCode *b = add<BarCode>(name, leftMm, topMm, heightMm);
    b->moduleMm = barcode::kModuleMm;
    return b;
}

Band *Form::addBand(const QString &name, double leftMm, double topMm, double heightMm)
{
    return add<Band>(name, leftMm, topMm, heightMm);
}

Control *Form::control(const QString &name) const
{
    for (const auto &c : m_controls)
        if (c->name == name)
            return c.get();
    return nullptr;
}

void Form::moveBy(int dxPixels, int dyPixels)
{
    for (const auto &c : m_controls) {
        c->dx += dxPixels;
        c->dy += dyPixels;
    }
}

QPageLayout Form::pageLayout() const
{
    QPageLayout layout(QPageSize(QPageSize::A4), orientation, QMarginsF(), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

QSizeF Form::sheetSizeMm() const
{
    return pageLayout().fullRect(QPageLayout::Millimeter).size();
}

void Form::paint(QPainter &painter, double dotsPerMm) const
{
    if (frame) {
        const QSizeF sheet = sheetSizeMm();
        const QRectF inside(margins.left(), margins.top(), sheet.width() - margins.left() - margins.right(),
                            sheet.height() - margins.top() - margins.bottom());
        painter.save();
        painter.setPen(QPen(Qt::black, kMmPerPixel * dotsPerMm));
        painter.drawRect(QRectF(inside.topLeft() * dotsPerMm, inside.size() * dotsPerMm));
        painter.restore();
    }
    for (const auto &c : m_controls)
        c->paint(painter, dotsPerMm);
}

void Form::setUp(QPrinter &printer) const
{
    printer.setDocName(title);
    printer.setFullPage(true);
    // A4 whatever paper the printer is set to: the forms are drawn for it.
    if (!printer.setPageLayout(pageLayout())) {
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation);
    }
}

namespace {

QPrinterInfo defaultPrinterOrThrow()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw ReportError(text::cp("Nincs nyomtató: a rendszerben nincs alapértelmezett nyomtató beállítva, "
                                   "vagy a nyomtatási szolgáltatás nem érhető el."));
    return info;
}

} // namespace

void requireDefaultPrinter()
{
    defaultPrinterOrThrow();
}

void Form::print() const
{
    const QPrinterInfo info = defaultPrinterOrThrow();
    QPrinter printer(info, QPrinter::HighResolution);
    setUp(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(text::cp("A nyomtatás nem indult el a(z) ") + text::toCp1250(info.printerName()) +
                          text::cp(" nyomtatón."));
    paint(painter, printer.resolution() / 25.4);
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw ReportError(text::cp("A nyomtatás nem sikerült a(z) ") + text::toCp1250(info.printerName()) +
                          text::cp(" nyomtatón."));
}

void Form::preview(QWidget *parent) const
{
    // The default printer when there is one, else Qt's PDF printer: the
    // preview needs no real printer.
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this](QPrinter *p) {
        QPainter painter(p);
        paint(painter, p->resolution() / 25.4);
    });
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dialog.resize(screen->availableSize() * 0.8);
    dialog.exec();
}

QByteArray Form::toPdf() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setResolution(int(kSheetDpi));
        writer.setPageLayout(pageLayout());
        QPainter painter(&writer);
        paint(painter, kSheetDpi / 25.4);
    }
    return bytes;
}

QImage Form::toImage(double dpi) const
{
    const QSizeF mm = sheetSizeMm();
    const double dotsPerMm = dpi / 25.4;
    QImage image(int(std::lround(mm.width() * dotsPerMm)), int(std::lround(mm.height() * dotsPerMm)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, dotsPerMm);
    return image;
}

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

void printDocument(const QTextDocument &document, const QString &docName)
{
    const QPrinterInfo info = defaultPrinterOrThrow();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(docName);
    // A view that does not wrap (its lines run as long as they are) would
    // print past the paper's right edge: the paper wraps every line.
    const std::unique_ptr<QTextDocument> paper(document.clone());
    QTextOption wrapping = paper->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    paper->setDefaultTextOption(wrapping);
    paper->print(&printer);
    if (printer.printerState() == QPrinter::Error)
        throw ReportError(text::cp("A nyomtatás nem sikerült a(z) ") + text::toCp1250(info.printerName()) +
                          text::cp(" nyomtatón."));
}

} // namespace vm::report
