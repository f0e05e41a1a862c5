/*
 * Lays out items in rows that wrap at the available width, keeping them in insertion order in
 * m_items. One routine, place(), both measures and positions them. heightForWidth() calls it on a
 * zero-height rect with apply false, so it only returns the height a width needs. setGeometry()
 * calls it with apply true, which sets each item's rectangle and stores the row count that
 * rowCount() reports. minimumSize() and sizeHint() are worked out on their own, as the widest
 * single item and as everything in one row.
 */
#include "platform/flowlayout.h"

#include <QWidget>
#include <algorithm>

namespace vm {

FlowLayout::FlowLayout(QWidget *parent) : QLayout(parent) {}

FlowLayout::~FlowLayout()
{
    // takeAt() gives nullptr once the list is empty, which ends the loop; the layout owns its
    // items, so each one is deleted here.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item) { m_items.append(item); }

int FlowLayout::count() const { return static_cast<int>(m_items.size()); }

QLayoutItem *FlowLayout::itemAt(int index) const { return m_items.value(index); }

QLayoutItem *FlowLayout::takeAt(int index)
{
    // An index outside the list gives nullptr instead of touching the list, as QLayout callers and
    // the destructor loop expect.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return place(QRect(0, 0, width, 0), false); }

int FlowLayout::gap() const
{
    // A negative spacing means none was set on the layout, and 6 pixels is used.
    if (spacing() >= 0)
        return spacing();
    return 6;
}

QSize FlowLayout::minimumSize() const
{
    // The widest single widget: anything wider wraps.
    QSize size;
    for (const QLayoutItem *item : m_items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // Everything in one row.
    int width = 0, height = 0, shown = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        width += s.width();
        height = std::max(height, s.height());
        ++shown;
    }
    // Gaps go only between shown items: widths 40, 50 and 60 with a gap of 6 give 150 + 2 * 6 =
    // 162 before the margins.
    width += std::max(0, shown - 1) * gap();
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    place(rect, true, &m_rows);
}

int FlowLayout::place(const QRect &rect, bool apply, int *rows) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = this->gap();

    // Rows first: which items go together.
    struct Placed {
        QLayoutItem *item;
        QSize size;
    };
    QList<QList<Placed>> lines;
    int x = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        QSize size = item->sizeHint();
        // The hinted width is capped at the row width but never goes below the item's minimum.
        // With a hint of 300, a minimum of 80 and an area 200 wide, the item gets 200. An item
        // whose minimum is over 200 keeps that minimum and sticks out.
        size.setWidth(std::max(item->minimumSize().width(), std::min(size.width(), area.width())));
        // A squeezed item may need more height (a caption on two lines).
        if (item->hasHeightForWidth())
            size.setHeight(std::max(size.height(), item->heightForWidth(size.width())));
        // An item at x == 0 always joins the current row, so no row is ever empty. With an area
        // 200 wide, a gap of 6 and x at 120, an item 80 wide needs 206 and starts a new row.
        if (lines.isEmpty() || (x > 0 && x + gap + size.width() > area.width())) {
            lines.append(QList<Placed>());
            x = 0;
        } else if (x > 0) {
            x += gap;
        }
        lines.last().append({item, size});
        x += size.width();
    }

    int y = area.top();
    for (const QList<Placed> &line : lines) {
        int height = 0;
        for (const Placed &p : line)
            height = std::max(height, p.size.height());
        if (apply) {
            int left = area.left();
            for (const Placed &p : line) {
                // Each item is centred in its row: in a row 30 high, an item 20 high starts 5
                // pixels down.
                const int top = y + (height - p.size.height()) / 2;
                p.item->setGeometry(QRect(QPoint(left, top), p.size));
                left += p.size.width() + gap;
            }
        }
        y += height + gap;
    }
    // The loop added a gap after the last row as well, so it is taken back. With no rows, y stays
    // at area.top() and only the margins count.
    if (!lines.isEmpty())
        y -= gap;
    if (rows)
        *rows = static_cast<int>(lines.size());
    // area.top() already includes the top margin, so both margins are added back to give the full
    // height.
    return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace vm
