#pragma once

#include <set>
#include <string>
#include <vector>

#include "media/AudioBackend.h"

namespace hexalume::testing {

// Records every call as one line ("load 3 ./Sfx/error.wav", "play 3 0.50",
// "music load ./Music/mainmenu.wav", ...). Files listed in `missing` fail to
// load; music "plays" until the test ends it.
class FakeAudioBackend : public AudioBackend {
  public:
    bool LoadEffect(int channel, const std::string& path) override {
        calls.push_back("load " + std::to_string(channel) + " " + path);
        return missing.count(path) == 0;
    }
    void PlayEffect(int channel, double volume) override {
        calls.push_back("play " + std::to_string(channel) + " " + Volume(volume));
    }
    bool LoadMusic(const std::string& path) override {
        calls.push_back("music load " + path);
        musicPlaying = false;
        musicLoaded = missing.count(path) == 0;
        return musicLoaded;
    }
    void PlayMusic() override {
        calls.push_back("music play");
        musicPlaying = musicLoaded;
    }
    void StopMusic() override {
        calls.push_back("music stop");
        musicPlaying = false;
    }
    bool IsMusicPlaying() const override { return musicPlaying; }
    void SetMusicVolume(double volume) override {
        calls.push_back("music volume " + Volume(volume));
    }

    // Calls made since the last Take().
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    std::set<std::string> missing;
    bool musicLoaded = false;
    bool musicPlaying = false;

  private:
    static std::string Volume(double volume) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", volume);
        return text;
    }
};

}  // namespace hexalume::testing
