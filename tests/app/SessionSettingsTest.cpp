/*
 * Checks how SessionSettings turns the host database and the station's settings file into values
 * for one session: the station's printer row, the receipt kind, the drawer choice, the printer
 * wait, the captions and the seller. Each test starts a data module through startModule, may
 * append sections to that module's settings file, then builds a SessionSettings from the module,
 * the suite's dialogs, a fixed clock and a host user name, and reads its fields after FormCreate.
 * The database is built once for the suite, so rows a test changes in PUERTOS or CONFIG stay
 * changed for the tests after it.
 */
#include "DatabaseSuite.h"
#include "FixedClock.h"
#include "SessionSettings.h"
#include "frmRDatos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The fixed clock's moment; the session's startupMoment must come back as exactly this value, both
// after FormShow and after a FormCreate that met a database error.
const QDateTime kStartup(QDate(2026, 12, 12), QTime(9, 30));

// Each start is a data module of its own with its datasets open, as start-up leaves them.
class SessionSettingsTest : public DatabaseSuite {
protected:
    // Built once for the whole suite with demo data, so changes one test makes to a table remain
    // for the tests that run after it.
    static void SetUpTestSuite() { database = new TestDatabase(u"SessionSettings"_s, /*withDemoData=*/true); }

    // Connects a fresh module and opens every one of its datasets, the state FormCreate expects;
    // the error test opens only TConfig instead.
    std::unique_ptr<TRDatos> startModule()
    {
        auto datos = database->connectDataModule(dialogs, WorkstationFormats {});
        for (DataSet* dataSet : datos->dataSets()) {
            dataSet->open();
        }
        return datos;
    }

    // Appends raw INI text to the module's own settings file, so whatever it already holds stays
    // and the new sections follow it; an empty array leaves the file as it was, which is how the
    // default cases are run.
    void appendToSettings(TRDatos& datos, const QByteArray& sections)
    {
        QFile file(datos.settingsPath());
        file.open(QIODevice::Append);
        file.write(sections);
    }

    // Counts every row of PUERTOS, whatever station it belongs to, so a duplicate row for this
    // station shows as a higher count.
    qint64 printerRows() const { return database->readOne(u"select count(*) from PUERTOS"_s).at(0).asInt64(); }

    FixedClock clock {kStartup};
};

} // namespace

// With PUERTOS emptied, the first FormCreate must add one row for this station with TICKET.TXT as
// both ports, 0 in ORDENAR and BUSCAR, the station's computer name and cash box 1, and the
// module's own PUERTOS dataset must show it. A second module and session on the same database must
// find that row and add none, and no message may appear.
TEST_F(SessionSettingsTest, AFirstStartCreatesTheStationsPrinterRowOnceAndUsesIt)
{
    database->execute(u"delete from PUERTOS"_s);
    auto datos = startModule();
    SessionSettings first(*datos, dialogs, clock, u"cajero1"_s);
    first.FormCreate();
    EXPECT_EQ(first.puertoTicket, u"TICKET.TXT"_s);
    ASSERT_EQ(printerRows(), 1);
    const FieldRow row
        = database->readOne(u"select TICKET, RECIBO, ORDENAR, BUSCAR, COMPUTADORA, NRO_CAJA from PUERTOS"_s);
    EXPECT_EQ(row.at(0).asString(), u"TICKET.TXT"_s);
    EXPECT_EQ(row.at(1).asString(), u"TICKET.TXT"_s);
    EXPECT_EQ(row.at(2).asInteger(), 0);
    EXPECT_EQ(row.at(3).asInteger(), 0);
    EXPECT_EQ(row.at(4).asString(), datos->GetComputerName().value_or(QString()));
    EXPECT_EQ(row.at(5).asInteger(), 1);
    EXPECT_EQ(datos->TPuertos.fieldByName(u"NRO_CAJA"_s).asInteger(), 1);
    // The first module is released before the second start, so the second session only finds the
    // row through the database.
    datos.reset();

    auto again = startModule();
    SessionSettings second(*again, dialogs, clock, u"cajero1"_s);
    second.FormCreate();
    EXPECT_EQ(printerRows(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}

// Two rows, one under this station's computer name with its own port and box 3 and one for another
// station; the session must pick its own port and add no third row.
TEST_F(SessionSettingsTest, TheStationsOwnPortIsRead)
{
    auto datos = startModule();
    // Read before PUERTOS is emptied, so the inserted row carries exactly the name the module
    // looks its station up by.
    const QString station = datos->GetComputerName().value_or(QString());
    database->execute(u"delete from PUERTOS"_s);
    database->execute(
        u"insert into PUERTOS(TICKET, COMPUTADORA, NRO_CAJA) values('/dev/usb/lp0', '%1', 3)"_s.arg(station));
    database->execute(u"insert into PUERTOS(TICKET, COMPUTADORA, NRO_CAJA) values('OTRA.TXT', 'otra-caja', 4)"_s);
    SessionSettings session(*datos, dialogs, clock, u"cajero1"_s);
    session.FormCreate();
    EXPECT_EQ(session.puertoTicket, u"/dev/usb/lp0"_s);
    EXPECT_EQ(printerRows(), 2);
}

// Each case sets CONFIG.EMITE_TICKET from a raw SQL literal and appends a Functions section. Only
// an exact upper-case N turns text receipts off and only an exact upper-case S turns the drawer
// on; lower case, NULL and a missing key all keep the defaults, text receipts on and drawer off.
TEST_F(SessionSettingsTest, ReceiptKindAndDrawerPreferenceFollowTheExactStoredValues)
{
    const struct {
        QString emiteTicket; // SQL literal
        bool textTicket;
        QByteArray functions;
        bool drawer;
    } cases[] = {
        {u"'N'"_s, false, "[Functions]\nAbreCajonRedTevo=S\n", true},
        {u"'n'"_s, true, "[Functions]\nAbreCajonRedTevo=s\n", false},
        {u"NULL"_s, true, "", false},
        {u"'S'"_s, true, "[Functions]\nAbreCajonRedTevo=N\n", false},
    };
    for (const auto& c : cases) {
        // Changes the shared CONFIG row for every later test as well; after the loop it holds 'S'.
        database->execute(u"update CONFIG set EMITE_TICKET = %1"_s.arg(c.emiteTicket));
        auto datos = startModule();
        appendToSettings(*datos, c.functions);
        SessionSettings session(*datos, dialogs, clock, u"cajero1"_s);
        session.FormCreate();
        EXPECT_EQ(session.emiteTicket, c.textTicket) << c.emiteTicket.toStdString();
        EXPECT_EQ(session.abreCajon, c.drawer) << c.functions.toStdString();
    }
}

// TiempoEspera in the Ticket section gives the wait in seconds; section and key match regardless
// of case and spaces around the equals sign are accepted, as "tiempoespera = 25" giving 25s. A
// missing key, a zero and a non-numeric value all fall back to 10 seconds.
TEST_F(SessionSettingsTest, ThePrinterIsWaitedForAsLongAsDatosIniSays)
{
    using namespace std::chrono_literals;
    const struct {
        QByteArray sections;
        std::chrono::milliseconds timeout;
    } cases[] = {
        {"", 10s},
        {"[Ticket]\nTiempoEspera=3\n", 3s},
        {"[ticket]\ntiempoespera = 25\n", 25s},
        {"[Ticket]\nTiempoEspera=0\n", 10s},
        {"[Ticket]\nTiempoEspera=diez\n", 10s},
    };
    for (const auto& c : cases) {
        auto datos = startModule();
        appendToSettings(*datos, c.sections);
        SessionSettings session(*datos, dialogs, clock, u"cajero1"_s);
        session.FormCreate();
        EXPECT_EQ(session.ticketTimeout, c.timeout) << c.sections.toStdString();
    }
}

TEST_F(SessionSettingsTest, WindowCaptionsComeFromTheServiceUserAndTheVersion)
{
    // The module's version, as start-up gives it to the application.
    QCoreApplication::setApplicationVersion(u"3.0.0.3"_s);
    auto datos = startModule();
    SessionSettings session(*datos, dialogs, clock, QString());
    session.FormCreate();
    session.FormShow();
    EXPECT_EQ(session.userCaption, u"Usuario: demo.cajero"_s);
    EXPECT_EQ(session.buildCaption, u"Construcción 3"_s);
    EXPECT_EQ(session.startupMoment, kStartup);
    EXPECT_TRUE(datos->TFiltraServiciosRedTevo.isEmpty());
    EXPECT_EQ(datos->TFiltraServiciosRedTevo.fieldNames().size(), 68);
}

// The seller is looked up by the host user name: a known user gives the stored name and its code
// 11, while an empty or unknown user gives an empty name and code 0. ObtenerVendedor runs on its
// own here, without FormCreate.
TEST_F(SessionSettingsTest, TheSellerIsTheHostUsersOrNobody)
{
    auto datos = startModule();
    const struct {
        QString user;
        QString seller;
        int code;
    } cases[] = {{u"cajero1"_s, u"María Solano"_s, 11}, {QString(), QString(), 0}, {u"desconocido"_s, QString(), 0}};
    for (const auto& c : cases) {
        SessionSettings session(*datos, dialogs, clock, c.user);
        session.ObtenerVendedor();
        EXPECT_EQ(session.nombreVendedor, c.seller) << c.user.toStdString();
        EXPECT_EQ(session.codigoVendedor, c.code) << c.user.toStdString();
    }
}

// On a database without PUERTOS the printer step fails: exactly one message carrying the
// database's error text, while the user caption and start moment are still set and the ticket port
// stays empty, so the other steps of FormCreate still run.
TEST_F(SessionSettingsTest, ADatabaseErrorDuringCreationIsShownAndTheRestGoesOn)
{
    // A host database without the printer table.
    TestDatabase withoutPorts(u"SinPuertos"_s, /*withDemoData=*/true);
    withoutPorts.execute(u"drop table PUERTOS"_s);
    // Only TConfig is opened, unlike startModule, so the module is in the least state the session
    // is built from.
    auto datos = withoutPorts.connectDataModule(dialogs, WorkstationFormats {});
    datos->TConfig.open();
    SessionSettings session(*datos, dialogs, clock, u"cajero1"_s);
    session.FormCreate();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().contains(u"Table unknown\n-PUERTOS"_s))
        << dialogs.messages.front().toStdString();
    EXPECT_EQ(session.userCaption, u"Usuario: demo.cajero"_s);
    EXPECT_EQ(session.startupMoment, kStartup);
    EXPECT_TRUE(session.puertoTicket.isEmpty());
}

TEST(CapturarConstruccion, TakesWhatFollowsTheLastPoint)
{
    EXPECT_EQ(SessionSettings::CapturarConstruccion(u"3.0.0.3"_s), u"3"_s);
    EXPECT_EQ(SessionSettings::CapturarConstruccion(u"3.0.0.12"_s), u"12"_s);
    EXPECT_EQ(SessionSettings::CapturarConstruccion(u"3003"_s), u"3003"_s);
}

// Ticking the drawer box stores the choice and cargarVariables reads it back as true. When the
// settings file cannot be written, the click still returns true, one message names datos.ini, and
// abreCajon keeps its earlier value instead of following the box.
TEST_F(SessionSettingsTest, TheDrawerBoxIsStoredOrKeepsItsStateWhenItCannotBe)
{
    auto datos = startModule();
    SessionSettings session(*datos, dialogs, clock, u"cajero1"_s);
    session.FormCreate();
    EXPECT_TRUE(session.chAbreCajonRedTevoClick(true));
    session.cargarVariables();
    EXPECT_TRUE(session.abreCajon);

    // A datos.ini that cannot be written (here a folder took its name).
    QFile::remove(datos->settingsPath());
    QDir().mkdir(datos->settingsPath());
    EXPECT_TRUE(session.chAbreCajonRedTevoClick(false));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().contains(u"datos.ini"_s)) << dialogs.messages.front().toStdString();
    EXPECT_TRUE(session.abreCajon);
    // Removes the folder so the settings path can be written again by whatever runs next.
    QDir().rmdir(datos->settingsPath());
}
