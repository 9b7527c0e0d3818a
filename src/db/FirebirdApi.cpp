#include "FirebirdApi.h"

Firebird::IMaster* FirebirdApi::master()
{
    static Firebird::IMaster* const instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil* FirebirdApi::util()
{
    static Firebird::IUtil* const instance = master()->getUtilInterface();
    return instance;
}

Firebird::IProvider* FirebirdApi::provider()
{
    // Released by the client library itself when the process ends.
    static Firebird::IProvider* const instance = master()->getDispatcher();
    return instance;
}
