#pragma once

#include "Ticket.h"
#include "WorkstationFormats.h"

#include <QString>

#include <chrono>

class Clock;
class ServiceJournalRow;

// The customer's 40-column receipt of a collected bill, or of its reversal, one layout per
// service. Each is built whole from one journal row, so nothing reaches the port before the
// receipt is complete, and a money value that does not convert is printed as stored (the log
// says so) instead of stopping the receipt halfway. The flag `reversion` chooses the reversal
// variant. Header date and time are those of the printing, on a reprint too.
class ServiceReceipts {
public:
    // `entidad`: RED_TEVO_ENTIDAD of the configuration row, printed after the collection point.
    ServiceReceipts(QString entidad, const WorkstationFormats& formats, const Clock& clock);

    Ticket EmitirTicketTelefonoCS(const ServiceJournalRow& row, bool reversion) const;
    Ticket EmitirTicketElectricidadCS(const ServiceJournalRow& row, bool reversion) const;
    Ticket EmitirTicketAgua(const ServiceJournalRow& row, bool reversion) const;
    Ticket EmitirTicketElectricidadESPH(const ServiceJournalRow& row, bool reversion) const;
    Ticket EmitirTicketAguaESPH(const ServiceJournalRow& row, bool reversion) const;
    Ticket EmitirTicketJASEC(const ServiceJournalRow& row, bool reversion) const;
    Ticket EmitirTicketCNFL(const ServiceJournalRow& row, bool reversion) const;
    // Tigo is a dormant service whose rows hold only the columns every payment writes, so its
    // receipt prints only those.
    Ticket EmitirTicketTigo(const ServiceJournalRow& row, bool reversion) const;

    using Layout = Ticket (ServiceReceipts::*)(const ServiceJournalRow& row, bool reversion) const;
    // The receipt of `row` in the layout of `servicio`, printed on the ticket port; nothing for a
    // code without a layout.
    void send(int servicio, const ServiceJournalRow& row, bool reversion, const QString& puertoTicket,
        std::chrono::milliseconds timeout) const;
    // The layout of a service code (COD_SERVICIO); nullptr for a code that has none.
    static Layout layoutFor(const QString& codServicio);

    // "Enero" to "Diciembre" for a whole number from 1 to 12, an empty text for any other whole
    // number; a text that is not a whole number comes back as it is.
    static QString NombreMes(const QString& mesCobro);

    // One layout's fixed parts, defined beside the eight layouts.
    struct Form;

private:
    Ticket print(const Form& form, const ServiceJournalRow& row, bool reversion) const;
    QByteArray amount(
        const Ticket& ticket, const Form& form, const QString& column, const QString& stored, bool formatted) const;

    QString m_entidad;
    WorkstationFormats m_formats;
    const Clock& m_clock;
};
