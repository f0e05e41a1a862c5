// The masked edit and the radio group: the two widgets whose behaviour the
// prescription page's handlers rely on.
#include "platform/maskedit.h"
#include "platform/radiogroup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <gtest/gtest.h>

using vm::MaskEdit;
using vm::RadioGroup;

namespace {

void key(QWidget *w, int k, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

void type(QWidget *w, const QString &text)
{
    for (const QChar ch : text)
        key(w, Qt::Key_unknown, QString(ch));
}

const QString kDate = QStringLiteral("!9999.99.99.;1;_");
const QString kSerial = QStringLiteral("000000000000000000;1;_");
const QString kDose = QStringLiteral("0\\X0\\,0;1;_");

TEST(MaskEdit, CodePlacesTextIntoThePositionsAndKeepsTheLiterals)
{
    struct Case {
        QString mask, set, text, shown;
    } cases[] = {
        {kDate, "", "    .  .  .", "____.__.__."},
        {kDate, "2024.03.05", "2024.03.05.", "2024.03.05."},
        {kDate, "2024.03.05.", "2024.03.05.", "2024.03.05."},
        {kDate, "20240305", "2024.03.05.", "2024.03.05."},   // the literals are supplied
        {kDate, "2024.3", "2024.3 .  .", "2024.3_.__."},
        {kDate, "ab24.03.05", "  24.03.05.", "__24.03.05."},   // a refused character leaves its position unfilled
        {kSerial, "00123", "00123             ", "00123_____________"},
        {kSerial, std::string(25, '7').c_str(), QString(18, '7'), QString(18, '7')},
        {kDose, "2X1,5", "2X1,5", "2X1,5"},
        {kDose, "3X1, ", "3X1, ", "3X1,_"},
        {kDose, "", " X , ", "_X_,_"},
    };
    for (const Case &c : cases) {
        MaskEdit e(c.mask);
        e.setText(c.set);
        EXPECT_EQ(e.text(), c.text) << c.set.toStdString();
        EXPECT_EQ(e.QLineEdit::text(), c.shown) << c.set.toStdString();
    }
    EXPECT_EQ(MaskEdit(kDate).emptyText(), QStringLiteral("    .  .  ."));
    EXPECT_EQ(MaskEdit(QStringLiteral("00-00;0;_")).positions(), 5);
    MaskEdit noLiterals(QStringLiteral("00-00;0;_"));
    noLiterals.setText(QStringLiteral("1234"));
    EXPECT_EQ(noLiterals.text(), QStringLiteral("1234"));
}

TEST(MaskEdit, TypingOverwritesSkipsLiteralsAndRefusesWhatThePositionDoesNotTake)
{
    MaskEdit e(kDate);
    int changes = 0;
    QObject::connect(&e, &MaskEdit::changed, [&] { ++changes; });
    e.setCursorPosition(0);
    type(&e, QStringLiteral("2024x0305"));
    EXPECT_EQ(e.text(), QStringLiteral("2024.03.05."));
    EXPECT_EQ(changes, 8);   // one per accepted digit, none for the refused letter

    key(&e, Qt::Key_Backspace);   // the cursor stands after the last digit
    EXPECT_EQ(e.text(), QStringLiteral("2024.03.0 ."));
    e.setCursorPosition(5);
    type(&e, QStringLiteral("1"));
    EXPECT_EQ(e.text(), QStringLiteral("2024.13.0 ."));
    e.selectAll();
    key(&e, Qt::Key_Delete);
    EXPECT_EQ(e.text(), e.emptyText());

    MaskEdit dose(kDose);
    dose.setCursorPosition(0);
    type(&dose, QStringLiteral("2X1,5"));   // typed literals step over themselves
    EXPECT_EQ(dose.text(), QStringLiteral("2X1,5"));
}

TEST(MaskEdit, EveryChangeByCodeFiresAtOnceAndAnUnchangedTextDoesNot)
{
    MaskEdit e(kDate);
    QStringList seen;
    QObject::connect(&e, &MaskEdit::changed, [&] { seen << e.text(); });
    e.setText(QStringLiteral("2024.03.05"));
    e.setText(QStringLiteral("2024.03.05."));
    e.clear();
    EXPECT_EQ(seen, (QStringList{"2024.03.05.", "    .  .  ."}));
}

TEST(RadioGroup, CodeAndClicksSelectAndFireOncePerChange)
{
    RadioGroup g(QStringLiteral("Jogcím"), {"a", "b", "c"}, 2);
    std::vector<int> fired;
    QObject::connect(&g, &RadioGroup::clicked, [&] { fired.push_back(g.itemIndex()); });
    EXPECT_EQ(g.itemIndex(), -1);
    g.setItemIndex(1);
    g.setItemIndex(1);   // no change, no click
    g.button(2)->click();
    g.button(2)->click();   // a click on the selected item keeps it
    EXPECT_TRUE(g.button(2)->isChecked());
    g.setItemIndex(-1);   // no item is checked: no click
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    for (int i = 0; i < g.count(); ++i)
        EXPECT_FALSE(g.button(i)->isChecked());
    g.setItemText(0, QStringLiteral("-"));
    EXPECT_EQ(g.items(), (QStringList{"-", "b", "c"}));
}

} // namespace
