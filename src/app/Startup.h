#pragma once

#include <QString>
#include <QStringList>

class Clock;
class Dialogs;
class SingleInstance;

// The module's start: Qt's own texts in Spanish, the single-instance check, data module,
// connection, datasets, the main window and the hidden confirmation dialog, then the event loop
// until "Cerrar" or a stop signal. A later start only brings the running one to the front and
// ends with exit code 0. Without a database it ends in order, after the failure message, with
// exit code 1.
class Startup {
public:
    Startup(Dialogs& dialogs, const Clock& clock, QString settingsPath, QStringList arguments);

    // With REDTEVO_STARTUP_PROBE set, the loop ends right after the window is first shown and
    // the time from process start to that moment is printed (for start-up measurements).
    int run(SingleInstance& instance);

private:
    Dialogs& m_dialogs;
    const Clock& m_clock;
    QString m_settingsPath;
    QStringList m_arguments;
};
