#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "opponent/FastRandom.h"
#include "opponent/SimMatch.h"

namespace hexalume {

// How much a point in each colour is worth to a seat, and how many points
// each colour still takes before its maximum.
struct PolicyWeights {
    std::array<std::int32_t, 6> weight{};
    std::array<std::int32_t, 6> room{};
};

// The value of a half of `colour` that counts `run`: capped points times
// the weight.
inline std::int32_t HalfValue(const PolicyWeights& w, int colour, int run) {
    const auto c = static_cast<std::size_t>(colour);
    return w.weight[c] * std::min<std::int32_t>(run, w.room[c]);
}

// The weights of the levels' greedy value: points where the seat is weak
// count most, a colour at its maximum counts nothing, and the bonus colour
// (colour index, -1 for none) counts 1.75 times.
PolicyWeights WeightsFor(const SimMatch& match, int seat, int bonusColour = -1);

// The distinct tokens of the seat on turn: the slot of the first copy and
// its two colours.
struct RackToken {
    int slot = 0;
    int a = 0;
    int b = 0;
};
int DistinctTokens(const SimMatch& match, std::array<RackToken, 6>& tokens);

// Calls visit(move, value) for every distinct legal placement of the seat on
// turn that touches a coloured cell (as the levels' candidates do): each
// pair of cells once, each distinct token, each way round when its colours
// differ. The value is the capped gains times the weights.
template <typename Visit>
void ForEachCandidate(const SimMatch& match, const PolicyWeights& w, Visit&& visit) {
    std::array<RackToken, 6> tokens{};
    const int tokenCount = DistinctTokens(match, tokens);
    if (tokenCount == 0) {
        return;
    }
    const bool opening = match.OpeningRule();
    std::array<std::int32_t, 6> value1{};
    std::array<std::int32_t, 6> value2{};
    for (int i = 0; i < match.AreaSize(); ++i) {
        const int cell1 = match.AreaCells()[static_cast<std::size_t>(i)];
        if (!match.IsFree(cell1) || match.Touches(cell1) == 0) {
            continue;
        }
        const SimMatch::CellRuns& runs1 = match.RunsAt(cell1);
        for (int c = 0; c < 6; ++c) {
            const auto k = static_cast<std::size_t>(c);
            value1[k] = HalfValue(w, c, runs1[k]);
        }
        const bool open1 = opening && match.NextToOpenStart(cell1);
        for (const int step : SimMatch::kStep) {
            const int cell2 = cell1 + step;
            if (!match.IsFree(cell2)) {
                continue;
            }
            const bool touches2 = match.Touches(cell2) > 0;
            // A pair of two touching cells is met from both; take it once.
            if (touches2 && cell2 < cell1) {
                continue;
            }
            if (opening && !open1 && !match.NextToOpenStart(cell2)) {
                continue;
            }
            const SimMatch::CellRuns& runs2 = match.RunsAt(cell2);
            for (int c = 0; c < 6; ++c) {
                const auto k = static_cast<std::size_t>(c);
                value2[k] = HalfValue(w, c, touches2 ? runs2[k] : 0);
            }
            for (int t = 0; t < tokenCount; ++t) {
                const RackToken& token = tokens[static_cast<std::size_t>(t)];
                const auto a = static_cast<std::size_t>(token.a);
                const auto b = static_cast<std::size_t>(token.b);
                SimMove move;
                move.slot = static_cast<std::int16_t>(token.slot);
                move.cell1 = static_cast<std::int16_t>(cell1);
                move.cell2 = static_cast<std::int16_t>(cell2);
                if (a == b) {
                    move.colour1 = move.colour2 = static_cast<std::int8_t>(token.a);
                    visit(move, HalfValue(w, token.a, runs1[a] + (touches2 ? runs2[a] : 0)));
                    continue;
                }
                move.colour1 = static_cast<std::int8_t>(token.a);
                move.colour2 = static_cast<std::int8_t>(token.b);
                visit(move, value1[a] + value2[b]);
                move.colour1 = static_cast<std::int8_t>(token.b);
                move.colour2 = static_cast<std::int8_t>(token.a);
                visit(move, value1[b] + value2[a]);
            }
        }
    }
}

// The highest-valued candidate by `weights`, ties broken at random; false
// when the seat on turn has none. Instead of valuing every pair it takes for
// each cell the best a neighbour offers in each colour: a value grows with
// the line a half counts, so that best is the neighbours' longest line,
// weighed.
bool ChooseGreedyMove(const SimMatch& match, const PolicyWeights& weights, FastRandom& random,
                      SimMove& move);

// The rollouts' own seat: the levels' greedy value.
bool ChooseRolloutMove(const SimMatch& match, FastRandom& random, SimMove& move);

// The other seats of a rollout play the strongest of the three levels'
// rules (opponent/RolloutRules.h).
bool ChooseStrategicMove(const SimMatch& match, FastRandom& random, SimMove& move);

// Plays the match on to its end, `self` with the greedy policy and every
// other seat with the strategic one, or until `stepLimit` turns have been
// played; false when it had to stop short. `tick` is called every few turns
// and may end the playout by returning false.
template <typename Tick>
bool PlayOut(SimMatch& match, int self, FastRandom& random, Tick&& tick, int stepLimit = 400) {
    FastDraws draws(random);
    for (int step = 0; !match.IsOver(); ++step) {
        if (step >= stepLimit || ((step & 7) == 7 && !tick())) {
            return false;
        }
        SimMove move;
        const bool found = match.CurrentSeat() == self ? ChooseRolloutMove(match, random, move)
                                                       : ChooseStrategicMove(match, random, move);
        if (found) {
            match.PlayTurn(move, draws);
        } else {
            match.PlaceNothing(draws);
        }
    }
    return true;
}

}  // namespace hexalume
