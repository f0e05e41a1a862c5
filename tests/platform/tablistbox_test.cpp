// The list box with tab stops: its columns line up whatever the data, the
// last column stays in the box, and a cut line says so.
#include "platform/tablistbox.h"

#include <QApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Shows box at the narrowest width whose last column has room pixels (the
// columns before it take what their texts need, so the box's width follows
// from the font).
void resizeForLastColumn(vm::TabListBox &box, int room)
{
    box.show();
    for (int w = 100; w < 2000; w += 2) {
        box.resize(w, 300);
        QApplication::processEvents();
        const int width = box.viewport()->width() - 6;
        if (width - box.columnStart(box.item(0)->text().count('\t'), width) >= room)
            break;
    }
    QApplication::processEvents();
}

TEST(TabListBox, ColumnsLineUpAndTheLastOneStaysInTheBox)
{
    const QString longName = QString::fromUtf8("EGY SOKKAL HOSSZABB NÉV, AMI TÖBB OSZLOPNYI");
    vm::TabListBox box;
    box.setTabWidth(120);
    const QFontMetrics fm = box.fontMetrics();
    const int tab = static_cast<int>(box.tabStopPixels());
    // Room for the long name, a tab stop after it and the last column.
    box.resize(fm.horizontalAdvance(longName) + 2 * tab + fm.horizontalAdvance("nincs adat") + 40, 200);
    box.addItems({"RÖVID\t3.20", longName + "\t12.50", "HARMADIK\tnincs adat"});
    box.show();
    QApplication::processEvents();
    const int width = box.viewport()->width() - 6;

    // Wide enough: the second column stands on a tab stop after the longest name.
    const int start = box.columnStart(1, width);
    EXPECT_EQ(start % tab, 0);
    EXPECT_GT(start, fm.horizontalAdvance(longName));
    for (int r = 0; r < box.count(); ++r)
        EXPECT_FALSE(box.lineCut(r)) << r;

    // Narrow: the last column is pulled back into the box; the long name is cut.
    box.resize(fm.horizontalAdvance(longName) * 3 / 4, 200);
    QApplication::processEvents();
    const int narrow = box.viewport()->width() - 6;
    EXPECT_LE(box.columnStart(1, narrow) + fm.horizontalAdvance("nincs adat"), narrow);
    EXPECT_TRUE(box.lineCut(1));
    EXPECT_FALSE(box.lineCut(0));

    // The items keep their TABs.
    box.selectRow(2);
    EXPECT_EQ(box.selectedLine(), "HARMADIK\tnincs adat");
}

TEST(TabListBox, LaterColumnsCloseUpToStayInTheBox)
{
    // Tab stops far apart: four columns a full stop apart would not fit.
    vm::TabListBox box;
    box.setTabWidth(300);
    box.resize(680, 200);
    box.addItems({"GYÓGYCIPŐ\t380000296\t3000\t00010011010000000", "BETÉT\t380000011\tn.a.\t00000000000000000"});
    box.show();
    QApplication::processEvents();
    const int width = box.viewport()->width() - 6;
    const QFontMetrics fm = box.fontMetrics();
    ASSERT_GT(static_cast<int>(box.tabStopPixels()) * 3, width);

    EXPECT_GT(box.columnStart(1, width), fm.horizontalAdvance(QString::fromUtf8("GYÓGYCIPŐ")));
    EXPECT_GE(box.columnStart(2, width), box.columnStart(1, width) + fm.horizontalAdvance("380000296"));
    EXPECT_GE(box.columnStart(3, width), box.columnStart(2, width) + fm.horizontalAdvance("n.a."));
    EXPECT_LE(box.columnStart(3, width) + fm.horizontalAdvance("00010011010000000"), width);
    for (int r = 0; r < box.count(); ++r)
        EXPECT_FALSE(box.lineCut(r)) << r;
}

// The decree list: a point ("12") is as wide as its column needs even where
// the tab stops stand closer; the description goes on over further lines.
TEST(TabListBox, MiddleColumnsAreNeverCutAndTheLastOneWraps)
{
    const QString shortText = QString::fromUtf8("1 Különkeretes thrombosis-profilaxis");
    const QString longText =
        QString::fromUtf8("1 Diabetes mellitus, inzulinnal vagy szájon át szedhető vércukorcsökkentővel kezelt");
    vm::TabListBox box;
    box.setTabWidth(40);
    box.setWrapLastColumn(true);
    box.addItems({QString::fromUtf8("XXXXX \t100%  I4\t") + shortText, QString::fromUtf8("E1000 \t100%  12\t") + longText,
                  QString::fromUtf8("Z9400 \t100%  13\t1 Veseátültetés utáni állapot")});
    const QFontMetrics fm = box.fontMetrics();
    // The description column as wide as the short description needs.
    resizeForLastColumn(box, fm.horizontalAdvance(shortText) + 4);
    const int width = box.viewport()->width() - 6;
    ASSERT_LT(width - box.columnStart(2, width), fm.horizontalAdvance(longText));
    EXPECT_GE(box.columnStart(2, width) - box.columnStart(1, width) - 6, fm.horizontalAdvance("100%  12"));
    for (int r = 0; r < box.count(); ++r) {
        EXPECT_FALSE(box.lineCut(r)) << r;
        EXPECT_EQ(box.shownParts(r), box.item(r)->text().split('\t')) << r;
    }
    // Two lines of the font: the second a line spacing below the first.
    const int twoLines = fm.size(0, QStringLiteral("1\n2")).height();
    EXPECT_GE(box.visualItemRect(box.item(1)).height(), twoLines);
    EXPECT_LT(box.visualItemRect(box.item(0)).height(), twoLines);
    EXPECT_EQ(box.horizontalScrollBar()->isVisible(), false);
}

// The same-ATC panel by daily cost: the names start right after the costs,
// and a name too long for the box keeps its strength.
TEST(TabListBox, ANameCutShortKeepsItsStrength)
{
    const QString longest = QString::fromUtf8("OMEPRAZOL-ALDAVIA 20 MG GYNEDV-ELL. KAPSZULA");
    vm::TabListBox box;
    box.setTabWidth(24);
    box.addItems({QString::fromUtf8("46.67\tATORVASZTATIN-PANNON 20 MG FILMTABLETTA"),
                  QString::fromUtf8("73.67\tATORVASZTATIN-PANNON 40 MG FILMTABLETTA"), QString::fromUtf8("N.á.\t") + longest});
    // The names' column three quarters as wide as the longest name.
    resizeForLastColumn(box, box.fontMetrics().horizontalAdvance(longest) * 3 / 4);
    const int width = box.viewport()->width() - 6;
    EXPECT_LT(box.columnStart(1, width), width / 3);
    for (int r = 0; r < box.count(); ++r) {
        const QStringList shown = box.shownParts(r);
        ASSERT_EQ(shown.size(), 2) << r;
        const QString strength = box.item(r)->text().section(' ', 1, 2);   // "20 MG"
        EXPECT_TRUE(shown[1].contains(strength)) << shown[1].toStdString();
    }
    EXPECT_TRUE(box.lineCut(2));   // cut, so its tool tip offers it whole
}

} // namespace
