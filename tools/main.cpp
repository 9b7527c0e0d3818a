/*
 * Entry point of redtevo-tool: it takes the command from the first argument and returns the exit
 * code of the command class that handles it. render-report and reconcile receive the raw argc and
 * argv and are routed before any application object exists, since Qt allows only one application
 * instance and they build their own. Every other command shares a QCoreApplication and gets the
 * arguments without the program name and the command. main prints any RedTevoError or
 * std::exception a command lets escape and returns 1.
 */
#include "DatabaseCommands.h"
#include "DayCommands.h"
#include "GatewayCommands.h"
#include "PendingCommands.h"
#include "PrinterCommands.h"
#include "RedTevoError.h"
#include "ReportCommands.h"
#include "ServiceCommands.h"
#include "TopUpCommands.h"

#include <QCoreApplication>

#include <exception>
#include <iostream>

namespace {

void printUsage()
{
    // The usage text lists the same commands that runCommand dispatches, so a command added there
    // belongs here too.
    std::cerr << "uso: redtevo-tool ORDEN [argumentos]\n"
                 "  init-db RUTA [--demo]   crea una base de datos con las tablas del módulo\n"
                 "                          (y los datos de demostración con --demo)\n"
                 "  db-check [--ini ARCHIVO] revisa que la base de datos de datos.ini tenga\n"
                 "                          todo lo que el módulo necesita\n"
                 "  upgrade-db [--ini ARCHIVO]\n"
                 "                          agrega a la base de datos de datos.ini la tabla de operaciones\n"
                 "                          pendientes, sin tocar nada más\n"
                 "  encrypt CLAVE            la forma cifrada de CLAVE para RED_TEVO_PASSWORD\n"
                 "  ping [--ini ARCHIVO]     revisa la conexión con los dos servicios de Red Tevo\n"
                 "  print-test [--ini ARCHIVO]\n"
                 "                          imprime un ticket de prueba en el puerto de esta estación\n"
                 "  open-drawer [--ini ARCHIVO]\n"
                 "                          abre el cajón con la orden del MODELO_EPSON configurado\n"
                 "  reprint-topup --comprobante N [--ini ARCHIVO]\n"
                 "                          reimprime el ticket de una recarga del historial\n"
                 "  query-bill --servicio CODIGO --tipo-llave CODIGO --llave LLAVE [--ini ARCHIVO]\n"
                 "                          consulta el saldo de una factura de servicios (0 mostrada,\n"
                 "                          1 el servicio la rechaza, 2 otro error)\n"
                 "  services-balance [--ini ARCHIVO]\n"
                 "                          el monto disponible para servicios públicos (los mismos códigos)\n"
                 "  requery-payment --consecutivo N [--ini ARCHIVO]\n"
                 "                          reconsulta a Red Tevo el pago de servicios N del historial y\n"
                 "                          registra la reconsulta (los mismos códigos)\n"
                 "  pending [--ini ARCHIVO]  lista las operaciones de esta estación enviadas a Red Tevo sin\n"
                 "                          respuesta registrada, y las aplicadas que falta completar\n"
                 "  verify-pending --id N [--completar] [--ini ARCHIVO]\n"
                 "                          pregunta a Red Tevo por la operación pendiente N y la resuelve;\n"
                 "                          con --completar registra en caja diaria e imprime lo que faltó\n"
                 "                          (0 resuelta, 1 sigue abierta o no había nada que hacer, 2 error)\n"
                 "  reprint-service --consecutivo N [--ini ARCHIVO]\n"
                 "                          reimprime el recibo de un pago o una reversión de servicios\n"
                 "  reconcile --fecha AAAA-MM-DD [--servicio N] [--ini ARCHIVO] [--pdf ARCHIVO]\n"
                 "                          concilia los pagos de servicios de ese día con Red Tevo\n"
                 "                          (todos los servicios si se omite); 0 coincide, 1 hay\n"
                 "                          diferencias, 2 otro error\n"
                 "  close-day --fecha AAAA-MM-DD --servicio N [--ini ARCHIVO] [--si]\n"
                 "                          envía a Red Tevo el cierre de ese día del servicio con las\n"
                 "                          cifras del historial, después de confirmarlas (--si las da\n"
                 "                          por confirmadas); 0 aceptado, 1 rechazado por la red, 2 no\n"
                 "                          enviado u otro error\n"
                 "  show-ticket ARCHIVO [--ini ARCHIVO]\n"
                 "                          muestra el ticket guardado en ARCHIVO como lo imprime\n"
                 "                          la impresora de 40 columnas con su tabla de caracteres\n"
                 "  render-report PLANTILLA --pdf SALIDA [--ini ARCHIVO] [--desde AAAA-MM-DD --hasta AAAA-MM-DD]\n"
                 "                          escribe en PDF el reporte de PLANTILLA (buscada en PathReportes)\n"
                 "                          con las recargas de esas fechas (hoy si se omiten); con\n"
                 "                          Red_Tevo_ServPublicos.fr3, con las operaciones de servicios\n";
}

// The command named first among the arguments; its exit code.
int runCommand(int argc, char* argv[])
{
    // Its fonts need a GUI application, so it runs before the console one exists.
    if (argc > 1 && qstrcmp(argv[1], "render-report") == 0) {
        // The match is on raw argv, so "render-report" must be exactly the first argument.
        return ReportCommands::renderReport(argc, argv);
    }
    if (argc > 1 && qstrcmp(argv[1], "reconcile") == 0) {
        // reconcile also takes argc and argv and must be routed before the QCoreApplication below
        // is created.
        return DayCommands::reconcile(argc, argv);
    }
    QCoreApplication application(argc, argv);
    // mid(1) drops the program name and takeFirst below removes the command, so "redtevo-tool ping
    // --ini x.ini" hands ping just ["--ini", "x.ini"].
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // No command at all prints the usage and gives code 2.
    if (arguments.isEmpty()) {
        printUsage();
        return 2;
    }
    const QString command = arguments.takeFirst();
    // Comparisons are exact and case-sensitive, so "Ping" falls through to the usage.
    if (command == u"init-db") {
        return DatabaseCommands::initDb(arguments);
    }
    if (command == u"db-check") {
        return DatabaseCommands::dbCheck(arguments);
    }
    if (command == u"upgrade-db") {
        return DatabaseCommands::upgradeDb(arguments);
    }
    if (command == u"encrypt") {
        return GatewayCommands::encrypt(arguments);
    }
    if (command == u"ping") {
        return GatewayCommands::ping(arguments);
    }
    if (command == u"print-test") {
        return PrinterCommands::printTest(arguments);
    }
    if (command == u"open-drawer") {
        return PrinterCommands::openDrawer(arguments);
    }
    if (command == u"reprint-topup") {
        return TopUpCommands::reprintTopUp(arguments);
    }
    if (command == u"query-bill") {
        return ServiceCommands::queryBill(arguments);
    }
    if (command == u"services-balance") {
        return ServiceCommands::servicesBalance(arguments);
    }
    if (command == u"requery-payment") {
        return ServiceCommands::requeryPayment(arguments);
    }
    if (command == u"pending") {
        return PendingCommands::pending(arguments);
    }
    if (command == u"verify-pending") {
        return PendingCommands::verifyPending(arguments);
    }
    if (command == u"reprint-service") {
        return ServiceCommands::reprintService(arguments);
    }
    if (command == u"close-day") {
        return DayCommands::closeDay(arguments);
    }
    if (command == u"show-ticket") {
        return PrinterCommands::showTicket(arguments);
    }
    // An unknown command gives code 2, which is distinct from the 1 that main returns after an
    // exception.
    printUsage();
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // Whatever a command meets (a database that lacks a table, a lost connection) is told and
    // ends the command with a failure, never with an abort.
    try {
        // RedTevoError is handled first and printed through its text(); std::exception is printed
        // through what().
        return runCommand(argc, argv);
    } catch (const RedTevoError& error) {
        std::cerr << error.text().toStdString() << std::endl;
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
    }
    // Reached only after a caught exception, so such a failure always exits with code 1.
    return 1;
}
