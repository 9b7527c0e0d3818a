/*
 * Builds the station from the command line. It finds the ini path from --ini or the default, takes
 * formats from the system locale with the ini's overrides on top, and then builds the database and
 * session objects that depend on them. Declaration order (dialogs, clock, path, formats, database,
 * session) makes each initialiser read only members already built. connect opens the database;
 * load also opens the configuration table and then reads ports and variables.
 */
#include "StationSetup.h"

#include "IniFile.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace {

QString settingsFile(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(u"--ini"_s);
    // When "--ini" is the last argument, with no value after it, the default path is used.
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : TRDatos::defaultSettingsPath();
}

WorkstationFormats stationFormats(const QString& path)
{
    WorkstationFormats formats = WorkstationFormats::fromLocale(QLocale::system());
    // The locale's formats come first and the ini's overrides second, so the ini wins where both
    // set a value.
    formats.applyOverrides(IniFile(path));
    return formats;
}

} // namespace

StationSetup::StationSetup(const QStringList& arguments)
    : m_settingsPath(settingsFile(arguments))
    , m_formats(stationFormats(m_settingsPath))
    , m_datos(m_dialogs, m_formats, m_settingsPath)
    , m_session(m_datos, QString())
{
}

bool StationSetup::connect()
{
    return m_datos.ConectarBaseDatos(m_datos.dbPVentas, m_datos.TLee, m_datos.TGraba, TRDatos::kDatabaseUser,
        TRDatos::kDatabasePassword, u"Ubicacion"_s);
}

bool StationSetup::load()
{
    if (!connect()) {
        return false;
    }
    // The configuration table is opened before the session loads its port configuration and
    // variables.
    m_datos.TConfig.open();
    m_session.CargarConfiguracionPuertos();
    m_session.cargarVariables();
    return true;
}
