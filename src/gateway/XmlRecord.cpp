#include "XmlRecord.h"

void XmlRecord::addText(pugi::xml_node parent, const char* name, const QString& value)
{
    parent.append_child(name).text().set(value.toUtf8().constData());
}

QString XmlRecord::text(const pugi::xml_node& record, const char* name)
{
    return QString::fromUtf8(record.child(name).child_value());
}
