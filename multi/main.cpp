// vm: the multi-window program. Its data directory is the directory it is
// started from.
#include "multi/winmain.h"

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
    // The tables, the fonts and the start picture get ready beside the
    // single-instance test and the main window's making.
    vm::preload::beginTables(false, false);
    vm::preload::beginGui(QStringLiteral("Zq0.jpg"));
    const int code = vm::WinMain(startCmdLine);
    vm::preload::end();
    return code;
}
