// The masked edit and the radio group: the two widgets whose behaviour the
// prescription page's handlers rely on.
#include "platform/maskedit.h"
#include "platform/radiogroup.h"

#include "support/keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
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

// Two groups between two fields, as on the prescription page: each group is
// one Tab stop, the arrows select within it (wrapping), and the focus
// entering a group from another field is entered(), once.
TEST(RadioGroup, OneTabStopAndTheArrowsSelect)
{
    QWidget window;
    auto *v = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *titles = new RadioGroup(QStringLiteral("Jogcím"), {"a", "b", "c", "d"}, 2, &window);
    auto *months = new RadioGroup(QStringLiteral("hónap"), {"1", "2", "3"}, 2, &window);
    auto *after = new QLineEdit(&window);
    for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(titles),
                       static_cast<QWidget *>(months), static_cast<QWidget *>(after)})
        v->addWidget(w);
    titles->setItemIndex(2);
    std::vector<int> fired;
    int entered = 0;
    QObject::connect(titles, &RadioGroup::clicked, [&] { fired.push_back(titles->itemIndex()); });
    QObject::connect(titles, &RadioGroup::entered, [&] { ++entered; });
    vmtest::activate(&window);
    before->setFocus();

    vmtest::tab();   // onto the selected item
    EXPECT_EQ(vmtest::focused(), titles->button(2));
    EXPECT_EQ(entered, 1);
    vmtest::press(Qt::Key_Down);
    vmtest::press(Qt::Key_Right);   // from the last item round to the first
    vmtest::press(Qt::Key_Up);
    vmtest::press(Qt::Key_Left);
    EXPECT_EQ(fired, (std::vector<int>{3, 0, 3, 2}));
    EXPECT_EQ(vmtest::focused(), titles->button(2));
    EXPECT_EQ(entered, 1);   // moving within the group is no entering

    vmtest::tab();   // a group with nothing selected: its first item
    EXPECT_EQ(vmtest::focused(), months->button(0));
    EXPECT_EQ(months->itemIndex(), -1);
    vmtest::press(Qt::Key_Down);   // the first arrow selects where the focus is
    EXPECT_EQ(months->itemIndex(), 0);
    vmtest::press(Qt::Key_Down);
    EXPECT_EQ(months->itemIndex(), 1);
    vmtest::tab();
    EXPECT_EQ(vmtest::focused(), after);
    vmtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(vmtest::focused(), months->button(1));
    vmtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(vmtest::focused(), titles->button(2));
    EXPECT_EQ(entered, 2);

    // A disabled item is passed over by the arrows and never the Tab stop.
    titles->button(3)->setEnabled(false);
    vmtest::press(Qt::Key_Down);
    EXPECT_EQ(titles->itemIndex(), 0);
}

// A handler that puts the selection back (a refused item) does not hold the
// arrow keys: the next press goes on from the item the focus is on.
TEST(RadioGroup, ARefusedItemDoesNotStopTheArrows)
{
    RadioGroup g(QStringLiteral("Jogcím"), {"a", "-", "c"}, 1);
    bool reverting = false;
    QObject::connect(&g, &RadioGroup::clicked, [&] {
        if (!reverting && g.itemText(g.itemIndex()) == QStringLiteral("-")) {
            reverting = true;
            g.setItemIndex(0);
            reverting = false;
        }
    });
    g.setItemIndex(0);
    vmtest::activate(&g);
    g.button(0)->setFocus();
    vmtest::press(Qt::Key_Down);
    EXPECT_EQ(g.itemIndex(), 0);
    EXPECT_EQ(vmtest::focused(), g.button(1));
    vmtest::press(Qt::Key_Down);
    EXPECT_EQ(g.itemIndex(), 2);
}

} // namespace
