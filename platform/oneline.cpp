/*
 * A validator that never refuses: each line break becomes a blank, a CR LF pair a single blank,
 * and the caret moves back once for each pair before it.
 */
#include "platform/oneline.h"

#include <algorithm>

namespace vm {

namespace {

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator
           || c == QChar::ParagraphSeparator;
}

} // namespace

QValidator::State OneLineValidator::validate(QString &input, int &pos) const
{
    // Input without breaks is returned untouched.
    if (std::none_of(input.cbegin(), input.cend(), isLineBreak))
        return Acceptable;
    QString out;
    out.reserve(input.size());
    int caret = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (!isLineBreak(input[i])) {
            out += input[i];
            continue;
        }
        if (input[i] == QLatin1Char('\r') && i + 1 < input.size() && input[i + 1] == QLatin1Char('\n')) {
            // "a\r\nb" with pos 4 gives "a b" and caret 3.
            if (i + 1 < pos)
                --caret;   // the pair shrinks to one blank before the caret
            ++i;
        }
        out += QLatin1Char(' ');
    }
    input = out;
    pos = std::clamp(caret, 0, int(out.size()));
    return Acceptable;
}

} // namespace vm
