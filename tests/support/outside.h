#pragma once
// The visible controls of a window that do not lie wholly inside it, for
// the tests that lay windows out on a doctor's screen. What a scroll area
// scrolls is checked as the area itself.

#include <QAbstractScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace vmtest {

inline QStringList ControlsOutside(const QWidget *window)
{
    QStringList out;
    const QRect inside = window->rect();
    for (QWidget *c : window->findChildren<QWidget *>()) {
        if (!c->isVisible())
            continue;
        bool scrolled = false;
        for (QWidget *p = c->parentWidget(); p && p != window && !scrolled; p = p->parentWidget())
            if (auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget()))
                scrolled = area->viewport() == p;
        if (scrolled)
            continue;
        const QRect r(c->mapTo(window, QPoint(0, 0)), c->size());
        if (!inside.contains(r))
            out << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                       .arg(QString::fromLatin1(c->metaObject()->className()), c->objectName())
                       .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return out;
}

} // namespace vmtest
