#include "platform/simplecombo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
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

} // namespace
