/*
 * Chooses the move of highest weighted value for the seat to play, quickly enough to be called at
 * each turn of a rollout. WeightsFor turns the seat's scores into a weight and the remaining room
 * per colour, and DistinctTokens thins out the rack. ChooseGreedyMove then scans the free cells,
 * values each half through HalfValue and breaks ties at random. It first settles the best cell,
 * token and orientation, and only afterwards looks for the neighbour that takes the second half.
 * Under the opening rule it goes through ForEachCandidate instead.
 */
#include "opponent/RolloutPolicy.h"

#include <algorithm>

#include "opponent/Evaluation.h"

namespace hexalume {

PolicyWeights WeightsFor(const SimMatch& match, int seat, int bonusColour) {
    PolicyWeights w;
    const auto& scores = match.Scores(seat);
    for (std::size_t c = 0; c < 6; ++c) {
        const int score = scores[c];
        // The room belongs to the scores at this moment, so weights have to be built anew once the
        // seat has scored.
        w.room[c] = match.Maximum() - score;
        // The bonus colour counts 1.75 times: all weights in quarters.
        const int weight = score >= match.Maximum() ? 0 : ColourWeight(score);
        // Quarters keep the values whole: 7 / 4 is 1.75. A full colour has weight 0 even as the
        // bonus colour.
        w.weight[c] = weight * (static_cast<int>(c) == bonusColour ? 7 : 4);
    }
    return w;
}

int DistinctTokens(const SimMatch& match, std::array<RackToken, 6>& tokens) {
    const int seat = match.CurrentSeat();
    int count = 0;
    for (int slot = 0; slot < match.Capacity(); ++slot) {
        const SimToken token = match.RackSlot(seat, slot);
        if (!token.IsToken()) {
            continue;
        }
        bool seen = false;
        for (int t = 0; t < count && !seen; ++t) {
            const RackToken& other = tokens[static_cast<std::size_t>(t)];
            // Halves are compared in both orders, since a token can be turned. Only the first slot
            // with a given pair is kept; its copies would repeat the same offers and count extra
            // in ties.
            seen = (other.a == token.a && other.b == token.b) ||
                   (other.a == token.b && other.b == token.a);
        }
        if (!seen) {
            tokens[static_cast<std::size_t>(count++)] = {slot, token.a, token.b};
        }
    }
    return count;
}

namespace {

// Every candidate through ForEachCandidate: for the first round, whose rule
// limits the pairs.
bool ChooseAmongAll(const SimMatch& match, const PolicyWeights& weights, FastRandom& random,
                    SimMove& move) {
    std::int32_t best = -1;
    std::uint32_t ties = 0;
    ForEachCandidate(match, weights, [&](const SimMove& candidate, std::int32_t value) {
        if (value > best) {
            best = value;
            ties = 1;
            move = candidate;
        } else if (value == best && random.Below(++ties) == 0) {
            move = candidate;
        }
    });
    return best >= 0;
}

}  // namespace

bool ChooseRolloutMove(const SimMatch& match, FastRandom& random, SimMove& move) {
    return ChooseGreedyMove(match, WeightsFor(match, match.CurrentSeat()), random, move);
}

bool ChooseGreedyMove(const SimMatch& match, const PolicyWeights& w, FastRandom& random,
                      SimMove& move) {
    // The scan below takes the best neighbour for each colour separately, so it could not respect
    // a rule on the pair as a whole.
    if (match.OpeningRule()) {
        return ChooseAmongAll(match, w, random, move);
    }
    std::array<RackToken, 6> tokens{};
    const int tokenCount = DistinctTokens(match, tokens);
    if (tokenCount == 0) {
        return false;
    }

    // Starting below zero lets a move worth 0 be chosen, so a seat that can place but gains
    // nothing still moves.
    std::int32_t best = -1;
    std::uint32_t ties = 0;
    int bestCell = -1;
    int bestToken = 0;
    bool bestFlipped = false;
    const auto offer = [&](std::int32_t value, int cell, int token, bool flipped) {
        if (value > best) {
            best = value;
            ties = 1;
        } else if (value < best || random.Below(++ties) != 0) {
            return;
        }
        bestCell = cell;
        bestToken = token;
        bestFlipped = flipped;
    };
    for (int i = 0; i < match.AreaSize(); ++i) {
        const int cell = match.AreaCells()[static_cast<std::size_t>(i)];
        // One half has to touch a colour and the other needs a free neighbour. Pairs whose second
        // cell touches nothing are still covered, as they are valued from their touching cell.
        if (!match.IsFree(cell) || match.Touches(cell) == 0 || match.FreeAround(cell) == 0) {
            continue;
        }
        // The longest line a free neighbour offers a half of each colour
        // (cells that are not free hold no runs).
        SimMatch::CellRuns around = match.RunsAt(cell + SimMatch::kStep[0]);
        for (std::size_t d = 1; d < 6; ++d) {
            const SimMatch::CellRuns& next = match.RunsAt(cell + SimMatch::kStep[d]);
            for (std::size_t c = 0; c < 8; ++c) {
                // If the six neighbours offer lines of 1, 0, 3, 0, 0 and 0 in a colour, 3 is kept.
                // Which neighbour it came from is not stored and is found again at the end.
                around[c] = std::max(around[c], next[c]);
            }
        }
        const SimMatch::CellRuns& runs = match.RunsAt(cell);
        std::array<std::int32_t, 6> here{};
        std::array<std::int32_t, 6> there{};
        for (int c = 0; c < 6; ++c) {
            here[static_cast<std::size_t>(c)] = HalfValue(w, c, runs[static_cast<std::size_t>(c)]);
            there[static_cast<std::size_t>(c)] =
                HalfValue(w, c, around[static_cast<std::size_t>(c)]);
        }
        for (int t = 0; t < tokenCount; ++t) {
            const RackToken& token = tokens[static_cast<std::size_t>(t)];
            const auto a = static_cast<std::size_t>(token.a);
            const auto b = static_cast<std::size_t>(token.b);
            if (a == b) {
                // Both halves in one colour share its room: value each pair.
                for (const int step : SimMatch::kStep) {
                    const int other = cell + step;
                    if (match.IsFree(other)) {
                        offer(HalfValue(w, token.a, runs[a] + match.RunAt(other, token.a)), cell, t,
                              false);
                    }
                }
                continue;
            }
            // Both orientations are offered, since either half may be the one on this cell.
            offer(here[a] + there[b], cell, t, false);
            offer(here[b] + there[a], cell, t, true);
        }
    }
    if (best < 0) {
        return false;
    }

    // The neighbour that gives the chosen cell and token its value.
    const RackToken& token = tokens[static_cast<std::size_t>(bestToken)];
    const int first = bestFlipped ? token.b : token.a;
    const int second = bestFlipped ? token.a : token.b;
    const int runHere = match.RunAt(bestCell, first);
    int partner = -1;
    std::uint32_t partners = 0;
    for (const int step : SimMatch::kStep) {
        const int other = bestCell + step;
        if (!match.IsFree(other)) {
            continue;
        }
        // This must repeat the valuation used in the scan exactly, or no neighbour would match
        // `best`. Several may match, and each is then equally likely.
        const std::int32_t value =
            first == second
                ? HalfValue(w, first, runHere + match.RunAt(other, first))
                : HalfValue(w, first, runHere) + HalfValue(w, second, match.RunAt(other, second));
        if (value == best && random.Below(++partners) == 0) {
            partner = other;
        }
    }
    move.slot = static_cast<std::int16_t>(token.slot);
    move.cell1 = static_cast<std::int16_t>(bestCell);
    move.cell2 = static_cast<std::int16_t>(partner);
    move.colour1 = static_cast<std::int8_t>(first);
    move.colour2 = static_cast<std::int8_t>(second);
    return partner >= 0;
}

}  // namespace hexalume
