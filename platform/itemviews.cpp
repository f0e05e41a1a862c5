#include "platform/itemviews.h"

#include "platform/elide.h"
#include "platform/pagecontrol.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextLayout>
#include <QtMath>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace vm {

namespace {

// Keeps its view's current item in sight after code selected it: a page
// that code has just made current, or whose layout changes as it shows
// (a back button appearing), is laid out only when the event loop next
// runs, and a scroll done before that is undone by the new size. Until the
// doctor scrolls the view, every new size or showing of it scrolls again,
// once the view has taken in that size.
class CurrentItemKeeper : public QObject {
public:
    explicit CurrentItemKeeper(QAbstractItemView *view) : QObject(view), m_view(view)
    {
        setObjectName(QStringLiteral("vmCurrentItemKeeper"));
        view->viewport()->installEventFilter(this);
        for (QScrollBar *bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
            connect(bar, &QAbstractSlider::actionTriggered, this, [this] { m_pending = false; });
    }

    void keep(QAbstractItemView::ScrollHint hint)
    {
        m_hint = hint;
        m_pending = true;
        scroll();
        later();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
            if (m_pending)
                later();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            m_pending = false;   // the doctor takes over
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void scroll()
    {
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid())
            return;
        m_view->scrollTo(current, m_hint);
        // A tree scrolled by pixels leaves the last pixel row of an item
        // below it under the bottom edge.
        const QRect item = m_view->visualRect(current);
        const int under = item.bottom() - m_view->viewport()->rect().bottom();
        if (m_hint == QAbstractItemView::EnsureVisible && under > 0 && item.top() - under >= 0
            && m_view->verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
            m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value() + under);
    }

    // After the events already waiting, the resize this one came with included.
    void later()
    {
        QMetaObject::invokeMethod(this, [this] {
            if (m_pending && m_view->isVisible())
                scroll();
        }, Qt::QueuedConnection);
    }

    QAbstractItemView *m_view;
    QAbstractItemView::ScrollHint m_hint = QAbstractItemView::EnsureVisible;
    bool m_pending = false;
};

QStyleOptionViewItem itemOption(const QAbstractItemView *view, const QModelIndex &index)
{
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    opt.font = view->font();
    opt.fontMetrics = view->fontMetrics();
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    opt.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
    opt.rect = view->visualRect(index);
    opt.widget = view;
    return opt;
}

class CutTextToolTips : public QObject {
public:
    explicit CutTextToolTips(QAbstractItemView *view) : QObject(view), m_view(view)
    {
        setObjectName(QStringLiteral("vmCutTextToolTips"));
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = m_view->indexAt(help->pos());
        if (index.isValid() && !index.data(Qt::ToolTipRole).toString().isEmpty())
            return false;   // the model's own tool tip
        const QString text = cutItemText(m_view, help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, m_view->viewport(), m_view->visualRect(index));
        return true;
    }

private:
    QAbstractItemView *m_view;
};

class CutTabToolTips : public QObject {
public:
    explicit CutTabToolTips(QTabBar *bar) : QObject(bar), m_bar(bar)
    {
        setObjectName(QStringLiteral("vmCutTabToolTips"));
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        auto *help = static_cast<QHelpEvent *>(event);
        const int tab = m_bar->tabAt(help->pos());
        if (tab < 0 || !m_bar->tabToolTip(tab).isEmpty())
            return false;
        const QString text = cutTabCaption(m_bar, tab);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, m_bar, m_bar->tabRect(tab));
        return true;
    }

private:
    QTabBar *m_bar;
};

const QStyle *styleOf(const QWidget *w) { return w ? w->style() : QApplication::style(); }

// The pixels an item's text has in a cell width pixels wide, as the
// styles lay a cell out: a margin each side of the text, of the decoration
// and of the check box.
int textRoomIn(const QStyleOptionViewItem &opt, int width)
{
    const QStyle *style = styleOf(opt.widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    int room = width - 2 * margin;
    if (opt.features & QStyleOptionViewItem::HasDecoration)
        room -= opt.decorationSize.width() + 2 * margin;
    if (opt.features & QStyleOptionViewItem::HasCheckIndicator)
        room -= style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, opt.widget) + 2 * margin;
    return std::max(0, room);
}

// The width of the cell an item stands in: its column, less a tree's
// branch indentation.
int cellWidth(const QAbstractItemView *view, const QModelIndex &index)
{
    if (const auto *tree = qobject_cast<const QTreeView *>(view)) {
        int width = tree->columnWidth(index.column());
        if (tree->header()->visualIndex(index.column()) == 0) {
            int depth = tree->rootIsDecorated() ? 1 : 0;
            for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
                ++depth;
            width -= depth * tree->indentation();
        }
        return width;
    }
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return table->columnWidth(index.column());
    return view->viewport()->width();
}

// A delegate that knows what it draws of an item's text.
class ShowingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // opt is initialised for index, its rect the item's.
    virtual QString shown(const QStyleOptionViewItem &opt, const QModelIndex &index) const = 0;
    QString shownFor(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        return shown(opt, index);
    }
};

class FigureKeepingDelegate : public ShowingDelegate {
public:
    using ShowingDelegate::ShowingDelegate;

    QString shown(const QStyleOptionViewItem &opt, const QModelIndex &) const override
    {
        return elideKeepingFigures(opt.text, opt.fontMetrics, textRoomIn(opt, opt.rect.width()));
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text = shown(opt, index);
        styleOf(opt.widget)->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    }
};

class WrappingDelegate : public ShowingDelegate {
public:
    explicit WrappingDelegate(QAbstractItemView *view) : ShowingDelegate(view), m_view(view) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const int room = textRoomIn(opt, cellWidth(m_view, index));
        const int whole = textWidth(opt.fontMetrics, opt.text);
        // A row of one line is as high as any other of its font and kind:
        // measured once, as a tree of uniform rows would, so a long tree is
        // laid out without the style sizing every node.
        const bool decorated = opt.features & QStyleOptionViewItem::HasDecoration;
        if (m_oneLine.isEmpty() || opt.font != m_oneLineFont || decorated != m_oneLineDecorated) {
            QStyleOptionViewItem unbounded = option;
            unbounded.rect = QRect();   // without a rect the style wraps nothing
            const QSize one = QStyledItemDelegate::sizeHint(unbounded, index);
            m_oneLine = {one.width() - whole, one.height()};   // what surrounds the text
            m_oneLineFont = opt.font;
            m_oneLineDecorated = decorated;
        }
        if (room <= 0 || whole <= room)
            return {m_oneLine.width() + whole, m_oneLine.height()};
        // As wide as the cell, as tall as the lines need.
        return {m_oneLine.width() + room, m_oneLine.height() + linesHeight(opt, room) - linesHeight(opt, whole + 1)};
    }

    QString shown(const QStyleOptionViewItem &opt, const QModelIndex &index) const override
    {
        const int room = textRoomIn(opt, opt.rect.width());
        if (textWidth(opt.fontMetrics, opt.text) <= room)
            return opt.text;
        return opt.rect.height() >= sizeHint(opt, index).height()
                   ? opt.text
                   : opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, room);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::WrapText;
        option->textElideMode = Qt::ElideNone;
    }

private:
    // The pixels the style's lines of opt's text take, wrapped into room. It
    // lays them out with QTextLayout, each line as tall as the font's ascent
    // and descent, and elides a last line its row has no room for;
    // QFontMetrics spaces lines by the line spacing, which is less than that
    // in a font with a negative leading (Nimbus Sans).
    static int linesHeight(const QStyleOptionViewItem &opt, int room)
    {
        QString text = opt.text;
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        wrap.setTextDirection(opt.direction);
        QTextLayout layout(text, opt.font);
        layout.setTextOption(wrap);
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return qCeil(height);
    }

    QAbstractItemView *m_view;
    mutable QSize m_oneLine;   // around a line's text: its margins and height
    mutable QFont m_oneLineFont;
    mutable bool m_oneLineDecorated = false;
};

// Lays the rows out again when the view's width changes: the lines a
// wrapped item needs follow it.
class RowsFollowWidth : public QObject {
public:
    explicit RowsFollowWidth(QAbstractItemView *view) : QObject(view), m_view(view)
    {
        setObjectName(QStringLiteral("vmRowsFollowWidth"));
        view->viewport()->installEventFilter(this);
        if (auto *tree = qobject_cast<QTreeView *>(view))
            connect(tree->header(), &QHeaderView::sectionResized, this, [this] { relayout(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && m_view->viewport()->width() != m_width) {
            m_width = m_view->viewport()->width();
            relayout();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void relayout()
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(this, [this] {
            m_pending = false;
            m_view->doItemsLayout();
        }, Qt::QueuedConnection);
    }

    QAbstractItemView *m_view;
    int m_width = -1;
    bool m_pending = false;
};

} // namespace

void wrapLongItems(QAbstractItemView *view)
{
    if (auto *tree = qobject_cast<QTreeView *>(view)) {
        tree->setUniformRowHeights(false);
        tree->setWordWrap(true);
        // Scrolling by whole rows sizes its page by the rows at the end of
        // the tree: among taller rows above, a node scrolled to would think
        // itself in view with half of it under the bottom edge.
        tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    if (auto *list = qobject_cast<QListView *>(view)) {
        list->setUniformItemSizes(false);
        list->setWordWrap(true);
        list->setResizeMode(QListView::Adjust);
    }
    view->setItemDelegate(new WrappingDelegate(view));
    if (!view->findChild<RowsFollowWidth *>(QStringLiteral("vmRowsFollowWidth"), Qt::FindDirectChildrenOnly))
        new RowsFollowWidth(view);
}

void keepFiguresWhenCut(QAbstractItemView *view, int column)
{
    view->setItemDelegateForColumn(column, new FigureKeepingDelegate(view));
}

QString shownItemText(const QAbstractItemView *view, const QModelIndex &index)
{
    QStyleOptionViewItem opt = itemOption(view, index);
    if (const auto *d = dynamic_cast<const ShowingDelegate *>(view->itemDelegateForIndex(index)))
        return d->shownFor(opt, index);
    // As a plain delegate lays the item out: its text beside its decoration.
    struct Plain : QStyledItemDelegate {
        using QStyledItemDelegate::initStyleOption;
    };
    Plain().initStyleOption(&opt, index);
    return opt.fontMetrics.elidedText(opt.text, view->textElideMode(), textRoomIn(opt, opt.rect.width()));
}

void scrollToCurrent(QAbstractItemView *view, QAbstractItemView::ScrollHint hint)
{
    auto *keeper =
        view->findChild<CurrentItemKeeper *>(QStringLiteral("vmCurrentItemKeeper"), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new CurrentItemKeeper(view);
    keeper->keep(hint);
}

QString cutItemText(const QAbstractItemView *view, const QPoint &pos)
{
    const QModelIndex index = view->indexAt(pos);
    if (!index.isValid())
        return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return {};
    const QStyleOptionViewItem opt = itemOption(view, index);
    const QAbstractItemDelegate *delegate = view->itemDelegateForIndex(index);
    if (const auto *d = dynamic_cast<const ShowingDelegate *>(delegate))
        return d->shownFor(opt, index) == text ? QString() : text;
    const int needed = delegate ? delegate->sizeHint(opt, index).width() : opt.fontMetrics.horizontalAdvance(text);
    const QRect shown = opt.rect.intersected(view->viewport()->rect());
    return needed > shown.width() ? text : QString();
}

void showCutTextToolTips(QAbstractItemView *view)
{
    if (!view->findChild<CutTextToolTips *>(QStringLiteral("vmCutTextToolTips"), Qt::FindDirectChildrenOnly))
        new CutTextToolTips(view);
}

void showCutTabToolTips(QTabBar *tabBar)
{
    if (!tabBar->findChild<CutTabToolTips *>(QStringLiteral("vmCutTabToolTips"), Qt::FindDirectChildrenOnly))
        new CutTabToolTips(tabBar);
}

QString cutTabCaption(const QTabBar *bar, int tab)
{
    if (tab < 0 || tab >= bar->count())
        return {};
    if (const auto *pages = qobject_cast<const PageControl *>(bar->parentWidget())) {
        const QString caption = plainCaption(bar->tabText(tab));
        QString shown = plainCaption(pages->shownTabText(tab));
        return shown.replace(QLatin1Char('\n'), QLatin1Char(' ')) == caption ? QString() : caption;
    }
    // A tab narrower than it asks for shows its caption elided.
    QStyleOptionTab opt;
    opt.initFrom(bar);
    opt.text = bar->tabText(tab);
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, bar);
    const QSize whole = bar->style()->sizeFromContents(
        QStyle::CT_TabBarTab, &opt, QSize(bar->fontMetrics().horizontalAdvance(opt.text) + space, 0), bar);
    return bar->tabRect(tab).width() < whole.width() ? plainCaption(opt.text) : QString();
}

namespace {

// The width of an item whose text is textWidth pixels wide, in view.
int itemWidth(const QAbstractItemView *view, int textWidth, bool icons)
{
    const QStyle *style = view->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    int width = textWidth + 2 * margin;
    if (icons)
        width += (view->iconSize().isValid() ? view->iconSize().width()
                                             : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view))
                 + margin;
    width += 2 * view->frameWidth();
    if (view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    return width + 2;   // a hair of air after the last letter
}

} // namespace

namespace {

// The widest of texts in fm, measured cheaply: a text's width is about the
// sum of its characters' advances (kerning and shaping aside), which a
// table of the advances gives without shaping any text. Only the few
// texts that come out widest that way are measured for real. A list of
// ten thousand drug names is so measured in well under a millisecond,
// where shaping every name took a tenth of a second.
int widestText(const QFontMetrics &fm, qsizetype count, const std::function<QString(qsizetype)> &textAt)
{
    constexpr qsizetype kMeasured = 16;   // enough to cover what the estimate misses
    if (count <= kMeasured) {
        int widest = 0;
        for (qsizetype i = 0; i < count; ++i)
            widest = std::max(widest, fm.horizontalAdvance(textAt(i)));
        return widest;
    }
    // Advances of the Latin-1 and Latin-2 letters the data is written in;
    // any other character is looked up as it comes.
    std::array<int, 0x180> advance;
    advance.fill(-1);
    const auto advanceOf = [&](QChar c) {
        const char16_t u = c.unicode();
        if (u < advance.size()) {
            int &a = advance[u];
            if (a < 0)
                a = fm.horizontalAdvance(c);
            return a;
        }
        return fm.horizontalAdvance(c);
    };
    std::vector<std::pair<int, qsizetype>> estimates;
    estimates.reserve(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        int width = 0;
        for (const QChar c : textAt(i))
            width += advanceOf(c);
        estimates.emplace_back(width, i);
    }
    const auto top = estimates.begin() + kMeasured;
    std::partial_sort(estimates.begin(), top, estimates.end(), std::greater<>());
    int widest = 0;
    for (auto it = estimates.begin(); it != top; ++it)
        widest = std::max(widest, fm.horizontalAdvance(textAt(it->second)));
    return widest;
}

} // namespace

int longestItemWidth(const QAbstractItemView *view, int column)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return 0;
    const int rows = model->rowCount();
    bool icons = false;
    for (int r = 0; r < rows && !icons; ++r)
        icons = !model->index(r, column).data(Qt::DecorationRole).isNull();
    const int text = widestText(view->fontMetrics(), rows, [&](qsizetype r) {
        return model->index(int(r), column).data(Qt::DisplayRole).toString();
    });
    return itemWidth(view, text, icons);
}

int longestItemWidth(const QAbstractItemView *view, const QStringList &texts)
{
    const int text = widestText(view->fontMetrics(), texts.size(), [&](qsizetype i) { return texts[i]; });
    return itemWidth(view, text, false);
}

// ---- WrappingHeader ----------------------------------------------------------

namespace {

bool isVowel(QChar c)
{
    static const QString vowels = QStringLiteral("aáeéiíoóöőuúüűAÁEÉIÍOÓÖŐUÚÜŰ");
    return vowels.contains(c);
}

// Where word may break after a syllable: before a consonant that a vowel
// follows, with a vowel before it; a digraph ("gy", "sz") stays whole.
std::vector<qsizetype> syllableBreaks(const QString &word)
{
    std::vector<qsizetype> at;
    bool vowelSeen = false;
    for (qsizetype i = 1; i + 1 < word.size(); ++i) {
        vowelSeen = vowelSeen || isVowel(word[i - 1]);
        if (!vowelSeen || isVowel(word[i]) || !word[i].isLetter() || !isVowel(word[i + 1]))
            continue;
        static const QStringList digraphs = {QStringLiteral("cs"), QStringLiteral("dz"), QStringLiteral("gy"),
                                             QStringLiteral("ly"), QStringLiteral("ny"), QStringLiteral("sz"),
                                             QStringLiteral("ty"), QStringLiteral("zs")};
        const bool digraph = digraphs.contains(word.mid(i - 1, 2).toLower());
        const qsizetype b = digraph ? i - 1 : i;
        if (b > 0 && (at.empty() || at.back() != b))
            at.push_back(b);
    }
    return at;
}

} // namespace

WrappingHeader::WrappingHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    connect(this, &QHeaderView::sectionResized, this, [this] { checkLines(); });
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { checkLines(); });
}

// A caption renamed at run time (the header's headerDataChanged is a slot,
// so the model's signal is the one to follow).
void WrappingHeader::setModel(QAbstractItemModel *newModel)
{
    if (model())
        disconnect(model(), &QAbstractItemModel::headerDataChanged, this, nullptr);
    QHeaderView::setModel(newModel);
    if (newModel)
        connect(newModel, &QAbstractItemModel::headerDataChanged, this, [this] { checkLines(); });
}

int WrappingHeader::textRoom(int logicalIndex) const
{
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, this);
    return std::max(0, sectionSize(logicalIndex) - 2 * margin);
}

QString WrappingHeader::shownCaption(int logicalIndex) const
{
    const QString caption = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const QFontMetrics fm = fontMetrics();
    const int room = textRoom(logicalIndex);
    if (fm.horizontalAdvance(caption) <= room || room <= 0)
        return caption;
    // At a blank where the caption has one.
    if (const QString two = twoLineCaption(caption, fm); !two.isEmpty())
        return two;
    // Inside the word: the latest syllable whose first part fits.
    const std::vector<qsizetype> breaks = syllableBreaks(caption);
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        const QString first = caption.left(*it) + QLatin1Char('-');
        const QString second = caption.mid(*it);
        if (fm.horizontalAdvance(first) <= room && fm.horizontalAdvance(second) <= room)
            return first + QLatin1Char('\n') + second;
    }
    return fm.elidedText(caption, Qt::ElideRight, room);
}

bool WrappingHeader::anyOnTwoLines() const
{
    for (int i = 0; i < count(); ++i)
        if (!isSectionHidden(i) && sectionSize(i) > 0 && shownCaption(i).contains(QLatin1Char('\n')))
            return true;
    return false;
}

void WrappingHeader::checkLines()
{
    const bool two = anyOnTwoLines();
    if (two != m_twoLines) {
        m_twoLines = two;
        updateGeometry();
        emit geometriesChanged();   // the table gives the header its new height
    }
}

QSize WrappingHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (m_twoLines)
        s.rheight() += fontMetrics().lineSpacing();
    return s;
}

void WrappingHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->text = shownCaption(logicalIndex);
    if (auto *v2 = qstyleoption_cast<QStyleOptionHeaderV2 *>(option))
        v2->textElideMode = Qt::ElideNone;
}

NoCurrentOnFocus::NoCurrentOnFocus(QAbstractItemView *view)
    : m_view(view), m_hadCurrent(view->currentIndex().isValid()), m_quiet(m_hadCurrent ? nullptr : view)
{
}

NoCurrentOnFocus::~NoCurrentOnFocus()
{
    if (!m_hadCurrent && m_view->currentIndex().isValid() && m_view->selectionModel())
        m_view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ListBox::focusInEvent(QFocusEvent *event)
{
    const NoCurrentOnFocus keep(this);
    QListWidget::focusInEvent(event);
}

} // namespace vm
