#pragma once
// Small builders for the controls of the pages.

#include "platform/flowlayout.h"

#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <initializer_list>

namespace vm {

inline QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A read-only tree view for a tree text file.
inline QTreeWidget *MakeTree(QWidget *parent, const char *name)
{
    auto *t = new QTreeWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHeaderHidden(true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setUniformRowHeights(true);
    return t;
}

// A row of controls that wraps rather than widen the page.
inline FlowLayout *ButtonRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new FlowLayout;
    for (QWidget *w : widgets)
        row->addWidget(w);
    return row;
}

// The selected row of a list box, or -1.
inline int SelectedRow(const QListWidget *box)
{
    const QList<QListWidgetItem *> items = box->selectedItems();
    return items.isEmpty() ? -1 : box->row(items.first());
}

// The selected node of a tree view, or nullptr.
inline QTreeWidgetItem *SelectedNode(const QTreeWidget *tree)
{
    QTreeWidgetItem *node = tree->currentItem();
    return node && node->isSelected() ? node : nullptr;
}

} // namespace vm
