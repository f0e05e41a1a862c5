#include "multi/winmain.h"

#include "platform/events.h"

#include <QApplication>

namespace vm {

bool PrevInstFound = false;
instance::Window PrevInstWnd;

bool FindPrevInstanceProc(const instance::Window *window)
{
    if (!window || window->pid <= 0)
        return false;
    const QString caption = window->caption.left(instance::kMaxCaption);
    if (caption.contains(QStringLiteral("Velmora")) && caption.contains(QStringLiteral("Lezárva"))) {
        PrevInstFound = true;
        PrevInstWnd = *window;
    }
    return true;
}

int WinMain(const std::string &startCmdLine)
{
    PrevInstFound = false;
    instance::enumWindows(FindPrevInstanceProc);
    if (PrevInstFound) {
        instance::bringToFront(PrevInstWnd);
        return 0;
    }

    int code = 0;
    const bool ok = guard([&] {
        // The title message boxes carry; not a display name, which the desktop
        // would append to every window caption.
        QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
        instance::publish();
        VmForms forms;
        forms.Main = std::make_unique<TMain>(startCmdLine);
        forms.MsgDlg = std::make_unique<TMsgDlg>(forms.Main.get());
        forms.VmSettings = std::make_unique<TVmSettings>(*forms.Main, forms.Main.get());
        forms.Main->Windows.MsgDlg = forms.MsgDlg.get();
        forms.Main->Windows.VmSettings = forms.VmSettings.get();
        forms.Main->show();
        code = QApplication::exec();
    });
    return ok ? code : 1;
}

} // namespace vm
