#pragma once

#include <type_traits>

class BusyHost;

// The busy look of the window for as long as one call to the network lasts. end() leaves it on
// the normal path, dropping the clicks made meanwhile; an error that unwinds past it only gets
// the controls back, because dropping the clicks runs the window's events, and a slot that threw
// from a destructor would end the module.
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
        if constexpr (std::is_void_v<std::invoke_result_t<Call>>) {
            call();
            busy.end();
        } else {
            auto result = call();
            busy.end();
            return result;
        }
    }

private:
    BusyHost& m_host;
    bool m_busy = true;
};
