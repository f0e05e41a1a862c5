#include "platform/radiogroup.h"

#include "platform/events.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

namespace vm {

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(caption, parent)
{
    columns = std::max(columns, 1);
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        // The group keeps the one selection itself, so that no item is
        // selected is a state like any other.
        b->setAutoExclusive(false);
        b->installEventFilter(this);
        grid->addWidget(b, i % std::max(rows, 1), i / std::max(rows, 1));
        connect(b, &QAbstractButton::clicked, this, [this, i] {
            if (i == m_index) {
                m_buttons[static_cast<std::size_t>(i)]->setChecked(true);   // a click does not untick
                return;
            }
            select(i);
        });
        m_buttons.push_back(b);
    }
    // A wide group keeps its items together; the room goes to its end.
    grid->setColumnStretch(columns, 1);
    updateTabStop();
    onEnter(this, [this] { emit entered(); });
}

void RadioGroup::setItemIndex(int index)
{
    if (index < -1 || index >= count())
        index = -1;
    if (index != m_index)
        select(index);
}

void RadioGroup::select(int index)
{
    m_index = index;
    for (int i = 0; i < count(); ++i)
        m_buttons[static_cast<std::size_t>(i)]->setChecked(i == index);
    updateTabStop();
    // As with the original, only a button being checked is a click.
    if (index >= 0)
        emit clicked();
}

bool RadioGroup::usable(int index) const
{
    const QRadioButton *b = button(index);
    return b && b->isEnabled() && !b->isHidden();
}

int RadioGroup::neighbour(int index, int step) const
{
    for (int k = 1; k <= count(); ++k) {
        const int i = ((index + step * k) % count() + count()) % count();
        if (usable(i))
            return i;
    }
    return -1;
}

void RadioGroup::updateTabStop()
{
    const int stop = usable(m_index) ? m_index : neighbour(-1, 1);
    for (int i = 0; i < count(); ++i)
        m_buttons[static_cast<std::size_t>(i)]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ShowToParent
        || event->type() == QEvent::HideToParent)
        updateTabStop();
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const int step = key == Qt::Key_Up || key == Qt::Key_Left ? -1 : key == Qt::Key_Down || key == Qt::Key_Right ? 1 : 0;
    const auto it = std::find(m_buttons.begin(), m_buttons.end(), watched);
    if (step == 0 || it == m_buttons.end())
        return QGroupBox::eventFilter(watched, event);
    // From the focused item, whatever a handler made of the selection (a
    // refused title goes back to the one before): the next press goes on.
    const int from = static_cast<int>(it - m_buttons.begin());
    const int to = m_index < 0 ? from : neighbour(from, step);
    if (to >= 0) {
        QRadioButton *b = m_buttons[static_cast<std::size_t>(to)];
        b->setFocus(Qt::TabFocusReason);
        if (to != m_index)
            select(to);
    }
    return true;
}

QString RadioGroup::itemText(int index) const
{
    const QRadioButton *b = button(index);
    return b ? b->text() : QString();
}

void RadioGroup::setItemText(int index, const QString &text)
{
    if (QRadioButton *b = button(index))
        b->setText(text);
}

QStringList RadioGroup::items() const
{
    QStringList out;
    for (const QRadioButton *b : m_buttons)
        out << b->text();
    return out;
}

QRadioButton *RadioGroup::button(int index) const
{
    return index >= 0 && index < count() ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace vm
