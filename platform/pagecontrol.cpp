#include "platform/pagecontrol.h"

#include "platform/itemviews.h"

#include <QEvent>
#include <QHash>
#include <QTabBar>
#include <algorithm>
#include <limits>
#include <vector>

namespace vm {

namespace {

class FittingTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

    // The bar asks for every caption whole; the page control gives it at
    // most its own width, and the tabs share out what they get.
    QSize sizeHint() const override
    {
        int width = 0;
        for (int i = 0; i < count(); ++i)
            width += wholeTabSizeHint(i).width();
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
        QSize s = wholeTabSizeHint(index);
        s.setWidth(std::min(s.width(), cap()));
        return s;
    }

    QSize minimumTabSizeHint(int index) const override
    {
        return QTabBar::minimumTabSizeHint(index).boundedTo(tabSizeHint(index));
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_whole.clear();
        QTabBar::changeEvent(event);
    }

private:
    // The size a tab asks for with its caption whole. The bar asks for it
    // for every tab whenever it lays out any (and the cap below for every
    // tab again), so each caption is measured once for the bar's font and
    // style.
    QSize wholeTabSizeHint(int index) const
    {
        const QString text = tabText(index);
        const auto known = m_whole.constFind(text);
        if (known != m_whole.constEnd())
            return *known;
        const QSize s = QTabBar::tabSizeHint(index);
        m_whole.insert(text, s);
        return s;
    }

    // The widest a tab may be so that all fit the bar: tabs narrower than
    // that keep their width, the rest share what is left equally.
    int cap() const
    {
        std::vector<int> widths;
        for (int i = 0; i < count(); ++i)
            widths.push_back(wholeTabSizeHint(i).width());
        std::sort(widths.begin(), widths.end());
        int left = width();
        for (std::size_t k = 0; k < widths.size(); ++k) {
            const int rest = static_cast<int>(widths.size() - k);
            if (widths[k] * rest > left)
                return left / rest;
            left -= widths[k];
        }
        return std::numeric_limits<int>::max();
    }

    mutable QHash<QString, QSize> m_whole;
};

} // namespace

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new FittingTabBar(this));
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
    showCutTabToolTips(tabBar());
}

} // namespace vm
