/*
 * Runs the program inside guard. It creates the main window first and ends with its exit code if
 * start-up failed. Otherwise it creates the print forms and the notice dialog, hands the print
 * forms to the window's shared state and runs the message loop. A guard that reports failure turns
 * the result into 1.
 */
#include "single/winmain.h"

#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/instance.h"

#include <QApplication>

namespace vm {

int WinMain(const std::string &startCmdLine)
{
    int code = 0;
    const bool ok = guard([&] {
        // The title message boxes carry, as in the multi-window program.
        QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
        instance::publish();   // so that the multi-window program finds this one
        InstallKeyboardRules();
        VmprjForms forms;
        forms.vm = std::make_unique<Tvm>(startCmdLine);
        // Checked before any other form exists, so a failed start-up returns without creating or
        // showing anything else.
        if (forms.vm->exitCode() != 0) {
            code = forms.vm->exitCode();
            return;
        }
        forms.Rp2 = std::make_unique<TRp2>();
        forms.Rp3 = std::make_unique<TRp3>();
        // The main window reaches the print forms through these raw pointers, while the
        // unique_ptrs in forms keep them alive until the lambda ends.
        forms.vm->shared.Rp2 = forms.Rp2.get();
        forms.vm->shared.Rp3 = forms.Rp3.get();
        forms.QRf = std::make_unique<TQRf>();
        forms.vm->shared.QRf = forms.QRf.get();
        forms.MsgDlg = std::make_unique<TMsgDlg>();
        forms.vm->showMaximized();
        code = QApplication::exec();
    });
    return ok ? code : 1;
}

} // namespace vm
