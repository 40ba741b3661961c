#pragma once

#include <string>

namespace hexalume {

// The playback device behind the sound player: effect channels that each
// hold one loaded sound and play it from the start, and one music stream.
// The sound player decides what plays where; a backend only does it.
class AudioBackend {
  public:
    static constexpr int kEffectChannels = 28;

    virtual ~AudioBackend() = default;

    // Loads the sound of an effect channel; false when the file cannot be
    // played. Called at most once per channel.
    virtual bool LoadEffect(int channel, const std::string& path) = 0;
    // Stops the channel if it sounds and plays its sound from the start at
    // `volume` (0..1).
    virtual void PlayEffect(int channel, double volume) = 0;

    // Replaces the music with the file (stopping what plays); false when the
    // file cannot be played, leaving no music loaded.
    virtual bool LoadMusic(const std::string& path) = 0;
    virtual void PlayMusic() = 0;
    virtual void StopMusic() = 0;
    // Correct right after PlayMusic/StopMusic: the sound player polls it.
    virtual bool IsMusicPlaying() const = 0;
    virtual void SetMusicVolume(double volume) = 0;
};

}  // namespace hexalume
