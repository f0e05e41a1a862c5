#include "platform/simplecombo.h"

#include "platform/itemviews.h"
#include "platform/oneline.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace vm {

namespace {

// The list half. Qt makes the first row current when the keyboard focus
// arrives in a list without one; here the list stays without a choice
// until the user makes one.
class ChoiceList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        const NoCurrentOnFocus keep(this);
        QListWidget::focusInEvent(event);
    }
};

// The edit half. The platform's combo box selects its whole text whenever
// it gets the focus, but for a click, which places the caret: a name that
// code (or the doctor earlier) put in the line is typed over, not added to.
// Qt's own line edit does so only for Tab and shortcuts.
class ComboEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        switch (event->reason()) {
        case Qt::MouseFocusReason:
        case Qt::PopupFocusReason:    // back from a context menu
        case Qt::MenuBarFocusReason:
            break;
        default:
            selectAll();
        }
    }
};

bool isReturn(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Whether text, typed, would find item: it begins the item (letter case
// aside). An empty text finds nothing.
bool begins(const QString &text, const QString &item)
{
    return !text.isEmpty() && item.startsWith(text, Qt::CaseInsensitive);
}

} // namespace

SimpleCombo::SimpleCombo(QWidget *parent)
    : QWidget(parent), m_edit(new ComboEdit(this)), m_list(new ChoiceList(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_list, 1);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);   // long name lists stay fast
    showCutTextToolTips(m_list);
    m_edit->setValidator(new OneLineValidator(m_edit));
    m_edit->installEventFilter(this);
    m_list->installEventFilter(this);

    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &t) {
        selectFirstMatch(t);
        emit textEdited(t);
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_settingText && row >= 0) {
            // A name chosen (not typed) stands selected, as in the
            // platform's combo box: the next key starts a new name.
            m_edit->setText(m_list->item(row)->text());
            m_edit->selectAll();
        }
        emit itemIndexChanged(row);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        emit itemActivated(m_list->row(item));
    });
}

bool SimpleCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if ((watched == m_edit || watched == m_list) && isReturn(key)) {
        // Return on an entry (in the edit: the one the typed text begins)
        // chooses it, again if need be: the doctor may have changed what it
        // filled in since; and activates it, as a double click does. In the
        // edit without one, what was typed stays as typed.
        int row = m_list->currentRow();
        if (watched == m_edit && row >= 0 && !begins(m_edit->text(), m_list->item(row)->text()))
            row = -1;
        if (row < 0)
            return watched == m_list;
        m_edit->setText(m_list->item(row)->text());
        emit itemIndexChanged(row);
        emit itemActivated(row);
        return true;
    }
    if (watched == m_edit)
        return moveFromEdit(key);
    return QWidget::eventFilter(watched, event);
}

bool SimpleCombo::moveFromEdit(int key)
{
    const int n = m_list->count();
    if (n == 0)
        return false;
    const int page = std::max(1, m_list->viewport()->height() / std::max(1, m_list->sizeHintForRow(0)) - 1);
    const int row = m_list->currentRow();
    int to;
    switch (key) {
    case Qt::Key_Down: to = row + 1; break;
    case Qt::Key_Up: to = row < 0 ? 0 : row - 1; break;
    case Qt::Key_PageDown: to = row + page; break;
    case Qt::Key_PageUp: to = row < 0 ? 0 : row - page; break;
    default: return false;
    }
    to = std::clamp(to, 0, n - 1);
    if (to != row)
        setItemIndex(to);
    return true;
}

void SimpleCombo::setItems(const QStringList &items)
{
    // Like resetting a combo box's content: the list and the edit are emptied.
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_list->addItems(items);
    m_list->setCurrentRow(-1);
    m_edit->clear();
}

QStringList SimpleCombo::items() const
{
    QStringList out;
    out.reserve(m_list->count());
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

int SimpleCombo::count() const { return m_list->count(); }

QString SimpleCombo::itemText(int index) const
{
    auto *item = m_list->item(index);
    return item ? item->text() : QString();
}

int SimpleCombo::itemIndex() const { return m_list->currentRow(); }

void SimpleCombo::setItemIndex(int index)
{
    if (index < -1 || index >= m_list->count())
        index = -1;
    if (index == m_list->currentRow()) {
        if (index >= 0)
            m_edit->setText(m_list->item(index)->text());
        emit itemIndexChanged(index);   // still a change as far as the caller is concerned
    } else {
        m_list->setCurrentRow(index);   // fires itemIndexChanged synchronously
    }
    // Also when it was selected already: the doctor may have scrolled away.
    if (index >= 0)
        scrollToCurrent(m_list, QAbstractItemView::PositionAtTop);
}

QString SimpleCombo::text() const { return m_edit->text(); }

void SimpleCombo::setText(const QString &text)
{
    m_edit->setText(text);
    selectFirstMatch(m_edit->text());   // one line by now
}

int SimpleCombo::matchOf(const QString &text) const
{
    int first = -1;
    for (int i = 0; i < m_list->count(); ++i) {
        const QString item = m_list->item(i)->text();
        if (!begins(text, item))
            continue;
        if (item.size() == text.size())
            return i;   // the item typed whole, wherever it stands
        if (first < 0)
            first = i;
    }
    return first;
}

void SimpleCombo::selectFirstMatch(const QString &prefix)
{
    // A row stays selected only while the text begins it: one left over
    // from what was typed before would stand for a text the doctor did not
    // write, and Return or a button would take it.
    const int row = matchOf(prefix);
    m_settingText = true;   // keep what the user typed in the edit
    if (row != m_list->currentRow())
        m_list->setCurrentRow(row);
    if (row >= 0)
        scrollToCurrent(m_list, QAbstractItemView::PositionAtTop);
    m_settingText = false;
}

} // namespace vm
