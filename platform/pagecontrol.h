#pragma once
// A page control (tab widget) whose tabs all stay in sight, captions whole,
// and never widen the window. When the window is too narrow for every
// caption on one line, the tabs first close up (less room around each
// caption), then the longest captions with a blank go onto two lines, one
// at a time, and the tab row grows to two lines' height. Only when even
// that is not enough are the longest captions shortened, all to the same
// width, and drawn with "…"; a cut caption shows whole as the tab's tool
// tip. tabText() is always the whole caption.
//
//     auto *pages = new PageControl(this);   // instead of new QTabWidget(this)
//     pages->addTab(sheet, caption);
//
// A tab may be highlighted: its caption is drawn bold. A page control whose
// tabs are highlighted sizes every tab for its caption in bold, so the tabs
// do not move when the highlight does.
//
//     pages->setTabsHighlightable(true);
//     pages->setTabHighlighted(pages->indexOf(sheet), true);

#include <QTabWidget>

namespace vm {

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    void setTabsHighlightable(bool on);
    bool tabsHighlightable() const;
    // Also makes the tabs highlightable.
    void setTabHighlighted(int index, bool on);
    bool tabHighlighted(int index) const;

    // The caption of tab index as it is drawn at the current width: whole,
    // on two lines (a line break for the blank it breaks at) or cut ("…").
    QString shownTabText(int index) const;
};

} // namespace vm
