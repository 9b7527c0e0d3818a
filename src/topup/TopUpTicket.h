#pragma once

#include "Ticket.h"

#include "FieldValue.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class DataSet;
struct WorkstationFormats;

// The customer's 40-column receipt of a top-up sale.
class TopUpTicket {
public:
    struct Sale {
        int carrierIndex = 0; // position in the carrier list: KOLBI, TUYO, FULLMOVIL
        QString amount; // as typed or chosen
        QString telephone;
        int voucher = 0;
        QString seller;
        QDateTime moment;
    };

    // What the host's configuration row says about the receipt.
    struct Header {
        QString serviceUser; // RED_TEVO_USUARIO
        QString entityName; // RED_TEVO_NOMBRE_ENTIDAD
        QString firstStyle; // ESTILO_ENC_1
        QString secondStyle; // ESTILO_ENC_2

        static Header from(const DataSet& TConfig);
    };

    // A column of the journal row to print again, by name.
    using RowField = std::function<FieldValue(const QString& column)>;

    static Ticket EmitirTicket(const Sale& sale, const Header& header, const WorkstationFormats& formats);
    // The same ticket printed again from a journal row: its own carrier, amount, date, seller,
    // voucher and telephone, and no time line.
    static Ticket reprint(const RowField& row, const Header& header, const WorkstationFormats& formats);
    static QString carrierName(int carrierIndex);

private:
    struct Lines {
        int carrierIndex;
        QString amount;
        QString telephone;
        QString voucher;
        QString seller;
        QString date;
        std::optional<QString> time;
    };
    static Ticket build(const Lines& lines, const Header& header, const WorkstationFormats& formats);
};
