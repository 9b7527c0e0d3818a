#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("datos.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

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
