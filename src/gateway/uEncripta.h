#pragma once

#include <QString>

// The passphrase the module deciphers the stored service password with.
inline const QString kPassphrase = QStringLiteral("MarindaxTOP!");

// Deciphers a password stored as Base64 of Blowfish (key: SHA-256 of the passphrase) in CFB
// mode with 8-bit feedback. Never fails: a damaged value gives a wrong password, which the
// network then refuses.
QString Desencripta(const QString& passphrase, const QString& text, int passes);

// The stored form of a clear password (for redtevo-tool encrypt).
QString Encripta(const QString& passphrase, const QString& text);
