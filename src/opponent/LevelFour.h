#pragma once

#include <cstdint>
#include <vector>

#include "opponent/FastRandom.h"
#include "opponent/RolloutPolicy.h"
#include "opponent/SeatView.h"
#include "opponent/SimMatch.h"

namespace hexalume {

// How long a decision of the strongest level may search.
struct SearchLimits {
    // Wall-clock budget per decision, checked inside the rollouts.
    double budgetMs = 40.0;
    // Above 0: exactly this many rollouts and no clock, so that a decision
    // depends on its seed alone (tests, reproducible matches).
    int rollouts = 0;
};

// A placement in the board's terms: the rack slot, the field of half A and
// the direction to half B; slot -1 when the seat has nothing to place. When
// the placement leads to an exchange offer, `exchange` is the answer the
// search chose with it.
struct PlacementChoice {
    int slot = -1;
    int field = -1;
    int direction = 0;
    bool exchange = true;
};

// What the last decision did, for the arena and the benchmarks.
struct SearchReport {
    int candidates = 0;  // placements (or answers) searched
    int rollouts = 0;    // whole rollouts played
    double ms = 0.0;
};

// The strongest level, skill level 4: flat Monte Carlo over whole-match
// rollouts. It keeps the most promising candidates by the levels' greedy
// value, plays each of them out again and again to the end of the match on
// worlds that deal the tokens the seat has not seen at random (the same
// worlds and the same rollout draws for every candidate, so that they are
// compared on equal terms), drops candidates that fall clearly behind, and
// takes the one that came first most often. In the rollouts its own seat
// plays the levels' greedy value and every other seat the strongest of the
// three levels' rules: modelling the others by those rules, not by the
// greedy value, is what lifts it clearly above them.
//
// It decides from a SeatView alone, so it cannot see the bag's order or the
// other racks; every random choice comes from the seed given with each
// decision.
class LevelFour {
  public:
    explicit LevelFour(SearchLimits limits = {}) : m_limits(limits) {}

    void SetLimits(const SearchLimits& limits) { m_limits = limits; }
    const SearchLimits& Limits() const { return m_limits; }

    // The placement for the seat the view belongs to, and the answer to the
    // exchange offer it leads to, if any: a placement that leads to an offer
    // is searched once with each answer.
    PlacementChoice ChoosePlacement(const SeatView& view, std::uint64_t seed);
    // Whether to exchange the rack after an exchange offer (the view's
    // exchangeOffered set), for an offer no placement decision foresaw: true
    // to exchange, false to keep it.
    bool ChooseExchange(const SeatView& view, std::uint64_t seed);

    const SearchReport& LastReport() const { return m_report; }

    // The seat's known state as a simulated match: the other racks empty and
    // the bag empty until a world is dealt.
    static SimMatch KnownPart(const SeatView& view);
    // Deals the tokens the seat has not seen at random: the other seats'
    // racks first, then the bag.
    static void DealWorld(const SeatView& view, SimMatch& world, FastRandom& random);
    // What the end of a rollout is worth to `seat`: 1 for a first place
    // (shared or not), else 0, plus a little for the margin of its weakest
    // colour over the best other seat's.
    static double Outcome(const SimMatch& match, int seat);

  private:
    struct Candidate {
        bool places = true;  // false: only the answer to an open offer
        SimMove move;
        TurnEnd end = TurnEnd::Normal;  // how the placement ends the turn
        bool exchange = true;           // the answer to an exchange offer
        bool alive = true;
        double sum = 0.0;  // of the rollouts' outcomes
        double squares = 0.0;
        int count = 0;
    };

    // Plays the candidates against each other; the index of the winner.
    int Race(const SeatView& view, std::uint64_t seed);
    // The candidate's move and the turn's continuation on a dealt world.
    static void Begin(const Candidate& candidate, SimMatch& sim, DrawSource& draws);

    SearchLimits m_limits;
    SearchReport m_report;
    std::vector<Candidate> m_candidates;
    std::vector<double> m_row;    // the outcomes of the round being played
    std::vector<double> m_cross;  // per pair of candidates, the sum of their products
};

}  // namespace hexalume
