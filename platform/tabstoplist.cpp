/*
 * A list widget whose rows are TAB-separated lines drawn as columns at tab stops. The delegate
 * lets the style draw the item background without the text, then draws each part itself at the x
 * that columnStart gives for the row's width, cutting its end where it does not fit. columnStart
 * keeps the widest text before the first TAB and the widest remainder after it in mutable members.
 * The constructor's model connections call invalidateColumns whenever rows change, so the widths
 * are measured again. A tool tip shows the whole line with its TABs turned into spaces.
 */
#include "platform/tabstoplist.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

namespace vm {

namespace {
constexpr int kMargin = 3;   // text starts this far into the row
constexpr int kGap = 12;     // at least this much between two columns
} // namespace

class TabStopDelegate : public QStyledItemDelegate {
public:
    explicit TabStopDelegate(TabStopList *list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QStringList parts = opt.text.split(QLatin1Char('\t'));
        // With the text cleared, the style draws only the row's frame and selection, so the parts
        // are not drawn twice.
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        painter->save();
        painter->setFont(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect text = opt.rect.adjusted(kMargin, 0, -kMargin, 0);
        for (int k = 0; k < parts.size(); ++k) {
            const int x = k == 0 ? 0 : m_list->columnStart(k, text.width());
            // A column that starts beyond the room is left out, together with every column after
            // it.
            if (x >= text.width())
                break;
            // A cell ends half a gap before the next column starts; the last cell reaches the end
            // of the row.
            const int right = k + 1 < parts.size() ? m_list->columnStart(k + 1, text.width()) - kGap / 2 : text.width();
            QRect cell(text.left() + x, text.top(), std::max(0, right - x), text.height());
            const QString shown = opt.fontMetrics.elidedText(parts[k], Qt::ElideRight, cell.width());
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, shown);
        }
        painter->restore();
    }

private:
    TabStopList *m_list;
};

TabStopList::TabStopList(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new TabStopDelegate(this));
    setUniformItemSizes(true);
    QAbstractItemModel *m = model();
    connect(m, &QAbstractItemModel::rowsInserted, this, [this] { invalidateColumns(); });
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { invalidateColumns(); });
    connect(m, &QAbstractItemModel::modelReset, this, [this] { invalidateColumns(); });
    connect(m, &QAbstractItemModel::dataChanged, this, [this] { invalidateColumns(); });
}

// The whole row as its tool tip, its columns apart: a column may be cut.
bool TabStopList::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (const QListWidgetItem *row = itemAt(help->pos()))
            QToolTip::showText(help->globalPos(), row->text().replace(QLatin1Char('\t'), QStringLiteral("   ")),
                               viewport(), visualItemRect(row));
        else
            QToolTip::hideText();
        // The event is consumed in both branches, so the base class shows no tool tip of its own.
        return true;
    }
    return QListWidget::viewportEvent(event);
}

void TabStopList::setTabWidth(int dialogUnits)
{
    m_tabWidth = std::max(1, dialogUnits);
    invalidateColumns();
    viewport()->update();
}

int TabStopList::columnStart(int k, int width) const
{
    const QFontMetrics fm(font());
    // A dialog unit is a quarter of the average character width: with 8 units and 7-pixel
    // characters, a tab stop is 14 pixels.
    const int tab = std::max(1, m_tabWidth * fm.averageCharWidth() / 4);
    if (m_widest < 0) {
        m_widest = m_widestRest = 0;
        for (int i = 0; i < count(); ++i) {
            const QString t = item(i)->text();
            const int tabAt = t.indexOf(QLatin1Char('\t'));
            // Rows without a TAB add nothing to either width.
            if (tabAt < 0)
                continue;
            m_widest = std::max(m_widest, fm.horizontalAdvance(t.left(tabAt)));
            // Everything after the first TAB is measured as one string, TABs included, not column
            // by column.
            m_widestRest = std::max(m_widestRest, fm.horizontalAdvance(t.mid(tabAt + 1)));
        }
    }
    // The next tab stop after the widest first column, pulled back to keep
    // the rest in view, but not below a third of the row or one tab stop.
    int first = std::max(tab, (m_widest + kGap + tab - 1) / tab * tab);
    // Example: tab 14 and widest 100 give (100+12+13)/14*14 = 112; with width 400 and a remainder
    // of 250 the limit is 147, so 112 stays.
    first = std::min(first, width - m_widestRest - kMargin);
    // The floor of a third of the width then wins: with width 400 it is 133, so the 112 above
    // becomes 133 and can push the remainder past the right edge.
    first = std::max({first, width / 3, std::min(tab, width / 2)});
    // Later columns stand exactly one tab stop apart, whatever their text width: with first at 133
    // and tab 14, column 3 starts at 161.
    return first + (k - 1) * tab;
}

} // namespace vm
