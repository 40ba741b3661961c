#pragma once

#include <chrono>
#include <optional>

namespace hexalume {

// What the -timing option prints on standard output, one line each, for
// scripts/measure-startup: when the start reached its milestones, counted from the
// start of the process, and how long each switch from the main menu to the game screen
// took until the game screen was painted.
class TimingReport {
  public:
    // main() marks the moment the process started.
    static void MarkProcessStart();

    // "startup: <milestone> after <ms> ms<detail>".
    void Milestone(const char* milestone, const char* detail = "") const;

    // The menu gives way to the game screen now; the next GameScreenPainted reports it.
    void SwitchBegins();
    void GameScreenPainted();

  private:
    std::optional<std::chrono::steady_clock::time_point> m_switchStart;
};

}  // namespace hexalume
