/*
 * Checks that BusyWindow::during marks the host busy, runs the call, drops the clicks made
 * meanwhile and marks the host idle again, in that order. The order holds whether the call
 * returns, throws, or the drop itself throws.
 */
#include "BusyHost.h"
#include "BusyWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Keeps what the window was asked to do, in order; a click it drops may run a slot that fails.
class RecordingHost : public BusyHost {
public:
    void setBusy(bool busy) override { calls.push_back(busy ? "busy" : "idle"); }
    void dropPendingClicks() override
    {
        calls.push_back("drop");
        if (slotFails) {
            throw std::runtime_error("slot");
        }
    }

    // Host calls in the order they were made, each as "busy", "drop" or "idle".
    std::vector<std::string> calls;
    // When set, dropPendingClicks throws after recording the drop, as a failing slot would.
    bool slotFails = false;
};

TEST(BusyWindow, TheClicksMadeDuringACallAreDroppedWhetherItAnsweredOrFailed)
{
    const std::vector<std::string> dropped = {"busy", "drop", "idle"};

    RecordingHost answered;
    EXPECT_EQ(BusyWindow::during(answered, [] { return 7; }), 7);
    EXPECT_EQ(answered.calls, dropped);

    RecordingHost failed;
    EXPECT_THROW(
        BusyWindow::during(failed, []() -> int { throw std::runtime_error("sin respuesta"); }), std::runtime_error);
    EXPECT_EQ(failed.calls, dropped);
}

TEST(BusyWindow, ASlotThatFailsWhileTheClicksAreDroppedStillGivesTheControlsBack)
{
    RecordingHost host;
    host.slotFails = true;
    EXPECT_THROW(BusyWindow::during(host, [] {}), std::runtime_error);
    EXPECT_EQ(host.calls, (std::vector<std::string> {"busy", "drop", "idle"}));
}

} // namespace
