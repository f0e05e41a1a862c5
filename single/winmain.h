#pragma once
// The entry of the single-window program, apart from main() itself.

#include "platform/cmdline.h"
#include "single/Vmmain.h"
#include "pages/Msgform.h"
#include "pages/rp/Rp2f.h"
#include "pages/rp/Rp3u.h"
#include "pages/rp/Szakjavprint.h"

#include <memory>
#include <string>

namespace vm {

// The program's forms, created in this order and alive until exit.
struct VmprjForms {
    std::unique_ptr<Tvm> vm;
    std::unique_ptr<TRp2> Rp2;
    std::unique_ptr<TRp3> Rp3;
    std::unique_ptr<TQRf> QRf;
    std::unique_ptr<TMsgDlg> MsgDlg;
};

// Creates the forms and, unless the main window's start-up failed, shows it
// and runs the message loop. Returns the exit code. An exception that
// reaches this point is shown by the platform's exception display.
int WinMain(const std::string &startCmdLine);

} // namespace vm
