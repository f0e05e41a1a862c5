#pragma once
// Answers the next modal window (a print preview, a dialog of Qt's own) the
// way a user would: fn looks at it while it is up, then it is closed. Like
// a user, it waits until the window system has made the window the active
// one: a box closed before that would leave its owner's activation events
// to arrive after it, as no real box does.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace vmtest {

inline void onModal(std::function<void(QWidget *)> fn)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    // A platform that never activates it still gets it answered.
    constexpr int kTicksToActivate = 100;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, fn, ticks] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && (w->isActiveWindow() || ++*ticks > kTicksToActivate)) {
            timer->stop();
            timer->deleteLater();
            fn(w);
            w->close();
        }
    });
    timer->start();
}

} // namespace vmtest
