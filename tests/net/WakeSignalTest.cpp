#include "net/transport/WakeSignal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace hexalume::net {
namespace {

// Far longer than any of these waits needs; a wait that ends only at the
// bound returns the count it started from, and the check fails.
constexpr std::chrono::milliseconds kBound = std::chrono::seconds(20);

TEST(WakeSignalTest, AWakeUpGivenDuringThePollIsNotSleptThrough) {
    WakeSignal signal;
    const std::uint64_t seen = signal.Count();
    signal.Callback()();  // a worker wakes the loop while it polls
    EXPECT_EQ(signal.WaitPast(seen, kBound), seen + 1);
}

TEST(WakeSignalTest, AWorkerThreadWakesTheSleeper) {
    WakeSignal signal;
    const std::uint64_t seen = signal.Count();
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        signal.Raise();
    });
    EXPECT_GT(signal.WaitPast(seen, kBound), seen);
    worker.join();
}

TEST(WakeSignalTest, WithoutAWakeUpTheWaitEndsAtItsBound) {
    WakeSignal signal;
    signal.Raise();
    const std::uint64_t seen = signal.Count();
    EXPECT_EQ(signal.WaitPast(seen, std::chrono::milliseconds(1)), seen);
}

}  // namespace
}  // namespace hexalume::net
