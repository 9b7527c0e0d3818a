#pragma once

#include <QHash>
#include <QString>

// A name computed from a field before each data row prints, like the report script of the host's
// templates: the field's value chooses a text; an unmatched value either shows the field itself
// or keeps what the previous row set.
struct ReportLookup {
    QString name;
    QString field;
    QHash<QString, QString> cases;
    bool otherwiseField = false;
};
