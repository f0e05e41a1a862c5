#include "platform/richedit.h"

#include "platform/files.h"
#include "platform/rtf.h"
#include "platform/text.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cerrno>
#include <utility>

namespace vm {

namespace {
// The height a line was given in pixels (setHeight).
constexpr int kPixelHeight = QTextFormat::UserProperty + 1;
} // namespace

RichEdit::RichEdit(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setUndoRedoEnabled(false);   // filled by code; an undo history would only cost memory
    // The user's scrolling lets go of the line showAtTop() keeps.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int) { m_topPos = -1; });
}

QTextCharFormat RichEdit::defaultFormat() const { return QTextCharFormat(); }

bool RichEdit::isBlank() const { return m_blank && document()->isEmpty(); }

QTextCursor &RichEdit::endCursor()
{
    if (m_end.isNull() || m_end.document() != document())
        m_end = QTextCursor(document());
    m_end.movePosition(QTextCursor::End);
    return m_end;
}

void RichEdit::clear()
{
    // Through the cursor rather than QTextEdit::clear(), which would reset
    // the document under an open edit block (see Filling).
    QTextCursor &c = endCursor();
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    c.setBlockFormat(QTextBlockFormat());
    c.setBlockCharFormat(QTextCharFormat());
    m_format = defaultFormat();
    m_blank = true;
    m_topPos = -1;
}

void RichEdit::setFontName(const std::string &name)
{
    m_format.setFontFamilies(QStringList{text::fromCp1250(name)});
}

void RichEdit::setBold(bool on) { m_format.setFontWeight(on ? QFont::Bold : QFont::Normal); }
void RichEdit::setItalic(bool on) { m_format.setFontItalic(on); }
void RichEdit::setUnderline(bool on) { m_format.setFontUnderline(on); }

void RichEdit::setColor(const QColor &color)
{
    if (color.isValid())
        m_format.setForeground(color);
    else
        m_format.clearForeground();
}

void RichEdit::setHeight(int pixels)
{
    // Kept in points for the screen's resolution, so that the printer draws
    // the same size; the pixels are remembered for those who ask.
    m_format.clearProperty(QTextFormat::FontPixelSize);
    if (pixels > 0) {
        m_format.setFontPointSize(pixels * 72.0 / logicalDpiY());
        m_format.setProperty(kPixelHeight, pixels);
    } else {
        m_format.clearProperty(QTextFormat::FontPointSize);
        m_format.clearProperty(kPixelHeight);
    }
}

void RichEdit::addLine(std::string_view cp1250Text)
{
    QTextCursor &c = endCursor();
    if (isBlank())
        c.setBlockCharFormat(m_format);
    else
        c.insertBlock(QTextBlockFormat(), m_format);
    c.insertText(text::fromCp1250(cp1250Text), m_format);
    m_blank = false;
}

std::string RichEdit::text() const { return text::toCp1250(toPlainText()); }

void RichEdit::setCaret(int pos)
{
    m_topPos = -1;
    moveCaret(pos);
}

void RichEdit::moveCaret(int pos)
{
    if (m_filling > 0) {
        // The layout is brought up to date when the filling ends.
        m_pendingCarets.push_back(pos);
        return;
    }
    QTextCursor c(document());
    c.setPosition(std::clamp(pos, 0, document()->characterCount() - 1));
    setTextCursor(c);
    ensureCursorVisible();
}

void RichEdit::setCaretToEnd() { setCaret(document()->characterCount() - 1); }

void RichEdit::setParentText(const std::string &cp1250Text)
{
    m_parentText = text::fromCp1250(cp1250Text);
    if (QWidget *p = parentWidget(); p && p->isWindow())
        p->setWindowTitle(m_parentText);
    emit parentTextChanged(m_parentText);
}

int RichEdit::lineCount() const { return isBlank() ? 0 : document()->blockCount(); }

QString RichEdit::lineText(int line) const { return document()->findBlockByNumber(line).text(); }

TextAttributes RichEdit::lineAttributes(int line) const
{
    const QTextBlock b = document()->findBlockByNumber(line);
    if (!b.isValid())
        return {};
    QTextCharFormat f = b.charFormat();
    if (b.length() > 1) {
        QTextCursor c(b);
        c.setPosition(b.position() + 1);   // the format of the line's first character
        f = c.charFormat();
    }
    TextAttributes a;
    const QStringList families = f.fontFamilies().toStringList();
    a.fontName = families.isEmpty() ? QString() : families.first();
    a.bold = f.fontWeight() >= QFont::Bold;
    a.italic = f.fontItalic();
    a.underline = f.fontUnderline();
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        a.color = f.foreground().color();
    a.pixelHeight = f.intProperty(kPixelHeight);
    a.pointSize = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : 0;
    return a;
}

int RichEdit::findText(std::string_view cp1250Text) const
{
    const QString needle = text::fromCp1250(cp1250Text);
    if (needle.isEmpty())
        return -1;
    // toPlainText() keeps positions: one character per paragraph break.
    return static_cast<int>(toPlainText().indexOf(needle, 0, Qt::CaseSensitive));
}

void RichEdit::showAtTop(int pos)
{
    // Scrolling down to the end first makes the second scroll an upward one,
    // which stops with the caret's line at the top edge.
    moveCaret(document()->characterCount() - 1);
    moveCaret(pos);
    m_topPos = pos;
}

void RichEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);   // lays the text out at the new width
    // Another width wraps the lines above into more or fewer rows: the line
    // shown at the top would move away from it.
    if (m_topPos >= 0 && m_filling == 0)
        showAtTop(m_topPos);
}

void RichEdit::keyPressEvent(QKeyEvent *event)
{
    m_topPos = -1;
    QTextEdit::keyPressEvent(event);
}

bool RichEdit::findAndShowAtTop(std::string_view cp1250Text)
{
    const int pos = findText(cp1250Text);
    if (pos < 0)
        return false;
    showAtTop(pos);
    setFocus();
    return true;
}

int RichEdit::firstVisibleLine() const
{
    return cursorForPosition(QPoint(0, 1)).blockNumber();
}

void RichEdit::loadRtfFile(const std::string &path)
{
    errno = 0;
    const std::optional<std::string> bytes = files::readAll(files::resolve(path));
    if (!bytes)
        throw fileOpenError(path);
    loadRtf(*bytes);
}

void RichEdit::loadRtf(std::string_view bytes)
{
    const std::vector<rtf::Paragraph> paragraphs = rtf::parse(bytes);
    Filling filling(*this);
    clear();
    QTextCursor c(document());
    c.beginEditBlock();
    bool first = true;
    for (const rtf::Paragraph &p : paragraphs) {
        if (!first)
            c.insertBlock();
        first = false;
        for (const rtf::Run &r : p.runs) {
            QTextCharFormat f = defaultFormat();
            f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(r.italic);
            f.setFontUnderline(r.underline);
            if (r.color.isValid())
                f.setForeground(r.color);
            if (r.halfPoints > 0)
                f.setFontPointSize(r.halfPoints / 2.0);
            c.insertText(r.text, f);
        }
    }
    c.endEditBlock();
    m_blank = paragraphs.empty();
    setCaret(0);
}

RichEdit::Filling::Filling(RichEdit &box) : m_box(box)
{
    if (m_box.m_filling++ == 0) {
        m_box.setUpdatesEnabled(false);
        // One edit block: the document is laid out once, at the end.
        m_box.endCursor().beginEditBlock();
    }
}

RichEdit::Filling::~Filling()
{
    if (--m_box.m_filling > 0)
        return;
    m_box.endCursor().endEditBlock();
    for (int pos : std::exchange(m_box.m_pendingCarets, {}))
        m_box.moveCaret(pos);
    m_box.setUpdatesEnabled(true);   // schedules the one repaint
}

} // namespace vm
