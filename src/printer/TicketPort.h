#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The channel to the station's receipt printer: the name in `puertoTicket`, a device such as
// /dev/usb/lp0 or /dev/ttyS0, or a plain file (relative to the working directory) that then
// holds the last ticket only. Every step is checked at once; a failure throws RedTevoError
// naming the port and the system's reason.
class TicketPort {
public:
    static inline const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

    explicit TicketPort(QString puertoTicket);
    // Releases a port left open by a failed write; that failure has already been thrown.
    ~TicketPort();
    TicketPort(const TicketPort&) = delete;
    TicketPort& operator=(const TicketPort&) = delete;

    QString name() const { return m_name; }
    bool isOpen() const { return m_fd >= 0; }

    // Creates the target or empties it, for writing.
    void open();
    // The bytes followed by CR LF, handed to the system before it returns.
    void writeLine(const QByteArray& bytes);
    void close();

    // Open, every line, close. A failed write stops there: what was written stays written and
    // the port is released.
    void send(const QList<QByteArray>& lines);

private:
    [[noreturn]] void fail(const QString& what, int error);

    QString m_name;
    int m_fd = -1;
};
