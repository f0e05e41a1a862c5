// vm: the multi-window program. Its data directory is the directory it is
// started from.
#include "multi/winmain.h"

#include <QApplication>
#include <clocale>

int main(int argc, char **argv)
{
    const std::string startCmdLine = vm::CommandLineOf(argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return vm::WinMain(startCmdLine);
}
