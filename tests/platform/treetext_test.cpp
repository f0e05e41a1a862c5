/*
 * Tests loading indented text into a QTreeWidget, one node per line and one level per leading TAB
 * or blank, and the helpers that number nodes in file order. texts and depth read a tree back as
 * captions in nodes() order and as a count of parents. The cases cover Windows-1250 input with CR
 * LF, a jump of several levels, a missing file that leaves the tree as it was, a save that gives
 * back the loaded bytes, and a selection that opens the parents.
 */
#include "platform/files.h"
#include "platform/text.h"
#include "platform/treetext.h"

#include <QDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

std::string tmpDir()
{
    // Created below the build tree and left there; the tests that use it write different file
    // names.
    const std::string dir = std::string(VM_TEST_TMP_DIR) + "/treetext";
    QDir().mkpath(QString::fromStdString(dir));
    return dir;
}

QStringList texts(const QTreeWidget &tree)
{
    QStringList out;
    for (QTreeWidgetItem *it : vm::treetext::nodes(&tree))
        out << it->text(0);
    return out;
}

int depth(const QTreeWidgetItem *it)
{
    int d = 0;
    // Climbs until parent() is null, so a top-level item has depth 0.
    for (const QTreeWidgetItem *p = it->parent(); p; p = p->parent())
        ++d;
    return d;
}

} // namespace

TEST(TreeText, LevelsFromLeadingTabsAndBlanksIndexInFileOrder)
{
    QTreeWidget tree;
    // TAB and blank both count one level; CR LF and a last line without
    // an end; Windows-1250 text.
    const std::string bytes = vm::text::cp("A\r\n\tA01 szájüreg\r\n\t\tA01A\r\n\tA02\r\n B\r\nC\r\n  C01");
    vm::treetext::loadFromBytes(&tree, bytes);

    EXPECT_EQ(texts(tree), QStringList({"A", QString::fromUtf8("A01 szájüreg"), "A01A", "A02", "B", "C", "C01"}));
    const auto nodes = vm::treetext::nodes(&tree);
    // " B" with one blank is depth 1 under A, and "  C01" with two blanks is only depth 1, one
    // level below C.
    const std::vector<int> depths = {0, 1, 2, 1, 1, 0, 1};
    ASSERT_EQ(nodes.size(), depths.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(depth(nodes[i]), depths[i]) << i;
        // absoluteIndex and nodeAt undo each other over file order, 0 to 6 here.
        EXPECT_EQ(vm::treetext::absoluteIndex(nodes[i]), int(i));
        EXPECT_EQ(vm::treetext::nodeAt(&tree, int(i)), nodes[i]);
    }
    // Collapsed nodes count like open ones; past the end there is nothing.
    tree.collapseAll();
    EXPECT_EQ(vm::treetext::nodeAt(&tree, 2)->text(0), "A01A");
    // Seven nodes, so 7 is one past the last.
    EXPECT_EQ(vm::treetext::nodeAt(&tree, 7), nullptr);
    EXPECT_EQ(vm::treetext::nodeAt(&tree, -1), nullptr);
    EXPECT_EQ(vm::treetext::absoluteIndex(nullptr), -1);
}

TEST(TreeText, DeeperJumpStaysOneNodePerLine)
{
    QTreeWidget tree;
    // deep has three TABs under a level-0 line but lands at level 1, and b with one TAB becomes
    // its sibling, not its child.
    vm::treetext::loadFromBytes(&tree, "a\n\t\t\tdeep\n\tb\n\n");
    // The damaged line hangs under the line before it; the empty line is a node.
    EXPECT_EQ(texts(tree), QStringList({"a", "deep", "b", ""}));
    const auto nodes = vm::treetext::nodes(&tree);
    EXPECT_EQ(nodes[1]->parent(), nodes[0]);
    EXPECT_EQ(nodes[2]->parent(), nodes[0]);
    EXPECT_EQ(nodes[3]->parent(), nullptr);
}

TEST(TreeText, MissingFileIsTheFileErrorAndKeepsTheTree)
{
    QTreeWidget tree;
    vm::treetext::loadFromBytes(&tree, "keep\n");
    try {
        // The file does not exist: the error has to name it, and the tree loaded before has to
        // stay.
        vm::treetext::loadFromFile(&tree, tmpDir() + "/nincs.dat");
        FAIL() << "no error";
    } catch (const vm::FileOpenError &e) {
        EXPECT_NE(std::string(e.what()).find("nincs.dat"), std::string::npos) << e.what();
    }
    EXPECT_EQ(texts(tree), QStringList({"keep"}));
}

TEST(TreeText, SaveWritesTabsAndCrLfAndLoadsBack)
{
    QTreeWidget tree;
    const std::string bytes = vm::text::cp("Fő\r\n\tÁg\r\n\t\tLevél\r\n\tMásik\r\n");
    vm::treetext::loadFromBytes(&tree, bytes);
    // toBytes writes TABs and a CR LF after every line, the last one included, so it gives back
    // the input byte for byte.
    EXPECT_EQ(vm::treetext::toBytes(&tree), bytes);

    const std::string path = tmpDir() + "/save.tre";
    std::string error;
    ASSERT_TRUE(vm::treetext::saveToFile(&tree, path, &error)) << error;
    // value_or("") turns a failed read into a failed comparison instead of a crash.
    EXPECT_EQ(vm::files::readAll(path).value_or(""), bytes);

    QTreeWidget back;
    vm::treetext::loadFromFile(&back, path);
    EXPECT_EQ(texts(back), texts(tree));
}

TEST(TreeText, SelectNodeOpensItsParents)
{
    QTreeWidget tree;
    vm::treetext::loadFromBytes(&tree, "a\n\tb\n\t\tc\nd\n");
    // Collapsed first, so the expanded parents checked below can only come from selectNode.
    tree.collapseAll();
    QTreeWidgetItem *c = vm::treetext::nodeAt(&tree, 2);
    vm::treetext::selectNode(&tree, c);
    EXPECT_EQ(tree.currentItem(), c);
    EXPECT_TRUE(c->isSelected());
    EXPECT_TRUE(c->parent()->isExpanded());
    EXPECT_TRUE(c->parent()->parent()->isExpanded());

    // A null node leaves no item selected.
    vm::treetext::selectNode(&tree, nullptr);
    EXPECT_TRUE(tree.selectedItems().isEmpty());
}
