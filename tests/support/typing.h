#pragma once
// Typing text into a widget as a keyboard does, key by key. QTest's own
// keyClicks takes only ASCII; Hungarian names need their accented letters.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>

namespace vmtest {

inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(widget, ch.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace vmtest
