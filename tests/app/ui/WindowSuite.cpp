/*
 * Starts the window as start-up does: it connects the data module, appends any given settings to
 * its settings file, opens every dataset, reads the session for user cajero1, then builds and
 * shows the main window.
 */
#include "WindowSuite.h"

#include "SessionSettings.h"
#include "frmRDatos.h"
#include "frmRecargas.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

WindowSuite::WindowSuite(const QDateTime& startup)
    : clock(startup)
{
}

WindowSuite::~WindowSuite() = default;

void WindowSuite::startWindow(const QByteArray& settings)
{
    datos = database->connectDataModule(dialogs, formats);
    if (!settings.isEmpty()) {
        QFile file(datos->settingsPath());
        // Append keeps what the file already holds. The write comes before the session is built,
        // so the session sees it.
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(settings);
    }
    for (DataSet* dataSet : datos->dataSets()) {
        dataSet->open();
    }
    session = std::make_unique<SessionSettings>(*datos, dialogs, clock, u"cajero1"_s);
    window = std::make_unique<TfrmPrincipal>(*datos, *session, formats, dialogs, clock);
    window->show();
}
