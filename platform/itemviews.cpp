#include "platform/itemviews.h"

#include "platform/elide.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QToolTip>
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
        if (current.isValid())
            m_view->scrollTo(current, m_hint);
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

} // namespace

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

NoCurrentOnFocus::NoCurrentOnFocus(QAbstractItemView *view)
    : m_view(view), m_hadCurrent(view->currentIndex().isValid()), m_quiet(m_hadCurrent ? nullptr : view)
{
}

NoCurrentOnFocus::~NoCurrentOnFocus()
{
    if (!m_hadCurrent && m_view->currentIndex().isValid() && m_view->selectionModel())
        m_view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

} // namespace vm
