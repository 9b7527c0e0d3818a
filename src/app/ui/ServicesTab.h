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
struct WorkstationFormats;

// "Cobro de servicios": the operation, service and customer key on the left, and on the right
// the receipts the service answered, the customer's bill and the tab's log.
class ServicesTab : public QWidget {
    Q_OBJECT

public:
    ServicesTab(
        DataSet& lookedUpPayments, const WorkstationFormats& formats, Dialogs& dialogs, QWidget* parent = nullptr);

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

    // What a value label of the customer box shows while it has no value.
    static inline const QString kBlankValue = QString(23, u'_');

private:
    QWidget* createEntryGroup();
    QWidget* createResultGroup(DataSet& lookedUpPayments, const WorkstationFormats& formats, Dialogs& dialogs);
    QGroupBox* createCustomerBox();
};
