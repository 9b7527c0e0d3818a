#include "CoreApplication.h"
#include "StopSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace {

volatile std::sig_atomic_t g_earlierHandlerRuns = 0;

void earlierHandler(int)
{
    g_earlierHandlerRuns = g_earlierHandlerRuns + 1;
}

class StopSignalsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { CoreApplication::ensure(); }
};

} // namespace

// The database client handles SIGINT and SIGTERM itself once it attaches, and nobody handles
// SIGHUP: whatever was there before, each stop signal reaches the module's loop, and only there.
TEST_F(StopSignalsTest, EachStopSignalReachesTheEventLoopWhateverHandledItBefore)
{
    for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(stop));
        struct sigaction earlier { };
        earlier.sa_handler = &earlierHandler;
        sigemptyset(&earlier.sa_mask);
        ASSERT_EQ(::sigaction(stop, &earlier, nullptr), 0);
        g_earlierHandlerRuns = 0;

        StopSignals stops;
        ASSERT_TRUE(stops.install());
        QSignalSpy asked(&stops, &StopSignals::stopRequested);
        ASSERT_EQ(::raise(stop), 0);

        EXPECT_TRUE(QTest::qWaitFor([&] { return asked.count() == 1; }, 5000));
        EXPECT_TRUE(stops.requested());
        EXPECT_EQ(g_earlierHandlerRuns, 0);
    }
}
