// The single-window program's main window, driven offscreen on a small data
// directory made by hand: start-up, the banner, the start picture, the
// master lists, the page navigation and the update checker.
#include "single/Vmmain.h"
#include "single/winmain.h"

#include "core/description.h"
#include "core/globaldata.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/recordingdialogs.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "support/privatestore.h"
#include "support/sampledata.h"
#include "pages/drugs/hatoanyag.h"
#include "pages/drugs/leiras.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

using vm::Tvm;

// The static_cast relies on the dialogs object being a RecordingDialogs here; its texts() lists
// the messages the window put up, and clear() starts a fresh list.
vm::RecordingDialogs &recorded()
{
    return static_cast<vm::RecordingDialogs &>(vm::dialogs());
}

// ASSERT_TRUE in this void helper ends only the helper when the open fails, so the calling test
// goes on unless it checks HasFatalFailure itself.
void writeFile(const QString &path, const std::string &bytes)
{
    QFile f(path);
    // Truncate empties a file that already exists, so a test can overwrite a file made by
    // writeDataDir, such as NICHE.DAT or zaras.inf.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qint64(bytes.size()));
}

// One nevrend.dat record: the name padded to 48 bytes, then CR LF.
std::string nevrendRecord(const std::string &name)
{
    // resize pads short names with spaces and cuts longer ones. For example, "Tapio ital" has 10
    // characters, so it gets 38 spaces and the record is 50 bytes with the CR LF.
    std::string r = name;
    r.resize(48, ' ');
    return r + "\r\n";
}

// A data directory of three drugs, two nutrition products and one other
// product; enough for the loader to run through.
void writeDataDir(const QString &dir)
{
    writeFile(dir + "/NICHE.DAT", "1\tElso niche\r\n");
    writeFile(dir + "/MSG.DAT", "uzenet\r\n");
    writeFile(dir + "/inf.dat", "6,0,0,0,0,0,0,0,0,0,2,1,0\r\n");
    std::string kod;
    // Each key is padded to 10 bytes, so KOD.DAT is 60 bytes with no line ends, one key for each
    // of the six nevrend.dat records. The preload test expects six keys and six names.
    for (const char *key : {"A01AA01", "B01AC06", "N02BE01", "V06DB01", "V06DB02", "V07AY01"}) {
        std::string k = key;
        k.resize(10, ' ');
        kod += k;
    }
    writeFile(dir + "/KOD.DAT", kod);
    writeFile(dir + "/xd.dat", "");
    writeFile(dir + "/x.dat", "");
    // The order matters: the first three records become the drug list and the next two the
    // nutrition list, while "Egyeb termek" is in neither. "Betaxin  ~megjegyzes" appears in the
    // list as "Betaxin", and vm::text::cp turns the UTF-8 accent into the files' byte form.
    writeFile(dir + "/nevrend.dat",
              nevrendRecord("Aprofen 200 mg tabletta") + nevrendRecord("Betaxin  ~megjegyzes") +
                  nevrendRecord(vm::text::cp("Cétamol 500 mg")) + nevrendRecord("Nutrimax por") +
                  nevrendRecord("Tapio ital") + nevrendRecord("Egyeb termek"));
    writeFile(dir + "/GY.FUL", "record\r\n");
    writeFile(dir + "/VMHELP.RTF", "{\\rtf1 Velmora\\par}");
    // The first line is the label and the second the closing date; the window puts both into
    // kBanner's caption and into ZarasInfo and ZarasDatum.
    writeFile(dir + "/zaras.inf", vm::text::cp("Velmora adatbázis 2024/3\r\n2024.03.15.\r\n"));
}

// Sets the file's last-write time to noon (local time) of date.
void setWritten(const QString &path, const QDate &date)
{
    // Noon of a local date reads back as the same date in local time. Files a test does not stamp
    // keep their real write time, which is later than start()'s default 2024-03-20, so the age
    // check treats them like the "written in the future" case: no tail and no message.
    const QDateTime t(date, QTime(12, 0));
    struct utimbuf times;
    // utime sets both the access and the modification time to the same moment, and the assertion
    // fails if the call returns nonzero.
    times.actime = static_cast<time_t>(t.toSecsSinceEpoch());
    times.modtime = times.actime;
    ASSERT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);
}

// Runs the test in a fresh data directory that is the current directory.
class MainWindowTest : public ::testing::Test {
protected:
    // Every test gets its own temporary data directory, so files removed or damaged by one test
    // never reach another.
    void SetUp() override
    {
        QDir().mkpath(QString::fromUtf8(VM_TEST_TMP_DIR));
        m_dir = std::make_unique<QTemporaryDir>(QString::fromUtf8(VM_TEST_TMP_DIR) + "/vmmain-XXXXXX");
        ASSERT_TRUE(m_dir->isValid());
        dir = m_dir->path();
        writeDataDir(dir);
        m_oldDir = QDir::currentPath();
        // The window reads its files from the current directory, so the data is written first and
        // the directory changed before any start().
        ASSERT_TRUE(QDir::setCurrent(dir));
        // This drops messages left over from earlier tests, so each test sees only its own.
        recorded().clear();
    }

    // Only the current directory is put back here; m_dir removes the temporary directory when the
    // fixture is destroyed.
    void TearDown() override
    {
        QDir::setCurrent(m_oldDir);
    }

    // A main window shown on the data directory, today being today.
    std::unique_ptr<Tvm> start(const std::string &cmdLine = "", QDate today = QDate(2024, 3, 20))
    {
        // cmdLine goes to the window as the whole command line, which is why the switch tests pass
        // strings such as "-r x".
        auto w = std::make_unique<Tvm>(cmdLine);
        // The fixed clock sets "today" for the data-age check against GY.FUL's write time.
        w->SetClock([today] { return today; });
        w->show();
        return w;
    }

    // The data directory holds a copy of the sample database, written today.
    void useSampleDatabase()
    {
        // Removing the hand-made files first means the directory holds only the sample database's
        // files.
        for (const QString &old : QDir(dir).entryList(QDir::Files))
            QFile::remove(dir + "/" + old);
        vmtest::copySampleDatabase(dir);
        if (HasFatalFailure())
            return;
        // Stamping GY.FUL with the real date, while callers start with QDate::currentDate(), gives
        // an age of 0 months and so no warning.
        setWritten(dir + "/GY.FUL", QDate::currentDate());
    }

    QString dir;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldDir;
};

// This is the caption built from writeDataDir's zaras.inf; the age cases add captionTail to it.
const QString kBanner = QString::fromUtf8("Velmora - Velmora adatbázis 2024/3 Lezárva:2024.03.15.");

// One data-age case: the write date and today go in, and out come the caption's tail and the
// single expected message.
struct AgeCase {
    const char *what;
    QDate written;
    QDate today;
    const char *captionTail;
    const char *message;   // nullptr: none
};

// gtest uses this overload to name the parameter in failure output, so only the description is
// printed.
void PrintTo(const AgeCase &c, std::ostream *os)
{
    *os << c.what;
}

class BannerAgeTest : public MainWindowTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(BannerAgeTest, CaptionAndWarningFollowCalendarMonths)
{
    const AgeCase &c = GetParam();
    // GY.FUL is stamped before start(), because the caption and the warning are settled while the
    // window is being built.
    setWritten(dir + "/GY.FUL", c.written);
    auto w = start("", c.today);
    EXPECT_EQ(w->windowTitle(), kBanner + QString::fromUtf8(c.captionTail)) << c.what;
    EXPECT_EQ(w->ZarasDatum, "2024.03.15.");
    EXPECT_EQ(w->ZarasInfo, vm::text::cp("Velmora adatbázis 2024/3"));
    if (c.message)
        EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8(c.message)}) << c.what;
    else
        EXPECT_TRUE(recorded().texts().isEmpty()) << c.what;
}

const char *const kMild = " - Az adatbázis veszített aktualitásából! ";
const char *const kStrong = " - Az adatbázis sokat veszített aktualitásából! ";
const char *const kMildMsg = "Az adatbázis veszített aktualitásából,\n       frissíte a programot.";
const char *const kStrongMsg = "Az adatbázis sokat veszített aktualitásából,\n        frissítse a programot.";

// In these cases 0–2 months give nothing, 3–4 give the mild tail and message, and 5 or more give
// the strong ones. For example, 2023-12-31 to 2024-03-01 counts as month 12 to month 3 over the
// year end, which is 3 months whatever the days, so the result is mild.
INSTANTIATE_TEST_SUITE_P(
    Ages, BannerAgeTest,
    ::testing::Values(
        AgeCase{"same month", QDate(2024, 3, 1), QDate(2024, 3, 31), "", nullptr},
        AgeCase{"31st to the 1st is one month", QDate(2024, 1, 31), QDate(2024, 2, 1), "", nullptr},
        AgeCase{"2 months", QDate(2024, 1, 1), QDate(2024, 3, 31), "", nullptr},
        AgeCase{"3 months, days do not count", QDate(2023, 12, 31), QDate(2024, 3, 1), kMild, kMildMsg},
        AgeCase{"4 months over a year end", QDate(2023, 11, 20), QDate(2024, 3, 2), kMild, kMildMsg},
        AgeCase{"5 months", QDate(2023, 10, 31), QDate(2024, 3, 1), kStrong, kStrongMsg},
        AgeCase{"a year", QDate(2023, 3, 15), QDate(2024, 3, 15), kStrong, kStrongMsg},
        AgeCase{"written in the future", QDate(2024, 9, 1), QDate(2024, 3, 1), "", nullptr}),
    [](const ::testing::TestParamInfo<AgeCase> &info) { return "case" + std::to_string(info.index); });

TEST(DataAgeMonths, CountsCalendarMonthsOnly)
{
    // Each expected value equals (year×12 + month) of today minus that of the write date. For
    // example, 2024-02-01 to 2024-02-29 gives 0, and 2023-12-31 to 2024-01-01 gives 24289 − 24288
    // = 1.
    EXPECT_EQ(vm::DataAgeMonths(QDate(2024, 1, 31), QDate(2024, 2, 1)), 1);
    EXPECT_EQ(vm::DataAgeMonths(QDate(2024, 2, 1), QDate(2024, 2, 29)), 0);
    EXPECT_EQ(vm::DataAgeMonths(QDate(2023, 12, 31), QDate(2024, 1, 1)), 1);
}

TEST_F(MainWindowTest, MissingDrugFileLeavesTheCaptionAlone)
{
    QFile::remove(dir + "/GY.FUL");
    auto w = start();
    // With no drug file the caption is only the program name, the closing date stays empty and no
    // age warning comes up.
    EXPECT_EQ(w->windowTitle(), "Velmora");
    EXPECT_TRUE(w->ZarasDatum.empty());
    EXPECT_TRUE(recorded().texts().isEmpty());
}

TEST_F(MainWindowTest, MissingClosingFileGivesAnEmptyLabelAndDate)
{
    QFile::remove(dir + "/zaras.inf");
    setWritten(dir + "/GY.FUL", QDate(2024, 3, 1));
    auto w = start();
    // The empty label and date still keep the banner's shape: "Velmora - " + "" + " Lezárva:" + ""
    // leaves two spaces and ends at the colon.
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Velmora -  Lezárva:"));
}

TEST_F(MainWindowTest, ClosingFileLinesAreCutAt79Characters)
{
    // The first line is 100 characters and the date line has no line end at all; the label must
    // come out as 79 characters and the date whole.
    writeFile(dir + "/zaras.inf", std::string(100, 'x') + "\n2024.01.02.");
    setWritten(dir + "/GY.FUL", QDate(2024, 3, 1));
    auto w = start();
    EXPECT_EQ(w->ZarasInfo, std::string(79, 'x'));
    EXPECT_EQ(w->ZarasDatum, "2024.01.02.");
}

TEST_F(MainWindowTest, PagesAndCaptionsAreThoseOfTheForm)
{
    auto w = start();
    auto captions = [](QTabWidget *pages) {
        QStringList list;
        for (int i = 0; i < pages->count(); ++i)
            list << pages->tabText(i);
        return list;
    };
    EXPECT_EQ(captions(w->MainPage),
              QString::fromUtf8("Leírások|Részletes gyógyszerlista|Recept|Hatóanyag|Mellékhatás|FoNo|Magi|"
                                "Kölcsönhatás|Segédeszköz|Segédletek|Használati útmutató - Névjegy")
                  .split('|'));
    ASSERT_TRUE(w->PageOn(w->TabKh));   // the interaction page brings its inner page control
    EXPECT_EQ(captions(w->Tab),
              QString::fromUtf8("Gyógyszerek|Ellenjavallatok|ATC|Ellenorzés eredménye").split('|'));
    EXPECT_EQ(captions(w->TabMainSegedlet),
              QString::fromUtf8("Szakorvosi javaslat|Közgyógy igazolás|Bno|Eü. támogatási listák").split('|'));
    EXPECT_EQ(captions(w->TabAboutSub), QString::fromUtf8("Névjegy|Használati útmutató").split('|'));
    EXPECT_EQ(w->MainPage->widget(0), w->TabLeir);
    EXPECT_EQ(w->MainPage->widget(10), w->TabAbout);
    // TabSheet maps a vm::Sheet value to its tab widget, including the inner ones such as the
    // check-result tab of the interaction page.
    EXPECT_EQ(w->TabSheet(vm::Sheet::Szj), w->TabSzj);
    EXPECT_EQ(w->TabSheet(vm::Sheet::KhEredmeny), w->EredmenyTab);
    EXPECT_EQ(w->Weiter->text(), QString::fromUtf8("Tovább"));
}

TEST_F(MainWindowTest, PicturesAreDecodedFromJpeg)
{
    auto w = start();
    // The start picture is decoded while the window is built, but the about picture only when its
    // page is first shown.
    EXPECT_FALSE(w->phs0->pixmap().isNull());
    EXPECT_TRUE(w->NevjegyPicture->pixmap().isNull());   // until its page first shows
    w->ShowTab(w->TabNevjegy);
    EXPECT_FALSE(w->NevjegyPicture->pixmap().isNull());
}

// The start shows the start picture, not twenty pages: a page is built
// when its sheet first shows uncovered, or when the window needs it, and
// then its first-show handler runs as it always did.
TEST_F(MainWindowTest, PagesAreBuiltWhenTheirSheetFirstShows)
{
    auto w = start();
    // A sheet counts as built once it has a direct child whose object name ends in "Page". Names
    // are listed in the order of this loop, so the expected lists follow it.
    const auto built = [&w] {
        QStringList names;
        for (QWidget *sheet : {w->TabLeir, w->TabRef, w->TabRp, w->TabHa, w->TabMh, w->TabFoNo, w->TabMagi, w->TabKh,
                               w->TabSe, w->TabSzj, w->TabKgy, w->TabBno, w->TabTam, w->TabHelp})
            if (!sheet->findChildren<QWidget *>(QRegularExpression(QStringLiteral("Page$")), Qt::FindDirectChildrenOnly)
                     .isEmpty())
                names << sheet->objectName();
        return names;
    };
    EXPECT_EQ(built(), QStringList());   // the picture covers the description page
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabLeir);

    w->Weiter->click();   // the description page comes up, filled
    EXPECT_EQ(built(), QStringList{"TabLeir"});
    auto *leir = w->TabLeir->findChild<vm::LeirPage *>();
    ASSERT_TRUE(leir);
    // The description page's drug list gets the window's master drug list, GyCb.
    EXPECT_EQ(leir->GyList2()->items(), w->GyCb);

    // A click on a tab, as the user makes it.
    w->MainPage->setCurrentWidget(w->TabHa);
    EXPECT_EQ(built(), (QStringList{"TabLeir", "TabHa"}));
    EXPECT_TRUE(w->TabHa->findChild<vm::HaPage *>()->isVisible());

    // The recommendation, asked for by the window: built, not shown.
    ASSERT_TRUE(w->Szj());
    EXPECT_EQ(built(), (QStringList{"TabLeir", "TabHa", "TabSzj"}));
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabHa);
}

struct CmdCase {
    const char *cmdLine;
    bool skipsPicture;
};

void PrintTo(const CmdCase &c, std::ostream *os)
{
    *os << '"' << c.cmdLine << '"';
}

class CommandLineTest : public MainWindowTest, public ::testing::WithParamInterface<CmdCase> {};

TEST_P(CommandLineTest, OnlyTheExactSwitchSkipsTheStartPicture)
{
    const CmdCase &c = GetParam();
    auto w = start(c.cmdLine);
    // The picture panel and its "Tovább" button are both hidden when a switch matched.
    EXPECT_EQ(w->Phs0Panel->isVisible(), !c.skipsPicture) << c.cmdLine;
    EXPECT_EQ(w->Weiter->isVisible(), !c.skipsPicture) << c.cmdLine;
    // A matched switch opens the detailed list page at once; otherwise the description page sits
    // under the start picture.
    QWidget *first = c.skipsPicture ? w->TabRef : w->TabLeir;
    EXPECT_EQ(w->MainPage->currentWidget(), first) << c.cmdLine;
    EXPECT_TRUE(w->Highlighted(first));
    // Exactly one of the two pages is highlighted, because the two bools must differ.
    EXPECT_NE(w->Highlighted(w->TabLeir), w->Highlighted(w->TabRef));
    if (!c.skipsPicture) {
        // The picture panel covers the whole window until Weiter is pressed.
        EXPECT_EQ(w->Phs0Panel->geometry(), w->rect());
        w->Weiter->click();
        EXPECT_FALSE(w->Phs0Panel->isVisible());
        EXPECT_FALSE(w->Weiter->isVisible());
        EXPECT_EQ(w->MainPage->currentWidget(), w->TabLeir);
    }
}

// Only "-r" and "-gy" as the whole line skip the picture. Upper case, a leading or trailing space,
// an extra word or two switches all keep it.
INSTANTIATE_TEST_SUITE_P(Switches, CommandLineTest,
                         ::testing::Values(CmdCase{"-r", true}, CmdCase{"-gy", true}, CmdCase{"", false},
                                           CmdCase{"-R", false}, CmdCase{"-GY", false}, CmdCase{"-r ", false},
                                           CmdCase{" -gy", false}, CmdCase{"-r x", false},
                                           CmdCase{"-gy -r", false}, CmdCase{"-a", false}),
                         [](const ::testing::TestParamInfo<CmdCase> &info) {
                             return "case" + std::to_string(info.index);
                         });

// CommandLineOf joins argv[1] onward with single spaces and leaves out the program name; an
// argument's own trailing space is kept.
TEST(CommandLineOf, JoinsTheArgumentsAfterTheProgramName)
{
    char prog[] = "vmprj", r[] = "-r", x[] = "x", blank[] = "-r ";
    char *none[] = {prog};
    char *one[] = {prog, r};
    char *two[] = {prog, r, x};
    char *trailing[] = {prog, blank};
    EXPECT_EQ(vm::CommandLineOf(1, none), "");
    EXPECT_EQ(vm::CommandLineOf(2, one), "-r");
    EXPECT_EQ(vm::CommandLineOf(3, two), "-r x");
    // The single argument "-r " stays "-r ", which the switch cases above treat as no switch.
    EXPECT_EQ(vm::CommandLineOf(2, trailing), "-r ");
}

TEST_F(MainWindowTest, MasterListsHoldDrugsAndNutritionProducts)
{
    auto w = start();
    // Names are shown without their padding or their "~" part, and the accented name comes back as
    // UTF-8.
    EXPECT_EQ(w->GyCb, QStringList({"Aprofen 200 mg tabletta", "Betaxin", QString::fromUtf8("Cétamol 500 mg")}));
    EXPECT_EQ(w->TapCb, QStringList({"Nutrimax por", "Tapio ital"}));

    vm::SimpleCombo combo;
    // The second argument picks the list: 1 fills the combo with the drugs and 0 with the
    // nutrition products.
    w->SetGyTapItems(&combo, 1);
    EXPECT_EQ(combo.items(), w->GyCb);
    w->SetGyTapItems(&combo, 0);
    EXPECT_EQ(combo.items(), w->TapCb);
}

TEST_F(MainWindowTest, MissingNameFileLeavesBothListsEmpty)
{
    QFile::remove(dir + "/nevrend.dat");
    auto w = start();
    EXPECT_TRUE(w->GyCb.isEmpty());
    EXPECT_TRUE(w->TapCb.isEmpty());
}

// The entry begins the tables, the name lists and the start picture beside
// the application's start; the window then holds and shows exactly what it
// would have loaded itself, the loader's messages included.
TEST_F(MainWindowTest, WhatTheEntryBeginsBesideIsWhatTheWindowLoads)
{
    // These are the things compared between a window that loaded everything itself and one that
    // took what the preload had begun.
    struct Seen {
        QStringList shown, gy, tap;
        std::vector<std::string> names, keys;
        vm::LoadStop stop;
        int exitCode;
        bool picture;
    };
    // With begun set, the tables and the picture are started before the window, as the entry does.
    // Each run ends the preload before returning, so the next run begins its own.
    const auto see = [this](bool begun) {
        recorded().clear();
        if (begun) {
            vm::preload::beginTables(true, true);
            vm::preload::beginGui(QStringLiteral(":/images/phs0.jpg"));
        }
        auto w = start();
        // DrugNames and DrugKeyTab are read from the globals just after the window is built,
        // before end() runs.
        Seen seen{recorded().texts(), w->GyCb, w->TapCb, vm::globals().DrugNames, vm::globals().DrugKeyTab,
                  vm::globals().stop, w->exitCode(), !w->phs0->pixmap().isNull()};
        vm::preload::end();
        return seen;
    };
    // Removed files stay removed, so damage adds up: the "KOD.DAT" round also lacks nevrend.dat,
    // and the "NICHE.DAT" round lacks all three. The empty name is the undamaged first round.
    for (const char *damage : {"", "nevrend.dat", "KOD.DAT", "NICHE.DAT"}) {
        if (*damage)
            QFile::remove(dir + "/" + damage);
        const Seen alone = see(false), begun = see(true);
        EXPECT_EQ(begun.shown, alone.shown) << damage;
        EXPECT_EQ(begun.gy, alone.gy) << damage;
        EXPECT_EQ(begun.tap, alone.tap) << damage;
        EXPECT_EQ(begun.names, alone.names) << damage;
        EXPECT_EQ(begun.keys, alone.keys) << damage;
        EXPECT_EQ(begun.stop, alone.stop) << damage;
        EXPECT_EQ(begun.exitCode, alone.exitCode) << damage;
        // The start picture must be there both ways, even when the tables fail.
        EXPECT_TRUE(begun.picture && alone.picture) << damage;
    }
    // What was begun in another directory is not taken.
    vm::preload::beginTables(true, true);
    QDir::setCurrent(QDir::tempPath());
    vm::GlobalData g;
    EXPECT_FALSE(vm::preload::takeTables(g, true));
    vm::preload::end();
}

// However slow the thread that loads the tables beside the start, the
// window takes them only after it has ended: whole, never half or none.
TEST_F(MainWindowTest, TheWindowWaitsForTheTablesLoadedBeside)
{
    // The hook adds 300 ms to the table load begun next. It is reset right after beginTables, so
    // later loads run without the delay.
    vm::preload::setTablesHookForTests([] { QThread::msleep(300); });
    vm::preload::beginTables(true, true);
    vm::preload::setTablesHookForTests({});
    auto w = start();
    // Six names and six keys are the six nevrend.dat records and the six KOD.DAT keys, so the
    // whole load arrived.
    EXPECT_EQ(vm::globals().DrugNames.size(), 6u);
    EXPECT_EQ(vm::globals().DrugKeyTab.size(), 6u);
    EXPECT_EQ(w->GyCb, QStringList({"Aprofen 200 mg tabletta", "Betaxin", QString::fromUtf8("Cétamol 500 mg")}));
    EXPECT_EQ(w->TapCb, QStringList({"Nutrimax por", "Tapio ital"}));
    EXPECT_TRUE(recorded().texts().isEmpty());
    vm::preload::end();
}

TEST_F(MainWindowTest, DescriptionBackButtonReturnsToTheLatestCaller)
{
    auto w = start();
    w->Weiter->click();

    // With -1 no caller is recorded and no back button is shown, even though a page was given.
    w->GoToLeirTab(-1, w->TabMh);
    EXPECT_FALSE(w->BackTo->isVisible());
    EXPECT_EQ(w->CallerTab(), nullptr);

    w->ShowTab(w->TabMh);
    // A nonnegative value records the calling page, shows the back button labelled "Visszalépés:"
    // plus the caller's caption, and moves the highlight to the description page.
    w->GoToLeirTab(1, w->TabMh);
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabLeir);
    EXPECT_TRUE(w->BackTo->isVisible());
    EXPECT_EQ(w->BackTo->text(), QString::fromUtf8("Visszalépés:Mellékhatás"));
    EXPECT_TRUE(w->Highlighted(w->TabLeir));
    EXPECT_FALSE(w->Highlighted(w->TabMh));

    // A second call replaces the caller, so the button returns to the latest one.
    w->GoToLeirTab(2, w->TabKh);
    EXPECT_EQ(w->BackTo->text(), QString::fromUtf8("Visszalépés:Kölcsönhatás"));
    // Going back selects the caller, moves the highlight there and hides the button again.
    w->BackTo->click();
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabKh);
    EXPECT_TRUE(w->Highlighted(w->TabKh));
    EXPECT_FALSE(w->Highlighted(w->TabLeir));
    EXPECT_FALSE(w->BackTo->isVisible());
}

TEST_F(MainWindowTest, OneCallerTabServesBothBackButtons)
{
    auto w = start();
    w->Weiter->click();
    w->GoToLeirTab(1, w->TabMh);
    // An item goes to the prescription from the medical-aids page meanwhile.
    w->GoToRpTab(w->TabSe);
    // GoToRpTab overwrites the single caller that GoToLeirTab set from TabMh.
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabRp);
    EXPECT_TRUE(w->BackToCallerTab->isVisible());
    EXPECT_EQ(w->BackToCallerTab->text(), QString::fromUtf8("Vissza:Segédeszköz"));
    EXPECT_TRUE(w->Highlighted(w->TabRp));

    // Back on the description page, BackTo now follows the shared caller, so it leads to TabSe
    // rather than TabMh.
    w->ShowTab(w->TabLeir);
    w->BackTo->click();
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabSe);
    EXPECT_TRUE(w->Highlighted(w->TabSe));
}

TEST_F(MainWindowTest, PrescriptionBackButtonReturnsToAnInnerPage)
{
    auto w = start();
    w->Weiter->click();
    w->ShowTab(w->TabKgy);
    // The caller is an inner page of the helper sheet; its button takes the inner caption
    // "Szakorvosi javaslat".
    w->GoToRpTab(w->TabSzj);
    EXPECT_EQ(w->BackToCallerTab->text(), QString::fromUtf8("Vissza:Szakorvosi javaslat"));
    w->BackToCallerTab->click();
    // Going back selects the outer sheet and then the inner page within it.
    EXPECT_EQ(w->MainPage->currentWidget(), w->TabSegedlet);
    EXPECT_EQ(w->TabMainSegedlet->currentWidget(), w->TabSzj);
    EXPECT_FALSE(w->BackToCallerTab->isVisible());
    EXPECT_FALSE(w->Highlighted(w->TabRp));
    EXPECT_TRUE(w->Highlighted(w->TabSzj));
}

TEST_F(MainWindowTest, EnteringThePrescriptionPageOffersTheWayBack)
{
    auto w = start();
    w->Weiter->click();
    w->MainPage->setCurrentWidget(w->TabRp);
    // Entering the prescription page offers a way back only when a caller has been set.
    EXPECT_FALSE(w->BackToCallerTab->isVisible());   // no caller yet

    // The caller is set without any navigation; the next entry to TabRp is what shows the button,
    // labelled "Vissza:" plus the caller's caption.
    w->SetCallerTab(w->TabFoNo);
    w->MainPage->setCurrentWidget(w->TabFoNo);
    w->MainPage->setCurrentWidget(w->TabRp);
    EXPECT_TRUE(w->BackToCallerTab->isVisible());
    EXPECT_EQ(w->BackToCallerTab->text(), "Vissza:FoNo");
}

TEST_F(MainWindowTest, TheUsersPageChangeMovesTheHighlight)
{
    auto w = start();
    w->Weiter->click();
    // setCurrentWidget sends the same page-change signal a user's tab click does, and that moves
    // the highlight.
    w->MainPage->setCurrentWidget(w->TabHa);   // as a click on the tab does
    EXPECT_FALSE(w->Highlighted(w->TabLeir));
    EXPECT_TRUE(w->Highlighted(w->TabHa));
    const int ha = w->MainPage->indexOf(w->TabHa);
    // The highlight shows as a tab text colour different from that of the unhighlighted first tab.
    EXPECT_NE(w->MainPage->tabBar()->tabTextColor(ha), w->MainPage->tabBar()->tabTextColor(0));

    w->TabMainSegedlet->setCurrentWidget(w->TabBno);
    EXPECT_TRUE(w->Highlighted(w->TabBno));
    EXPECT_FALSE(w->Highlighted(w->TabSzj));

    // Code moves no highlight by itself.
    w->ShowTab(w->TabMagi);
    // ShowTab changes the page without moving the highlight, which stays on the page the user last
    // chose.
    EXPECT_TRUE(w->Highlighted(w->TabHa));
    EXPECT_FALSE(w->Highlighted(w->TabMagi));
}

// The update checker: a script that leaves a marker file when it runs.
class CheckerTest : public MainWindowTest {
protected:
    // The script only touches the marker file, so the marker's presence proves the checker
    // actually ran.
    void writeChecker(const QString &path, bool executable)
    {
        writeFile(path, "#!/bin/sh\ntouch '" + marker().toStdString() + "'\n");
        // 0755 makes the script executable and 0644 leaves it readable but not runnable.
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), executable ? 0755 : 0644), 0);
    }
    QString marker() const { return dir + "/checker-ran"; }

    // Waits a while for the marker; a started checker writes it soon.
    bool markerAppears(int ms)
    {
        // The marker is checked every 20 ms until ms has passed. The last check after the loop
        // catches a marker written during the final sleep.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (QFile::exists(marker()))
                return true;
            QThread::msleep(20);
        }
        return QFile::exists(marker());
    }
};

TEST_F(CheckerTest, StartsTheCheckerOfTheStartDirectoryWhateverItsCase)
{
    writeChecker(dir + "/vmchkupg.exe", true);
    auto w = start();
    // CheckerStarted gives the path that was run; the file on disk is lower case, while the next
    // test uses the mixed-case name.
    EXPECT_EQ(w->CheckerStarted(), (dir + "/vmchkupg.exe").toStdString());
    // The checker runs separately from the window, so the marker is waited for, for up to 10
    // seconds.
    EXPECT_TRUE(markerAppears(10000));
}

TEST_F(CheckerTest, SkipsANonExecutableChecker)
{
    // The name matches, but without the execute bit nothing is started and no message comes up.
    writeChecker(dir + "/VmChkUpg.EXE", false);
    auto w = start();
    EXPECT_EQ(w->CheckerStarted(), "");
    EXPECT_TRUE(recorded().texts().isEmpty());
}

TEST_F(CheckerTest, NeverLooksTheCheckerUpThroughPath)
{
    QTemporaryDir elsewhere(QString::fromUtf8(VM_TEST_TMP_DIR) + "/path-XXXXXX");
    writeChecker(elsewhere.path() + "/VmChkUpg.EXE", true);
    // A checker found only through PATH must not run, so the other directory is put first in PATH.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (elsewhere.path().toStdString() + ":" + oldPath).c_str(), 1);
    auto w = start();
    // PATH is restored right after start(), before any assertion can end the test, so later tests
    // see the original.
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(w->CheckerStarted(), "");
    // A short wait is enough here, because the marker must stay absent.
    EXPECT_FALSE(markerAppears(300));
    EXPECT_TRUE(recorded().texts().isEmpty());
}

TEST_F(MainWindowTest, StartsCleanOnTheSampleDatabase)
{
    useSampleDatabase();
    if (HasFatalFailure())
        return;
    // HideTT is cleared first, so its true value afterwards comes from this start.
    vm::HideTT = false;

    auto w = start("", QDate::currentDate());
    EXPECT_EQ(w->exitCode(), 0);
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    EXPECT_TRUE(vm::HideTT);
    const vm::GlobalData &g = vm::globals();
    ASSERT_GT(g.DrugCount(), 0);
    EXPECT_EQ(w->GyCb.size(), g.DrugCount());
    EXPECT_EQ(w->TapCb.size(), g.TapCount);
    // DrugNames holds the files' bytes, so the displayed names are converted back with toCp1250
    // for the first and last drug.
    for (int i : {0, g.DrugCount() - 1})
        EXPECT_EQ(vm::text::toCp1250(w->GyCb[i]), g.DrugNames[std::size_t(i)]) << i;
    if (g.TapCount > 0) {
        // The nutrition names come right after the drugs in DrugNames, so the first of them is at
        // index DrugCount().
        EXPECT_EQ(vm::text::toCp1250(w->TapCb[0]), g.DrugNames[std::size_t(g.DrugCount())]);
    }
    EXPECT_TRUE(w->windowTitle().startsWith("Velmora - "));
    EXPECT_TRUE(w->windowTitle().contains(QString::fromUtf8(" Lezárva:") + QString::fromStdString(w->ZarasDatum)));
    EXPECT_FALSE(w->ZarasDatum.empty());
}

// Every read of a damaged settings store meets the damage again: the
// start-up and the prescription page's eight layout values tell it once.
TEST_F(MainWindowTest, ADamagedSettingsStoreIsToldOnce)
{
    useSampleDatabase();
    if (HasFatalFailure())
        return;
    vmtest::PrivateStore store;
    ASSERT_TRUE(vm::files::replaceFile(vm::Registry::storeFile(), "VELMORA-REGISTRY 1\nK :A\ngarbage\n"));

    auto w = start("-r", QDate::currentDate());
    // Entering the prescription page reads its eight layout values from the damaged store; leaving
    // it again must add no further message.
    w->MainPage->setCurrentWidget(w->TabRp);
    ASSERT_TRUE(w->Rp());
    w->MainPage->setCurrentWidget(w->TabRef);
    const QStringList said = recorded().texts();
    // Start-up and the page's reads together must yield exactly one message.
    ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
    EXPECT_TRUE(said[0].contains(QString::fromStdString(vm::Registry::storeFile()))) << said[0].toStdString();
    // The message names the store file and the damaged line, "sérült (3. sor)".
    EXPECT_TRUE(said[0].contains(QString::fromUtf8("sérült (3. sor)"))) << said[0].toStdString();
}

TEST_F(MainWindowTest, DamagedNicheFileEndsTheProgramWithAnError)
{
    writeFile(dir + "/NICHE.DAT", "1 no tab here\r\n");
    // The window is built directly; the NICHE.DAT line without a tab gives exit code 1 and the
    // message "NICHE.DAT hibás".
    Tvm w("");
    EXPECT_EQ(w.exitCode(), 1);
    EXPECT_TRUE(recorded().texts().contains(QString::fromUtf8("NICHE.DAT hibás")));

    // The entry ends before showing anything; the timer only guards the test.
    QTimer safety;
    // If the entry did start the event loop, this single-shot timer ends it with 99 after two
    // seconds, so a hang shows as a wrong result instead of blocking.
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, qApp, [] { QApplication::exit(99); });
    safety.start(2000);
    // On the same damaged file, WinMain returns the window's exit code without running the loop.
    EXPECT_EQ(vm::WinMain(""), 1);
}

TEST_F(MainWindowTest, EntryCreatesTheFormsAndRunsTheLoop)
{
    QStringList seen;
    bool mainShown = false;
    // A zero-delay single-shot timer fires only once WinMain's event loop is running, so it sees
    // the forms as they stand after start-up.
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, qApp, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            seen << w->objectName();
            if (w->objectName() == "vm")
                mainShown = w->isVisible();
        }
        // Leaving the loop with 0 makes WinMain return 0, and the test checks that value.
        QApplication::exit(0);
    });
    look.start(0);
    EXPECT_EQ(vm::WinMain("-r"), 0);
    // Each named top-level form must exist, and the main window "vm" must be visible.
    for (const char *name : {"vm", "Rp2", "Rp3", "QRf", "MsgDlg"})
        EXPECT_TRUE(seen.contains(name)) << name;
    EXPECT_TRUE(mainShown);
}

} // namespace
