/*
 * Starts the multi-window program. It first searches the open top-level windows for another
 * running instance; when it finds one, it raises that window and exits. Otherwise it creates every
 * window, hands them to the main window and runs the Qt event loop. FindPrevInstanceProc reports
 * through the globals PrevInstFound and PrevInstWnd, which WinMain resets before enumerating and
 * reads afterwards. CreateForms builds the main window first, because every other window takes its
 * Context() or uses it as parent.
 */
#include "multi/winmain.h"

#include "platform/events.h"
#include "platform/keyboard.h"

#include <QApplication>

namespace vm {

bool PrevInstFound = false;
instance::Window PrevInstWnd;

bool FindPrevInstanceProc(const instance::Window *window)
{
    // A null window, or one without a positive pid, returns false, and by the callback's contract
    // that ends the enumeration.
    if (!window || window->pid <= 0)
        return false;
    // Only the first instance::kMaxCaption characters are searched, so marker words beyond them
    // are not seen.
    const QString caption = window->caption.left(instance::kMaxCaption);
    if (caption.contains(QStringLiteral("Velmora")) && caption.contains(QStringLiteral("Lezárva"))) {
        PrevInstFound = true;
        // The enumeration goes on after a match, so a later matching window overwrites this one.
        PrevInstWnd = *window;
    }
    return true;
}

VmForms CreateForms(const std::string &startCmdLine)
{
    VmForms forms;
    // Main must exist before the others, which are built from its Context() or parented to it.
    forms.Main = std::make_unique<TMain>(startCmdLine);
    TMain &main = *forms.Main;
    // The other windows are top-level windows of their own; none builds its
    // page before it is first shown or used.
    forms.Gylist = std::make_unique<TGylist>(main.Context());
    forms.Kh = std::make_unique<TKh>(main.Context());
    forms.GyKozos = std::make_unique<TGyKozos>(main.Context());
    forms.HaForm = std::make_unique<THaForm>(main.Context());
    forms.Rend = std::make_unique<TRend>(main.Context());
    forms.Mh = std::make_unique<TMh>(main.Context());
    forms.Rp = std::make_unique<TRp>(main.Context());
    forms.BnoForm = std::make_unique<TBnoForm>(main.Context());
    forms.Segedeszk = std::make_unique<TSegedeszk>(main.Context());
    forms.FoNoForm = std::make_unique<TFoNoForm>(main.Context());
    forms.MagiForm = std::make_unique<TMagiForm>(main.Context());
    forms.RefForm = std::make_unique<TRefForm>(main.Context());
    forms.KgyForm = std::make_unique<TKgyForm>(main.Context());
    forms.MsgDlg = std::make_unique<TMsgDlg>(&main);
    forms.VmSettings = std::make_unique<TVmSettings>(main, &main);
    forms.szj = std::make_unique<Tszj>(main.Context());
    forms.QRf = std::make_unique<TQRf>(QRfLayout::Window);
    forms.Rp2 = std::make_unique<TRp2>();
    forms.Rp3 = std::make_unique<TRp3>();
    forms.Help = std::make_unique<THelpForm>(main.Context());

    // Main receives only raw pointers; ownership stays in forms, which must outlive every use of
    // them.
    main.Windows.Gylist = forms.Gylist.get();
    main.Windows.Kh = forms.Kh.get();
    main.Windows.GyKozos = forms.GyKozos.get();
    main.Windows.HaForm = forms.HaForm.get();
    main.Windows.Rend = forms.Rend.get();
    main.Windows.Mh = forms.Mh.get();
    main.Windows.Rp = forms.Rp.get();
    main.Windows.BnoForm = forms.BnoForm.get();
    main.Windows.Segedeszk = forms.Segedeszk.get();
    main.Windows.FoNoForm = forms.FoNoForm.get();
    main.Windows.MagiForm = forms.MagiForm.get();
    main.Windows.RefForm = forms.RefForm.get();
    main.Windows.KgyForm = forms.KgyForm.get();
    main.Windows.Help = forms.Help.get();
    main.Windows.MsgDlg = forms.MsgDlg.get();
    main.Windows.VmSettings = forms.VmSettings.get();
    main.Windows.szj = forms.szj.get();
    main.shared.QRf = forms.QRf.get();
    main.shared.Rp2 = forms.Rp2.get();
    main.shared.Rp3 = forms.Rp3.get();
    return forms;
}

int WinMain(const std::string &startCmdLine)
{
    // Cleared first so that a result left from an earlier call cannot end this run.
    PrevInstFound = false;
    instance::enumWindows(FindPrevInstanceProc);
    if (PrevInstFound) {
        instance::bringToFront(PrevInstWnd);
        return 0;
    }

    int code = 0;
    // When guard reports failure the program exits with 1 instead of the loop's code.
    const bool ok = guard([&] {
        // The title message boxes carry; not a display name, which the desktop
        // would append to every window caption.
        QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
        instance::publish();
        InstallKeyboardRules();
        // forms lives inside the lambda until exec returns, so all windows stay alive for the
        // whole loop. Afterwards they are destroyed in reverse member order, with Main last.
        VmForms forms = CreateForms(startCmdLine);
        forms.Main->show();
        // code is captured by reference; this is the only way exec's result reaches the caller.
        code = QApplication::exec();
    });
    return ok ? code : 1;
}

} // namespace vm
