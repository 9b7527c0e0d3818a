#include "Startup.h"

#include "Dialogs.h"
#include "IniFile.h"
#include "RedTevoError.h"
#include "SessionSettings.h"
#include "SingleInstance.h"
#include "StopSignals.h"
#include "WorkstationFormats.h"
#include "frmConfirmacion.h"
#include "frmRDatos.h"
#include "frmRecargas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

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
    // The module speaks Spanish whatever the station's language, Qt's standard buttons and
    // dialogs too. No application display name is set: Qt would append it to every title.
    QTranslator qtTexts;
    if (qtTexts.load(u"qtbase_es"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTexts);
    } else {
        qWarning("Sin las traducciones de Qt al español (qtbase_es.qm en %s): los botones estándar "
                 "quedan en inglés.",
            qUtf8Printable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    }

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

    // Lives longer than the data module: a stop that comes while the connection closes is no
    // reason to leave it half closed.
    StopSignals stops;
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
    // After the database client has put its own handlers in, on its first attach.
    if (!stops.install()) {
        qWarning("No se pudieron tomar las señales de término: el módulo termina solo con \"Cerrar\".");
    }

    SessionSettings session(datos, m_dialogs, m_clock, m_arguments.value(0));
    TfrmPrincipal window(datos, session, formats, m_dialogs, m_clock);
    TfrmConfirmar confirmation(&window);
    window.attachConfirmation(confirmation);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, &TfrmPrincipal::activate);
    // A stop ends the module as "Cerrar" does: the loop ends, the open work is committed and the
    // connection closed on the way out, and the exit code is 0.
    QObject::connect(&stops, &StopSignals::stopRequested, &window, &TfrmPrincipal::btnCerrarClick);
    if (stops.requested()) {
        // It came while the window was being made (a message of its creation was on screen).
        return 0;
    }

    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    // Operations of this station whose answer was lost: said once the window is up.
    const QString inDoubt = window.operationsInDoubtNotice();
    if (qEnvironmentVariableIsSet("REDTEVO_STARTUP_PROBE")) {
        QTimer::singleShot(0, &window, [inDoubt] {
            std::cout << "Ventana principal mostrada" << std::endl;
            if (!inDoubt.isEmpty()) {
                std::cout << inDoubt.toStdString() << std::endl;
            }
            // exit(), not quit(): quit() first asks the windows to close, and this one only
            // closes through "Cerrar".
            QCoreApplication::exit(0);
        });
    }
    if (!inDoubt.isEmpty()) {
        QTimer::singleShot(0, &window, [this, inDoubt] { m_dialogs.showMessage(inDoubt); });
    }
    return QApplication::exec();
}
