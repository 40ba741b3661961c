#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/Platform.h"

namespace hexalume::platform {
namespace {

TEST(PlatformTest, TickCountAdvancesInMilliseconds) {
    const std::uint32_t before = TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::uint32_t elapsed = TickCount() - before;  // unsigned: wraps correctly
    EXPECT_GE(elapsed, 20u);
    EXPECT_LT(elapsed, 5000u);
}

TEST(PlatformTest, UserNameIsNeverEmpty) {
    EXPECT_FALSE(UserName().empty());
}

// The end of the game: what the program printed is out, the status is the caller's, and
// no exit handler runs (the libraries' clean-up would wait for the sound device).
TEST(PlatformDeathTest, EndProcessNowFlushesTheStreamsAndSkipsTheExitHandlers) {
    EXPECT_EXIT(
        {
            static char buffer[256];
            std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
            std::atexit([] { std::fputs("exit handler ran", stderr); });
            std::fputs("printed before the end", stderr);
            EndProcessNow(7);
        },
        ::testing::ExitedWithCode(7), "^printed before the end$");
}

}  // namespace
}  // namespace hexalume::platform
