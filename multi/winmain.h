#pragma once
// The entry of the multi-window program, apart from main() itself: the
// single-instance test, then the windows.

#include "multi/Fono.h"
#include "multi/Kgy.h"
#include "multi/Se.h"
#include "multi/Settingsform.h"
#include "multi/Szakjav.h"
#include "multi/Vmbno.h"
#include "multi/Vmgykozos.h"
#include "multi/Vmha.h"
#include "multi/Vmhelp.h"
#include "multi/Vmkh.h"
#include "multi/Vmlist.h"
#include "multi/Vmmagi.h"
#include "multi/Vmmain.h"
#include "multi/Vmmh.h"
#include "multi/Vmref.h"
#include "multi/Vmrend.h"
#include "multi/Vmrp.h"
#include "platform/cmdline.h"
#include "platform/instance.h"
#include "pages/Msgform.h"
#include "pages/rp/Rp2f.h"
#include "pages/rp/Rp3u.h"
#include "pages/rp/Szakjavprint.h"

#include <memory>
#include <string>

namespace vm {

// Set by the single-instance test: a running program of ours was found,
// and its window that is brought to the front.
extern bool PrevInstFound;
extern instance::Window PrevInstWnd;

// Called for each top-level window of the user's other programs; a window
// whose caption holds both "Velmora" and "Lezárva" (the data banner of
// either program's main window) is remembered, so the last one found wins.
// Returns whether the enumeration goes on.
bool FindPrevInstanceProc(const instance::Window *window);

// The program's windows and print forms, created in this order and alive
// until exit (Main, declared first, goes last: the others' pages refer to
// its shared state).
struct VmForms {
    VmForms() = default;
    VmForms(VmForms &&) = default;
    // Assigning would delete Main before the windows it parents.
    VmForms &operator=(VmForms &&) = delete;

    std::unique_ptr<TMain> Main;
    std::unique_ptr<TGylist> Gylist;
    std::unique_ptr<TKh> Kh;
    std::unique_ptr<TGyKozos> GyKozos;
    std::unique_ptr<THaForm> HaForm;
    std::unique_ptr<TRend> Rend;
    std::unique_ptr<TMh> Mh;
    std::unique_ptr<TRp> Rp;
    std::unique_ptr<TBnoForm> BnoForm;
    std::unique_ptr<TSegedeszk> Segedeszk;
    std::unique_ptr<TFoNoForm> FoNoForm;
    std::unique_ptr<TMagiForm> MagiForm;
    std::unique_ptr<TRefForm> RefForm;
    std::unique_ptr<TKgyForm> KgyForm;
    std::unique_ptr<TMsgDlg> MsgDlg;
    std::unique_ptr<TVmSettings> VmSettings;
    std::unique_ptr<Tszj> szj;
    std::unique_ptr<TQRf> QRf;
    std::unique_ptr<TRp2> Rp2;
    std::unique_ptr<TRp3> Rp3;
    std::unique_ptr<THelpForm> Help;
};

// Creates every window hidden, hands them to the main window and puts the
// print forms into the program's shared state; nothing is shown.
VmForms CreateForms(const std::string &startCmdLine);

// Ends at once with 0 when another instance runs (after bringing it to the
// front); otherwise creates the windows, shows the main one and runs the
// message loop. Returns the exit code. An exception that reaches this
// point is shown by the platform's exception display.
int WinMain(const std::string &startCmdLine);

} // namespace vm
