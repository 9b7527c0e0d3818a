#pragma once

#include <QString>
#include <QStringList>

// What the "Cobro de servicios" tab shows, so that the public-service steps run and are checked
// without a window. The tab hands every input here as the cashier changes it, and copies the
// whole form to the screen when the steps ask.
struct ServicesForm {
    // Positions in the operation list.
    static constexpr int kConsultarSaldoFactura = 0;
    static constexpr int kPagarFactura = 1;
    static constexpr int kReversion = 2;
    static constexpr int kReconsultarFactura = 3;
    static constexpr int kConsultarMiSaldo = 4;

    // What a value label of the customer box shows while it has no value.
    static inline const QString kBlank = QString(23, u'_');

    // Inputs. An index of -1 means nothing of the list is selected; the service index is the
    // position in the whole catalogue, whose offered entries come first.
    int cmbOperacionCS = kConsultarSaldoFactura;
    int cmbServicioCS = 0;
    QStringList keyTypes = {QStringLiteral("Teléfono")};
    int cmbTipoLlaveCS = 0;
    QString edLlaveCS;

    // The service, key-type and key inputs with their labels; hidden for the own balance.
    bool entryVisible = true;
    // The key's name on the entry (`Label7`), in the customer box (`Label29`) and as the title
    // of the grid's key column.
    QString Label7 = QStringLiteral("Teléfono");
    QString Label29 = QStringLiteral("Teléfono:");
    QString gridKeyTitle = QStringLiteral("Teléfono");
    bool btnProcesarCSEnabled = true;

    // The customer box: the data, or the message that covers it.
    bool customerDataVisible = true;
    QString lblANombreDe = kBlank;
    QString lblTel_Doc = kBlank;
    QString lblPeriodo = kBlank;
    QString lblMonto = kBlank;
    QString lblEstadoTransaccion;
    bool lblEstadoTransaccionVisible = false;
    QString lblSinRecibos;

    // The action under the customer box.
    QString btnPagaTransaccion = QStringLiteral("Pagar");
    bool btnPagaTransaccionVisible = false;
    bool btnPagaTransaccionEnabled = false;

    // The operation log `meDetallesCS`, a line each.
    QStringList meDetallesCS;
};
