#pragma once
// Small helpers for lists, trees, tables and tab bars whose texts come
// from the data.
//
// - scrollToCurrent(view): after code has selected an item, call this so the
//   doctor sees it. It scrolls now and, when the view is not on screen yet
//   or its size changes (a page about to be shown, a row of buttons
//   appearing above it), again once the view has its new size, until the
//   doctor scrolls or clicks in the view.
// - showCutTextToolTips(view): an item whose text does not fit its cell
//   shows the whole text as its tool tip; items that fit show none (an
//   item's own tool tip, if the model gives one, wins).
// - showCutTabToolTips(tabBar): the same for tabs whose caption is elided.
// - longestItemWidth(view): the width a view needs to show its longest item
//   whole (frame and vertical scroll bar included), for default widths.
// - wrapLongItems(view): an item whose text is wider than its column (a
//   tree's node, a list's line) is drawn on as many lines as it needs, and
//   its row is that much taller; the rows follow the view's width.
// - keepFiguresWhenCut(view, column): an item of column that does not fit
//   is shortened with elideKeepingFigures, so its strength and pack size
//   stay in sight.
// - shownItemText(view, index): the text of an item as it is drawn now
//   (whole, or shortened with "…"); a text drawn on several lines counts as
//   whole when its row holds them all.
// - NoCurrentOnFocus: held around a view's base focusInEvent, so that the
//   focus arriving in a view does not make its first row current, as Qt
//   does: arriving is no choice, and the first arrow key then goes to the
//   first row instead of past it.
// - ListBox: a plain list box that keeps that rule (TabListBox, its lines
//   in columns, is one).

#include <QAbstractItemView>
#include <QHeaderView>
#include <QListWidget>
#include <QSignalBlocker>

class QTabBar;

namespace vm {

void scrollToCurrent(QAbstractItemView *view,
                     QAbstractItemView::ScrollHint hint = QAbstractItemView::EnsureVisible);

void showCutTextToolTips(QAbstractItemView *view);
void showCutTabToolTips(QTabBar *tabBar);

// The whole text of the item at pos (viewport coordinates) when it is cut,
// else "": what showCutTextToolTips shows.
QString cutItemText(const QAbstractItemView *view, const QPoint &pos);

// The caption of tab when it is shown elided, else "".
QString cutTabCaption(const QTabBar *tabBar, int tab);

void wrapLongItems(QAbstractItemView *view);
void keepFiguresWhenCut(QAbstractItemView *view, int column);
QString shownItemText(const QAbstractItemView *view, const QModelIndex &index);

int longestItemWidth(const QAbstractItemView *view, int column = 0);
// The width view needs to show each of texts whole (items without icons).
int longestItemWidth(const QAbstractItemView *view, const QStringList &texts);

// A table's header whose captions are read whole: a caption too wide for
// its column goes onto a second line, at a blank or, inside a word, after
// a syllable ("Fize-" over "tendő"), and the header is then two lines
// high. The columns keep their widths (they are the doctor's settings).
//
//     table->setHorizontalHeader(new WrappingHeader(table));
class WrappingHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit WrappingHeader(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel *model) override;
    // The caption of section logicalIndex as drawn (a line break where it
    // goes onto two lines; cut with "…" only where neither line fits).
    QString shownCaption(int logicalIndex) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;

private:
    int textRoom(int logicalIndex) const;
    bool anyOnTwoLines() const;
    void checkLines();

    bool m_twoLines = false;
};

//     void focusInEvent(QFocusEvent *e) override
//     {
//         const NoCurrentOnFocus keep(this);
//         QListWidget::focusInEvent(e);
//     }
class NoCurrentOnFocus {
public:
    explicit NoCurrentOnFocus(QAbstractItemView *view);
    ~NoCurrentOnFocus();
    NoCurrentOnFocus(const NoCurrentOnFocus &) = delete;
    NoCurrentOnFocus &operator=(const NoCurrentOnFocus &) = delete;

private:
    QAbstractItemView *m_view;
    bool m_hadCurrent;
    QSignalBlocker m_quiet;   // the view's own signals, only while it had no current row
};

class ListBox : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent *event) override;
};

} // namespace vm
