#pragma once

#include <optional>
#include <vector>

#include "opponent/MoveSearch.h"
#include "rules/Random.h"

namespace hexalume::reference {

// The decision method written out step by step as the rules describe it:
// every trial on a fresh copy of the grid, both pair lists regenerated and
// every opponent re-evaluated for every contender. Slow on purpose; the fast
// DecisionMaker must match it decision for decision and draw for draw.

std::vector<CellPair> GeneratePlacements(const SearchGrid& grid, int seatCount);
int RunLength(const SearchGrid& grid, int a, int b);
Gains PlacementGains(const SearchGrid& grid, int a, int b);
std::vector<CandidateMove> GenerateMoves(const SeatSummary& self, const SearchGrid& grid,
                                         int seatCount, int cap);
int OpponentPotential(const SeatSummary& seat, const std::vector<CellPair>& pairs,
                      const SearchGrid& grid);
bool AcceptMove(const Position& position, const CandidateMove& move, Random& random);
bool ColourClosed(const SearchGrid& grid, int seatCount, int colour);
bool ColourClosableByOneToken(const SearchGrid& grid, int seatCount, int colour);
int Liberties(const SearchGrid& grid, int seatCount, int colour);
std::vector<int> RankSeats(const Position& position);

// Strategy number drawn first, then the level's choice or the fallback.
std::optional<CandidateMove> DecideTurn(int level, const Position& position, Random& random);

}  // namespace hexalume::reference
