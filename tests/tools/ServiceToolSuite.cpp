/*
 * Gives tests a station on which the tool runs as its own process against the simulated network.
 * Suite setup creates one demo-data database and one sandbox, and all tests in the suite share
 * both through static pointers. Before each test, SetUp resets the sandbox, points both CONFIG
 * service URLs at it and writes this test's settings file, so tool() and payAtTheNetwork() rely on
 * SetUp having run. payAtTheNetwork() pays through the same SOAP classes the application uses,
 * while store() and count() write and read SERVICIOS_REDTEVO directly.
 */
#include "ServiceToolSuite.h"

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

void ServiceToolSuite::SetUpTestSuite()
{
    CoreApplication::ensure();
    database = new TestDatabase(
        QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_suite()->name()), /*withDemoData=*/true);
    // A single sandbox serves the whole suite, and SetUp resets it so no test sees another test's
    // payments.
    sandbox = new SandboxProcess();
}

void ServiceToolSuite::TearDownTestSuite()
{
    delete sandbox;
    // The static pointer is cleared so nothing reads the deleted sandbox after the suite ends.
    sandbox = nullptr;
    DatabaseSuite::TearDownTestSuite();
}

void ServiceToolSuite::SetUp()
{
    // The sandbox is reset before its WSDL locations are read and written into CONFIG, so the test
    // starts from the network's initial state.
    sandbox->reset();
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION = '%1', RED_TEVO_URL_CONEXION2 = '%2'"_s.arg(
        sandbox->topUpWsdlLocation(), sandbox->servicesWsdlLocation()));
    QFile ini(settings);
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(u"[BaseDatos]\nServidor=localhost\nUbicacion=%1\n[Formatos]\nSeparadorDecimal=.\nSeparadorMiles=,\n"_s
                  .arg(database->path())
                  .toUtf8());
}

ToolProcess::Outcome ServiceToolSuite::tool(QStringList arguments, const QByteArray& input) const
{
    // Because `arguments` is taken by value, appending here leaves the caller's list untouched;
    // for example, {"x"} runs as ["x", "--ini", "<dir>/datos.ini"] inside the test's own folder.
    return ToolProcess::run(arguments << u"--ini"_s << settings, dir.path(), input);
}

QString ServiceToolSuite::payAtTheNetwork(const QString& tillReference)
{
    const WorkstationFormats formats;
    const SystemClock clock;
    const std::unique_ptr<TRDatos> datos = database->connectDataModule(dialogs, formats);
    // TConfig is opened because NetworkCredentials::security reads the credentials from the
    // configuration row.
    datos->TConfig.open();
    HttpTransport transport;
    ResponseReader reader(clock, formats);
    reader.lecturaServicios = true;
    SoapBinding binding(u"HTTPRIO1_Servicios"_s, KPZws_servicios_v3::INTEGRACIONSP::contract(), transport, reader);
    // This is the same services WSDL that SetUp stored in RED_TEVO_URL_CONEXION2.
    binding.setWsdlLocation(sandbox->servicesWsdlLocation());
    const KPZws_servicios_v3::PagarServicioResult paid = KPZws_servicios_v3::INTEGRACIONSP(binding).PagarServicio(
        {u"25"_s, u"7"_s, u"24451010"_s, {}, u"ICE-24451010-202603"_s, u"8412.85"_s, tillReference, {}},
        NetworkCredentials::security(datos->TConfig));
    // EXPECT rather than ASSERT records a refusal together with the network's description, and the
    // reference is still returned even though it may be empty.
    EXPECT_EQ(paid.ErrorCodigo, u"00"_s) << paid.ErrorDesc.toStdString();
    return paid.Referencia;
}

int ServiceToolSuite::store(const QString& kind, const QString& referencia, const QDate& day) const
{
    // The bill columns are fixed, and only the reference, TIPO_TRANSACCION and the date vary; the
    // default day is written as '2026-01-15'.
    database->execute(u"insert into SERVICIOS_REDTEVO (COD_SERVICIO, TIPO_LLAVE, LLAVE, LLAVE_PAGO, MONTO, "
                      "REFERENCIA, NOMBRE, PERIODO, COD_ERROR, ERROR_DESCRIPCION, TIPO_TRANSACCION, "
                      "FECHA_TRANSACCION, COMISION) values ('25', '7', '24451010', 'ICE-24451010-202603', '8412.85', "
                      "'%1', 'Carlos Alberto Mora Vargas', '03/2026', '00', 'Pago aplicado con éxito', '%2', "
                      "'%3', '150.00')"_s.arg(referencia, kind, day.toString(Qt::ISODate)));
    // The row's number is read back as the table's highest CONSECUTIVO_TRANSACCION.
    return database->readOne(u"select max(CONSECUTIVO_TRANSACCION) from SERVICIOS_REDTEVO"_s).at(0).asInteger();
}

int ServiceToolSuite::count(const QString& sql) const
{
    // `sql` continues the statement after "from", so "SERVICIOS_REDTEVO where COD_ERROR = '00'"
    // counts the matching rows.
    return database->readOne(u"select count(*) from "_s + sql).at(0).asInteger();
}
