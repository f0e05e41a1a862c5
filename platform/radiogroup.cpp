#include "platform/radiogroup.h"

#include <QApplication>
#include <QGridLayout>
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
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Focus that comes back from another window (a message box closing)
        // does not enter the group: it never left it as far as this window goes.
        if (now && isAncestorOf(now) && !(old && (isAncestorOf(old) || old->window() != window())))
            emit entered();
    });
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
    // As with the original, only a button being checked is a click.
    if (index >= 0)
        emit clicked();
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
