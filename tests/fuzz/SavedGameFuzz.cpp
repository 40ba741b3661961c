// Saved games and undo snapshots (one record layout) from arbitrary bytes:
// a record that parses reads back equal after being written again; the match
// loads exactly the records SavedGameFault accepts and leaves everything as
// it was for the others; a loaded match saves a record that parses, is
// accepted and loads to the same match again; and computer seats play on from
// it without standing still, after which it still saves a loadable record.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzRequire.h"
#include "opponent/ComputerOpponent.h"
#include "rules/Match.h"
#include "rules/MatchListeners.h"
#include "rules/SavedGame.h"
#include "rules/SavedGameCheck.h"

namespace hexalume {
namespace {

// Computer turns played on from a loaded record.
constexpr int kPolls = 6;
// The arena's measure of a match that stands still: polls in a row without a
// placement or a token drawn or returned.
constexpr int kIdlePolls = 3;

class ProgressCounter : public MatchObserver {
  public:
    void OnTokenDrawn(int, int, const Token&) override { ++events; }
    void OnTokenReturned(const Token&) override { ++events; }
    void OnPlacement(const PlacementRecord&) override { ++events; }
    void OnMatchOver(int) override { ++events; }

    long events = 0;
};

SavedGameRecord Saved(const Match& match) {
    SavedGameRecord record;
    match.Save(record);
    return record;
}

// A record written and parsed again is the same record.
void RequireRoundTrip(const SavedGameRecord& record) {
    SavedGameRecord back;
    FUZZ_REQUIRE(ParseSavedGame(SerializeSavedGame(record), back));
    FUZZ_REQUIRE(back == record);
}

void PlayOn(SavedGameRecord record, int level) {
    // As the arena continues a saved game: every seat a computer.
    for (SavedSeat& seat : record.seats) {
        seat.kind = level;
    }
    record.computerWaitsForClick = 0;
    Match match(1);
    ComputerOpponent opponent;
    ProgressCounter progress;
    match.SetComputerPlayer(&opponent);
    match.SetObserver(&progress);
    FUZZ_REQUIRE(match.Load(record, false));
    int idle = 0;
    for (int poll = 0; poll < kPolls && !match.IsMatchOver(); ++poll) {
        const long before = progress.events;
        match.Poll();
        idle = progress.events == before ? idle + 1 : 0;
        FUZZ_REQUIRE(idle < kIdlePolls);
    }
    const SavedGameRecord after = Saved(match);
    FUZZ_REQUIRE(SavedGameFault(after).empty());
    RequireRoundTrip(after);
}

}  // namespace
}  // namespace hexalume

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexalume;
    const std::vector<std::uint8_t> bytes(data, data + size);
    SavedGameRecord record;
    if (!ParseSavedGame(bytes, record)) {
        return 0;
    }
    RequireRoundTrip(record);

    // The file itself chooses how it is loaded: as a saved game or as an undo
    // snapshot, and the level that plays on from it.
    unsigned sum = 0;
    for (const std::uint8_t byte : bytes) {
        sum += byte;
    }
    const bool undo = (sum & 1) != 0;
    const int level = 1 + static_cast<int>((sum >> 1) % 3);

    // A running match takes the record or stays exactly as it was.
    Match match(7);
    match.AddSeat();
    match.AddSeat();
    match.NewMatch();
    const SavedGameRecord running = Saved(match);
    const bool accepted = SavedGameFault(record).empty();
    FUZZ_REQUIRE(match.Load(record, undo) == accepted);
    if (!accepted) {
        FUZZ_REQUIRE(Saved(match) == running);
        return 0;
    }

    // What the loaded match saves is a record it takes again, unchanged but
    // for the turn end the load counts.
    const SavedGameRecord saved = Saved(match);
    FUZZ_REQUIRE(SavedGameFault(saved).empty());
    RequireRoundTrip(saved);
    Match again(7);
    FUZZ_REQUIRE(again.Load(saved, false));
    SavedGameRecord reloaded = Saved(again);
    reloaded.undoCounter = saved.undoCounter;
    FUZZ_REQUIRE(reloaded == saved);

    PlayOn(saved, level);
    return 0;
}
