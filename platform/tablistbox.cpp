#include "platform/tablistbox.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace vm {

namespace {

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

        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w);
        QTextOption text(Qt::AlignLeft | Qt::AlignVCenter);
        // Stops too far apart for the box to show every column come closer,
        // so that the last column stays in sight.
        const auto tabs = line.count(QLatin1Char('\t'));
        qreal stop = m_box->tabStopPixels();
        if (tabs > 0)
            stop = std::min(stop, std::max<qreal>(r.width() / (tabs + 1.0), opt.fontMetrics.averageCharWidth() * 8));
        text.setTabStopDistance(stop);
        text.setWrapMode(QTextOption::NoWrap);
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        painter->drawText(r.adjusted(2, 0, 0, 0), line, text);
        painter->restore();
    }

private:
    TabListBox *m_box;
};

} // namespace

TabListBox::TabListBox(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new TabStopDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void TabListBox::setTabWidth(int dialogUnits)
{
    m_tabWidth = dialogUnits;
    viewport()->update();
}

qreal TabListBox::tabStopPixels() const
{
    return std::max<qreal>(1, fontMetrics().averageCharWidth() * m_tabWidth / 4.0);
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
