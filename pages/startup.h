#pragma once
// Start-up steps that the main windows of both programs run: the
// data-currency banner in the caption, the product names of nevrend.dat,
// and the work of the start that may go on beside the main thread.

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace vm {

class GlobalData;
enum class LoadStop;

// Age of the data in calendar months: days do not count.
int DataAgeMonths(const QDate &fileDate, const QDate &today);

// The banner: when "gy.ful" can be opened, zaras.inf's label and closing
// date (each line cut at 79 characters; empty when the file is missing) go
// into zarasInfo and zarasDatum and are appended to window's caption as
// " - <label> Lezárva:<date>"; data 3 or more calendar months older than
// today add a warning to the caption and show it in a message box. When
// "gy.ful" cannot be opened nothing changes.
void ApplyZarasInf(QWidget &window, std::string &zarasInfo, std::string &zarasDatum, const QDate &today);

// The names of nevrend.dat, each trimmed with CutTrimLine: kind 1 the
// drugs, kind 0 the nutrition products that follow them (the other
// products are listed nowhere). Empty when the file cannot be opened.
QStringList NevrendNames(const GlobalData &g, int kind);

// What the start of a program can have done beside its main thread, so
// that the first frame waits for the longest of these, not for their sum:
// the start-up tables and the master name lists (they read only files, so
// they start before the application object), the font database that the
// first text measured would wait for, and the decoding of the start
// picture (these need the application object). The program's entry
// begins them; its main window takes each result at the step of its
// start that needs it, in the step's own order, waiting for it if need
// be. A window that finds nothing begun (as in the tests) does the step
// itself.
namespace preload {

// Begins loading the start-up tables of the current directory, as
// LoadGlobalData(g, withNiche) loads them, then (with names) the master
// name lists.
void beginTables(bool withNiche, bool names);
// Begins filling the font database and decoding picture (a resource
// ":/..." or a file of the data directory, as the platform finds it).
// Needs the application object.
void beginGui(const QString &picture);
// Waits for all that was begun; before the application object goes.
void end();

// Tests: the thread that loads the tables runs hook first, with every
// beginTables() from now on (an empty hook: none). A test makes the load
// slow this way, to see that the window waits for it.
void setTablesHookForTests(std::function<void()> hook);

// The tables begun for the current directory and withNiche, moved into g,
// and the loader's messages shown as LoadGlobalData shows them; nullopt
// when none were begun (or they were taken).
std::optional<LoadStop> takeTables(GlobalData &g, bool withNiche);
// The master name lists begun with the tables: kind 1 (the drugs) and
// kind 0 (the nutrition products); nullopt when none.
std::optional<std::array<QStringList, 2>> takeNames();

struct Picture {
    bool found = false;   // the file is there
    QImage image;         // null when it could not be decoded
};
// The picture begun for name, nullopt when none was.
std::optional<Picture> takePicture(const QString &name);

} // namespace preload

} // namespace vm
