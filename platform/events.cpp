#include "platform/events.h"

#include "platform/dialogs.h"
#include "platform/text.h"

#include <QApplication>
#include <QWidget>
#include <exception>

namespace vm {

bool guard(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception &e) {
        // Our exceptions carry Windows-1250 text, like all data text.
        dialogs().showException(text::fromCp1250(e.what()));
    } catch (...) {
        // A foreign exception is shown with an empty message.
        dialogs().showException(QString());
    }
    return false;
}

QMetaObject::Connection onEnter(QWidget *area, std::function<void()> fn)
{
    const auto inside = [area](const QWidget *w) { return w == area || area->isAncestorOf(w); };
    return on(qApp, &QApplication::focusChanged, area, [area, inside, fn = std::move(fn)](QWidget *old, QWidget *now) {
        if (now && inside(now) && old && !inside(old) && old->window() == area->window())
            fn();
    });
}

} // namespace vm
