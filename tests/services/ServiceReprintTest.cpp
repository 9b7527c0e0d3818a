/*
 * Checks which stored journal rows ServiceReprint agrees to reprint. For each service code,
 * transaction kind and COD_ERROR in the cases, a row is stored and read back, and refusal() must
 * give the expected text. receipt() must then either produce the same bytes as calling the layout
 * directly with the payment or reversal flag, or throw RedTevoError.
 */
#include "DatabaseSuite.h"
#include "FixedClock.h"
#include "RedTevoError.h"
#include "ServiceReprint.h"
#include "StoredServiceRows.h"
#include "frmRDatos.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Has no fixture state of its own; database and dialogs come from DatabaseSuite.
class ServiceReprintTest : public DatabaseSuite { };

} // namespace

TEST_F(ServiceReprintTest, PaymentsAndReversalsTheNetworkConfirmedGetTheirReceiptAndNothingElseDoes)
{
    // Connected inside the test instead of in SetUp. rows, built next, keeps a reference to it, so
    // datos must stay alive for the whole loop.
    const auto datos = database->connectDataModule(dialogs, WorkstationFormats {});
    StoredServiceRows rows(*database, *datos);
    // Both sides of each comparison use this clock, so the time it fixes does not affect the
    // result.
    const FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    const ServiceReceipts receipts(u"1001"_s, WorkstationFormats {}, clock);

    // reversion is the flag passed to the layout, and an empty refusal means reprinting is
    // allowed. In these cases 0, 00 and 000 count as success, while 14, 31, E1 and a missing code
    // do not.
    const struct {
        QString code;
        QString kind;
        QString codError;
        ServiceReceipts::Layout layout; // nullptr: nothing is printed
        bool reversion;
        QString refusal;
    } cases[] = {
        {u"25"_s, u"Pago"_s, u"00"_s, &ServiceReceipts::EmitirTicketTelefonoCS, false, {}},
        {u"25"_s, u"Reversion"_s, u"0"_s, &ServiceReceipts::EmitirTicketTelefonoCS, true, {}},
        {u"27"_s, u"Pago"_s, u"00"_s, &ServiceReceipts::EmitirTicketElectricidadCS, false, {}},
        {u"27"_s, u"Reversion"_s, u"00"_s, &ServiceReceipts::EmitirTicketElectricidadCS, true, {}},
        {u"24"_s, u"Pago"_s, u"000"_s, &ServiceReceipts::EmitirTicketCNFL, false, {}},
        {u"24"_s, u"Reversion"_s, u"00"_s, &ServiceReceipts::EmitirTicketCNFL, true, {}},
        {u"28"_s, u"Pago"_s, u"00"_s, &ServiceReceipts::EmitirTicketAgua, false, {}},
        {u"28"_s, u"Reversion"_s, u"00"_s, &ServiceReceipts::EmitirTicketAgua, true, {}},
        {u"22"_s, u"Pago"_s, u"00"_s, &ServiceReceipts::EmitirTicketElectricidadESPH, false, {}},
        {u"22"_s, u"Reversion"_s, u"00"_s, &ServiceReceipts::EmitirTicketElectricidadESPH, true, {}},
        {u"21"_s, u"Pago"_s, u"00"_s, &ServiceReceipts::EmitirTicketAguaESPH, false, {}},
        {u"21"_s, u"Reversion"_s, u"00"_s, &ServiceReceipts::EmitirTicketAguaESPH, true, {}},
        {u"23"_s, u"Pago"_s, u"00"_s, &ServiceReceipts::EmitirTicketJASEC, false, {}},
        {u"23"_s, u"Reversion"_s, u"00"_s, &ServiceReceipts::EmitirTicketJASEC, true, {}},
        {u"25"_s, u"Consulta"_s, u"00"_s, nullptr, false, ServiceReprint::kOnlyPaymentsOrReversals},
        {u"25"_s, u"CnsltPago"_s, u"00"_s, nullptr, false, ServiceReprint::kOnlyPaymentsOrReversals},
        {u"27"_s, u"Reconsulta"_s, u"00"_s, nullptr, false, ServiceReprint::kOnlyPaymentsOrReversals},
        // The dormant service is never reprinted, and neither is a code without a layout.
        {u"31"_s, u"Pago"_s, u"00"_s, nullptr, false, ServiceReprint::kOnlyPaymentsOrReversals},
        {u"99"_s, u"Pago"_s, u"00"_s, nullptr, false, ServiceReprint::kOnlyPaymentsOrReversals},
        // Payments and reversals the network refused, or whose answer carried no usable code.
        {u"25"_s, u"Pago"_s, u"14"_s, nullptr, false, ServiceReprint::kNotSuccessful},
        {u"23"_s, u"Reversion"_s, u"31"_s, nullptr, false, ServiceReprint::kNotSuccessful},
        {u"28"_s, u"Pago"_s, QString(), nullptr, false, ServiceReprint::kNotSuccessful},
        {u"24"_s, u"Pago"_s, u"E1"_s, nullptr, false, ServiceReprint::kNotSuccessful},
    };
    for (const auto& c : cases) {
        // Only the columns reprinting needs. NOMBRE includes the code so the stored rows differ
        // from one case to the next.
        QMap<QString, QString> columns = {{u"COD_SERVICIO"_s, c.code}, {u"TIPO_TRANSACCION"_s, c.kind},
            {u"NOMBRE"_s, u"Cliente %1"_s.arg(c.code)}, {u"MONTO"_s, u"1500"_s}, {u"IMPUESTO"_s, u"15"_s}};
        // An empty codError leaves COD_ERROR out, so it is stored as NULL and must be refused like
        // an error code.
        if (!c.codError.isEmpty()) {
            columns.insert(u"COD_ERROR"_s, c.codError);
        }
        const ServiceJournalRow row = rows.storeAndRead(columns);
        const ServiceReprint reprint(row);
        // Joins code, kind and error into one label for failure messages.
        const std::string name = (c.code + u' ' + c.kind + u' ' + c.codError).toStdString();
        EXPECT_EQ(reprint.refusal(), c.refusal) << name;
        if (c.layout != nullptr) {
            EXPECT_EQ(reprint.receipt(receipts).bytes(), (receipts.*c.layout)(row, c.reversion).bytes()) << name;
        } else {
            // A refused row must throw from receipt() instead of giving back any receipt.
            EXPECT_THROW(reprint.receipt(receipts), RedTevoError) << name;
        }
    }
}
