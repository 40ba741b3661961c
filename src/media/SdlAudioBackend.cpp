#include "media/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>

namespace hexalume {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;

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

}  // namespace

SdlAudioBackend::SdlAudioBackend() : m_musicVolume(MIX_MAX_VOLUME) {
    // The program handles SIGINT and SIGTERM itself; SDL's handlers would swallow them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A desktop's volume mixer lists the game's sound by these names (the mixer carries
    // the music and the effects in one stream).
    SDL_SetHint(SDL_HINT_APP_NAME, kApplicationName);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, kStreamName);
    m_open = OpenDevice();
    if (!m_open) {
        // No sound card (or no sound server): the dummy driver keeps every
        // channel and state query working without output.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_silent = true;
        m_open = OpenDevice();
    }
    if (m_open) {
        Mix_AllocateChannels(kEffectChannels);
    }
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!m_open) {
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
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    if (!m_open || !ValidChannel(channel)) {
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
    if (!m_open || !ValidChannel(channel) || !m_chunks[channel]) {
        return;
    }
    if (Mix_Playing(channel)) {
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, m_chunks[channel], 0);
}

bool SdlAudioBackend::LoadMusic(const std::string& path) {
    if (!m_open) {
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
    if (!m_open || !m_music) {
        return;
    }
    Mix_VolumeMusic(m_musicVolume);
    Mix_PlayMusic(m_music, 0);
}

void SdlAudioBackend::StopMusic() {
    if (m_open) {
        Mix_HaltMusic();
    }
}

bool SdlAudioBackend::IsMusicPlaying() const {
    return m_open && Mix_PlayingMusic() != 0;
}

void SdlAudioBackend::SetMusicVolume(double volume) {
    m_musicVolume = MixerVolume(volume);
    if (m_open) {
        Mix_VolumeMusic(m_musicVolume);
    }
}

}  // namespace hexalume
