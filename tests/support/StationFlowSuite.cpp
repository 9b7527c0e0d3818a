/*
 * A fixture in which one suite shares a database with demo data and one simulator, with the
 * configuration's two connection URLs pointing at the simulator. Before each test, SetUp resets
 * the simulator, empties the transaction, service, cash and pending tables, turns ticket printing
 * on and calls start(). start() first drops the objects of any earlier call, then builds the data
 * module, session, cash journal, pending operations, confirmation logic and flows in that order,
 * so a test can call it again to get fresh objects over the same database.
 */
#include "StationFlowSuite.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

StationFlowSuite::StationFlowSuite(const QDateTime& now)
    : clock(now)
{
}

void StationFlowSuite::SetUpTestSuite()
{
    database = new TestDatabase(
        QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_suite()->name()), /*withDemoData=*/true);
    sandbox = new SandboxProcess();
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION = '%1', RED_TEVO_URL_CONEXION2 = '%2'"_s.arg(
        sandbox->topUpWsdlLocation(), sandbox->servicesWsdlLocation()));
}

void StationFlowSuite::TearDownTestSuite()
{
    // The simulator goes before the base class deletes the database.
    delete sandbox;
    sandbox = nullptr;
    DatabaseSuite::TearDownTestSuite();
}

void StationFlowSuite::SetUp()
{
    sandbox->reset();
    database->execute(u"delete from TRANSACCIONES_RED_TEVO"_s);
    database->execute(u"delete from SERVICIOS_REDTEVO"_s);
    database->execute(u"delete from CAJA_DIARIA"_s);
    database->execute(u"delete from REDTEVO_PENDIENTES"_s);
    database->execute(u"update CONFIG set EMITE_TICKET = 'S'"_s);
    start();
}

void StationFlowSuite::start()
{
    // The old objects go before the data module they were built on is replaced.
    dropFlows();
    confirmation.reset();
    cashJournal.reset();
    pending.reset();
    session.reset();
    datos = database->connectDataModule(dialogs, formats);
    for (DataSet* dataSet : datos->dataSets()) {
        dataSet->open();
    }
    session = std::make_unique<SessionValues>(*datos, u"cajero1"_s);
    session->CargarConfiguracionPuertos();
    session->cargarVariables();
    session->puertoTicket = ticketDir.filePath(u"TICKET.TXT"_s);
    // Removed, so that ticketBytes() shows only what this start printed.
    QFile::remove(session->puertoTicket);
    cashJournal = std::make_unique<CashJournal>(*datos, *session, dialogs);
    pending = std::make_unique<PendingOperations>(*datos, *session, clock);
    confirmation = std::make_unique<ConfirmationLogic>(dialogHost(), datos->TFiltraServiciosRedTevo, dialogs, formats);
    makeFlows();
}

int StationFlowSuite::count(const QString& table) const
{
    return database->readOne(u"select count(*) from "_s + table)[0].asInteger();
}

QByteArray StationFlowSuite::ticketBytes() const
{
    QFile file(session->puertoTicket);
    // Gives empty bytes when nothing was printed and the file does not exist.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
