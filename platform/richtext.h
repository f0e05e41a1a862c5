#pragma once
// The rich-edit interface the description formatter writes into.
//
// The formatter sets attributes, then adds a line; a line is one paragraph
// and takes the attributes in force when it is added (attributes persist
// until changed, as in a rich edit). The Qt rich edit (richedit.h)
// implements it for the pages; tests use a recording sink.

#include <QColor>
#include <string>
#include <string_view>

namespace vm {

// The named colours of the original platform (clBlue, clRed ...).
namespace colors {
inline const QColor Black{0, 0, 0};
inline const QColor Maroon{128, 0, 0};
inline const QColor Green{0, 128, 0};
inline const QColor Olive{128, 128, 0};
inline const QColor Navy{0, 0, 128};
inline const QColor Purple{128, 0, 128};
inline const QColor Teal{0, 128, 128};
inline const QColor Gray{128, 128, 128};
inline const QColor Silver{192, 192, 192};
inline const QColor Red{255, 0, 0};
inline const QColor Lime{0, 255, 0};
inline const QColor Yellow{255, 255, 0};
inline const QColor Blue{0, 0, 255};
inline const QColor Fuchsia{255, 0, 255};
inline const QColor Aqua{0, 255, 255};
inline const QColor White{255, 255, 255};
} // namespace colors

class RichTextSink {
public:
    virtual ~RichTextSink() = default;

    virtual void clear() = 0;
    virtual void setFontName(const std::string &name) = 0;
    virtual void setBold(bool on) = 0;
    virtual void setItalic(bool on) = 0;
    virtual void setUnderline(bool on) = 0;
    virtual void setColor(const QColor &color) = 0;
    virtual void setHeight(int pixels) = 0;

    // Adds one line (Windows-1250 text) with the current attributes.
    virtual void addLine(std::string_view cp1250Text) = 0;

    // The whole text, lines joined with "\n" (the caret counts in it).
    virtual std::string text() const = 0;
    // Puts the caret at pos with an empty selection and scrolls it into view.
    virtual void setCaret(int pos) = 0;
    // The same at the end of the text.
    virtual void setCaretToEnd() { setCaret(static_cast<int>(text().size())); }
    // Text of the parent control (the window or panel holding the box).
    virtual void setParentText(const std::string &cp1250Text) = 0;
};

} // namespace vm
