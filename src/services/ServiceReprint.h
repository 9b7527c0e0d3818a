#pragma once

#include "ServiceJournalRow.h"
#include "ServiceReceipts.h"

#include <QString>

// The service history's reprint of one journal row: a "Pago" row prints its service's payment
// receipt, a "Reversion" row its reversal receipt. Any other kind of row, the dormant Tigo
// service and an operation the network refused print nothing, and the cashier is told why
// under the title kTitle with an error icon.
class ServiceReprint {
public:
    static inline const QString kTitle = QStringLiteral("Ticket no disponible.");
    static inline const QString kOnlyPaymentsOrReversals
        = QStringLiteral("Solo se pueden emitir tickets correspondientes a \"Pagos\" ó \"Reversiones\".");
    static inline const QString kNotSuccessful
        = QStringLiteral("La operación seleccionada no fue exitosa; no tiene ticket.");

    explicit ServiceReprint(ServiceJournalRow row);

    // Why the row gets no receipt; empty when it gets one.
    QString refusal() const { return m_refusal; }
    // The row's receipt. A refused row throws RedTevoError with the refusal.
    Ticket receipt(const ServiceReceipts& receipts) const;

private:
    ServiceJournalRow m_row;
    ServiceReceipts::Layout m_layout = nullptr;
    bool m_reversion = false;
    QString m_refusal;
};
