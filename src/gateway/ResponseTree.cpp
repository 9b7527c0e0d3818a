#include "ResponseTree.h"

#include "CodePage.h"

#include <pugixml.hpp>

namespace {

// What the host's programs would show: only characters its code page has.
QString inHostCodePage(const char* utf8)
{
    const QString text = QString::fromUtf8(utf8);
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            return CodePage::fromWindows1252(CodePage::toWindows1252(text));
        }
    }
    return text;
}

} // namespace

void ResponseTree::rebuild(const pugi::xml_node& root)
{
    m_nodes.clear();
    const int top = add(QString::fromUtf8(root.name()), -1);
    addChildren(root, top);
}

int ResponseTree::add(const QString& label, int parent)
{
    m_nodes.push_back({label, parent, 0});
    if (parent >= 0) {
        ++m_nodes[static_cast<std::size_t>(parent)].childCount;
    }
    return static_cast<int>(m_nodes.size()) - 1;
}

void ResponseTree::addChildren(const pugi::xml_node& element, int parent)
{
    for (const pugi::xml_node& child : element.children()) {
        switch (child.type()) {
        case pugi::node_element:
            addChildren(child, add(QString::fromUtf8(child.name()), parent));
            break;
        case pugi::node_pcdata:
            add(inHostCodePage(child.value()), parent);
            break;
        case pugi::node_comment:
            add(QStringLiteral("#comment"), parent);
            break;
        case pugi::node_cdata:
            add(QStringLiteral("#cdata-section"), parent);
            break;
        default:
            break;
        }
    }
}

QString ResponseTree::firstChildLabel(int index) const
{
    // In tree order a node's first child, when it has one, is the very next node.
    return node(index).childCount > 0 ? node(index + 1).label : QString();
}
