/*
 * Tests TicketPort, which opens a print port by path, writes ticket lines and closes it, turning
 * every failure into a RedTevoError that names the port and the system's reason. The fixture moves
 * the working folder into a temporary one, so relative names like TICKET.TXT are made there. Cases
 * cover a file replaced by each send, text encoded in the printer's table, failed opens and
 * writes, and FIFOs whose reader is missing, stalled or gone. After any failure the port must be
 * closed.
 */
#include "PrinterFifo.h"
#include "RedTevoError.h"
#include "Ticket.h"
#include "TicketLayout.h"
#include "TicketPort.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// The C library's text for an errno value, decoded in the locale, as the expected error messages
// embed it.
QString reason(int error)
{
    return QString::fromLocal8Bit(std::generic_category().message(error));
}

// Runs the test in its own folder, so relative port names land there.
class TicketPortTest : public ::testing::Test {
protected:
    // The old folder is saved before switching, so TearDown can give it back to the later tests in
    // the same process.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    QTemporaryDir m_dir;
    QString m_previous;
};

// What addEnd appends: nine lines of a blank and CR LF, then the command the preview shows as a
// cut.
const QByteArray kEnd = " \r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\n\x1B\x69\r\n"_ba;

} // namespace

TEST_F(TicketPortTest, AFileHoldsOnlyTheLastTicketWithItsEnd)
{
    Ticket first;
    first.addCentred(u"Primer tiquete, el más largo de los dos"_s)
        .addSeparator()
        .addText(u"Cédula Nº 1"_s)
        .addSeparator()
        .addEnd();
    Ticket second;
    second.addLine(TicketLayout::doubleHeightLine("Tuyo Prepago")).addSeparator().addEnd();

    // Two separate ports on the same name. Only the second ticket may be left in the file, so each
    // send truncates.
    TicketPort(u"TICKET.TXT"_s, TicketPort::kDefaultTimeout).send(first.lines());
    TicketPort(u"TICKET.TXT"_s, TicketPort::kDefaultTimeout).send(second.lines());

    // Centring the 15 bytes of start command and text gives 12 blanks; the separator is 40 dashes.
    const QByteArray expected
        = QByteArray(12, ' ') + "\x1B\x21\x10Tuyo Prepago\x1B\x21\x01\r\n" + QByteArray(40, '-') + "\r\n" + kEnd;
    EXPECT_EQ(contents(m_dir.filePath(u"TICKET.TXT"_s)), expected);
    // The file equals Ticket::bytes, so the port adds nothing of its own.
    EXPECT_EQ(second.bytes(), expected);
}

TEST_F(TicketPortTest, TextReachesThePortInThePrintersTable)
{
    const struct {
        CodePage::Table table;
        QByteArray bytes;
    } cases[] = {
        // Out of the box the printer prints code page 437.
        {CodePage::Table::Cp437,
            "C\x82"
            "dula N\xA7 \x9B\r\n"_ba},
        {CodePage::Table::Windows1252,
            "C\xE9"
            "dula N\xBA \xA2\r\n"_ba},
    };
    for (const auto& c : cases) {
        TicketPort port(u"TICKET.TXT"_s, TicketPort::kDefaultTimeout);
        port.open();
        // Only the text line is written; writeLine adds its CR LF.
        port.writeLine(Ticket(c.table).addText(u"Cédula Nº ¢"_s).lines().front());
        port.close();
        EXPECT_EQ(contents(u"TICKET.TXT"_s), c.bytes);
    }
}

TEST_F(TicketPortTest, APortThatCannotBeOpenedIsNamedWithTheSystemsReason)
{
    // The folder "no-existe" is never made, so the open fails with ENOENT.
    const QString port = m_dir.filePath(u"no-existe/TICKET.TXT"_s);
    try {
        TicketPort(port, TicketPort::kDefaultTimeout).send({"x"_ba});
        FAIL() << "no error";
    } catch (const RedTevoError& error) {
        EXPECT_EQ(error.text(), u"No se pudo abrir el puerto de impresión \"%1\": %2"_s.arg(port, reason(ENOENT)));
    }
    EXPECT_FALSE(QFile::exists(port));
}

TEST_F(TicketPortTest, AFailedWriteStopsTheTicketAndReleasesThePort)
{
    // /dev/full takes the open and refuses every write, as a printer that went away does.
    TicketPort port(u"/dev/full"_s, TicketPort::kDefaultTimeout);
    try {
        port.send(Ticket().addText(u"uno"_s).addEnd().lines());
        FAIL() << "no error";
    } catch (const RedTevoError& error) {
        EXPECT_EQ(
            error.text(), u"No se pudo escribir en el puerto de impresión \"/dev/full\": %1"_s.arg(reason(ENOSPC)));
    }
    // The port must be released even though the write failed part way through the ticket.
    EXPECT_FALSE(port.isOpen());
}

TEST_F(TicketPortTest, APrinterThatTakesNothingFailsInsteadOfHoldingTheWindow)
{
    using namespace std::chrono_literals;
    const QList<QByteArray> ticket = Ticket().addText(u"Recarga"_s).addEnd().lines();
    // Each case pairs a FIFO reader behaviour with the step that must fail ("abrir" or "escribir
    // en") and its errno.
    const struct {
        const char* name;
        PrinterFifo::Reader reader;
        QList<QByteArray> lines;
        QString what;
        int error;
    } cases[] = {
        // Nobody at the other end: known at once.
        {"not there", PrinterFifo::Reader::None, ticket, u"abrir"_s, ENXIO},
        {"takes nothing more", PrinterFifo::Reader::NeverReadsAndFull, ticket, u"escribir en"_s, ETIMEDOUT},
        // Part of the line went out, the rest never does.
        {"stops in the middle of a line", PrinterFifo::Reader::NeverReads, {QByteArray(256 * 1024, 'x')},
            u"escribir en"_s, ETIMEDOUT},
    };
    for (const auto& c : cases) {
        const PrinterFifo printer(m_dir.filePath(QString::fromLatin1(c.name)), c.reader);
        // A 300 ms time-out rather than the default keeps each stalled case short.
        TicketPort port(printer.path(), 300ms);
        QElapsedTimer timer;
        timer.start();
        try {
            port.send(c.lines);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RedTevoError& error) {
            EXPECT_EQ(error.text(),
                u"No se pudo %1 el puerto de impresión \"%2\": %3"_s.arg(c.what, printer.path(), reason(c.error)))
                << c.name;
        }
        // Far below what a hung port would take, far above the time-out.
        EXPECT_LT(timer.elapsed(), 5000) << c.name;
        // The port must be closed whichever step failed.
        EXPECT_FALSE(port.isOpen()) << c.name;
    }
}

TEST_F(TicketPortTest, APrinterThatGoesAwayInTheMiddleOfATicketIsAnErrorNotTheEndOfTheModule)
{
    // The reader is there but never reads, so the first short line fits in the pipe.
    PrinterFifo printer(m_dir.filePath(u"LPT1"_s), PrinterFifo::Reader::NeverReads);
    TicketPort port(printer.path(), TicketPort::kDefaultTimeout);
    port.open();
    port.writeLine("ICE Kolbi Prepago");
    // From here on a write to the pipe has no reader. Such a write also raises SIGPIPE, whose
    // default action ends the process, so reaching the catch shows the process lived on and saw
    // EPIPE.
    printer.dropReader();
    try {
        port.writeLine("Monto de Recarga");
        FAIL() << "no error";
    } catch (const RedTevoError& error) {
        EXPECT_EQ(error.text(),
            u"No se pudo escribir en el puerto de impresión \"%1\": %2"_s.arg(printer.path(), reason(EPIPE)));
    }
    // The failed write leaves the port closed.
    EXPECT_FALSE(port.isOpen());
}
