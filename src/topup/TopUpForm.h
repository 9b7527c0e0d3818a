#pragma once

#include <QString>
#include <QStringList>

// What the "Realizar recarga" tab shows, so that the top-up steps run and are checked without a
// window. The tab hands every input here as the cashier changes it, and copies the whole form
// to the screen when the steps ask.
struct TopUpForm {
    // Positions in the operation list.
    static constexpr int kRecarga = 0;
    static constexpr int kReconsulta = 1;
    static constexpr int kConsultaSaldo = 2;

    enum class LogBackground {
        White, // emptied by "Procesar"
        Window, // the system's colour for text boxes, while an operation runs
        Success, // a completed sale
        Failure, // a sale the network did not complete
    };

    // Inputs. An index of -1 means nothing of the list is selected.
    int cbOperacion = kRecarga;
    QString operacionText = QStringLiteral("Recarga");
    int cbServicio = 0;
    int cbImporteIndex = 1;
    QString cbImporte = QStringLiteral("1000");
    QString edTelefono;
    QString edDocumento;

    // What the chosen operation needs on screen.
    bool saleFieldsVisible = true;
    bool lbDocVisible = false;
    QString lbDocCaption = QStringLiteral("Nº comprobante");
    bool edDocumentoVisible = false;
    bool edDocumentoEnabled = true;

    // The answer of the last operation.
    QString edFecha;
    QString edTelefonoResult;
    QString edNumRecibo;
    QString edNumSerie;
    QString edSaldoResult;
    QString edNumComprobante;
    QString edEstado;

    // The operation log `meDetalle`, a line each.
    QStringList meDetalle;
    LogBackground logBackground = LogBackground::Window;
    bool logWhiteText = false;
};
