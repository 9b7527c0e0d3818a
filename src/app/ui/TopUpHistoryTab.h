#pragma once

#include "TopUpFilters.h"

#include <QWidget>

class DataGrid;
class DataSet;
class DataSetModel;
class Dialogs;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
struct WorkstationFormats;

// "Recargas realizadas": the top-up journal with its filters, report and reprint.
class TopUpHistoryTab : public QWidget {
    Q_OBJECT

public:
    TopUpHistoryTab(DataSet& journal, const WorkstationFormats& formats, Dialogs& dialogs, QWidget* parent = nullptr);

    // The filter controls as they stand.
    TopUpFilters filters() const;

    QDateEdit* dtpDesde;
    QDateEdit* dtpHasta;
    QLineEdit* edBuscarTelefono;
    QLineEdit* edBuscarComprobante;
    QComboBox* cbTransaccion;
    QPushButton* btLimpiar;
    QPushButton* btnReporte;
    DataGrid* DBGrid1;
    QMenu* popReconsulta;
    QAction* btnReimprimirTicket;

    // Follows the journal through every filter that reopens it.
    DataSetModel* journalModel;
};
