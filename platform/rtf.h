#pragma once
// A small RTF reader: the subset our help and certificate files use.
//
// Read: paragraphs (\par, \pard), \line, \tab, \b \i \ul and their 0 forms
// (\ulnone too), \plain, \colortbl with \cfN, \fsN (half points), \uN with
// its \ucN fallback, \'xx escapes and plain text in Windows-1250, the
// control symbols \\ \{ \} \~ \_ \- and a few typographic words (\emdash,
// \bullet, \lquote ...). Skipped: \fonttbl, \stylesheet, \info, pictures,
// objects, headers and footers, field instructions, and every {\* ...}
// group. Any other control word is ignored and its text, if any, shown.
//
// Qt has no RTF reader of its own; this one gives paragraphs of runs that
// the rich edit turns into a document. A text that does not begin with
// "{\rtf" is taken as plain text, one paragraph per line, as a rich edit
// does when it is given a plain file.

#include <QColor>
#include <QString>
#include <string_view>
#include <vector>

namespace vm::rtf {

struct Run {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color;          // invalid: the box's own text colour
    int halfPoints = 0;    // 0: the box's own font size
};

struct Paragraph {
    std::vector<Run> runs;   // adjacent runs always differ in some attribute
    QString text() const;
};

// Parses RTF bytes. Never fails: damaged input (unbalanced braces, a cut
// escape, a huge \bin count) gives whatever text could be read.
std::vector<Paragraph> parse(std::string_view bytes);

} // namespace vm::rtf
