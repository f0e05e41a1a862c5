#include "platform/tablistbox.h"

#include "platform/elide.h"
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

// One part of a line as it is drawn in its row.
struct DrawnPart {
    QString text;   // shortened where it does not fit
    QRect rect;     // where it is drawn
    int flags;      // how (alignment, wrapping)
    bool cut;
};

// The height of text wrapped into width pixels.
int wrappedHeight(const QFontMetrics &fm, const QString &text, int width)
{
    if (textWidth(fm, text) <= width)
        return fm.height();
    return fm.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, text).height();
}

// The parts of line as drawn in the row rect row. The last part's cell
// reaches the end of the row; a part that starts past it is left out.
std::vector<DrawnPart> drawnParts(const TabListBox *box, const QString &line, const QRect &row)
{
    const QFontMetrics fm(box->font());
    const QRect text = textRect(row);
    const QStringList parts = line.split(QLatin1Char('\t'));
    struct Cell {
        int x, width;
    };
    std::vector<Cell> cells;
    for (int k = 0; k < parts.size(); ++k) {
        const int x = k == 0 ? 0 : box->columnStart(k, text.width());
        if (x >= text.width())
            break;
        const int right = k + 1 < parts.size() ? box->columnStart(k + 1, text.width()) - kGap / 2 : text.width();
        cells.push_back({x, std::max(0, right - x)});
    }
    const bool wrapLast = box->wrapLastColumn() && cells.size() == std::size_t(parts.size());
    const int lines = wrapLast ? wrappedHeight(fm, parts.last(), cells.back().width) : fm.height();
    // A line of one row's height stands in the middle of its row, the
    // lines of a wrapped part from its top.
    const int top = row.top() + std::max(0, (row.height() - lines) / 2);
    std::vector<DrawnPart> out;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const QString &part = parts[qsizetype(k)];
        const int left = text.left() + cells[k].x;
        if (wrapLast && k + 1 == cells.size()) {
            out.push_back({part, QRect(left, top, cells[k].width, row.bottom() + 1 - top),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines > row.height()});
            continue;
        }
        const QString shown = elideKeepingFigures(part, fm, cells[k].width);
        out.push_back({shown, QRect(left, top, cells[k].width, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       shown != part});
    }
    return out;
}

class TabStopDelegate : public QStyledItemDelegate {
public:
    explicit TabStopDelegate(TabListBox *box) : QStyledItemDelegate(box), m_box(box) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_box->wrapLastColumn())
            return QStyledItemDelegate::sizeHint(option, index);
        // Every row is one line high but for its last part's further lines.
        // The one line's height is the same for every row (one font, no
        // images) and the parts were measured for the columns, so a list of
        // a thousand hits is laid out without measuring a thousand lines.
        if (m_oneLine == 0 || option.font != m_oneLineFont) {
            m_oneLine = QStyledItemDelegate::sizeHint(option, index).height();
            m_oneLineFont = option.font;
        }
        const int width = m_box->viewport()->width();
        const int row = index.row();
        const int parts = m_box->partCount(row);
        const QRect text = textRect(QRect(0, 0, width, m_oneLine));
        const int x = parts < 2 ? 0 : m_box->columnStart(parts - 1, text.width());
        if (x >= text.width() || m_box->lastPartWidth(row) <= text.width() - x)
            return {width, m_oneLine};
        const QFontMetrics fm(m_box->font());
        const QString line = index.data(Qt::DisplayRole).toString();
        const int lines = wrappedHeight(fm, line.mid(line.lastIndexOf(QLatin1Char('\t')) + 1), text.width() - x);
        return {width, m_oneLine + std::max(0, lines - fm.height())};
    }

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
        painter->setClipRect(opt.rect);
        for (const DrawnPart &part : drawnParts(m_box, line, m_box->lineRect(opt.rect)))
            painter->drawText(part.rect, part.flags, part.text);
        painter->restore();
    }

private:
    TabListBox *m_box;
    mutable int m_oneLine = 0;
    mutable QFont m_oneLineFont;
};

} // namespace

TabListBox::TabListBox(QWidget *parent) : ListBox(parent)
{
    setItemDelegate(new TabStopDelegate(this));
    // The lines are laid out in the box's width, their columns in sight.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    const int tab = std::max(1, static_cast<int>(tabStopPixels()));
    measure();
    // The columns after the second stand a tab stop apart; where that puts
    // the last one out of the box, each is only as wide as its widest text.
    const int parts = static_cast<int>(m_widestPart.size());
    const auto step = [&](int j, bool compact) {   // from column j to j + 1
        const int widest = m_widestPart[j - 1] + kGap;
        return compact ? widest : std::max(tab, widest);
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
    first = std::max(first, std::min(onStop, std::max(width / 3, std::min(tab, width / 2))));
    for (int j = 1; j < k; ++j)
        first += j <= parts ? step(j, compact) : tab;
    return first;
}

QRect TabListBox::lineRect(const QRect &item) const
{
    return {item.left(), item.top(), std::max(0, viewport()->width() - item.left()), item.height()};
}

void TabListBox::measure() const
{
    if (m_widest >= 0)
        return;
    const QFontMetrics fm(font());
    m_widest = 0;
    m_widestPart.clear();
    m_measured.assign(std::size_t(count()), Measured{1, 0});
    for (int i = 0; i < count(); ++i) {
        const QStringList parts = item(i)->text().split(QLatin1Char('\t'));
        std::vector<int> widths;
        for (const QString &part : parts)
            widths.push_back(textWidth(fm, part));
        m_measured[std::size_t(i)] = {int(parts.size()), widths.back()};
        if (parts.size() < 2)
            continue;
        m_widest = std::max(m_widest, widths.front());
        if (m_widestPart.size() < widths.size() - 1)
            m_widestPart.resize(widths.size() - 1, 0);
        for (std::size_t j = 1; j < widths.size(); ++j)
            m_widestPart[j - 1] = std::max(m_widestPart[j - 1], widths[j]);
    }
}

int TabListBox::partCount(int row) const
{
    measure();
    return row >= 0 && std::size_t(row) < m_measured.size() ? m_measured[std::size_t(row)].parts : 0;
}

int TabListBox::lastPartWidth(int row) const
{
    measure();
    return row >= 0 && std::size_t(row) < m_measured.size() ? m_measured[std::size_t(row)].lastWidth : 0;
}

bool TabListBox::lineCut(int row) const
{
    const QListWidgetItem *it = item(row);
    if (!it)
        return false;
    const QString line = it->text();
    const std::vector<DrawnPart> parts = drawnParts(this, line, lineRect(visualItemRect(it)));
    return std::any_of(parts.begin(), parts.end(), [](const DrawnPart &p) { return p.cut; }) ||
           parts.size() < std::size_t(line.count(QLatin1Char('\t')) + 1);
}

QStringList TabListBox::shownParts(int row) const
{
    const QListWidgetItem *it = item(row);
    QStringList out;
    if (it)
        for (const DrawnPart &p : drawnParts(this, it->text(), lineRect(visualItemRect(it))))
            out << p.text;
    return out;
}

void TabListBox::setWrapLastColumn(bool on)
{
    m_wrapLast = on;
    // Rows of their own heights, laid out again as the box's width changes.
    setUniformItemSizes(!on);
    setResizeMode(on ? QListView::Adjust : QListView::Fixed);
    doItemsLayout();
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
