#pragma once

#include <QString>

// Everything the confirmation dialog shows, so that its rules run and are checked without a
// window; the dialog only copies it to the screen. Values stay from one use to the next,
// except where a form sets them.
struct ConfirmationState {
    // The three panels lie on one another; only the front one is seen.
    enum class Panel { Bill, TopUp, Balance };

    static constexpr int kActionLeft = 144;
    static constexpr int kExitLeft = 328;
    // Centred under the panel while the exit button stands alone.
    static constexpr int kLoneExitLeft = 230;

    static inline const QString kBlank = QString(23, u'_');

    QString caption = QStringLiteral("Confirmar Información");

    QString lblANombreDe = kBlank;
    QString lbltipollave = QStringLiteral("Teléfono");
    QString lblTel_Doc = kBlank;
    QString lblPeriodo = kBlank;
    QString lblMonto = kBlank;

    QString lblMontoRecarga = QStringLiteral("monto");
    QString lblTelefonoRecarga = QStringLiteral("Telefono");

    QString lblLeyendaSaldo = QStringLiteral("Monto disponible");
    QString lblSaldoDisponible = QStringLiteral("monto");

    Panel front = Panel::Bill;

    // The caption decides what the action button runs.
    QString actionCaption = QStringLiteral("Aceptar");
    bool actionVisible = true;
    int actionLeft = kActionLeft;
    int exitLeft = kExitLeft;

    bool confirmaRecarga = false;
    bool muestraSaldo = false;
};
