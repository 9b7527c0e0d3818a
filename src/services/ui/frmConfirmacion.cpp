/*
 * Builds the confirmation dialog in code and keeps it in step with ConfirmationLogic. The
 * constructor lays three panels on the same rectangle under two buttons. Each event (show, action
 * click, Escape or close) is passed to the attached logic, and showState then copies the logic's
 * whole state back. Copying everything at once means no label keeps a value the logic has since
 * changed. Without an attached logic the events only do what QDialog does by default.
 */
#include "frmConfirmacion.h"

#include "ConfirmationLogic.h"
#include "WindowFonts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every panel takes this same rectangle, so they cover one another exactly and showState decides
// which one is seen.
constexpr QRect kPanelPlace(8, 16, 590, 345);
// Labels are centred across this width, a little inside the panel's border.
constexpr int kLabelWidth = 585;
constexpr int kLabelLeft = 2;
// showState moves the buttons only sideways, always back to this top, so their row never shifts.
constexpr int kButtonTop = 376;

enum class Ink { Black, Blue };

// Parented to the panel, so the label is deleted with it. The height comes from the font's metrics
// so exactly one line of that font fits.
QLabel* panelLabel(QFrame* panel, const QString& name, int top, const QFont& font, Ink ink, const QString& caption)
{
    auto* label = new QLabel(caption, panel);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(kLabelLeft, top, kLabelWidth, QFontMetrics(font).height());
    // Blue marks the value labels, black their titles.
    if (ink == Ink::Blue) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(palette);
    }
    return label;
}

QPushButton* dialogButton(QWidget* dialog, const QString& name, const QString& caption, int left, int width)
{
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(name);
    button->setFont(WindowFonts::tahoma(19, true));
    // The same top as the one showState uses, so a moved button stays in the row.
    button->setGeometry(left, kButtonTop, width, 41);
    // Enter must never confirm: a cashier who presses it out of habit would pay or sell.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the usual close and
// minimise buttons.
TfrmConfirmar::TfrmConfirmar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(u"frmConfirmar"_s);
    setWindowTitle(u"Confirmar Información"_s);
    setFont(WindowFonts::window());
    setFixedSize(608, 424);

    const QString blank(23, u'_');
    const QFont caption = WindowFonts::arial(19, true);

    gbDatosCliente = createPanel(u"gbDatosCliente"_s);
    lblnombre = panelLabel(gbDatosCliente, u"lblnombre"_s, 16, caption, Ink::Black, u"A Nombre De"_s);
    lblANombreDe = panelLabel(gbDatosCliente, u"lblANombreDe"_s, 48, WindowFonts::arial(27, true), Ink::Blue, blank);
    lbltipollave = panelLabel(gbDatosCliente, u"lbltipollave"_s, 104, caption, Ink::Black, u"Teléfono"_s);
    lblTel_Doc = panelLabel(gbDatosCliente, u"lblTel_Doc"_s, 136, WindowFonts::arial(27), Ink::Blue, blank);
    Label1 = panelLabel(gbDatosCliente, u"Label1"_s, 184, caption, Ink::Black, u"Período"_s);
    lblPeriodo = panelLabel(gbDatosCliente, u"lblPeriodo"_s, 216, WindowFonts::arial(27), Ink::Blue, blank);
    Label3 = panelLabel(gbDatosCliente, u"Label3"_s, 264, caption, Ink::Black, u"Monto"_s);
    lblMonto = panelLabel(gbDatosCliente, u"lblMonto"_s, 296, WindowFonts::arial(27, true), Ink::Blue, blank);

    pRecargas = createPanel(u"pRecargas"_s);
    Label2 = panelLabel(pRecargas, u"Label2"_s, 40, WindowFonts::arial(24), Ink::Black, u"Monto de la Recarga"_s);
    lblMontoRecarga
        = panelLabel(pRecargas, u"lblMontoRecarga"_s, 88, WindowFonts::arial(48, true), Ink::Black, u"monto"_s);
    Label5 = panelLabel(pRecargas, u"Label5"_s, 184, WindowFonts::arial(24), Ink::Black, u"Teléfono"_s);
    lblTelefonoRecarga
        = panelLabel(pRecargas, u"lblTelefonoRecarga"_s, 232, WindowFonts::arial(48, true), Ink::Black, u"Telefono"_s);
    // Hidden until showState brings it to the front for a top-up.
    pRecargas->hide();

    pSaldos = createPanel(u"pSaldos"_s);
    lblLeyendaSaldo
        = panelLabel(pSaldos, u"lblLeyendaSaldo"_s, 88, WindowFonts::arial(24), Ink::Black, u"Monto disponible"_s);
    lblSaldoDisponible
        = panelLabel(pSaldos, u"lblSaldoDisponible"_s, 152, WindowFonts::arial(48, true), Ink::Blue, u"monto"_s);
    pSaldos->hide();

    // The bill panel starts in front, matching the default front of ConfirmationState.
    gbDatosCliente->raise();

    // These left positions are the same as kActionLeft and kExitLeft, so the first showState
    // leaves both buttons in place.
    btnRealizarTramite = dialogButton(this, u"btnRealizarTramite"_s, u"Aceptar"_s, 144, 161);
    btnSalir = dialogButton(this, u"btnSalir"_s, u"Salir"_s, 328, 137);

    connect(btnRealizarTramite, &QPushButton::clicked, this, &TfrmConfirmar::onRealizarTramite);
    // Salir goes through reject, the same path as Escape, so the logic decides whether the dialog
    // may close.
    connect(btnSalir, &QPushButton::clicked, this, &TfrmConfirmar::reject);
}

void TfrmConfirmar::attach(ConfirmationLogic& logic)
{
    m_logic = &logic;
    showState();
}

// QDialog::reject is not called once a logic is attached. btnSalirClick closes the dialog through
// the host, or returns without closing while an operation runs.
void TfrmConfirmar::reject()
{
    if (m_logic == nullptr) {
        QDialog::reject();
        return;
    }
    m_logic->btnSalirClick();
    showState();
}

// FormShow reads the key label's caption on each show, so the bill panel's title follows the
// service chosen on the tab.
void TfrmConfirmar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_logic != nullptr) {
        m_logic->FormShow();
        showState();
    }
    // A stray key press then falls on the harmless button.
    btnSalir->setFocus();
}

void TfrmConfirmar::onRealizarTramite()
{
    if (m_logic != nullptr) {
        m_logic->btnRealizarTramiteClick();
        showState();
    }
}

// Rewrites every label and both buttons from the state on each call, even those on hidden panels.
void TfrmConfirmar::showState()
{
    if (m_logic == nullptr) {
        return;
    }
    const ConfirmationState& state = m_logic->state();
    setWindowTitle(state.caption);

    lblANombreDe->setText(state.lblANombreDe);
    lbltipollave->setText(state.lbltipollave);
    lblTel_Doc->setText(state.lblTel_Doc);
    lblPeriodo->setText(state.lblPeriodo);
    lblMonto->setText(state.lblMonto);
    lblMontoRecarga->setText(state.lblMontoRecarga);
    lblTelefonoRecarga->setText(state.lblTelefonoRecarga);
    lblLeyendaSaldo->setText(state.lblLeyendaSaldo);
    lblSaldoDisponible->setText(state.lblSaldoDisponible);

    const struct {
        QFrame* panel;
        ConfirmationState::Panel which;
    } panels[] = {{gbDatosCliente, ConfirmationState::Panel::Bill}, {pRecargas, ConfirmationState::Panel::TopUp},
        {pSaldos, ConfirmationState::Panel::Balance}};
    // Only the front panel is visible and raised. The other two are hidden, so a panel left from
    // an earlier use never shows.
    for (const auto& entry : panels) {
        entry.panel->setVisible(entry.which == state.front);
        if (entry.which == state.front) {
            entry.panel->raise();
        }
    }

    btnRealizarTramite->setText(state.actionCaption);
    btnRealizarTramite->setVisible(state.actionVisible);
    // On the balance form the action button is hidden and the exit moves to kLoneExitLeft.
    // btnSalirClick restores both positions afterwards.
    btnRealizarTramite->move(state.actionLeft, kButtonTop);
    btnSalir->move(state.exitLeft, kButtonTop);
}

// The white fill hides anything drawn behind the frame.
QFrame* TfrmConfirmar::createPanel(const QString& name)
{
    auto* panel = new QFrame(this);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    panel->setGeometry(kPanelPlace);
    return panel;
}
