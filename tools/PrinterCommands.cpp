/*
 * Implements the printer commands. printTest sends a sample ticket to the station's ticket port,
 * and openDrawer sends the drawer command for the configured printer model. showTicket renders a
 * saved ticket file as text. The first two need the station loaded, while showTicket reads only
 * the settings for the code page.
 */
#include "PrinterCommands.h"

#include "CashDrawer.h"
#include "CodePage.h"
#include "ConsoleDialogs.h"
#include "IniFile.h"
#include "StationSetup.h"
#include "SystemClock.h"
#include "Ticket.h"
#include "TicketLayout.h"
#include "TicketPort.h"
#include "TicketPreview.h"
#include "frmRDatos.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <iostream>

using namespace Qt::Literals::StringLiterals;

namespace {

// The sample uses what real tickets use: a double-height line, centring, station data, accented
// letters in the station's code page and a right-aligned colones amount, closed by addEnd.
Ticket testTicket(const StationSetup& station)
{
    const QDateTime now = station.now();
    const WorkstationFormats& formats = station.workstationFormats();
    Ticket ticket(formats.ticketCodePage);
    // The Ticket is built on the station's code-page table, and colones is given that same table
    // for its currency sign.
    ticket.addLine(TicketLayout::doubleHeightLine("Red Tevo"))
        .addCentred(u"Ticket de prueba"_s)
        .addSeparator()
        .addText(u"Estación: "_s + station.nombreComputadora())
        .addText(u"Puerto: "_s + station.puertoTicket())
        .addText(u"Modelo: "_s + station.config(u"MODELO_EPSON"_s))
        .addText(u"Fecha: "_s + formats.formatDate(now.date()))
        .addText(u"Hora: "_s + formats.formatTime(now.time()))
        .addSeparator()
        .addCentred(u"Acentos: á é í ó ú ñ Ñ ¿ ¡"_s)
        .addLine(
            "Monto:              " + TicketLayout::AlinearDerecha(TicketLayout::colones(u"1,000.00"_s, ticket.table())))
        .addSeparator('=')
        .addCentred(u"Fin de la prueba"_s)
        .addSeparator()
        .addEnd();
    return ticket;
}

} // namespace

int PrinterCommands::printTest(const QStringList& arguments)
{
    StationSetup station(arguments);
    if (!station.load()) {
        return 1;
    }
    // The ticket goes out with the station's timeout, and the command reports it sent and returns
    // 0 once send returns.
    TicketPort(station.puertoTicket(), station.ticketTimeout()).send(testTicket(station).lines());
    std::cout << "Ticket de prueba enviado a " << station.puertoTicket().toStdString() << std::endl;
    return 0;
}

int PrinterCommands::openDrawer(const QStringList& arguments)
{
    StationSetup station(arguments);
    if (!station.load()) {
        return 1;
    }
    const QString modelo = station.config(u"MODELO_EPSON"_s);
    CashDrawer(station.puertoTicket(), station.ticketTimeout(), modelo).AbreCajon();
    // The message shows the model's command bytes in hex, then 0D 0A as the bytes printed after
    // them.
    std::cout << "Orden de abrir el cajón (modelo \"" << modelo.toStdString() << "\", bytes "
              << CashDrawer::command(modelo).toHex(' ').toUpper().toStdString() << " 0D 0A) enviada a "
              << station.puertoTicket().toStdString() << std::endl;
    return 0;
}

int PrinterCommands::showTicket(const QStringList& arguments)
{
    QStringList files = arguments;
    // --ini and its value are removed so that the one remaining argument is the ticket file; an
    // --ini at the very end stays and makes a usage error.
    const qsizetype ini = files.indexOf(u"--ini"_s);
    if (ini >= 0 && ini + 1 < files.size()) {
        files.remove(ini, 2);
    }
    if (files.size() != 1) {
        std::cerr << "uso: redtevo-tool show-ticket ARCHIVO [--ini ARCHIVO]" << std::endl;
        return 2;
    }
    const QString path = files.front();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "No se pudo leer " << path.toStdString() << ": " << file.errorString().toStdString() << std::endl;
        return 1;
    }
    // The station's datos.ini tells which table its printer is set to; it needs no database.
    const CodePage::Table table = StationSetup(arguments).workstationFormats().ticketCodePage;
    // The file's raw bytes are decoded with that table before printing.
    std::cout << TicketPreview::render(file.readAll(), table).toStdString() << std::flush;
    return 0;
}
