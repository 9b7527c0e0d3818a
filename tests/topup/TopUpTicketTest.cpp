/*
 * Checks the byte lines that TopUpTicket builds for a new top-up sale and for a reprint from the
 * journal table. EmitirTicket takes a Sale, a Header and the station's WorkstationFormats. The
 * Header's third field styles the carrier line and its fourth the amount line. The formats' code
 * page picks the bytes for accented letters, and lines() returns one QByteArray per printed line.
 * A reprint reads each column through a lookup over the open DataSet's current row, so moving the
 * DataSet changes what the next reprint prints.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TopUpTicket.h"
#include "frmRDatos.h"
#include "WorkstationFormats.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Centring pads with leading blanks only, so each expected centred line is this count of blanks
// followed by the text.
QByteArray spaces(int count)
{
    return QByteArray(count, ' ');
}

// Rules span 40 dashes, the same width the centring counts against: (40 - 20) / 2 gives the ten
// blanks of the first line below.
const QByteArray kRule(40, '-');

} // namespace

TEST(TopUpTicket, PrintsTheSaleLineByLine)
{
    // The first field is the carrier index, and 0 gives the ICE Kolbi Prepago caption; 1523 is
    // printed both as the correlativo and as the transaction number.
    const TopUpTicket::Sale sale {
        0, u"1000"_s, u"88887777"_s, 1523, u"cajero1"_s, QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7))};
    // Negrita in the third field makes the carrier line double height.
    const TopUpTicket::Header header {u"demo.cajero"_s, u"Pulpería Demo"_s, u"Negrita"_s, u"Normal"_s};
    const QList<QByteArray> lines = TopUpTicket::EmitirTicket(sale, header, WorkstationFormats {}).lines();

    // The code line joins 506, the recharged number and the correlativo with a dash; its 16 bytes
    // centre behind (40 - 16) / 2 = 12 blanks, and 33 letters of the free-number line give 3.
    const QList<QByteArray> expected = {
        // 3 control bytes + 17 letters = 20: ten blanks in front, double height closed after the centring.
        spaces(10)
            + "\x1B\x21\x10"
              "ICE Kolbi Prepago"
              "\x1B\x21\x01",
        // "Monto de Recarga: " + colón + "1000" = 23 bytes, not double height with "Normal".
        spaces(8)
            + "Monto de Recarga: \x9B"
              "1000",
        kRule,
        // í in the printer's code page 437.
        "demo.cajero  Pulper\xA1"
        "a Demo",
        "Fecha: 12/12/2026",
        "Hora: 09:05:07",
        "Por: cajero1",
        "Correlativo: 1523",
        kRule,
        "Numero Recargado: (506) 88887777",
        "Numero Transaccion: 1523",
        spaces(3) + "Marque el numero gratis 1150 para",
        spaces(10) + "consultar su recarga",
        kRule,
        spaces(12) + "50688887777-1523",
        kRule,
        spaces(10) + "Recarga por Red TEVO",
        spaces(7) + "En caso de alguna consulta",
        spaces(10) + "llamar al 2000-0000",
        kRule,
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
        "\x1B\x69",
    };
    // Comparing the whole list also fixes the line count, so an added or dropped line fails even
    // when every other line matches.
    EXPECT_EQ(lines, expected);
}

TEST(TopUpTicket, AStationWhosePrinterIsSetToWindows1252KeepsItsBytes)
{
    // The current time is enough here because only the amount line and the header line are
    // checked.
    const TopUpTicket::Sale sale {0, u"1000"_s, u"88887777"_s, 7, u"cajero1"_s, QDateTime::currentDateTime()};
    const TopUpTicket::Header header {u"demo.cajero"_s, u"Pulpería Demo"_s, u"Normal"_s, u"Normal"_s};
    WorkstationFormats formats;
    // Only the ticket code page changes: the colón byte is expected unchanged under this table,
    // while í takes its Windows-1252 byte instead of the code page 437 one.
    formats.ticketCodePage = CodePage::Table::Windows1252;
    const QList<QByteArray> lines = TopUpTicket::EmitirTicket(sale, header, formats).lines();
    EXPECT_EQ(lines.at(1),
        spaces(8)
            + "Monto de Recarga: \x9B"
              "1000");
    EXPECT_EQ(lines.at(3),
        "demo.cajero  Pulper\xED"
        "a Demo"_ba);
}

TEST(TopUpTicket, CarrierAndAmountLinesFollowTheHeaderStyles)
{
    // Each case gives a carrier index, an amount, both header styles and the first two lines
    // expected on the ticket.
    const struct {
        int carrier;
        QString amount;
        QString firstStyle, secondStyle;
        QByteArray carrierLine, amountLine;
    } cases[] = {
        {1, u"2500"_s, u"Normal"_s, u"Negrita"_s, spaces(14) + "Tuyo Prepago",
            spaces(7)
                + "\x1B\x21\x10"
                  "Monto de Recarga: \x9B"
                  "2500\x1B\x21\x01"},
        {2, u"777"_s, u"negrita"_s, {}, spaces(11) + "Full Movil Prepago",
            spaces(9)
                + "Monto de Recarga: \x9B"
                  "777"},
    };
    // Case 1 puts double height on the amount: 3 control bytes + 23 = 26, so (40 - 26) / 2 = 7
    // blanks, with the closing bytes not counted. Case 2 shows the style match is case sensitive:
    // "negrita" leaves the carrier line plain, and an empty style leaves the amount plain behind
    // (40 - 22) / 2 = 9 blanks.
    for (const auto& c : cases) {
        const TopUpTicket::Sale sale {
            c.carrier, c.amount, u"60001111"_s, 9, u"cajero2"_s, QDateTime::currentDateTime()};
        const QList<QByteArray> lines
            = TopUpTicket::EmitirTicket(sale, {u"u"_s, u"e"_s, c.firstStyle, c.secondStyle}, WorkstationFormats {})
                  .lines();
        // Streaming the carrier index names the failing case.
        EXPECT_EQ(lines.at(0), c.carrierLine) << c.carrier;
        EXPECT_EQ(lines.at(1), c.amountLine) << c.carrier;
    }
}

TEST(TopUpTicket, AReprintTakesTheJournalRowAndHasNoTimeLine)
{
    TestDatabase database(u"Reimpresion"_s);
    // Two journal rows differ in service code, amount, receipt, date and cashier, so the two
    // reprints can be told apart.
    database.execute(
        u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, COMPROBANTE, "
        "FECHA, USUARIO_LOGUEADO) values('Recarga', 2, 60001111, 1500.50, 77, '2026-03-05 18:30:00', "
        "'cajero2')"_s);
    database.execute(
        u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, COMPROBANTE, "
        "FECHA, USUARIO_LOGUEADO) values('Recarga', 9, 60002222, 2000, 78, '2026-03-06 08:00:00', "
        "'cajero1')"_s);
    ScriptedDialogs dialogs;
    auto datos = database.connectDataModule(dialogs, WorkstationFormats {});
    DataSet& journal = datos->TTransaccionesRedTevo;
    // Ordering by COMPROBANTE makes receipt 77 the current row after open(), and next() moves to
    // 78.
    journal.setSelectSql(u"select * from TRANSACCIONES_RED_TEVO order by COMPROBANTE"_s);
    journal.open();
    const TopUpTicket::Header header {u"demo.cajero"_s, u"Demo"_s, u"Normal"_s, u"Normal"_s};
    // The lookup reads the DataSet's current row on each call, so the same lambda serves both
    // reprints.
    const auto row = [&journal](const QString& column) { return journal.fieldByName(column); };

    // A reprint has no Hora line, so the first nine lines run straight from Fecha to Por, and the
    // stored 1500.50 prints as 1500.5.
    const QList<QByteArray> first = TopUpTicket::reprint(row, header, WorkstationFormats {}).lines();
    EXPECT_EQ(first.mid(0, 9),
        (QList<QByteArray> {spaces(14) + "Tuyo Prepago",
            spaces(7)
                + "Monto de Recarga: \x9B"
                  "1500.5",
            kRule, "demo.cajero  Demo", "Fecha: 05/03/2026", "Por: cajero2", "Correlativo: 77", kRule,
            "Numero Recargado: (506) 60001111"}));
    // With the Hora line gone, the code line sits at index 13; its 14 bytes centre behind (40 -
    // 14) / 2 = 13 blanks.
    EXPECT_EQ(first.at(13), spaces(13) + "50660001111-77");

    journal.next();
    const QList<QByteArray> second = TopUpTicket::reprint(row, header, WorkstationFormats {}).lines();
    EXPECT_EQ(second.at(0), spaces(11) + "Full Movil Prepago");
    EXPECT_EQ(second.at(1),
        spaces(8)
            + "Monto de Recarga: \x9B"
              "2000");
    // Both reprints have the same number of lines whatever their service.
    EXPECT_EQ(second.size(), first.size());
}
