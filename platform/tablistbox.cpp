#include "platform/tablistbox.h"

#include "platform/itemviews.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace vm {

namespace {

constexpr int kMargin = 3;   // the text starts this far into the row
constexpr int kGap = 12;     // at least this much between two columns

// The room of a line's text in its row.
QRect textRect(const QRect &row) { return row.adjusted(kMargin, 0, -kMargin, 0); }

// Calls draw(part, cell) for each part of line in its column; false from
// draw stops. The last part's cell reaches the end of the row.
template <typename Draw>
void forEachColumn(const TabListBox *box, const QString &line, const QRect &text, Draw draw)
{
    const QStringList parts = line.split(QLatin1Char('\t'));
    for (int k = 0; k < parts.size(); ++k) {
        const int x = k == 0 ? 0 : box->columnStart(k, text.width());
        if (x >= text.width())
            return;
        const int right = k + 1 < parts.size() ? box->columnStart(k + 1, text.width()) - kGap / 2 : text.width();
        if (!draw(parts[k], QRect(text.left() + x, text.top(), std::max(0, right - x), text.height())))
            return;
    }
}

class TabStopDelegate : public QStyledItemDelegate {
public:
    explicit TabStopDelegate(TabListBox *box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString line = opt.text;
        opt.text.clear();   // the frame and the selection from the style, the text from here
        const QWidget *w = opt.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);

        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        forEachColumn(m_box, line, textRect(opt.rect), [&](const QString &part, const QRect &cell) {
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                              opt.fontMetrics.elidedText(part, Qt::ElideRight, cell.width()));
            return true;
        });
        painter->restore();
    }

private:
    TabListBox *m_box;
};

} // namespace

void TabListBox::focusInEvent(QFocusEvent *event)
{
    const NoCurrentOnFocus keep(this);
    QListWidget::focusInEvent(event);
}

TabListBox::TabListBox(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new TabStopDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    QAbstractItemModel *m = model();
    connect(m, &QAbstractItemModel::rowsInserted, this, [this] { invalidateColumns(); });
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { invalidateColumns(); });
    connect(m, &QAbstractItemModel::modelReset, this, [this] { invalidateColumns(); });
    connect(m, &QAbstractItemModel::dataChanged, this, [this] { invalidateColumns(); });
}

void TabListBox::setTabWidth(int dialogUnits)
{
    m_tabWidth = std::max(1, dialogUnits);
    invalidateColumns();
    viewport()->update();
}

qreal TabListBox::tabStopPixels() const
{
    return std::max<qreal>(1, fontMetrics().averageCharWidth() * m_tabWidth / 4.0);
}

int TabListBox::columnStart(int k, int width) const
{
    const QFontMetrics fm(font());
    const int tab = std::max(1, static_cast<int>(tabStopPixels()));
    if (m_widest < 0) {
        m_widest = 0;
        m_widestPart.clear();
        for (int i = 0; i < count(); ++i) {
            const QStringList parts = item(i)->text().split(QLatin1Char('\t'));
            if (parts.size() < 2)
                continue;
            m_widest = std::max(m_widest, fm.horizontalAdvance(parts[0]));
            if (m_widestPart.size() < parts.size() - 1)
                m_widestPart.resize(parts.size() - 1, 0);
            for (qsizetype j = 1; j < parts.size(); ++j)
                m_widestPart[j - 1] = std::max(m_widestPart[j - 1], fm.horizontalAdvance(parts[j]));
        }
    }
    // The columns after the second stand a tab stop apart; where that puts
    // the last one out of the box, each is only as wide as its widest text.
    const int parts = static_cast<int>(m_widestPart.size());
    const auto step = [&](int j, bool compact) {   // from column j to j + 1
        return compact ? std::min(tab, m_widestPart[j - 1] + kGap) : tab;
    };
    const auto rest = [&](bool compact) {   // from column 1 to the end of the last
        int w = parts > 0 ? m_widestPart[parts - 1] : 0;
        for (int j = 1; j < parts; ++j)
            w += step(j, compact);
        return w;
    };
    // The next tab stop after the widest first column, pulled back to keep
    // the rest in view, but not below a third of the line or one tab stop.
    const int onStop = std::max(tab, (m_widest + kGap + tab - 1) / tab * tab);
    const bool compact = onStop + rest(false) > width - kMargin;
    int first = std::min(onStop, width - rest(compact) - kMargin);
    first = std::max({first, width / 3, std::min(tab, width / 2)});
    for (int j = 1; j < k; ++j)
        first += j <= parts ? step(j, compact) : tab;
    return first;
}

bool TabListBox::lineCut(int row) const
{
    const QListWidgetItem *it = item(row);
    if (!it)
        return false;
    const QFontMetrics fm(font());
    const QString line = it->text();
    int shown = 0;
    bool cut = false;
    forEachColumn(this, line, textRect(visualItemRect(it)), [&](const QString &part, const QRect &cell) {
        ++shown;
        cut = fm.horizontalAdvance(part) > cell.width();
        return !cut;
    });
    return cut || shown < line.count(QLatin1Char('\t')) + 1;
}

int TabListBox::widthForLine(const QString &line) const
{
    const QFontMetrics fm(font());
    int w = 0;
    for (const QString &part : line.split(QLatin1Char('\t')))
        w += (w > 0 ? kGap : 0) + fm.horizontalAdvance(part);
    return w + 2 * kMargin + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
}

bool TabListBox::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QListWidgetItem *it = itemAt(help->pos());
        if (it && it->toolTip().isEmpty() && lineCut(row(it)))
            QToolTip::showText(help->globalPos(), it->text().replace(QLatin1Char('\t'), QStringLiteral("   ")),
                               viewport(), visualItemRect(it));
        else if (it && !it->toolTip().isEmpty())
            return QListWidget::viewportEvent(event);
        else
            QToolTip::hideText();
        return true;
    }
    return QListWidget::viewportEvent(event);
}

QStringList TabListBox::lines() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

int TabListBox::selectedRow() const
{
    const QList<QListWidgetItem *> sel = selectedItems();
    return sel.isEmpty() ? -1 : row(sel.first());
}

QString TabListBox::selectedLine() const
{
    const int r = selectedRow();
    return r >= 0 ? item(r)->text() : QString();
}

void TabListBox::selectRow(int r)
{
    if (r < 0 || r >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(r);
    scrollToItem(item(r));
}

} // namespace vm
