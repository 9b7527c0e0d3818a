/*
 * Sets up a station on which the tool runs with no console input, against the simulated network. A
 * database with demo data and one sandbox are created once and shared by the whole suite. Each
 * test resets the sandbox, stores its two WSDL locations in CONFIG and writes its own settings
 * file naming the database, so SetUp must run before tool(). payAtTheNetwork() makes a real
 * payment at the sandbox with the application's SOAP classes, and count() inspects any table.
 */
#include "StationToolSuite.h"

#include "CoreApplication.h"
#include "HttpTransport.h"
#include "KPZws_servicios_v3.h"
#include "NetworkCredentials.h"
#include "ResponseReader.h"
#include "SoapBinding.h"
#include "SystemClock.h"
#include "frmRDatos.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

void StationToolSuite::SetUpTestSuite()
{
    CoreApplication::ensure();
    database = new TestDatabase(
        QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_suite()->name()), /*withDemoData=*/true);
    sandbox = new SandboxProcess();
}

void StationToolSuite::TearDownTestSuite()
{
    delete sandbox;
    // The pointer is cleared so no later code uses the freed sandbox.
    sandbox = nullptr;
    DatabaseSuite::TearDownTestSuite();
}

void StationToolSuite::SetUp()
{
    // Resetting comes first so the WSDL locations written into CONFIG belong to a network in its
    // starting state.
    sandbox->reset();
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION = '%1', RED_TEVO_URL_CONEXION2 = '%2'"_s.arg(
        sandbox->topUpWsdlLocation(), sandbox->servicesWsdlLocation()));
    QFile ini(settings);
    // The folder is this test's own temporary one, so the file names only this suite's database.
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(u"[BaseDatos]\nServidor=localhost\nUbicacion=%1\n[Formatos]\nSeparadorDecimal=.\nSeparadorMiles=,\n"_s
                  .arg(database->path())
                  .toUtf8());
}

ToolProcess::Outcome StationToolSuite::tool(QStringList arguments) const
{
    // The tool is run without console input, so it sees end of input immediately.
    return ToolProcess::run(arguments << u"--ini"_s << settings, dir.path());
}

int StationToolSuite::count(const QString& sql) const
{
    // For example, count("CONFIG") runs "select count(*) from CONFIG".
    return database->readOne(u"select count(*) from "_s + sql).at(0).asInteger();
}

QString StationToolSuite::payAtTheNetwork(const QString& tillReference)
{
    const WorkstationFormats formats;
    const SystemClock clock;
    const std::unique_ptr<TRDatos> datos = database->connectDataModule(dialogs, formats);
    // TConfig is opened so NetworkCredentials::security can read the credentials from it.
    datos->TConfig.open();
    HttpTransport transport;
    ResponseReader reader(clock, formats);
    reader.lecturaServicios = true;
    SoapBinding binding(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), transport, reader);
    binding.setWsdlLocation(sandbox->servicesWsdlLocation());
    const KPZws_servicios_v3::PagarServicioResult paid = KPZws_servicios_v3::INTEGRACIONSP(binding).PagarServicio(
        {u"25"_s, u"7"_s, u"24451010"_s, {}, u"ICE-24451010-202603"_s, u"8412.85"_s, tillReference, {}},
        NetworkCredentials::security(datos->TConfig));
    // A failed payment is recorded with the network's description, but the function still returns.
    EXPECT_EQ(paid.ErrorCodigo, u"00"_s) << paid.ErrorDesc.toStdString();
    return paid.Referencia;
}
