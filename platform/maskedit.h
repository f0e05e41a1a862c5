#pragma once
// The masked edit: a line edit whose text follows an edit mask written the
// way the original toolkit wrote them, "mask;save literals;blank char",
// e.g. "!9999.99.99.;1;_" (a date year.month.day.), "0\X0\,0;1;_".
//
// Mask characters: '0' a digit (required), '9' a digit (optional), '#' a
// digit or sign, 'L'/'l' a letter, 'A'/'a' a letter or digit, 'C'/'c' any
// character; '\' makes the next character a literal, '_' stands for a
// literal blank; '!', '>' and '<' are flags and take no position. Every
// other character is a literal, '/' and ':' too (no locale separators).
//
// text() keeps the literals and reads an unfilled position as a blank
// ("    .  .  ." for an empty date); on screen unfilled positions show the
// blank character. setText() places a text into the positions as the
// original did: a literal of the mask is taken from the text when it stands
// there and supplied when it does not ("2024.03.05" becomes "2024.03.05."),
// a character the position does not take leaves it unfilled.
//
// Typing overwrites one position at a time and skips the literals. Every
// change of the text, by typing or by code, fires changed() synchronously.
// text() and setText() hide QLineEdit's: call them through MaskEdit.

#include <QLineEdit>
#include <QString>
#include <vector>

namespace vm {

class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(const QString &editMask, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void clear() { setText(QString()); }
    // The text of the edit with no position filled.
    QString emptyText() const;
    // Number of positions (the length of text()).
    int positions() const { return static_cast<int>(m_slots.size()); }

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Slot {
        QChar literal;        // the literal character, or 0 for an input position
        char kind = 0;        // mask character of an input position
        int caseFold = 0;     // +1 upper, -1 lower, 0 as typed
    };
    bool accepts(const Slot &s, QChar c) const;
    QChar fold(const Slot &s, QChar c) const;
    // Puts value (one character per position, ' ' when unfilled) on
    // screen with the cursor at cursor, and fires changed() when it differs.
    void setValue(const QString &value, int cursor);
    int nextInput(int pos) const;       // the first input position at or after pos, or positions()
    int previousInput(int pos) const;   // the last input position before pos, or -1
    void typeText(const QString &typed);
    void blankRange(int from, int to);

    std::vector<Slot> m_slots;
    QString m_value;   // one character per position, ' ' when unfilled
    bool m_saveLiterals = true;
    QChar m_blank = QLatin1Char('_');
};

} // namespace vm
