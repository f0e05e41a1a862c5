#pragma once
// Typing as the user does, any letter: QTest's keyClicks takes ASCII only,
// while the pages' names and texts are Hungarian.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace vm::test {

// A key press and release for each character of text, sent to w.
inline void typeText(QWidget *w, const QString &text)
{
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

} // namespace vm::test
