// Tree views loaded from indented text files (the ATC, contraindication,
// side-effect and BNO trees).
#include "fuzzsupport.h"

#include "platform/treetext.h"

#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// One tree item: its column-0 text and how many ancestors it has.
struct Node {
    QString text;
    int depth;
    bool operator==(const Node &) const = default;
};

// Flattens the tree in the order of treetext::nodes. Depth is counted by walking parents, so
// top-level items have depth 0.
std::vector<Node> shape(const QTreeWidget &tree)
{
    std::vector<Node> out;
    for (const QTreeWidgetItem *item : vm::treetext::nodes(&tree)) {
        int depth = 0;
        for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            ++depth;
        out.push_back({item->text(0), depth});
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The last argument 0 keeps any platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Widgets need a QApplication. The static one lives for the whole process.
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input = vmfuzz::bytes(data, size);
    QTreeWidget tree;
    vm::treetext::loadFromBytes(&tree, input);
    const std::vector<Node> first = shape(tree);

    // Every line is one node, in file order.
    std::size_t lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
    // A last line without a newline still counts. For example, "a\nb" has one newline, which makes
    // 2 lines.
    if (!input.empty() && input.back() != '\n')
        ++lines;
    vmfuzz::check(first.size() == lines, "one node per line");
    for (std::size_t i = 0; i < first.size(); ++i)
        vmfuzz::check(vm::treetext::absoluteIndex(vm::treetext::nodeAt(&tree, static_cast<int>(i)))
                          == static_cast<int>(i),
                      "absolute index is the line number");

    // What we save loads back as the same tree.
    QTreeWidget again;
    // The tree is saved to bytes and loaded into a second widget. The shapes must match item for
    // item, depth included.
    vm::treetext::loadFromBytes(&again, vm::treetext::toBytes(&tree));
    vmfuzz::check(shape(again) == first, "a saved tree loads back unchanged");
    return 0;
}
