#include "platform/pagecontrol.h"

#include "platform/elide.h"
#include "platform/itemviews.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QStyleOptionTab>
#include <QTabBar>
#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace vm {

namespace {

class FittingTabBar;

// The style of every page control's tab bar: while a bar is tight its tabs
// have half the room around their captions, and a highlighted tab's
// caption is bold.
class TabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

// One for all bars: each style of its own would make and polish another
// copy of the application's style.
QStyle *tabStyle()
{
    static QPointer<TabStyle> style;
    if (!style) {
        style = new TabStyle;
        style->setParent(qApp);
    }
    return style;
}

class FittingTabBar : public QTabBar {
public:
    explicit FittingTabBar(QWidget *parent) : QTabBar(parent) { setStyle(tabStyle()); }

    void setHighlightable(bool on)
    {
        if (m_highlightable == on)
            return;
        m_highlightable = on;
        updateGeometry();
        update();
    }
    bool highlightable() const { return m_highlightable; }
    bool tight() const { return m_placed && fit().tight; }
    QString shown(int index) const { return m_placed ? fit().shown.value(index) : tabText(index); }

    // The bar asks for every caption whole on one line; the page control
    // gives it at most its own width, and the tabs share out what they get.
    QSize sizeHint() const override
    {
        int width = 0;
        for (int i = 0; i < count(); ++i)
            width += sizeFor(i, tabText(i), false).width();
        return {width, QTabBar::sizeHint().height()};
    }

    QSize minimumSizeHint() const override
    {
        int width = 0;
        for (int i = 0; i < count(); ++i)
            width += minimumTabSizeHint(i).width();
        return {width, QTabBar::minimumSizeHint().height()};
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        // Until the bar has its width (while the pages are being added)
        // every caption asks for its room whole: there is nothing to fit
        // the captions to yet.
        if (!m_placed)
            return sizeFor(index, tabText(index), false);
        const Fit &f = fit();
        return index >= 0 && index < f.sizes.size() ? f.sizes[index] : QTabBar::tabSizeHint(index);
    }

    QSize minimumTabSizeHint(int index) const override
    {
        const QString caption = tabText(index);
        const QString few = caption.size() > 4 ? caption.left(3) + QChar(0x2026) : caption;
        return sizeFor(index, few, true).boundedTo(tabSizeHint(index));
    }

    void initStyleOption(QStyleOptionTab *option, int tabIndex) const override
    {
        QTabBar::initStyleOption(option, tabIndex);
        option->text = shown(tabIndex);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        m_placed = true;
        QTabBar::resizeEvent(event);
        // Captions that go onto two lines, or back onto one, change the
        // bar's height: the page control lays itself out again.
        const int lines = fit().lines;
        if (lines != m_lines) {
            m_lines = lines;
            updateGeometry();
        }
    }

private:
    // What a layout was worked out for: another width, caption, font or
    // style lays the bar out again.
    struct FitFor {
        int width = -1;
        QFont font;
        const QStyle *style = nullptr;
        bool highlightable = false;
        QStringList captions;
        bool operator==(const FitFor &) const = default;
    };
    struct Fit {
        FitFor made;
        bool tight = false;
        int lines = 1;
        QStringList shown;
        QList<QSize> sizes;
    };

    // The font the captions are measured in.
    QFont measuredFont() const
    {
        QFont f = font();
        f.setBold(m_highlightable);
        return f;
    }

    QFontMetrics measure() const { return QFontMetrics(measuredFont()); }

    // Measuring a text is what a layout costs (shaping it), and a start
    // lays the bar out at several widths: each text is measured once per
    // font and style, and the sizes kept until either changes.
    void keepMeasuresFor(const QFont &f) const
    {
        if (m_measured.font == f && m_measured.style == style() && m_measured.shape == shape())
            return;
        m_measured = Measures();
        m_measured.font = f;
        m_measured.style = style();
        m_measured.shape = shape();
    }

    // The size of text drawn in the captions' font.
    QSize textSize(const QString &text) const
    {
        keepMeasuresFor(measuredFont());
        auto it = m_measured.texts.constFind(text);
        if (it == m_measured.texts.cend())
            it = m_measured.texts.insert(text, text.isEmpty() ? QSize(0, fontMetrics().height())
                                                              : measure().size(Qt::TextShowMnemonic, text));
        return *it;
    }

    // The size of a tab showing text; tight: with half the room around it.
    QSize sizeFor(int, const QString &text, bool tight) const
    {
        keepMeasuresFor(measuredFont());
        QHash<QString, QSize> &sizes = tight ? m_measured.tight : m_measured.loose;
        if (const auto it = sizes.constFind(text); it != sizes.cend())
            return *it;
        QStyleOptionTab opt;
        opt.initFrom(this);
        opt.shape = shape();
        opt.text = text;
        const QSize textSize = this->textSize(text);
        const int hspace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, nullptr) / (tight ? 2 : 1);
        const int vspace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, nullptr);
        const QSize contents(textSize.width() + hspace, std::max(textSize.height(), fontMetrics().height()) + vspace);
        return sizes.insert(text, style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, contents, this)).value();
    }

    // caption on two lines (twoLineCaption), kept as the sizes are.
    QString twoLines(const QString &caption) const
    {
        keepMeasuresFor(measuredFont());
        auto it = m_measured.twoLines.constFind(caption);
        if (it == m_measured.twoLines.cend())
            it = m_measured.twoLines.insert(caption, twoLineCaption(caption, measure()));
        return *it;
    }

    // How the captions are shown at the current width, worked out again
    // when the width, a caption, the font or the style changes.
    const Fit &fit() const
    {
        FitFor now{width(), font(), style(), m_highlightable, {}};
        now.captions.reserve(count());
        for (int i = 0; i < count(); ++i)
            now.captions << tabText(i);
        if (!(now == m_fit.made)) {
            m_fit = layOut();
            m_fit.made = std::move(now);
        }
        return m_fit;
    }

    Fit layOut() const
    {
        Fit f;
        const int n = count();
        const int room = width();
        for (int i = 0; i < n; ++i)
            f.shown << tabText(i);
        const auto total = [&](bool tight) {
            int w = 0;
            for (int i = 0; i < n; ++i)
                w += sizeFor(i, f.shown[i], tight).width();
            return w;
        };
        if (total(false) > room) {
            f.tight = true;
            // The longest captions onto two lines, one at a time.
            std::vector<int> order(static_cast<std::size_t>(n));
            std::iota(order.begin(), order.end(), 0);
            std::vector<int> whole(order.size());
            for (int i = 0; i < n; ++i)
                whole[std::size_t(i)] = sizeFor(i, f.shown[i], true).width();
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return whole[std::size_t(a)] > whole[std::size_t(b)]; });
            for (const int i : order) {
                if (total(true) <= room)
                    break;
                const QString two = twoLines(f.shown[i]);
                if (!two.isEmpty() && sizeFor(i, two, true).width() < whole[std::size_t(i)]) {
                    f.shown[i] = two;
                    f.lines = 2;
                }
            }
        }
        for (int i = 0; i < n; ++i)
            f.sizes << sizeFor(i, f.shown[i], f.tight);

        // Still too wide: the widest tabs share what the others leave, and
        // their captions are cut to that, on one line.
        const int cap = capFor(f.sizes, room);
        for (int i = 0; i < n; ++i) {
            if (f.sizes[i].width() <= cap)
                continue;
            const int textRoom = std::max(0, cap - sizeFor(i, QString(), f.tight).width());
            f.shown[i] = measure().elidedText(tabText(i), Qt::ElideRight, textRoom, Qt::TextShowMnemonic);
            f.sizes[i].setWidth(cap);
        }
        return f;
    }

    // The widest a tab may be so that all fit room: tabs narrower than that
    // keep their width, the rest share what is left equally.
    static int capFor(const QList<QSize> &sizes, int room)
    {
        std::vector<int> widths;
        for (const QSize &s : sizes)
            widths.push_back(s.width());
        std::sort(widths.begin(), widths.end());
        int left = room;
        for (std::size_t k = 0; k < widths.size(); ++k) {
            const int rest = static_cast<int>(widths.size() - k);
            if (widths[k] * rest > left)
                return left / rest;
            left -= widths[k];
        }
        return std::numeric_limits<int>::max();
    }

    struct Measures {
        QFont font;
        const QStyle *style = nullptr;
        QTabBar::Shape shape = QTabBar::RoundedNorth;
        QHash<QString, QSize> texts;          // textSize() by text
        QHash<QString, QSize> loose, tight;   // sizeFor() by text
        QHash<QString, QString> twoLines;     // twoLines() by caption
    };

    bool m_highlightable = false;
    bool m_placed = false;   // the bar has had its width
    int m_lines = 1;
    mutable Fit m_fit;
    mutable Measures m_measured;
};

int TabStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    if (metric == PM_TabBarTabHSpace)
        if (const auto *bar = dynamic_cast<const FittingTabBar *>(widget); bar && bar->tight())
            return value / 2;
    return value;
}

void TabStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
{
    const auto *bar = dynamic_cast<const FittingTabBar *>(widget);
    if (element == CE_TabBarTabLabel && bar && bar->tabData(bar->tabAt(option->rect.center())).toBool()) {
        QFont bold = painter->font();
        bold.setBold(true);
        painter->save();
        painter->setFont(bold);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

FittingTabBar *barOf(const PageControl *pages) { return static_cast<FittingTabBar *>(pages->tabBar()); }

} // namespace

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new FittingTabBar(this));
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);   // the bar shortens captions itself
    showCutTabToolTips(tabBar());
}

void PageControl::setTabsHighlightable(bool on) { barOf(this)->setHighlightable(on); }

bool PageControl::tabsHighlightable() const { return barOf(this)->highlightable(); }

void PageControl::setTabHighlighted(int index, bool on)
{
    setTabsHighlightable(true);
    tabBar()->setTabData(index, on);
    tabBar()->update();
}

bool PageControl::tabHighlighted(int index) const { return tabBar()->tabData(index).toBool(); }

QString PageControl::shownTabText(int index) const { return barOf(this)->shown(index); }

} // namespace vm
