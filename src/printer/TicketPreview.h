#pragma once

#include "CodePage.h"

#include <QByteArray>
#include <QString>

// Shows what a 40-column ESC/POS receipt printer set to a character table prints from a byte
// stream, so a cashier or a test can read a ticket file. Every printed row starts with a
// five-column gutter: "[2x] " for a double-height row, "[??] " for a row that held control
// bytes the preview does not know ("[2x?]" for both), blanks otherwise. A row longer than 40
// columns wraps as on the paper; the partial cut and the drawer pulse get rows of their own.
class TicketPreview {
public:
    static inline const QString kCutRow = QStringLiteral("-------- corte --------");
    static inline const QString kDrawerRow = QStringLiteral("-------- cajón --------");

    // One row per printed line, each ended by "\n", trailing blanks dropped.
    static QString render(const QByteArray& printed, CodePage::Table table = CodePage::Table::Cp437);
};
