#pragma once
// The entry of the multi-window program, apart from main() itself: the
// single-instance test, then the windows.

#include "multi/Settingsform.h"
#include "multi/Vmmain.h"
#include "platform/cmdline.h"
#include "platform/instance.h"
#include "pages/Msgform.h"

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

// The program's windows, created in this order and alive until exit.
// Those of later units join here as they are built.
struct VmForms {
    std::unique_ptr<TMain> Main;
    std::unique_ptr<TMsgDlg> MsgDlg;
    std::unique_ptr<TVmSettings> VmSettings;
};

// Ends at once with 0 when another instance runs (after bringing it to the
// front); otherwise creates the windows, shows the main one and runs the
// message loop. Returns the exit code. An exception that reaches this
// point is shown by the platform's exception display.
int WinMain(const std::string &startCmdLine);

} // namespace vm
