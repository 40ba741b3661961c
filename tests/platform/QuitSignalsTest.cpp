#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/QuitSignals.h"

namespace hexalume::platform {
namespace {

// Each case runs in a child process of its own: the handlers and the recorded signal are
// process-wide.
TEST(QuitSignalsDeathTest, TheFirstSignalIsRecordedAndASecondEndsTheProcessAtOnce) {
    for (const int first : {SIGTERM, SIGINT}) {
        for (const int second : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(::testing::Message() << first << " then " << second);
            EXPECT_EXIT(
                {
                    InstallQuitSignals();
                    ::raise(first);
                    // Still running, the signal noted for the quit sequence.
                    if (QuitSignalReceived() != first) {
                        ::_exit(1);
                    }
                    ::raise(second);
                    ::_exit(2);
                },
                ::testing::KilledBySignal(second), "");
        }
    }
}

TEST(QuitSignalsDeathTest, TheOrderlyEndDiesOfTheRecordedSignal) {
    EXPECT_EXIT(
        {
            InstallQuitSignals();
            ::raise(SIGINT);
            EndByQuitSignal();
            ::_exit(3);
        },
        ::testing::KilledBySignal(SIGINT), "");
    EXPECT_EXIT(
        {
            InstallQuitSignals();
            EndByQuitSignal();  // no signal came: nothing happens
            ::_exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace hexalume::platform
