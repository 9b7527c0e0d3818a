/*
 * Keeps two label trees, one for each kind of answer, plus the lookups the flows run on them. The
 * lecturaServicios switch picks both the tree ParseXML rebuilds and the tree valornodo and
 * valorNodoChild search. So it must be set the same way when an answer is parsed and when it is
 * read.
 */
#include "ResponseReader.h"

#include "Clock.h"

ResponseReader::ResponseReader(const Clock& clock, const WorkstationFormats& formats)
    : m_clock(clock)
    , m_formats(formats)
{
}

bool ResponseReader::sameName(const QString& a, const QString& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    // Subtracting 32 maps a to z onto A to Z. The length check above lets this index-by-index loop
    // cover both whole names.
    const auto fold = [](QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

void ResponseReader::ParseXML(const pugi::xml_node& root)
{
    (lecturaServicios ? m_services : m_normal).rebuild(root);
}

QString ResponseReader::valornodo(const QString& name) const
{
    const ResponseTree& tree = selected();
    QString result;
    for (int i = 0; i < tree.size(); ++i) {
        if (!sameName(tree.node(i).label, name) || insideItem(tree, i)) {
            continue;
        }
        result = tree.firstChildLabel(i);
        // On the services tree the loop stops at the first match that has children. On the normal
        // tree it keeps going, so a later match overwrites the result, with an empty string when
        // that later node has no children.
        if (lecturaServicios && tree.node(i).childCount > 0) {
            break;
        }
    }
    return result;
}

bool ResponseReader::insideItem(const ResponseTree& tree, int index)
{
    for (int parent = tree.node(index).parent; parent >= 0; parent = tree.node(parent).parent) {
        if (sameName(tree.node(parent).label, QStringLiteral("Item"))) {
            return true;
        }
    }
    return false;
}

QString ResponseReader::valorNodoChild(const QString& name) const
{
    const ResponseTree& tree = selected();
    for (int i = 0; i < tree.size(); ++i) {
        if (sameName(tree.node(i).label, name)) {
            // Take an item Nombre(Saldo), Valor(100) and search for the text Saldo: i is that
            // text, i+1 is the Valor element and i+2 is its text 100.
            return i + 2 < tree.size() ? tree.node(i + 2).label : QString();
        }
    }
    return {};
}

QString ResponseReader::obtenerCantidadDelNodo(const QString& name) const
{
    int count = 0;
    QString values;
    for (int i = 0; i < m_services.size(); ++i) {
        if (sameName(m_services.node(i).label, name)) {
            // With no match this yields "0/". A match with no children adds an empty value, so
            // matches holding A and nothing give "2/A//".
            values += m_services.firstChildLabel(i) + u'/';
            ++count;
        }
    }
    return QString::number(count) + u'/' + values;
}

QString ResponseReader::hora() const
{
    const QDateTime now = m_clock.now();
    const QChar d = m_formats.dateSeparator;
    const QChar t = m_formats.timeSeparator;
    return now.toString(QStringLiteral("dd'%1'MM'%1'yy hh'%2'mm'%2'ss' - '").arg(d).arg(t));
}
