#pragma once

#include "DayClose.h"
#include "DayReconciliation.h"
#include "OperationLog.h"
#include "PendingOperations.h"
#include "PendingVerification.h"
#include "WorkstationFormats.h"

#include <QList>
#include <QWidget>

#include <optional>

class BusyHost;
class CashJournal;
class Clock;
class Dialogs;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class ResponseReader;
class SessionValues;
class SoapBinding;
class TRDatos;

// "Operaciones pendientes": the station's sales, payments and reversals whose answer was never
// recorded, to verify with the network and complete; and a service's day set against the
// network and closed. The steps are the flows'; the tab lists, forwards and shows.
class PendingOperationsTab : public QWidget, private OperationLog {
    Q_OBJECT

public:
    // What the tab's flows work with, as the window holds it.
    struct Parts {
        TRDatos& datos;
        SessionValues& session;
        CashJournal& cashJournal;
        PendingOperations& pending;
        SoapBinding& HTTPRIO1;
        SoapBinding& HTTPRIO1_Servicios;
        ResponseReader& reader;
        Dialogs& dialogs;
        const Clock& clock;
        WorkstationFormats formats;
        BusyHost& window;
    };

    explicit PendingOperationsTab(Parts parts, QWidget* parent = nullptr);

    // The station's open records, read again.
    void btnActualizarPendientesClick();
    void btnVerificarClick();
    void btnCompletarClick();
    void btnConciliarClick();
    void btnReporteConciliacionClick();
    void btnCierreDiaClick();

    QTableWidget* gPendientes;
    QPushButton* btnActualizarPendientes;
    QPushButton* btnVerificar;
    QPushButton* btnCompletar;
    QDateEdit* dtpFechaConciliacion;
    QComboBox* cmbServicioConciliacion;
    QPushButton* btnConciliar;
    QPushButton* btnReporteConciliacion;
    QPushButton* btnCierreDia;
    QTableWidget* gDiferencias;
    QLabel* lblResumenConciliacion;
    QPlainTextEdit* meDetallesPendientes;

private:
    void appendLine(const QString& line) override;
    QString chosenService() const;
    // The record the cashier chose in the list; none when the list is empty.
    std::optional<qint64> chosenRecord() const;
    void showRecords();
    void showReconciliation();

    Parts m_parts;
    PendingVerification m_verification;
    DayReconciliation m_reconciliation;
    DayClose m_close;
    QList<PendingOperations::Record> m_records;
    std::optional<DayReconciliation::Result> m_lastReconciliation;
};
