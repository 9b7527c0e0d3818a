/*
 * Builds the pending-operations tab in two groups. The first lists the station's open records,
 * with buttons to refresh, verify and complete them. The second reconciles one service's day
 * against the network, shows the differences and a summary, previews a report and closes the day.
 * Clicks are forwarded to the PendingVerification, DayReconciliation and DayClose flows, each
 * built from the window's Parts and given the tab itself. The tab keeps the records last read and
 * the last reconciliation result, so a grid row or the report button can refer back to them. As
 * the OperationLog, it appends each line it is given to the detail box at the bottom.
 */
#include "PendingOperationsTab.h"

#include "Clock.h"
#include "DatePicker.h"
#include "Dialogs.h"
#include "FieldLabel.h"
#include "RedTevoError.h"
#include "ReconciliationReport.h"
#include "ReportPreview.h"
#include "ServiceCatalogue.h"
#include "WindowFonts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Makes a read-only grid with one column per title and no rows yet, where one whole row is chosen
// at a time and the last column takes the spare width.
QTableWidget* table(const QString& name, const QStringList& titles)
{
    auto* grid = new QTableWidget(0, static_cast<int>(titles.size()));
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setFont(WindowFonts::journalGrid());
    return grid;
}

// Puts one new item per value into the row, starting at column 0; the grid takes ownership of the
// items, and callers set the row count before filling.
void fillRow(QTableWidget* grid, int row, const QStringList& values)
{
    for (int column = 0; column < values.size(); ++column) {
        grid->setItem(row, column, new QTableWidgetItem(values[column]));
    }
}

QPushButton* button(const QString& caption, const QString& name)
{
    auto* made = new QPushButton(caption);
    made->setObjectName(name);
    return made;
}

} // namespace

// Each flow gets the parts it needs and the tab itself; the Parts references all lead to objects
// the window holds.
PendingOperationsTab::PendingOperationsTab(Parts parts, QWidget* parent)
    : QWidget(parent)
    , m_parts(parts)
    , m_verification(parts.window,
          {parts.datos, parts.session, parts.cashJournal, parts.pending, parts.HTTPRIO1, parts.HTTPRIO1_Servicios,
              parts.reader, parts.dialogs, *this, parts.clock, parts.formats})
    , m_reconciliation({parts.datos, parts.HTTPRIO1_Servicios, parts.reader, parts.dialogs, *this, &parts.window})
    , m_close({parts.datos, parts.pending, parts.HTTPRIO1_Servicios, parts.reader, parts.dialogs, *this, parts.formats,
          &parts.window})
{
    setObjectName(u"tbPendientes"_s);

    // The column order here must match the order of the values showRecords passes for each record.
    gPendientes = table(u"gPendientes"_s,
        {u"Fecha y hora"_s, u"Operación"_s, u"Servicio"_s, u"Referencia"_s, u"Llave"_s, u"Monto"_s, u"Estado"_s,
            u"Respuesta de Red Tevo"_s});
    gPendientes->setAccessibleName(u"Operaciones en duda de esta caja"_s);
    btnActualizarPendientes = button(u"Actualizar"_s, u"btnActualizarPendientes"_s);
    btnVerificar = button(u"Verificar"_s, u"btnVerificar"_s);
    btnCompletar = button(u"Completar"_s, u"btnCompletar"_s);
    auto* pendingButtons = new QHBoxLayout;
    pendingButtons->addStretch(1);
    pendingButtons->addWidget(btnActualizarPendientes);
    pendingButtons->addWidget(btnVerificar);
    pendingButtons->addWidget(btnCompletar);
    auto* pendingGroup = new QGroupBox(u"Operaciones en duda de esta caja"_s);
    auto* pendingLayout = new QVBoxLayout(pendingGroup);
    pendingLayout->addWidget(gPendientes, 1);
    pendingLayout->addLayout(pendingButtons);

    dtpFechaConciliacion = new DatePicker(u"dtpFechaConciliacion"_s, parts.formats);
    // Starts on today's date as the injected clock reports it, not the system date.
    dtpFechaConciliacion->setDate(parts.clock.now().date());
    cmbServicioConciliacion = new QComboBox;
    cmbServicioConciliacion->setObjectName(u"cmbServicioConciliacion"_s);
    // Each entry carries the service's code as item data; chosenService returns that code, not the
    // caption.
    for (const ServiceCatalogue::Service& service : ServiceCatalogue::offered()) {
        cmbServicioConciliacion->addItem(service.caption, service.code);
    }
    btnConciliar = button(u"Conciliar"_s, u"btnConciliar"_s);
    btnReporteConciliacion = button(u"Reporte"_s, u"btnReporteConciliacion"_s);
    // Stays off until a reconciliation has produced a result to report on.
    btnReporteConciliacion->setEnabled(false);
    btnCierreDia = button(u"Cierre del día"_s, u"btnCierreDia"_s);
    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(new FieldLabel(u"&Fecha:"_s, dtpFechaConciliacion));
    dayRow->addWidget(dtpFechaConciliacion);
    dayRow->addWidget(new FieldLabel(u"&Servicio:"_s, cmbServicioConciliacion));
    dayRow->addWidget(cmbServicioConciliacion, 1);
    dayRow->addWidget(btnConciliar);
    dayRow->addWidget(btnReporteConciliacion);
    dayRow->addWidget(btnCierreDia);
    gDiferencias = table(u"gDiferencias"_s,
        {u"Diferencia"_s, u"Referencia"_s, u"Llave"_s, u"Monto en Red Tevo"_s, u"Monto en caja"_s, u"Detalle"_s});
    gDiferencias->setAccessibleName(u"Diferencias con Red Tevo"_s);
    lblResumenConciliacion = new QLabel;
    lblResumenConciliacion->setObjectName(u"lblResumenConciliacion"_s);
    lblResumenConciliacion->setWordWrap(true);
    auto* dayGroup = new QGroupBox(u"Conciliación y cierre del día"_s);
    auto* dayLayout = new QVBoxLayout(dayGroup);
    dayLayout->addLayout(dayRow);
    dayLayout->addWidget(gDiferencias, 1);
    dayLayout->addWidget(lblResumenConciliacion);

    meDetallesPendientes = new QPlainTextEdit;
    meDetallesPendientes->setObjectName(u"meDetallesPendientes"_s);
    meDetallesPendientes->setReadOnly(true);
    meDetallesPendientes->setAccessibleName(u"Detalle"_s);
    // Held to a few lines so the two groups above share the tab's height.
    meDetallesPendientes->setMaximumHeight(52);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pendingGroup, 1);
    layout->addWidget(dayGroup, 1);
    layout->addWidget(meDetallesPendientes);
    for (QGroupBox* group : {pendingGroup, dayGroup}) {
        WindowFonts::applyGroupCaptionFont(*group);
    }

    connect(btnActualizarPendientes, &QPushButton::clicked, this, &PendingOperationsTab::btnActualizarPendientesClick);
    connect(btnVerificar, &QPushButton::clicked, this, &PendingOperationsTab::btnVerificarClick);
    connect(btnCompletar, &QPushButton::clicked, this, &PendingOperationsTab::btnCompletarClick);
    connect(btnConciliar, &QPushButton::clicked, this, &PendingOperationsTab::btnConciliarClick);
    connect(btnReporteConciliacion, &QPushButton::clicked, this, &PendingOperationsTab::btnReporteConciliacionClick);
    connect(btnCierreDia, &QPushButton::clicked, this, &PendingOperationsTab::btnCierreDiaClick);
}

void PendingOperationsTab::appendLine(const QString& line)
{
    meDetallesPendientes->appendPlainText(line);
}

QString PendingOperationsTab::chosenService() const
{
    return cmbServicioConciliacion->currentData().toString();
}

// On a read failure the list is emptied rather than left showing stale records, and the cashier is
// told why. The grid is redrawn in either case, which with no records also turns the verify and
// complete buttons off.
void PendingOperationsTab::btnActualizarPendientesClick()
{
    try {
        m_records = m_parts.pending.toSeeTo();
    } catch (const RedTevoError& error) {
        m_records.clear();
        m_parts.dialogs.showMessage(
            u"No se pudieron leer las operaciones pendientes de esta caja.\r\n"_s + error.text());
    }
    showRecords();
}

std::optional<qint64> PendingOperationsTab::chosenRecord() const
{
    // Grid rows follow m_records order, so the row index picks the record; currentRow is -1 when
    // no row is current, and the size check also covers a grid out of step with the list.
    const int row = gPendientes->currentRow();
    if (row < 0 || row >= m_records.size()) {
        return std::nullopt;
    }
    return m_records[row].id;
}

void PendingOperationsTab::btnVerificarClick()
{
    // After the flow runs, the list is read again because the record's state on the station may
    // have changed.
    if (const std::optional<qint64> id = chosenRecord()) {
        m_verification.Verificar(*id);
        btnActualizarPendientesClick();
    }
}

void PendingOperationsTab::btnCompletarClick()
{
    // Same pattern as verification: no chosen record means nothing happens, otherwise the list is
    // reread afterwards.
    if (const std::optional<qint64> id = chosenRecord()) {
        m_verification.Completar(*id);
        btnActualizarPendientesClick();
    }
}

void PendingOperationsTab::showRecords()
{
    // Setting the row count drops any rows beyond it, so a shorter list leaves no leftovers; the
    // rows kept get fresh items that replace the old ones.
    gPendientes->setRowCount(static_cast<int>(m_records.size()));
    for (int row = 0; row < m_records.size(); ++row) {
        const PendingOperations::Record& record = m_records[row];
        // The first column joins the station's short date with a 24-hour time, e.g. a record at
        // 14:05:09 shows its formatted date then 14:05:09; the service code is shown as its
        // catalogue caption.
        fillRow(gPendientes, row,
            {m_parts.formats.formatDate(record.fechaHora.date()) + u' '
                    + record.fechaHora.time().toString(u"HH:mm:ss"_s),
                record.operacion, ServiceCatalogue::captionOf(record.codServicio), record.referencia, record.llave,
                record.monto, record.estado, record.resultado});
    }
    const bool any = !m_records.isEmpty();
    btnVerificar->setEnabled(any);
    btnCompletar->setEnabled(any);
    // The first row is selected so Verificar and Completar have a target at once.
    if (any) {
        gPendientes->selectRow(0);
    }
}

void PendingOperationsTab::btnConciliarClick()
{
    // The previous grid rows and summary are cleared first, so a reconciliation that yields no
    // result leaves nothing from the earlier one on screen.
    gDiferencias->setRowCount(0);
    lblResumenConciliacion->clear();
    // An empty result also turns the report button off, and showReconciliation then returns
    // without touching the cleared grid.
    m_lastReconciliation = m_reconciliation.reconcile(dtpFechaConciliacion->date(), chosenService());
    btnReporteConciliacion->setEnabled(m_lastReconciliation.has_value());
    showReconciliation();
}

void PendingOperationsTab::showReconciliation()
{
    if (!m_lastReconciliation) {
        return;
    }
    const QList<DayReconciliation::Difference>& differences = m_lastReconciliation->differences;
    // One row per difference, in the column order of gDiferencias' titles; the summary is built
    // from a list holding just this one result.
    gDiferencias->setRowCount(static_cast<int>(differences.size()));
    for (int row = 0; row < differences.size(); ++row) {
        const DayReconciliation::Difference& difference = differences[row];
        fillRow(gDiferencias, row,
            {DayReconciliation::kindName(difference.kind), difference.referencia, difference.llave, difference.montoRed,
                difference.montoCaja, difference.descripcion});
    }
    lblResumenConciliacion->setText(ReconciliationReport::summary({*m_lastReconciliation}));
}

void PendingOperationsTab::btnReporteConciliacionClick()
{
    if (!m_lastReconciliation) {
        return;
    }
    try {
        // The report is dated with the reconciled day and stamped with the clock's current time. A
        // RedTevoError while building or showing it becomes a message, and the stored result stays
        // available for another try.
        ReportPreview::show(ReconciliationReport::of({*m_lastReconciliation}, m_lastReconciliation->fecha,
                                m_parts.clock.now(), m_parts.formats),
            window());
    } catch (const RedTevoError& error) {
        m_parts.dialogs.showMessage(error.text());
    }
}

void PendingOperationsTab::btnCierreDiaClick()
{
    // Uses the date and service currently picked, which need not be those of the last
    // reconciliation shown.
    m_close.close(dtpFechaConciliacion->date(), chosenService());
}
