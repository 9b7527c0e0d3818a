#include "ResponseTree.h"

#include "CodePage.h"
#include "GatewayError.h"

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
    std::vector<Node> nodes;
    const auto add = [&nodes](const QString& label, int parent) {
        nodes.push_back({label, parent, 0});
        if (parent >= 0) {
            ++nodes[static_cast<std::size_t>(parent)].childCount;
        }
        return static_cast<int>(nodes.size()) - 1;
    };
    add(QString::fromUtf8(root.name()), -1);

    // A walk in document order without recursion: a hostile answer may nest millions of levels
    // within the size allowed, far more than the stack holds frames.
    int parent = 0;
    int level = 2; // of the nodes under `parent`; the root element is level 1
    pugi::xml_node node = root.first_child();
    while (node) {
        switch (node.type()) {
        case pugi::node_element: {
            if (level > kMaxLevels) {
                throw GatewayError(
                    QStringLiteral("La respuesta del servicio excede el anidamiento permitido (%1 niveles).")
                        .arg(kMaxLevels));
            }
            const int added = add(QString::fromUtf8(node.name()), parent);
            if (node.first_child()) {
                parent = added;
                ++level;
                node = node.first_child();
                continue;
            }
            break;
        }
        case pugi::node_pcdata:
            add(inHostCodePage(node.value()), parent);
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
        // On to the next sibling, climbing out of every element whose children are all done.
        while (!node.next_sibling() && node.parent() != root) {
            node = node.parent();
            parent = nodes[static_cast<std::size_t>(parent)].parent;
            --level;
        }
        node = node.next_sibling();
    }
    m_nodes = std::move(nodes);
}

QString ResponseTree::firstChildLabel(int index) const
{
    // In tree order a node's first child, when it has one, is the very next node.
    return node(index).childCount > 0 ? node(index + 1).label : QString();
}
