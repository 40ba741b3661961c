/*
 * Prints start-up and screen-switch times on standard output, measured with the monotonic clock
 * and flushed line by line so that a reader on a pipe sees each at once.
 */
#include "shell/TimingReport.h"

#include <cstdio>

namespace hexalume {

namespace {

// Set during static initialisation, so Milestone has a start even before MarkProcessStart replaces
// it.
std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

void TimingReport::MarkProcessStart() {
    g_processStart = std::chrono::steady_clock::now();
}

void TimingReport::Milestone(const char* milestone, const char* detail) const {
    std::printf("startup: %s after %.1f ms%s\n", milestone, MillisecondsSince(g_processStart),
                detail);
    std::fflush(stdout);
}

void TimingReport::SwitchBegins() {
    m_switchStart = std::chrono::steady_clock::now();
}

void TimingReport::GameScreenPainted() {
    // Paints with no switch pending print nothing; the reset below makes later repaints such
    // paints.
    if (!m_switchStart) {
        return;
    }
    std::printf("switch: game screen painted %.1f ms after the menu gave way\n",
                MillisecondsSince(*m_switchStart));
    std::fflush(stdout);
    m_switchStart.reset();
}

}  // namespace hexalume
