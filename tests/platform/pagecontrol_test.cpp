// The page control's tabs keep what they measured only while nothing it
// depends on changes: a caption renamed, or another font, lays them out
// anew at the width they have.
#include "platform/pagecontrol.h"

#include <QApplication>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// Caption index as drawn, read as the whole caption (its line break a blank).
QString joinedShown(const vm::PageControl &tabs, int index)
{
    return tabs.shownTabText(index).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

bool allInside(const vm::PageControl &tabs)
{
    for (int i = 0; i < tabs.count(); ++i)
        if (tabs.tabBar()->tabRect(i).right() > tabs.width())
            return false;
    return true;
}

TEST(PageControl, ARenamedCaptionOrAnotherFontIsLaidOutAnew)
{
    vm::PageControl tabs;
    for (const char *caption : {"Első", "Második", "Harmadik"})
        tabs.addTab(new QWidget, u(caption));
    QTabBar *bar = tabs.tabBar();
    // A little less room than the captions ask for: they close up, and the
    // bar takes the whole width whatever its captions.
    tabs.resize(tabs.sizeHint().width() - 10, 200);
    tabs.show();
    QApplication::processEvents();
    for (int i = 0; i < tabs.count(); ++i)
        EXPECT_EQ(tabs.shownTabText(i), tabs.tabText(i)) << i;
    const int barWidth = bar->width();
    const int secondWidth = bar->tabRect(1).width();

    // A caption far wider than the room: never shown as the one before it,
    // the tabs stay inside.
    tabs.setTabText(1, u("Egy nagyon hosszú felirat, amely sehogy sem fér el a fülek sorában"));
    QApplication::processEvents();
    EXPECT_NE(tabs.shownTabText(1), u("Második"));
    EXPECT_TRUE(joinedShown(tabs, 1) == tabs.tabText(1) || tabs.shownTabText(1).endsWith(QChar(0x2026)))
        << tabs.shownTabText(1).toStdString();
    EXPECT_TRUE(allInside(tabs));
    EXPECT_EQ(bar->width(), barWidth);

    // Back to the short caption: whole, on one line, as wide as at first.
    tabs.setTabText(1, u("Második"));
    QApplication::processEvents();
    EXPECT_EQ(tabs.shownTabText(1), u("Második"));
    EXPECT_EQ(bar->tabRect(1).width(), secondWidth);

    // Letters twice as large at the same width: the captions no longer
    // fit on one line each, and the tabs are laid out for them.
    QFont big = tabs.font();
    big.setPointSizeF(big.pointSizeF() * 2);
    tabs.setFont(big);
    QApplication::processEvents();
    bool anyNotWhole = false;
    for (int i = 0; i < tabs.count(); ++i)
        anyNotWhole = anyNotWhole || tabs.shownTabText(i) != tabs.tabText(i);
    EXPECT_TRUE(anyNotWhole);
    EXPECT_TRUE(allInside(tabs));
}

} // namespace
