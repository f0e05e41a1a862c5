#pragma once
// Fixed-position print forms: one A4 sheet with controls placed in
// millimetres from its top-left corner (labels, memos, barcodes), printed
// straight to the system's default printer, previewed in a modal window, or
// rendered to PDF and to an image.
//
// Every print goes to CUPS as a PDF job through libcups, so that whether
// the print service took the job is known: a refusal is a ReportError
// naming the printer and the service's own reason, never silence (Qt's
// print engine drops that answer).
//
// Forms are laid out at 96 pixels per inch; the offsets that move a whole
// form on the sheet (a printer that takes the paper in a little to the
// side) are counted in those pixels (see Form::moveBy and Shifted).
//
//   report::Form f;
//   auto *name = f.addLabel("Nev", 10.1, 41.3);
//   name->text = "...";
//   { report::Shifted s(f, dxPx, dyPx); f.print(); }   // moved back even when print() throws

#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;
class QPrinter;
class QTextDocument;
class QWidget;

namespace vm::report {

// Millimetres per layout pixel (96 per inch).
constexpr double kMmPerPixel = 25.4 / 96.0;

// A failed print: what() is the Windows-1250 text the user is shown.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The font of a control: family and size in points.
QFont font(const QString &family, double pointSize, bool bold = false);

class Control {
public:
    Control(QString name, double leftMm, double topMm) : name(std::move(name)), left(leftMm), top(topMm) {}
    virtual ~Control() = default;

    // Where the control prints now: its design place moved by its offsets.
    double leftMm() const { return left + dx * kMmPerPixel; }
    double topMm() const { return top + dy * kMmPerPixel; }
    // The size the control takes on the sheet, in millimetres.
    virtual QSizeF sizeMm() const = 0;
    // Paints at its place; the painter draws in device dots, dotsPerMm of them to a millimetre.
    virtual void paint(QPainter &painter, double dotsPerMm) const = 0;

    QString name;
    double left;   // design place: millimetres from the sheet's left edge
    double top;    // and from its top edge
    int dx = 0;    // offsets in layout pixels, kept apart so that moving
    int dy = 0;    // back restores the design place exactly
};

// One line of text, left-aligned, as wide as its text unless width is set
// (then clipped to it), on white unless transparent.
//
// A cell: with both width and height set, the whole text is printed in the
// box: broken between words within the width, in the label's font or, where
// that takes more lines than the height holds (or a word is wider than the
// box), in the largest smaller size that fits.
class Label : public Control {
public:
    Label(QString name, double leftMm, double topMm, QFont f) : Control(std::move(name), leftMm, topMm), font(std::move(f)) {}
    QSizeF sizeMm() const override;
    void paint(QPainter &painter, double dotsPerMm) const override;

    QString text;
    QFont font;
    double width = 0;    // millimetres; 0: grows with the text
    double height = 0;   // millimetres; with a width, the label is a cell (above)
    bool transparent = false;

    // The font and the lines a cell prints its text with on device, which
    // has dotsPerMm dots to the millimetre.
    struct Fitted {
        QFont font;
        QStringList lines;
    };
    Fitted fitted(const QPaintDevice *device, double dotsPerMm) const;
    // The lines of a cell's text that even its smallest letter leaves
    // outside the box; none when the whole text prints.
    QStringList leftOff() const;
};

// Lines of text under one another, clipped to the memo's height: a line
// that does not fit whole is not printed, and leftOff() names it. With
// wordWrap and a width, a line longer than the width breaks between words;
// without a width lines are never broken. With shrinkToFit the lines print
// in the largest size, from the font's own down to a cell's smallest, at
// which they all fit the height.
class Memo : public Control {
public:
    Memo(QString name, double leftMm, double topMm, double heightMm, QFont f)
        : Control(std::move(name), leftMm, topMm), font(std::move(f)), height(heightMm)
    {
    }
    QSizeF sizeMm() const override;
    void paint(QPainter &painter, double dotsPerMm) const override;

    QStringList lines;
    QFont font;
    double height;
    double width = 0;      // millimetres; 0: as wide as the longest line
    bool wordWrap = false;
    bool shrinkToFit = false;

    // The lines as printed (broken where they wrap) in the font they print
    // in on device, and how many of them the height holds whole.
    struct Printed {
        QFont font;
        QStringList lines;
        int whole = 0;
    };
    Printed printed(const QPaintDevice *device, double dotsPerMm) const;
    // The printed lines that do not fit the height: they stay off the sheet.
    // Blank ones are not named: leaving them off loses nothing.
    QStringList leftOff() const;
};

// A Code 128 symbol from a string in the barcode font's character set
// (see barcode.h); its left quiet zone begins at the control's left edge.
class BarCode : public Control {
public:
    BarCode(QString name, double leftMm, double topMm, double heightMm)
        : Control(std::move(name), leftMm, topMm), height(heightMm)
    {
    }
    QSizeF sizeMm() const override;
    void paint(QPainter &painter, double dotsPerMm) const override;

    std::string fontText;   // Windows-1250 bytes in the font's character set
    double height;
    double moduleMm;        // set from barcode::kModuleMm
};

// A band that prints nothing but moves with the form (a title band of
// height 0 keeps the controls' places as designed).
class Band : public Control {
public:
    Band(QString name, double leftMm, double topMm, double heightMm)
        : Control(std::move(name), leftMm, topMm), height(heightMm)
    {
    }
    QSizeF sizeMm() const override { return QSizeF(0, height); }
    void paint(QPainter &, double) const override {}

    double height;
};

class Form {
public:
    Form();
    ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    // The caption of the preview window and the print job's name.
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // The page margins in millimetres; controls may lie outside them (they
    // are placed from the sheet's corner), the frame is drawn on them.
    QMarginsF margins;
    bool frame = false;

    // Controls in the order they were added; the form owns them.
    Label *addLabel(const QString &name, double leftMm, double topMm, const QFont &f);
    Memo *addMemo(const QString &name, double leftMm, double topMm, double heightMm, const QFont &f);
    BarCode *addBarCode(const QString &name, double leftMm, double topMm, double heightMm);
    Band *addBand(const QString &name, double leftMm, double topMm, double heightMm);
    const std::vector<std::unique_ptr<Control>> &controls() const { return m_controls; }
    Control *control(const QString &name) const;

    // Adds the offsets, in layout pixels, to every control's place.
    void moveBy(int dxPixels, int dyPixels);

    // The sheet: A4 in the form's orientation, whatever the printer's own
    // paper setting is.
    QPageLayout pageLayout() const;
    QSizeF sheetSizeMm() const;

    // Paints the sheet on a painter whose (0, 0) is the sheet's top-left
    // corner and which has dotsPerMm dots to the millimetre.
    void paint(QPainter &painter, double dotsPerMm) const;

    // Prints one copy straight to the system's default printer, without a
    // dialog, on A4. Throws ReportError when there is no default printer (or
    // no print service to ask) or the print service refused the job.
    void print() const;
    // Shows the sheet in a modal preview window and returns when it is
    // closed. Works without any printer. Its print action (object name
    // kPreviewPrintAction, Ctrl+P) asks for the printer and the number of copies in
    // a print dialog (kPrintDialog) that names the paper, A4, then sends
    // the sheet as print() does; a refused job (or no printer at all)
    // closes the preview and is thrown from here as a ReportError.
    void preview(QWidget *parent = nullptr) const;

    // The sheet as a one-page PDF, and as an image of dpi dots per inch.
    QByteArray toPdf() const;
    QImage toImage(double dpi) const;

    // The same sheet set-up for any printer (the preview's included).
    void setUp(QPrinter &printer) const;

private:
    template <class C, class... Args>
    C *add(Args &&...args);

    std::vector<std::unique_ptr<Control>> m_controls;
};

// Moves a form by offsets for its lifetime and back when it ends, also when
// the print in between throws.
class Shifted {
public:
    Shifted(Form &form, int dxPixels, int dyPixels) : m_form(form), m_dx(dxPixels), m_dy(dyPixels)
    {
        m_form.moveBy(m_dx, m_dy);
    }
    ~Shifted() { m_form.moveBy(-m_dx, -m_dy); }
    Shifted(const Shifted &) = delete;
    Shifted &operator=(const Shifted &) = delete;

private:
    Form &m_form;
    int m_dx, m_dy;
};

// The object names of the preview window's print action and of the print
// dialog it opens (its printer combo box "Printer", its copies spin box
// "Copies", its paper label "Paper").
inline constexpr const char *kPreviewPrintAction = "ReportPrint";
inline constexpr const char *kPrintDialog = "ReportPrintDialog";

// The name of the default printer, or "" when there is none.
QString defaultPrinterName();
// Throws ReportError, as print() does, when there is no default printer,
// or it is not there or does not accept jobs now: for a caller that must
// not act unless its print can be taken.
void requireDefaultPrinter();

// Prints a text document (a rich edit's) straight to the default printer,
// without a dialog, under the print job name docName, on the printer's own
// paper, its lines wrapped within the paper whatever the view does, and a
// font given in screen pixels at the size the screen shows it. Throws
// ReportError as Form::print() does.
void printDocument(const QTextDocument &document, const QString &docName);

// Runs print; a ReportError from it is thrown on with note (Windows-1250)
// on a line of its own after its message: what the failure means for the
// caller's item.
void explainFailure(const std::function<void()> &print, const std::string &note);

} // namespace vm::report
