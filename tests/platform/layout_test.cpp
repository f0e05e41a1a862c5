// The layout helpers: splitters kept in the settings store, captions that
// elide, rows that wrap, and lists that show what code selected.
#include "platform/elide.h"
#include "platform/flowlayout.h"
#include "platform/itemviews.h"
#include "platform/pagecontrol.h"
#include "platform/registry.h"
#include "platform/splitter.h"
#include "testutil.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace {

class LayoutTest : public vmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        oldStore = vm::Registry::storeFile();
        vm::Registry::setStoreDirectory(dir + "/store");
    }
    void TearDown() override
    {
        vm::Registry::setStoreDirectory(QFileInfo(QString::fromStdString(oldStore)).path().toStdString());
    }

    // A window holding a name list beside a text view in a splitter.
    struct Split {
        std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
        vm::SettingsSplitter *split;
        QListWidget *list;
        QTextEdit *text;

        explicit Split(const QString &name)
        {
            auto *layout = new QHBoxLayout(window.get());
            split = new vm::SettingsSplitter(name, Qt::Horizontal);
            list = new QListWidget;
            text = new QTextEdit;
            split->addWidget(list);
            split->addWidget(text);
            layout->addWidget(split);
            window->resize(1000, 600);
        }
        void show()
        {
            window->show();
            QApplication::processEvents();
        }
    };

    std::string oldStore;
};

TEST_F(LayoutTest, SplitterDefaultsKeepTheLeadingPaneAndTheDoctorsSizesComeBack)
{
    {
        Split s(QStringLiteral("Probe"));
        s.split->setDefaultSizes({240});
        s.show();
        EXPECT_EQ(s.split->sizes().first(), 240);
        s.window->resize(1600, 600);   // the window grows: the text takes it
        QApplication::processEvents();
        EXPECT_EQ(s.split->sizes().first(), 240);
        EXPECT_TRUE(s.split->storedSizes().isEmpty());

        s.split->setSizes({333, 500});
        emit s.split->splitterMoved(333, 1);   // as a drag of the handle does
        // Stored when the splitter goes, also before the delay has run out.
    }
    Split again(QStringLiteral("Probe"));
    again.split->setDefaultSizes({240});
    again.show();
    EXPECT_EQ(again.split->sizes().first(), 333);
    vm::Registry reg;
    ASSERT_TRUE(reg.openKey("\\Software\\Velmora\\Splitters\\Probe", false));
    EXPECT_EQ(reg.readString("\\Software\\Velmora\\Splitters\\Probe").substr(0, 4), "333,");

    // Another splitter keeps its own positions.
    Split other(QStringLiteral("Other"));
    other.split->setDefaultSizes({200});
    other.show();
    EXPECT_EQ(other.split->sizes().first(), 200);
}

// A page built when its sheet first shows is shown before the layout has
// given it its size (a real window system shows it at a small size first):
// the start sizes hold for the size it then gets.
TEST_F(LayoutTest, SplitterDefaultsHoldForTheSizeAPageGetsAfterItShows)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    window.resize(1000, 600);
    window.show();
    QApplication::processEvents();

    auto *split = new vm::SettingsSplitter(QStringLiteral("Late"), Qt::Horizontal);
    auto *names = new QListWidget;
    names->addItems({QStringLiteral("ASA"), QStringLiteral("AMOXICILLIN-ALDAVIA 500 MG KEMÉNY KAPSZULA")});
    for (QWidget *pane : {static_cast<QWidget *>(names), static_cast<QWidget *>(new QTextEdit),
                          static_cast<QWidget *>(new QTextEdit)})
        split->addWidget(pane);
    split->setDefaultSizes({200, 300});
    split->fitPaneToItems(0, names);
    split->resize(100, 30);
    split->setParent(&window);
    split->show();   // shown at 100 pixels, as a page is before its sheet is laid out
    QApplication::processEvents();
    layout->addWidget(split);
    QApplication::processEvents();

    const QList<int> sizes = split->sizes();
    ASSERT_EQ(sizes.size(), 3);
    EXPECT_GE(names->viewport()->width(), names->fontMetrics().horizontalAdvance(names->item(1)->text()));
    EXPECT_EQ(sizes[1], 300);
    EXPECT_GT(sizes[2], 300);   // the last pane takes the rest
    EXPECT_TRUE(split->storedSizes().isEmpty());
}

TEST_F(LayoutTest, DamagedStoredPositionsFallBackToTheDefaults)
{
    for (const char *bad : {"abc", "-5,300", "300", "1,2,3", ""}) {
        vm::Registry reg;
        ASSERT_TRUE(reg.openKey("\\Software\\Velmora\\Splitters\\Bad", true));
        reg.writeString("\\Software\\Velmora\\Splitters\\Bad", bad);
        Split s(QStringLiteral("Bad"));
        s.split->setDefaultSizes({210});
        s.show();
        EXPECT_EQ(s.split->sizes().first(), 210) << bad;
    }
}

TEST_F(LayoutTest, ANamePaneFitsTheLongestNameUpToTwoFifthsOfTheWindow)
{
    const QString longName = QStringLiteral("AMOXICILLIN-ALDAVIA 500 MG KEMÉNY KAPSZULA");
    Split s(QStringLiteral("Fit"));
    s.split->setDefaultSizes({120});
    s.split->fitPaneToItems(0, s.list);
    s.show();
    EXPECT_EQ(s.split->sizes().first(), 120);   // nothing to fit yet
    s.list->addItems({QStringLiteral("ASA"), longName});
    QApplication::processEvents();
    const int fitted = s.split->sizes().first();
    EXPECT_GE(s.list->viewport()->width(), s.list->fontMetrics().horizontalAdvance(longName));
    EXPECT_TRUE(vm::cutItemText(s.list, s.list->visualItemRect(s.list->item(1)).center()).isEmpty());

    // Fitted once: a refill does not move the handle.
    s.list->addItem(longName + longName);
    QApplication::processEvents();
    EXPECT_EQ(s.split->sizes().first(), fitted);

    // A very long name gets two fifths of the window, and its tool tip.
    Split wide(QStringLiteral("Wide"));
    wide.split->fitPaneToItems(0, wide.list);
    wide.list->addItem(QString(longName + QLatin1Char(' ')).repeated(4));
    wide.show();
    EXPECT_EQ(wide.split->sizes().first(), 400);
    EXPECT_EQ(vm::cutItemText(wide.list, wide.list->visualItemRect(wide.list->item(0)).center()),
              wide.list->item(0)->text());
}

TEST_F(LayoutTest, ElidingCaptionsKeepTheirTextAndNeverWidenTheWindow)
{
    const QString caption = QStringLiteral("Eü. kiemelt TFX azonosak listázása");
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *button = new vm::ElidingButton(QStringLiteral("&Normatív TFX azonosak listázása"));
    auto *label = new vm::ElidingLabel(caption);
    row->addWidget(button);
    row->addWidget(label);
    window.show();
    const int minimum = window.minimumSizeHint().width();
    button->setText(caption + caption + caption);
    label->setText(caption + caption + caption);
    EXPECT_EQ(window.minimumSizeHint().width(), minimum);
    EXPECT_LT(minimum, 200);

    window.resize(220, 60);
    QApplication::processEvents();
    EXPECT_EQ(button->text(), caption + caption + caption);
    EXPECT_TRUE(button->shownText().endsWith(QChar(0x2026)));
    EXPECT_LT(button->fontMetrics().horizontalAdvance(button->shownText()), button->width());
    EXPECT_EQ(button->effectiveToolTip(), caption + caption + caption);
    EXPECT_EQ(label->text(), caption + caption + caption);
    EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(label->effectiveToolTip(), label->text());

    // With room the whole caption shows; the button's tool tip stays, the
    // label's goes; mnemonic markers are no part of a tool tip.
    button->setText(QStringLiteral("Kö&vetkezo"));
    label->setText(QStringLiteral("Rövid"));
    window.resize(600, 60);
    QApplication::processEvents();
    EXPECT_EQ(button->shownText(), QStringLiteral("Kö&vetkezo"));
    EXPECT_EQ(button->effectiveToolTip(), QStringLiteral("Következo"));
    EXPECT_EQ(label->shownText(), QStringLiteral("Rövid"));
    EXPECT_EQ(label->effectiveToolTip(), QString());
    EXPECT_EQ(vm::plainCaption(QStringLiteral("A&&B &Keres")), QStringLiteral("A&B Keres"));
}

TEST_F(LayoutTest, AButtonRowWrapsInsteadOfWideningTheWindow)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *flow = new vm::FlowLayout;
    std::vector<QPushButton *> buttons;
    for (int i = 0; i < 8; ++i) {
        buttons.push_back(new QPushButton(QStringLiteral("Gomb felirat %1").arg(i)));
        flow->addWidget(buttons.back());
    }
    auto *wide = new vm::ElidingButton(QString(QStringLiteral("Nagyon hosszú felirat ")).repeated(10));
    flow->addWidget(wide);
    column->addLayout(flow);
    auto *below = new QTextEdit;
    column->addWidget(below, 1);
    window.resize(2400, 400);
    window.show();
    QApplication::processEvents();
    EXPECT_LT(window.minimumSizeHint().width(), 400);
    const int oneRowTop = below->y();

    window.resize(360, 400);
    QApplication::processEvents();
    // No more of the buttons side by side than their widths allow in 360
    // pixels, and the long one on a row of its own.
    const int perRow = std::max(1, 360 / buttons.front()->sizeHint().width());
    EXPECT_GE(flow->rowCount(), (8 + perRow - 1) / perRow + 1);
    EXPECT_GT(below->y(), oneRowTop);   // the rows push the text down
    const QRect inside = window.rect();
    for (QWidget *w : window.findChildren<QWidget *>())
        EXPECT_TRUE(inside.contains(w->geometry())) << w->metaObject()->className();
    for (QPushButton *b : buttons)
        EXPECT_LE(b->geometry().bottom(), below->y());
    EXPECT_TRUE(wide->shownText().endsWith(QChar(0x2026)));   // squeezed to the row
}

TEST_F(LayoutTest, ASelectionMadeByCodeStaysInViewWhileThePageAroundItSettles)
{
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Első"));
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *back = new QPushButton(QStringLiteral("Visszalépés"));
    back->setFixedHeight(120);
    back->hide();
    auto *list = new QListWidget;
    for (int i = 0; i < 500; ++i)
        list->addItem(QStringLiteral("Készítmény %1").arg(i));
    column->addWidget(back);
    column->addWidget(list, 1);
    tabs.addTab(page, QStringLiteral("Második"));
    tabs.resize(400, 400);
    tabs.show();
    QApplication::processEvents();
    auto shown = [list](int row) {
        return list->viewport()->rect().contains(list->visualItemRect(list->item(row)));
    };

    // As a page that is sent a product does: it shows, the line is selected,
    // and a back button appears above the list, which makes it shorter.
    tabs.setCurrentIndex(1);
    list->setCurrentRow(430);
    vm::scrollToCurrent(list);
    back->show();
    QApplication::processEvents();
    EXPECT_TRUE(shown(430));

    // On a page that is settled it is immediate.
    list->setCurrentRow(3);
    vm::scrollToCurrent(list, QAbstractItemView::PositionAtTop);
    EXPECT_EQ(list->indexAt(QPoint(5, 2)).row(), 3);

    // Once the doctor scrolls, a new size leaves the view where it is.
    list->setCurrentRow(200);
    vm::scrollToCurrent(list);
    list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    tabs.resize(400, 380);
    QApplication::processEvents();
    EXPECT_FALSE(shown(200));
}

// A tree whose long nodes go on over further lines (an ATC group's name):
// a node that code selects anywhere below them comes into full view, not
// half of it under the bottom edge.
TEST_F(LayoutTest, ANodeSelectedByCodeIsInFullViewAmongWrappedRows)
{
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    vm::wrapLongItems(&tree);
    QList<QTreeWidgetItem *> nodes;
    for (int i = 0; i < 4; ++i)
        nodes << new QTreeWidgetItem(&tree, {QStringLiteral("RENIN-ANGIOTENZIN RENDSZERRE HATÓ SZEREK, "
                                                             "KOMBINÁCIÓK ÉS EGYEBEK (C09%1)").arg(i)});
    for (int i = 0; i < 40; ++i)
        nodes << new QTreeWidgetItem(nodes[3], {QStringLiteral("ramipril (C09AA%1)").arg(i)});
    tree.expandAll();
    tree.resize(220, 260);
    tree.show();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_GT(tree.visualItemRect(nodes[0]).height(), 2 * tree.visualItemRect(nodes[10]).height());
    for (QTreeWidgetItem *node : nodes) {
        tree.scrollToTop();
        tree.setCurrentItem(node);
        vm::scrollToCurrent(&tree);
        QApplication::processEvents();
        EXPECT_TRUE(tree.viewport()->rect().contains(tree.visualItemRect(node))) << node->text(0).toStdString();
    }
}

TEST_F(LayoutTest, ItemsThatAreCutOfferTheirWholeText)
{
    QListWidget list;
    list.addItems({QStringLiteral("ASA"), QStringLiteral("VELMONUTRI ENERGIA VANÍLIA ÍZŰ TÁPSZER")});
    list.resize(120, 200);
    list.show();
    vm::showCutTextToolTips(&list);
    QApplication::processEvents();
    EXPECT_EQ(vm::cutItemText(&list, list.visualItemRect(list.item(0)).center()), QString());
    EXPECT_EQ(vm::cutItemText(&list, list.visualItemRect(list.item(1)).center()), list.item(1)->text());
    EXPECT_EQ(vm::cutItemText(&list, QPoint(5, 190)), QString());   // no item there
}

} // namespace
