#include "platform/report.h"

#include "platform/barcode.h"
#include "platform/cupslib.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/text.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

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

// How many of n lines, each a line's spacing below the one before, a box
// heightDots high holds whole.
int wholeLines(qsizetype n, const QFontMetricsF &fm, double heightDots)
{
    int whole = 0;
    while (whole < n && whole * fm.lineSpacing() + fm.height() <= heightDots + 0.5)
        ++whole;
    return whole;
}

// Sets font to the largest size, from its own down to kSmallestPoints, at
// which layOut(font) says the text fits; false when none does.
template <class LayOut>
bool largestFitting(QFont &font, const LayOut &layOut)
{
    for (double pt = font.pointSizeF(); pt >= kSmallestPoints; pt -= kPointStep) {
        font.setPointSizeF(pt);
        if (layOut(font))
            return true;
    }
    return false;
}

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
    const auto fits = [&](const QFont &size) {
        const bool wordsFit = breakLines(text, size, device, w, QTextOption::WordWrap, f.lines);
        return wordsFit && wholeLines(f.lines.size(), QFontMetricsF(size, const_cast<QPaintDevice *>(device)), h)
                               == f.lines.size();
    };
    if (largestFitting(f.font, fits))
        return f;
    // The smallest size, broken anywhere: as much as the box holds.
    f.font.setPointSizeF(kSmallestPoints);
    breakLines(text, f.font, device, w, QTextOption::WrapAtWordBoundaryOrAnywhere, f.lines);
    return f;
}

QStringList Label::leftOff() const
{
    if (width <= 0 || height <= 0)
        return {};   // not a cell: it grows with its text
    const double dotsPerMm = kSheetDpi / 25.4;
    const Fitted f = fitted(&measuringDevice(), dotsPerMm);
    const QFontMetricsF fm(f.font, const_cast<QPaintDevice *>(&measuringDevice()));
    return f.lines.mid(wholeLines(f.lines.size(), fm, height * dotsPerMm));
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

Memo::Printed Memo::printed(const QPaintDevice *device, double dotsPerMm) const
{
    Printed p{font, {}, 0};
    const auto fits = [&](const QFont &size) {
        p.lines = visualLines(lines, size, device, width * dotsPerMm, wordWrap);
        p.whole = wholeLines(p.lines.size(), QFontMetricsF(size, const_cast<QPaintDevice *>(device)),
                             height * dotsPerMm);
        return p.whole == p.lines.size();
    };
    if (!shrinkToFit) {
        fits(p.font);
    } else if (!largestFitting(p.font, fits)) {
        p.font.setPointSizeF(kSmallestPoints);   // as many as the smallest letter holds
        fits(p.font);
    }
    return p;
}

QStringList Memo::leftOff() const
{
    const Printed p = printed(&measuringDevice(), kSheetDpi / 25.4);
    QStringList lost = p.lines.mid(p.whole);
    lost.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
    return lost;
}

void Memo::paint(QPainter &painter, double dotsPerMm) const
{
    const Printed p = printed(painter.device(), dotsPerMm);
    painter.save();
    painter.setFont(p.font);
    const QFontMetricsF fm(p.font, painter.device());
    const QSizeF size = sizeMm();
    const QRectF box(leftMm() * dotsPerMm, topMm() * dotsPerMm, size.width() * dotsPerMm, height * dotsPerMm);
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    for (int i = 0; i < p.whole; ++i)
        painter.drawText(QPointF(box.left(), box.top() + i * fm.lineSpacing() + fm.ascent()), p.lines[i]);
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

// --- The print service (CUPS, through libcups) ---------------------------

// A print comes this far only with a printer the library has named, so
// the library is there; should it not load, the print is refused.
const cupslib::Functions &cups()
{
    if (const cupslib::Functions *f = cupslib::library())
        return *f;
    throw ReportError(text::cp("Nincs nyomtató: a nyomtatási rendszer (CUPS) programkönyvtára nem tölthető be."));
}

constexpr int kServiceAnswerSeconds = 10;

// One conversation with the print service, for one step of a print. libcups
// on its own connection waits a minute for each answer, the window frozen
// meanwhile; here an exchange gives up after kServiceAnswerSeconds without a
// word (a hung service, a print server gone quiet on the network), and once
// one has given up the rest are not tried: the service is unreachable. (A
// call of libcups that makes several requests ends its others at once.)
class Service {
public:
    Service()
    {
        const cupslib::Functions *f = cupslib::library();
        if (!f)
            return;   // no library: no service to ask
        m_http = f->httpConnect2(f->cupsServer(), f->ippPort(), nullptr, AF_UNSPEC, f->cupsEncryption(), 1,
                                 kServiceAnswerSeconds * 1000, nullptr);
        if (m_http)
            f->httpSetTimeout(m_http, kServiceAnswerSeconds, giveUp, this);
    }
    ~Service()
    {
        if (m_http)
            cups().httpClose(m_http);
    }
    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;

    // The connection to talk on, or null when there is no service to ask
    // (never libcups's own default connection, which has no bound).
    http_t *http() const { return m_silent ? nullptr : m_http; }

private:
    static int giveUp(http_t *http, void *self)
    {
        static_cast<Service *>(self)->m_silent = true;
        cups().httpSetTimeout(http, kNoMoreWaitSeconds, giveUp, self);
        return 0;
    }

    static constexpr double kNoMoreWaitSeconds = 0.001;

    http_t *m_http = nullptr;
    bool m_silent = false;
};

std::string printerPhrase(const QString &printer)
{
    return text::cp("A(z) „") + text::toCp1250(printer) + text::cp("” nyomtató ");
}

// The service's own words, quoted on a line of their own.
std::string serviceSays(const QString &reason)
{
    const QString said = reason.trimmed();
    if (said.isEmpty())
        return {};
    return "\r\n" + text::cp("A nyomtatási rendszer (CUPS) válasza: ") + text::toCp1250(said);
}

// What the service's answer to the last request means, in Hungarian:
// libcups words it in English.
QString lastServiceError()
{
    const ipp_status_t status = cups().cupsLastError();
    const char *said = nullptr;
    switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
        said = "nincs ilyen nevű nyomtató.";
        break;
    case IPP_STATUS_ERROR_GONE:
        said = "a nyomtatót eltávolították.";
        break;
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        said = "a nyomtató nem fogad nyomtatási feladatot.";
        break;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        said = "nincs jogosultság a nyomtatóra.";
        break;
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        said = "a nyomtató nem tudja nyomtatni a dokumentum formátumát.";
        break;
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
    case IPP_STATUS_ERROR_REQUEST_VALUE:   // libcups's word for HTTP's "too large"
        said = "a nyomtatási feladat túl nagy.";
        break;
    case IPP_STATUS_ERROR_BUSY:
        said = "a nyomtató foglalt.";
        break;
    case IPP_STATUS_ERROR_DEVICE:
        said = "a nyomtató hibát jelez.";
        break;
    case IPP_STATUS_ERROR_TEMPORARY:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        said = "a nyomtatási szolgáltatás átmenetileg nem érhető el.";
        break;
    case IPP_STATUS_ERROR_INTERNAL:
        said = "a nyomtatási szolgáltatással megszakadt a kapcsolat, vagy belső hibája történt.";
        break;
    default:
        break;
    }
    if (said)
        return QString::fromUtf8(said);
    return QStringLiteral("hibakód 0x%1").arg(unsigned(status), 4, 16, QLatin1Char('0'));
}

// The printer's state message, unless it is the service's own English for
// a state the sentence names already (stopped, or refusing jobs, with no
// reason given); the state keywords stand for themselves only in words.
QString stateMessage(const QString &message)
{
    const QString m = message.trimmed();
    if (m == QLatin1String("Paused") || m == QLatin1String("Rejecting Jobs"))
        return QString();
    return m;
}

// The state keywords that say why a printer cannot print, in Hungarian;
// the others ("paused", "none", the service's inner ones) say nothing
// more than the sentence.
QString reasonText(QString keyword)
{
    for (const char *severity : {"-error", "-warning", "-report"})
        if (keyword.endsWith(QLatin1String(severity))) {
            keyword.chop(int(std::strlen(severity)));
            break;
        }
    static const std::pair<const char *, const char *> known[] = {
        {"media-empty", "kifogyott a papír"},
        {"media-needed", "papírt kell betenni"},
        {"media-jam", "elakadt a papír"},
        {"toner-empty", "kifogyott a festék"},
        {"toner-low", "fogyóban a festék"},
        {"marker-supply-empty", "kifogyott a festék"},
        {"marker-supply-low", "fogyóban a festék"},
        {"cover-open", "nyitva van a fedele"},
        {"door-open", "nyitva van az ajtaja"},
        {"offline", "nem elérhető (kikapcsolták?)"},
        {"shutdown", "kikapcsolták"},
        {"connecting-to-device", "kapcsolódás a nyomtatóhoz"},
        {"output-area-full", "megtelt a kiadótálca"},
    };
    for (const auto &[name, words] : known)
        if (keyword == QLatin1String(name))
            return QString::fromUtf8(words);
    return QString();
}

// What the service says of a printer now.
struct PrinterStatus {
    enum { Ready, Missing, Unreachable } found = Ready;
    bool accepting = true;
    bool stopped = false;   // jobs wait in its queue until it is started again
    QString message;        // the printer's state message, or the service's error
};

// A printer the service has found on the network but made no queue for
// yet (a driverless one): the job makes its queue. What its listing says.
std::optional<PrinterStatus> discoveredPrinter(Service &service, const QString &printer)
{
    if (!service.http())
        return std::nullopt;
    cups_dest_t *dest = cups().cupsGetNamedDest(service.http(), printer.toUtf8().constData(), nullptr);
    if (!dest)
        return std::nullopt;
    PrinterStatus status;
    const char *accepting = cups().cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    status.accepting = !accepting || std::strcmp(accepting, "false") != 0;
    const char *state = cups().cupsGetOption("printer-state", dest->num_options, dest->options);
    status.stopped = state && std::atoi(state) == IPP_PSTATE_STOPPED;
    cups().cupsFreeDests(1, dest);
    return status;
}

PrinterStatus askPrinter(Service &service, const QString &printer)
{
    PrinterStatus status;
    if (!service.http()) {
        status.found = PrinterStatus::Unreachable;
        return status;
    }
    char uri[HTTP_MAX_URI];
    cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups().ippPort(), "/printers/%s",
                     printer.toUtf8().constData());
    ipp_t *request = cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const wanted[] = {"printer-is-accepting-jobs", "printer-state", "printer-state-message",
                                         "printer-state-reasons"};
    cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)),
                  nullptr, wanted);
    ipp_t *response = cups().cupsDoRequest(service.http(), request, "/");
    const ipp_status_t answer = cups().cupsLastError();
    if (!response || answer > IPP_STATUS_OK_CONFLICTING) {
        status.found = answer == IPP_STATUS_ERROR_NOT_FOUND ? PrinterStatus::Missing : PrinterStatus::Unreachable;
        status.message = lastServiceError();
        cups().ippDelete(response);
        if (status.found == PrinterStatus::Missing)
            return discoveredPrinter(service, printer).value_or(status);
        return status;
    }
    if (ipp_attribute_t *a = cups().ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        status.accepting = cups().ippGetBoolean(a, 0);
    if (ipp_attribute_t *a = cups().ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
        status.stopped = cups().ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t *a = cups().ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        status.message = stateMessage(QString::fromUtf8(cups().ippGetString(a, 0, nullptr)));
    if (status.message.isEmpty()) {
        // No words of its own: its state keywords say why.
        QStringList reasons;
        if (ipp_attribute_t *a = cups().ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD))
            for (int i = 0; i < cups().ippGetCount(a); ++i)
                if (const QString r = reasonText(QString::fromUtf8(cups().ippGetString(a, i, nullptr)));
                    !r.isEmpty() && !reasons.contains(r))
                    reasons << r;
        status.message = reasons.join(QStringLiteral(", "));
    }
    cups().ippDelete(response);
    return status;
}

QString defaultPrinterName(Service &service)
{
    // The user's choice (lpoptions, $PRINTER) before the service's default.
    if (!service.http())
        return QString();
    cups_dest_t *dest = cups().cupsGetNamedDest(service.http(), nullptr, nullptr);
    if (!dest)
        return QString();
    const QString name = QString::fromUtf8(dest->name);
    cups().cupsFreeDests(1, dest);
    return name;
}

QString defaultPrinterOrThrow(Service &service)
{
    const QString name = defaultPrinterName(service);
    if (name.isEmpty())
        throw ReportError(text::cp("Nincs nyomtató: a rendszerben nincs alapértelmezett nyomtató beállítva, "
                                   "vagy a nyomtatási szolgáltatás nem érhető el."));
    return name;
}

// Why a printer cannot be given a job now; nothing when it can.
std::optional<ReportError> refusal(const QString &printer, const PrinterStatus &s)
{
    switch (s.found) {
    case PrinterStatus::Missing:
        return ReportError(printerPhrase(printer) + text::cp("nem található.") + serviceSays(s.message));
    case PrinterStatus::Unreachable:
        return ReportError(printerPhrase(printer) + text::cp("nem érhető el.") + serviceSays(s.message));
    case PrinterStatus::Ready:
        break;
    }
    if (!s.accepting)
        return ReportError(printerPhrase(printer) + text::cp("nem fogad nyomtatási feladatot.") +
                           serviceSays(s.message));
    return std::nullopt;
}

// Sends pdf to printer as one job; returns when the service has taken it
// whole, else throws its refusal. A4 asks for A4 paper, whatever the
// printer's own setting. A printer that is stopped keeps the job in its
// queue: the user is told so, for the paper is not coming now.
void submit(const QString &printer, const QByteArray &pdf, const QString &title, int copies, bool a4)
{
    Service service;
    cups_option_t *options = nullptr;
    int count = 0;
    if (a4)
        count = cups().cupsAddOption("media", "A4", count, &options);
    if (copies > 1)
        count = cups().cupsAddOption("copies", QByteArray::number(copies).constData(), count, &options);
    const QByteArray name = printer.toUtf8(), job = title.toUtf8();
    // Refused: the printer's own state says why (gone, not taking jobs, and
    // its reason) better than the answer to the job does.
    const auto refused = [&](const QString &answer) {
        if (auto why = refusal(printer, askPrinter(service, printer)))
            return *why;
        return ReportError(printerPhrase(printer) + text::cp("nem vette át a nyomtatási feladatot.") +
                           serviceSays(answer));
    };
    const int id =
        service.http() ? cups().cupsCreateJob(service.http(), name.constData(), job.constData(), count, options) : 0;
    cups().cupsFreeOptions(count, options);
    if (id <= 0)
        throw refused(lastServiceError());
    http_status_t sending = HTTP_STATUS_ERROR;
    if (service.http())
        sending =
            cups().cupsStartDocument(service.http(), name.constData(), id, job.constData(), CUPS_FORMAT_PDF, 1);
    if (sending == HTTP_STATUS_CONTINUE)
        sending = cups().cupsWriteRequestData(service.http(), pdf.constData(), std::size_t(pdf.size()));
    if (sending != HTTP_STATUS_CONTINUE || !service.http() ||
        cups().cupsFinishDocument(service.http(), name.constData()) > IPP_STATUS_OK_CONFLICTING) {
        const QString answer = lastServiceError();
        if (service.http())
            cups().cupsCancelJob2(service.http(), name.constData(), id, 0);
        throw refused(answer);
    }
    if (const PrinterStatus s = askPrinter(service, printer); s.found == PrinterStatus::Ready && s.stopped)
        showMessage(printerPhrase(printer) +
                    text::cp("le van állítva: a nyomtatás a sorában várakozik, és akkor készül el, amikor a "
                             "nyomtatót újra elindítják. Ne nyomtassa ki újra.") +
                    serviceSays(s.message));
}

// The paper a printer takes by default, with its unprintable edges; A4
// when the service cannot say.
QPageLayout defaultPaper(Service &service, const QString &printer)
{
    QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    if (!service.http())
        return a4;
    cups_dest_t *dest = cups().cupsGetNamedDest(service.http(), printer.toUtf8().constData(), nullptr);
    if (!dest)
        return a4;
    QPageLayout paper = a4;
    if (cups_dinfo_t *info = service.http() ? cups().cupsCopyDestInfo(service.http(), dest) : nullptr) {
        cups_size_t size;
        if (service.http() && cups().cupsGetDestMediaDefault(service.http(), dest, info, 0, &size) &&
            size.width > 0 && size.length > 0)
            paper = QPageLayout(QPageSize(QSizeF(size.width / 100.0, size.length / 100.0), QPageSize::Millimeter),
                                QPageLayout::Portrait,
                                QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0),
                                QPageLayout::Millimeter);
        cups().cupsFreeDestInfo(info);
    }
    cups().cupsFreeDests(1, dest);
    return paper;
}

// A font given in pixels is meant at the screen's 96 per inch: a printer
// would take them for its own dots.
constexpr double kPointsPerScreenPixel = 72.0 / 96.0;

void pixelsToPoints(QTextDocument &document)
{
    QFont base = document.defaultFont();
    if (base.pixelSize() > 0) {
        base.setPointSizeF(base.pixelSize() * kPointsPerScreenPixel);
        document.setDefaultFont(base);
    }
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::FontPixelSize))
                continue;
            const int pixels = format.intProperty(QTextFormat::FontPixelSize);
            format.clearProperty(QTextFormat::FontPixelSize);
            format.setFontPointSize(pixels * kPointsPerScreenPixel);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
}

} // namespace

void requireDefaultPrinter()
{
    Service service;
    const QString printer = defaultPrinterOrThrow(service);
    if (auto refused = refusal(printer, askPrinter(service, printer)))
        throw *refused;
}

void Form::print() const
{
    const QString printer = [] {
        Service service;
        return defaultPrinterOrThrow(service);
    }();
    submit(printer, toPdf(), title, 1, true);
}

namespace {

// The printers the service knows, the default one first.
QStringList printerNames(Service &service)
{
    if (!service.http())
        return {};
    cups_dest_t *dests = nullptr;
    const int count = cups().cupsGetDests2(service.http(), &dests);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        if (dests[i].instance)
            continue;   // the user's option sets of a printer: the same queue
        const QString name = QString::fromUtf8(dests[i].name);
        if (dests[i].is_default)
            names.prepend(name);
        else
            names << name;
    }
    cups().cupsFreeDests(count, dests);
    return names;
}

// The preview's print dialog: the printer and the number of copies. The
// paper is not a choice: the sheet is drawn for A4, and A4 is asked for.
class PrintDialog : public QDialog {
public:
    PrintDialog(const Form &form, const QStringList &printers, QWidget *parent)
        : QDialog(parent), printer(new QComboBox(this)), copies(new QSpinBox(this))
    {
        setObjectName(QString::fromLatin1(kPrintDialog));
        setWindowTitle(QString::fromUtf8("Nyomtatás"));
        printer->setObjectName(QStringLiteral("Printer"));
        printer->addItems(printers);
        copies->setObjectName(QStringLiteral("Copies"));
        copies->setRange(1, 99);
        auto *paper = new QLabel(form.orientation == QPageLayout::Landscape ? QString::fromUtf8("A4, fekvő")
                                                                           : QString::fromUtf8("A4, álló"),
                                 this);
        paper->setObjectName(QStringLiteral("Paper"));
        auto *fields = new QFormLayout;
        fields->addRow(QString::fromUtf8("&Nyomtató:"), printer);
        fields->addRow(QString::fromUtf8("&Példányszám:"), copies);
        fields->addRow(QString::fromUtf8("Papír:"), paper);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        // Enter prints; Alt+N is the printer's.
        buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("Nyomtatás"));
        QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(fields);
        layout->addWidget(buttons);
    }

    QComboBox *printer;
    QSpinBox *copies;
};

// The preview's print: the printer and the copies asked for, then the
// sheet sent as Form::print() sends it. False when the user cancelled.
bool printFromPreview(const Form &form, QWidget *preview)
{
    const QStringList printers = [] {
        Service service;
        const QStringList names = printerNames(service);
        if (names.isEmpty())
            defaultPrinterOrThrow(service);   // says there is none
        return names;
    }();
    PrintDialog ask(form, printers, preview);
    if (ask.exec() != QDialog::Accepted)
        return false;
    submit(ask.printer->currentText(), form.toPdf(), form.title, ask.copies->value(), true);
    return true;
}

QAction *addTool(QToolBar &bar, const char *icon, const char *caption)
{
    return bar.addAction(QIcon::fromTheme(QString::fromLatin1(icon)), QString::fromUtf8(caption));
}

} // namespace

void Form::preview(QWidget *parent) const
{
    // The default printer when there is one, else Qt's PDF printer: the
    // preview needs no real printer.
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer);
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(title);
    auto *view = new QPrintPreviewWidget(&printer, &dialog);
    QObject::connect(view, &QPrintPreviewWidget::paintRequested, &dialog, [this](QPrinter *p) {
        QPainter painter(p);
        paint(painter, p->resolution() / 25.4);
    });
    auto *bar = new QToolBar(&dialog);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *print = addTool(*bar, "document-print", "Nyomtatás...");
    print->setObjectName(QString::fromLatin1(kPreviewPrintAction));
    print->setShortcut(QKeySequence::Print);   // Ctrl+P: tool buttons take no focus
    bar->addSeparator();
    QObject::connect(addTool(*bar, "zoom-fit-width", "Oldalszélesség"), &QAction::triggered, view,
                     &QPrintPreviewWidget::fitToWidth);
    QObject::connect(addTool(*bar, "zoom-fit-best", "Teljes oldal"), &QAction::triggered, view,
                     &QPrintPreviewWidget::fitInView);
    QObject::connect(addTool(*bar, "zoom-in", "Nagyítás"), &QAction::triggered, view, [view] { view->zoomIn(); });
    QObject::connect(addTool(*bar, "zoom-out", "Kicsinyítés"), &QAction::triggered, view,
                     [view] { view->zoomOut(); });
    bar->addSeparator();
    QObject::connect(addTool(*bar, "window-close", "Bezárás"), &QAction::triggered, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(view, 1);

    // A refused job closes the preview and comes out of it as it would out
    // of print(); other errors are shown where they happen.
    std::exception_ptr refused;
    on(print, &QAction::triggered, &dialog, [&](bool) {
        try {
            if (printFromPreview(*this, &dialog))
                dialog.accept();
        } catch (const ReportError &) {
            refused = std::current_exception();
            dialog.reject();
        }
    });
    view->fitInView();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dialog.resize(screen->availableSize() * 0.8);
    dialog.exec();
    if (refused)
        std::rethrow_exception(refused);
}

namespace {

// A PDF of pages so laid out, drawn by draw on its writer.
QByteArray writePdf(const QString &title, const QPageLayout &layout, const std::function<void(QPdfWriter &)> &draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setResolution(int(kSheetDpi));
        writer.setPageLayout(layout);
        draw(writer);
    }
    return bytes;
}

} // namespace

QByteArray Form::toPdf() const
{
    return writePdf(title, pageLayout(), [this](QPdfWriter &writer) {
        QPainter painter(&writer);
        paint(painter, kSheetDpi / 25.4);
    });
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
    Service service;
    return defaultPrinterName(service);
}

void printDocument(const QTextDocument &document, const QString &docName)
{
    Service service;
    const QString printer = defaultPrinterOrThrow(service);
    // A view that does not wrap (its lines run as long as they are) would
    // print past the paper's right edge: the paper wraps every line.
    const std::unique_ptr<QTextDocument> paper(document.clone());
    QTextOption wrapping = paper->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    paper->setDefaultTextOption(wrapping);
    pixelsToPoints(*paper);
    submit(printer,
           writePdf(docName, defaultPaper(service, printer), [&](QPdfWriter &writer) { paper->print(&writer); }),
           docName, 1, false);
}

void explainFailure(const std::function<void()> &print, const std::string &note)
{
    try {
        print();
    } catch (const ReportError &e) {
        throw ReportError(std::string(e.what()) + "\r\n" + note);
    }
}

} // namespace vm::report
