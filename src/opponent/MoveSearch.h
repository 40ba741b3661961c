#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "opponent/SearchGrid.h"
#include "rules/Random.h"

namespace hexalume {

// One seat as a decision sees it. Colours are colour indices 0..5; a slot
// without a token has negative colours (an empty slot (0, 0) gives -3).
struct SeatSummary {
    std::array<std::int32_t, 6> scores{};
    std::array<std::int32_t, 6> firstColours{-3, -3, -3, -3, -3, -3};
    std::array<std::int32_t, 6> secondColours{-3, -3, -3, -3, -3, -3};

    bool HasToken(int slot) const { return firstColours[static_cast<std::size_t>(slot)] >= 0; }
};

inline constexpr int kModeNormal = 0;
inline constexpr int kModeSolo = 1;
inline constexpr int kModeTeam = 2;

// Everything one decision reads: the deciding seat, the standings, the round
// and the grid. Built afresh for every decision; nothing carries over.
struct Position {
    SearchGrid grid;
    std::array<SeatSummary, 4> seats{};
    int seatCount = 2;  // the real count 1..4
    int mode = kModeNormal;
    int round = 0;
    int seat = 0;  // the deciding seat

    // The deciding seat's partner in a team match, else -1.
    int TeamMate() const { return mode == kModeTeam ? (seat + 2) % 4 : -1; }
    // The score tracks' maximum, which caps a candidate's gains.
    int Cap() const { return mode == kModeNormal ? 18 : 36; }
    const SeatSummary& Self() const { return seats[static_cast<std::size_t>(seat)]; }
    bool Playable(int cell) const {
        return cell >= 0 && IsPlayableKind(grid.kinds[static_cast<std::size_t>(cell)], seatCount);
    }
};

// Two adjacent cells a token could cover, in the order the search met them.
struct CellPair {
    std::int32_t cell1 = 0;
    std::int32_t cell2 = 0;
};

// One way to lay one rack token: colour indices per cell and the capped
// points it adds per colour index.
struct CandidateMove {
    std::int32_t slot = 0;
    std::int32_t cell1 = 0;
    std::int32_t cell2 = 0;
    std::int32_t colour1 = 0;
    std::int32_t colour2 = 0;
    std::array<std::int32_t, 6> gains{};

    int TotalGain() const {
        return gains[0] + gains[1] + gains[2] + gains[3] + gains[4] + gains[5];
    }
};

using Gains = std::array<std::int32_t, 6>;

// The same-coloured occupied cells in the straight lines leading away from
// cell a, in a's colour; the line towards partner b counts nothing. Trial
// colours on empty cells are never counted.
int RunLength(const SearchGrid& grid, int a, int b);

// Points per colour index of a token whose colours are already written on a
// and b; uncapped.
Gains PlacementGains(const SearchGrid& grid, int a, int b);

// Caps each gain so that score + gain does not pass `cap`.
Gains CapGains(const Gains& gains, const std::array<std::int32_t, 6>& scores, int cap);

// Every adjacent pair of playable, uncoloured cells touching a coloured
// cell (in the opening: touching a start field nobody touches yet), cell 1
// ascending, then direction; each physical placement appears twice.
void GeneratePlacements(const SearchGrid& grid, int seatCount, std::vector<CellPair>& pairs);

// Per playable uncoloured cell and colour index, the line length a half of
// that colour would count there. Lets candidates be valued without writing
// trial colours: gains on an empty cell depend only on occupied cells.
class RunTable {
  public:
    void Build(const SearchGrid& grid, int seatCount);
    int At(int cell, int colour) const {
        return m_runs[static_cast<std::size_t>(cell * 6 + colour)];
    }

  private:
    std::array<std::int32_t, kSearchCells * 6> m_runs{};
};

// The candidate list for `self`: per pair, per slot holding a token, first A
// on cell 1 then B on cell 1. Duplicates stay. Gains are capped with `cap`.
void GenerateMoves(const SeatSummary& self, int cap, std::span<const CellPair> pairs,
                   const RunTable& runs, std::vector<CandidateMove>& moves);

// Convenience form for tests and tools: builds pairs and runs itself.
std::vector<CandidateMove> GenerateMoves(const SeatSummary& self, const SearchGrid& grid,
                                         int seatCount, int cap);

// A random candidate with some gain, tried up to n times, else one more
// random pick; -1 for an empty list. One candidate draws nothing.
int FallbackMove(std::span<const CandidateMove> moves, Random& random);

}  // namespace hexalume
