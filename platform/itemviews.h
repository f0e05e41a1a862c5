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
// - NoCurrentOnFocus: held around a view's base focusInEvent, so that the
//   focus arriving in a view does not make its first row current, as Qt
//   does: arriving is no choice, and the first arrow key then goes to the
//   first row instead of past it.

#include <QAbstractItemView>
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

int longestItemWidth(const QAbstractItemView *view, int column = 0);
// The width view needs to show each of texts whole (items without icons).
int longestItemWidth(const QAbstractItemView *view, const QStringList &texts);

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

} // namespace vm
