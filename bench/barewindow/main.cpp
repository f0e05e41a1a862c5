// The floor the programs' start is measured against: a Qt main window and
// nothing else, shown as the program it stands beside shows its own.
//
//   barewindow              maximised over the whole screen, as vmprj
//   barewindow 638 421      that client size, as vm's main window
//   barewindow 638 421 --text   the same with one push button: the floor
//                               of any window that shows text, which the
//                               first text measured makes wait for the fonts
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velmora"));
    if (argc >= 4 && std::strcmp(argv[3], "--text") == 0)
        window.setCentralWidget(new QPushButton(QStringLiteral("Tovább")));
    if (argc >= 3) {
        window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
        window.show();
    } else {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    }
    return QApplication::exec();
}
