/*
 * Steps one movie control through a fixed list of files. Input, stop notifications and a polled
 * watchdog lead to Next or End, and once m_finished is set these events do nothing. Moving to a
 * movie ends in StartMovie, which resets the time that the echo window and the watchdog measure
 * from.
 */
#include "media/IntroSequence.h"

namespace hexalume {

IntroSequence::IntroSequence(MovieControl& control, std::function<void()> onEnd, Clock clock,
                             const std::string& folder)
    : m_control(control), m_onEnd(std::move(onEnd)), m_clock(std::move(clock)) {
    // The folder may be the installed data folder, of any length.
    static constexpr const char* kNames[kMovieCount] = {"Tolo.mpg", "Elmwick.mpg", "Varn.mpg"};
    for (int i = 0; i < kMovieCount; ++i) {
        m_files[i] = folder + kNames[i];
    }
}

bool IntroSequence::Start(bool skip) {
    m_index = 0;
    if (skip || !m_control.Load(m_files[0])) {
        End();
        return false;
    }
    m_control.SetVolume(kVolume);
    m_control.Play();
    StartMovie(true);
    return true;
}

void IntroSequence::StartMovie(bool loaded) {
    m_armed = loaded;
    if (loaded) {
        ++m_moviesStarted;
    }
    // Taken after loading, so a slow load does not use up the echo window.
    m_movieStartMs = m_clock();
    m_stoppedSeen = false;
}

bool IntroSequence::OnMovieStop() {
    if (m_finished) {
        return false;
    }
    // Unsigned subtraction stays right when the clock wraps. A stop at 1300 for a movie started at
    // 1000 gives 300, so it is vetoed without advancing.
    if (m_clock() - m_movieStartMs < kEchoWindowMs) {
        return true;
    }
    Next();
    return true;
}

void IntroSequence::OnLeftUp() {
    if (!m_finished) {
        Next();
    }
}

bool IntroSequence::OnKey(int keyCode) {
    if (m_finished) {
        return false;
    }
    if (keyCode == kKeyEscape) {
        End();
        return true;
    }
    if (keyCode != kKeyReturn) {
        return false;
    }
    if (m_index >= kMovieCount - 1) {
        End();
        return true;
    }
    ++m_index;
    m_control.Stop();
    const bool loaded = m_control.Load(m_files[m_index]);
    m_control.SetVolume(kVolume);
    m_control.Play();
    StartMovie(loaded);
    return true;
}

void IntroSequence::OnWatchdog() {
    if (m_finished || !m_armed) {
        return;
    }
    const std::uint32_t now = m_clock();
    if (now - m_movieStartMs >= kMaxMovieMs) {
        Next();
        return;
    }
    if (m_control.IsPlaying()) {
        m_stoppedSeen = false;
        return;
    }
    // The first poll that finds the movie stopped only notes the time. Noted at 5000, the stall
    // counts from 7000 on, unless a poll in between sees it playing.
    if (!m_stoppedSeen) {
        m_stoppedSeen = true;
        m_stoppedSinceMs = now;
    } else if (now - m_stoppedSinceMs >= kStalledMs) {
        Next();
    }
}

void IntroSequence::Next() {
    if (m_index >= kMovieCount - 1) {
        End();
        return;
    }
    ++m_index;
    m_control.Stop();
    const bool loaded = m_control.Load(m_files[m_index]);
    if (loaded) {
        m_control.Play();
    }
    StartMovie(loaded);
}

void IntroSequence::End() {
    if (m_finished) {
        return;
    }
    // Set before Stop and the callback, so a stop notification raised by either finds the intro
    // finished and m_onEnd cannot run twice.
    m_finished = true;
    m_armed = false;
    m_control.Stop();
    if (m_onEnd) {
        m_onEnd();
    }
}

}  // namespace hexalume
