#include "platform/simplecombo.h"

#include "support/keys.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <vector>
#include <gtest/gtest.h>

using vm::SimpleCombo;

namespace {

// Types text key by key (QTest's key clicks take ASCII only).
void type(QLineEdit *edit, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

QStringList names() { return {"ALFA 10 MG", "Alfa 20 mg", "BÉTA", "béta forte", "GAMMA"}; }

TEST(SimpleCombo, TypingSelectsTheFirstItemBeginningWithTheText)
{
    struct Case {
        const char *typed;
        int expected;
    } cases[] = {
        {"a", 0}, {"alfa 2", 1}, {"bé", 2}, {"BÉTA F", 3}, {"g", 4}, {"x", -1}, {"", -1},
    };
    for (const Case &c : cases) {
        SimpleCombo combo;
        combo.setItems(names());
        type(combo.edit(), QString::fromUtf8(c.typed));
        EXPECT_EQ(combo.itemIndex(), c.expected) << c.typed;
        EXPECT_EQ(combo.text(), QString::fromUtf8(c.typed));   // the typed text stays in the edit
    }
}

TEST(SimpleCombo, CodeThatSetsTheIndexFiresAtOnce)
{
    SimpleCombo combo;
    combo.setItems(names());
    std::vector<int> fired;
    QObject::connect(&combo, &SimpleCombo::itemIndexChanged, [&](int i) { fired.push_back(i); });
    combo.setItemIndex(2);
    ASSERT_EQ(fired, std::vector<int>{2});
    EXPECT_EQ(combo.text(), QStringLiteral("BÉTA"));
    combo.setItemIndex(2);   // the same index is still a change for the caller
    EXPECT_EQ(fired.size(), 2u);
}

TEST(SimpleCombo, NewItemsEmptyTheListAndTheEdit)
{
    SimpleCombo combo;
    combo.setItems(names());
    combo.setItemIndex(4);
    int fired = 0;
    QObject::connect(&combo, &SimpleCombo::itemIndexChanged, [&] { ++fired; });
    combo.setItems({"DELTA", "EPSZILON"});
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_TRUE(combo.text().isEmpty());
    EXPECT_EQ(fired, 0);   // replacing the list is no selection by the user
}

// A window with a field before the combo and one after it, as a page has.
struct ComboWindow {
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    SimpleCombo *combo = new SimpleCombo(&window);
    QLineEdit *after = new QLineEdit(&window);
    std::vector<int> chosen;

    ComboWindow()
    {
        auto *v = new QVBoxLayout(&window);
        v->addWidget(before);
        v->addWidget(combo);
        v->addWidget(after);
        combo->setItems(names());
        QObject::connect(combo, &SimpleCombo::itemIndexChanged, [this](int i) { chosen.push_back(i); });
        vmtest::activate(&window);
        before->setFocus();
    }
};

// Tab through the combo: the edit, then the list, then on. Arriving in the
// list is no choice, whatever Qt makes current; the typed text stays.
TEST(SimpleCombo, TabbingIntoTheListChoosesNothing)
{
    for (const char *typed : {"", "saját szöveg"}) {
        ComboWindow w;
        vmtest::tab();
        ASSERT_EQ(vmtest::focused(), w.combo->edit());
        vmtest::type(typed);
        vmtest::tab();
        ASSERT_EQ(vmtest::focused(), w.combo->list()) << typed;
        EXPECT_EQ(w.combo->itemIndex(), -1) << typed;
        EXPECT_TRUE(w.chosen.empty()) << typed;
        EXPECT_EQ(w.combo->text(), QString::fromUtf8(typed));
        vmtest::tab();
        EXPECT_EQ(vmtest::focused(), w.after) << typed;
        // Back again by Shift+Tab: still nothing chosen.
        vmtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(vmtest::focused(), w.combo->list());
        EXPECT_TRUE(w.chosen.empty()) << typed;
        EXPECT_EQ(w.combo->text(), QString::fromUtf8(typed));
    }
}

// What chooses: an arrow key in the list or in the edit, Return on an entry.
TEST(SimpleCombo, ArrowsAndReturnChooseAnEntry)
{
    ComboWindow w;
    int activated = -2;
    QObject::connect(w.combo, &SimpleCombo::itemActivated, [&](int i) { activated = i; });
    vmtest::tab(2);
    ASSERT_EQ(vmtest::focused(), w.combo->list());
    vmtest::press(Qt::Key_Down);
    EXPECT_EQ(w.chosen, std::vector<int>{0});
    vmtest::press(Qt::Key_Down);
    EXPECT_EQ(w.chosen, (std::vector<int>{0, 1}));
    EXPECT_EQ(w.combo->text(), QStringLiteral("Alfa 20 mg"));
    vmtest::press(Qt::Key_Return);   // chosen again, and activated
    EXPECT_EQ(w.chosen, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(activated, 1);

    // In the edit, Down and Up move the choice; the caret keys do not.
    w.chosen.clear();
    vmtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(vmtest::focused(), w.combo->edit());
    vmtest::press(Qt::Key_Down);
    vmtest::press(Qt::Key_Down);
    vmtest::press(Qt::Key_Up);
    EXPECT_EQ(w.chosen, (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(w.combo->text(), QString::fromUtf8("BÉTA"));
    vmtest::press(Qt::Key_Home);
    vmtest::press(Qt::Key_Left);
    EXPECT_EQ(w.chosen.size(), 3u);
    // Up on the first entry and Down on the last stay there without a new choice.
    w.combo->setItemIndex(4);
    w.chosen.clear();
    vmtest::press(Qt::Key_Down);
    EXPECT_TRUE(w.chosen.empty());
}

// A row is selected only while the typed text begins it: typed on past a
// phrase, or over a chosen one, the text selects none, and Return leaves
// what was typed as it is. Return completes a text to the row it found; a
// name typed whole finds its own row before one it only begins.
TEST(SimpleCombo, ReturnKeepsWhatWasTypedUnlessItBeginsAnItem)
{
    struct Case {
        int chosenBefore;       // chosen with the arrows first (-1: none)
        const char *typed;      // then typed over the whole edit
        int selected;           // what the typing selects
        const char *afterReturn;
    } cases[] = {
        {-1, "alfa 2", 1, "Alfa 20 mg"},
        {-1, "Alfa 20 mg naponta", -1, "Alfa 20 mg naponta"},
        {-1, "delta", -1, "delta"},
        {4, "delta", -1, "delta"},
        {0, "béta f", 3, "béta forte"},
        {-1, "gamma", 4, "GAMMA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ComboWindow w;
        int activated = -1;
        QObject::connect(w.combo, &SimpleCombo::itemActivated, [&](int i) { activated = i; });
        w.combo->edit()->setFocus();
        for (int i = 0; i <= c.chosenBefore; ++i)
            vmtest::press(Qt::Key_Down);
        EXPECT_EQ(w.combo->itemIndex(), c.chosenBefore);
        w.combo->edit()->selectAll();
        w.chosen.clear();
        vmtest::type(c.typed);
        EXPECT_EQ(w.combo->itemIndex(), c.selected);
        if (c.selected < 0 && c.chosenBefore >= 0)
            EXPECT_EQ(w.chosen, std::vector<int>{-1});   // the change is told: no row any more
        vmtest::press(Qt::Key_Return);
        EXPECT_EQ(w.combo->text(), QString::fromUtf8(c.afterReturn));
        EXPECT_EQ(w.combo->itemIndex(), c.selected);
        EXPECT_EQ(activated, c.selected);
    }
}

TEST(SimpleCombo, ANameTypedWholeFindsItsOwnItemAndAnEmptyEditNone)
{
    SimpleCombo combo;
    combo.setItems({QString::fromUtf8("Kenőcs AB"), QString::fromUtf8("Kenőcs A"), "Paszta"});
    type(combo.edit(), QString::fromUtf8("kenőcs a"));
    EXPECT_EQ(combo.itemIndex(), 1);
    type(combo.edit(), "b");
    EXPECT_EQ(combo.itemIndex(), 0);

    // Taken back to nothing, the edit begins no item.
    combo.edit()->setFocus();
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(combo.edit(), Qt::Key_Backspace);
    ASSERT_TRUE(combo.text().isEmpty());
    EXPECT_EQ(combo.itemIndex(), -1);
}

// The edit is one line: a line break that comes in by paste or from an
// input method becomes a blank, a CR LF pair one blank, and the caret
// stays after what came in.
TEST(SimpleCombo, ALineBreakPastedOrCommittedBecomesABlank)
{
    struct Case {
        const char *pasted;
        const char *expected;   // pasted between "A" and "B"
    } cases[] = {
        {"reggel\r\nés este", "Areggel és esteB"},
        {"1\n2\n", "A1 2 B"},
        {"1\r2", "A1 2B"},
        {"1\r\n\r\n2", "A1  2B"},
        {"1\u20292\u2028", "A1 2 B"},
        {"nincs törés", "Anincs törésB"},
    };
    ComboWindow w;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        w.combo->edit()->setText("AB");
        w.combo->edit()->setFocus();
        w.combo->edit()->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        vmtest::press(Qt::Key_V, Qt::ControlModifier);
        const QString expected = QString::fromUtf8(c.expected);
        EXPECT_EQ(w.combo->text(), expected);
        EXPECT_EQ(w.combo->edit()->cursorPosition(), expected.size() - 1);
    }

    w.combo->edit()->clear();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("Naponta\n1x1"));
    QApplication::sendEvent(w.combo->edit(), &commit);
    EXPECT_EQ(w.combo->text(), QStringLiteral("Naponta 1x1"));
    w.combo->setText(QStringLiteral("alfa\r\n2"));
    EXPECT_EQ(w.combo->text(), QStringLiteral("alfa 2"));
    EXPECT_EQ(w.combo->itemIndex(), 1);   // found by the text as it stands
}

} // namespace

namespace {

// The focus arriving in the edit selects its text, as in the platform's
// combo box, so that the first key replaces the name standing there: the
// focus given by code (a window that fills the list), by the keyboard and
// by the window coming back to the front. A click places the caret.
TEST(SimpleCombo, TheFocusArrivingSelectsTheLineSoTypingReplacesIt)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *combo = new SimpleCombo(&window);
    layout->addWidget(before);
    layout->addWidget(combo);
    combo->setItems(names());
    combo->setItemIndex(0);
    vmtest::activate(&window);
    before->setFocus();

    combo->edit()->setFocus();
    EXPECT_EQ(combo->edit()->selectedText(), "ALFA 10 MG");
    vmtest::type("bé");
    EXPECT_EQ(combo->text(), QString::fromUtf8("bé"));
    EXPECT_EQ(combo->itemIndex(), 2);

    combo->edit()->deselect();
    QWidget other;
    vmtest::activate(&other);
    vmtest::activate(&window);
    ASSERT_EQ(vmtest::focused(), combo->edit());
    EXPECT_EQ(combo->edit()->selectedText(), QString::fromUtf8("bé"));

    before->setFocus();
    vmtest::tab();
    ASSERT_EQ(vmtest::focused(), combo->edit());
    EXPECT_EQ(combo->edit()->selectedText(), QString::fromUtf8("bé"));

    before->setFocus();
    QTest::mouseClick(combo->edit(), Qt::LeftButton, {}, QPoint(2, combo->edit()->height() / 2));
    ASSERT_EQ(vmtest::focused(), combo->edit());
    EXPECT_FALSE(combo->edit()->hasSelectedText());
}

// A name chosen otherwise than by typing (an arrow here) stands selected
// in the edit, as the platform's combo box shows it: the next key starts a
// new name, also where the keyboard never left the edit. What is typed is
// never selected.
TEST(SimpleCombo, ANameChosenOtherwiseThanByTypingIsTypedOver)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new SimpleCombo(&window);
    layout->addWidget(combo);
    combo->setItems(names());
    vmtest::activate(&window);
    combo->edit()->setFocus();
    vmtest::type("alfa 2");
    ASSERT_EQ(combo->itemIndex(), 1);
    EXPECT_FALSE(combo->edit()->hasSelectedText());
    vmtest::press(Qt::Key_Down);
    ASSERT_EQ(combo->itemIndex(), 2);
    EXPECT_EQ(combo->edit()->selectedText(), QString::fromUtf8("BÉTA"));
    vmtest::type("g");
    EXPECT_EQ(combo->text(), "g");
    EXPECT_EQ(combo->itemIndex(), 4);
}

} // namespace
