#include "DatabaseSuite.h"
#include "FixedClock.h"
#include "SingleInstance.h"
#include "Startup.h"
#include "frmRDatos.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class StartupTest : public DatabaseSuite {
protected:
    static void SetUpTestSuite()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "app_startup_tests";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) {
            new QApplication(argc, argv);
        }
        database = new TestDatabase(u"Startup"_s, /*withDemoData=*/true);
    }

    QString settings(const QByteArray& text)
    {
        const QString path = dir.filePath(u"datos.ini"_s);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }

    QTemporaryDir dir;
    FixedClock clock {QDateTime(QDate(2026, 12, 12), QTime(8, 0))};
    SingleInstance instance {u"RedTevoPrueba-%1-arranque"_s.arg(QCoreApplication::applicationPid())};
};

} // namespace

TEST_F(StartupTest, WithoutADatabaseItEndsAfterTheMessageWithoutAWindow)
{
    Startup startup(
        dialogs, clock, settings("[BaseDatos]\nServidor=127.0.0.1/1\nUbicacion=/no/hay.fdb\n"), {u"cajero1"_s});
    EXPECT_EQ(startup.run(instance), 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(
        dialogs.messages.front().startsWith(u"No se Pudo Conectar la base de Datos de dbPVentas.\r\nInforme:\r\n"_s));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_F(StartupTest, WithTheDatabaseItShowsTheWindowAndEndsWhenAskedTo)
{
    qputenv("REDTEVO_STARTUP_PROBE", "1");
    Startup startup(dialogs, clock,
        settings(u"[BaseDatos]\nServidor=localhost\nUbicacion=%1\n"_s.arg(database->path()).toUtf8()), {u"cajero1"_s});
    EXPECT_EQ(startup.run(instance), 0);
    qunsetenv("REDTEVO_STARTUP_PROBE");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}
