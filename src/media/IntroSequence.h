#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace hexalume {

// What the intro needs of the control that shows the movies.
class MovieControl {
  public:
    virtual ~MovieControl() = default;

    // False when the file cannot be opened.
    virtual bool Load(const std::string& path) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void SetVolume(double volume) = 0;
    virtual bool IsPlaying() const = 0;
};

// The three logo movies at start-up and the rules that advance them: the end
// of a movie, a left click or Return go to the next movie (or end the intro
// after the last), Escape ends the intro at once. A missing first movie skips
// the intro. A movie that never reports its end cannot hang the intro: a
// watchdog moves on when a started movie has stopped without notice or runs
// far too long. A later movie that cannot be opened waits for the player.
class IntroSequence {
  public:
    static constexpr int kMovieCount = 3;
    static constexpr double kVolume = 0.6;
    static constexpr int kKeyReturn = 13;
    static constexpr int kKeyEscape = 27;
    // A started movie that has stayed stopped this long without a stop
    // notification has ended (or never could play).
    static constexpr std::uint32_t kStalledMs = 2000;
    // No logo movie lasts this long; beyond it the movie is taken as stuck.
    static constexpr std::uint32_t kMaxMovieMs = 30000;
    // Stop notifications this soon after a movie started are echoes of the
    // previous movie's end (the back-end sends two) or come from a file that
    // cannot play, which the watchdog handles; no logo movie is this short.
    static constexpr std::uint32_t kEchoWindowMs = 500;

    using Clock = std::function<std::uint32_t()>;

    // `onEnd` runs once, when the intro ends by any path.
    IntroSequence(MovieControl& control, std::function<void()> onEnd, Clock clock,
                  const std::string& folder = "./Movie/");

    // Plays movie 0, or ends the intro at once when `skip` is set or movie 0
    // cannot be opened. True while the intro runs.
    bool Start(bool skip);

    // The control reported a stop. True when the notification must be vetoed
    // (the intro handled it and may have loaded the next movie).
    bool OnMovieStop();
    // Left-button release.
    void OnLeftUp();
    // True when the key was used by the intro.
    bool OnKey(int keyCode);
    // Called periodically while the intro runs.
    void OnWatchdog();

    bool Finished() const { return m_finished; }
    int MovieIndex() const { return m_index; }
    // Movies that could be opened and were started.
    int MoviesStarted() const { return m_moviesStarted; }
    const std::string& MovieFile(int index) const { return m_files[index]; }

  private:
    void Next();
    void StartMovie(bool loaded);
    void End();

    MovieControl& m_control;
    std::function<void()> m_onEnd;
    Clock m_clock;
    std::array<std::string, kMovieCount> m_files;
    int m_index = 0;
    int m_moviesStarted = 0;
    bool m_finished = false;
    // The watchdog looks after the current movie only when it could be opened.
    bool m_armed = false;
    std::uint32_t m_movieStartMs = 0;
    bool m_stoppedSeen = false;
    std::uint32_t m_stoppedSinceMs = 0;
};

}  // namespace hexalume
