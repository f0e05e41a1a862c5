// The keyboard rules of both programs (installed by the test entry as by
// the programs' entries): Alt chords that type nothing, AltGr characters
// that do, and Return on push buttons.
#include "platform/keyboard.h"

#include "support/keys.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A key as the window system gives it, with its text, to the focused widget.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, k, modifiers, text);
    QApplication::sendEvent(vmtest::focused(), &press);
    QKeyEvent release(QEvent::KeyRelease, k, modifiers, text);
    QApplication::sendEvent(vmtest::focused(), &release);
}

TEST(KeyboardRules, AnAltChordTypesNothingAndAltGrCharactersType)
{
    vm::InstallKeyboardRules();   // a second call changes nothing
    QWidget window;
    auto *line = new QLineEdit(&window);
    auto *memo = new QPlainTextEdit(&window);
    auto *list = new QListWidget(&window);
    list->addItems({"alma", "qrt", "szilva"});
    auto *layout = new QVBoxLayout(&window);
    for (QWidget *w : {static_cast<QWidget *>(line), static_cast<QWidget *>(memo), static_cast<QWidget *>(list)})
        layout->addWidget(w);
    vmtest::activate(&window);

    // The AltGr level of a Hungarian keyboard, as the window systems report it.
    const QString altGrText = QString::fromUtf8("@\\|[]{}<>#&*$€");
    const Qt::KeyboardModifiers altGr[] = {Qt::NoModifier, Qt::GroupSwitchModifier, Qt::ControlModifier | Qt::AltModifier,
                                           Qt::AltModifier | Qt::GroupSwitchModifier};
    struct Chord {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
    };
    const Chord altChords[] = {{Qt::Key_Q, Qt::AltModifier, "q"},
                               {Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier, "S"},
                               {Qt::Key_1, Qt::AltModifier, "1"},
                               {Qt::Key_Space, Qt::AltModifier, " "},
                               {Qt::Key_Q, Qt::AltModifier | Qt::KeypadModifier, "q"}};
    for (QWidget *field : {static_cast<QWidget *>(line), static_cast<QWidget *>(memo)}) {
        field->setFocus();
        const auto text = [&] { return field == line ? line->text() : memo->toPlainText(); };
        vmtest::type("2");
        for (const Chord &c : altChords)
            key(c.key, c.modifiers, QString::fromLatin1(c.text));
        EXPECT_EQ(text(), "2");
        QString typed = "2";
        for (const Qt::KeyboardModifiers m : altGr)
            for (const QChar ch : altGrText) {
                key(Qt::Key_unknown, m, QString(ch));
                typed += ch;
            }
        EXPECT_EQ(text(), typed);
        // Alt with the arrows and the like is no typing: left as it was.
        key(Qt::Key_Home, Qt::AltModifier, QString());
    }

    // A list's search by typed letters takes no Alt chord either.
    list->setFocus();
    list->setCurrentRow(0);
    key(Qt::Key_Q, Qt::AltModifier, QStringLiteral("q"));
    EXPECT_EQ(list->currentRow(), 0);
    key(Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    EXPECT_EQ(list->currentRow(), 1);
}

// An open menu still takes its items' letters with Alt held.
TEST(KeyboardRules, AMenuTakesItsLettersWithAlt)
{
    QWidget window;
    vmtest::activate(&window);
    QMenu menu;
    QAction *first = menu.addAction(QStringLiteral("&Első"));
    QAction *second = menu.addAction(QStringLiteral("&Második"));
    int triggered = 0;
    QObject::connect(first, &QAction::triggered, [&] { triggered = 1; });
    QObject::connect(second, &QAction::triggered, [&] { triggered = 2; });
    menu.popup(QPoint(10, 10));
    QApplication::processEvents();
    ASSERT_TRUE(menu.isVisible());
    QTest::keyClick(&menu, Qt::Key_M, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(triggered, 2);
}

// A menu bar taken by Alt alone runs an item without a menu at its letter
// and gives the keyboard back to the field that had it; a letter two items
// share, and an item with a menu, stay Qt's (the next item highlighted,
// the menu opened).
TEST(KeyboardRules, AMenuBarItemWithoutAMenuRunsAtItsLetter)
{
    QMainWindow window;
    auto *line = new QLineEdit(&window);
    window.setCentralWidget(line);
    QMenuBar *bar = window.menuBar();
    bar->setNativeMenuBar(false);
    QMenu *drugs = bar->addMenu(QStringLiteral("&Gyógyszer"));
    drugs->addAction(QStringLiteral("&Leírások"));
    QAction *settings = bar->addAction(QStringLiteral("Beá&llítások"));
    QAction *first = bar->addAction(QStringLiteral("&Xa"));
    QAction *second = bar->addAction(QStringLiteral("&Xb"));
    QStringList ran;
    for (QAction *a : {settings, first, second})
        QObject::connect(a, &QAction::triggered, [&ran, a] { ran << a->text(); });
    vmtest::activate(&window);

    const auto takeBar = [&] {
        line->setFocus();
        vmtest::press(Qt::Key_Alt);
        return bar->hasFocus();
    };
    ASSERT_TRUE(takeBar());
    vmtest::press(Qt::Key_L);
    EXPECT_EQ(ran, QStringList{QStringLiteral("Beá&llítások")});
    EXPECT_EQ(vmtest::focused(), line);
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_EQ(line->text(), "");

    ran.clear();
    ASSERT_TRUE(takeBar());
    vmtest::press(Qt::Key_X);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(bar->hasFocus());
    vmtest::press(Qt::Key_Escape);

    ASSERT_TRUE(takeBar());
    vmtest::press(Qt::Key_G);
    EXPECT_TRUE(drugs->isVisible());
    EXPECT_TRUE(ran.isEmpty());
    vmtest::press(Qt::Key_Escape);
    vmtest::press(Qt::Key_Escape);
}

// Return presses the push button that has the focus, in a window as in a
// dialog; in a dialog whose focus is on no button, its default button.
TEST(KeyboardRules, ReturnPressesTheFocusedButtonElseTheDefault)
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Tovább"), &window);
    auto *off = new QPushButton(QStringLiteral("Ki"), &window);
    auto *box = new QCheckBox(QStringLiteral("Jelölő"), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(off);
    layout->addWidget(box);
    off->setEnabled(false);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    vmtest::activate(&window);
    button->setFocus();
    vmtest::press(Qt::Key_Return);
    vmtest::press(Qt::Key_Enter, Qt::KeypadModifier);
    vmtest::press(Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
    vmtest::press(Qt::Key_Return, Qt::ShiftModifier);   // not a plain Return
    EXPECT_EQ(clicks, 3);
    box->setFocus();
    vmtest::press(Qt::Key_Return);   // a check box is ticked by Space only
    EXPECT_FALSE(box->isChecked());

    QDialog dialog;
    auto *field = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("Rendben"), &dialog);
    auto *other = new QPushButton(QStringLiteral("Mégsem"), &dialog);
    auto *dl = new QVBoxLayout(&dialog);
    dl->addWidget(field);
    dl->addWidget(ok);
    dl->addWidget(other);
    ok->setDefault(true);
    other->setAutoDefault(false);
    int okClicks = 0, otherClicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
    vmtest::activate(&dialog);
    field->setFocus();
    vmtest::press(Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(otherClicks, 0);
    other->setFocus();
    vmtest::press(Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(otherClicks, 1);
}

// A window the window system has not made active yet (no window manager,
// or one slow to give it the focus) still gets its keys; Return presses its
// focused button then too, as Space does.
TEST(KeyboardRules, ReturnPressesTheButtonOfAWindowNotYetActive)
{
    QWidget other;
    vmtest::activate(&other);
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Tovább"), &window);
    (new QVBoxLayout(&window))->addWidget(button);
    window.show();
    button->setFocus();
    ASSERT_EQ(window.focusWidget(), button);
    ASSERT_NE(QApplication::focusWidget(), button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(button, &press);
    }
    EXPECT_EQ(clicks, 2);
}

} // namespace
