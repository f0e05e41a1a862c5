// vmprj: the single-window program. Its data directory is the directory it
// is started from.
#include "single/winmain.h"

#include "pages/startup.h"
#include "platform/translation.h"

#include <QApplication>
#include <clocale>

int main(int argc, char **argv)
{
    const std::string startCmdLine = vm::CommandLineOf(argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    vm::installQtTranslation();
    // The tables, the name lists, the fonts and the start picture get ready
    // beside the main window's making.
    vm::preload::beginTables(true, true);
    vm::InitResources();
    vm::preload::beginGui(QStringLiteral(":/images/phs0.jpg"));
    const int code = vm::WinMain(startCmdLine);
    vm::preload::end();
    return code;
}
