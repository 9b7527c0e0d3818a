/*
 * Tests that opening the cash drawer writes one drawer-pulse command to the ticket port, with the
 * long form only for the exact model name "TM-U 300". The tests also check that the command
 * replaces whatever a file port held, and that a port that cannot be opened throws RedTevoError
 * without creating the file. Each case builds a CashDrawer on a path in a temporary folder and
 * reads the file back.
 */
#include "CashDrawer.h"
#include "RedTevoError.h"
#include "Ticket.h"
#include "TicketPort.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A file that cannot be opened reads as the "<no file>" marker, so a missing file never equals any
// expected bytes, the empty ones included.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

} // namespace

TEST(CashDrawer, OnlyTheExactModelNameTmU300GetsItsOwnPulse)
{
    QTemporaryDir dir;
    const QString port = dir.filePath(u"TICKET.TXT"_s);
    struct Case {
        QString modelo;
        QByteArray sent;
    };
    const QByteArray tmU300 = "\x1B\x70\x00\x19\xFA\r\n"_ba;
    // Elsewhere the CR LF stand as the pulse's on and off times.
    const QByteArray other = "\x1B\x70\x00\r\n"_ba;
    // Case, inner spacing and blanks at either end all count: only the first spelling matches.
    const Case cases[] = {
        {u"TM-U 300"_s, tmU300},
        {u"TM-U300"_s, other},
        {u"tm-u 300"_s, other},
        {u"TM-U 300 "_s, other},
        {u" TM-U 300"_s, other},
        {u"TM-U  300"_s, other},
        {u"TM-T88"_s, other},
        {QString(), other},
    };
    for (const Case& c : cases) {
        // Every case reuses the same path, so each expectation holds only if opening the drawer
        // truncates the file rather than appending to it.
        CashDrawer(port, TicketPort::kDefaultTimeout, c.modelo).AbreCajon();
        EXPECT_EQ(contents(port), c.sent) << '"' << c.modelo.toStdString() << '"';
    }
}

TEST(CashDrawer, OpeningTheDrawerReplacesTheTicketInAFilePort)
{
    QTemporaryDir dir;
    const QString port = dir.filePath(u"TICKET.TXT"_s);
    TicketPort(port, TicketPort::kDefaultTimeout).send(Ticket().addText(u"Tiquete"_s).addEnd().lines());
    // The ticket written just before must be gone, leaving the pulse command alone in the file.
    CashDrawer(port, TicketPort::kDefaultTimeout, u"TM-U 300"_s).AbreCajon();
    EXPECT_EQ(contents(port), "\x1B\x70\x00\x19\xFA\r\n"_ba);
}

TEST(CashDrawer, APortThatCannotBeOpenedSendsNothingAndIsReported)
{
    QTemporaryDir dir;
    // The "falta" folder is never made, so opening the port fails.
    const QString port = dir.filePath(u"falta/LPT1"_s);
    EXPECT_THROW(CashDrawer(port, TicketPort::kDefaultTimeout, u"TM-U 300"_s).AbreCajon(), RedTevoError);
    // The failed open must not have created the file.
    EXPECT_FALSE(QFile::exists(port));
}
