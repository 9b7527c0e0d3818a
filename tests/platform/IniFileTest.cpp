/*
 * Runs IniFile against real files in temporary folders. Reads match sections and keys in any case,
 * trim blanks and quotes, and accept Windows-1252 or UTF-8. writeString must change only its own
 * line and keep the file's line ends, encoding, mode and link. It must leave no other file behind.
 * A refused or failed write keeps the bytes and throws RedTevoError with the system's reason.
 */
#include "IniFile.h"

#include "RedTevoError.h"

#include "OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Writes the bytes as given, with no encoding or line-end conversion. Calls on the same folder
// overwrite the one datos.ini.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("datos.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Gives "<no file>" when the file cannot be opened, so a vanished file never equals empty
// contents.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// Hidden and system files are listed too, so any leftover side file shows up.
QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The text writeString must throw: the path and the system's message for the errno value.
QString writeError(const QString& path, int error)
{
    return u"No se pudo escribir el archivo %1: %2"_s.arg(
        path, QString::fromLocal8Bit(std::generic_category().message(error)));
}

// ASSERT_EQ returns only from this helper, but a failed chmod still fails the calling test.
void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

} // namespace

// Keys are asked for in a different case from the file. Blanks and the quotes around the path are
// removed. The same key in the earlier [Otra] section is not picked up.
TEST(IniFile, ReadsValuesTheWayTheHostWritesThem)
{
    QTemporaryDir dir;
    const IniFile ini(writeFile(dir,
        "; estación de caja\r\n"
        "[Otra]\r\nUbicacion=no\r\n"
        "[basedatos]\r\n"
        "  Servidor =  servidor1  \r\n"
        "UBICACION=\"C:\\Datos\\PVentas.fdb\"\r\n"
        "[Functions]\r\nAbreCajonRedTevo=S\r\n"));
    EXPECT_EQ(ini.readString(QStringLiteral("BaseDatos"), QStringLiteral("Servidor")), QStringLiteral("servidor1"));
    EXPECT_EQ(ini.readString(QStringLiteral("BaseDatos"), QStringLiteral("Ubicacion")),
        QStringLiteral("C:\\Datos\\PVentas.fdb"));
    EXPECT_EQ(ini.readString(QStringLiteral("Functions"), QStringLiteral("AbreCajonRedTevo"), QStringLiteral("N")),
        QStringLiteral("S"));
    EXPECT_EQ(
        ini.readString(QStringLiteral("Functions"), QStringLiteral("Falta"), QStringLiteral("N")), QStringLiteral("N"));
}

TEST(IniFile, MissingFileGivesTheDefault)
{
    const IniFile ini(QStringLiteral("/nonexistent/datos.ini"));
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.readString(QStringLiteral("BaseDatos"), QStringLiteral("Servidor")), QString());
}

// Byte F3 in Windows-1252 and the pair C3 B3 in UTF-8 both read as ó.
TEST(IniFile, AcceptsWindowsAndUtf8Editors)
{
    QTemporaryDir dir;
    EXPECT_EQ(IniFile(writeFile(dir, "[BaseDatos]\nUbicacion=/datos/Administraci\xF3n.fdb\n"))
                  .readString(QStringLiteral("BaseDatos"), QStringLiteral("Ubicacion")),
        QStringLiteral("/datos/Administración.fdb"));
    EXPECT_EQ(IniFile(writeFile(dir, "[BaseDatos]\nUbicacion=/datos/Administraci\xC3\xB3n.fdb\n"))
                  .readString(QStringLiteral("BaseDatos"), QStringLiteral("Ubicacion")),
        QStringLiteral("/datos/Administración.fdb"));
}

TEST(IniFile, WritingAKeyChangesNothingElseInTheFile)
{
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray after;
    };
    // The edited line keeps its leading blanks, its key spelling and the blank before '='. Only
    // the blanks after the value go, and the Windows-1252 comment byte stays. A missing key goes
    // straight after the section's last entry, ahead of the blank line and comment. An empty file
    // gets CRLF line ends.
    const Case cases[] = {
        {"existing key, Windows file",
            "; estaci\xF3n 3\r\n[BaseDatos]\r\nServidor=s1\r\n\r\n[functions]\r\n  abrecajonredtevo = N  \r\n"
            "Otra=1\r\n[Formatos]\r\nFechaCorta=dd/MM/yyyy"_ba,
            "; estaci\xF3n 3\r\n[BaseDatos]\r\nServidor=s1\r\n\r\n[functions]\r\n  abrecajonredtevo =S\r\n"
            "Otra=1\r\n[Formatos]\r\nFechaCorta=dd/MM/yyyy"_ba},
        {"existing key, Linux file", "[Functions]\nAbreCajonRedTevo=N\n# fin\n"_ba,
            "[Functions]\nAbreCajonRedTevo=S\n# fin\n"_ba},
        {"a commented-out key is not the key", "[Functions]\n;AbreCajonRedTevo=N\n"_ba,
            "[Functions]\nAbreCajonRedTevo=S\n;AbreCajonRedTevo=N\n"_ba},
        {"missing key goes after the section's last entry",
            "[Functions]\r\nOtra=1\r\n\r\n; formatos\r\n[Formatos]\r\nHora=HH:mm\r\n"_ba,
            "[Functions]\r\nOtra=1\r\nAbreCajonRedTevo=S\r\n\r\n; formatos\r\n[Formatos]\r\nHora=HH:mm\r\n"_ba},
        {"section header at the very end", "[BaseDatos]\nServidor=s1\n[Functions]"_ba,
            "[BaseDatos]\nServidor=s1\n[Functions]\nAbreCajonRedTevo=S\n"_ba},
        {"missing section is added with the file's line ends", "[BaseDatos]\r\nServidor=s1"_ba,
            "[BaseDatos]\r\nServidor=s1\r\n[Functions]\r\nAbreCajonRedTevo=S\r\n"_ba},
        {"key found in a repeated section, as the reader finds it",
            "[Functions]\nOtra=1\n[BaseDatos]\nServidor=s1\n[Functions]\nAbreCajonRedTevo=N\n"_ba,
            "[Functions]\nOtra=1\n[BaseDatos]\nServidor=s1\n[Functions]\nAbreCajonRedTevo=S\n"_ba},
        {"empty file", ""_ba, "[Functions]\r\nAbreCajonRedTevo=S\r\n"_ba},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = writeFile(dir, c.before);
        IniFile(path).writeString(u"Functions"_s, u"AbreCajonRedTevo"_s, u"S"_s);
        EXPECT_EQ(contents(path), c.after) << c.what;
        // A fresh IniFile reads the value back from disk, not from the writer.
        EXPECT_EQ(IniFile(path).readString(u"Functions"_s, u"AbreCajonRedTevo"_s), u"S"_s) << c.what;
        // No temporary or backup file is left beside datos.ini.
        EXPECT_EQ(filesIn(dir), QStringList {u"datos.ini"_s}) << c.what;
    }
}

// A missing file is created with CRLF line ends, as an empty one is.
TEST(IniFile, AMissingFileIsCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"datos.ini"_s);
    IniFile(path).writeString(u"Functions"_s, u"AbreCajonRedTevo"_s, u"N"_s);
    EXPECT_EQ(contents(path), "[Functions]\r\nAbreCajonRedTevo=N\r\n"_ba);
}

// When the existing bytes show no encoding, text Windows-1252 can hold is written in it, and ₡
// goes out as UTF-8. Some values get an extra pair of quotes: those with blanks at either end, and
// those already wrapped in quotes. The trimming reader then gives them back unchanged.
TEST(IniFile, ValuesReadBackAsWrittenInTheFilesOwnEncoding)
{
    struct Case {
        QByteArray before;
        QString value;
        QByteArray line;
    };
    const Case cases[] = {
        {"[Otra]\r\n; Windows-1252: estaci\xF3n\r\n"_ba, u"Administración"_s, "Valor=Administraci\xF3n"_ba},
        {"[Otra]\r\n; UTF-8: estaci\xC3\xB3n\r\n"_ba, u"Administración"_s, "Valor=Administraci\xC3\xB3n"_ba},
        {"[Otra]\r\n"_ba, u"Administración"_s, "Valor=Administraci\xF3n"_ba},
        {"[Otra]\r\n"_ba, u"₡ 1000"_s, "Valor=\xE2\x82\xA1 1000"_ba},
        {"[Otra]\r\n"_ba, u"  con blancos "_s, "Valor=\"  con blancos \""_ba},
        {"[Otra]\r\n"_ba, u"\"entre comillas\""_s, "Valor=\"\"entre comillas\"\""_ba},
        {"[Otra]\r\n"_ba, QString(), "Valor="_ba},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = writeFile(dir, c.before);
        IniFile(path).writeString(u"Functions"_s, u"Valor"_s, c.value);
        EXPECT_EQ(contents(path), c.before + "[Functions]\r\n" + c.line + "\r\n") << c.value.toStdString();
        EXPECT_EQ(IniFile(path).readString(u"Functions"_s, u"Valor"_s, u"?"_s), c.value) << c.value.toStdString();
    }
}

// Three inputs are refused with RedTevoError and leave the file untouched: a line break in the
// value, '=' in the key and ']' in the section.
TEST(IniFile, AValueThatWouldBreakTheFileIsRefused)
{
    QTemporaryDir dir;
    const QByteArray before = "[Functions]\r\nAbreCajonRedTevo=N\r\n";
    const QString path = writeFile(dir, before);
    EXPECT_THROW(IniFile(path).writeString(u"Functions"_s, u"AbreCajonRedTevo"_s, u"S\r\n[BaseDatos]"_s), RedTevoError);
    EXPECT_THROW(IniFile(path).writeString(u"Functions"_s, u"Clave=Otra"_s, u"S"_s), RedTevoError);
    EXPECT_THROW(IniFile(path).writeString(u"Func]tions"_s, u"Clave"_s, u"S"_s), RedTevoError);
    EXPECT_EQ(contents(path), before);
}

// The write goes through a symbolic link. The link stays a link, the target gets the new contents
// and it keeps mode 0640.
TEST(IniFile, TheReplacementKeepsTheFilesPermissionsAndLinks)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[Functions]\nAbreCajonRedTevo=N\n");
    setMode(path, 0640);
    const QString link = dir.filePath(u"enlace.ini"_s);
    ASSERT_TRUE(QFile::link(path, link));

    IniFile(link).writeString(u"Functions"_s, u"AbreCajonRedTevo"_s, u"S"_s);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(path), "[Functions]\nAbreCajonRedTevo=S\n"_ba);
    struct stat status { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// The folder stays writable and only the file is 0444, so the refusal comes from the file.
TEST(IniFile, AReadOnlyFileIsReportedWithTheSystemsReasonAndKeptAsItWas)
{
    QTemporaryDir dir;
    const QByteArray before = "[Functions]\r\nAbreCajonRedTevo=N\r\n";
    const QString path = writeFile(dir, before);
    setMode(dir.path(), 0755);
    setMode(path, 0444);
    {
        OrdinaryUser user({dir.path(), path});
        try {
            IniFile(path).writeString(u"Functions"_s, u"AbreCajonRedTevo"_s, u"S"_s);
            ADD_FAILURE() << "no error";
        } catch (const RedTevoError& error) {
            EXPECT_EQ(error.text(), writeError(path, EACCES));
        }
    }
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(filesIn(dir), QStringList {u"datos.ini"_s});
}

// Only the folder refuses new files here, and the write is still expected to fail. So writeString
// needs to create a file in the folder.
TEST(IniFile, AReadOnlyFolderIsReportedWithTheSystemsReasonAndTheFileKeptAsItWas)
{
    QTemporaryDir dir;
    const QByteArray before = "[Functions]\r\nAbreCajonRedTevo=N\r\n";
    const QString path = writeFile(dir, before);
    setMode(dir.path(), 0555);
    {
        // The file itself stays writable: only the folder refuses the new file.
        OrdinaryUser user({path});
        try {
            IniFile(path).writeString(u"Functions"_s, u"AbreCajonRedTevo"_s, u"S"_s);
            ADD_FAILURE() << "no error";
        } catch (const RedTevoError& error) {
            EXPECT_EQ(error.text(), writeError(path, EACCES));
        }
    }
    // Write permission goes back on the folder so QTemporaryDir can remove the file.
    setMode(dir.path(), 0755);
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(filesIn(dir), QStringList {u"datos.ini"_s});
}
