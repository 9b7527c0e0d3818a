/*
 * Builds the top-up tab. On the left is an entry group with the operation, then either the carrier
 * or the voucher number, the amount and the telephone; on the right is a read-only result group
 * with the answer's fields and a coloured log; a hidden tree sits beside them. The tab keeps none
 * of the flow's state. readInputs copies the controls into a TopUpForm before each step, and
 * showForm repaints every control from the form the step produced. Combo signals are blocked and
 * texts are written only when they differ, so showing a form does not disturb what the cashier is
 * editing.
 */
#include "TopUpTab.h"

#include "FieldLabel.h"
#include "LogoPicture.h"
#include "PictureButton.h"
#include "TopUpForm.h"
#include "WindowFonts.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// Result boxes are read-only: the cashier can select their text but never edit an answer.
QLineEdit* resultBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

// Only a changed text is set again, so the cashier's cursor stays where it was.
void setText(QLineEdit* box, const QString& text)
{
    if (box->text() != text) {
        box->setText(text);
    }
}

// Maps the form's log background to a colour. For example, Failure gives the red 255,62,62 and
// Window gives the application palette's Base colour, the same as other text boxes.
QColor logBackground(TopUpForm::LogBackground background)
{
    switch (background) {
    case TopUpForm::LogBackground::White:
        return QColor(255, 255, 255);
    case TopUpForm::LogBackground::Success:
        return QColor(158, 255, 62);
    case TopUpForm::LogBackground::Failure:
        return QColor(255, 62, 62);
    case TopUpForm::LogBackground::Window:
        break;
    }
    // Reached by Window, which breaks out of the switch, and by any value the switch does not
    // list.
    return QApplication::palette().color(QPalette::Base);
}

} // namespace

TopUpTab::TopUpTab(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"TabSheet1"_s);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(createEntryGroup(), 0);
    layout->addWidget(createResultGroup(), 1);

    // The tree is a child of the tab but in no layout, and hidden, so it holds the mirrored answer
    // without taking space.
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->hide();
}

QWidget* TopUpTab::createEntryGroup()
{
    auto* group = new QGroupBox(u"Datos de recarga "_s);
    auto* grid = new QGridLayout(group);

    cbOperacion = new QComboBox;
    cbOperacion->setObjectName(u"cbOperacion"_s);
    cbOperacion->addItems({u"Recarga"_s, u"Reconsulta"_s, u"Consulta saldo"_s});

    cbServicio = new QComboBox;
    cbServicio->setObjectName(u"cbServicio"_s);
    cbServicio->setEditable(true);
    cbServicio->setInsertPolicy(QComboBox::NoInsert);
    cbServicio->addItems({u"KOLBI"_s, u"TUYO"_s, u"FULLMOVIL"_s});

    edDocumento = new QLineEdit;
    edDocumento->setObjectName(u"edDocumento"_s);
    edDocumento->setFont(WindowFonts::tahoma(13, true));
    // The voucher box starts hidden; from then on showForm decides its visibility.
    edDocumento->hide();

    cbImporte = new QComboBox;
    cbImporte->setObjectName(u"cbImporte"_s);
    cbImporte->setEditable(true);
    cbImporte->setInsertPolicy(QComboBox::NoInsert);
    // Completing "1" to "1000" would sell an amount the cashier did not type.
    cbImporte->setCompleter(nullptr);
    cbImporte->addItems({u"500"_s, u"1000"_s, u"2000"_s, u"4000"_s, u"5000"_s, u"7500"_s, u"10000"_s, u"Libre"_s});
    // Index 1 is "1000", the amount offered when the tab opens.
    cbImporte->setCurrentIndex(1);

    edTelefono = new QLineEdit;
    edTelefono->setObjectName(u"edTelefono"_s);
    edTelefono->setFont(WindowFonts::keyEntry());

    btnAceptar = PictureButton::processButton(u"btnAceptar"_s);

    lbServicio = new FieldLabel(u"Servicio prepago"_s, cbServicio, u"lbServicio"_s);
    lbDoc = new FieldLabel(u"Nº comprobante"_s, edDocumento, u"lbDoc"_s);
    lbDoc->hide();
    lbImporte = new FieldLabel(u"Importe"_s, cbImporte, u"lbImporte"_s);
    lbTelefono = new FieldLabel(u"Teléfono"_s, edTelefono, u"lbTelefono"_s);

    grid->addWidget(new LogoPicture, 0, 0, 1, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(new FieldLabel(u"Operación"_s, cbOperacion), 1, 0);
    grid->addWidget(cbOperacion, 1, 1);
    // The voucher number takes the carrier's place: a re-query needs one or the other.
    grid->addWidget(lbServicio, 2, 0);
    grid->addWidget(cbServicio, 2, 1);
    // These share row 2 with the carrier pair. The grid does not separate them; the form's
    // visibility flags decide which pair shows.
    grid->addWidget(lbDoc, 2, 0);
    grid->addWidget(edDocumento, 2, 1);
    grid->addWidget(lbImporte, 3, 0);
    grid->addWidget(cbImporte, 3, 1);
    grid->addWidget(lbTelefono, 4, 0);
    grid->addWidget(edTelefono, 4, 1);
    grid->addWidget(btnAceptar, 5, 1);
    // One pitch for every row, whether it holds a list or the larger telephone box.
    for (int row = 1; row <= 4; ++row) {
        grid->setRowMinimumHeight(row, 32);
    }
    // The empty row 6 takes the spare height so the rows stay at the top, and column 1 takes the
    // spare width.
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);

    WindowFonts::applyGroupCaptionFont(*group);
    return group;
}

QWidget* TopUpTab::createResultGroup()
{
    auto* group = new QGroupBox(u"Resultado de operación "_s);
    auto* grid = new QGridLayout(group);

    edFecha = resultBox(u"edFecha"_s);
    edTelefonoResult = resultBox(u"edTelefonoResult"_s);
    edNumRecibo = resultBox(u"edNumRecibo"_s);
    edNumSerie = resultBox(u"edNumSerie"_s);
    edSaldoResult = resultBox(u"edSaldoResult"_s);
    edNumComprobante = resultBox(u"edNumComprobante"_s);
    edEstado = resultBox(u"edEstado"_s);
    meDetalle = new QPlainTextEdit;
    meDetalle->setObjectName(u"meDetalle"_s);
    meDetalle->setReadOnly(true);

    const struct {
        QString caption;
        QLineEdit* box;
    } pairs[] = {
        {u"Fecha"_s, edFecha},
        {u"Teléfono"_s, edTelefonoResult},
        {u"Nº recibo"_s, edNumRecibo},
        {u"Nº serie"_s, edNumSerie},
        {u"Saldo"_s, edSaldoResult},
        {u"Nº comprobante"_s, edNumComprobante},
    };
    int index = 0;
    for (const auto& pair : pairs) {
        // Two pairs per row: index 3 ("Nº serie") gives row 1 and caption column 2 with its box at
        // column 3, and index 5 ends on row 2. Estado and Detalle then span columns 1 to 3 on rows
        // 3 and 4.
        const int row = index / 2;
        const int column = (index % 2) * 2;
        grid->addWidget(new FieldLabel(pair.caption, pair.box), row, column);
        grid->addWidget(pair.box, row, column + 1);
        ++index;
    }
    grid->addWidget(new FieldLabel(u"Estado"_s, edEstado), 3, 0);
    grid->addWidget(edEstado, 3, 1, 1, 3);
    grid->addWidget(new FieldLabel(u"Detalle"_s, meDetalle, {}, Qt::AlignRight | Qt::AlignTop), 4, 0);
    grid->addWidget(meDetalle, 4, 1, 1, 3);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    WindowFonts::applyGroupCaptionFont(*group);
    return group;
}

void TopUpTab::readInputs(TopUpForm& form) const
{
    // Both the index and the text are kept, so a step can choose by position or show the caption.
    form.cbOperacion = cbOperacion->currentIndex();
    form.operacionText = cbOperacion->currentText();
    // A carrier typed rather than picked is no carrier of the list.
    form.cbServicio = cbServicio->findText(cbServicio->currentText());
    // A typed amount such as "1500" gives index -1 here while cbImporte keeps "1500"; "Libre" is
    // index 7.
    form.cbImporteIndex = cbImporte->findText(cbImporte->currentText());
    form.cbImporte = cbImporte->currentText();
    form.edTelefono = edTelefono->text();
    form.edDocumento = edDocumento->text();
}

void TopUpTab::showForm(const TopUpForm& form)
{
    {
        // The blockers last until the closing brace, so setting the lists here notifies no
        // listener connected to them.
        const QSignalBlocker quietOperation(cbOperacion);
        const QSignalBlocker quietCarrier(cbServicio);
        const QSignalBlocker quietAmount(cbImporte);
        cbOperacion->setCurrentIndex(form.cbOperacion);
        // A carrier or amount typed by the cashier has no entry of the list; its text stays.
        if (form.cbServicio >= 0) {
            cbServicio->setCurrentIndex(form.cbServicio);
        }
        // The index picks the listed entry, or clears it with -1, and setEditText then puts back
        // the exact text. For example, "1500" with index -1 ends showing "1500". An equal text
        // touches nothing.
        if (cbImporte->currentText() != form.cbImporte) {
            cbImporte->setCurrentIndex(form.cbImporteIndex);
            cbImporte->setEditText(form.cbImporte);
        }
    }
    setText(edTelefono, form.edTelefono);
    setText(edDocumento, form.edDocumento);

    // The carrier, amount and telephone rows are shown or hidden together by one flag.
    const QList<QWidget*> saleFields {lbServicio, cbServicio, lbImporte, cbImporte, lbTelefono, edTelefono};
    for (QWidget* saleField : saleFields) {
        saleField->setVisible(form.saleFieldsVisible);
    }
    lbDoc->setText(form.lbDocCaption);
    lbDoc->setVisible(form.lbDocVisible);
    edDocumento->setVisible(form.edDocumentoVisible);
    edDocumento->setEnabled(form.edDocumentoEnabled);

    setText(edFecha, form.edFecha);
    setText(edTelefonoResult, form.edTelefonoResult);
    setText(edNumRecibo, form.edNumRecibo);
    setText(edNumSerie, form.edNumSerie);
    setText(edSaldoResult, form.edSaldoResult);
    setText(edNumComprobante, form.edNumComprobante);
    setText(edEstado, form.edEstado);

    // The log is a list of lines joined here, and it is set only when it differs, because
    // setPlainText moves the cursor back to the start.
    const QString log = form.meDetalle.join(u'\n');
    if (meDetalle->toPlainText() != log) {
        meDetalle->setPlainText(log);
    }
    QPalette palette = meDetalle->palette();
    palette.setColor(QPalette::Base, logBackground(form.logBackground));
    // The text colour is chosen by the form independently of the background, for example white
    // over the failure red.
    palette.setColor(QPalette::Text, form.logWhiteText ? Qt::white : Qt::black);
    meDetalle->setPalette(palette);
    // repaint() paints now rather than queuing an update, which a blocked event loop would not
    // deliver until the step ends.
    repaint();
}
