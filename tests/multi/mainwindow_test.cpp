// The multi-window program's main window on a copy of the sample database:
// the load without NICHE.DAT, the start picture, the menu and its keys, the
// command-line switches, the product-name lists and the end of the program.
#include "multifixture.h"
#include "pages/startup.h"

#include "core/globaldata.h"
#include "platform/simplecombo.h"
#include "pages/rp/rp.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

using vmtest::recorded;

// Adds nothing to vmtest::MultiTest; each test below builds the program through its start(), and
// some reach the database copy through dir.
class MainWindowTest : public vmtest::MultiTest {};

TEST_F(MainWindowTest, StartsOnTheSampleDatabaseWithoutNicheDat)
{
    vmtest::writeBytes(dir + "/NICHE.DAT", "1 no tab here\r\n");   // this program never reads it
    // Resetting the globals first means that NameCount and NicheTab below reflect only what this
    // start() loaded, and not anything an earlier test left behind.
    vm::globals() = vm::GlobalData{};
    auto p = start();
    EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    EXPECT_GT(vm::globals().NameCount, 0);
    EXPECT_TRUE(vm::globals().NicheTab.empty());
    // The title is built from the closing month and date, which are checked one by one on the next
    // two lines.
    EXPECT_EQ(p.Main->windowTitle(), QString::fromUtf8("Velmora - 2024.04 Lezárva:2024.04.30."));
    EXPECT_EQ(p.Main->ZarasInfo, "2024.04");
    EXPECT_EQ(p.Main->ZarasDatum, "2024.04.30.");
    EXPECT_EQ(vmtest::regString("Version"), "1.0");   // the defaults are there
    // 60000 ms, so the main window's timer fires once a minute.
    EXPECT_EQ(p.Main->Timer1->interval(), 60000);
    EXPECT_TRUE(p.Main->Timer1->isActive());
}

TEST_F(MainWindowTest, TheUpdateCheckIsArmedByTheFirstShowing)
{
    // The false keeps start() from showing the main window, so UpgChecked can be read before and
    // after the first show() the test makes by hand.
    auto p = start("", false);
    EXPECT_TRUE(p.Main->UpgChecked);
    EXPECT_FALSE(p.Main->UpgBusy);
    p.Main->show();
    EXPECT_FALSE(p.Main->UpgChecked);
}

TEST_F(MainWindowTest, MenuCaptionsAndShortcutsInOrder)
{
    auto p = start();
    QStringList top;
    for (QAction *a : p.Main->MainMenu1->actions())
        top << a->objectName() + "=" + a->text();
    // Each entry is objectName=text in menu order, with '&' marking the accelerator letter; the
    // lists are compared whole, so a moved item fails as surely as a renamed one.
    EXPECT_EQ(top, QString::fromUtf8("Edit1=&Gyógyszer|Rendeletek1=&Rendeletek|Bno1=&Bno|Segdeszkz1=&Segédeszköz|"
                                     "Belltsok1=Beá&llítások|Vge1=Vége")
                       .split('|'));
    QStringList items;
    for (QAction *a : p.Main->Edit1->actions())
        items << a->objectName() + "=" + a->text() + "=" + a->shortcut().toString();
    // Each item also carries its shortcut as QKeySequence::toString writes it, for example Ctrl+R.
    EXPECT_EQ(items, QString::fromUtf8("RefMenu=&Részletes lista=Ctrl+R|LeirMenu=&Leírások=Ctrl+L|"
                                       "KhMenu=&Kölcsönhatás - ATC=Ctrl+K|HaMenu=&Hatóanyag=Ctrl+H|"
                                       "Mellkhats1=&Mellékhatás=Ctrl+M|FoNo1=&FoNo=Ctrl+F|SajtMagi1=Saját Magi=Ctrl+S|"
                                       "Kzgygyigazols1=Köz&gyógy igazolás=Ctrl+G|"
                                       "AllandoGy=Állandó gyógyszerek listája=Ctrl+N")
                         .split('|'));
    // The decrees' Ctrl+R is the detailed list's: no second binding.
    for (QAction *a : {p.Main->Rendeletek1, p.Main->Bno1, p.Main->Segdeszkz1, p.Main->Belltsok1, p.Main->Vge1})
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
}

TEST_F(MainWindowTest, CtrlROpensTheDetailedListAndNotTheDecrees)
{
    auto p = start();
    // The two plain widgets put into Windows are what the shortcut and the menu item show, so
    // their visibility tells which window each one opened.
    QWidget refForm, rend;
    p.Main->Windows.RefForm = &refForm;
    p.Main->Windows.Rend = &rend;
    // The main window is activated and the events are run so that the key click reaches a focused
    // window and its shortcut can fire.
    p.Main->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(p.Main.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(refForm.isVisible());
    EXPECT_FALSE(rend.isVisible());
    // Triggered directly, the decrees item still opens its window; it only lacks a key.
    p.Main->Rendeletek1->trigger();
    EXPECT_TRUE(rend.isVisible());
    EXPECT_TRUE(recorded().texts().isEmpty());
}

// Every item of the menu brings its window up in front, built and within
// a 1024 x 768 screen, with nothing to say.
TEST_F(MainWindowTest, EveryItemOpensItsWindow)
{
    auto p = start();
    const std::pair<QAction *, vm::PageWindow *> items[] = {
        {p.Main->RefMenu, p.RefForm.get()},     {p.Main->LeirMenu, p.Gylist.get()},
        {p.Main->KhMenu, p.Kh.get()},           {p.Main->HaMenu, p.HaForm.get()},
        {p.Main->Mellkhats1, p.Mh.get()},       {p.Main->FoNo1, p.FoNoForm.get()},
        {p.Main->SajtMagi1, p.MagiForm.get()},  {p.Main->Kzgygyigazols1, p.KgyForm.get()},
        {p.Main->AllandoGy, p.Rp.get()},        {p.Main->Rendeletek1, p.Rend.get()},
        {p.Main->Bno1, p.BnoForm.get()},        {p.Main->Segdeszkz1, p.Segedeszk.get()}};
    const QRect screen(0, 0, 1024, 768);
    for (const auto &[action, window] : items) {
        SCOPED_TRACE(action->objectName().toStdString());
        // Each window starts hidden, so its visibility afterwards can only come from the action.
        EXPECT_FALSE(window->isVisible());
        action->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isActiveWindow());
        EXPECT_TRUE(window->PageBuilt());
        // frameGeometry includes the title bar and border, so the whole frame must fit, not just
        // the client area.
        EXPECT_TRUE(screen.contains(window->frameGeometry()));
        // Checked after every item, so with SCOPED_TRACE a stray message is tied to the action
        // that raised it.
        EXPECT_TRUE(recorded().texts().isEmpty()) << recorded().texts().join('|').toStdString();
    }
}

TEST_F(MainWindowTest, SettingsOpensTheDialogAndVegeEndsTheProgram)
{
    auto p = start();
    p.Main->Belltsok1->trigger();
    EXPECT_TRUE(p.VmSettings->isVisible());
    EXPECT_TRUE(recorded().texts().isEmpty());

    // Closing the main window ends the program, whatever else is open, and
    // releases the start-up tables.
    QTimer::singleShot(0, p.Main.get(), [&] { p.Main->Vge1->trigger(); });
    // If the program does not end, the safety timer exits the event loop with 99 after 5 s, so the
    // test fails instead of hanging.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, qApp, [] { QApplication::exit(99); });
    safety.start(5000);
    // exec() returns 0 only if the loop was left by the program's own ending, before the safety
    // timer fired.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(p.Main->isVisible());
    EXPECT_EQ(vm::globals().NameCount, 0);
    EXPECT_TRUE(vm::globals().DrugNames.empty());
    EXPECT_TRUE(vm::globals().MsgTab.empty());
}

// One command line and whether it should shrink the main window to its menu bar.
struct SwitchCase {
    const char *cmdLine;
    bool menuOnly;        // a switch: only the menu shows; else the start picture
};

// Lets googletest print a case in failure messages as its quoted command line.
void PrintTo(const SwitchCase &c, std::ostream *os)
{
    *os << '"' << c.cmdLine << '"';
}

class SwitchTest : public MainWindowTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, AWindowSwitchLeavesOnlyTheMenu)
{
    const SwitchCase &c = GetParam();
    auto p = start(c.cmdLine);
    QApplication::processEvents();
    EXPECT_TRUE(p.Main->MainMenu1->isVisible());
    if (c.menuOnly) {
        EXPECT_FALSE(p.Main->ZQ1->isVisible()) << c.cmdLine;
        // The window may be at most 4 px taller than the menu bar, leaving no room for the start
        // picture.
        EXPECT_LE(p.Main->height(), p.Main->MainMenu1->height() + 4) << c.cmdLine;
        EXPECT_EQ(recorded().texts(), QStringList{}) << c.cmdLine;
    } else {
        EXPECT_TRUE(p.Main->ZQ1->isVisible()) << c.cmdLine;
        // The start picture is 638 x 400, and the window's height of at least 400 must hold it.
        EXPECT_EQ(p.Main->ZQ1->pixmap().size(), QSize(638, 400)) << c.cmdLine;
        EXPECT_GE(p.Main->height(), 400) << c.cmdLine;
        EXPECT_TRUE(recorded().texts().isEmpty()) << c.cmdLine;
    }
    EXPECT_FALSE(p.Main->UpgChecked) << c.cmdLine;
    // "-a": the prescription window with the patient, ready for a permanent drug.
    const bool rp = std::string(c.cmdLine) == "-a";
    EXPECT_EQ(p.Rp->isVisible(), rp) << c.cmdLine;
    EXPECT_EQ(p.RefForm->isVisible(), std::string(c.cmdLine) == "-r") << c.cmdLine;
    EXPECT_EQ(p.Gylist->isVisible(), std::string(c.cmdLine) == "-gy") << c.cmdLine;
    // With "-a", the prescription window's permanent-drug list holds the six entries of the sample
    // patient.
    if (rp)
        EXPECT_EQ(p.Rp->Page()->GyChLst->count(), 6);
}

// Only the exact "-r", "-gy" and "-a" count as switches; "-R" in another case, "-r " with a
// trailing space and the pair "-a -r" all fall back to the start picture.
INSTANTIATE_TEST_SUITE_P(Switches, SwitchTest,
                         ::testing::Values(SwitchCase{"-r", true}, SwitchCase{"-gy", true}, SwitchCase{"-a", true},
                                           SwitchCase{"", false}, SwitchCase{"-R", false}, SwitchCase{"-r ", false},
                                           SwitchCase{"-a -r", false}),
                         [](const ::testing::TestParamInfo<SwitchCase> &info) {
                             // Cases are named case0 to case6 by their index, because the command
                             // lines contain characters that are not valid in test names.
                             return "case" + std::to_string(info.index);
                         });

TEST_F(MainWindowTest, TheSwitchShowsAndFocusesTheWindowItNames)
{
    QWidget refForm;
    // The switch is given but the window is shown only after the plain widget is in Windows, so
    // that widget is the one the switch must show and focus.
    auto p = start("-r", false);
    p.Main->Windows.RefForm = &refForm;
    p.Main->show();
    QApplication::processEvents();
    EXPECT_TRUE(refForm.isVisible());
    EXPECT_TRUE(refForm.isActiveWindow());
    EXPECT_TRUE(recorded().texts().isEmpty());
}

TEST_F(MainWindowTest, APictureThatCannotBeLoadedLeavesTheMenu)
{
    // As the entry begins it beside the start, and as the window loads it.
    for (const bool begun : {false, true}) {
        if (begun)
            vm::preload::beginGui(QStringLiteral("Zq0.jpg"));
        auto p = start();
        EXPECT_TRUE(recorded().texts().isEmpty()) << begun;
        EXPECT_FALSE(p.Main->ZQ1->pixmap().isNull()) << begun;
        // Each pass ends the preload, so the next start() begins without a picture already
        // loading.
        vm::preload::end();
    }
    // With the picture gone, both passes must raise exactly one Exception dialog and still leave
    // the six-item menu.
    QFile::remove(dir + "/Zq0.jpg");
    for (const bool begun : {false, true}) {
        recorded().clear();
        if (begun)
            vm::preload::beginGui(QStringLiteral("Zq0.jpg"));
        auto p = start();
        ASSERT_EQ(recorded().shown.size(), 1u);
        EXPECT_EQ(recorded().shown[0].kind, vm::RecordingDialogs::Shown::Exception);
        EXPECT_TRUE(recorded().shown[0].text.startsWith(QString::fromUtf8("A(z) „Zq0.jpg” fájl nem nyitható meg")));
        EXPECT_FALSE(p.Main->ZQ1->isVisible());
        EXPECT_TRUE(p.Main->MainMenu1->isVisible());
        EXPECT_EQ(p.Main->MainMenu1->actions().size(), 6);
        // UpgChecked is cleared even after the failed picture load.
        EXPECT_FALSE(p.Main->UpgChecked);   // the rest of the start-up ran
        vm::preload::end();
    }
    // The file now exists under another letter case with JPEG opening bytes but no picture, and
    // the message names damage rather than a missing file, so the lookup found it.
    vmtest::writeBytes(dir + "/zq0.JPG", "\xFF\xD8\xFF not really a picture");
    for (const bool begun : {false, true}) {
        recorded().clear();
        if (begun)
            vm::preload::beginGui(QStringLiteral("Zq0.jpg"));
        auto p = start();
        ASSERT_EQ(recorded().texts().size(), 1);
        EXPECT_EQ(recorded().texts()[0],
                  QString::fromUtf8("A(z) Zq0.jpg kép nem jeleníthető meg: sérült, vagy nem JPEG kép."));
        EXPECT_TRUE(p.Main->MainMenu1->isVisible());
        vm::preload::end();
    }
}

TEST_F(MainWindowTest, FillNameComboListsDrugsOrNutritionProducts)
{
    auto p = start();
    const vm::GlobalData &g = vm::globals();
    vm::SimpleCombo combo;
    combo.show();
    // With 1 the combo lists the drugs: as many as DrugCount, the first matching DrugNames[0] once
    // turned back into CP1250, and the first item selected.
    vm::FillNameCombo(&combo, 1);
    ASSERT_EQ(combo.count(), g.DrugCount());
    EXPECT_EQ(vm::text::toCp1250(combo.itemText(0)), g.DrugNames[0]);
    EXPECT_EQ(combo.itemIndex(), 0);

    vm::FillNameCombo(&combo, 0);
    ASSERT_EQ(combo.count(), g.TapCount);
    ASSERT_GT(g.TapCount, 0);
    // With 0 it lists the TapCount nutrition products, whose names follow the drugs in DrugNames,
    // so the first is at index DrugCount.
    EXPECT_EQ(vm::text::toCp1250(combo.itemText(0)), g.DrugNames[std::size_t(g.DrugCount())]);
    EXPECT_EQ(combo.itemIndex(), 0);

    QFile::remove(dir + "/nevrend.dat");
    // Without nevrend.dat the combo ends up empty instead of keeping the products it already held.
    vm::FillNameCombo(&combo, 1);
    EXPECT_EQ(combo.count(), 0);
}

} // namespace
