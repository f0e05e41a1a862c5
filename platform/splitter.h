#pragma once
// A splitter whose pane sizes are kept in the settings store, like the
// column widths: the widths the doctor drags come back at the next start,
// in either program.
//
//     auto *split = new SettingsSplitter(QStringLiteral("TabLeir"), Qt::Horizontal, this);
//     split->addWidget(namePane);      // keeps its width when the window grows
//     split->addWidget(textPane);      // the last pane takes the rest
//     split->fitPaneToItems(0, nameList);   // default: the longest name shows whole
//     // or split->setDefaultSizes({300});  // default: fixed pixels
//     layout->addWidget(split);
//
// Every pane but the last keeps its size when the splitter grows or shrinks;
// the last one stretches. No pane collapses to nothing. Until the doctor
// moves a handle (nothing stored yet), the defaults apply from the first
// show on, at every size the splitter gets (a page is shown before its
// layout sizes it); once stored, the stored sizes apply instead and no
// default is used again.
// A move is stored a moment after the drag ends and when the splitter goes.
// Setting names are plain words ("TabLeir", "TabRef.left"); each is its own
// key "\Software\Velmora\Splitters\<name>" holding "300,724". A damaged or
// unwritable store only loses the positions: nothing is shown for it.

#include <QList>
#include <QSplitter>
#include <QString>
#include <functional>

class QAbstractItemView;
class QTimer;

namespace vm {

class SettingsSplitter : public QSplitter {
    Q_OBJECT
public:
    SettingsSplitter(const QString &settingName, Qt::Orientation orientation, QWidget *parent = nullptr);
    ~SettingsSplitter() override;

    const QString &settingName() const { return m_name; }
    // The key that holds the positions.
    std::string settingKey() const;

    // Sizes of the leading panes while nothing is stored; missing entries
    // leave a pane at the size its layout gives it.
    void setDefaultSizes(const QList<int> &sizes);
    // While nothing is stored, pane of a horizontal splitter gets the width
    // that shows the longest item of view whole (list, frame and scroll
    // bar, plus what the pane has around the list), at most 40 % of the
    // window, once view has items and is on screen. Once only: refilling
    // the list later does not move the handle.
    void fitPaneToItems(int pane, QAbstractItemView *view);
    // The same with the list's width worked out by listWidth, for a pane
    // whose list is filled later (longestItemWidth(view, texts) measures
    // texts that are not in it yet). It is asked once view has items.
    void fitPane(int pane, QAbstractItemView *view, std::function<int()> listWidth);

    // The stored sizes ({} when none or unreadable), and storing the current ones.
    QList<int> storedSizes() const;
    void saveSizes();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyStart();
    void tryFit();

    QString m_name;
    QList<int> m_defaults;
    int m_fitPane = -1;
    QAbstractItemView *m_fitView = nullptr;
    std::function<int()> m_fitWidth;
    bool m_started = false;   // the first show has been handled
    bool m_stored = false;    // stored sizes apply; no default is used
    QTimer *m_saveTimer;
};

} // namespace vm
