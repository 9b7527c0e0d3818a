#pragma once

#include "ResponseTree.h"
#include "WorkstationFormats.h"

class Clock;

// The two trees of the last answers (one for top-ups, one for public services) and the readers
// the flows use to take values out of them by name.
class ResponseReader {
public:
    ResponseReader(const Clock& clock, const WorkstationFormats& formats);

    // Selects the services tree; set by the services tab while it works.
    bool lecturaServicios = false;

    void ParseXML(const pugi::xml_node& root);
    // Services tree: the first matching element with content; normal tree: the last match.
    // Nothing inside an additional-data Item counts: every Item holds a "Nombre", and the
    // customer's name must never be an item's. Items are read by their name, below.
    QString valornodo(const QString& name) const;
    // The label two places after the first match: the value of a name/value item.
    QString valorNodoChild(const QString& name) const;
    // "count/value/value/..." over the services tree, whatever the switch says.
    QString obtenerCantidadDelNodo(const QString& name) const;
    // "dd/mm/yy hh:MM:ss - " with the workstation's separators: the start of every log line.
    QString hora() const;

    const ResponseTree& TreeView1() const { return m_normal; }
    const ResponseTree& TreeView2() const { return m_services; }

    // Names compare with only the letters a to z folded; accented letters stay as they are.
    static bool sameName(const QString& a, const QString& b);

private:
    static bool insideItem(const ResponseTree& tree, int index);
    const ResponseTree& selected() const { return lecturaServicios ? m_services : m_normal; }

    const Clock& m_clock;
    WorkstationFormats m_formats;
    ResponseTree m_normal;
    ResponseTree m_services;
};
