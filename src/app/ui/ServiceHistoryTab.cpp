/*
 * Builds the service-journal tab: a filter bar of dates, key, name and service above a grid bound
 * to the journal dataset through a DataSetModel, with a right-click menu offering a ticket
 * reprint. The tab does not act on its controls itself. filters() reads them into a
 * ServiceHistoryFilters value and showFilters writes such a value back, so the code that reopens
 * the journal can move the filter state both ways.
 */
#include "ServiceHistoryTab.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "DatePicker.h"
#include "FilterBar.h"
#include "PictureButton.h"
#include "WindowFonts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each entry names a dataset field, its title and its width in pixels; DataGrid applies these
// widths as the column sizes, also after the model resets. Monto is right-aligned and formatted as
// money.
QList<GridColumn> serviceJournalColumns()
{
    return {
        {u"TipoServicio"_s, u"Servicio"_s, 105},
        {u"tipoTransaccion"_s, u"Transacción"_s, 100},
        {u"NOMBRE"_s, u"A nombre de"_s, 250},
        {u"MontRecibo"_s, u"Monto"_s, 70, Qt::AlignRight | Qt::AlignVCenter, GridColumn::Format::Money},
        {u"LLAVE"_s, u"Llave"_s, 90},
        {u"ERROR_DESCRIPCION"_s, u"Estado de transacción"_s, 255},
        {u"MesCobro"_s, u"Mes al cobro"_s, 90},
        {u"FECHA_VENCIMIENTO"_s, u"Vencimiento"_s, 80},
        {u"TipoLlave"_s, u"Tipo de llave"_s, 90},
        {u"PERIODO"_s, u"Periodo"_s, 70},
    };
}

} // namespace

ServiceHistoryTab::ServiceHistoryTab(
    DataSet& serviceJournal, const WorkstationFormats& formats, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"TabSheet4"_s);

    dtpDesdeCS = new DatePicker(u"dtpDesdeCS"_s, formats);
    dtpHastaCS = new DatePicker(u"dtpHastaCS"_s, formats);
    edFiltraLlaveCS = new QLineEdit;
    edFiltraLlaveCS->setObjectName(u"edFiltraLlaveCS"_s);
    edFiltraNombreCS = new QLineEdit;
    edFiltraNombreCS->setObjectName(u"edFiltraNombreCS"_s);
    cmbFiltraServiciosCS = new QComboBox;
    cmbFiltraServiciosCS->setObjectName(u"cmbFiltraServiciosCS"_s);
    // Editable so the cashier can type a service. NoInsert keeps typed text out of the list, so
    // the entries stay exactly those of ServiceHistoryFilters::kServicios.
    cmbFiltraServiciosCS->setEditable(true);
    cmbFiltraServiciosCS->setInsertPolicy(QComboBox::NoInsert);
    // Only the captions are listed; a service is later identified by its position in this list,
    // which follows the table's order.
    for (const auto& [entry, code] : ServiceHistoryFilters::kServicios) {
        cmbFiltraServiciosCS->addItem(entry);
    }
    cmbFiltraServiciosCS->setCurrentIndex(0);
    btnLimpiaFiltroCS = new PictureButton(Artwork::Glyph::ClearFilters, u"Limpiar filtros"_s, u"btnLimpiaFiltroCS"_s);
    btnReporteCS = new PictureButton(Artwork::Glyph::Report, u"Emitir reporte"_s, u"btnReporteCS"_s);

    auto* filters = new FilterBar;
    filters->addField(u"Desde"_s, dtpDesdeCS, 110);
    filters->addField(u"Hasta"_s, dtpHastaCS, 110);
    filters->addField(u"Llave"_s, edFiltraLlaveCS, 100);
    filters->addField(u"A nombre de"_s, edFiltraNombreCS, 130);
    filters->addField(u"Servicio"_s, cmbFiltraServiciosCS, 200);
    filters->addButtons(btnLimpiaFiltroCS, btnReporteCS);

    serviceJournalModel = new DataSetModel(serviceJournal, serviceJournalColumns(), formats, dialogs, this);
    gServicios = new DataGrid(serviceJournalModel, WindowFonts::journalGrid());
    gServicios->setObjectName(u"gServicios"_s);

    popServiciosP = new QMenu(this);
    popServiciosP->setObjectName(u"popServiciosP"_s);
    btnReimprimeTicket = popServiciosP->addAction(u"Reimprimir Ticket"_s);
    btnReimprimeTicket->setObjectName(u"btnReimprimeTicket"_s);
    gServicios->setPopupMenu(popServiciosP);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(gServicios, 1);
}

ServiceHistoryFilters ServiceHistoryTab::filters() const
{
    // The service is the index of the entry whose text equals what the box shows; findText's
    // default match is exact and case-sensitive, so typed text that matches no entry gives -1.
    return {dtpDesdeCS->date(), dtpHastaCS->date(), edFiltraLlaveCS->text(), edFiltraNombreCS->text(),
        cmbFiltraServiciosCS->findText(cmbFiltraServiciosCS->currentText())};
}

void ServiceHistoryTab::showFilters(const ServiceHistoryFilters& filters)
{
    // Each blocker lasts until the method returns, so none of these controls emits a change while
    // it is being set.
    const QSignalBlocker quietFrom(dtpDesdeCS);
    const QSignalBlocker quietTo(dtpHastaCS);
    const QSignalBlocker quietKey(edFiltraLlaveCS);
    const QSignalBlocker quietName(edFiltraNombreCS);
    const QSignalBlocker quietService(cmbFiltraServiciosCS);
    dtpDesdeCS->setDate(filters.desde);
    dtpHastaCS->setDate(filters.hasta);
    if (edFiltraLlaveCS->text() != filters.llave) {
        edFiltraLlaveCS->setText(filters.llave);
    }
    if (edFiltraNombreCS->text() != filters.nombre) {
        edFiltraNombreCS->setText(filters.nombre);
    }
    QComboBox* services = cmbFiltraServiciosCS;
    // A negative service leaves the box untouched. So does a service whose text already shows: for
    // example, servicio 2 while the box shows entry 2's text changes nothing.
    if (filters.servicio >= 0 && filters.servicio != services->findText(services->currentText())) {
        // Over a typed text the entry may already be the current one: its text is put back too.
        services->setCurrentIndex(filters.servicio);
        services->setEditText(services->itemText(filters.servicio));
    }
}
