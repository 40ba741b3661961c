// Player profiles from arbitrary bytes: only a whole file with counts that are
// not negative is taken, it writes back to the same bytes but for the
// reserved word, and counting results never overflows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzRequire.h"
#include "rules/PlayerProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexalume;
    const std::vector<std::uint8_t> bytes(data, data + size);
    const PlayerProfile untouched{17, 4};
    PlayerProfile profile = untouched;
    if (!ParseProfile(bytes, profile)) {
        FUZZ_REQUIRE(profile == untouched);
        return 0;
    }
    FUZZ_REQUIRE(size == kProfileFileSize);
    FUZZ_REQUIRE(profile.wins >= 0 && profile.otherResults >= 0);
    std::vector<std::uint8_t> written = SerializeProfile(profile);
    FUZZ_REQUIRE(written.size() == kProfileFileSize);
    FUZZ_REQUIRE(std::vector<std::uint8_t>(written.begin() + 4, written.end()) ==
                 std::vector<std::uint8_t>(bytes.begin() + 4, bytes.end()));
    PlayerProfile counted = profile;
    counted.RecordResult(true);
    counted.RecordResult(false);
    FUZZ_REQUIRE(counted.wins >= profile.wins && counted.otherResults >= profile.otherResults);
    PlayerProfile back;
    FUZZ_REQUIRE(ParseProfile(SerializeProfile(counted), back) && back == counted);
    return 0;
}
