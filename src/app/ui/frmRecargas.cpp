#include "frmRecargas.h"

#include "Artwork.h"
#include "ContactTab.h"
#include "DataSetModel.h"
#include "PictureButton.h"
#include "ServiceHistoryTab.h"
#include "ServicesTab.h"
#include "SessionSettings.h"
#include "TopUpHistoryTab.h"
#include "TopUpTab.h"
#include "WindowFonts.h"
#include "frmRDatos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfrmPrincipal::TfrmPrincipal(
    TRDatos& datos, SessionSettings& session, const WorkstationFormats& formats, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
    , m_session(session)
{
    setObjectName(u"frmPrincipal"_s);
    setWindowTitle(u"Red Tevo"_s);
    setWindowIcon(Artwork::applicationIcon());
    setFont(WindowFonts::window());

    pRecargas = new QTabWidget;
    pRecargas->setObjectName(u"pRecargas"_s);
    pRecargas->tabBar()->setFont(WindowFonts::tabsAndGroups());
    TabSheet1 = new TopUpTab;
    TabSheet2 = new TopUpHistoryTab(datos.TTransaccionesRedTevo, formats);
    tbServicios = new ServicesTab(datos.TFiltraServiciosRedTevo, formats);
    TabSheet4 = new ServiceHistoryTab(datos.TServicios_RedTevo, formats);
    TabSheet3 = new ContactTab;
    pRecargas->addTab(TabSheet1, u"Realizar recarga"_s);
    pRecargas->addTab(TabSheet2, u"Recargas realizadas"_s);
    pRecargas->addTab(tbServicios, u"Cobro de servicios"_s);
    pRecargas->addTab(TabSheet4, u"Historial de servicios"_s);
    pRecargas->addTab(TabSheet3, u"Información de contacto"_s);
    pRecargas->setCurrentIndex(0);

    chAbreCajonRedTevo = new QCheckBox(u"Abrir cajón luego de una recarga o  pago de servicio público"_s);
    chAbreCajonRedTevo->setObjectName(u"chAbreCajonRedTevo"_s);
    btnCerrar = new PictureButton(Artwork::Glyph::Close, u"Cerrar"_s, u"btnCerrar"_s);
    btnCerrar->setMinimumWidth(110);
    connect(btnCerrar, &QPushButton::clicked, this, &TfrmPrincipal::btnCerrarClick);

    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(chAbreCajonRedTevo);
    bottomRow->addStretch(1);
    bottomRow->addWidget(btnCerrar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pRecargas, 1);
    layout->addLayout(bottomRow);

    setFixedSize(847, 592);
    FormCreate();
}

void TfrmPrincipal::btnCerrarClick()
{
    m_closing = true;
    QCoreApplication::quit();
}

void TfrmPrincipal::activate()
{
    if (isMinimized()) {
        showNormal();
    } else {
        raise();
        activateWindow();
    }
}

void TfrmPrincipal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window restored from the task bar is shown again; only the first show is the module's.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmPrincipal::closeEvent(QCloseEvent* event)
{
    // Without a close box, only "Cerrar" ends the module; Alt+F4 must not skip it.
    if (m_closing) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TfrmPrincipal::FormCreate()
{
    m_session.FormCreate();
    TabSheet3->lbUsuario->setText(m_session.userCaption);
    chAbreCajonRedTevo->setChecked(m_session.abreCajon);
    connect(chAbreCajonRedTevo, &QCheckBox::clicked, this, [this](bool checked) {
        const bool stored = m_session.chAbreCajonRedTevoClick(checked);
        if (stored != checked) {
            const QSignalBlocker quiet(chAbreCajonRedTevo);
            chAbreCajonRedTevo->setChecked(stored);
        }
    });

    // No history can start after the day the module was started.
    const QDate startupDay = m_session.startupMoment.date();
    for (QDateEdit* from : {TabSheet2->dtpDesde, TabSheet4->dtpDesdeCS}) {
        from->setMaximumDate(startupDay);
        from->setDate(startupDay);
    }
    for (QDateEdit* to : {TabSheet2->dtpHasta, TabSheet4->dtpHastaCS}) {
        to->setDate(startupDay);
    }
}

void TfrmPrincipal::FormShow()
{
    QComboBox* services = tbServicios->cmbServicioCS;
    const QSignalBlocker quiet(services);
    services->setCurrentIndex(0);

    m_session.FormShow();
    tbServicios->lookedUpPaymentsModel->reload();
    TabSheet3->lblConstruccion->setText(m_session.buildCaption);

    // Registro Unico and Tigo are kept only for stations that sell the extra services.
    if (!m_session.serviciosAdicionales) {
        services->removeItem(8);
        services->removeItem(7);
    }
}
