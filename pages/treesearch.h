#pragma once
// The text searches of the pages' trees (medical-aid groups, BNO codes): a
// node is a hit when its text, upper-cased, contains the upper-cased search
// text anywhere (or, case-sensitively, the search text as typed); an empty
// search text finds nothing. Nodes are numbered by
// their absolute index (tree order), the unit of the shared SearchPos.

#include <QString>
#include <QStringList>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace vm {

class TreeSearch {
public:
    // Takes the nodes of tree as they stand (call again after a reload).
    void index(const QTreeWidget *tree);

    int count() const { return static_cast<int>(m_nodes.size()); }
    // Node i, or nullptr outside the tree.
    QTreeWidgetItem *node(int i) const;
    int indexOf(const QTreeWidgetItem *node) const;

    // The first hit for text at or after node from, or -1.
    int find(const QString &text, int from, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    // Every hit for text at or after node from, in tree order.
    std::vector<int> findAll(const QString &text, int from = 0, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    // The first node whose text equals text exactly, or -1.
    int findText(const QString &text) const;

private:
    bool hit(int i, const QString &pattern, Qt::CaseSensitivity cs) const;

    std::vector<QTreeWidgetItem *> m_nodes;
    QStringList m_upper;
};

} // namespace vm
