// The input side of the services tab: the catalogue, the key checks and the resets, with the
// grid's dataset on the local Firebird server and the cashier's message boxes recorded.
#include "DatabaseSuite.h"
#include "ServiceEntry.h"
#include "ServicesHost.h"
#include "frmRDatos.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

class RecordingTab : public ServicesHost {
public:
    void showForm(const ServicesForm& form) override { shown = form; }
    void focusOn(Control control) override { focus.append(control); }
    void setBusy(bool) override { }
    bool abreCajon() const override { return false; }

    ServicesForm shown;
    QList<Control> focus;
};

class ServiceEntryTest : public DatabaseSuite {
protected:
    static void SetUpTestSuite() { database = new TestDatabase(u"ServiceEntry"_s); }

    void SetUp() override
    {
        datos = database->connectDataModule(dialogs, WorkstationFormats {});
        entry = std::make_unique<ServiceEntry>(tab, datos->TFiltraServiciosRedTevo, dialogs);
    }

    ServicesForm& form() { return entry->form(); }

    void chooseService(int index)
    {
        form().cmbServicioCS = index;
        entry->cmbServicioCSChange();
    }

    void chooseKeyType(int index)
    {
        form().cmbTipoLlaveCS = index;
        entry->cmbTipoLlaveCSChange();
    }

    RecordingTab tab;
    std::unique_ptr<TRDatos> datos;
    std::unique_ptr<ServiceEntry> entry;
};

TEST_F(ServiceEntryTest, EachServiceOffersItsKeyTypesAndNamesTheFirst)
{
    const struct {
        int service;
        QString code;
        QStringList keyTypes;
        QString label; // Label7 and the grid's title; Label29 adds a colon
        QString keyTypeCode;
    } cases[] = {
        {0, u"25"_s, {u"Teléfono"_s}, u"Teléfono"_s, u"7"_s},
        // Right after the service is chosen its labels already name "Factura", the selected kind.
        {1, u"27"_s, {u"Factura"_s, u"Localización"_s, u"NISE"_s}, u"Factura"_s, u"3"_s},
        {2, u"28"_s, {u"NISE"_s}, u"NISE"_s, u"5"_s},
        {3, u"23"_s, {u"Contrato"_s}, u"Contrato"_s, u"2"_s},
        {4, u"24"_s, {u"Cédula (#-####-####)"_s, u"NISE-CNFL"_s, u"Factura"_s}, u"Cédula"_s, u"1"_s},
        {5, u"22"_s, {u"Cédula (#-####-####)"_s, u"Contrato"_s}, u"Cédula"_s, u"1"_s},
        {6, u"21"_s, {u"Cédula (#-####-####)"_s, u"Contrato"_s}, u"Cédula"_s, u"1"_s},
    };
    for (const auto& c : cases) {
        chooseService(c.service);
        EXPECT_EQ(tab.shown.keyTypes, c.keyTypes) << c.service;
        EXPECT_EQ(tab.shown.cmbTipoLlaveCS, 0) << c.service;
        EXPECT_EQ(tab.shown.Label7, c.label) << c.service;
        EXPECT_EQ(tab.shown.Label29, c.label + u':') << c.service;
        EXPECT_EQ(tab.shown.gridKeyTitle, c.label) << c.service;
        EXPECT_EQ(entry->serviceCode(), c.code) << c.service;
        EXPECT_EQ(entry->keyTypeCode(), c.keyTypeCode) << c.service;
    }

    // No service chosen: no key type either, and the labels stay as they were.
    chooseService(-1);
    EXPECT_TRUE(tab.shown.keyTypes.isEmpty());
    EXPECT_EQ(tab.shown.Label7, u"Cédula"_s);
    EXPECT_EQ(entry->serviceCode(), QString());
    EXPECT_EQ(entry->keyTypeCode(), QString());
}

TEST_F(ServiceEntryTest, TheKeySurvivesAChangeOfServiceButNotOfKeyType)
{
    form().edLlaveCS = u"2004567"_s;
    chooseService(4);
    EXPECT_EQ(tab.shown.edLlaveCS, u"2004567"_s);

    chooseKeyType(1);
    EXPECT_EQ(tab.shown.Label7, u"NISE-CNFL"_s);
    EXPECT_EQ(tab.shown.Label29, u"NISE-CNFL:"_s);
    EXPECT_EQ(tab.shown.gridKeyTitle, u"NISE-CNFL"_s);
    EXPECT_EQ(tab.shown.edLlaveCS, QString());
    EXPECT_EQ(entry->keyTypeCode(), u"2"_s);
}

TEST_F(ServiceEntryTest, OnlyIceElectricityLimitsTheKeysLength)
{
    const struct {
        int service;
        int keyType;
        int length;
        QString refusedName; // empty when the key passes
    } cases[] = {
        {1, 0, 11, {}},
        {1, 0, 12, u"Factura"_s},
        {1, 1, 22, {}},
        {1, 1, 23, u"Localización"_s},
        {1, 2, 7, {}},
        {1, 2, 8, u"NISE"_s},
        // Every other key goes as typed; the network judges it.
        {4, 0, 40, {}},
        {5, 1, 40, {}},
        {6, 0, 3, {}},
    };
    for (const auto& c : cases) {
        dialogs.boxes.clear();
        const bool passed = entry->validarLongitudTipoLlave(c.keyType, QString(c.length, u'9'), c.service);
        EXPECT_EQ(passed, c.refusedName.isEmpty()) << c.service << "/" << c.keyType << "/" << c.length;
        if (c.refusedName.isEmpty()) {
            EXPECT_TRUE(dialogs.boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_EQ(dialogs.boxes[0].title, u"Verifique la Llave."_s);
        EXPECT_EQ(dialogs.boxes[0].text,
            u"El número de "_s + c.refusedName + u" ingresado no corresponde al \"Tipo de Servicio\" definido."_s);
        EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Warning);
    }
}

TEST_F(ServiceEntryTest, AnEmptyKeyIsAskedForByTheFullCaptionOfItsKind)
{
    chooseService(4);
    EXPECT_FALSE(entry->keyEntered());
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, u"Datos Incompletos"_s);
    EXPECT_EQ(dialogs.boxes[0].text, u"Se requiere un número de Cédula (#-####-####) para ejecutar la transacción."_s);
    EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(tab.focus, QList {ServicesHost::Control::Key});

    // A blank is a key.
    form().edLlaveCS = u" "_s;
    EXPECT_TRUE(entry->keyEntered());
    EXPECT_EQ(dialogs.boxes.size(), 1);

    entry->edLlaveCSKeyDown();
    EXPECT_EQ(tab.focus.last(), ServicesHost::Control::Procesar);
}

TEST_F(ServiceEntryTest, TheOwnBalanceHidesTheInputsWithTheirContentAndEmptiesTheCustomerBox)
{
    chooseService(4);
    chooseKeyType(2);
    form().edLlaveCS = u"9081726"_s;
    form().lblANombreDe = u"ANA MORA"_s;
    form().lblEstadoTransaccionVisible = true;

    form().cmbOperacionCS = ServicesForm::kConsultarMiSaldo;
    entry->cmbOperacionCSChange();
    EXPECT_FALSE(tab.shown.entryVisible);
    EXPECT_EQ(tab.shown.lblANombreDe, ServicesForm::kBlank);
    EXPECT_FALSE(tab.shown.lblEstadoTransaccionVisible);

    form().cmbOperacionCS = ServicesForm::kPagarFactura;
    entry->cmbOperacionCSChange();
    EXPECT_TRUE(tab.shown.entryVisible);
    EXPECT_EQ(tab.shown.cmbServicioCS, 4);
    EXPECT_EQ(tab.shown.cmbTipoLlaveCS, 2);
    EXPECT_EQ(tab.shown.edLlaveCS, u"9081726"_s);
}

TEST_F(ServiceEntryTest, TheCustomerBoxShowsTheDataOrAMessage)
{
    entry->ordenagbDatosCliente(u"El cliente no tiene facturas pendientes"_s, false);
    EXPECT_FALSE(tab.shown.customerDataVisible);
    EXPECT_EQ(tab.shown.lblSinRecibos, u"El cliente no tiene facturas pendientes"_s);

    entry->ordenagbDatosCliente(QString(), false);
    EXPECT_EQ(tab.shown.lblSinRecibos,
        u"La respuesta del servidor no ha sido exitosa, espere unos minutos, he intente de nuevo.\r\n"
        "Si el error persiste contacte al soporte técnico de Quirante."_s);

    entry->ordenagbDatosCliente(u"_"_s, true);
    EXPECT_TRUE(tab.shown.customerDataVisible);
}

TEST_F(ServiceEntryTest, TheResetsPutTheTabBackAtItsStart)
{
    database->execute(u"insert into SERVICIOS_REDTEVO (COD_SERVICIO, TIPO_TRANSACCION) values ('25', 'Pago')"_s);
    datos->TFiltraServiciosRedTevo.setSelectSql(u"select * from SERVICIOS_REDTEVO"_s);
    datos->TFiltraServiciosRedTevo.open();
    ASSERT_FALSE(datos->TFiltraServiciosRedTevo.isEmpty());
    form().cmbOperacionCS = ServicesForm::kConsultarMiSaldo;
    entry->cmbOperacionCSChange();
    chooseService(5);
    chooseKeyType(1);
    form().edLlaveCS = u"556677"_s;
    form().meDetallesCS = QStringList {u"línea"_s};
    form().btnPagaTransaccionVisible = true;
    form().btnPagaTransaccionEnabled = true;

    entry->LimpiaPestanaCobroServicios(2);
    EXPECT_TRUE(tab.shown.meDetallesCS.isEmpty());
    EXPECT_EQ(tab.shown.edLlaveCS, u"556677"_s);

    entry->LimpiaPestanaCobroServicios(4);
    const ServicesForm& shown = tab.shown;
    EXPECT_FALSE(shown.btnPagaTransaccionVisible);
    EXPECT_FALSE(shown.btnPagaTransaccionEnabled);
    EXPECT_EQ(shown.cmbOperacionCS, ServicesForm::kConsultarSaldoFactura);
    EXPECT_TRUE(shown.entryVisible);
    EXPECT_EQ(shown.cmbServicioCS, 0);
    EXPECT_EQ(shown.keyTypes, QStringList {u"Teléfono"_s});
    EXPECT_EQ(shown.cmbTipoLlaveCS, 0);
    EXPECT_EQ(shown.Label7, u"Teléfono"_s);
    EXPECT_EQ(shown.edLlaveCS, QString());
    EXPECT_TRUE(datos->TFiltraServiciosRedTevo.isOpen());
    EXPECT_TRUE(datos->TFiltraServiciosRedTevo.isEmpty());
}

} // namespace
