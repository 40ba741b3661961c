#pragma once

#include <string>

namespace hexalume {

struct SavedGameRecord;

// The most placements a match of `seats` seats can hold: half of the fields
// of its playing area that are not start fields (42, 60 or 81).
int MostPlacements(int seats);

// Rounds a loaded record may have reached: far beyond any match, and far from
// the top of the range.
inline constexpr int kMostRounds = 1 << 20;

// What keeps the match from continuing from `record`, in a few words, or an
// empty string when it can. This is the one check of a record's content:
// Match::Load refuses exactly the records it names, whether they come from a
// saved game, an undo snapshot or elsewhere. It refuses only what the match
// could not stand: values its tables, the opponent and the views index by,
// counters that would overflow, and positions from which the match could not
// be played to its end. Values the match reads its own way (the flag bytes,
// a time-limit level outside 0..3, a bonus counter outside 0..5) are left to
// Match::Load.
std::string SavedGameFault(const SavedGameRecord& record);

}  // namespace hexalume
