/*
 * Creates the application, single-instance guard, message boxes and clock, and hands them to
 * Startup without the program name argument.
 */
#include "MessageBoxDialogs.h"
#include "SingleInstance.h"
#include "Startup.h"
#include "SystemClock.h"
#include "frmRDatos.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SingleInstance instance;
    MessageBoxDialogs dialogs;
    SystemClock clock;
    Startup startup(dialogs, clock, TRDatos::defaultSettingsPath(), QApplication::arguments().mid(1));
    return startup.run(instance);
}
