#pragma once

#include <array>
#include <span>
#include <vector>

#include "opponent/Evaluation.h"
#include "opponent/MoveSearch.h"
#include "rules/Random.h"

namespace hexalume {

// Colours here are search colours: 1..6 for colour index 0..5, 0 for none.

// No token can be laid against `colour` any more: no cell of that colour has
// a playable neighbour X with a playable, uncoloured neighbour Y.
bool ColourClosed(const SearchGrid& grid, int seatCount, int colour);

// `colour` is closed, or one token (two filler halves on an open pair) would
// close it.
bool ColourClosableByOneToken(const SearchGrid& grid, int seatCount, int colour);

// Distinct uncoloured playable cells next to a cell of `colour`.
int Liberties(const SearchGrid& grid, int seatCount, int colour);

// Ascending score lists compared lexicographically: -1, 0, +1.
int CompareStandings(const SeatSummary& a, const SeatSummary& b);

// The seat whose weakest colours are strongest; equals replace the best on a
// 0.5 draw, seat 0 included against itself.
int LeaderSeat(const Position& position, Random& random);

// Seats from the weakest to the strongest; equal standings keep seat order.
std::vector<int> RankSeats(const Position& position);

// The first colour holding the seat's smallest score, as a search colour.
int LowestSearchColour(const SeatSummary& seat);

// What the strongest level looks at, picked at the start of each decision in
// this order (the draws depend on it).
struct ColourPicks {
    int leaderSeat = 0;
    int leaderColour = 0;
    int behindColour = 0;
    int aheadColour = 0;
    int bottomColour = 0;
};
ColourPicks PickColours(const Position& position, Random& random);

// The weakest colour of the seat just above the deciding one in RankSeats
// (just below when it is the strongest); 0 with a single seat.
int TargetColour(const Position& position);

// The liberties of one colour before and after one candidate's trial,
// prepared once per decision.
class LibertyTrial {
  public:
    void Prepare(const SearchGrid& grid, int seatCount, int colour);
    int Before() const { return m_before; }
    int After(const CandidateMove& move) const;

  private:
    const SearchGrid* m_grid = nullptr;
    int m_seatCount = 2;
    int m_colour = 0;
    int m_before = 0;
    std::array<bool, kSearchCells> m_liberty{};
};

// Whether one colour is closed after one candidate's trial, prepared once
// per decision from the cells that still keep it open.
class ClosureTrial {
  public:
    void Prepare(const SearchGrid& grid, int seatCount, int colour);
    bool ClosableByOneToken() const;
    bool ClosedAfter(const CandidateMove& move) const;

  private:
    const SearchGrid* m_grid = nullptr;
    int m_seatCount = 2;
    int m_colour = 0;
    // Every Y of an open pair, and every open pair, on the untouched grid.
    std::vector<int> m_openEnds;
    std::vector<CellPair> m_openPairs;
};

// The strongest level's rule list; nullptr when no rule chose.
class StrategicRules {
  public:
    const CandidateMove* Choose(const Position& position, std::span<const CandidateMove> moves,
                                const Weights& weights, const AcceptanceTest& acceptance,
                                Random& random);

    // The rule (1..6) that chose in the last call, 0 when none did, and the
    // bonus colour it used.
    int LastRule() const { return m_lastRule; }
    int LastBonusColour() const { return m_lastBonus; }

  private:
    std::vector<CandidateMove> m_filtered;
    int m_lastRule = 0;
    int m_lastBonus = 0;
    LibertyTrial m_liberties;
    ClosureTrial m_closure;
};

}  // namespace hexalume
