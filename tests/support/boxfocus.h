#pragma once
// Dialogs that record what is shown, as RecordingDialogs does, and move the
// focus as a real message box does: into a window of the box's own while
// it is up, and back to the widget that had it when it closes. A box that
// makes another box come up in its place is cut off after a few rounds,
// so a test sees the loop instead of hanging in it.
//
//     vmtest::BoxFocusDialogs::Installed boxes;   // until the end of the scope
//     ... boxes->shown ...

#include "platform/dialogs.h"
#include "platform/recordingdialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <memory>

namespace vmtest {

class BoxFocusDialogs : public vm::RecordingDialogs {
public:
    static constexpr int kMaxDepth = 5;

    void showMessage(const QString &text) override
    {
        RecordingDialogs::showMessage(text);
        if (m_depth >= kMaxDepth)
            return;
        ++m_depth;
        QWidget *back = QApplication::focusWidget();
        QWidget *owner = QApplication::activeWindow();
        {
            QWidget box;
            auto *ok = new QPushButton(QStringLiteral("OK"), &box);
            box.show();
            box.activateWindow();
            QApplication::setActiveWindow(&box);
            ok->setFocus();
            QApplication::processEvents();
            box.hide();
        }
        if (owner) {
            owner->activateWindow();
            QApplication::setActiveWindow(owner);
        }
        if (back)
            back->setFocus(Qt::ActiveWindowFocusReason);
        QApplication::processEvents();
        --m_depth;
    }

    // Installs a BoxFocusDialogs for its lifetime, then the recording ones again.
    class Installed {
    public:
        Installed() : m_dialogs(new BoxFocusDialogs), m_old(vm::setDialogs(std::unique_ptr<vm::Dialogs>(m_dialogs))) {}
        ~Installed() { vm::setDialogs(std::move(m_old)); }
        BoxFocusDialogs *operator->() const { return m_dialogs; }

    private:
        BoxFocusDialogs *m_dialogs;
        std::unique_ptr<vm::Dialogs> m_old;
    };

private:
    int m_depth = 0;
};

} // namespace vmtest
