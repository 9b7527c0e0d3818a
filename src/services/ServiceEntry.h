#pragma once

#include "ServicesForm.h"

class DataSet;
class Dialogs;
class ServicesHost;

// The input side of "Cobro de servicios": the operation, the service and its kinds of customer
// key, the checks made on the key before anything is sent, and the steps that reset the tab and
// its customer box. It keeps the tab's form; the operations read their choices from it.
class ServiceEntry {
public:
    ServiceEntry(ServicesHost& host, DataSet& TFiltraServiciosRedTevo, Dialogs& dialogs);

    // The tab writes the cashier's inputs here as they change.
    ServicesForm& form() { return m_form; }
    const ServicesForm& form() const { return m_form; }
    // Copies the form to the tab.
    void show();

    void cmbServicioCSChange();
    // The first service with its key types and labels, the operation and key as they are.
    void selectFirstService();
    void cmbTipoLlaveCSChange();
    void cmbOperacionCSChange();
    // Enter in the key entry only moves on to "Procesar"; it starts nothing.
    void edLlaveCSKeyDown();

    // The first check of "Procesar": false, after telling the cashier, when no key was typed.
    bool keyEntered();
    // False, after telling the cashier, when the key is longer than its kind allows.
    bool validarLongitudTipoLlave(int tipoLlave, const QString& llave, int servicio);

    void LimpiagbDatosCliente();
    // The customer box shows the customer's data, or else the message (a default one when empty).
    void ordenagbDatosCliente(const QString& mensaje, bool mostrarDatos);
    // 1: the first operation, service and key type with an empty key; 2: the log emptied; 4: the
    // action button put away and the grid emptied, then 1. Any other mode changes nothing.
    void LimpiaPestanaCobroServicios(int modo);

    // The codes the chosen service and key type are sent with; empty when nothing is chosen.
    QString serviceCode() const;
    QString keyTypeCode() const;

    static const QString kNoAnswerMessage;

private:
    void showKeyLabels(int keyTypeIndex);

    ServicesHost& m_host;
    DataSet& m_grid;
    Dialogs& m_dialogs;
    ServicesForm m_form;
};
