// Texts that must be read whole: a caption too long for its room goes onto
// a second line before it is cut, and a data text that must be cut keeps
// what tells it from its neighbours (a strength, a pack size).
#include "platform/elide.h"
#include "platform/flowlayout.h"
#include "platform/itemviews.h"
#include "platform/pagecontrol.h"
#include "platform/tablistbox.h"

#include <QApplication>
#include <QStyle>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTextLayout>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtMath>
#include <gtest/gtest.h>

namespace {

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// A shown text read as the whole text: its line breaks (and a syllable's
// hyphen before one) are no part of it.
QString joined(QString shown)
{
    return shown.replace(QStringLiteral("-\n"), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

const QString kEllipsis(QChar(0x2026));

// The height of the lines the style draws text in, wrapped into room
// pixels: it lays an item's text out with QTextLayout, line under line,
// and cuts the last line that its row has no room for.
int styleLinesHeight(const QString &text, const QFont &font, int room)
{
    QTextLayout layout(text, font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height);
}

// The room an item's text has in its cell: the style's margin each side.
int textRoomOf(const QAbstractItemView *view, const QModelIndex &index)
{
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->visualRect(index).width() - 2 * margin;
}

TEST(Captions, APackageNameKeepsItsStrengthAndPackSizeWhenCut)
{
    const QFontMetrics fm(QApplication::font());
    struct Case {
        const char *text;
        const char *roomOf;     // the width given: this text's
        const char *expected;   // "" when only the checks below apply
    };
    const Case cases[] = {
        // The dosage form goes first, then a last word without figures.
        {"ATORVASZTATIN-PANNON 20 mg filmtabletta 30x", "ATORVASZTATIN-PANNON 20 mg … 30x",
         "ATORVASZTATIN-PANNON 20 mg … 30x"},
        {"PARACETAMOL-MEDIVAL 120 mg/5 ml belsőleges szuszpenzió 100 ml", "PARACETAMOL-MEDIVAL 120 mg/5 ml … 100 ml",
         "PARACETAMOL-MEDIVAL 120 mg/5 ml … 100 ml"},
        {"ATORVASZTATIN-PANNON 20 MG FILMTABLETTA", "ATORVASZTATIN-PANNON 20 MG …", "ATORVASZTATIN-PANNON 20 MG …"},
        {"TT - VELMOPRIL 5 mg tabletta 28x BUBOREK", "TT - VELMOPRIL 5 mg … 28x BUBOREK",
         "TT - VELMOPRIL 5 mg … 28x BUBOREK"},
        // Then the name gives way at its end.
        {"OMEPRAZOL-ALDAVIA 20 mg gyomornedv-ellenálló kemény kapszula 28x", "OMEPRAZOL-AL 20 mg … 28x", ""},
        // What fits stays; a text without figures is cut at its end.
        {"ASA-PANNON 100 mg tabletta 30x", "ASA-PANNON 100 mg tabletta 30x", "ASA-PANNON 100 mg tabletta 30x"},
        {"Egyes fertőző és parazitás betegségek", "Egyes fertőző és", ""},
    };
    // The room of a text is the width it takes when drawn.
    for (const Case &c : cases) {
        const QString text = u(c.text);
        const int width = vm::textWidth(fm, u(c.roomOf));
        const QString shown = vm::elideKeepingFigures(text, fm, width);
        EXPECT_LE(vm::textWidth(fm, shown), width) << c.text;
        if (*c.expected) {
            EXPECT_EQ(shown, u(c.expected)) << c.text;
        }
    }
    const QString omeprazol = vm::elideKeepingFigures(u(cases[4].text), fm, vm::textWidth(fm, u(cases[4].roomOf)));
    EXPECT_TRUE(omeprazol.startsWith(u("OMEPRAZOL"))) << omeprazol.toStdString();
    EXPECT_TRUE(omeprazol.endsWith(u(" 20 mg … 28x"))) << omeprazol.toStdString();
    const QString plain = u(cases[6].text);
    EXPECT_EQ(vm::elideKeepingFigures(plain, fm, vm::textWidth(fm, u(cases[6].roomOf))),
              fm.elidedText(plain, Qt::ElideRight, vm::textWidth(fm, u(cases[6].roomOf))));
}

// A unit right after a figure stays with it, up to five letters ("mg/ml",
// "NE/ml", "g/ml"): the words around it give way first.
TEST(Captions, AUnitOfUpToFiveLettersStaysWithItsFigure)
{
    const QFontMetrics fm(QApplication::font());
    const struct {
        const char *text;
        const char *expected;   // the room given is its width
    } cases[] = {
        {"AMOXICILLIN-PANNON 250 mg/ml belsőleges szuszpenzió 100 ml", "AMOXICILLIN-PANNON 250 mg/ml … 100 ml"},
        {"HEPARIN-PANNON 5000 NE/ml oldatos injekció 10x", "HEPARIN-PANNON 5000 NE/ml … 10x"},
        {"LAKTULOZ-PANNON 667 g/ml belsőleges oldat 500 ml", "LAKTULOZ-PANNON 667 g/ml … 500 ml"},
    };
    for (const auto &c : cases) {
        const QString expected = u(c.expected);
        EXPECT_EQ(vm::elideKeepingFigures(u(c.text), fm, vm::textWidth(fm, expected)).toStdString(), c.expected);
    }
}

// The selection panel's buttons in a row narrower than their captions: two
// lines, the button as tall as they need; only where two lines do not fit
// either is the caption cut.
TEST(Captions, AButtonCaptionGoesOntoTwoLinesBeforeItIsCut)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *row = new vm::FlowLayout;
    auto *button = new vm::ElidingButton(u("ATORVASZTATIN-PANNON receptnyomtatás"));
    row->addWidget(button);
    column->addLayout(row);
    column->addWidget(new QTextEdit, 1);
    const int oneLine = button->sizeHint().height();
    const int whole = button->sizeHint().width();
    window.resize(whole + 100, 300);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(button->shownText(), button->text());
    EXPECT_EQ(button->height(), oneLine);

    window.resize(whole * 3 / 4, 300);
    QApplication::processEvents();
    EXPECT_EQ(button->shownText(), u("ATORVASZTATIN-PANNON\nreceptnyomtatás"));
    EXPECT_GT(button->height(), oneLine + button->fontMetrics().height() / 2);
    EXPECT_TRUE(window.rect().contains(button->geometry()));

    // Three buttons side by side, as the TFX buttons stand.
    QWidget tfx;
    auto *tfxRow = new QHBoxLayout(&tfx);
    std::vector<vm::ElidingButton *> tfxButtons;
    for (const char *c : {"Normatív TFX azonosak listázása", "Eü. emelt TFX azonosak listázása",
                          "Eü. kiemelt TFX azonosak listázása"}) {
        tfxButtons.push_back(new vm::ElidingButton(u(c)));
        tfxRow->addWidget(tfxButtons.back());
    }
    tfx.resize(tfx.sizeHint().width() * 2 / 3, tfx.heightForWidth(tfx.sizeHint().width() * 2 / 3));
    tfx.show();
    QApplication::processEvents();
    for (vm::ElidingButton *b : tfxButtons) {
        EXPECT_TRUE(b->shownText().contains(QLatin1Char('\n'))) << b->text().toStdString();
        EXPECT_EQ(joined(b->shownText()), b->text());
    }

    // Too narrow for the longer word: cut, on one line.
    window.resize(button->fontMetrics().horizontalAdvance(u("ATORVASZTATIN")), 300);
    QApplication::processEvents();
    EXPECT_TRUE(button->shownText().endsWith(kEllipsis)) << button->shownText().toStdString();
    EXPECT_FALSE(button->shownText().contains(QLatin1Char('\n')));
}

// vmprj's main tabs: on a wide screen every caption on one line. Narrowed
// step by step, the tabs first close up, then the longest captions go onto
// two lines, all whole; only a far narrower window cuts them, equally,
// offering them whole. The widths where each begins are the font's own.
TEST(Captions, TabCaptionsCloseUpAndGoOntoTwoLinesBeforeTheyAreCut)
{
    vm::PageControl tabs;
    const char *captions[] = {"Leírások",    "Részletes gyógyszerlista", "Recept",      "Hatóanyag",
                              "Mellékhatás", "FoNo",                     "Magi",        "Kölcsönhatás",
                              "Segédeszköz", "Segédletek",               "Használati útmutató - Névjegy"};
    for (const char *c : captions)
        tabs.addTab(new QWidget, u(c));
    tabs.setTabsHighlightable(true);
    tabs.setTabHighlighted(1, true);
    QTabBar *bar = tabs.tabBar();
    const auto allWhole = [&] {
        for (int i = 0; i < tabs.count(); ++i) {
            if (joined(tabs.shownTabText(i)) != tabs.tabText(i))
                return false;
            EXPECT_EQ(vm::cutTabCaption(bar, i), QString()) << i;
            EXPECT_LE(bar->tabRect(i).right(), tabs.width()) << i;
        }
        return true;
    };
    const auto onTwoLines = [&] {
        for (int i = 0; i < tabs.count(); ++i)
            if (tabs.shownTabText(i).contains(QLatin1Char('\n')))
                return true;
        return false;
    };

    tabs.resize(1600, 300);
    tabs.show();
    QApplication::processEvents();
    EXPECT_TRUE(allWhole());
    EXPECT_FALSE(onTwoLines());
    const int oneLine = bar->height();
    const int roomy = bar->width();   // every tab with its whole room around its caption

    // The doctor's screen, whatever the font.
    tabs.resize(1024, 300);
    QApplication::processEvents();
    EXPECT_TRUE(allWhole());

    int closedUp = 0, twoLines = 0, cut = 0;
    for (int width = 1600; width > 200 && !cut; width -= 2) {
        tabs.resize(width, 300);
        QApplication::processEvents();
        if (!closedUp && bar->width() < roomy) {
            closedUp = width;
            EXPECT_TRUE(allWhole()) << width;
            EXPECT_FALSE(onTwoLines()) << width;
            EXPECT_EQ(bar->height(), oneLine) << width;
        }
        if (!twoLines && onTwoLines()) {
            twoLines = width;
            EXPECT_TRUE(allWhole()) << width;
            EXPECT_TRUE(tabs.shownTabText(10).contains(QLatin1Char('\n'))) << width;   // the longest first
            EXPECT_GT(bar->height(), oneLine) << width;
            // The highlighted caption has the room of its bold letters.
            QFont bold = bar->font();
            bold.setBold(true);
            EXPECT_GE(bar->tabRect(1).width(),
                      QFontMetrics(bold).size(Qt::TextShowMnemonic, tabs.shownTabText(1)).width());
        }
        EXPECT_FALSE(tabs.shownTabText(0).contains(QLatin1Char('\n'))) << width;   // one word
        if (!vm::cutTabCaption(bar, 1).isEmpty())
            cut = width;
    }
    ASSERT_GT(closedUp, twoLines);
    ASSERT_GT(twoLines, cut);
    ASSERT_GT(cut, 0);

    // Cut: the two longest captions share what the others leave, equally.
    EXPECT_FALSE(allWhole());
    EXPECT_EQ(vm::cutTabCaption(bar, 1), u("Részletes gyógyszerlista"));
    EXPECT_EQ(vm::cutTabCaption(bar, 10), u("Használati útmutató - Névjegy"));
    EXPECT_EQ(bar->tabRect(1).width(), bar->tabRect(10).width());
    EXPECT_EQ(vm::cutTabCaption(bar, 5), QString());   // "FoNo" stays whole
    EXPECT_LE(bar->tabRect(tabs.count() - 1).right(), tabs.width());
    EXPECT_LT(tabs.minimumSizeHint().width(), cut);
}

// The detailed list's header: "Fizetendő" in a column too narrow for it
// goes onto two lines after the latest syllable whose first part fits,
// "Tb kiemelt Ft" at its blank; the columns keep their widths. The rooms
// are made of the font's own widths of the parts.
TEST(Captions, AHeaderCaptionTooWideForItsColumnGoesOntoTwoLines)
{
    QTableWidget table(3, 4);
    auto *header = new vm::WrappingHeader(&table);
    table.setHorizontalHeader(header);
    table.setHorizontalHeaderLabels({u("Név - kiszerelés"), u("Fizetendő"), u("Tb kiemelt Ft"), u("R")});
    const QFontMetrics fm = header->fontMetrics();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const auto width = [&](const char *text) { return fm.horizontalAdvance(u(text)); };
    // Room for "Fize-" and for "tendő", not for "Fizeten-".
    const int syllable = std::max(width("Fize-"), width("tendő"));
    ASSERT_LT(syllable, width("Fizeten-"));
    const int widths[] = {229, syllable + margins, width("Tb kiemelt Ft") - 1 + margins, 30};
    for (int c = 0; c < 4; ++c)
        header->resizeSection(c, widths[c]);
    table.resize(600, 300);
    table.show();
    QApplication::processEvents();
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(header->sectionSize(c), widths[c]) << c;
        EXPECT_EQ(joined(header->shownCaption(c)), table.horizontalHeaderItem(c)->text()) << c;
    }
    EXPECT_EQ(header->shownCaption(1), u("Fize-\ntendő"));
    EXPECT_TRUE(header->shownCaption(2).contains(QLatin1Char('\n')));
    EXPECT_EQ(header->shownCaption(3), u("R"));
    const int twoLines = header->height();
    EXPECT_GE(twoLines, fm.size(0, header->shownCaption(1)).height());

    // Room for "Fizeten-", not for the whole word: the later syllable.
    header->resizeSection(1, width("Fizeten-") + margins);
    QApplication::processEvents();
    ASSERT_LT(width("Fizeten-"), width("Fizetendő"));
    EXPECT_EQ(header->shownCaption(1), u("Fizeten-\ndő"));

    // Wide columns: one line, and the header is one line high again.
    const int wide = 2 * width("Tb kiemelt Ft") + margins;
    for (int c = 1; c < 3; ++c)
        header->resizeSection(c, wide);
    QApplication::processEvents();
    EXPECT_EQ(header->shownCaption(1), u("Fizetendő"));
    EXPECT_LT(header->height(), twoLines);

    // A caption renamed at run time onto two lines makes the header two
    // lines high, without a resize.
    ASSERT_GT(width("Fizetendő összeg a beteg részéről"), wide);
    table.horizontalHeaderItem(1)->setText(u("Fizetendő összeg a beteg részéről"));
    QApplication::processEvents();
    EXPECT_TRUE(header->shownCaption(1).contains(QLatin1Char('\n')));
    EXPECT_GE(header->height(), twoLines);
}

// A tree whose node texts are longer than the view is wide: each node goes
// on over as many lines as it needs, whole; a table column keeps its
// figures when cut.
TEST(Captions, LongItemsWrapAndCutNamesKeepTheirFigures)
{
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    vm::wrapLongItems(&tree);
    auto *top = new QTreeWidgetItem(&tree, {u("D50-D89 A vér és vérképző szervek betegségei és az immunrendszert "
                                              "érintő bizonyos rendellenességek")});
    auto *child = new QTreeWidgetItem(top, {u("D5000 Vérvesztés okozta (krónikus) vashiányos anaemia")});
    auto *shortOne = new QTreeWidgetItem(top, {u("D509 Vashiány")});
    tree.expandAll();
    tree.resize(260, 400);
    tree.show();
    QApplication::processEvents();
    QApplication::processEvents();
    const int oneLine = tree.visualItemRect(shortOne).height();
    for (QTreeWidgetItem *item : {top, child, shortOne}) {
        const QModelIndex ix = tree.indexFromItem(item);
        EXPECT_EQ(vm::shownItemText(&tree, ix), item->text(0)) << item->text(0).toStdString();
        EXPECT_EQ(vm::cutItemText(&tree, tree.visualItemRect(item).center()), QString());
        // Its row holds every line the style draws (in a font whose line
        // spacing is less than its height as well).
        EXPECT_GE(tree.visualItemRect(item).height(), styleLinesHeight(item->text(0), tree.font(), textRoomOf(&tree, ix)))
            << item->text(0).toStdString();
    }
    EXPECT_GE(tree.visualItemRect(top).height(), 2 * oneLine);

    // Wider: fewer lines.
    const int tall = tree.visualItemRect(top).height();
    tree.resize(900, 400);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_LT(tree.visualItemRect(top).height(), tall);

    QTableWidget table(2, 1);
    table.setItem(0, 0, new QTableWidgetItem(u("ATORVASZTATIN-PANNON 20 mg filmtabletta 30x")));
    table.setItem(1, 0, new QTableWidgetItem(u("ATORVASZTATIN-PANNON 20 mg filmtabletta 90x")));
    vm::keepFiguresWhenCut(&table, 0);
    // Room for the name and its strength, not for its dosage form.
    table.setColumnWidth(0, vm::textWidth(table.fontMetrics(), u("ATORVASZTATIN-PANNON 20 mg filmtabletta")));
    table.resize(400, 200);
    table.show();
    QApplication::processEvents();
    for (int r = 0; r < 2; ++r) {
        const QString shown = vm::shownItemText(&table, table.model()->index(r, 0));
        EXPECT_TRUE(shown.contains(u("20 mg"))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(r == 0 ? u("30x") : u("90x"))) << shown.toStdString();
        EXPECT_NE(vm::cutItemText(&table, table.visualRect(table.model()->index(r, 0)).center()), QString());
    }
}

// A text that Qt lays out a fraction of a pixel wider than its rounded
// horizontalAdvance(): the pack sizes of base tried until one is. Such a
// text in exactly its rounded width is cut or wrapped when drawn.
QString fractionallyWider(const QFontMetrics &fm, const QString &base)
{
    const QFontMetricsF exact(fm);
    for (int pack = 10; pack < 100; ++pack) {
        const QString text = base + QString::number(pack) + QLatin1Char('x');
        if (exact.horizontalAdvance(text) > fm.horizontalAdvance(text) + 0.05)
            return text;
    }
    return {};
}

// Whether the style draws text on one line in room pixels: it lays a cell's
// text out with QTextLayout and cuts or wraps what is wider, to the fraction.
bool styleDrawsOnOneLine(const QString &text, const QFont &font, int room)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(room);
    layout.endLayout();
    return line.textLength() == text.size() && line.naturalTextWidth() <= room;
}

// A text that is a fraction of a pixel too wide for its room is cut as
// any text too wide is, or wrapped where the rows wrap: never drawn cut
// (or on a line its row has no room for) while it is said to be whole.
TEST(Captions, ATextAFractionOfAPixelTooWideIsNeverTakenForWhole)
{
    const QFontMetrics fm(QApplication::font());
    const QString name = fractionallyWider(fm, u("RAMIPRIL-PANNON 5 mg tabletta "));
    ASSERT_FALSE(name.isEmpty());
    const int room = fm.horizontalAdvance(name);   // rounded down: a fraction too little
    ASSERT_FALSE(styleDrawsOnOneLine(name, QApplication::font(), room));

    const QString shown = vm::elideKeepingFigures(name, fm, room);
    EXPECT_TRUE(styleDrawsOnOneLine(shown, QApplication::font(), room)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(name.section(' ', -1))) << shown.toStdString();

    // In a table's cell of that room.
    QTableWidget table(1, 1);
    table.setWordWrap(false);
    table.setItem(0, 0, new QTableWidgetItem(name));
    vm::keepFiguresWhenCut(&table, 0);
    table.resize(500, 200);
    table.show();
    QApplication::processEvents();
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    table.setColumnWidth(0, 200);
    table.setColumnWidth(0, 200 + room - (table.visualRect(table.model()->index(0, 0)).width() - 2 * margin));
    const QModelIndex cell = table.model()->index(0, 0);
    ASSERT_EQ(table.visualRect(cell).width() - 2 * margin, room);
    const QString inCell = vm::shownItemText(&table, cell);
    EXPECT_TRUE(styleDrawsOnOneLine(inCell, table.font(), room)) << inCell.toStdString();
    EXPECT_NE(vm::cutItemText(&table, table.visualRect(cell).center()), QString());

    // A tree's node of that room: its row holds the lines the style wraps it into.
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    tree.setRootIsDecorated(false);
    tree.setIndentation(0);
    vm::wrapLongItems(&tree);
    auto *node = new QTreeWidgetItem(&tree, {name});
    tree.resize(400, 200);
    tree.show();
    QApplication::processEvents();
    tree.resize(tree.width() + room - (tree.columnWidth(0) - 2 * margin), 200);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(tree.columnWidth(0) - 2 * margin, room);
    EXPECT_GE(tree.visualItemRect(node).height(), styleLinesHeight(name, tree.font(), room));
    EXPECT_EQ(vm::shownItemText(&tree, tree.indexFromItem(node)), name);

    // The wrapped last column of a list box with tab stops.
    vm::TabListBox box;
    box.setTabWidth(40);
    box.setWrapLastColumn(true);
    box.addItem(u("E1000 \t100%  12\t") + name);
    box.show();
    const auto lastRoom = [&] {
        const int width = box.viewport()->width() - 6;
        return width - box.columnStart(2, width);
    };
    for (int w = 200; w < 800 && lastRoom() != room; ++w) {
        box.resize(w, 200);
        QApplication::processEvents();
    }
    ASSERT_EQ(lastRoom(), room);
    QApplication::processEvents();
    // The box draws its lines as QPainter::drawText does, line spacing apart.
    const int lines = fm.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, name).height();
    EXPECT_GE(box.visualItemRect(box.item(0)).height(), lines);
}

// The tabs keep what they measured only while nothing it depends on
// changes: a caption renamed, or another font, lays them out anew at the
// width they have.
TEST(Captions, ARenamedTabCaptionOrAnotherFontIsLaidOutAnew)
{
    vm::PageControl tabs;
    for (const char *caption : {"Első", "Második", "Harmadik"})
        tabs.addTab(new QWidget, u(caption));
    QTabBar *bar = tabs.tabBar();
    const auto allInside = [&] {
        for (int i = 0; i < tabs.count(); ++i)
            if (bar->tabRect(i).right() > tabs.width())
                return false;
        return true;
    };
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
    EXPECT_TRUE(joined(tabs.shownTabText(1)) == tabs.tabText(1) || tabs.shownTabText(1).endsWith(kEllipsis))
        << tabs.shownTabText(1).toStdString();
    EXPECT_TRUE(allInside());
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
    EXPECT_TRUE(allInside());
}

} // namespace
