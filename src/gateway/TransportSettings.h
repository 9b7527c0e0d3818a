#pragma once

#include <QString>

class IniFile;

// How the module reaches the network, from the station's datos.ini, section "Red".
struct TransportSettings {
    int connectTimeoutSeconds = 15;
    int callTimeoutSeconds = 60;
    // A network with a certificate of its own: its authority, or its public key pinned
    // ("sha256//" + Base64 of the key's SHA-256), which is then all that is checked.
    QString caFile;
    QString pinnedPublicKey;
    // Only for a network whose certificate cannot be checked at all: the password then
    // travels to whoever answers.
    bool acceptUnverifiedCertificates = false;
    qint64 maxAnswerBytes = 16 * 1024 * 1024;

    static TransportSettings fromIni(const IniFile& settings);
};
