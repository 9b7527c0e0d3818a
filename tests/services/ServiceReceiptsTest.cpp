/*
 * Checks that ServiceReceipts turns stored service-journal rows into exact printer bytes. Each
 * bill is written through StoredServiceRows to the database, read back as a ServiceJournalRow, and
 * given to the layout that ServiceReceipts::layoutFor names. The resulting lines are compared with
 * frames built by receipt(). SetUp connects the data module before any bill() call, because rows
 * reads through it. Further cases pin the month-name helper, amounts under the station's
 * separators, the warning and fallback for amounts that do not convert, and the code page chosen
 * for accents. One more case checks that a receipt keeps its row after the dataset cursor moves
 * on.
 */
#include "DatabaseSuite.h"
#include "FixedClock.h"
#include "ServiceReceipts.h"
#include "StoredServiceRows.h"
#include "WorkstationFormats.h"
#include "frmRDatos.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Forty-column separator lines. Each list entry in these tests is one printed line with no line
// ending, so a rule is exactly these 40 bytes.
const QByteArray kRule(40, '-');
const QByteArray kEquals(40, '=');

QByteArray spaces(qsizetype count)
{
    return QByteArray(count, ' ');
}

// A money value behind the colón sign, right-aligned in 15 columns.
QByteArray amount(const QByteArray& digits)
{
    // The sign byte is prepended before measuring, so it takes one of the 15 columns. For
    // "1,234.50" the value is 9 bytes and 6 spaces lead it, which gives the 35-byte total line
    // checked in the separators test.
    const QByteArray value = "\x9B" + digits;
    return spaces(15 - value.size()) + value;
}

// The frame every receipt shares around its body, as the printer gets it on 5 March 2026 at
// 14:30:09 at the point of sale 1001, in code page 437.
QList<QByteArray> receipt(const QByteArray& point, const QByteArray& mark, const QList<QByteArray>& convenio,
    const QByteArray& voucher, const QList<QByteArray>& body)
{
    // The header prints in this order: two fixed lines, then the point line joining the layout's
    // point code with the station code given to ServiceReceipts. Next comes the mark line: two
    // spaces on a payment, the reversal banner otherwise. Then the date label, the fixed clock's
    // time, a two-space line and a rule. These eight lines put CONVENIO at index 8, the voucher at
    // 9, a rule at 10 and the body's first line at 11.
    QList<QByteArray> lines = {"Tevo Prepago",
        "C\x82"
        "dula Juridica: 3-101-000000",
        "PUNTO COBRO: " + point + " - 1001", mark, "FECHA Y HORA:", "05/03/2026  14:30:09", "  ", kRule};
    // This is a list because the code 24 layout prints its reversal banner here, as a second line,
    // instead of on the mark line.
    lines += convenio;
    lines += voucher;
    lines += kRule;
    lines += body;
    lines += {"Estimado cliente cualquier gestion debe", "realizarse el mismo dia en el que se", "efectua el pago.",
        "Para cualquier consulta o reclamo", "comuniquese a", "Red Tevo al 800-0000-000"};
    // Nine one-space lines trail the closing text, and a printer escape sequence is the last
    // entry. Any change to the feed or the closing command therefore breaks the byte-for-byte
    // comparisons.
    for (int i = 0; i < 9; ++i) {
        lines += " ";
    }
    lines += "\x1B\x69";
    return lines;
}

// One bill with every column some layout prints, each with a value of its own.
const QMap<QString, QString> kBill = {
    {u"TIPO_TRANSACCION"_s, u"Pago"_s},
    {u"COD_ERROR"_s, u"00"_s},
    {u"NUMERO_RECIBO"_s, u"778899"_s},
    {u"NOMBRE"_s, u"María Peña"_s},
    {u"NUMERO"_s, u"22223333"_s},
    {u"MES_COBRO"_s, u"3"_s},
    {u"FECHA_LECTURA"_s, u"01/03/2026"_s},
    {u"FECHA_VENCIMIENTO"_s, u"20/03/2026"_s},
    {u"TARIFA_BASICA"_s, u"3500"_s},
    {u"EXCEDENTE"_s, u"0"_s},
    {u"INTERURBANO"_s, u"125.5"_s},
    {u"INTERNACIONAL"_s, u"2"_s},
    {u"CARGOS_FIJOS"_s, u"1000"_s},
    {u"OTROS_CARGOS"_s, u"3"_s},
    {u"NUEVE_ONCE"_s, u"25"_s},
    {u"CELULAR_PLENO"_s, u"4"_s},
    {u"CELULAR_REDUCIDO"_s, u"5"_s},
    {u"MONTO_CREDITO"_s, u"6"_s},
    {u"IMPUESTO"_s, u"845.15"_s},
    {u"MONTO"_s, u"1234.5"_s},
    {u"NISE"_s, u"4455667"_s},
    {u"CLIENTE_REDTEVO"_s, u"C-100"_s},
    {u"LOCALIZADOR"_s, u"L-200"_s},
    {u"MEDIDOR"_s, u"M-300"_s},
    {u"FACTURA"_s, u"F-400"_s},
    {u"PERIODO"_s, u"2026-02"_s},
    {u"CONSUMO"_s, u"250"_s},
    {u"FECHA_DESDE"_s, u"15/01/2024"_s},
    {u"FECHA_HASTA"_s, u"15/02/2024"_s},
    {u"LECTURA_ANTERIOR"_s, u"1000"_s},
    {u"LECTURA_ACTUAL"_s, u"1250"_s},
    {u"MONTO_FACTURADO"_s, u"1100"_s},
    {u"IMPUESTO_BOMBEROS"_s, u"35.5"_s},
    {u"CONSUMO_AGUA"_s, u"18"_s},
    {u"CONSUMO_ALCANTARILLADO"_s, u"12"_s},
    {u"HIDRANTES"_s, u"150"_s},
    {u"CARGO_FIJO_AGUA"_s, u"900"_s},
    {u"CARGO_FIJO_ALCANTARILLA"_s, u"600"_s},
    {u"ALUMBRADO_PUBLICO"_s, u"1500.5"_s},
    {u"ENERGIA_ELECTRICA"_s, u"9000"_s},
    {u"COBRO_FIJO_ACUEDUCTOS"_s, u"800"_s},
    {u"ACUEDUCTOS"_s, u"2000"_s},
    {u"TARIFA_HIDRICA_MEDIDA"_s, u"75.25"_s},
    {u"LLAVE"_s, u"C-5544"_s},
};

// "María Peña" in code page 437.
const QByteArray kName = "Mar\xA1"
                         "a Pe\xA4"
                         "a";

// Gets database and dialogs from DatabaseSuite. SetUp must run before bill(), which stores and
// reads through rows.
class ServiceReceiptsTest : public DatabaseSuite {
protected:
    void SetUp() override
    {
        // The module is connected with default formats. Receipts take the separate formats member,
        // so tests that change separators or code pages copy that member and leave the module as
        // it is.
        datos = database->connectDataModule(dialogs, WorkstationFormats {});
        // rows holds references to the database and to *datos. datos is declared before rows, so
        // on teardown rows is destroyed first and never outlives the module it reads through.
        rows = std::make_unique<StoredServiceRows>(*database, *datos);
    }

    // Starts from kBill, forces COD_SERVICIO to code, then applies changes. An empty value drops
    // the column so it is stored as NULL; any other value replaces it. For example, {{IMPUESTO,
    // ""}} gives a row whose IMPUESTO is NULL, so an empty string itself cannot be stored through
    // this helper.
    ServiceJournalRow bill(const QString& code, const QMap<QString, QString>& changes = {}) const
    {
        QMap<QString, QString> columns = kBill;
        columns.insert(u"COD_SERVICIO"_s, code);
        for (auto change = changes.begin(); change != changes.end(); ++change) {
            if (change.value().isEmpty()) {
                columns.remove(change.key());
            } else {
                columns.insert(change.key(), change.value());
            }
        }
        // The row is read back from the database, so layouts see the values as stored, not the
        // strings written here.
        return rows->storeAndRead(columns);
    }

    WorkstationFormats formats;
    // Fixes the date and time line of the header, which is why receipt() can write that line as a
    // constant.
    FixedClock clock {QDateTime(QDate(2026, 3, 5), QTime(14, 30, 9))};
    std::unique_ptr<TRDatos> datos;
    std::unique_ptr<StoredServiceRows> rows;
};

} // namespace

TEST_F(ServiceReceiptsTest, EachLayoutPrintsItsPaymentAndReversalReceiptByteForByte)
{
    const QList<QByteArray> telefonoBody = {
        "Nombre del Cliente: " + kName,
        "  ",
        "Telefono:     22223333",
        "Mes al Cobro: Marzo",
        "Fecha Letura: 01/03/2026",
        "Vencimiento:  20/03/2026",
        kRule,
        "Tarifa Basica:      " + amount("3,500.00"),
        "Excedente:          " + amount("0.00"),
        "Interurbano:        " + amount("125.50"),
        "Internacional:      " + amount("2.00"),
        "Cargos Fijos:       " + amount("1,000.00"),
        "Otros Cargos:       " + amount("3.00"),
        "Servicio 911:       " + amount("25.00"),
        "Celular Pleno:      " + amount("4.00"),
        "Celular Reducido:   " + amount("5.00"),
        "Monto Credito:      " + amount("6.00"),
        kEquals,
        "Impuesto de Ventas: " + amount("845.15"),
        "TOTAL A PAGAR:      " + amount("1,234.50"),
        kRule,
    };
    QList<QByteArray> telefonoReversalBody = telefonoBody;
    // The reversal receipt shows the month as stored.
    telefonoReversalBody[3] = "Mes al Cobro: 3";

    // In each case, layout is the member pointer layoutFor must return for code. An empty
    // reversalBody means the reversal prints the same body as the payment.
    const struct {
        QString code;
        ServiceReceipts::Layout layout;
        QByteArray point;
        QByteArray convenio;
        QByteArray voucher;
        QList<QByteArray> body;
        QList<QByteArray> reversalBody;
    } cases[] = {
        {u"25"_s, &ServiceReceipts::EmitirTicketTelefonoCS, "382", "CONVENIO: ICE TELEFONIA",
            "COMPROBANTE DE PAGO: 778899", telefonoBody, telefonoReversalBody},
        {u"27"_s, &ServiceReceipts::EmitirTicketElectricidadCS, "774", "CONVENIO: ICE ELECTRICIDAD",
            "COMPROBANTE DE PAGO: 778899",
            {
                "NISE:               4455667",
                "Nombre del Cliente: " + kName,
                "Numero del Cliente: C-100",
                "Localizacion:       L-200",
                "Numero de Medidor:  M-300",
                "Numero Factura ICE: F-400",
                "Ano-Mes Facturado:  2026-02",
                "Fecha Vencimiento:  20/03/2026",
                "Consumo KWH/Mes:    250",
                "Servicio desde:     15/01/2024",
                "Servicio hasta:     15/02/2024",
                "Lectura anterior:   1000",
                "Lectura actual:     1250",
                kRule,
                "Monto Facturado:    " + amount("1,100.00"),
                "Impuesto Ventas:    " + amount("845.15"),
                "Impuesto Bomberos:  " + amount("35.50"),
                "TOTAL A PAGAR:      " + amount("1,234.50"),
                kRule,
                "  ",
            },
            {}},
        {u"28"_s, &ServiceReceipts::EmitirTicketAgua, "391", "CONVENIO: AYA", "COMPROBANTE DE PAGO: 778899",
            {
                "Nombre del Cliente: " + kName,
                "Numero de Recibo:   778899",
                "NIS:                4455667",
                "Fecha Lectura:      01/03/2026",
                "Periodo:            2026-02",
                "Vencimiento:        20/03/2026",
                "Impuesto Ventas:    " + amount("845.15"),
                "-----------------Detalle----------------",
                "Consumo de Agua:    18",
                "Consumo de Alcantarrillado:12",
                "Hidrantes:          150",
                "Cargo Fijo Agua:    900",
                "Cargo Fijo Alcant:  600",
                kRule,
                // The AyA total goes out as stored: no mark, no formatting, no alignment.
                "Total A Pagar:      1234.5",
                kRule,
                "  ",
            },
            {}},
        {u"22"_s, &ServiceReceipts::EmitirTicketElectricidadESPH, "391", "CONVENIO: ESPH - Electricos",
            "COMPROBANTE DE PAGO: 778899",
            {
                "No. Recibo:         778899",
                "Periodo:            2026-02",
                "No. Contrato:       C-5544",
                "Nombre del Cliente: " + kName,
                "Vencimiento:        20/03/2026",
                "No. Factura:        F-400",
                kRule,
                "Medidor:            M-300",
                "Tarifa:             3500",
                "Consumo en KWH:     250",
                "Alumbrado Publico:  " + amount("1500.5"),
                "Energ\xA1"
                "a Electrica:  "
                    + amount("9000"),
                "Tributo A Bomberos: " + amount("35.5"),
                kEquals,
                "TOTAL A PAGAR:      " + amount("1234.5"),
                kRule,
            },
            {}},
        {u"21"_s, &ServiceReceipts::EmitirTicketAguaESPH, "391", "CONVENIO: ESPH - Agua ",
            "COMPROBANTE DE PAGO:  778899",
            {
                "No. Recibo:           778899",
                "Periodo:              2026-02",
                "No. Contrato:         C-5544",
                "Nombre del Cliente:   " + kName,
                "Vencimiento:          20/03/2026",
                "No. Factura:          F-400",
                kRule,
                "Medidor:              M-300",
                "Tarifa:               3500",
                "Cobro Fijo Acueducto: " + amount("800"),
                "Acueductos:           " + amount("2000"),
                "Hidrantes:            " + amount("150"),
                "Tarifa Hidrica Medida:" + amount("75.25"),
                kEquals,
                "TOTAL A PAGAR:        " + amount("1234.5"),
                kRule,
            },
            {}},
        {u"23"_s, &ServiceReceipts::EmitirTicketJASEC, "391", "CONVENIO: JASEC     ", "COMPROBANTE DE PAGO:778899",
            {
                "No. Recibo:         778899",
                "Periodo:            2026-02",
                "No. Contrato:       C-5544",
                "Nombre del Cliente: " + kName,
                "Fecha Vencimiento:  20/03/2026",
                "No. Factura:        F-400",
                "Impuesto Ventas:    " + amount("845.15"),
                kRule,
                "TOTAL A PAGAR:      " + amount("1,234.50"),
                kRule,
            },
            {}},
        {u"24"_s, &ServiceReceipts::EmitirTicketCNFL, "382", "CONVENIO: CNFL      ", "COMPROBANTE DE PAGO:778899",
            {
                "Nombre:             " + kName,
                "NISE:               4455667",
                "Numero factura:     F-400",
                "Fecha lectura:      2026-02",
                "Consumo KHW:        250",
                "Tributo a bomberos: " + amount("35.50"),
                "Impuesto ventas:    " + amount("845.15"),
                kRule,
                "TOTAL A PAGAR:      " + amount("1,234.50"),
                kRule,
            },
            {}},
        // Only what every payment writes: the dormant service's rows hold nothing else.
        {u"31"_s, &ServiceReceipts::EmitirTicketTigo, "391", "CONVENIO: TIGO", "COMPROBANTE DE PAGO: 778899",
            {
                "Nombre del Cliente: " + kName,
                "No. Contrato:       C-5544",
                "Numero de Recibo:   778899",
                "Periodo:            2026-02",
                kRule,
                "TOTAL A PAGAR:      " + amount("1234.5"),
                kRule,
            },
            {}},
    };
    // One ServiceReceipts serves all cases. Its station code 1001 is the value receipt() puts on
    // the point line.
    const ServiceReceipts receipts(u"1001"_s, formats, clock);
    for (const auto& c : cases) {
        const ServiceJournalRow row = bill(c.code);
        EXPECT_EQ(ServiceReceipts::layoutFor(c.code), c.layout) << c.code.toStdString();
        const QList<QByteArray> reversalBody = c.reversalBody.isEmpty() ? c.body : c.reversalBody;
        const bool cnfl = c.code == u"24"_s;

        // Calls the layout through the member pointer, with false for a payment. The streamed code
        // names the failing layout in the failure message.
        EXPECT_EQ((receipts.*c.layout)(row, false).lines(), receipt(c.point, "  ", {c.convenio}, c.voucher, c.body))
            << c.code.toStdString();
        // CNFL keeps its header line and marks the reversal right after its CONVENIO line.
        const QList<QByteArray> reversal = cnfl
            ? receipt(c.point, "  ", {c.convenio, "** REVERSION **"}, c.voucher, reversalBody)
            : receipt(c.point, "** REVERSION **", {c.convenio}, c.voucher, reversalBody);
        EXPECT_EQ((receipts.*c.layout)(row, true).lines(), reversal) << c.code.toStdString();
    }
}

// In these cases the payment receipt turns a stored month number into its name and leaves the
// value empty for 0 and 13. Text that is not a number passes through unchanged, and the reversal
// prints the stored value in each case.
TEST_F(ServiceReceiptsTest, TheMonthIsNamedOnThePaymentReceiptAndStoredOnTheReversal)
{
    const struct {
        QString stored;
        QByteArray payment;
        QByteArray reversal;
    } cases[] = {
        {u"3"_s, "Mes al Cobro: Marzo", "Mes al Cobro: 3"},
        {u"03"_s, "Mes al Cobro: Marzo", "Mes al Cobro: 03"},
        {u"0"_s, "Mes al Cobro: ", "Mes al Cobro: 0"},
        {u"13"_s, "Mes al Cobro: ", "Mes al Cobro: 13"},
        {u"ABR"_s, "Mes al Cobro: ABR", "Mes al Cobro: ABR"},
    };
    const ServiceReceipts receipts(u"1001"_s, formats, clock);
    for (const auto& c : cases) {
        const ServiceJournalRow row = bill(u"25"_s, {{u"MES_COBRO"_s, c.stored}});
        // Index 14 is the month line of the code 25 layout. The header, CONVENIO, voucher and rule
        // fill indexes 0 to 10, then the name, a two-space line and the phone number fill 11 to
        // 13.
        EXPECT_EQ(receipts.EmitirTicketTelefonoCS(row, false).lines().at(14), c.payment) << c.stored.toStdString();
        EXPECT_EQ(receipts.EmitirTicketTelefonoCS(row, true).lines().at(14), c.reversal) << c.stored.toStdString();
    }
}

TEST(ServiceReceipts, NombreMesReadsAWholeNumberOrGivesTheTextBack)
{
    const struct {
        QString text;
        QString month;
    } cases[] = {
        {u"1"_s, u"Enero"_s},
        {u"012"_s, u"Diciembre"_s},
        {u"  +7"_s, u"Julio"_s},
        {u"0"_s, QString()},
        {u"-3"_s, QString()},
        {u"13"_s, QString()},
        {u"ABR"_s, u"ABR"_s},
        {u"3 "_s, u"3 "_s},
        {QString(), QString()},
    };
    // As the cases show, leading spaces, a plus sign and leading zeros are accepted. A trailing
    // space makes the text come back unchanged. Zero, negatives and numbers above 12 give a null
    // string, and an empty input gives an empty result.
    for (const auto& c : cases) {
        EXPECT_EQ(ServiceReceipts::NombreMes(c.text), c.month) << c.text.toStdString();
    }
}

TEST_F(ServiceReceiptsTest, FormattedAmountsUseTheStationsSeparatorsAndAreNeverCut)
{
    const ServiceReceipts receipts(u"1001"_s, formats, clock);
    // Index 19 is the total line of the code 23 layout. Body indexes 11 to 18 hold receipt number,
    // period, contract, name, due date, invoice, tax and a rule.
    const QByteArray total = receipts.EmitirTicketJASEC(bill(u"23"_s), false).lines().at(19);
    EXPECT_EQ(total,
        "TOTAL A PAGAR:      "
        "      \x9B"
        "1,234.50");
    // A 20-byte label, 6 spaces, the sign byte and 8 characters of amount make 35.
    EXPECT_EQ(total.size(), 35);

    // Twelve digits format to 18 characters, or 19 with the sign, which is more than the 15
    // columns. The expected line has no padding and keeps every digit, so an overflowing amount
    // widens the line instead of being cut.
    const QByteArray large
        = receipts.EmitirTicketJASEC(bill(u"23"_s, {{u"MONTO"_s, u"123456789012"_s}}), false).lines().at(19);
    EXPECT_EQ(large,
        "TOTAL A PAGAR:      \x9B"
        "123,456,789,012.00");

    // Comma decimals and dot thousands. MONTO is stored as 1234,5 and is expected as 1.234,50, so
    // the amount is read with the same separators it is printed with.
    WorkstationFormats european = formats;
    european.decimalSeparator = u',';
    european.thousandSeparator = u'.';
    const QByteArray comma = ServiceReceipts(u"1001"_s, european, clock)
                                 .EmitirTicketJASEC(bill(u"23"_s, {{u"MONTO"_s, u"1234,5"_s}}), false)
                                 .lines()
                                 .at(19);
    EXPECT_EQ(comma,
        "TOTAL A PAGAR:      "
        "      \x9B"
        "1.234,50");
}

namespace {

// Holds the warnings keepWarnings collects. It lives at file scope because a Qt message handler is
// a plain function pointer and cannot capture state.
QStringList logged;

// Keeps only warnings, drops every other message type, and passes nothing on to the previous
// handler.
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg) {
        logged.append(message);
    }
}

} // namespace

// Uses three sales-tax values for code 23: NULL, text with a thousands separator, and text that is
// not a number. Each is expected right-aligned behind the sign as stored, with exactly one warning
// naming IMPUESTO and the stored text, while the other lines match the normal receipt.
TEST_F(ServiceReceiptsTest, AnAmountThatDoesNotConvertIsPrintedAsStoredAndTheReceiptIsWhole)
{
    const ServiceReceipts receipts(u"1001"_s, formats, clock);
    const struct {
        QString impuesto;
        QByteArray line;
    } cases[] = {
        // A JASEC bill without sales tax.
        {QString(), "Impuesto Ventas:    " + spaces(14) + "\x9B"},
        {u"1,500.00"_s, "Impuesto Ventas:    " + amount("1,500.00")},
        {u"N/A"_s, "Impuesto Ventas:    " + amount("N/A")},
    };
    for (const auto& c : cases) {
        // An empty impuesto drops the column in bill(), so the first case stores NULL. Its
        // expected line, 14 spaces and the sign, equals what amount() builds for an empty value.
        const ServiceJournalRow row = bill(u"23"_s, {{u"IMPUESTO"_s, c.impuesto}});
        logged.clear();
        // The handler is installed only around the one receipt call and restored right after.
        // Warnings from the row read are not counted, and later output reaches the previous
        // handler again.
        const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
        const QList<QByteArray> lines = receipts.EmitirTicketJASEC(row, false).lines();
        qInstallMessageHandler(previous);

        QList<QByteArray> expected = receipt("391", "  ", {"CONVENIO: JASEC     "}, "COMPROBANTE DE PAGO:778899",
            {
                "No. Recibo:         778899",
                "Periodo:            2026-02",
                "No. Contrato:       C-5544",
                "Nombre del Cliente: " + kName,
                "Fecha Vencimiento:  20/03/2026",
                "No. Factura:        F-400",
                c.line,
                kRule,
                "TOTAL A PAGAR:      " + amount("1,234.50"),
                kRule,
            });
        EXPECT_EQ(lines, expected) << c.impuesto.toStdString();
        // ASSERT ends the case before front() runs on an empty list.
        ASSERT_EQ(logged.size(), 1) << c.impuesto.toStdString();
        EXPECT_TRUE(logged.front().contains(u"IMPUESTO \"%1\""_s.arg(c.impuesto))) << logged.front().toStdString();
    }
}

// Prints the same code 22 row under two code page tables. Header index 1 and body index 22 hold
// accented text and must take each table's bytes. Index 21 has no accent and keeps the same sign
// byte under both tables.
TEST_F(ServiceReceiptsTest, AccentsFollowThePrintersTableAndTheColonMarkStays)
{
    const ServiceJournalRow row = bill(u"22"_s);
    const struct {
        CodePage::Table table;
        QByteArray cedula;
        QByteArray energia;
    } cases[] = {
        {CodePage::Table::Cp437,
            "C\x82"
            "dula Juridica: 3-101-000000",
            "Energ\xA1"
            "a Electrica:  "},
        {CodePage::Table::Windows1252,
            "C\xE9"
            "dula Juridica: 3-101-000000",
            "Energ\xED"
            "a Electrica:  "},
    };
    for (const auto& c : cases) {
        WorkstationFormats station = formats;
        station.ticketCodePage = c.table;
        const QList<QByteArray> lines
            = ServiceReceipts(u"1001"_s, station, clock).EmitirTicketElectricidadESPH(row, false).lines();
        EXPECT_EQ(lines.at(1), c.cedula);
        EXPECT_EQ(lines.at(22), c.energia + amount("9000"));
        // This layout prints the amount unformatted as 1500.5. Sign plus value is 7 bytes, so 8
        // spaces pad it to 15.
        EXPECT_EQ(lines.at(21),
            "Alumbrado Publico:  " + spaces(8)
                + "\x9B"
                  "1500.5");
    }
}

// Stores two code 28 rows, opens the list on both, and takes a ServiceJournalRow from the first
// record before advancing. The receipt must still print the first row's name at index 11, where
// the code 28 body begins.
TEST_F(ServiceReceiptsTest, AReceiptKeepsTheRowItWasGivenWhenTheListMovesOn)
{
    // store() returns the highest key after its insert, which is this row's key only if nothing
    // else inserts in between.
    const int first = rows->store({{u"COD_SERVICIO"_s, u"28"_s}, {u"NOMBRE"_s, u"Primera"_s}});
    rows->store({{u"COD_SERVICIO"_s, u"28"_s}, {u"NOMBRE"_s, u"Segunda"_s}});
    DataSet& list = datos->TServicios_RedTevo;
    // Selecting from the first key in key order puts Primera on the first record and Segunda on
    // the next.
    list.setSelectSql(
        u"select * from SERVICIOS_REDTEVO where CONSECUTIVO_TRANSACCION >= %1 order by CONSECUTIVO_TRANSACCION"_s.arg(
            first));
    list.open();
    const ServiceJournalRow row = ServiceJournalRow::from(list);
    list.next();
    // Confirms the cursor really moved, so the name check below tests the copied row rather than
    // the current record.
    ASSERT_EQ(list.fieldByName(u"NOMBRE"_s).asString(), u"Segunda"_s);

    EXPECT_EQ(ServiceReceipts(u"1001"_s, formats, clock).EmitirTicketAgua(row, false).lines().at(11),
        "Nombre del Cliente: Primera"_ba);
}
