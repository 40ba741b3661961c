#include <gtest/gtest.h>

#include <chrono>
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

}  // namespace
}  // namespace hexalume::platform
