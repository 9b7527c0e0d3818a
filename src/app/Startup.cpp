#include "Startup.h"

#include "Dialogs.h"
#include "IniFile.h"
#include "RedTevoError.h"
#include "SessionSettings.h"
#include "SingleInstance.h"
#include "WorkstationFormats.h"
#include "frmConfirmacion.h"
#include "frmRDatos.h"
#include "frmRecargas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>

#include <iostream>

using namespace Qt::Literals::StringLiterals;

Startup::Startup(Dialogs& dialogs, const Clock& clock, QString settingsPath, QStringList arguments)
    : m_dialogs(dialogs)
    , m_clock(clock)
    , m_settingsPath(std::move(settingsPath))
    , m_arguments(std::move(arguments))
{
}

int Startup::run(SingleInstance& instance)
{
    // The module's file version: the contact tab and the build label read it.
    QCoreApplication::setApplicationVersion(QStringLiteral(REDTEVO_VERSION));
    QApplication::setApplicationDisplayName(u"Módulo Red Tevo"_s);

    switch (instance.claim()) {
    case SingleInstance::Start::AlreadyRunning:
        // A later start only brings the running module to the front; it touches nothing else.
        return 0;
    case SingleInstance::Start::Failed:
        m_dialogs.showMessage(u"No se pudo asegurar que el Módulo Red Tevo corra una sola vez en este escritorio.\r\n"
                              "Informe:\r\n"_s
            + instance.errorString());
        return 1;
    case SingleInstance::Start::Runs:
        break;
    }

    WorkstationFormats formats = WorkstationFormats::fromLocale(QLocale::system());
    formats.applyOverrides(IniFile(m_settingsPath));

    TRDatos datos(m_dialogs, formats, m_settingsPath);
    if (!datos.ConectarBaseDatos(datos.dbPVentas, datos.TLee, datos.TGraba, TRDatos::kDatabaseUser,
            TRDatos::kDatabasePassword, u"Ubicacion"_s)) {
        return 1;
    }
    try {
        for (DataSet* dataSet : datos.dataSets()) {
            dataSet->open();
        }
    } catch (const RedTevoError& error) {
        m_dialogs.showMessage(error.text());
        return 1;
    }

    SessionSettings session(datos, m_dialogs, m_clock, m_arguments.value(0));
    TfrmPrincipal window(datos, session, formats, m_dialogs, m_clock);
    TfrmConfirmar confirmation(&window);
    window.attachConfirmation(confirmation);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, &TfrmPrincipal::activate);

    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    if (qEnvironmentVariableIsSet("REDTEVO_STARTUP_PROBE")) {
        QTimer::singleShot(0, &window, [] {
            std::cout << "Ventana principal mostrada" << std::endl;
            // exit(), not quit(): quit() first asks the windows to close, and this one only
            // closes through "Cerrar".
            QCoreApplication::exit(0);
        });
    }
    return QApplication::exec();
}
