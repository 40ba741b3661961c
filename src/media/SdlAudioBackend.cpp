#include "media/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstring>
#include <thread>

namespace hexalume {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr const char* kSilentDriver = "dummy";

int MixerVolume(double volume) {
    if (volume < 0.0) {
        volume = 0.0;
    }
    if (volume > 1.0) {
        volume = 1.0;
    }
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5);
}

bool ValidChannel(int channel) {
    return channel >= 0 && channel < AudioBackend::kEffectChannels;
}

// Closing the device waits while SDL plays out two buffers of silence (46 ms), so it
// runs on a thread of its own. The next device opens only after it, and a normal end
// of the process waits for it before any library is taken down.
class DeviceCloser {
  public:
    ~DeviceCloser() { Wait(); }
    void Start() {
        Wait();
        m_thread = std::thread([] {
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        });
    }
    void Wait() {
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

  private:
    std::thread m_thread;
};

DeviceCloser& Closer() {
    static DeviceCloser closer;
    return closer;
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() : m_musicVolume(MIX_MAX_VOLUME) {
    Closer().Wait();
    // Started once every member is set: the thread writes some of them.
    m_opened = std::async(std::launch::async, [this] { Open(); });
}

void SdlAudioBackend::Open() {
    // The program handles SIGINT and SIGTERM itself; SDL's handlers would swallow them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A desktop's volume mixer lists the game's sound by these names (the mixer carries
    // the music and the effects in one stream).
    SDL_SetHint(SDL_HINT_APP_NAME, kApplicationName);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, kStreamName);
    m_open = OpenDevice();
    if (!m_open) {
        // No sound card (or no sound server): the dummy driver keeps every
        // channel and state query working without output. A hint, not the
        // environment, which other threads read meanwhile.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentDriver, SDL_HINT_OVERRIDE);
        m_open = OpenDevice();
    }
    if (m_open) {
        const char* driver = SDL_GetCurrentAudioDriver();
        m_silent = driver != nullptr && std::strcmp(driver, kSilentDriver) == 0;
        Mix_AllocateChannels(kEffectChannels);
    }
}

bool SdlAudioBackend::Ready() const {
    m_opened.wait();
    return m_open;
}

bool SdlAudioBackend::IsOpen() const {
    return Ready();
}

bool SdlAudioBackend::IsSilent() const {
    m_opened.wait();
    return m_silent;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!Ready()) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk*& chunk : m_chunks) {
        if (chunk) {
            Mix_FreeChunk(chunk);
            chunk = nullptr;
        }
    }
    if (m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    Closer().Start();
}

bool SdlAudioBackend::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool SdlAudioBackend::LoadEffect(int channel, const std::string& path) {
    if (!Ready() || !ValidChannel(channel)) {
        return false;
    }
    if (m_chunks[channel]) {
        Mix_HaltChannel(channel);
        Mix_FreeChunk(m_chunks[channel]);
    }
    m_chunks[channel] = Mix_LoadWAV(path.c_str());
    return m_chunks[channel] != nullptr;
}

void SdlAudioBackend::PlayEffect(int channel, double volume) {
    if (!Ready() || !ValidChannel(channel) || !m_chunks[channel]) {
        return;
    }
    if (Mix_Playing(channel)) {
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, m_chunks[channel], 0);
}

bool SdlAudioBackend::LoadMusic(const std::string& path) {
    if (!Ready()) {
        return false;
    }
    Mix_HaltMusic();
    if (m_music) {
        Mix_FreeMusic(m_music);
    }
    m_music = Mix_LoadMUS(path.c_str());
    return m_music != nullptr;
}

void SdlAudioBackend::PlayMusic() {
    if (!Ready() || !m_music) {
        return;
    }
    Mix_VolumeMusic(m_musicVolume);
    Mix_PlayMusic(m_music, 0);
}

void SdlAudioBackend::StopMusic() {
    if (Ready()) {
        Mix_HaltMusic();
    }
}

bool SdlAudioBackend::IsMusicPlaying() const {
    return Ready() && Mix_PlayingMusic() != 0;
}

void SdlAudioBackend::SetMusicVolume(double volume) {
    m_musicVolume = MixerVolume(volume);
    if (Ready()) {
        Mix_VolumeMusic(m_musicVolume);
    }
}

}  // namespace hexalume
