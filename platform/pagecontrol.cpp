#include "platform/pagecontrol.h"

#include "platform/itemviews.h"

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
            width += QTabBar::tabSizeHint(i).width();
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
        QSize s = QTabBar::tabSizeHint(index);
        s.setWidth(std::min(s.width(), cap()));
        return s;
    }

    QSize minimumTabSizeHint(int index) const override
    {
        return QTabBar::minimumTabSizeHint(index).boundedTo(tabSizeHint(index));
    }

private:
    // The widest a tab may be so that all fit the bar: tabs narrower than
    // that keep their width, the rest share what is left equally.
    int cap() const
    {
        std::vector<int> widths;
        for (int i = 0; i < count(); ++i)
            widths.push_back(QTabBar::tabSizeHint(i).width());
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
