#pragma once

#include <QString>

// The names the history grids and reports show for the codes the journals store.
// Each gives an empty text for a code it does not know.
class CodeTables {
public:
    static QString carrierName(int code);
    static QString serviceName(int code);
    // Matches the code the service returned or the type's name, exactly (case included).
    static QString keyTypeName(const QString& stored);
    static QString monthName(int month);
    static QString transactionKindName(const QString& stored);
};
