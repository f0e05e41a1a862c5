#pragma once
// The keyboard as a user has it: keys go to the widget that has the focus,
// Tab moves the focus as Qt moves it, and text of any letters is typed one
// key at a time (QTest's keyClicks takes Latin-1 only).

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace vmtest {

// Shows window and makes it the active one, so that the focus moves in it.
inline void activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

inline QWidget *focused() { return QApplication::focusWidget(); }

// One key (with modifiers) as the window system gives it: to the widget
// that has the focus, through the shortcuts (Alt and a caption's letter).
inline void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *w = focused();
    if (!w)
        w = QApplication::activeWindow();
    if (QWindow *window = w ? w->window()->windowHandle() : nullptr)
        QTest::keyClick(window, static_cast<Qt::Key>(key), modifiers);
    else if (w)
        QTest::keyClick(w, static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
}

inline void tab(int times = 1)
{
    for (int i = 0; i < times; ++i)
        press(Qt::Key_Tab);
}

// Types text into the widget that has the focus, a key per character.
inline void type(const QString &text)
{
    for (const QChar ch : text) {
        QWidget *w = focused();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
    QApplication::processEvents();
}

inline void type(const char *utf8) { type(QString::fromUtf8(utf8)); }

// Alt and a letter: the mnemonic of a caption ("&Csak ment" is Alt+C). A
// button so pressed shows itself down for a moment and then clicks.
inline void alt(char letter)
{
    press(Qt::Key_A + (letter - 'a'), Qt::AltModifier);
    QTest::qWait(150);
}

} // namespace vmtest
