#pragma once

#include <array>
#include <memory>
#include <string>

#include "media/AudioBackend.h"
#include "rules/MatchListeners.h"

namespace hexalume {

class Random;
struct Settings;

// Plays the game's sound effects by sound code and its background music:
// the main-menu piece while the menu is shown, game pieces drawn at random
// during a match. Effects and music follow the live settings (on/off and
// volumes), read at every use. Missing or unplayable files stay silent:
// an effect channel that failed once is never tried again.
class SoundPlayer : public SoundListener {
  public:
    static constexpr int kMusicModeMenu = 0;
    static constexpr int kMusicModeGame = 1;

    SoundPlayer(std::unique_ptr<AudioBackend> backend, const Settings& settings,
                std::string effectsFolder = "./Sfx/", std::string musicFolder = "./Music/");

    // The program's generator, for praise variants and game pieces; until one
    // is attached the first variant and the first piece are taken.
    void AttachRandom(Random* random) { m_random = random; }

    // 1 for codes 0..11 and whenever effects are off, 0 for any other code.
    int Play(int code);
    void PlayEffect(int code) override { Play(code); }

    // Selects the menu piece (mode 0) or a new game piece (mode 1) and
    // starts it unless deferred to the next Tick. Nothing while music is off.
    void SetMusicMode(int mode, bool defer);

    // 0.1..1.0; applied to the music stream once it exists.
    void SetMusicVolume(double volume);

    // The idle check: honours the music switch and restarts the music when a
    // piece has ended. Does nothing until the shell has set the player ready.
    void Tick();
    void SetReady(bool ready) { m_ready = ready; }

    // 0 while the menu piece is wanted, else the game piece 1..4 last drawn.
    int MusicTrack() const { return m_musicTrack; }
    // The next mouse-over variant is counter + 1.
    int MouseOverCounter() const { return m_mouseOverCounter; }

  private:
    enum class Kind { Effect, Music };

    void PlayFile(const std::string& file, const std::string& folder, int channel, Kind kind);
    int Draw(int count);

    std::unique_ptr<AudioBackend> m_backend;
    const Settings& m_settings;
    Random* m_random = nullptr;
    std::string m_effectsFolder;
    std::string m_musicFolder;

    bool m_ready = false;
    int m_musicTrack = 0;
    int m_mouseOverCounter = 0;
    bool m_musicCreated = false;
    bool m_musicRunning = true;
    std::array<bool, AudioBackend::kEffectChannels> m_effectCreated{};
    std::array<bool, AudioBackend::kEffectChannels> m_effectFailed{};
};

}  // namespace hexalume
