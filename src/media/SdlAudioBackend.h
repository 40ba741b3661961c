#pragma once

#include <array>
#include <future>

#include "media/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace hexalume {

// Plays through SDL2_mixer: the effect sounds kept in memory, one mixer
// channel per effect channel, WAV music as a stream. Without an audio device
// it opens SDL's "dummy" driver instead, so the game runs silently with
// every state query still working; if even that fails, nothing loads.
// The device is opened on a thread of its own, since a sound server can take
// a while to answer; every call waits until it is open. It is closed on a
// thread too, after everything was stopped: the destructor returns at once.
// Apart from those threads the backend is used from one thread only.
class SdlAudioBackend : public AudioBackend {
  public:
    // What the sound server is told: the program's name, and what its one stream carries.
    static constexpr const char* kApplicationName = "Hexalume";
    static constexpr const char* kStreamName = "Hexalume music and effects";

    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // True when a device (real or dummy) is open.
    bool IsOpen() const;
    // True when the device is SDL's silent driver (the fallback, or asked for).
    bool IsSilent() const;

    bool LoadEffect(int channel, const std::string& path) override;
    void PlayEffect(int channel, double volume) override;
    bool LoadMusic(const std::string& path) override;
    void PlayMusic() override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetMusicVolume(double volume) override;

  private:
    // Runs on the opening thread.
    void Open();
    bool OpenDevice();
    // Waits for the opening thread: true when a device is open.
    bool Ready() const;

    std::future<void> m_opened;
    bool m_open = false;
    bool m_silent = false;
    std::array<Mix_Chunk*, kEffectChannels> m_chunks{};
    Mix_Music* m_music = nullptr;
    int m_musicVolume = 0;
};

}  // namespace hexalume
