#pragma once

#include <QByteArray>
#include <QString>

// The one border where program text (Unicode) becomes the bytes the host's programs use.
// The host database and the ticket printer both speak Windows-1252.
class CodePage {
public:
    // Characters outside Windows-1252 become "?", so the byte count always equals the character count.
    static QByteArray toWindows1252(const QString& text);
    static QString fromWindows1252(const QByteArray& bytes);
    static QString fromWindows1252(const char* bytes, qsizetype length);
};
