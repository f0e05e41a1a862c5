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

#include <QAbstractItemView>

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

} // namespace vm
