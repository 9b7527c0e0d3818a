#include "ResponseTreeView.h"

#include "ResponseTree.h"

#include <QTreeWidget>

#include <vector>

void ResponseTreeView::mirror(const ResponseTree& tree, QTreeWidget& view)
{
    // Qt deletes an item's children recursively, one frame per level; the tree refuses answers
    // nested more than ResponseTree::kMaxLevels deep, which keeps that well within the stack.
    view.clear();
    // Nodes come parents first, so each one's parent item already exists.
    std::vector<QTreeWidgetItem*> items(static_cast<std::size_t>(tree.size()), nullptr);
    for (int i = 0; i < tree.size(); ++i) {
        const ResponseTree::Node& node = tree.node(i);
        auto* item = node.parent < 0 ? new QTreeWidgetItem(&view)
                                     : new QTreeWidgetItem(items[static_cast<std::size_t>(node.parent)]);
        item->setText(0, node.label);
        items[static_cast<std::size_t>(i)] = item;
    }
}
