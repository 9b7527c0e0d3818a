/*
 * Builds the customer's 40-column receipt for a collected bill, or for its reversal, from one
 * service journal row, with one table-driven layout per service code. Each layout is a Form
 * constant: its fixed header parts plus a BodyLine array. The public Emitir functions pass their
 * Form to print, which writes the header, the body in array order and the shared footer into a
 * Ticket. layoutFor maps a COD_SERVICIO text to one of those functions, and send uses it to build
 * the whole ticket before the port is opened. Amount lines go through amount, which prints the
 * stored text and logs a warning when a value does not parse.
 */
#include "ServiceReceipts.h"

#include "Clock.h"
#include "CodeTables.h"
#include "Currency.h"
#include "NumberText.h"
#include "ServiceJournalRow.h"
#include "TicketLayout.h"
#include "TicketPort.h"

#include <QLoggingCategory>

#include <span>

using namespace Qt::Literals::StringLiterals;

// Warnings about amounts that did not convert go to this category, so a receipt that printed a raw
// value can be traced afterwards.
Q_LOGGING_CATEGORY(lcReceipts, "redtevo.receipts")

namespace {

// Decides how print renders one body line. The kind alone picks the rendering, and the column name
// only picks which value of the row is used.
enum class Kind {
    Text, // the column as stored, right after its label
    Money, // the column read as an amount and formatted "#,##0.00", behind the colón sign, right-aligned
    MoneyAsStored, // the column unchanged behind the colón sign, right-aligned
    Month, // the month's name on the payment receipt, the column as stored on the reversal receipt
    Literal, // the label alone
    Rule, // 40 hyphens
    EqualsRule, // 40 equals signs
};

// Label and column default to empty, so separator lines are written with only their kind. A
// Literal line uses only its label.
struct BodyLine {
    Kind kind;
    QStringView label = {};
    QStringView column = {};
};

// Printed in the header's mark line of a reversal, or after the CONVENIO line when the form sets
// reversalAfterConvenio.
constexpr QStringView kReversalMark = u"** REVERSION **";
// Fills the mark line on a payment receipt. This keeps the header the same number of lines with or
// without a reversal. It also serves as the blank line after the date.
constexpr QStringView kNoMark = u"  ";

// Only layout with a Month line: a payment prints the month name of MES_COBRO, a reversal prints
// the stored value.
constexpr BodyLine kTelefonoBody[] = {
    {Kind::Text, u"Nombre del Cliente: ", u"NOMBRE"},
    {Kind::Literal, u"  "},
    {Kind::Text, u"Telefono:     ", u"NUMERO"},
    {Kind::Month, u"Mes al Cobro: ", u"MES_COBRO"},
    {Kind::Text, u"Fecha Letura: ", u"FECHA_LECTURA"},
    {Kind::Text, u"Vencimiento:  ", u"FECHA_VENCIMIENTO"},
    {Kind::Rule},
    {Kind::Money, u"Tarifa Basica:      ", u"TARIFA_BASICA"},
    {Kind::Money, u"Excedente:          ", u"EXCEDENTE"},
    {Kind::Money, u"Interurbano:        ", u"INTERURBANO"},
    {Kind::Money, u"Internacional:      ", u"INTERNACIONAL"},
    {Kind::Money, u"Cargos Fijos:       ", u"CARGOS_FIJOS"},
    {Kind::Money, u"Otros Cargos:       ", u"OTROS_CARGOS"},
    {Kind::Money, u"Servicio 911:       ", u"NUEVE_ONCE"},
    {Kind::Money, u"Celular Pleno:      ", u"CELULAR_PLENO"},
    {Kind::Money, u"Celular Reducido:   ", u"CELULAR_REDUCIDO"},
    {Kind::Money, u"Monto Credito:      ", u"MONTO_CREDITO"},
    {Kind::EqualsRule},
    {Kind::Money, u"Impuesto de Ventas: ", u"IMPUESTO"},
    {Kind::Money, u"TOTAL A PAGAR:      ", u"MONTO"},
    {Kind::Rule},
};

constexpr BodyLine kElectricidadBody[] = {
    {Kind::Text, u"NISE:               ", u"NISE"},
    {Kind::Text, u"Nombre del Cliente: ", u"NOMBRE"},
    {Kind::Text, u"Numero del Cliente: ", u"CLIENTE_REDTEVO"},
    {Kind::Text, u"Localizacion:       ", u"LOCALIZADOR"},
    {Kind::Text, u"Numero de Medidor:  ", u"MEDIDOR"},
    {Kind::Text, u"Numero Factura ICE: ", u"FACTURA"},
    {Kind::Text, u"Ano-Mes Facturado:  ", u"PERIODO"},
    {Kind::Text, u"Fecha Vencimiento:  ", u"FECHA_VENCIMIENTO"},
    {Kind::Text, u"Consumo KWH/Mes:    ", u"CONSUMO"},
    {Kind::Text, u"Servicio desde:     ", u"FECHA_DESDE"},
    {Kind::Text, u"Servicio hasta:     ", u"FECHA_HASTA"},
    {Kind::Text, u"Lectura anterior:   ", u"LECTURA_ANTERIOR"},
    {Kind::Text, u"Lectura actual:     ", u"LECTURA_ACTUAL"},
    {Kind::Rule},
    {Kind::Money, u"Monto Facturado:    ", u"MONTO_FACTURADO"},
    {Kind::Money, u"Impuesto Ventas:    ", u"IMPUESTO"},
    {Kind::Money, u"Impuesto Bomberos:  ", u"IMPUESTO_BOMBEROS"},
    {Kind::Money, u"TOTAL A PAGAR:      ", u"MONTO"},
    {Kind::Rule},
    {Kind::Literal, u"  "},
};

constexpr BodyLine kAguaBody[] = {
    {Kind::Text, u"Nombre del Cliente: ", u"NOMBRE"},
    {Kind::Text, u"Numero de Recibo:   ", u"NUMERO_RECIBO"},
    {Kind::Text, u"NIS:                ", u"NISE"},
    {Kind::Text, u"Fecha Lectura:      ", u"FECHA_LECTURA"},
    {Kind::Text, u"Periodo:            ", u"PERIODO"},
    {Kind::Text, u"Vencimiento:        ", u"FECHA_VENCIMIENTO"},
    {Kind::Money, u"Impuesto Ventas:    ", u"IMPUESTO"},
    {Kind::Literal, u"-----------------Detalle----------------"},
    {Kind::Text, u"Consumo de Agua:    ", u"CONSUMO_AGUA"},
    {Kind::Text, u"Consumo de Alcantarrillado:", u"CONSUMO_ALCANTARILLADO"},
    {Kind::Text, u"Hidrantes:          ", u"HIDRANTES"},
    {Kind::Text, u"Cargo Fijo Agua:    ", u"CARGO_FIJO_AGUA"},
    {Kind::Text, u"Cargo Fijo Alcant:  ", u"CARGO_FIJO_ALCANTARILLA"},
    {Kind::Rule},
    {Kind::Text, u"Total A Pagar:      ", u"MONTO"},
    {Kind::Rule},
    {Kind::Literal, u"  "},
};

constexpr BodyLine kElectricidadEsphBody[] = {
    {Kind::Text, u"No. Recibo:         ", u"NUMERO_RECIBO"},
    {Kind::Text, u"Periodo:            ", u"PERIODO"},
    {Kind::Text, u"No. Contrato:       ", u"LLAVE"},
    {Kind::Text, u"Nombre del Cliente: ", u"NOMBRE"},
    {Kind::Text, u"Vencimiento:        ", u"FECHA_VENCIMIENTO"},
    {Kind::Text, u"No. Factura:        ", u"FACTURA"},
    {Kind::Rule},
    {Kind::Text, u"Medidor:            ", u"MEDIDOR"},
    {Kind::Text, u"Tarifa:             ", u"TARIFA_BASICA"},
    {Kind::Text, u"Consumo en KWH:     ", u"CONSUMO"},
    {Kind::MoneyAsStored, u"Alumbrado Publico:  ", u"ALUMBRADO_PUBLICO"},
    {Kind::MoneyAsStored, u"Energía Electrica:  ", u"ENERGIA_ELECTRICA"},
    {Kind::MoneyAsStored, u"Tributo A Bomberos: ", u"IMPUESTO_BOMBEROS"},
    {Kind::EqualsRule},
    {Kind::MoneyAsStored, u"TOTAL A PAGAR:      ", u"MONTO"},
    {Kind::Rule},
};

constexpr BodyLine kAguaEsphBody[] = {
    {Kind::Text, u"No. Recibo:           ", u"NUMERO_RECIBO"},
    {Kind::Text, u"Periodo:              ", u"PERIODO"},
    {Kind::Text, u"No. Contrato:         ", u"LLAVE"},
    {Kind::Text, u"Nombre del Cliente:   ", u"NOMBRE"},
    {Kind::Text, u"Vencimiento:          ", u"FECHA_VENCIMIENTO"},
    {Kind::Text, u"No. Factura:          ", u"FACTURA"},
    {Kind::Rule},
    {Kind::Text, u"Medidor:              ", u"MEDIDOR"},
    {Kind::Text, u"Tarifa:               ", u"TARIFA_BASICA"},
    {Kind::MoneyAsStored, u"Cobro Fijo Acueducto: ", u"COBRO_FIJO_ACUEDUCTOS"},
    {Kind::MoneyAsStored, u"Acueductos:           ", u"ACUEDUCTOS"},
    {Kind::MoneyAsStored, u"Hidrantes:            ", u"HIDRANTES"},
    {Kind::MoneyAsStored, u"Tarifa Hidrica Medida:", u"TARIFA_HIDRICA_MEDIDA"},
    {Kind::EqualsRule},
    {Kind::MoneyAsStored, u"TOTAL A PAGAR:        ", u"MONTO"},
    {Kind::Rule},
};

constexpr BodyLine kJasecBody[] = {
    {Kind::Text, u"No. Recibo:         ", u"NUMERO_RECIBO"},
    {Kind::Text, u"Periodo:            ", u"PERIODO"},
    {Kind::Text, u"No. Contrato:       ", u"LLAVE"},
    {Kind::Text, u"Nombre del Cliente: ", u"NOMBRE"},
    {Kind::Text, u"Fecha Vencimiento:  ", u"FECHA_VENCIMIENTO"},
    {Kind::Text, u"No. Factura:        ", u"FACTURA"},
    {Kind::Money, u"Impuesto Ventas:    ", u"IMPUESTO"},
    {Kind::Rule},
    {Kind::Money, u"TOTAL A PAGAR:      ", u"MONTO"},
    {Kind::Rule},
};

constexpr BodyLine kCnflBody[] = {
    {Kind::Text, u"Nombre:             ", u"NOMBRE"},
    {Kind::Text, u"NISE:               ", u"NISE"},
    {Kind::Text, u"Numero factura:     ", u"FACTURA"},
    {Kind::Text, u"Fecha lectura:      ", u"PERIODO"},
    {Kind::Text, u"Consumo KHW:        ", u"CONSUMO"},
    {Kind::Money, u"Tributo a bomberos: ", u"IMPUESTO_BOMBEROS"},
    {Kind::Money, u"Impuesto ventas:    ", u"IMPUESTO"},
    {Kind::Rule},
    {Kind::Money, u"TOTAL A PAGAR:      ", u"MONTO"},
    {Kind::Rule},
};

// What every payment writes for any service: name, key (the contract), receipt number, period
// and total, the total as stored so that nothing on it can fail to convert.
constexpr BodyLine kTigoBody[] = {
    {Kind::Text, u"Nombre del Cliente: ", u"NOMBRE"},
    {Kind::Text, u"No. Contrato:       ", u"LLAVE"},
    {Kind::Text, u"Numero de Recibo:   ", u"NUMERO_RECIBO"},
    {Kind::Text, u"Periodo:            ", u"PERIODO"},
    {Kind::Rule},
    {Kind::MoneyAsStored, u"TOTAL A PAGAR:      ", u"MONTO"},
    {Kind::Rule},
};

// The three spellings differ only in trailing blanks. print joins the label straight onto
// NUMERO_RECIBO, so a receipt number 1234 prints as "COMPROBANTE DE PAGO: 1234", "COMPROBANTE DE
// PAGO:1234" or "COMPROBANTE DE PAGO:  1234".
constexpr QStringView kVoucher = u"COMPROBANTE DE PAGO: ";
constexpr QStringView kVoucherNoBlank = u"COMPROBANTE DE PAGO:";
constexpr QStringView kVoucherTwoBlanks = u"COMPROBANTE DE PAGO:  ";

// Printed after every body, on payment and reversal receipts alike, each entry on its own line.
constexpr QStringView kFooter[] = {
    u"Estimado cliente cualquier gestion debe",
    u"realizarse el mismo dia en el que se",
    u"efectua el pago.",
    u"Para cualquier consulta o reclamo",
    u"comuniquese a",
    u"Red Tevo al 800-0000-000",
};

} // namespace

// One layout's fixed parts: the collection point, the CONVENIO line, the spelling of the voucher
// line, where the reversal mark stands and the body.
struct ServiceReceipts::Form {
    QStringView service; // for the log
    // Printed between "PUNTO COBRO: " and " - " plus the configured entity, for example "PUNTO
    // COBRO: 391 - " followed by m_entidad.
    QStringView collectionPoint;
    // Printed whole after the header's separator. Trailing blanks in some forms are part of the
    // printed text.
    QStringView convenio;
    QStringView voucherLabel;
    // CNFL marks a reversal on its own line after the CONVENIO line, not in the header.
    bool reversalAfterConvenio;
    // A view over one of the constexpr body arrays. print walks it from first to last, so the
    // order of entries is the order on paper.
    std::span<const BodyLine> body;
};

namespace {

// The eight forms, one per Emitir function. Several forms share a collection point and a voucher
// spelling, so only the form reached through layoutFor tells the layouts apart.
constexpr ServiceReceipts::Form kTelefono
    = {u"ICE Telefonia", u"382", u"CONVENIO: ICE TELEFONIA", kVoucher, false, kTelefonoBody};
constexpr ServiceReceipts::Form kElectricidad
    = {u"ICE Electricidad", u"774", u"CONVENIO: ICE ELECTRICIDAD", kVoucher, false, kElectricidadBody};
constexpr ServiceReceipts::Form kAgua = {u"AyA", u"391", u"CONVENIO: AYA", kVoucher, false, kAguaBody};
constexpr ServiceReceipts::Form kElectricidadEsph
    = {u"Electricidad ESPH", u"391", u"CONVENIO: ESPH - Electricos", kVoucher, false, kElectricidadEsphBody};
constexpr ServiceReceipts::Form kAguaEsph
    = {u"Agua ESPH", u"391", u"CONVENIO: ESPH - Agua ", kVoucherTwoBlanks, false, kAguaEsphBody};
constexpr ServiceReceipts::Form kJasec
    = {u"JASEC", u"391", u"CONVENIO: JASEC     ", kVoucherNoBlank, false, kJasecBody};
constexpr ServiceReceipts::Form kCnfl = {u"CNFL", u"382", u"CONVENIO: CNFL      ", kVoucherNoBlank, true, kCnflBody};
constexpr ServiceReceipts::Form kTigo = {u"Tigo", u"391", u"CONVENIO: TIGO", kVoucher, false, kTigoBody};

} // namespace

// The formats are kept as a copy, but the clock is held by reference and must outlive this object.
// Every receipt reads the clock's time when it is printed.
ServiceReceipts::ServiceReceipts(QString entidad, const WorkstationFormats& formats, const Clock& clock)
    : m_entidad(std::move(entidad))
    , m_formats(formats)
    , m_clock(clock)
{
}

// Each Emitir function only chooses its Form. Their shared signature lets them serve as Layout
// member pointers in layoutFor and ServiceReprint.
Ticket ServiceReceipts::EmitirTicketTelefonoCS(const ServiceJournalRow& row, bool reversion) const
{
    return print(kTelefono, row, reversion);
}

Ticket ServiceReceipts::EmitirTicketElectricidadCS(const ServiceJournalRow& row, bool reversion) const
{
    return print(kElectricidad, row, reversion);
}

Ticket ServiceReceipts::EmitirTicketAgua(const ServiceJournalRow& row, bool reversion) const
{
    return print(kAgua, row, reversion);
}

Ticket ServiceReceipts::EmitirTicketElectricidadESPH(const ServiceJournalRow& row, bool reversion) const
{
    return print(kElectricidadEsph, row, reversion);
}

Ticket ServiceReceipts::EmitirTicketAguaESPH(const ServiceJournalRow& row, bool reversion) const
{
    return print(kAguaEsph, row, reversion);
}

Ticket ServiceReceipts::EmitirTicketJASEC(const ServiceJournalRow& row, bool reversion) const
{
    return print(kJasec, row, reversion);
}

Ticket ServiceReceipts::EmitirTicketCNFL(const ServiceJournalRow& row, bool reversion) const
{
    return print(kCnfl, row, reversion);
}

Ticket ServiceReceipts::EmitirTicketTigo(const ServiceJournalRow& row, bool reversion) const
{
    return print(kTigo, row, reversion);
}

ServiceReceipts::Layout ServiceReceipts::layoutFor(const QString& codServicio)
{
    // A function-local static, so the table is built once, on the first call. Keys are the codes
    // as text, so a caller holding an int converts it first, as send does.
    static const QHash<QString, Layout> layouts = {
        {u"25"_s, &ServiceReceipts::EmitirTicketTelefonoCS},
        {u"27"_s, &ServiceReceipts::EmitirTicketElectricidadCS},
        {u"28"_s, &ServiceReceipts::EmitirTicketAgua},
        {u"22"_s, &ServiceReceipts::EmitirTicketElectricidadESPH},
        {u"21"_s, &ServiceReceipts::EmitirTicketAguaESPH},
        {u"23"_s, &ServiceReceipts::EmitirTicketJASEC},
        {u"24"_s, &ServiceReceipts::EmitirTicketCNFL},
        {u"31"_s, &ServiceReceipts::EmitirTicketTigo},
    };
    return layouts.value(codServicio, nullptr);
}

void ServiceReceipts::send(int servicio, const ServiceJournalRow& row, bool reversion, const QString& puertoTicket,
    std::chrono::milliseconds timeout) const
{
    // QString::number turns 23 into "23", which matches the table. A service code with no entry
    // yields nullptr, and send returns before any port is opened.
    const Layout layout = layoutFor(QString::number(servicio));
    if (layout == nullptr) {
        return;
    }
    // Calls the chosen Emitir function on this object through the member pointer. The ticket is
    // complete before the port exists.
    const Ticket ticket = (this->*layout)(row, reversion);
    // A port object is made for this one receipt with the caller's port name and timeout, and it
    // receives all lines at once.
    TicketPort(puertoTicket, timeout).send(ticket.lines());
}

QString ServiceReceipts::NombreMes(const QString& mesCobro)
{
    const std::optional<int> month = NumberText::toInteger(mesCobro);
    return month ? CodeTables::monthName(*month) : mesCobro;
}

Ticket ServiceReceipts::print(const Form& form, const ServiceJournalRow& row, bool reversion) const
{
    // Read once, so the date and time lines agree even if printing spans a clock tick. A reprint
    // shows the reprint's time.
    const QDateTime now = m_clock.now();
    Ticket ticket(m_formats.ticketCodePage);
    ticket.addText(u"Tevo Prepago"_s)
        .addText(u"Cédula Juridica: 3-101-000000"_s)
        .addText(u"PUNTO COBRO: "_s + form.collectionPoint.toString() + u" - "_s + m_entidad)
        .addText((reversion && !form.reversalAfterConvenio ? kReversalMark : kNoMark).toString())
        .addText(u"FECHA Y HORA:"_s)
        .addText(m_formats.formatDate(now.date()) + u"  "_s + m_formats.formatTime(now.time()))
        .addText(kNoMark.toString())
        .addSeparator()
        .addText(form.convenio.toString());
    if (reversion && form.reversalAfterConvenio) {
        ticket.addText(kReversalMark.toString());
    }
    // NUMERO_RECIBO is printed for every layout, whether or not the body repeats it.
    ticket.addText(form.voucherLabel.toString() + row.text(u"NUMERO_RECIBO"_s)).addSeparator();

    for (const BodyLine& line : form.body) {
        // Empty for Rule, EqualsRule and Literal lines. Those cases never read it.
        const QString column = line.column.toString();
        switch (line.kind) {
        case Kind::Text:
            ticket.addText(line.label.toString() + row.text(column));
            break;
        case Kind::Money:
        case Kind::MoneyAsStored:
            // amount returns bytes already in the ticket's code table, so the label is encoded the
            // same way and the line goes in through addLine, not addText.
            ticket.addLine(ticket.encode(line.label.toString())
                + amount(ticket, form, column, row.text(column), line.kind == Kind::Money));
            break;
        case Kind::Month:
            // Example: MES_COBRO "3" prints NombreMes("3") on a payment. On a reversal the raw "3"
            // is printed.
            ticket.addText(line.label.toString() + (reversion ? row.text(column) : NombreMes(row.text(column))));
            break;
        case Kind::Literal:
            ticket.addText(line.label.toString());
            break;
        case Kind::Rule:
            ticket.addSeparator();
            break;
        case Kind::EqualsRule:
            ticket.addSeparator('=');
            break;
        }
    }

    // The footer is added after the body, followed by the ticket's end.
    for (const QStringView footer : kFooter) {
        ticket.addText(footer.toString());
    }
    ticket.addEnd();
    return ticket;
}

QByteArray ServiceReceipts::amount(
    const Ticket& ticket, const Form& form, const QString& column, const QString& stored, bool formatted) const
{
    // MoneyAsStored lines skip parsing and keep the stored text unchanged.
    QString shown = stored;
    if (formatted) {
        // Parsing uses the workstation's decimal separator, so the stored value must use that same
        // separator. For example, with a comma separator "1500,50" parses and is reformatted by
        // formatMoney.
        const std::optional<Currency> value = Currency::parse(stored, m_formats.decimalSeparator);
        if (value) {
            shown = m_formats.formatMoney(*value);
        } else {
            // A paid bill gets its whole receipt: the value goes out as the network gave it.
            qCWarning(lcReceipts).noquote()
                << u"Recibo de %1: %2 \"%3\" no es un monto; se imprime como está guardado"_s.arg(
                       form.service, column, stored);
        }
    }
    // Money and MoneyAsStored lines both get the colón sign and right alignment here, so only the
    // parse step tells them apart.
    return TicketLayout::AlinearDerecha(TicketLayout::colones(shown, ticket.table()));
}
