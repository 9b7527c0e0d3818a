#pragma once

#include <QDialog>

class ConfirmationLogic;
class QFrame;
class QLabel;
class QPushButton;

// The modal check before a top-up, a bill payment or a reversal goes out, and the window that
// shows a balance. Its three panels lie on one another; the form that fills it raises one.
// The steps live in ConfirmationLogic: this window copies its state to the screen and forwards
// the clicks. The main window shows it with exec() and closes it with done() when the logic
// asks (ConfirmationHost).
class TfrmConfirmar : public QDialog {
    Q_OBJECT

public:
    explicit TfrmConfirmar(QWidget* parent = nullptr);

    // Until a logic is attached the window only shows its initial captions.
    void attach(ConfirmationLogic& logic);
    // Escape and the window's close request land here: they leave the way "Salir" does.
    void reject() override;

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    QFrame* createPanel(const QString& name);
    void onRealizarTramite();
    void showState();

    ConfirmationLogic* m_logic = nullptr;
};
