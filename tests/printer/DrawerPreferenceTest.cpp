/*
 * Tests DrawerPreference, which reads the AbreCajonRedTevo key of a station's datos.ini and
 * rewrites it when chAbreCajonRedTevoClick runs. The file must change only in that key's value,
 * byte for byte, and leave no other file behind. A missing key is added to [Functions], only an
 * exact "S" means true, and a failed write throws RedTevoError and keeps the old value. Expected
 * files are built from kHostIni with withDrawer.
 */
#include "DrawerPreference.h"
#include "RedTevoError.h"

#include "OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// ASSERT_TRUE in a void helper ends only this helper on failure, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A station's datos.ini as the host leaves it: Windows line ends, comments, other sections and
// a Windows-1252 byte.
const QByteArray kHostIni = "; Configuraci\xF3n de la estaci\xF3n\r\n"
                            "[BaseDatos]\r\n"
                            "Servidor=servidor1\r\n"
                            "Ubicacion=C:\\Datos\\PVentas.fdb\r\n"
                            "\r\n"
                            "[Functions]\r\n"
                            "; caj\xF3n de dinero\r\n"
                            "AbreCajonRedTevo=N\r\n"
                            "OtraFuncion=1\r\n"
                            "\r\n"
                            "[Formatos]\r\n"
                            "FechaCorta=dd/MM/yyyy\r\n"_ba;

// Swaps the value of the single key in place, e.g. withDrawer("S") gives the same file with
// "AbreCajonRedTevo=S\r\n" where the N was; an empty value leaves "AbreCajonRedTevo=".
QByteArray withDrawer(const QByteArray& value)
{
    QByteArray bytes = kHostIni;
    bytes.replace("AbreCajonRedTevo=N", "AbreCajonRedTevo=" + value);
    return bytes;
}

} // namespace

TEST(DrawerPreference, TogglingTheBoxRewritesOnlyItsKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"datos.ini"_s);
    writeFile(path, kHostIni);
    DrawerPreference preference(path);
    // The host file holds N, so the drawer starts off.
    EXPECT_FALSE(preference.abreCajon());

    preference.chAbreCajonRedTevoClick(true);
    EXPECT_EQ(contents(path), withDrawer("S"));
    // A fresh object reads the file again, so the value must have reached the disk, not just the
    // cached state.
    EXPECT_TRUE(DrawerPreference(path).abreCajon());

    preference.chAbreCajonRedTevoClick(false);
    // Switching back must restore kHostIni exactly, so the CR LF ends, the comments and the
    // Windows-1252 bytes survive two rewrites.
    EXPECT_EQ(contents(path), kHostIni);
    EXPECT_FALSE(DrawerPreference(path).abreCajon());
    // Hidden files are listed too, so a temporary or backup file left by the save would make the
    // list longer.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {u"datos.ini"_s});
}

TEST(DrawerPreference, AStationWithoutTheKeyGetsItInItsFunctionsSection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"datos.ini"_s);
    QByteArray withoutKey = kHostIni;
    withoutKey.replace("AbreCajonRedTevo=N\r\n", "");
    writeFile(path, withoutKey);

    DrawerPreference(path).chAbreCajonRedTevoClick(true);
    QByteArray expected = kHostIni;
    // The key goes after the last entry of [Functions], ahead of the blank line before [Formatos].
    expected.replace("AbreCajonRedTevo=N\r\nOtraFuncion=1\r\n", "OtraFuncion=1\r\nAbreCajonRedTevo=S\r\n");
    EXPECT_EQ(contents(path), expected);
    EXPECT_TRUE(DrawerPreference(path).abreCajon());
}

TEST(DrawerPreference, OnlyAnExactSOpensTheDrawer)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"datos.ini"_s);
    // No file has been written yet here, so a missing file must read as false.
    EXPECT_FALSE(DrawerPreference(path).abreCajon());
    // Lower case, a longer word, N and an empty value all read as false.
    for (const QByteArray& value : {"s"_ba, "Si"_ba, "N"_ba, ""_ba}) {
        writeFile(path, withDrawer(value));
        EXPECT_FALSE(DrawerPreference(path).abreCajon()) << value.toStdString();
    }
    writeFile(path, withDrawer("S"));
    EXPECT_TRUE(DrawerPreference(path).abreCajon());
}

TEST(DrawerPreference, AReadOnlyFileIsReportedAndKeepsItsValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"datos.ini"_s);
    writeFile(path, kHostIni);
    // The folder is left listable but the file is read-only.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    {
        OrdinaryUser user({dir.path(), path});
        DrawerPreference preference(path);
        try {
            preference.chAbreCajonRedTevoClick(true);
            ADD_FAILURE() << "no error";
        } catch (const RedTevoError& error) {
            // The message names the file and the system's text for EACCES.
            EXPECT_EQ(error.text(),
                u"No se pudo escribir el archivo %1: %2"_s.arg(
                    path, QString::fromLocal8Bit(std::generic_category().message(EACCES))));
        }
        // The failed write must not flip the value held by the object.
        EXPECT_FALSE(preference.abreCajon());
    }
    // After the scope ends the file must still hold the host's bytes, and no other file may have
    // appeared beside it.
    EXPECT_EQ(contents(path), kHostIni);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {u"datos.ini"_s});
}
