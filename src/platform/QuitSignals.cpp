#include "platform/QuitSignals.h"

#include <signal.h>

#include <atomic>

namespace hexalume::platform {

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "the handler may touch only lock-free data");
std::atomic<int> g_quitSignal{0};

// Runs in signal context: only lock-free atomics and async-signal-safe calls.
extern "C" void OnQuitSignal(int signal) {
    int none = 0;
    if (!g_quitSignal.compare_exchange_strong(none, signal)) {
        // The player asked twice: no more waiting for the orderly end.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
}

}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT}) {
        sigaction(signal, &action, nullptr);
    }
}

int QuitSignalReceived() {
    return g_quitSignal.load();
}

void EndByQuitSignal() {
    const int signal = g_quitSignal.load();
    if (signal == 0) {
        return;
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace hexalume::platform
