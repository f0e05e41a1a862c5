#include "platform/splitter.h"

#include "platform/itemviews.h"
#include "platform/registry.h"

#include <QAbstractItemView>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStringList>
#include <QTimer>

namespace vm {

namespace {

// Positions are stored a moment after the last move of a drag, not on
// every pixel of it.
constexpr int kSaveDelayMs = 400;

QList<int> parseSizes(const std::string &text)
{
    QList<int> sizes;
    for (const QString &part : QString::fromStdString(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        if (!ok || v < 0)
            return {};
        sizes << v;
    }
    return sizes;
}

} // namespace

SettingsSplitter::SettingsSplitter(const QString &settingName, Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent), m_name(settingName), m_saveTimer(new QTimer(this))
{
    setObjectName(settingName);
    setChildrenCollapsible(false);
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(kSaveDelayMs);
    connect(m_saveTimer, &QTimer::timeout, this, &SettingsSplitter::saveSizes);
    connect(this, &QSplitter::splitterMoved, this, [this] {
        m_stored = true;   // the doctor's sizes from now on
        m_fitPane = -1;
        m_saveTimer->start();
    });
}

SettingsSplitter::~SettingsSplitter()
{
    if (m_saveTimer->isActive())
        saveSizes();
}

std::string SettingsSplitter::settingKey() const
{
    return "\\Software\\Velmora\\Splitters\\" + m_name.toStdString();
}

void SettingsSplitter::setDefaultSizes(const QList<int> &sizes)
{
    m_defaults = sizes;
    if (m_started && !m_stored)
        applyStart();
}

void SettingsSplitter::fitPaneToItems(int pane, QAbstractItemView *view)
{
    fitPane(pane, view, [view] { return longestItemWidth(view); });
}

void SettingsSplitter::fitPane(int pane, QAbstractItemView *view, std::function<int()> listWidth)
{
    m_fitPane = pane;
    m_fitView = view;
    m_fitWidth = std::move(listWidth);
    if (!view->model())
        return;
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(view->model(), signal, this, [this] { tryFit(); });
    connect(view->model(), &QAbstractItemModel::modelReset, this, [this] { tryFit(); });
    tryFit();
}

QList<int> SettingsSplitter::storedSizes() const
{
    try {
        Registry reg;
        reg.setRootKeyCurrentUser();
        const std::string key = settingKey();
        if (!reg.openKey(key, false) || !reg.valueExists(key))
            return {};
        const QList<int> sizes = parseSizes(reg.readString(key));
        return sizes.size() == count() ? sizes : QList<int>();
    } catch (const RegistryError &) {
        return {};
    }
}

void SettingsSplitter::saveSizes()
{
    m_saveTimer->stop();
    QStringList parts;
    for (int s : sizes())
        parts << QString::number(s);
    try {
        Registry reg;
        reg.setRootKeyCurrentUser();
        const std::string key = settingKey();
        if (reg.openKey(key, true))
            reg.writeString(key, parts.join(QLatin1Char(',')).toStdString());
    } catch (const RegistryError &) {
        // Only the positions are lost; the next start uses the defaults.
    }
}

void SettingsSplitter::showEvent(QShowEvent *event)
{
    QSplitter::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // Leading panes keep their size; the last one takes what is left.
    for (int i = 0; i < count(); ++i)
        setStretchFactor(i, i == count() - 1 ? 1 : 0);
    const QList<int> stored = storedSizes();
    if (!stored.isEmpty()) {
        m_stored = true;
        m_fitPane = -1;
        setSizes(stored);
        return;
    }
    applyStart();
    // The page fills its lists in its own show handler, which runs after
    // this one; fit once that has happened.
    QTimer::singleShot(0, this, [this] { tryFit(); });
}

void SettingsSplitter::resizeEvent(QResizeEvent *event)
{
    QSplitter::resizeEvent(event);
    // A page built as its sheet shows is shown before its layout gives it
    // its size: the start sizes hold for the size it then gets, and for
    // every later one until the doctor moves a handle.
    if (m_started && !m_stored)
        applyStart();
}

void SettingsSplitter::applyStart()
{
    if (m_defaults.isEmpty())
        return;
    QList<int> s = sizes();
    int total = 0;
    for (int v : s)
        total += v;
    for (int i = 0; i < m_defaults.size() && i + 1 < s.size(); ++i)
        s[i] = m_defaults[i];
    // The last pane takes what the others leave.
    int others = 0;
    for (int i = 0; i + 1 < s.size(); ++i)
        others += s[i];
    if (!s.isEmpty() && m_defaults.size() < s.size())
        s.last() = std::max(0, total - others);
    setSizes(s);
}

void SettingsSplitter::tryFit()
{
    if (m_stored || m_fitPane < 0 || m_fitPane >= count() || !m_started || !m_fitView || !isVisible())
        return;
    if (!m_fitView->model() || m_fitView->model()->rowCount() == 0)
        return;
    if (orientation() != Qt::Horizontal)
        return;
    // What the pane needs around the list (margins, a frame).
    const int around = widget(m_fitPane)->width() - m_fitView->width();
    const int wanted = std::min(m_fitWidth() + std::max(0, around), window()->width() * 2 / 5);
    // The fitted width is the pane's start size from now on, taken from
    // the stretching pane; once: later refills of the list do not move
    // the handle.
    while (m_defaults.size() <= m_fitPane)
        m_defaults << sizes().value(int(m_defaults.size()));
    m_defaults[m_fitPane] = wanted;
    m_fitPane = -1;
    applyStart();
}

} // namespace vm
