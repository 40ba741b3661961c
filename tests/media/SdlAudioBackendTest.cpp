#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/SdlAudioBackend.h"
#include "support/TempFolder.h"

namespace hexalume {
namespace {

// A mono 16-bit PCM WAV of `samples` samples of a square wave.
void WriteWav(const std::filesystem::path& path, std::uint32_t samples) {
    const std::uint32_t rate = 22050;
    const std::uint32_t dataBytes = samples * 2;
    std::vector<std::uint8_t> bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    const auto tag = [&](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        put((i / 50) % 2 ? 0x2000u : 0xE000u, 2);
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The real SDL2_mixer back-end; without a sound card it must fall back to the
// silent driver and still behave.
class SdlAudioBackendTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_dir = testing::MakeUniqueTempFolder("hexalume-sdl-audio");
        WriteWav(s_dir / "short.wav", 2205);
        WriteWav(s_dir / "long.wav", 22050 * 5);
        std::ofstream(s_dir / "broken.wav") << "RIFF....WAVEnothing";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_dir); }

    static std::string PathOf(const char* name) { return (s_dir / name).string(); }

    static std::filesystem::path s_dir;
};

std::filesystem::path SdlAudioBackendTest::s_dir;

TEST_F(SdlAudioBackendTest, EffectsLoadOnlyFromPlayableFiles) {
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.IsOpen());
    EXPECT_TRUE(backend.LoadEffect(0, PathOf("short.wav")));
    EXPECT_FALSE(backend.LoadEffect(1, PathOf("missing.wav")));
    EXPECT_FALSE(backend.LoadEffect(2, PathOf("broken.wav")));
    EXPECT_FALSE(backend.LoadEffect(AudioBackend::kEffectChannels, PathOf("short.wav")));
    EXPECT_FALSE(backend.LoadEffect(-1, PathOf("short.wav")));
    // Playing any of them, loaded or not, is safe.
    for (int channel : {0, 1, 2, 27, 28, -1}) {
        backend.PlayEffect(channel, 0.5);
    }
}

// The device is opened on a thread of its own; when the driver asked for cannot be
// opened, that thread falls back to the silent one, which still plays by the clock.
TEST_F(SdlAudioBackendTest, AnUnusableDriverFallsBackToTheSilentOne) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string kept = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlAudioBackend backend;
        EXPECT_TRUE(backend.IsOpen());
        EXPECT_TRUE(backend.IsSilent());
        ASSERT_TRUE(backend.LoadMusic(PathOf("long.wav")));
        backend.PlayMusic();
        EXPECT_TRUE(backend.IsMusicPlaying());
    }
    EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "no-such-driver")
        << "the environment, read by other threads, is left alone";
    if (previous) {
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

// A device is closed on a thread after its backend is gone; the next one opens after
// that close, however soon it is made.
TEST_F(SdlAudioBackendTest, ABackendMadeRightAfterAnotherPlays) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SdlAudioBackend backend;
        ASSERT_TRUE(backend.IsOpen());
        ASSERT_TRUE(backend.LoadMusic(PathOf("long.wav")));
        backend.PlayMusic();
        EXPECT_TRUE(backend.IsMusicPlaying());
        EXPECT_TRUE(backend.LoadEffect(0, PathOf("short.wav")));
    }
}

TEST_F(SdlAudioBackendTest, MusicStateCanBePolledRightAfterEachCall) {
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.IsOpen());
    EXPECT_FALSE(backend.IsMusicPlaying());
    ASSERT_TRUE(backend.LoadMusic(PathOf("long.wav")));
    backend.SetMusicVolume(0.6);
    backend.PlayMusic();
    EXPECT_TRUE(backend.IsMusicPlaying());
    backend.StopMusic();
    EXPECT_FALSE(backend.IsMusicPlaying());

    EXPECT_FALSE(backend.LoadMusic(PathOf("missing.wav")));
    backend.PlayMusic();
    EXPECT_FALSE(backend.IsMusicPlaying());
}

}  // namespace
}  // namespace hexalume
