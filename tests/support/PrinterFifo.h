#pragma once

#include <QString>

// A named pipe standing as the ticket port of a printer that misbehaves: no reader at all (a
// printer that is not there), or a reader that never reads (a printer offline or out of paper),
// with the pipe's buffer already full when the printer must take nothing more.
class PrinterFifo {
public:
    enum class Reader { None, NeverReads, NeverReadsAndFull };

    PrinterFifo(QString path, Reader reader);
    ~PrinterFifo();
    PrinterFifo(const PrinterFifo&) = delete;
    PrinterFifo& operator=(const PrinterFifo&) = delete;

    QString path() const { return m_path; }
    // The printer goes away: its end of the pipe is closed.
    void dropReader();

private:
    QString m_path;
    int m_readEnd = -1;
};
