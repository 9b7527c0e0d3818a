#pragma once

#include <QWidget>

class ContactTab;
class QCheckBox;
class QPushButton;
class QTabWidget;
class ServiceHistoryTab;
class ServicesTab;
class SessionSettings;
class TopUpHistoryTab;
class TopUpTab;
class TRDatos;
struct WorkstationFormats;

// The module's one window: five tabs, the drawer preference and "Cerrar". It has no close box,
// so "Cerrar" is the only way out.
class TfrmPrincipal : public QWidget {
    Q_OBJECT

public:
    TfrmPrincipal(
        TRDatos& datos, SessionSettings& session, const WorkstationFormats& formats, QWidget* parent = nullptr);

    // Ends the module at once, in the middle of an entry too; nothing is asked.
    void btnCerrarClick();
    // A later start of the module only brings this window back.
    void activate();

    QTabWidget* pRecargas;
    TopUpTab* TabSheet1;
    TopUpHistoryTab* TabSheet2;
    ServicesTab* tbServicios;
    ServiceHistoryTab* TabSheet4;
    ContactTab* TabSheet3;
    QCheckBox* chAbreCajonRedTevo;
    QPushButton* btnCerrar;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();

    SessionSettings& m_session;
    bool m_shown = false;
    bool m_closing = false;
};
