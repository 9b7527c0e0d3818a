#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>

class Clock;
class Dialogs;
class TRDatos;

// What the window knows about this run: the host's user, this station's printer row and
// preferences, the seller, and the steps of the window's creation and first show that need
// no window at all.
class SessionSettings {
public:
    SessionSettings(TRDatos& datos, Dialogs& dialogs, const Clock& clock, QString usuarioLogueado);

    // Creation of the window: the user label, the printer row, the session flags and the
    // moment of start-up. A database error is shown with its text and the window goes on
    // with what was loaded.
    void FormCreate();
    // First show of the window: the empty grid of looked-up payments and the build label, from
    // the module's version (the application's).
    void FormShow();

    void CargarConfiguracionPuertos();
    void cargarVariables();
    void ObtenerVendedor();
    // The cashier ticked or cleared the drawer box: stores it in datos.ini. When the file cannot
    // be written the cashier is told why and the stored state stays; returns the state the box
    // must show.
    bool chAbreCajonRedTevoClick(bool checked);

    // The characters after the last "." of a dotted version; the whole text when it has none.
    static QString CapturarConstruccion(const QString& fileVersion);

    QString usuarioLogueado;
    QString nombreComputadora;
    QString puertoTicket;
    // How long the ticket port waits for a printer that takes nothing (datos.ini).
    std::chrono::milliseconds ticketTimeout;
    bool emiteTicket = true;
    // Initial state of the drawer check box.
    bool abreCajon = false;
    QString nombreVendedor;
    int codigoVendedor = 0;

    QString userCaption; // lbUsuario
    QString buildCaption; // lblConstruccion
    QDateTime startupMoment;
    bool serviciosAdicionales = false;

private:
    TRDatos& m_datos;
    Dialogs& m_dialogs;
    const Clock& m_clock;
};
