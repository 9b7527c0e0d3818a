#pragma once

#include <QHash>
#include <QString>

// A name computed from a field before each data row prints, like the report script of the host's
// templates: the field's value chooses a text; an unmatched value shows either the field itself
// or nothing.
struct ReportLookup {
    QString name;
    QString field;
    QHash<QString, QString> cases;
    bool otherwiseField = false;
};
