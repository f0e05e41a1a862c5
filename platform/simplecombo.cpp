#include "platform/simplecombo.h"

#include "platform/itemviews.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace vm {

SimpleCombo::SimpleCombo(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_list(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_list, 1);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);   // long name lists stay fast
    showCutTextToolTips(m_list);

    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &t) {
        selectFirstMatch(t);
        emit textEdited(t);
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (itemIndex() >= 0)
            emit itemActivated(itemIndex());
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_settingText && row >= 0)
            m_edit->setText(m_list->item(row)->text());
        emit itemIndexChanged(row);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        emit itemActivated(m_list->row(item));
    });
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
    if (index == m_list->currentRow())
        emit itemIndexChanged(index);   // still a change as far as the caller is concerned
    else
        m_list->setCurrentRow(index);   // fires itemIndexChanged synchronously
    // Also when it was selected already: the doctor may have scrolled away.
    if (index >= 0)
        scrollToCurrent(m_list, QAbstractItemView::PositionAtTop);
}

QString SimpleCombo::text() const { return m_edit->text(); }

void SimpleCombo::setText(const QString &text)
{
    m_edit->setText(text);
    selectFirstMatch(text);
}

void SimpleCombo::selectFirstMatch(const QString &prefix)
{
    if (prefix.isEmpty())
        return;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->text().startsWith(prefix, Qt::CaseInsensitive)) {
            m_settingText = true;   // keep what the user typed in the edit
            m_list->setCurrentRow(i);
            scrollToCurrent(m_list, QAbstractItemView::PositionAtTop);
            m_settingText = false;
            return;
        }
    }
}

} // namespace vm
