#pragma once

#include <QWidget>

class DataGrid;
class DataSet;
class DataSetModel;
class Dialogs;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
struct ServicesForm;
struct WorkstationFormats;

// "Cobro de servicios": the operation, service and customer key on the left, and on the right
// the receipts the service answered, the customer's bill and the tab's log.
class ServicesTab : public QWidget {
    Q_OBJECT

public:
    ServicesTab(
        DataSet& lookedUpPayments, const WorkstationFormats& formats, Dialogs& dialogs, QWidget* parent = nullptr);

    // The cashier's entries, handed to the steps before each of them runs.
    void readInputs(ServicesForm& form) const;
    // The whole form on screen, painted at once: the steps block the window while they run.
    void showForm(const ServicesForm& form);

    QComboBox* cmbOperacionCS;
    QLabel* Label2;
    QComboBox* cmbServicioCS;
    QLabel* Label3;
    QComboBox* cmbTipoLlaveCS;
    QLabel* Label7;
    QLineEdit* edLlaveCS;
    QPushButton* btnProcesarCS;

    DataGrid* GFiltraServicios;
    QGroupBox* gbDatosCliente;
    QLabel* Label29;
    QLabel* lblANombreDe;
    QLabel* lblTel_Doc;
    QLabel* lblPeriodo;
    QLabel* lblMonto;
    QLabel* lblEstadoTransaccion;
    QLabel* lblSinRecibos;
    QPushButton* btnPagaTransaccion;
    QPlainTextEdit* meDetallesCS;

    // The last services answer, read back by element name; never shown.
    QTreeWidget* TreeView2;

    // Reloaded whenever a query reopens the receipts it found.
    DataSetModel* lookedUpPaymentsModel;

    // The grid's column of the customer key, titled after the key's kind.
    static constexpr int kKeyColumn = 1;

private:
    QWidget* createEntryGroup();
    QWidget* createResultGroup(DataSet& lookedUpPayments, const WorkstationFormats& formats, Dialogs& dialogs);
    QGroupBox* createCustomerBox();

    // The captions of the customer box's values, hidden with them when a message covers them.
    QList<QLabel*> m_customerCaptions;
};
