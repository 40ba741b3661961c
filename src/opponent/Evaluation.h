#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "opponent/MoveSearch.h"
#include "rules/Random.h"

namespace hexalume {

using Weights = std::array<std::int32_t, 6>;

// How much a point in a colour is worth to a seat at `score` there: points
// where the seat is weak count most, a colour at 18 counts nothing.
int ColourWeight(int score);
Weights ColourWeights(const std::array<std::int32_t, 6>& scores);

// Sum of capped gain x weight; the bonus colour's term (colour index, -1 for
// none) counts 1.75 times, truncated.
int MoveValue(const CandidateMove& move, const Weights& weights, int bonusColour);

// The best any one placement of `seat`'s rack on one of `pairs` would be
// worth to it (uncapped gains x its weights).
int OpponentPotential(const SeatSummary& seat, std::span<const CellPair> pairs,
                      const RunTable& runs);

// The acceptance test of improvements, prepared once per decision. It asks
// how much a candidate takes from the opponents: whether it spoils every spot
// where an opponent could score its best next. Values that cannot change
// between candidates (the opponents' best spots, which are valued from
// occupied cells alone) are computed once here.
class AcceptanceTest {
  public:
    void Prepare(const Position& position, std::span<const CellPair> pairs, const RunTable& runs);

    // Draws one value: passes with probability (opponents + spoilt) / (N - 1).
    bool Accept(const CandidateMove& move, Random& random) const;

  private:
    struct Opponent {
        int potential = 0;
        std::vector<CellPair> bestPairs;  // the pairs worth `potential`
    };

    bool Spoils(const Opponent& opponent, const CandidateMove& move) const;
    bool StillOpening(const CellPair& pair, const CandidateMove& move) const;

    const SearchGrid* m_grid = nullptr;
    int m_seatCount = 1;
    int m_opponentCount = 0;
    std::array<Opponent, 4> m_opponents;
};

// The highest-valued candidate, random among equals, each improvement subject
// to the acceptance test; nullptr for an empty list.
const CandidateMove* SelectBest(std::span<const CandidateMove> moves, int bonusColour,
                                const Weights& weights, const AcceptanceTest& acceptance,
                                Random& random);

// The colour indices holding the seat's smallest score, ascending.
std::vector<int> LowestColours(const std::array<std::int32_t, 6>& scores);

// Skill level 1's strategies. Improvements pass only now and then, so play
// is loose; LowestFirst and BonusFirst may take nothing (nullptr).
const CandidateMove* LowestFirst(std::span<const CandidateMove> moves,
                                 std::span<const int> lowestColours, Random& random);
const CandidateMove* TotalFirst(std::span<const CandidateMove> moves, Random& random);
// Prefers candidates that bring a colour to 18; `scratch` holds them.
const CandidateMove* BonusFirst(std::span<const CandidateMove> moves,
                                std::span<const int> lowestColours,
                                const std::array<std::int32_t, 6>& scores, Random& random,
                                std::vector<CandidateMove>& scratch);

}  // namespace hexalume
