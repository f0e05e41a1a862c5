/*
 * Parses an edit mask into one slot per on-screen position, and keeps the value as one character
 * per slot, where ' ' means unfilled. Key presses become typeText or blankRange edits made on a
 * copy of that value. Every change ends in setValue, which shows the blank character for unfilled
 * inputs, places the cursor and fires changed() only when the value differs. text() and setText()
 * convert between that value and the caller's text, with or without literals.
 */
#include "platform/maskedit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace vm {

namespace {

// The mask characters that make an input position; any other character, besides the flags, becomes
// a literal.
bool isInputKind(QChar c)
{
    switch (c.unicode()) {
    case '0': case '9': case '#': case 'L': case 'l': case 'A': case 'a': case 'C': case 'c':
        return true;
    default:
        return false;
    }
}

} // namespace

MaskEdit::MaskEdit(const QString &editMask, QWidget *parent) : QLineEdit(parent)
{
    // "mask;save literals;blank": the two trailing fields are optional; a
    // ';' escaped with '\' belongs to the mask.
    QString mask;
    QStringList tail;
    int i = 0;
    for (; i < editMask.size(); ++i) {
        if (editMask[i] == QLatin1Char('\\') && i + 1 < editMask.size()) {
            mask += editMask[i];
            mask += editMask[++i];
        } else if (editMask[i] == QLatin1Char(';')) {
            break;
        } else {
            mask += editMask[i];
        }
    }
    // split keeps empty fields, so "99;;#" leaves save literals at its default and makes '#' the
    // blank.
    if (i < editMask.size())
        tail = editMask.mid(i + 1).split(QLatin1Char(';'));
    if (!tail.isEmpty() && !tail[0].isEmpty())
        m_saveLiterals = tail[0] != QLatin1String("0");
    if (tail.size() > 1 && !tail[1].isEmpty())
        m_blank = tail[1][0];

    // A flag sets the folding of every slot after it until the next flag, e.g. ">LL<l" gives
    // upper, upper, lower.
    int caseFold = 0;
    for (int k = 0; k < mask.size(); ++k) {
        const QChar c = mask[k];
        if (c == QLatin1Char('!'))
            continue;
        if (c == QLatin1Char('>')) {
            // '>' directly followed by '<' means as typed; the comma expression also steps k over
            // the '<'.
            caseFold = k + 1 < mask.size() && mask[k + 1] == QLatin1Char('<') ? (++k, 0) : 1;
            continue;
        }
        if (c == QLatin1Char('<')) {
            caseFold = -1;
            continue;
        }
        Slot s;
        s.caseFold = caseFold;
        // The backslash kept by the first loop makes even an input kind literal: "\0" is a fixed
        // '0'.
        if (c == QLatin1Char('\\') && k + 1 < mask.size())
            s.literal = mask[++k];
        else if (c == QLatin1Char('_'))
            s.literal = QLatin1Char(' ');
        else if (isInputKind(c))
            s.kind = static_cast<char>(c.unicode());
        else
            s.literal = c;
        m_slots.push_back(s);
    }

    // m_value is set first, so this setValue finds no difference and fires no changed() during
    // construction.
    m_value = emptyText();
    setMaxLength(positions());
    setContextMenuPolicy(Qt::NoContextMenu);   // paste and cut go through the keys only
    setDragEnabled(false);
    setAcceptDrops(false);
    setValue(m_value, 0);
}

QString MaskEdit::emptyText() const
{
    QString t;
    for (const Slot &s : m_slots)
        t += s.kind ? QChar(QLatin1Char(' ')) : s.literal;
    return t;
}

QString MaskEdit::text() const
{
    // Without saved literals only the input positions are returned, unfilled ones as ' ', so the
    // length is the number of input slots.
    if (m_saveLiterals)
        return m_value;
    QString t;
    for (int i = 0; i < positions(); ++i)
        if (m_slots[static_cast<std::size_t>(i)].kind)
            t += m_value[i];
    return t;
}

bool MaskEdit::accepts(const Slot &s, QChar c) const
{
    switch (s.kind) {
    // Only ASCII digits are taken; '0' and '9' take the same characters here.
    case '0': case '9': return c.isDigit() && c.unicode() < 128;
    case '#': return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('+') || c == QLatin1Char('-');
    case 'L': case 'l': return c.isLetter();
    case 'A': case 'a': return c.isLetterOrNumber();
    case 'C': case 'c': return c.isPrint();
    default: return false;
    }
}

QChar MaskEdit::fold(const Slot &s, QChar c) const
{
    return s.caseFold > 0 ? c.toUpper() : s.caseFold < 0 ? c.toLower() : c;
}

void MaskEdit::setText(const QString &text)
{
    QString value = emptyText();
    int j = 0;
    for (int i = 0; i < positions(); ++i) {
        const Slot &s = m_slots[static_cast<std::size_t>(i)];
        if (!s.kind) {
            // A literal is taken from the text when it stands there, and
            // supplied when it does not. Without saved literals the text
            // holds only the input characters.
            if (m_saveLiterals && j < text.size() && text[j] == s.literal)
                ++j;
            continue;
        }
        // When the text runs out, the remaining positions stay unfilled.
        if (j >= text.size())
            break;
        const QChar c = text[j++];
        // A refused character still uses up its position rather than shifting the rest; the blank
        // character reads as unfilled, so a displayed text reads back.
        if (c != m_blank && accepts(s, c))
            value[i] = fold(s, c);
    }
    setValue(value, 0);
}

void MaskEdit::setValue(const QString &value, int cursor)
{
    QString display = value;
    // Only input positions get the blank character; a literal blank from '_' stays a space.
    for (int i = 0; i < positions(); ++i)
        if (m_slots[static_cast<std::size_t>(i)].kind && display[i] == QLatin1Char(' '))
            display[i] = m_blank;
    const bool changedValue = value != m_value;
    m_value = value;
    QLineEdit::setText(display);
    setCursorPosition(std::clamp(cursor, 0, positions()));
    if (changedValue)
        emit changed();
}

int MaskEdit::nextInput(int pos) const
{
    while (pos < positions() && !m_slots[static_cast<std::size_t>(pos)].kind)
        ++pos;
    return pos;
}

int MaskEdit::previousInput(int pos) const
{
    for (--pos; pos >= 0; --pos)
        if (m_slots[static_cast<std::size_t>(pos)].kind)
            return pos;
    return -1;
}

void MaskEdit::blankRange(int from, int to)
{
    QString value = m_value;
    // Literals are left alone; the range is clamped, and setValue clamps the cursor put at from.
    for (int i = std::max(from, 0); i < std::min(to, positions()); ++i)
        if (m_slots[static_cast<std::size_t>(i)].kind)
            value[i] = QLatin1Char(' ');
    setValue(value, from);
}

void MaskEdit::typeText(const QString &typed)
{
    int pos = hasSelectedText() ? selectionStart() : cursorPosition();
    if (hasSelectedText())
        blankRange(selectionStart(), selectionEnd());
    // Read after blankRange, so the blanked selection is kept.
    QString value = m_value;
    for (const QChar c : typed) {
        // A literal typed where the cursor stands before it steps over it.
        if (pos < positions() && !m_slots[static_cast<std::size_t>(pos)].kind
            && m_slots[static_cast<std::size_t>(pos)].literal == c) {
            ++pos;
            continue;
        }
        pos = nextInput(pos);
        if (pos >= positions())
            break;
        const Slot &s = m_slots[static_cast<std::size_t>(pos)];
        // The position stays, so the next character tries the same slot.
        if (!accepts(s, c))
            continue;   // refused, as the original beeped
        value[pos] = fold(s, c);
        // The cursor jumps over the literals that follow: after "12" in "99.99" it lands at 3.
        pos = nextInput(pos + 1);
    }
    setValue(value, pos);
}

void MaskEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Paste) {
        // Pasted text is checked position by position and overwrites instead of inserting.
        typeText(QApplication::clipboard()->text());
        return;
    }
    if (event == QKeySequence::Cut) {
        if (hasSelectedText()) {
            QApplication::clipboard()->setText(selectedText());
            blankRange(selectionStart(), selectionEnd());
        }
        return;
    }
    // Undo and Redo are swallowed, so the text changes only through setValue.
    if (event == QKeySequence::Undo || event == QKeySequence::Redo)
        return;
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (hasSelectedText()) {
            blankRange(selectionStart(), selectionEnd());
        } else if (const int p = previousInput(cursorPosition()); p >= 0) {
            blankRange(p, p + 1);
        }
        return;
    case Qt::Key_Delete:
        if (hasSelectedText())
            blankRange(selectionStart(), selectionEnd());
        else
            blankRange(cursorPosition(), nextInput(cursorPosition()) + 1);
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // Ctrl and Alt chords go to the line edit, so its shortcuts keep working.
    if (!typed.isEmpty() && typed[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        typeText(typed);
        return;
    }
    // Moves, selection, copy, Tab, Enter: the line edit's own.
    QLineEdit::keyPressEvent(event);
}

} // namespace vm
