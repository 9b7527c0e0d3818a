#pragma once

class QTreeWidget;
class ResponseTree;

// Copies a response tree into one of the window's hidden tree views: the window keeps the last
// answer of each service there, as the module always has, though the flows read the reader's.
class ResponseTreeView {
public:
    static void mirror(const ResponseTree& tree, QTreeWidget& view);
};
