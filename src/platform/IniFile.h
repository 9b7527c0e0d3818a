#pragma once

#include <QString>

// Reads a Windows-style settings file the way the host's programs do: section and key names
// ignore case, blanks around values are dropped, and a missing file, section or key gives the
// default. The file is read again on every call, so a change made by another program is seen.
class IniFile {
public:
    explicit IniFile(QString path);

    QString path() const { return m_path; }
    bool exists() const;
    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;

    // Sets one key and leaves every other byte of the file as it was. The new file replaces the
    // old one in a single rename, so a crash leaves either the old or the new file, never half of
    // one. A file, folder or name that cannot take the value throws RedTevoError with the reason.
    void writeString(const QString& section, const QString& key, const QString& value) const;

private:
    QString m_path;
};
