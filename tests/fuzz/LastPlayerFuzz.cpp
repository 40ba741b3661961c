// Last-player files from arbitrary bytes: a name read is UTF-8, not empty,
// within the field's 99 bytes and free of zero bytes, writes back to a file
// that reads the same name, and makes a profile path only inside the player
// folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzRequire.h"
#include "rules/Match.h"
#include "rules/MatchStorage.h"
#include "rules/Names.h"
#include "rules/PlayerProfile.h"
#include "rules/files/FileNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexalume;
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string name = "untouched";
    if (!ParseLastPlayer(bytes, name)) {
        FUZZ_REQUIRE(name == "untouched");
        return 0;
    }
    FUZZ_REQUIRE(size == kLastPlayerFileSize);
    FUZZ_REQUIRE(!name.empty() && name.size() < kLastPlayerFileSize);
    FUZZ_REQUIRE(name.find('\0') == std::string::npos);
    FUZZ_REQUIRE(RepairUtf8(name) == name);
    const std::vector<std::uint8_t> written = SerializeLastPlayer(name);
    FUZZ_REQUIRE(written.size() == kLastPlayerFileSize);
    std::string back;
    FUZZ_REQUIRE(ParseLastPlayer(written, back) && back == name);

    const std::string path = ProfilePath(name);
    if (!path.empty()) {
        FUZZ_REQUIRE(path == std::string(kPlayerFolder) + name + ".hlp");
        FUZZ_REQUIRE(name.find('/') == std::string::npos && name != "." && name != "..");
    }

    // The name as the seat's player panel starts out with it.
    auto storage = std::make_unique<MemoryMatchStorage>();
    storage->lastPlayers[1] = name;
    Match match(1);
    match.SetStorage(std::move(storage));
    match.AddSeat();
    match.AddSeat();
    FUZZ_REQUIRE(match.InitSeatProfile(1, "user"));
    FUZZ_REQUIRE(match.SeatName(1) == name);
    return 0;
}
