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

    // Replaces the whole tree by the answer whose root element is given.
    void rebuild(const pugi::xml_node& root);

    bool isEmpty() const { return m_nodes.empty(); }
    int size() const { return static_cast<int>(m_nodes.size()); }
    const Node& node(int index) const { return m_nodes.at(static_cast<std::size_t>(index)); }
    // The label of the node's first child; empty when it has none.
    QString firstChildLabel(int index) const;

private:
    void addChildren(const pugi::xml_node& element, int parent);
    int add(const QString& label, int parent);

    std::vector<Node> m_nodes;
};
