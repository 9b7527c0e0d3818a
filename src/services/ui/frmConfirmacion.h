#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The modal check before a top-up, a bill payment or a reversal goes out, and the window that
// shows a balance. Its three panels lie on one another; the form that fills it raises one.
class TfrmConfirmar : public QDialog {
    Q_OBJECT

public:
    explicit TfrmConfirmar(QWidget* parent = nullptr);

    QFrame* gbDatosCliente;
    QLabel* lblnombre;
    QLabel* lblANombreDe;
    QLabel* lbltipollave;
    QLabel* lblTel_Doc;
    QLabel* Label1;
    QLabel* lblPeriodo;
    QLabel* Label3;
    QLabel* lblMonto;

    QFrame* pRecargas;
    QLabel* Label2;
    QLabel* lblMontoRecarga;
    QLabel* Label5;
    QLabel* lblTelefonoRecarga;

    QFrame* pSaldos;
    QLabel* lblLeyendaSaldo;
    QLabel* lblSaldoDisponible;

    QPushButton* btnRealizarTramite;
    QPushButton* btnSalir;

private:
    QFrame* createPanel(const QString& name);
};
