#pragma once

#include <QString>

#include <chrono>

class TRDatos;

// What the flows know about this run and this station: the host's user, the station's printer
// row and how long its printer is waited for, the receipt kind, and the seller, looked up again
// before each cash-journal entry. Loaded once at start-up; the window adds what only it shows.
class SessionValues {
public:
    SessionValues(TRDatos& datos, QString usuarioLogueado);

    // The station's printer row, created with the defaults when the station has none yet.
    void CargarConfiguracionPuertos();
    // The ticket port, its time-out and the receipt kind, from the printer row, datos.ini and
    // the configuration row.
    void cargarVariables();
    void ObtenerVendedor();

    QString usuarioLogueado;
    QString nombreComputadora;
    QString puertoTicket;
    // How long the ticket port waits for a printer that takes nothing (datos.ini).
    std::chrono::milliseconds ticketTimeout;
    bool emiteTicket = true;
    QString nombreVendedor;
    int codigoVendedor = 0;

private:
    TRDatos& m_datos;
};
