/*
 * Chooses one move for the seat on turn by a fixed list of rules. The scores are first boiled down
 * to a few colours worth pushing or closing; then each rule either returns a move or lets the next
 * one try, down to a plain greedy choice. Two helpers read the position once when built and then
 * judge each candidate by its difference from it, so no trial move is played. They keep a
 * reference to the match, which has to outlive them and stay unchanged while they are in use.
 */
#include "opponent/RolloutRules.h"

#include <algorithm>
#include <array>

#include "opponent/RolloutPolicy.h"

namespace hexalume {

namespace {

using Scores = std::array<std::int8_t, 6>;

// Sorted this way, two seats compare by their weakest colour first, then the next weakest:
// 4,2,7,2,9,5 becomes 2,2,4,5,7,9, which loses to 3,3,3,3,3,3.
Scores Ascending(const Scores& scores) {
    Scores sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// The first colour holding the seat's smallest score.
int LowestColour(const Scores& scores) {
    return static_cast<int>(std::min_element(scores.begin(), scores.end()) - scores.begin());
}

// The levels' chance draw, from the rollout's generator: passes for about
// p of the draws (r mod 101 at least trunc((1 - p) * 100)).
bool Chance(FastRandom& random, int threshold) {
    // With draws of 0..100, a threshold of 50 passes 51 of the 101 values and one of 25 passes 76.
    return static_cast<int>(random.Below(101)) >= threshold;
}
constexpr int kHalf = 50;
constexpr int kThreeQuarters = 25;

// What the strongest level looks at, as its colour picks find it.
struct Picks {
    int leaderSeat = 0;
    // In this and the colours below, -1 means that no colour qualified; the rules test for it
    // before using the value as an index.
    int leaderColour = -1;
    int behindColour = -1;
    int aheadColour = -1;
    int bottomColour = -1;
};

Picks PickColours(const SimMatch& match, FastRandom& random) {
    Picks picks;
    const int seat = match.CurrentSeat();
    const int seats = match.SeatCount();
    // Partners sit two seats apart, so seat 3 has mate 1. Outside team play -1 equals no seat
    // index, and the tests against it below exclude nobody.
    const int mate = match.IsTeam() ? (seat + 2) % 4 : -1;
    const Scores& self = match.Scores(seat);

    std::array<Scores, 4> ascending{};
    std::array<int, 4> minimum{};
    for (int j = 0; j < seats; ++j) {
        ascending[static_cast<std::size_t>(j)] = Ascending(match.Scores(j));
        minimum[static_cast<std::size_t>(j)] = ascending[static_cast<std::size_t>(j)][0];
    }
    // Seat 0 is first compared with itself, which changes nothing but spends a draw. Later seats
    // with equal scores take the lead on about half the draws.
    for (int i = 0; i < seats; ++i) {
        const auto& mine = ascending[static_cast<std::size_t>(i)];
        const auto& best = ascending[static_cast<std::size_t>(picks.leaderSeat)];
        if (mine > best || (mine == best && Chance(random, kHalf))) {
            picks.leaderSeat = i;
        }
    }
    picks.leaderColour = LowestColour(match.Scores(picks.leaderSeat));

    // A colour is behind when its score is below an opponent's smallest score over all colours,
    // not below that opponent's score in the same colour. With 2 against a minimum of 4 it
    // qualifies. The first such hit is taken without a draw, and each later one replaces it about
    // half the time.
    for (int c = 0; c < 6; ++c) {
        const int mine = self[static_cast<std::size_t>(c)];
        for (int j = 0; j < seats; ++j) {
            if (j == seat) {
                continue;
            }
            const int theirs = minimum[static_cast<std::size_t>(j)];
            if (j != mate && mine < theirs && (picks.behindColour < 0 || Chance(random, kHalf))) {
                picks.behindColour = c;
            }
            // A score level with another seat's minimum is the weaker sign: it only fills a pick
            // that is still empty, on about three of four draws. A colour that is strictly behind
            // can still replace it later.
            if (mine == theirs && picks.behindColour < 0 && Chance(random, kThreeQuarters)) {
                picks.behindColour = c;
            }
        }
    }
    // Ahead means strictly more points in the colour than each opponent, with the mate left out.
    // As later colours replace earlier ones about half the time, three such colours end up chosen
    // at about 1/4, 1/4 and 1/2.
    for (int c = 0; c < 6; ++c) {
        const int mine = self[static_cast<std::size_t>(c)];
        bool ahead = true;
        for (int j = 0; j < seats && ahead; ++j) {
            if (j != seat && j != mate) {
                ahead = mine > match.Scores(j)[static_cast<std::size_t>(c)];
            }
        }
        if (ahead && (picks.aheadColour < 0 || Chance(random, kHalf))) {
            picks.aheadColour = c;
        }
    }
    // A tie for the smallest minimum still counts as lowest, so several seats can have a bottom
    // colour at once. When another seat stands lower the pick is -1, which ChooseStrategicMove
    // reads as leave to hinder others late in the match.
    bool lowest = true;
    for (int j = 0; j < seats; ++j) {
        lowest = lowest && (j == seat || minimum[static_cast<std::size_t>(j)] >=
                                             minimum[static_cast<std::size_t>(seat)]);
    }
    picks.bottomColour = lowest ? LowestColour(self) : -1;
    return picks;
}

// The lowest colour of the seat just above the one on turn in standing
// (just below when it is the strongest); -1 alone.
int TargetColour(const SimMatch& match) {
    const int seats = match.SeatCount();
    if (seats <= 1) {
        return -1;
    }
    // Only the first `seats` entries are sorted, weakest seat first. The stable sort leaves equal
    // seats in seat order, so the result needs no draw.
    std::array<int, 4> ranking{0, 1, 2, 3};
    std::stable_sort(ranking.begin(), ranking.begin() + seats, [&match](int a, int b) {
        return Ascending(match.Scores(a)) < Ascending(match.Scores(b));
    });
    const int seat = match.CurrentSeat();
    const int q = static_cast<int>(std::find(ranking.begin(), ranking.begin() + seats, seat) -
                                   ranking.begin());
    // With the ranking 2, 0, 1 and seat 0 on turn, q is 1 and seat 1 is the target; for seat 1
    // itself, q + 1 is past the end and seat 0 is taken. The early return for a single seat is
    // what keeps q - 1 in range.
    const int other = q + 1 < seats ? ranking[static_cast<std::size_t>(q + 1)]
                                    : ranking[static_cast<std::size_t>(q - 1)];
    return LowestColour(match.Scores(other));
}

bool IsCellOf(const SimMove& move, int cell) {
    return cell == move.cell1 || cell == move.cell2;
}

}  // namespace

// A run above zero marks a cell as next to the colour, so a colour with no half on the board is
// not open. FreeAround makes sure that the token's other half has room as well.
bool ColourOpen(const SimMatch& match, int colour) {
    for (int i = 0; i < match.AreaSize(); ++i) {
        const int cell = match.AreaCells()[static_cast<std::size_t>(i)];
        if (match.IsFree(cell) && match.RunAt(cell, colour) > 0 && match.FreeAround(cell) > 0) {
            return true;
        }
    }
    return false;
}

// Each such cell is marked once, however many halves of the colour it touches. The marks let After
// tell new liberties from those already in the count.
ColourLiberties::ColourLiberties(const SimMatch& match, int colour)
    : m_match(match), m_colour(colour) {
    for (int i = 0; i < match.AreaSize(); ++i) {
        const int cell = match.AreaCells()[static_cast<std::size_t>(i)];
        if (match.IsFree(cell) && match.RunAt(cell, colour) > 0) {
            m_is[static_cast<std::size_t>(cell)] = true;
            ++m_count;
        }
    }
}

int ColourLiberties::After(const SimMove& move) const {
    // With 5 liberties, a move that covers one of them and whose matching half opens two new cells
    // leaves 5 - 1 + 2 = 6.
    int after = m_count - (m_is[static_cast<std::size_t>(move.cell1)] ? 1 : 0) -
                (m_is[static_cast<std::size_t>(move.cell2)] ? 1 : 0);
    // Two halves with six neighbours each bound the list at 12. It is searched for duplicates
    // because adjacent cells share neighbours.
    std::array<int, 12> added{};
    int addedCount = 0;
    for (const auto& [cell, half] : {std::pair<int, int>{move.cell1, move.colour1},
                                     std::pair<int, int>{move.cell2, move.colour2}}) {
        if (half != m_colour) {
            continue;
        }
        for (const int step : SimMatch::kStep) {
            const int next = cell + step;
            // The move has not been played, so its own cells still read as free and must be left
            // out by hand.
            if (!m_match.IsFree(next) || IsCellOf(move, next) ||
                m_is[static_cast<std::size_t>(next)] ||
                std::find(added.begin(), added.begin() + addedCount, next) !=
                    added.begin() + addedCount) {
                continue;
            }
            added[static_cast<std::size_t>(addedCount++)] = next;
        }
    }
    return after + addedCount;
}

// Gathers the ends: free cells beside a free cell that touches the colour. Laying a token against
// the colour takes such a pair, so covering every end shuts it off. No ends at all means that it
// is closed already, and Closable stays true.
ColourClosure::ColourClosure(const SimMatch& match, int colour) : m_match(match), m_colour(colour) {
    m_closable = true;
    for (int i = 0; i < match.AreaSize() && m_closable; ++i) {
        const int x = match.AreaCells()[static_cast<std::size_t>(i)];
        if (!match.IsFree(x) || match.RunAt(x, colour) == 0) {
            continue;
        }
        for (const int step : SimMatch::kStep) {
            const int y = x + step;
            if (!match.IsFree(y) || std::find(m_ends.begin(), m_ends.begin() + m_endCount, y) !=
                                        m_ends.begin() + m_endCount) {
                continue;
            }
            // A token covers two cells, so a third distinct end settles that one move cannot close
            // the colour. Clearing the flag also stops the outer loop.
            if (m_endCount == 2) {
                m_closable = false;
                break;
            }
            m_ends[static_cast<std::size_t>(m_endCount++)] = y;
        }
    }
    // Two ends: one token covers both when they are a pair of the colour's
    // (one of them next to it).
    if (m_closable && m_endCount == 2) {
        const bool adjacent = std::find(SimMatch::kStep.begin(), SimMatch::kStep.end(),
                                        m_ends[1] - m_ends[0]) != SimMatch::kStep.end();
        m_closable =
            adjacent && (match.RunAt(m_ends[0], colour) > 0 || match.RunAt(m_ends[1], colour) > 0);
    }
}

// When there are no ends the first loop lets every move pass, and only the move's own halves of
// the colour can still open it.
bool ColourClosure::ClosedAfter(const SimMove& move) const {
    for (int e = 0; e < m_endCount; ++e) {
        if (!IsCellOf(move, m_ends[static_cast<std::size_t>(e)])) {
            return false;
        }
    }
    for (const auto& [cell, half] : {std::pair<int, int>{move.cell1, move.colour1},
                                     std::pair<int, int>{move.cell2, move.colour2}}) {
        if (half != m_colour) {
            continue;
        }
        // The move's own cells count as free here, as the levels' trial
        // keeps their kind: a partner half with a free neighbour keeps the
        // colour open.
        for (const int step : SimMatch::kStep) {
            const int x = cell + step;
            if (!m_match.IsFree(x)) {
                continue;
            }
            for (const int next : SimMatch::kStep) {
                if (m_match.IsFree(x + next) && !IsCellOf(move, x + next)) {
                    return false;
                }
            }
        }
    }
    return true;
}

namespace {

// The best candidate that `keep` lets through; false when none does.
template <typename Keep>
bool ChooseAmong(const SimMatch& match, FastRandom& random, Keep&& keep, SimMove& move) {
    // Ties are settled while the candidates go by: the k-th equal one replaces the choice with
    // chance 1/k. Of three, the last wins 1/3 of the time and the first survives 1/2 * 2/3 = 1/3.
    // Testing the value first spares `keep` the candidates that could not win.
    const PolicyWeights weights = WeightsFor(match, match.CurrentSeat());
    // Starting below zero lets a candidate worth 0 be chosen, and a result of 0 or more shows that
    // one was found.
    std::int32_t best = -1;
    std::uint32_t ties = 0;
    ForEachCandidate(match, weights, [&](const SimMove& candidate, std::int32_t value) {
        if (value < best || !keep(candidate)) {
            return;
        }
        if (value > best) {
            best = value;
            ties = 1;
            move = candidate;
        } else if (random.Below(++ties) == 0) {
            move = candidate;
        }
    });
    return best >= 0;
}

// Checking whether one token can close the colour at all saves a pass over the candidates when
// none could.
bool CloseColour(const SimMatch& match, int colour, FastRandom& random, SimMove& move) {
    const ColourClosure closure(match, colour);
    if (!closure.Closable()) {
        return false;
    }
    return ChooseAmong(
        match, random, [&](const SimMove& m) { return closure.ClosedAfter(m); }, move);
}

}  // namespace

bool ChooseStrategicMove(const SimMatch& match, FastRandom& random, SimMove& move) {
    const Picks picks = PickColours(match, random);
    const int seat = match.CurrentSeat();
    const bool late = match.Round() >= 14;
    // A rule that pushes a colour returns this result even when it is false: the bonus changes
    // only values, not which candidates exist, so later rules would find no move either.
    const auto greedy = [&](int bonusColour) {
        return ChooseGreedyMove(match, WeightsFor(match, seat, bonusColour), random, move);
    };
    if (late && picks.bottomColour >= 0 && ColourOpen(match, picks.bottomColour)) {
        return greedy(picks.bottomColour);
    }
    // Reached only when another seat stands lower. If no candidate leaves the target strictly
    // fewer liberties, the rules below still get their turn.
    if (late && picks.bottomColour < 0) {
        const int target = TargetColour(match);
        if (target >= 0 && ColourOpen(match, target)) {
            const ColourLiberties liberties(match, target);
            const auto cuts = [&](const SimMove& m) {
                return liberties.After(m) < liberties.Before();
            };
            if (ChooseAmong(match, random, cuts, move)) {
                return true;
            }
        }
    }
    if (picks.behindColour >= 0 && ColourOpen(match, picks.behindColour)) {
        return greedy(picks.behindColour);
    }
    if (picks.aheadColour >= 0 && CloseColour(match, picks.aheadColour, random, move)) {
        return true;
    }
    if (picks.leaderSeat != seat && CloseColour(match, picks.leaderColour, random, move)) {
        return true;
    }
    return greedy(-1);
}

}  // namespace hexalume
