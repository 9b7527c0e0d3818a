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

private:
    QString m_path;
};
