/*
 * Holds the start-up steps shared by the main windows: the caption banner that warns about old
 * data, the reading of product names from nevrend.dat, and the preload jobs. Each preload job is a
 * heap object kept in one function-local State, filled by its own thread and handed over by a take
 * function. A begin call joins any earlier thread of its kind before replacing the job. A take
 * call returns nothing unless the job matches what the caller would load, and joins the thread
 * before reading. end() joins every thread, because a std::thread still joinable when the static
 * State is destroyed would call std::terminate.
 */
#include "pages/startup.h"

#include "core/globaldata.h"
#include "core/loader.h"
#include "core/paths.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QImageReader>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace vm {

int DataAgeMonths(const QDate &fileDate, const QDate &today)
{
    // Counts whole calendar months only. A file written late in month 11 and read early in month 1
    // of the next year gives 12 + 1 - 11 = 2. A file dated after today gives a negative age and
    // falls to the plain caption.
    return (today.year() * 12 + today.month()) - (fileDate.year() * 12 + fileDate.month());
}

void ApplyZarasInf(QWidget &window, std::string &zarasInfo, std::string &zarasDatum, const QDate &today)
{
    files::TextFile gy;
    // gy.ful is opened only to learn that it exists; its write time is what dates the data.
    if (!gy.open("gy.ful"))
        return;
    const auto written = files::lastWriteTime(files::resolve("gy.ful"));
    gy.close();
    // Without a write time the function returns before zarasInfo and zarasDatum are touched, so
    // they keep their old values.
    if (!written)
        return;
    const QDate fileDate = QDateTime::fromSecsSinceEpoch(*written).date();

    std::string info, datum;
    files::TextFile zaras;
    if (zaras.open("zaras.inf")) {
        // The date line is read only when the label line was read; otherwise both stay empty and
        // the caption still gets " Lezárva:" with nothing after it.
        if (zaras.readLine(info, 79))
            zaras.readLine(datum, 79);
    }
    zarasInfo = info;
    zarasDatum = datum;
    QString caption = window.windowTitle() + QStringLiteral(" - ") + text::fromCp1250(info) +
                      QStringLiteral(" Lezárva:") + text::fromCp1250(datum);

    const int age = DataAgeMonths(fileDate, today);
    // The checks run from the larger age down, so ages 3 and 4 get the milder warning and 5 or
    // more the stronger one.
    if (age >= 5) {
        window.setWindowTitle(caption + QStringLiteral(" - Az adatbázis sokat veszített aktualitásából! "));
        dialogs().showMessage(QStringLiteral("Az adatbázis sokat veszített aktualitásából,\n"
                                             "        frissítse a programot."));
    } else if (age >= 3) {
        window.setWindowTitle(caption + QStringLiteral(" - Az adatbázis veszített aktualitásából! "));
        dialogs().showMessage(QStringLiteral("Az adatbázis veszített aktualitásából,\n"
                                             "       frissíte a programot."));
    } else {
        window.setWindowTitle(caption);
    }
}

QStringList NevrendNames(const GlobalData &g, int kind)
{
    QStringList names;
    files::TextFile nevrend;
    if ((kind != 0 && kind != 1) || !nevrend.open("nevrend.dat"))
        return names;
    // A negative drug count is clamped to 0, so nothing is read for kind 1 and kind 0 starts at
    // the top of the file.
    const int drugs = std::max(0, g.DrugCount());
    const int count = kind == 1 ? drugs : g.TapCount;
    // The nutrition names start after the drug lines, which are skipped by seeking 50 bytes per
    // drug.
    if (kind == 0 && !nevrend.seek(static_cast<long>(drugs) * 50))
        return names;
    std::string line;
    // Reading stops early at the end of the file, so fewer names than count may come back.
    for (int i = 0; i < count && nevrend.gets(line, 80); ++i) {
        CutTrimLine(line);
        names << text::fromCp1250(line);
    }
    return names;
}

namespace preload {

namespace {

struct Tables {
    std::string dir;
    bool withNiche = true;
    bool names = false;
    GlobalData g;
    std::vector<std::string> messages;
    LoadStop stop{};
    // Index 0 holds the kind 1 names and index 1 the kind 0 names, in the order beginTables fills
    // them.
    std::array<QStringList, 2> lists;
    bool tablesTaken = false;
    bool namesTaken = false;
};

struct PictureJob {
    QString name;
    Picture picture;
    bool taken = false;
};

// What was begun. Every result is written by its own thread only, and
// read by the main thread only after joining it.
struct State {
    std::unique_ptr<Tables> tables;
    std::function<void()> tablesHook;   // tests only
    std::thread tablesThread;
    std::unique_ptr<PictureJob> picture;
    std::thread pictureThread;
    std::thread fontThread;
};

State &state()
{
    static State s;
    return s;
}

void join(std::thread &t)
{
    if (t.joinable())
        t.join();
}

} // namespace

void beginTables(bool withNiche, bool names)
{
    State &s = state();
    // The running thread holds a raw pointer into the old Tables, so it has to be joined before
    // make_unique frees that object.
    join(s.tablesThread);   // a second start forgets the first
    s.tables = std::make_unique<Tables>();
    Tables *t = s.tables.get();
    t->dir = files::currentDirectory();
    t->withNiche = withNiche;
    t->names = names;
    // The hook is copied into the thread, so a later setTablesHookForTests call does not touch a
    // load that is already running.
    s.tablesThread = std::thread([t, hook = s.tablesHook] {
        if (hook)
            hook();
        t->stop = LoadGlobalTables(t->g, t->withNiche, t->messages);
        if (t->names)
            t->lists = {NevrendNames(t->g, 1), NevrendNames(t->g, 0)};
    });
}

void setTablesHookForTests(std::function<void()> hook) { state().tablesHook = std::move(hook); }

void beginGui(const QString &picture)
{
    State &s = state();
    // The font thread is started only once; QFontDatabase::families() fills the font database so
    // that the first text measurement does not have to.
    if (!s.fontThread.joinable())
        s.fontThread = std::thread([] { QFontDatabase::families(); });
    join(s.pictureThread);
    s.picture = std::make_unique<PictureJob>();
    PictureJob *job = s.picture.get();
    job->name = picture;
    s.pictureThread = std::thread([job] {
        QString path = job->name;
        if (!path.startsWith(QLatin1Char(':'))) {
            path = QString::fromStdString(files::resolve(path.toStdString()));
            job->picture.found = files::exists(path.toStdString());
        } else {
            // Resource paths are not checked for existence; a failed decode shows up only as a
            // null image.
            job->picture.found = true;
        }
        if (!job->picture.found)
            return;
        job->picture.image = QImageReader(path).read();
    });
}

void end()
{
    State &s = state();
    join(s.tablesThread);
    join(s.pictureThread);
    join(s.fontThread);
}

std::optional<LoadStop> takeTables(GlobalData &g, bool withNiche)
{
    State &s = state();
    Tables *t = s.tables.get();
    // A different withNiche value or a changed current directory means the preloaded tables are
    // not what the caller would load, so nullopt makes the caller load them itself.
    if (!t || t->tablesTaken || t->withNiche != withNiche || t->dir != files::currentDirectory())
        return std::nullopt;
    {
        // The busy cursor is scoped to the join, so it is gone before ShowLoadMessages opens any
        // message box.
        HourGlass busy;
        join(s.tablesThread);
    }
    t->tablesTaken = true;
    g = std::move(t->g);
    ShowLoadMessages(t->messages);
    return t->stop;
}

std::optional<std::array<QStringList, 2>> takeNames()
{
    State &s = state();
    Tables *t = s.tables.get();
    // Requiring tablesTaken guarantees that takeTables has already joined the thread that wrote
    // the lists.
    if (!t || !t->names || !t->tablesTaken || t->namesTaken || t->dir != files::currentDirectory())
        return std::nullopt;
    t->namesTaken = true;
    return std::move(t->lists);
}

std::optional<Picture> takePicture(const QString &name)
{
    State &s = state();
    PictureJob *job = s.picture.get();
    if (!job || job->taken || job->name != name)
        return std::nullopt;
    join(s.pictureThread);
    job->taken = true;
    return std::move(job->picture);
}

} // namespace preload

} // namespace vm
