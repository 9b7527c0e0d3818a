#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// The cash drawer on the receipt printer's drawer connector, opened by a pulse command sent as
// one line through the ticket port. Only the Epson TM-U 300 gets its own pulse times.
class CashDrawer {
public:
    // Compared exactly, case and blanks included, as the host stores it in CONFIG.MODELO_EPSON.
    static inline const QString kModeloTmU300 = QStringLiteral("TM-U 300");

    // `modeloEpson` is CONFIG.MODELO_EPSON as read; `timeout` is the ticket port's.
    CashDrawer(QString puertoTicket, std::chrono::milliseconds timeout, QString modeloEpson);

    // ESC p for the model, without the line end: pin 2 with 25 and 250 units for the TM-U 300;
    // for any other model the CR LF that follows on the line stands as the two pulse times.
    static QByteArray command(const QString& modeloEpson);

    // Opens the port (emptying a ticket file), writes the command line and closes it. Port
    // failures throw RedTevoError and nothing is sent.
    void AbreCajon() const;

private:
    QString m_puertoTicket;
    std::chrono::milliseconds m_timeout;
    QString m_modeloEpson;
};
