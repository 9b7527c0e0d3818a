#pragma once

#include <QString>

#include <vector>

namespace pugi {
class xml_node;
}

// A service answer as an ordered tree of labels: element names as written (prefix included),
// texts in the host's code page, "#comment" and "#cdata-section" for those nodes. Nodes are
// kept in tree order (a node, its children, then its next sibling).
class ResponseTree {
public:
    struct Node {
        QString label;
        int parent = -1;
        int childCount = 0;
    };

    // Elements nested deeper than this are refused: no answer of the network comes near it, and
    // the window's tree views handle their items recursively.
    static constexpr int kMaxLevels = 64;

    // Replaces the whole tree by the answer whose root element is given. Throws a GatewayError,
    // and keeps the tree it had, when elements are nested more than kMaxLevels deep.
    void rebuild(const pugi::xml_node& root);

    bool isEmpty() const { return m_nodes.empty(); }
    int size() const { return static_cast<int>(m_nodes.size()); }
    const Node& node(int index) const { return m_nodes.at(static_cast<std::size_t>(index)); }
    // The label of the node's first child; empty when it has none.
    QString firstChildLabel(int index) const;

private:
    std::vector<Node> m_nodes;
};
