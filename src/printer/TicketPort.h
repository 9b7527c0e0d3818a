#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>

class IniFile;

// The channel to the station's receipt printer: the name in `puertoTicket`, a device such as
// /dev/usb/lp0 or /dev/ttyS0, or a plain file (relative to the working directory) that then
// holds the last ticket only. Every step is checked at once; a failure throws RedTevoError
// naming the port and the system's reason. A printer that is offline, out of paper or gone never
// holds the window: the port waits at most its time-out for the device to take more bytes.
class TicketPort {
public:
    static inline const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
    static constexpr std::chrono::seconds kDefaultTimeout {10};

    // Section "Ticket", key "TiempoEspera" of datos.ini: whole seconds; anything else, or nothing,
    // is the default.
    static std::chrono::milliseconds timeoutFrom(const IniFile& settings);

    TicketPort(QString puertoTicket, std::chrono::milliseconds timeout);
    // Releases a port left open by a failed write; that failure has already been thrown.
    ~TicketPort();
    TicketPort(const TicketPort&) = delete;
    TicketPort& operator=(const TicketPort&) = delete;

    QString name() const { return m_name; }
    bool isOpen() const { return m_fd >= 0; }

    // Creates the target or empties it, for writing. A device that is not there, or a pipe that
    // nobody reads, fails here at once instead of waiting for it.
    void open();
    // The bytes followed by CR LF, handed to the system before it returns. A device that takes
    // nothing for the whole time-out fails the line, even when part of it already went out.
    void writeLine(const QByteArray& bytes);
    void close();

    // Open, every line, close. A failed write stops there: what was written stays written and
    // the port is released.
    void send(const QList<QByteArray>& lines);

private:
    // Until the device can take bytes again; past `deadline` the write fails.
    void waitUntilWritable(std::chrono::steady_clock::time_point deadline);
    [[noreturn]] void fail(const QString& what, int error);

    QString m_name;
    std::chrono::milliseconds m_timeout;
    int m_fd = -1;
};
