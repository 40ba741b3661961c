#include "net/transport/WakeSignal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace hexalume::net {
namespace {

using Clock = std::chrono::steady_clock;

// These check that a wait is woken, not how fast: without its wake-up a wait
// ends only at its bound, which lies far beyond what even a loaded machine
// needs to wake a sleeping thread.
constexpr std::chrono::milliseconds kBound = std::chrono::seconds(5);

struct Waited {
    std::uint64_t count = 0;
    bool woken = false;  // ended before its bound
};

Waited WaitPast(WakeSignal& signal, std::uint64_t seen) {
    const Clock::time_point start = Clock::now();
    Waited waited;
    waited.count = signal.WaitPast(seen, kBound);
    waited.woken = Clock::now() - start < kBound;
    return waited;
}

TEST(WakeSignalTest, AWakeUpGivenDuringThePollIsNotSleptThrough) {
    WakeSignal signal;
    const std::uint64_t seen = signal.Count();
    signal.Callback()();  // a worker wakes the loop while it polls
    const Waited waited = WaitPast(signal, seen);
    EXPECT_EQ(waited.count, seen + 1);
    EXPECT_TRUE(waited.woken) << "the wait slept through a wake-up given before it";
}

TEST(WakeSignalTest, AWorkerThreadWakesTheSleeper) {
    WakeSignal signal;
    const std::uint64_t seen = signal.Count();
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        signal.Raise();
    });
    const Waited waited = WaitPast(signal, seen);
    worker.join();
    EXPECT_GT(waited.count, seen);
    EXPECT_TRUE(waited.woken) << "the sleeper woke only at its bound";
}

TEST(WakeSignalTest, WithoutAWakeUpTheWaitEndsAtItsBound) {
    WakeSignal signal;
    signal.Raise();
    const std::uint64_t seen = signal.Count();
    EXPECT_EQ(signal.WaitPast(seen, std::chrono::milliseconds(1)), seen);
}

}  // namespace
}  // namespace hexalume::net
