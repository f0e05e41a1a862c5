#include "platform/keyboard.h"

#include "platform/events.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace vm {

namespace {

class MenuKeyFilter : public QObject {
public:
    MenuKeyFilter(QWidget *target, std::function<void()> fn) : QObject(target), m_fn(std::move(fn)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !isMenuKey(*static_cast<QKeyEvent *>(event)))
            return false;
        guard(m_fn);
        return true;
    }

private:
    std::function<void()> m_fn;
};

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

// The letter a caption underlines ("Beá&llítások": l), upper case; none
// when it has no single '&' before a character ("&&" is a '&').
QChar mnemonicOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

// A menu bar that has the keyboard (Alt pressed alone) runs the item of
// key's letter when that item has no menu, as Windows does: Qt would only
// highlight it. A letter of several items is left to Qt, which goes from
// one to the next.
bool runMenuBarItem(QMenuBar *bar, const QKeyEvent &key)
{
    if (key.modifiers() & ~Qt::ShiftModifier)
        return false;
    const QString text = key.text();
    if (text.size() != 1 || !text.at(0).isLetterOrNumber())
        return false;
    const QChar letter = text.at(0).toUpper();
    QAction *item = nullptr;
    for (QAction *a : bar->actions()) {
        if (!a->isVisible() || a->isSeparator() || mnemonicOf(a->text()) != letter)
            continue;
        if (item)
            return false;
        item = a;
    }
    if (!item || item->menu() || !item->isEnabled())
        return false;
    // The bar first gives the keyboard back to where it was.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &escape);
    item->trigger();
    return true;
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
        if (auto *bar = qobject_cast<QMenuBar *>(watched); bar && runMenuBarItem(bar, *key))
            return true;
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

bool isMenuKey(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers m = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && m == Qt::NoModifier)
           || (key.key() == Qt::Key_F10 && m == Qt::ShiftModifier);
}

void onMenuKey(QWidget *target, std::function<void()> fn)
{
    target->installEventFilter(new MenuKeyFilter(target, std::move(fn)));
}

} // namespace vm
