#pragma once

#include "ServiceHistoryFilters.h"

#include <QWidget>

class DataGrid;
class DataSet;
class DataSetModel;
class Dialogs;
class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
struct WorkstationFormats;

// "Historial de servicios": the public-services journal with its filters, report and reprint.
class ServiceHistoryTab : public QWidget {
    Q_OBJECT

public:
    ServiceHistoryTab(
        DataSet& serviceJournal, const WorkstationFormats& formats, Dialogs& dialogs, QWidget* parent = nullptr);

    // The filter controls as they stand.
    ServiceHistoryFilters filters() const;
    // Puts the filters on the controls without any control telling of a change; a control that
    // already shows its value is left alone, so the cashier's cursor stays where it was.
    void showFilters(const ServiceHistoryFilters& filters);

    QDateEdit* dtpDesdeCS;
    QDateEdit* dtpHastaCS;
    QLineEdit* edFiltraLlaveCS;
    QLineEdit* edFiltraNombreCS;
    QComboBox* cmbFiltraServiciosCS;
    QPushButton* btnLimpiaFiltroCS;
    QPushButton* btnReporteCS;
    DataGrid* gServicios;
    QMenu* popServiciosP;
    QAction* btnReimprimeTicket;

    // Follows the journal through every filter that reopens it.
    DataSetModel* serviceJournalModel;
};
