#include "platform/treetext.h"

#include "platform/files.h"
#include "platform/itemviews.h"
#include "platform/text.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cerrno>

namespace vm::treetext {

void loadFromFile(QTreeWidget *tree, std::string_view path)
{
    const std::string resolved = files::resolve(path);
    errno = 0;
    const auto bytes = files::readAll(resolved);
    if (!bytes)
        throw fileOpenError(std::string(path));
    loadFromBytes(tree, *bytes);
}

void loadFromBytes(QTreeWidget *tree, std::string_view bytes)
{
    // Build the whole tree detached from the view, then hand the top-level
    // nodes over in one call: a view that learns of each node singly is slow
    // for the larger trees (tens of thousands of lines).
    QList<QTreeWidgetItem *> top;
    std::vector<QTreeWidgetItem *> path;   // path[d]: the last node of depth d

    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        pos = next;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        std::size_t indent = 0;
        while (indent < line.size() && (line[indent] == '\t' || line[indent] == ' '))
            ++indent;
        // A jump of more than one level can only come from a damaged file;
        // the line still becomes the next node, under the line before it.
        const std::size_t level = std::min(indent, path.size());

        auto *item = new QTreeWidgetItem(QStringList(text::fromCp1250(line.substr(indent))));
        if (level == 0)
            top.append(item);
        else
            path[level - 1]->addChild(item);
        path.resize(level);
        path.push_back(item);
    }

    tree->clear();
    tree->addTopLevelItems(top);
}

std::string toBytes(const QTreeWidget *tree)
{
    std::string out;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        out.append(static_cast<std::size_t>(depth(*it)), '\t');
        out += text::toCp1250((*it)->text(0));
        out += "\r\n";
    }
    return out;
}

bool saveToFile(const QTreeWidget *tree, std::string_view path, std::string *error)
{
    return files::replaceFile(files::resolve(path), toBytes(tree), error);
}

std::vector<QTreeWidgetItem *> nodes(const QTreeWidget *tree)
{
    std::vector<QTreeWidgetItem *> out;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        out.push_back(*it);
    return out;
}

QTreeWidgetItem *nodeAt(const QTreeWidget *tree, int index)
{
    if (index < 0)
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        if (index-- == 0)
            return *it;
    return nullptr;
}

int depth(const QTreeWidgetItem *item)
{
    int d = 0;
    for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        ++d;
    return d;
}

int absoluteIndex(const QTreeWidgetItem *item)
{
    if (!item || !item->treeWidget())
        return -1;
    int index = 0;
    for (QTreeWidgetItemIterator it(item->treeWidget()); *it; ++it, ++index)
        if (*it == item)
            return index;
    return -1;
}

void selectNode(QTreeWidget *tree, QTreeWidgetItem *item)
{
    if (!item) {
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
        return;
    }
    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    tree->setCurrentItem(item);
    scrollToCurrent(tree);
}

} // namespace vm::treetext
