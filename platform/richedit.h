#pragma once
// The rich edit: a QTextEdit that speaks the way the original rich edit was
// driven. Attributes are set first and taken by the lines added after them;
// a line is one paragraph; the caret can be put at a position so that the
// line holding it stands at the top of the view; RTF files load into it.
// QTextEdit::print() prints it, paginated (a QPrinter, or a QPdfWriter in tests).

#include "platform/files.h"
#include "platform/richtext.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <stdexcept>
#include <vector>

namespace vm {

// The attributes of one line, as the tests and the print forms read them.
struct TextAttributes {
    QString fontName;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color;           // invalid: the box's own text colour
    int pixelHeight = 0;    // as given to setHeight(); 0 when not set that way
    double pointSize = 0;   // the font size (setHeight or RTF \fs); 0: the box's own
};

class RichEdit : public QTextEdit, public RichTextSink {
    Q_OBJECT
public:
    explicit RichEdit(QWidget *parent = nullptr);

    // RichTextSink. clear() also returns the attributes to the defaults.
    void clear() override;
    void setFontName(const std::string &name) override;
    void setBold(bool on) override;
    void setItalic(bool on) override;
    void setUnderline(bool on) override;
    void setColor(const QColor &color) override;
    void setHeight(int pixels) override;
    void addLine(std::string_view cp1250Text) override;
    std::string text() const override;
    void setCaret(int pos) override;
    void setCaretToEnd() override;
    void setParentText(const std::string &cp1250Text) override;

    int lineCount() const;
    QString lineText(int line) const;
    TextAttributes lineAttributes(int line) const;

    // First occurrence of text (Windows-1250), matching case, from the
    // start; -1 when it is not there. An empty text is never found.
    int findText(std::string_view cp1250Text) const;
    // Caret to the end, then to pos, scrolling each into view: the line of
    // pos comes to stand at the top of the view (as far as the text reaches).
    // It stays there while the box only changes its size (a page that is
    // still being laid out, a window made larger), until the user scrolls
    // or types, or code moves the caret or changes the text.
    void showAtTop(int pos);
    // findText() and showAtTop() and the focus; false (nothing changes) when
    // the text is not there.
    bool findAndShowAtTop(std::string_view cp1250Text);
    // The line at the top of the view (for tests and callers that restore it).
    int firstVisibleLine() const;

    // Loads an RTF file (the name is looked up without regard to case). A
    // file that cannot be opened raises FileOpenError and leaves the box as
    // it was.
    void loadRtfFile(const std::string &path);
    // Replaces the content with RTF bytes (see rtf.h for what is read).
    void loadRtf(std::string_view bytes);

    QString parentText() const { return m_parentText; }

    // Hides the box from the screen while it is refilled: no repaint until
    // the last Filling ends, then one. The box keeps its place in the layout.
    // The text is laid out once, at the end, and caret moves asked for in
    // between take effect then, in their order.
    class Filling {
    public:
        explicit Filling(RichEdit &box);
        ~Filling();
        Filling(const Filling &) = delete;
        Filling &operator=(const Filling &) = delete;

    private:
        RichEdit &m_box;
    };
    bool isFilling() const { return m_filling > 0; }

signals:
    void parentTextChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // setCaret() without letting go of the line kept at the top.
    void moveCaret(int pos);
    QTextCharFormat defaultFormat() const;
    // No line added since clear(): the next line goes into the empty first paragraph.
    bool isBlank() const;
    // The cursor that adds the lines, at the end of the text.
    QTextCursor &endCursor();

    QTextCharFormat m_format;   // the attributes the next line takes
    QString m_parentText;
    int m_filling = 0;
    std::vector<int> m_pendingCarets;   // caret moves asked for while filling
    QTextCursor m_end;
    bool m_blank = true;
    int m_topPos = -1;   // showAtTop()'s position while it is kept at the top
};

} // namespace vm
