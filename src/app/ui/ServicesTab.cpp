/*
 * Builds the public-services tab. On the left is an entry group with operation, service, key type,
 * key and the Procesar button. On the right is a result group with the receipts grid, the
 * customer's data box, a pay button and the detail log. The tab holds no logic: readInputs copies
 * the entries into a ServicesForm, and showForm puts a computed ServicesForm back onto every
 * control. The driving code therefore calls readInputs, works on the form, then calls showForm. A
 * hidden tree view parented to the tab holds a service answer apart from any layout.
 */
#include "ServicesTab.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "FieldLabel.h"
#include "LogoPicture.h"
#include "PictureButton.h"
#include "ServicesForm.h"
#include "WindowFonts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A list whose entries are fixed when it is built; the first entry starts as current.
QComboBox* fixedList(const QString& name, const QStringList& entries)
{
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->addItems(entries);
    return list;
}

// A customer value label that shows the blank text until a form fills it.
QLabel* valueLabel(const QString& name)
{
    auto* label = new QLabel(ServicesForm::kBlank);
    label->setObjectName(name);
    label->setFont(WindowFonts::arial(15));
    return label;
}

// Changes one role on a copy of the widget's palette, so the other roles keep what they had.
void setColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

} // namespace

ServicesTab::ServicesTab(
    DataSet& lookedUpPayments, const WorkstationFormats& formats, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"tbServicios"_s);
    auto* layout = new QHBoxLayout(this);
    // Tight margins: the receipts grid needs its full width beside the entry group.
    layout->setContentsMargins(6, 6, 6, 6);
    // The entry group keeps its natural width; the result group takes all the spare width.
    layout->addWidget(createEntryGroup(), 0);
    layout->addWidget(createResultGroup(lookedUpPayments, formats, dialogs), 1);

    // Parented to the tab but kept out of every layout and hidden, so it takes no space.
    TreeView2 = new QTreeWidget(this);
    TreeView2->setObjectName(u"TreeView2"_s);
    TreeView2->hide();
}

QWidget* ServicesTab::createEntryGroup()
{
    auto* group = new QGroupBox(u"Datos de cobro "_s);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 8, 8, 8);

    // showForm and readInputs pass indexes, not texts, so reordering these entries changes what
    // each index means to the form.
    cmbOperacionCS = fixedList(u"cmbOperacionCS"_s,
        {u"Consultar saldo de factura"_s, u"Pagar factura"_s, u"Reversión (Anular)"_s, u"Reconsultar factura"_s,
            u"Consultar mi saldo"_s});
    // The last two are dropped when the window is first shown, unless the extra services are on.
    cmbServicioCS = fixedList(u"cmbServicioCS"_s,
        {u"ICE Telefonía"_s, u"ICE Electricidad"_s, u"Acueductos y Alcantarillados (AyA)"_s, u"JASEC"_s, u"CNFL"_s,
            u"Serv Públicos Heredia electricidad"_s, u"Serv Públicos Heredia agua"_s, u"Tigo"_s,
            u"Registro Unico (Eventos Deportivos)"_s});
    // Rebuilt for each service; until then it holds the key of the first one.
    cmbTipoLlaveCS = fixedList(u"cmbTipoLlaveCS"_s, {u"Teléfono"_s});

    edLlaveCS = new QLineEdit;
    edLlaveCS->setObjectName(u"edLlaveCS"_s);
    edLlaveCS->setFont(WindowFonts::keyEntry());

    btnProcesarCS = PictureButton::processButton(u"btnProcesarCS"_s);

    Label2 = new FieldLabel(u"Servicio"_s, cmbServicioCS, u"Label2"_s);
    Label3 = new FieldLabel(u"Tipo de servicio"_s, cmbTipoLlaveCS, u"Label3"_s);
    Label7 = new FieldLabel(u"Teléfono"_s, edLlaveCS, u"Label7"_s);

    // The logo spans both columns at the top, aligned right.
    grid->addWidget(new LogoPicture, 0, 0, 1, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(new FieldLabel(u"Operación"_s, cmbOperacionCS), 1, 0);
    grid->addWidget(cmbOperacionCS, 1, 1);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(cmbServicioCS, 2, 1);
    grid->addWidget(Label3, 3, 0);
    grid->addWidget(cmbTipoLlaveCS, 3, 1);
    grid->addWidget(Label7, 4, 0);
    grid->addWidget(edLlaveCS, 4, 1);
    grid->addWidget(btnProcesarCS, 5, 1);
    // One pitch for every row, whether it holds a list or the larger key box.
    for (int row = 1; row <= 4; ++row) {
        grid->setRowMinimumHeight(row, 32);
    }
    // Row 6 takes the spare height so the fields stay at the top, and column 1 widens the
    // controls.
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);

    WindowFonts::applyGroupCaptionFont(*group);
    return group;
}

QWidget* ServicesTab::createResultGroup(DataSet& lookedUpPayments, const WorkstationFormats& formats, Dialogs& dialogs)
{
    auto* group = new QGroupBox(u"Resultado de la operación "_s);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(8, 8, 8, 8);

    // showForm retitles the column at kKeyColumn, so the key column's position in this list must
    // agree with that constant.
    lookedUpPaymentsModel = new DataSetModel(lookedUpPayments,
        {
            {u"NOMBRE"_s, u"A nombre de"_s, 250},
            {u"LLAVE"_s, u"Teléfono"_s, 105},
            {u"PERIODO"_s, u"Periodo"_s, 75},
        },
        formats, dialogs, this);
    GFiltraServicios = new DataGrid(lookedUpPaymentsModel, WindowFonts::window());
    GFiltraServicios->setObjectName(u"GFiltraServicios"_s);
    // setTitleFont also refits the header's minimum height, which sizeForRows reads, so the font
    // must be set before the size is taken.
    GFiltraServicios->setTitleFont(WindowFonts::arialNarrow(16));
    // Room for the titles and two receipts (an answer rarely brings more than one), every column
    // in sight.
    const QSize gridSize = GFiltraServicios->sizeForRows(2);
    GFiltraServicios->setFixedHeight(gridSize.height());
    GFiltraServicios->setMinimumWidth(gridSize.width());

    btnPagaTransaccion = new QPushButton(u"Pagar"_s);
    btnPagaTransaccion->setObjectName(u"btnPagaTransaccion"_s);
    btnPagaTransaccion->setEnabled(false);
    btnPagaTransaccion->hide();
    // The log below must not jump when the payment button appears.
    QSizePolicy keepPlace = btnPagaTransaccion->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    btnPagaTransaccion->setSizePolicy(keepPlace);

    meDetallesCS = new QPlainTextEdit;
    meDetallesCS->setObjectName(u"meDetallesCS"_s);
    meDetallesCS->setReadOnly(true);

    auto* detailRow = new QHBoxLayout;
    detailRow->addWidget(new FieldLabel(u"Detalle"_s, meDetallesCS, {}, Qt::AlignLeft | Qt::AlignBottom));
    detailRow->addStretch(1);
    detailRow->addWidget(btnPagaTransaccion);

    layout->addWidget(GFiltraServicios);
    layout->addWidget(createCustomerBox());
    layout->addLayout(detailRow);
    layout->addWidget(meDetallesCS, 1);

    WindowFonts::applyGroupCaptionFont(*group);
    return group;
}

QGroupBox* ServicesTab::createCustomerBox()
{
    gbDatosCliente = new QGroupBox(u"Datos del cliente  "_s);
    gbDatosCliente->setObjectName(u"gbDatosCliente"_s);
    // The style would tint a plain fill; the box is meant white from edge to edge, caption included.
    gbDatosCliente->setStyleSheet(
        u"QGroupBox#gbDatosCliente { background-color: white; border: 1px solid #a8a8a8; border-radius: 2px;"
        " margin-top: 0px; padding-top: 20px; }"
        "QGroupBox#gbDatosCliente::title { subcontrol-origin: padding; subcontrol-position: top left;"
        " left: 6px; top: 2px; }"_s);
    auto* grid = new QGridLayout(gbDatosCliente);

    lblANombreDe = valueLabel(u"lblANombreDe"_s);
    lblTel_Doc = valueLabel(u"lblTel_Doc"_s);
    lblPeriodo = valueLabel(u"lblPeriodo"_s);
    lblMonto = valueLabel(u"lblMonto"_s);
    // The amount overrides the plain value font with its bold form and is drawn in blue.
    lblMonto->setFont(WindowFonts::arial(15, true));
    setColour(*lblMonto, QPalette::WindowText, Qt::blue);

    const QFont captionFont = WindowFonts::arial(15, true);
    // Kept as a member because showForm retitles it for the current key type.
    Label29 = new FieldLabel(u"Teléfono:"_s, lblTel_Doc, u"Label29"_s);
    const QList<QPair<QLabel*, QLabel*>> rows = {
        {new FieldLabel(u"A nombre de:"_s, lblANombreDe), lblANombreDe},
        {Label29, lblTel_Doc},
        {new FieldLabel(u"Periodo:"_s, lblPeriodo), lblPeriodo},
        {new FieldLabel(u"Monto:"_s, lblMonto), lblMonto},
    };
    int row = 0;
    // Each caption is remembered so showForm can hide or show all of them together with the
    // values.
    for (const auto& [caption, value] : rows) {
        m_customerCaptions.append(caption);
        caption->setFont(captionFont);
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    }

    lblEstadoTransaccion = new QLabel;
    lblEstadoTransaccion->setObjectName(u"lblEstadoTransaccion"_s);
    lblEstadoTransaccion->setFont(WindowFonts::arial(15, true));
    lblEstadoTransaccion->setAlignment(Qt::AlignCenter);
    setColour(*lblEstadoTransaccion, QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    // Keeps its space when hidden, so the box has the same height whether or not a status shows;
    // it sits in the row below the four value rows and spans both columns.
    QSizePolicy keepPlace = lblEstadoTransaccion->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    lblEstadoTransaccion->setSizePolicy(keepPlace);
    lblEstadoTransaccion->hide();
    grid->addWidget(lblEstadoTransaccion, static_cast<int>(rows.size()), 0, 1, 2);

    // Covers the values when a lookup finds no receipt, so it needs the box's own white.
    lblSinRecibos = new QLabel;
    lblSinRecibos->setObjectName(u"lblSinRecibos"_s);
    lblSinRecibos->setFont(WindowFonts::arial(15, true));
    lblSinRecibos->setWordWrap(true);
    lblSinRecibos->setAlignment(Qt::AlignCenter);
    lblSinRecibos->setAutoFillBackground(true);
    setColour(*lblSinRecibos, QPalette::Window, Qt::white);
    setColour(*lblSinRecibos, QPalette::WindowText, Qt::blue);
    lblSinRecibos->hide();
    // Spans the four value rows in column 1 only. With its own white fill it covers the values
    // under it, while the captions beside it are hidden separately by showForm.
    grid->addWidget(lblSinRecibos, 0, 1, static_cast<int>(rows.size()), 1);
    grid->setColumnStretch(1, 1);

    WindowFonts::applyGroupCaptionFont(*gbDatosCliente);
    return gbDatosCliente;
}

void ServicesTab::readInputs(ServicesForm& form) const
{
    // Only the indexes and the key text are read; every other field of the form is left as it was.
    form.cmbOperacionCS = cmbOperacionCS->currentIndex();
    form.cmbServicioCS = cmbServicioCS->currentIndex();
    form.cmbTipoLlaveCS = cmbTipoLlaveCS->currentIndex();
    form.edLlaveCS = edLlaveCS->text();
}

void ServicesTab::showForm(const ServicesForm& form)
{
    {
        // Blocked so filling the form does not emit index-change signals back into the code that
        // computed it. The blockers end at the closing brace, before the key text is set.
        const QSignalBlocker quietOperation(cmbOperacionCS);
        const QSignalBlocker quietService(cmbServicioCS);
        const QSignalBlocker quietKeyType(cmbTipoLlaveCS);
        cmbOperacionCS->setCurrentIndex(form.cmbOperacionCS);
        cmbServicioCS->setCurrentIndex(form.cmbServicioCS);
        QStringList listed;
        for (int i = 0; i < cmbTipoLlaveCS->count(); ++i) {
            listed.append(cmbTipoLlaveCS->itemText(i));
        }
        // The key-type list is rebuilt only when its entries differ, e.g. moving between two
        // services with the same key types keeps the list as it is; the index is then set in
        // either case.
        if (listed != form.keyTypes) {
            cmbTipoLlaveCS->clear();
            cmbTipoLlaveCS->addItems(form.keyTypes);
        }
        cmbTipoLlaveCS->setCurrentIndex(form.cmbTipoLlaveCS);
    }
    // Set only when it changed, so the cursor stays where the cashier is typing.
    if (edLlaveCS->text() != form.edLlaveCS) {
        edLlaveCS->setText(form.edLlaveCS);
    }
    // The service, key-type and key rows, captions included, show or hide together.
    for (QWidget* input : QList<QWidget*> {Label2, cmbServicioCS, Label3, cmbTipoLlaveCS, Label7, edLlaveCS}) {
        input->setVisible(form.entryVisible);
    }
    Label7->setText(form.Label7);
    Label29->setText(form.Label29);
    // Retitles the grid's key column to match the key type, as the Teléfono caption above it does.
    lookedUpPaymentsModel->setColumnTitle(kKeyColumn, form.gridKeyTitle);
    btnProcesarCS->setEnabled(form.btnProcesarCSEnabled);

    for (QLabel* caption : m_customerCaptions) {
        caption->setVisible(form.customerDataVisible);
    }
    const QList<QPair<QLabel*, QString>> values = {{lblANombreDe, form.lblANombreDe}, {lblTel_Doc, form.lblTel_Doc},
        {lblPeriodo, form.lblPeriodo}, {lblMonto, form.lblMonto}};
    for (const auto& [label, value] : values) {
        label->setText(value);
        label->setVisible(form.customerDataVisible);
    }
    lblSinRecibos->setText(form.lblSinRecibos);
    // The no-receipt notice shows exactly when the customer data does not.
    lblSinRecibos->setVisible(!form.customerDataVisible);
    lblEstadoTransaccion->setText(form.lblEstadoTransaccion);
    lblEstadoTransaccion->setVisible(form.lblEstadoTransaccionVisible);

    btnPagaTransaccion->setText(form.btnPagaTransaccion);
    btnPagaTransaccion->setVisible(form.btnPagaTransaccionVisible);
    btnPagaTransaccion->setEnabled(form.btnPagaTransaccionEnabled);

    // The lines are joined with newlines and set only when the text differs, since setPlainText
    // resets the cursor and scroll position of an unchanged log.
    const QString log = form.meDetallesCS.join(u'\n');
    if (meDetallesCS->toPlainText() != log) {
        meDetallesCS->setPlainText(log);
    }
    // repaint draws the tab at once rather than scheduling it, so the new state is on screen
    // before control returns to the caller.
    repaint();
}
