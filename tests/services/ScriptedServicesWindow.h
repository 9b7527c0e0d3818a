#pragma once

#include "ResponseReader.h"
#include "ScriptedFlowWindow.h"
#include "ServiceOperations.h"
#include "ServicesHost.h"

#include <QStringList>

// The window around the public-service steps: keeps what it was asked to show, and passes the
// confirmation dialog's actions to the steps as the main window does.
class ScriptedServicesWindow : public ScriptedFlowWindow<ServicesHost> {
public:
    void showForm(const ServicesForm& form) override
    {
        lastShown = form;
        // The log is emptied at the end of a query: what it said is kept here.
        for (const QString& line : form.meDetallesCS) {
            if (!logged.contains(line)) {
                logged.append(line);
            }
        }
    }
    void focusOn(Control) override { }

    QString keyLabelCaption() const override { return operations->form().Label7; }
    QString keyText() const override { return operations->form().edLlaveCS; }
    void selectFirstService() override { operations->entry().selectFirstService(); }
    void LimpiaPestanaCobroServicios(int modo) override { operations->LimpiaPestanaCobroServicios(modo); }
    bool modoReversion() const override { return operations->modoReversion(); }
    void setLecturaServicios(bool value) override { reader->lecturaServicios = value; }
    void RealizarRecarga() override { }
    void PagarServicio(const QString& codigo, const QString& tipoLlave, const QString& llave, const QString& llavePago,
        const QString& monto, const QString& referencia) override
    {
        operations->PagarServicio(codigo, tipoLlave, llave, llavePago, monto, referencia);
    }
    void ReversionarServicio(const QString& codigo, const QString& llave, const QString& referencia) override
    {
        operations->ReversionarServicio(codigo, llave, referencia);
    }
    void ReconsultarServicio(
        const QString& codigo, const QString& tipoLlave, const QString& llave, const QString& referencia) override
    {
        operations->ReconsultarServicio(codigo, tipoLlave, llave, referencia);
    }

    ServiceOperations* operations = nullptr;
    ResponseReader* reader = nullptr;
    ServicesForm lastShown;
    QStringList logged;
};
