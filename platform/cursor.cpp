/*
 * Records the cursor value and, in a GUI application, pushes at most one Qt wait cursor for it,
 * popping it when Default returns; nested hourglasses push and pop it only once.
 */
#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vm {

namespace {
Cursor g_cursor = Cursor::Default;
bool g_overridden = false;   // we hold one override cursor of Qt's stack
} // namespace

Cursor screenCursor()
{
    return g_cursor;
}

void setScreenCursor(Cursor c)
{
    g_cursor = c;
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (!gui)
        return;
    if (c == Cursor::HourGlass && !g_overridden) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        g_overridden = true;
    } else if (c == Cursor::Default && g_overridden) {
        QGuiApplication::restoreOverrideCursor();
        g_overridden = false;
    }
}

} // namespace vm
