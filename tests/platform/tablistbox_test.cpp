// The list box with tab stops: its columns line up whatever the data, the
// last column stays in the box, and a cut line says so.
#include "platform/tablistbox.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

TEST(TabListBox, ColumnsLineUpAndTheLastOneStaysInTheBox)
{
    vm::TabListBox box;
    box.setTabWidth(120);
    box.resize(700, 200);
    box.addItems({"RÖVID\t3.20", "EGY SOKKAL HOSSZABB NÉV, AMI TÖBB OSZLOPNYI\t12.50", "HARMADIK\tnincs adat"});
    box.show();
    QApplication::processEvents();
    const int width = box.viewport()->width() - 6;
    const int tab = static_cast<int>(box.tabStopPixels());

    // Wide enough: the second column stands on a tab stop after the longest name.
    const int start = box.columnStart(1, width);
    EXPECT_EQ(start % tab, 0);
    EXPECT_GT(start, box.fontMetrics().horizontalAdvance("EGY SOKKAL HOSSZABB NÉV, AMI TÖBB OSZLOPNYI"));
    for (int r = 0; r < box.count(); ++r)
        EXPECT_FALSE(box.lineCut(r)) << r;

    // Narrow: the last column is pulled back into the box; the long name is cut.
    box.resize(330, 200);
    QApplication::processEvents();
    const int narrow = box.viewport()->width() - 6;
    EXPECT_LE(box.columnStart(1, narrow) + box.fontMetrics().horizontalAdvance("nincs adat"), narrow);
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

} // namespace
