/*
 * Builds the top-up journal tab: a filter bar with two date pickers, a telephone box, a voucher
 * box and a result list, the clear and report buttons beside them, and the journal grid below. The
 * grid reads the journal through a DataSetModel, and a reprint action sits on the grid's popup
 * menu. The tab holds no filtering logic of its own: its controls are public so the owner can
 * connect their signals, and filters() packs their current state into a TopUpFilters for whoever
 * reopens the journal.
 */
#include "TopUpHistoryTab.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "DatePicker.h"
#include "FilterBar.h"
#include "PictureButton.h"
#include "WindowFonts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// Every title is centred; the date, the balance and the seller keep their values at the left.
QList<GridColumn> journalColumns()
{
    // Each entry gives a journal field, its title, a width and the alignment of its values; the
    // title alignment set in the loop below is separate from this.
    QList<GridColumn> columns = {
        {u"FECHA"_s, u"Fecha"_s, 68, kLeft},
        {u"TIPO_TRANSACCION"_s, u"Operación"_s, 75, kCentre},
        {u"COMPROBANTE"_s, u"Comprobante"_s, 85, kCentre},
        {u"NombreServicio"_s, u"Servicio"_s, 65, kCentre},
        {u"TELEFONO"_s, u"Teléfono"_s, 75, kCentre},
        {u"MONTO"_s, u"Monto"_s, 60, kCentre},
        {u"SALDO"_s, u"Saldo"_s, 75, kLeft},
        {u"USUARIO_LOGUEADO"_s, u"Vendedor"_s, 90, kLeft},
        {u"RECARGA_DETALLE"_s, u"Detalle de operación"_s, 180, kCentre},
        {u"ERROR_DESCRIPCION"_s, u"Mensaje"_s, 180, kCentre},
    };
    // Titles are centred here, after the list is built, so the per-column alignment above only
    // governs the values.
    for (GridColumn& column : columns) {
        column.titleAlignment = kCentre;
    }
    return columns;
}

} // namespace

TopUpHistoryTab::TopUpHistoryTab(DataSet& journal, const WorkstationFormats& formats, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"TabSheet2"_s);

    dtpDesde = new DatePicker(u"dtpDesde"_s, formats);
    dtpHasta = new DatePicker(u"dtpHasta"_s, formats);
    edBuscarTelefono = new QLineEdit;
    edBuscarTelefono->setObjectName(u"edBuscarTelefono"_s);
    edBuscarComprobante = new QLineEdit;
    edBuscarComprobante->setObjectName(u"edBuscarComprobante"_s);
    cbTransaccion = new QComboBox;
    cbTransaccion->setObjectName(u"cbTransaccion"_s);
    cbTransaccion->setEditable(true);
    cbTransaccion->setInsertPolicy(QComboBox::NoInsert);
    // filters() passes the position found by findText, so this order is the meaning of the filter:
    // "Todas" 0, "Exitosa" 1, "Fallida" 2, "Sin verificar" 3. Reordering the items changes what
    // each choice filters.
    cbTransaccion->addItems({u"Todas"_s, u"Exitosa"_s, u"Fallida"_s, u"Sin verificar"_s});
    // Until the cashier picks a result, the journal is not filtered by it.
    cbTransaccion->setCurrentIndex(-1);
    btLimpiar = new PictureButton(Artwork::Glyph::ClearFilters, u"Limpiar filtros"_s, u"btLimpiar"_s);
    btnReporte = new PictureButton(Artwork::Glyph::Report, u"Emitir reporte"_s, u"btnReporte"_s);

    auto* filters = new FilterBar;
    filters->addField(u"Desde"_s, dtpDesde, 110);
    filters->addField(u"Hasta"_s, dtpHasta, 110);
    filters->addField(u"Número telefónico"_s, edBuscarTelefono, 120);
    filters->addField(u"Número de comprobante"_s, edBuscarComprobante, 140);
    filters->addField(u"Resultado de operación"_s, cbTransaccion, 140);
    filters->addButtons(btLimpiar, btnReporte);

    // The tab owns the model; the grid shows it in the journal's own font.
    journalModel = new DataSetModel(journal, journalColumns(), formats, dialogs, this);
    DBGrid1 = new DataGrid(journalModel, WindowFonts::journalGrid());
    DBGrid1->setObjectName(u"DBGrid1"_s);

    popReconsulta = new QMenu(this);
    popReconsulta->setObjectName(u"popReconsulta"_s);
    btnReimprimirTicket = popReconsulta->addAction(u"Reimprimir Ticket"_s);
    btnReimprimirTicket->setObjectName(u"btnReimprimirTicket"_s);
    // The reprint action is reached only through the grid's popup menu; its triggered signal is
    // connected by the owner.
    DBGrid1->setPopupMenu(popReconsulta);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(DBGrid1, 1);
}

// With nothing picked, which is the start-up state, the text is empty and findText gives -1, the
// same as for a typed result.
TopUpFilters TopUpHistoryTab::filters() const
{
    // A result typed rather than picked filters as "Todas".
    return {dtpDesde->date(), dtpHasta->date(), edBuscarTelefono->text(), edBuscarComprobante->text(),
        cbTransaccion->findText(cbTransaccion->currentText())};
}
