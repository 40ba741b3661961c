// The settings file from arbitrary bytes: every field read lies in its domain
// (so the board's animation pause and the volumes only ever see their
// values), anything but a whole file gives every default, what is written
// back at exit reads back the same, and the first match set up from the
// settings plays.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzRequire.h"
#include "config/ConfigFiles.h"
#include "rules/ComputerPlayer.h"
#include "rules/Match.h"
#include "shell/MatchSetup.h"

namespace hexalume {
namespace {

void RequireDomain(const Settings& s) {
    FUZZ_REQUIRE(s.musicVolume >= 10 && s.musicVolume <= 100 && s.musicVolume % 10 == 0);
    FUZZ_REQUIRE(s.effectsVolume >= 10 && s.effectsVolume <= 100 && s.effectsVolume % 10 == 0);
    FUZZ_REQUIRE(s.design >= 0 && s.design <= 4);
    FUZZ_REQUIRE(s.animationSpeed == 130 || s.animationSpeed == 80 || s.animationSpeed == 30);
    FUZZ_REQUIRE(s.timeLimitLevel >= 0 && s.timeLimitLevel <= 3);
    FUZZ_REQUIRE(s.seatCount >= 1 && s.seatCount <= 4);
    for (const std::int32_t kind : s.seatKinds) {
        FUZZ_REQUIRE(kind >= 0 && kind <= 4);
    }
}

// A first move for whoever is on turn, so that the set-up match is played.
class FirstFreePair : public ComputerPlayer {
  public:
    void PlayTurn(Match& match, int) override {
        for (int field = 0; field < Board::kFieldCount; ++field) {
            for (int d = 0; d < kDirectionCount; ++d) {
                if (match.CanPlaceToken(field, d)) {
                    match.SelectRackSlot(0);
                    match.PlaceToken(field, d);
                    return;
                }
            }
        }
    }
};

}  // namespace
}  // namespace hexalume

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexalume;
    const std::vector<std::uint8_t> bytes(data, data + size);
    Settings settings;
    const bool read = ParseSettings(bytes, settings);
    FUZZ_REQUIRE(read == (size == kSettingsFileSize));
    if (!read) {
        FUZZ_REQUIRE(settings == Settings{});
        return 0;
    }
    RequireDomain(settings);

    // The first match of the run, set up as the shell does, and written back
    // at exit as the live values stand.
    Match match(3);
    FirstFreePair player;
    match.SetComputerPlayer(&player);
    ConfigureNewMatch(match, settings, CommandLineOptions{}, "user");
    FUZZ_REQUIRE(match.SeatCount() == settings.seatCount);
    match.NewMatch();
    for (int poll = 0; poll < 4; ++poll) {
        match.Poll();
    }
    const Settings live = LiveSettings(settings, match);
    RequireDomain(live);
    Settings back;
    FUZZ_REQUIRE(ParseSettings(SerializeSettings(live), back));
    FUZZ_REQUIRE(back == live);
    return 0;
}
