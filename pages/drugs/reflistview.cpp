/*
 * Shows the drug list's package rows in a table. RefListModel holds the RefRow vector, turns each
 * CP1250 cell into a QString on request, and gives the R, Rtk and Rtm columns an image from
 * refCategoryImage. RefImageDelegate draws that image and the cell's text side by side in the
 * narrow space that refImageCellLayout sets out. RefListView puts the model behind a wrapping
 * header and one-row selection, and passes mouse and key events on as signals (mouseDown,
 * dblClick, returnPressed, keyUp, menuKeyPressed). Sorting moves the rows and carries the
 * persistent indexes along, so the selection stays on the same package.
 */
#include "pages/drugs/reflistview.h"

#include "platform/itemviews.h"
#include "platform/keyboard.h"
#include "platform/text.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>

namespace vm {

// Any index outside 0..3 gives an empty icon. Each of the four tiles is painted once, on its first
// request, and kept in the static array. For example, i = 2 gives a tile in kColors[2] marked "3".
QIcon refCategoryImage(int i)
{
    // Drawn here rather than shipped as files: a coloured tile with the
    // category's digit, one colour per category.
    static QIcon images[4];
    if (i < 0 || i > 3)
        return {};
    if (images[i].isNull()) {
        static const QColor kColors[4] = {QColor(0, 128, 0), QColor(0, 0, 192), QColor(208, 112, 0),
                                          QColor(192, 0, 0)};
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kColors[i]);
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(i + 1));
        p.end();
        images[i] = QIcon(pm);
    }
    return images[i];
}

// The image side is the cell height minus 2, capped at 16 and never below 0. Example: for a cell
// (0,0,30,20) and textWidth 7, side = 16, the image sits at x 1, y (20-16)/2 = 2 with right() 16,
// and the text starts at 16+1+2 = 19 with width 8, so right() is 26.
RefImageCell refImageCellLayout(const QRect &cell, int textWidth)
{
    // Tighter than the style's item margins, which leave no room for the
    // digit beside a 16-pixel image in 30 pixels.
    constexpr int kLeft = 1, kGap = 2;
    const int side = std::max(0, std::min(16, cell.height() - 2));
    RefImageCell c;
    c.image = QRect(cell.left() + kLeft, cell.top() + (cell.height() - side) / 2, side, side);
    c.text = QRect(c.image.right() + 1 + kGap, cell.top(), textWidth + 1, cell.height());
    return c;
}

namespace {

class RefImageDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Cells without an image keep the style's hint. For the rest, the width is the text
    // rectangle's right edge plus 2, so the example above gives 28.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        if (opt.icon.isNull())
            return base;
        const RefImageCell c = refImageCellLayout(QRect(0, 0, 0, base.height()),
                                                  opt.fontMetrics.horizontalAdvance(opt.text));
        return {c.text.right() + 2, base.height()};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (opt.icon.isNull()) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        // The icon and text are kept before they are cleared, so the style call below draws only
        // the background, selection and focus.
        const QIcon icon = opt.icon;
        const QString text = opt.text;
        // The style draws the cell's background, selection and focus; the
        // image and the digit go where refImageCellLayout puts them.
        opt.icon = QIcon();
        opt.text.clear();
        // The feature flags are cleared as well, so the style reserves no space for a decoration
        // or text that is no longer there.
        opt.features &= ~(QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay);
        const QWidget *w = opt.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);

        // The layout uses the whole cell rectangle, and the text width is measured with the cell's
        // own font metrics.
        const RefImageCell c = refImageCellLayout(option.rect, opt.fontMetrics.horizontalAdvance(text));
        const bool selected = opt.state & QStyle::State_Selected;
        p->save();
        // The clip keeps a text too wide for a narrowed column from painting over the next column.
        p->setClipRect(option.rect);
        icon.paint(p, c.image);
        // A selected cell uses HighlightedText and a disabled view uses the Disabled colour group,
        // matching what the style would use.
        const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        p->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        p->setFont(opt.font);
        p->drawText(c.text, Qt::AlignLeft | Qt::AlignVCenter, text);
        p->restore();
    }
};

} // namespace

// The column count is clamped to 1..kRefColumns, so 0 still gives one column and a larger count
// gives the full set. The captions are filled once here and changed later only through setCaption.
RefListModel::RefListModel(int columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::clamp(columns, 1, kRefColumns))
{
    for (int c = 0; c < m_columns; ++c)
        m_captions << QString::fromUtf8(refColumnCaption(c));
}

int RefListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RefListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant RefListModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end give an empty value instead of reading past m_rows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RefRow &r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text::fromCp1250(r.cell(index.column()));
    case Qt::DecorationRole: {
        // Only the three category columns carry an image. A row index below 0 means no decoration,
        // and RefImageDelegate then falls back to plain painting.
        int image = -1;
        switch (index.column()) {
        case refcol::R: image = r.image[0]; break;
        case refcol::Rtk: image = r.image[1]; break;
        case refcol::Rtm: image = r.image[2]; break;
        default: break;
        }
        return image < 0 ? QVariant() : QVariant(refCategoryImage(image));
    }
    default:
        return {};
    }
}

QVariant RefListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // QStringList::value gives an empty caption for a section outside the list.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_captions.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RefListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The single row of a group without drugs names no package.
    if (m_editable && index.isValid() && index.column() == 0 && !row(index.row()).sub.empty())
        f |= Qt::ItemIsEditable;
    return f;
}

bool RefListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags are checked again here, so a programmatic setData cannot edit a cell the view
    // would refuse.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The edited text goes back into the row's caption as CP1250, the encoding the cells are held
    // in.
    m_rows[static_cast<std::size_t>(index.row())].caption = text::toCp1250(value.toString());
    emit dataChanged(index, index);
    return true;
}

// The rows are taken by value and moved in. The model reset drops the selection and all persistent
// indexes.
void RefListModel::setRows(std::vector<RefRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void RefListModel::setCaption(int column, const QString &caption)
{
    // An unchanged caption emits nothing, so the header is not repainted for nothing.
    if (column < 0 || column >= m_columns || m_captions[column] == caption)
        return;
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void RefListModel::sortByColumn(int k)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // At each new position, the order holds the old row index. newRow is its inverse: for order
    // {2,0,1}, newRow is {1,2,0}, so old row 0 ends up at row 1.
    const std::vector<int> order = sortRefRows(m_rows, k);
    std::vector<int> newRow(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        newRow[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    // Remapping the persistent indexes keeps the selection and the current index on the same
    // package after the sort.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &ix : from)
        to << index(newRow[static_cast<std::size_t>(ix.row())], ix.column());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

RefListView::RefListView(QWidget *parent, int columns)
    : QTableView(parent), m_model(new RefListModel(columns, this))
{
    // The column widths are the doctor's settings: a caption too long for
    // its column goes onto two lines, a package's name drops words from its
    // middle but keeps its strength and pack size.
    setHorizontalHeader(new WrappingHeader(this));
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);   // one Tab stop, not one a cell (the hidden ones too)
    setShowGrid(true);
    setWordWrap(false);
    setIconSize(QSize(16, 16));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is fixed at the font height plus 4; the vertical header is hidden and does
    // not resize.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView *h = horizontalHeader();
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    // A minimum of 0 lets a column be narrowed to nothing.
    h->setMinimumSectionSize(0);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // These are starting widths; stored widths can later replace them through setColumnWidth.
    for (int c = 0; c < m_model->columnCount(); ++c)
        h->resizeSection(c, refColumnDesignWidth(c));
    // One delegate, owned by the view, serves all three image columns.
    auto *images = new RefImageDelegate(this);
    for (int c : {refcol::R, refcol::Rtk, refcol::Rtm})
        setItemDelegateForColumn(c, images);
    keepFiguresWhenCut(this, 0);
}

void RefListView::setCaptionsEditable(bool on)
{
    m_model->setCaptionsEditable(on);
    // Editing starts with the edit key or a click on a cell that is already selected. The model's
    // flags still limit it to column 0 captions.
    setEditTriggers(on ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                       : QAbstractItemView::NoEditTriggers);
}

int RefListView::selectedRow() const
{
    const QModelIndexList sel = selectionModel()->selectedRows();
    // Under single selection at most one row is selected; -1 means none.
    return sel.isEmpty() ? -1 : sel.first().row();
}

void RefListView::selectRowAt(int row)
{
    // An out-of-range row, -1 included, clears the selection instead of selecting nothing.
    if (row < 0 || row >= m_model->rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
    setCurrentIndex(m_model->index(row, 0));
    scrollToCurrent(this);
}

int RefListView::columnWidth(int c) const { return horizontalHeader()->sectionSize(c); }

void RefListView::setColumnWidth(int c, int width) { horizontalHeader()->resizeSection(c, width); }

void RefListView::mousePressEvent(QMouseEvent *event)
{
    // A right click first selects the row under the pointer, so the mouseDown handlers see that
    // row as selected.
    if (event->button() == Qt::RightButton) {
        const QModelIndex ix = indexAt(event->position().toPoint());
        if (ix.isValid())
            selectRowAt(ix.row());
    }
    QTableView::mousePressEvent(event);
    // mouseDown is emitted after the base handling, for every button.
    emit mouseDown(event->button());
}

void RefListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit dblClick();
}

void RefListView::keyPressEvent(QKeyEvent *event)
{
    // The menu key emits menuKeyPressed and is not passed to the table.
    if (isMenuKey(*event)) {
        emit menuKeyPressed();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The Return that ends a caption's edit comes on here from the
        // editor (which commits once it is handled): it ends the edit only.
        if (state() != QAbstractItemView::EditingState)
            emit returnPressed();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Rows, not cells: the sideways keys scroll the wide list.
        horizontalScrollBar()->triggerAction(event->key() == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                                          : QAbstractSlider::SliderSingleStepAdd);
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

void RefListView::focusInEvent(QFocusEvent *event)
{
    const NoCurrentOnFocus keep(this);
    QTableView::focusInEvent(event);
}

void RefListView::keyReleaseEvent(QKeyEvent *event)
{
    // keyUp follows each release, after the base handling, so its handlers see the selection the
    // key left.
    QTableView::keyReleaseEvent(event);
    emit keyUp();
}

} // namespace vm
