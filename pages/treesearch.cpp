/*
 * Builds a flat snapshot of a tree's nodes in tree order, with a parallel list of their
 * upper-cased texts, and searches it by absolute index. index() must run first, and again whenever
 * the tree changes. find scans from a start index, findAll chains find calls, and findText
 * compares texts exactly.
 */
#include "pages/treesearch.h"

#include "platform/treetext.h"

#include <QTreeWidgetItem>
#include <algorithm>

namespace vm {

void TreeSearch::index(const QTreeWidget *tree)
{
    m_nodes = treetext::nodes(tree);
    m_upper.clear();
    m_upper.reserve(static_cast<qsizetype>(m_nodes.size()));
    for (const QTreeWidgetItem *n : m_nodes)
        m_upper << n->text(0).toUpper();
}

QTreeWidgetItem *TreeSearch::node(int i) const
{
    // Out-of-range indexes return nullptr, so callers can pass -1 from find straight in.
    return i >= 0 && i < count() ? m_nodes[static_cast<std::size_t>(i)] : nullptr;
}

int TreeSearch::indexOf(const QTreeWidgetItem *node) const
{
    const auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
    return it == m_nodes.end() ? -1 : static_cast<int>(it - m_nodes.begin());
}

bool TreeSearch::hit(int i, const QString &pattern, Qt::CaseSensitivity cs) const
{
    // Case-insensitive hits use the cached upper-case texts, so the pattern must already be
    // upper-cased, as find does.
    return cs == Qt::CaseInsensitive ? m_upper[i].contains(pattern)
                                     : m_nodes[static_cast<std::size_t>(i)]->text(0).contains(pattern);
}

int TreeSearch::find(const QString &text, int from, Qt::CaseSensitivity cs) const
{
    if (text.isEmpty())
        return -1;
    const QString pattern = cs == Qt::CaseInsensitive ? text.toUpper() : text;
    // A negative from is treated as 0.
    for (int i = std::max(from, 0); i < count(); ++i)
        if (hit(i, pattern, cs))
            return i;
    return -1;
}

std::vector<int> TreeSearch::findAll(const QString &text, int from, Qt::CaseSensitivity cs) const
{
    std::vector<int> hits;
    // Each search resumes one past the last hit, so every node is reported at most once. An empty
    // text ends the loop at once.
    for (int i = find(text, from, cs); i >= 0; i = find(text, i + 1, cs))
        hits.push_back(i);
    return hits;
}

int TreeSearch::findText(const QString &text) const
{
    // Unlike find, this compares case-sensitively, and an empty text matches a node whose text is
    // empty.
    for (int i = 0; i < count(); ++i)
        if (m_nodes[static_cast<std::size_t>(i)]->text(0) == text)
            return i;
    return -1;
}

} // namespace vm
