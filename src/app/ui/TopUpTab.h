#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
struct TopUpForm;

// "Realizar recarga": the entry of a top-up, a re-query or a balance query, and the answer of
// the last one. Its flow fills and reads these controls.
class TopUpTab : public QWidget {
    Q_OBJECT

public:
    explicit TopUpTab(QWidget* parent = nullptr);

    // The cashier's entries, handed to the steps before each of them runs.
    void readInputs(TopUpForm& form) const;
    // The whole form on screen, painted at once: the steps block the window while they run.
    void showForm(const TopUpForm& form);

    QComboBox* cbOperacion;
    QLabel* lbServicio;
    QComboBox* cbServicio;
    // Shown instead of the carrier list when the operation is a re-query.
    QLabel* lbDoc;
    QLineEdit* edDocumento;
    QLabel* lbImporte;
    QComboBox* cbImporte;
    QLabel* lbTelefono;
    QLineEdit* edTelefono;
    QPushButton* btnAceptar;

    QLineEdit* edFecha;
    QLineEdit* edTelefonoResult;
    QLineEdit* edNumRecibo;
    QLineEdit* edNumSerie;
    QLineEdit* edSaldoResult;
    QLineEdit* edNumComprobante;
    QLineEdit* edEstado;
    QPlainTextEdit* meDetalle;

    // The last top-up answer, read back by element name; never shown.
    QTreeWidget* TreeView1;

private:
    QWidget* createEntryGroup();
    QWidget* createResultGroup();
};
