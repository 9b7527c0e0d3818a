#pragma once

#include <QByteArray>
#include <QString>

// The one border where program text (Unicode) becomes the bytes the host's programs use.
// The host database speaks Windows-1252; a receipt printer prints the table it is set to, code
// page 437 out of the box.
class CodePage {
public:
    // The character tables a station's receipt printer can be set to.
    enum class Table { Cp437, Windows1252 };

    // Characters outside Windows-1252 become "?", so the byte count always equals the character count.
    static QByteArray toWindows1252(const QString& text);
    static QString fromWindows1252(const QByteArray& bytes);
    static QString fromWindows1252(const char* bytes, qsizetype length);

    // The same one byte per character, "?" for a character code page 437 lacks.
    static QByteArray toCp437(const QString& text);
    static QString fromCp437(const QByteArray& bytes);

    static QByteArray encode(const QString& text, Table table);
    static QString decode(const QByteArray& bytes, Table table);
};
