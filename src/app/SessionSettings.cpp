/*
 * Runs the window's creation and first-show steps against the data module and leaves the results
 * in public fields for the window to read. Each step catches RedTevoError and shows its text
 * through Dialogs rather than letting it escape.
 */
#include "SessionSettings.h"

#include "Clock.h"
#include "Dialogs.h"
#include "DrawerPreference.h"
#include "RedTevoError.h"
#include "ServiceGrid.h"
#include "frmRDatos.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

SessionSettings::SessionSettings(TRDatos& datos, Dialogs& dialogs, const Clock& clock, QString usuario)
    : SessionValues(datos, std::move(usuario))
    , m_datos(datos)
    , m_dialogs(dialogs)
    , m_clock(clock)
{
}

void SessionSettings::FormCreate()
{
    // Set before anything that can throw, so the start-up moment is always recorded.
    startupMoment = m_clock.now();
    serviciosAdicionales = false;
    try {
        // If this lookup throws, the ports and variables are not loaded either, and the message is
        // shown.
        userCaption = u"Usuario: "_s + m_datos.TConfig.fieldByName(u"RED_TEVO_USUARIO"_s).asString();
        CargarConfiguracionPuertos();
        cargarVariables();
    } catch (const RedTevoError& error) {
        m_dialogs.showMessage(error.text());
    }
}

void SessionSettings::FormShow()
{
    buildCaption = u"Construcción "_s + CapturarConstruccion(QCoreApplication::applicationVersion());
    try {
        ServiceGrid::empty(m_datos.TFiltraServiciosRedTevo);
    } catch (const RedTevoError& error) {
        // Raised inside the window's show event, where nothing above would catch it.
        m_dialogs.showMessage(error.text());
    }
}

void SessionSettings::cargarVariables()
{
    SessionValues::cargarVariables();
    // The drawer preference is read after the base values, from the settings file of the data
    // module.
    abreCajon = DrawerPreference(m_datos.settingsPath()).abreCajon();
}

bool SessionSettings::chAbreCajonRedTevoClick(bool checked)
{
    try {
        DrawerPreference(m_datos.settingsPath()).chAbreCajonRedTevoClick(checked);
        // The box's state changes only once the write has succeeded. On failure the earlier value
        // is returned, so the box reverts.
        abreCajon = checked;
    } catch (const RedTevoError& error) {
        m_dialogs.showMessage(error.text());
    }
    return abreCajon;
}

QString SessionSettings::CapturarConstruccion(const QString& fileVersion)
{
    const qsizetype lastDot = fileVersion.lastIndexOf(u'.');
    return lastDot < 0 ? fileVersion : fileVersion.mid(lastDot + 1);
}
