#pragma once
// Answers the next modal window (a print preview, a dialog of Qt's own) the
// way a user would: fn looks at it while it is up, then it is closed.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace vmtest {

inline void onModal(std::function<void(QWidget *)> fn)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            fn(w);
            w->close();
        }
    });
    timer->start();
}

} // namespace vmtest
