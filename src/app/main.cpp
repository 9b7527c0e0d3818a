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
    // A later start only brings the running module to the front; it touches nothing else.
    if (instance.notifyRunningInstance()) {
        return 0;
    }
    instance.listen();

    MessageBoxDialogs dialogs;
    SystemClock clock;
    Startup startup(dialogs, clock, TRDatos::defaultSettingsPath(), QApplication::arguments().mid(1));
    return startup.run(instance);
}
