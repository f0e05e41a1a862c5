#pragma once
// Keeps a one-line edit one line: a line break that comes in by paste,
// drop or an input method becomes a blank (a CR LF pair one blank), as
// text::oneLine does with bytes. Such an edit's text is stored as one line
// of a file, where a break would split it into two entries.

#include <QValidator>

namespace vm {

class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

} // namespace vm
