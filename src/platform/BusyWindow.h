#pragma once

#include <type_traits>

class BusyHost;

// The busy look of the window for as long as one call to the network lasts. end() leaves it,
// dropping the clicks made meanwhile; during() ends it that way whether the call answered or
// failed. The destructor only gets the controls back: dropping the clicks runs the window's
// events, and a slot that threw from a destructor would end the module.
class BusyWindow {
public:
    explicit BusyWindow(BusyHost& host);
    ~BusyWindow();
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

    void end();

    // One call of the network with the window busy; its result, or its error once the window
    // has its controls back.
    template <typename Call> static auto during(BusyHost& host, Call&& call)
    {
        BusyWindow busy(host);
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Call>>) {
                call();
                busy.end();
            } else {
                auto result = call();
                busy.end();
                return result;
            }
        } catch (...) {
            // A failed call's clicks must not reach the controls the error message gives back.
            if (busy.m_busy) {
                busy.end();
            }
            throw;
        }
    }

private:
    BusyHost& m_host;
    bool m_busy = true;
};
