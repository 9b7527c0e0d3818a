#pragma once

#include <QList>
#include <QString>

#include <pugixml.hpp>

// Writing and reading the fields of a document-style record: one child element per field,
// named as the field, in the declared order; a list is its elements repeated inline.
class XmlRecord {
public:
    static void addText(pugi::xml_node parent, const char* name, const QString& value);
    // The first child element with that name, whatever prefix the answer gives it; null when absent.
    static pugi::xml_node child(const pugi::xml_node& record, const char* name);
    // The text of that child; empty when absent.
    static QString text(const pugi::xml_node& record, const char* name);
    // Whether an element's name, without its prefix, is `name`.
    static bool named(const pugi::xml_node& element, const char* name);

    template <typename Record> static void addList(pugi::xml_node parent, const char* name, const QList<Record>& items)
    {
        for (const Record& item : items) {
            item.write(parent.append_child(name));
        }
    }

    template <typename Record> static QList<Record> readList(const pugi::xml_node& parent, const char* name)
    {
        QList<Record> items;
        for (const pugi::xml_node& element : parent.children()) {
            if (named(element, name)) {
                items.append(Record::read(element));
            }
        }
        return items;
    }
};
