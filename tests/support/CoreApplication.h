#pragma once

// Qt's event loop, local sockets and processes need an application object; suites without a
// window make the one of the whole test program here, once.
class CoreApplication {
public:
    static void ensure();
};
