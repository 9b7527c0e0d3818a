/*
 * Writes one text child per field and finds a record's fields by local name, whatever namespace
 * prefix the answer puts on them.
 */
#include "XmlRecord.h"

#include <cstring>

void XmlRecord::addText(pugi::xml_node parent, const char* name, const QString& value)
{
    parent.append_child(name).text().set(value.toUtf8().constData());
}

bool XmlRecord::named(const pugi::xml_node& element, const char* name)
{
    const char* full = element.name();
    // Only the part after the last colon is compared, so "ns:Total" and "Total" both match
    // "Total".
    const char* colon = std::strrchr(full, ':');
    return std::strcmp(colon != nullptr ? colon + 1 : full, name) == 0;
}

pugi::xml_node XmlRecord::child(const pugi::xml_node& record, const char* name)
{
    for (const pugi::xml_node& element : record.children()) {
        if (element.type() == pugi::node_element && named(element, name)) {
            return element;
        }
    }
    return {};
}

QString XmlRecord::text(const pugi::xml_node& record, const char* name)
{
    // An absent field gives a null node, whose child_value is empty in pugixml, hence the empty
    // string.
    return QString::fromUtf8(child(record, name).child_value());
}
