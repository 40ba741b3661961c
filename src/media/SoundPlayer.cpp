/*
 * Turns sound codes into effect files on fixed channels and keeps one music stream going. Play
 * looks a code up in the tables below and hands the file to PlayFile, which loads an effect
 * channel once and afterwards only replays it. SetMusicMode picks the menu piece or a game piece
 * and sends it through PlayFile's music branch. Tick compares the music switch with m_musicRunning
 * and calls SetMusicMode again when nothing is playing. m_musicTrack links the two, since it tells
 * Tick which mode to restart.
 */
#include "media/SoundPlayer.h"

#include <cstdio>

#include "config/ConfigFiles.h"
#include "rules/Random.h"

namespace hexalume {

namespace {

struct FixedEffect {
    int code;
    const char* file;
    int channel;
};

constexpr FixedEffect kFixedEffects[] = {
    {kSoundSelectToken, "select_token.wav", 0},
    {kSoundRotateToken, "rotate_token.wav", 1},
    {kSoundSetToken, "set_token.wav", 2},
    {kSoundError, "error.wav", 3},
    {kSoundClick, "click.wav", 4},
    {kSoundShout, "lumora.wav", 5},
    {kSoundDisappointment, "disappointment.wav", 6},
    {kSoundApplause, "applause.wav", 7},
};

// Praise comes in five variants each; variant v of a kind plays on
// firstChannel + v - 1.
struct PraiseEffect {
    int code;
    const char* pattern;
    int firstChannel;
};

// Each kind takes kVariants consecutive channels, 8..12, 13..17 and 18..22, so the mouse-over
// block starts at 23. The blocks must not overlap, because a channel keeps the first file loaded
// into it.
constexpr PraiseEffect kPraiseEffects[] = {
    {kSoundPraiseNormal, "normal_%i.wav", 8},
    {kSoundPraiseGood, "good_%i.wav", 13},
    {kSoundPraiseVeryGood, "verygood_%i.wav", 18},
};

constexpr int kVariants = 5;
constexpr int kFirstMouseOverChannel = 23;
constexpr int kGamePieces = 4;

std::string Numbered(const char* pattern, int number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

}  // namespace

// The settings are held by reference, so they must outlive the player.
SoundPlayer::SoundPlayer(std::unique_ptr<AudioBackend> backend, const Settings& settings,
                         std::string effectsFolder, std::string musicFolder)
    : m_backend(std::move(backend)),
      m_settings(settings),
      m_effectsFolder(std::move(effectsFolder)),
      m_musicFolder(std::move(musicFolder)) {
    // A channel counts as failed until a load succeeds, so PlayFile has to write this flag only on
    // success.
    m_effectFailed.fill(true);
}

int SoundPlayer::Draw(int count) {
    return m_random ? m_random->Next() % count : 0;
}

int SoundPlayer::Play(int code) {
    if (!m_settings.effectsOn) {
        return 1;
    }
    for (const FixedEffect& effect : kFixedEffects) {
        if (effect.code == code) {
            PlayFile(effect.file, m_effectsFolder, effect.channel, Kind::Effect);
            return 1;
        }
    }
    if (code == kSoundMouseOver) {
        // The wrap happens before use: after the fifth variant the counter stays at 5 until the
        // next call sets it to 0 and plays mouseover_1.wav on channel 23.
        if (m_mouseOverCounter >= kVariants) {
            m_mouseOverCounter = 0;
        }
        PlayFile(Numbered("mouseover_%i.wav", m_mouseOverCounter + 1), m_effectsFolder,
                 kFirstMouseOverChannel + m_mouseOverCounter, Kind::Effect);
        ++m_mouseOverCounter;
        return 1;
    }
    for (const PraiseEffect& praise : kPraiseEffects) {
        if (praise.code == code) {
            const int variant = Draw(kVariants) + 1;
            PlayFile(Numbered(praise.pattern, variant), m_effectsFolder,
                     praise.firstChannel + variant - 1, Kind::Effect);
            return 1;
        }
    }
    return 0;
}

void SoundPlayer::PlayFile(const std::string& file, const std::string& folder, int channel,
                           Kind kind) {
    const std::string path = folder + file;
    if (kind == Kind::Effect) {
        const double volume = m_settings.effectsVolume * 0.01;
        if (m_effectCreated[channel]) {
            if (!m_effectFailed[channel]) {
                m_backend->PlayEffect(channel, volume);
            }
            return;
        }
        // Set before the load result is known; this is what limits a bad file to one attempt.
        m_effectCreated[channel] = true;
        if (m_backend->LoadEffect(channel, path)) {
            m_backend->PlayEffect(channel, volume);
            m_effectFailed[channel] = false;
        }
        return;
    }
    if (m_musicCreated) {
        m_backend->StopMusic();
        if (m_backend->LoadMusic(path)) {
            m_backend->PlayMusic();
        }
        return;
    }
    m_musicCreated = true;
    // The volume goes to the stream even when this first file fails, so
    // that a later piece does not start at full volume.
    m_backend->SetMusicVolume(m_settings.musicVolume * 0.01);
    if (m_backend->LoadMusic(path)) {
        m_backend->PlayMusic();
    }
}

void SoundPlayer::SetMusicMode(int mode, bool defer) {
    if (!m_settings.musicOn) {
        return;
    }
    if (mode == kMusicModeGame) {
        // Leaving the menu stops its piece even when the new one is deferred; between two game
        // pieces the old one is stopped only inside PlayFile.
        if (m_musicTrack == 0 && m_musicCreated) {
            m_backend->StopMusic();
        }
        m_musicTrack = Draw(kGamePieces) + 1;
        if (!defer) {
            PlayFile(Numbered("music_%i.wav", m_musicTrack), m_musicFolder, 0, Kind::Music);
        }
    } else if (mode == kMusicModeMenu) {
        if (m_musicTrack != 0 && m_musicCreated) {
            m_backend->StopMusic();
        }
        m_musicTrack = 0;
        if (!defer) {
            PlayFile("mainmenu.wav", m_musicFolder, 0, Kind::Music);
        }
    }
}

void SoundPlayer::SetMusicVolume(double volume) {
    if (m_musicCreated) {
        m_backend->SetMusicVolume(volume);
    }
}

void SoundPlayer::Tick() {
    if (!m_ready) {
        return;
    }
    if (!m_settings.musicOn) {
        // The flag makes the stop happen once per switch-off and lets the code below notice the
        // next switch-on.
        if (m_musicRunning) {
            m_musicRunning = false;
            if (m_musicCreated) {
                m_backend->StopMusic();
            }
        }
        return;
    }
    const int mode = m_musicTrack != 0 ? kMusicModeGame : kMusicModeMenu;
    if (!m_musicRunning) {
        m_musicRunning = true;
        SetMusicMode(mode, false);
    }
    // Reached when a piece has ended, failed to load or was deferred. In game mode SetMusicMode
    // draws again, so the number drawn for a deferred piece is replaced.
    if (!m_musicCreated || !m_backend->IsMusicPlaying()) {
        SetMusicMode(m_musicTrack != 0 ? kMusicModeGame : kMusicModeMenu, false);
    }
}

}  // namespace hexalume
