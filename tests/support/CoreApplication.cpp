/*
 * Creates the test program's QCoreApplication on the first call; later calls find it and do
 * nothing.
 */
#include "CoreApplication.h"

#include <QCoreApplication>

void CoreApplication::ensure()
{
    // Static, because the application object keeps using argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "redtevo_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        new QCoreApplication(argc, argv);
    }
}
