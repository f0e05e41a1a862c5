#pragma once
// A validator that turns every typed letter into upper case (the edits
// whose text the original showed in capitals).

#include <QValidator>

namespace vm {

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace vm
