/*
 * Builds the transport settings from the Red section of the ini file, starting from the struct's
 * own defaults.
 */
#include "TransportSettings.h"

#include "IniFile.h"

TransportSettings TransportSettings::fromIni(const IniFile& settings)
{
    const QString section = QStringLiteral("Red");
    TransportSettings result;
    const auto seconds = [&](const QString& key, int fallback) {
        bool ok = false;
        const int value = settings.readString(section, key).toInt(&ok);
        // A missing, non-numeric, zero or negative value keeps the default: TiempoConexion=abc or
        // 0 leaves connectTimeoutSeconds unchanged.
        return ok && value > 0 ? value : fallback;
    };
    result.connectTimeoutSeconds = seconds(QStringLiteral("TiempoConexion"), result.connectTimeoutSeconds);
    result.callTimeoutSeconds = seconds(QStringLiteral("TiempoRespuesta"), result.callTimeoutSeconds);
    result.caFile = settings.readString(section, QStringLiteral("ArchivoCA"));
    result.pinnedPublicKey = settings.readString(section, QStringLiteral("LlavePublica"));
    // Only exactly S turns this on. A missing key (fallback N), a lower-case s or any other text
    // leaves it off.
    result.acceptUnverifiedCertificates
        = settings.readString(section, QStringLiteral("AceptarCertificadosNoVerificados"), QStringLiteral("N"))
        == QStringLiteral("S");
    return result;
}
