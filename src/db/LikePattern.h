#pragma once

#include <QString>

// What a cashier types into a history filter, looked for as it stands inside a column: a "like"
// parameter whose own wildcards are escaped, for a condition that ends in kEscape.
class LikePattern {
public:
    static inline const QString kEscape = QStringLiteral(" escape '\\'");

    // Any text holding `typed`: "%" and "_" in it are no wildcards.
    static QString containing(QString typed);
};
