#include "platform/keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace vm {

namespace {

// An Alt chord, not the AltGr level: Windows reports AltGr as Ctrl+Alt, X11
// as the group switch (or as no modifier at all).
bool isAltChord(Qt::KeyboardModifiers m)
{
    return (m & Qt::AltModifier) && !(m & (Qt::ControlModifier | Qt::GroupSwitchModifier));
}

bool typesText(const QKeyEvent &key)
{
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

class KeyboardRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // A menu takes its items' letters with or without Alt.
        if (isAltChord(key->modifiers()) && typesText(*key) && !qobject_cast<QMenu *>(watched)
            && !qobject_cast<QMenuBar *>(watched))
            return true;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // The window's focus widget, not the application's: a window
            // that the window system has not made active yet still gets
            // its keys (and Space already presses its button then).
            auto *button = qobject_cast<QPushButton *>(watched);
            if (button && button->window()->focusWidget() == button && button->isEnabled()) {
                button->click();
                return true;
            }
        }
        return false;
    }
};

} // namespace

void InstallKeyboardRules()
{
    static KeyboardRules *installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new KeyboardRules(qApp);
    qApp->installEventFilter(installed);
}

} // namespace vm
