#pragma once
// Tree views loaded from and saved to indented text files.
//
// One node per line; every leading TAB or blank puts the node one level
// deeper than a line without them. A node's absolute index is its line
// number (0-based): the position of the node in a walk of the whole tree
// from the first node, each node followed by its children, collapsed or
// not. Text in the file is Windows-1250; a CR before the LF is dropped.

#include "platform/files.h"

#include <string>
#include <string_view>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace vm {

namespace treetext {

// Replaces the nodes of tree with those of the file at path (resolved as a
// data file name). Throws FileOpenError when the file cannot be read; the
// tree is then left as it was. A line more than one level deeper than the
// line before it becomes a child of that line, so that every line is still
// one node in file order.
void loadFromFile(QTreeWidget *tree, std::string_view path);
// The same from the bytes of such a file.
void loadFromBytes(QTreeWidget *tree, std::string_view bytes);

// The tree as file bytes: one line per node, a TAB per level, CR LF ends.
std::string toBytes(const QTreeWidget *tree);
// Writes toBytes() over the file atomically; false (reason in *error) on failure.
bool saveToFile(const QTreeWidget *tree, std::string_view path, std::string *error = nullptr);

// Every node in absolute-index order.
std::vector<QTreeWidgetItem *> nodes(const QTreeWidget *tree);
// The node with absolute index index, or nullptr when there is none.
QTreeWidgetItem *nodeAt(const QTreeWidget *tree, int index);
// The depth of item: 0 for a top-level node, one more per parent.
int depth(const QTreeWidgetItem *item);
// The absolute index of item, or -1 when it is not in a tree.
int absoluteIndex(const QTreeWidgetItem *item);

// Makes item the selected node: its parents open, it scrolls into view.
// nullptr leaves no node selected.
void selectNode(QTreeWidget *tree, QTreeWidgetItem *item);

} // namespace treetext
} // namespace vm
