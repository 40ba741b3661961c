#pragma once

// A counter that the transport's workers bump when they have something for
// Poll, and that a polling thread can sleep on between polls. The game's event
// loop has its own wake-up; headless hosts (the arena, tests, benchmarks) use
// this one.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace hexalume::net {

class WakeSignal {
  public:
    WakeSignal() = default;
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    // What to hand to an endpoint's SetWakeUp; it must not outlive this.
    std::function<void()> Callback() {
        return [this] { Raise(); };
    }

    void Raise() {
        {
            std::lock_guard lock(m_mutex);
            ++m_count;
        }
        m_condition.notify_all();
    }

    // The wake-ups so far; read it before a poll and wait past it after, so
    // that a wake-up given during the poll is not slept through.
    std::uint64_t Count() {
        std::lock_guard lock(m_mutex);
        return m_count;
    }

    // Sleeps until a wake-up after `seen`, or at most `bound` (so that what
    // comes without a wake-up, such as a clock running out, is still seen).
    // Returns the count at the end.
    std::uint64_t WaitPast(std::uint64_t seen, std::chrono::milliseconds bound) {
        std::unique_lock lock(m_mutex);
        m_condition.wait_for(lock, bound, [&] { return m_count != seen; });
        return m_count;
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::uint64_t m_count = 0;
};

}  // namespace hexalume::net
