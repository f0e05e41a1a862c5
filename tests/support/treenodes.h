#pragma once
// A node of a tree view found as a test names it: by the code its text ends
// with ("Bőrkiütés (BO01)"), or by its whole text. A node that is not
// there fails the test.

#include "platform/treetext.h"

#include <QString>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace vmtest {

inline QTreeWidgetItem *nodeWithCode(const QTreeWidget *tree, const QString &code)
{
    for (QTreeWidgetItem *n : vm::treetext::nodes(tree))
        if (n->text(0).endsWith("(" + code + ")"))
            return n;
    ADD_FAILURE() << "no node of code " << code.toStdString();
    return nullptr;
}

inline QTreeWidgetItem *nodeWithText(const QTreeWidget *tree, const QString &text)
{
    for (QTreeWidgetItem *n : vm::treetext::nodes(tree))
        if (n->text(0) == text)
            return n;
    ADD_FAILURE() << "no node " << text.toStdString();
    return nullptr;
}

} // namespace vmtest
