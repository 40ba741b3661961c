/*
 * Decides a placement or an exchange answer by playing whole matches on randomly dealt worlds.
 * Both entry points fill m_candidates and hand it to Race, which returns an index into that list.
 * In each round Race copies the known match, deals the unseen tokens into it, lets the remaining
 * candidates start their turn through Begin and play out, and values the ends with Outcome. The
 * sums and alive flags live in the candidates, so the list must be filled afresh before each Race.
 * The report and the work arrays are members too, so one object can serve only one decision at a
 * time.
 */
#include "opponent/LevelFour.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "opponent/RolloutPolicy.h"
#include "rules/Board.h"

namespace hexalume {
namespace {

// The placements kept for the rollouts, best greedy value first: more would
// spread the rollouts of the early decisions too thin.
constexpr std::size_t kMostCandidates = 12;
// Rounds every candidate plays before any is dropped.
constexpr int kFirstRounds = 8;
// A candidate is dropped once the leader is ahead of it by this many
// standard errors of their paired difference.
constexpr double kDropMargin = 2.0;
// Weight of the weakest colour's margin next to the first place.
constexpr double kMarginWeight = 0.1;

using Clock = std::chrono::steady_clock;

// Ascending order makes array comparison look at the weakest colour first and at the next one only
// on a tie: lowest scores 3 and 9 rank above 3 and 8, whatever the rest. Outcome ranks the seats
// this way.
std::array<std::int8_t, 6> Sorted(const std::array<std::int8_t, 6>& scores) {
    std::array<std::int8_t, 6> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace

// Numbers the unordered colour pairs row by row from 0 to 20. Colours 2 and 4, in either order,
// give 12 - 1 + 2 = 13. ColoursOfKind undoes this numbering, so the two must change together.
int TokenKindOf(int colourA, int colourB) {
    const int low = std::min(colourA, colourB);
    const int high = std::max(colourA, colourB);
    // Kinds before row `low`: 6 + 5 + ... over the rows above it.
    return low * 6 - low * (low - 1) / 2 + (high - low);
}

std::array<int, 2> ColoursOfKind(int kind) {
    int low = 0;
    // Row `low` holds 6 - low kinds, and each pass strips one row: 13 becomes 7, then 2, which
    // fits in row 2 and gives colours 2 and 4.
    while (kind >= 6 - low) {
        kind -= 6 - low;
        ++low;
    }
    return {low, low + kind};
}

SimMatch LevelFour::KnownPart(const SeatView& view) {
    SimMatch match;
    match.SetBoard(view.fields);
    match.SetSeats(view.seatCount, view.mode);
    match.SetTurn(view.seat, view.round, view.bonusCounter);
    for (int seat = 0; seat < view.seatCount; ++seat) {
        match.SetScores(seat, view.scores[static_cast<std::size_t>(seat)]);
    }
    for (int slot = 0; slot < match.Capacity(); ++slot) {
        const Token token = view.rack[static_cast<std::size_t>(slot)];
        if (token.IsToken()) {
            match.SetRackSlot(view.seat, slot,
                              {static_cast<std::int8_t>(token.a - kFirstColourValue),
                               static_cast<std::int8_t>(token.b - kFirstColourValue)});
        }
    }
    return match;
}

void LevelFour::DealWorld(const SeatView& view, SimMatch& world, FastRandom& random) {
    std::array<SimToken, SimMatch::kMostBag> unseen{};
    int count = 0;
    for (int kind = 0; kind < kTokenKinds; ++kind) {
        const std::array<int, 2> colours = ColoursOfKind(kind);
        // The second test keeps the array in bounds; copies beyond kMostBag would not enter the
        // world.
        for (int copy = 0;
             copy < view.unseen[static_cast<std::size_t>(kind)] && count < SimMatch::kMostBag;
             ++copy) {
            unseen[static_cast<std::size_t>(count++)] = {static_cast<std::int8_t>(colours[0]),
                                                         static_cast<std::int8_t>(colours[1])};
        }
    }
    // Fisher-Yates shuffle: each position from the end swaps with one at or below it. The racks
    // and then the bag take consecutive tokens from this one order, so no unseen token is dealt
    // twice.
    for (int i = count - 1; i > 0; --i) {
        const auto j = random.Below(static_cast<std::uint32_t>(i + 1));
        std::swap(unseen[static_cast<std::size_t>(i)], unseen[j]);
    }
    int next = 0;
    for (int seat = 0; seat < view.seatCount; ++seat) {
        if (seat == view.seat) {
            continue;
        }
        const int tokens =
            std::min(view.rackTokens[static_cast<std::size_t>(seat)], world.Capacity());
        for (int slot = 0; slot < tokens && next < count; ++slot) {
            world.SetRackSlot(seat, slot, unseen[static_cast<std::size_t>(next++)]);
        }
    }
    world.ClearBag();
    while (next < count) {
        world.AddToBag(unseen[static_cast<std::size_t>(next++)]);
    }
}

double LevelFour::Outcome(const SimMatch& match, int seat) {
    const auto own = Sorted(match.Scores(seat));
    // With a maximum of 36, sorted scores that start 10, 12, 15 give (10 + 1.2 + 0.15) / 36, about
    // 0.32.
    if (match.SeatCount() == 1) {
        // Alone: the weakest colour first, the next ones a little.
        return (own[0] + own[1] / 10.0 + own[2] / 100.0) / match.Maximum();
    }
    // The partner sits two seats on and is left out below, so it can neither take the first place
    // away nor set the margin.
    const int mate = match.IsTeam() ? (seat + 2) % 4 : -1;
    bool first = true;
    std::array<std::int8_t, 6> best{};
    bool anyOther = false;
    for (int other = 0; other < match.SeatCount(); ++other) {
        if (other == seat || other == mate) {
            continue;
        }
        const auto theirs = Sorted(match.Scores(other));
        // Only a strictly better standing costs the first place; an equal one shares it.
        first = first && !(theirs > own);
        if (!anyOther || theirs > best) {
            best = theirs;
            anyOther = true;
        }
    }
    // A weakest colour of 12 against 9 with a maximum of 18 gives 3 / 18, so a first place is then
    // worth about 1.017. With scores from 0 to the maximum this term stays within 0.1 and cannot
    // outweigh the place itself.
    const double margin = anyOther ? (own[0] - best[0]) / static_cast<double>(match.Maximum()) : 0;
    return (first ? 1.0 : 0.0) + kMarginWeight * margin;
}

void LevelFour::Begin(const Candidate& candidate, SimMatch& sim, DrawSource& draws) {
    // A candidate that only answers an open offer has no move, so it joins the turn at the offer.
    // The stored answer matters only there: a normal end refills whatever `exchange` says, and a
    // declined offer refills too.
    const TurnEnd end = candidate.places ? sim.Place(candidate.move) : TurnEnd::ExchangeOffered;
    if (end == TurnEnd::ExchangeOffered && candidate.exchange) {
        sim.Exchange(draws);
    } else if (end == TurnEnd::ExchangeOffered || end == TurnEnd::Normal) {
        sim.Refill(draws);
    }
}

int LevelFour::Race(const SeatView& view, std::uint64_t seed) {
    const Clock::time_point start = Clock::now();
    const std::size_t n = m_candidates.size();
    m_report = {static_cast<int>(n), 0, 0.0};
    // A single candidate needs no comparison, so it costs no rollouts.
    if (n <= 1) {
        m_report.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return 0;
    }
    const bool fixed = m_limits.rollouts > 0;
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double, std::milli>(m_limits.budgetMs));
    bool outOfTime = false;
    // Once the deadline has passed the flag stays set, so the playout that polls this and the loop
    // around it agree that time is up. A fixed number of rollouts never reads the clock.
    const auto inTime = [&]() {
        if (!fixed && Clock::now() >= deadline) {
            outOfTime = true;
        }
        return !outOfTime;
    };

    // Every candidate still in the race has played every round so far: the
    // sums over rounds of each value, its square and each pair's product
    // give the paired differences without keeping the rounds.
    m_row.assign(n, 0.0);
    m_cross.assign(n * n, 0.0);
    const SimMatch known = KnownPart(view);
    FastRandom master(seed);
    int rounds = 0;
    int alive = static_cast<int>(n);
    bool stop = false;
    while (!stop) {
        SimMatch world = known;
        // The dealer has a generator of its own, so the number of draws a deal takes does not
        // shift the seeds of later rounds.
        FastRandom dealer(master.Next64());
        DealWorld(view, world, dealer);
        const std::uint64_t playSeed = master.Next64();
        bool complete = true;
        for (std::size_t j = 0; j < n && !stop; ++j) {
            Candidate& candidate = m_candidates[j];
            if (!candidate.alive) {
                continue;
            }
            SimMatch sim = world;
            // Each candidate restarts from the same seed on its own copy of the world. Sharing one
            // running generator would give later candidates other draws and spoil the paired
            // comparison.
            FastRandom random(playSeed);
            FastDraws draws(random);
            Begin(candidate, sim, draws);
            // A playout cut short by its step limit (never under the rules)
            // counts as its standing.
            PlayOut(sim, view.seat, random, inTime);
            // An interrupted playout is thrown away before it reaches the sums, as its standing is
            // not a final one.
            if (outOfTime) {
                complete = false;
                break;
            }
            const double value = Outcome(sim, view.seat);
            candidate.sum += value;
            candidate.squares += value * value;
            ++candidate.count;
            m_row[j] = value;
            ++m_report.rollouts;
            // The limit may fall in the middle of a round. The round still counts as complete when
            // every candidate after this one has already been dropped.
            if (fixed ? m_report.rollouts >= m_limits.rollouts : !inTime()) {
                stop = true;
                for (std::size_t k = j + 1; k < n; ++k) {
                    complete = complete && !m_candidates[k].alive;
                }
            }
        }
        // An incomplete round must not enter the pair sums, since some entries of m_row would be
        // left from an earlier round. The values already added to single candidates stay, matched
        // by their own counts.
        if (!complete) {
            break;
        }
        ++rounds;
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = a + 1; b < n && m_candidates[a].alive; ++b) {
                if (m_candidates[b].alive) {
                    m_cross[a * n + b] += m_row[a] * m_row[b];
                }
            }
        }
        // At least eight rounds also keep the divisor rounds - 1 below well above zero.
        if (rounds < kFirstRounds || stop) {
            continue;
        }
        // Drop whatever the leader beats clearly on the same worlds.
        std::size_t leader = 0;
        double leaderMean = -1e9;
        for (std::size_t j = 0; j < n; ++j) {
            const Candidate& c = m_candidates[j];
            if (c.alive && c.sum / rounds > leaderMean) {
                leaderMean = c.sum / rounds;
                leader = j;
            }
        }
        const Candidate& top = m_candidates[leader];
        for (std::size_t j = 0; j < n; ++j) {
            Candidate& c = m_candidates[j];
            if (j == leader || !c.alive) {
                continue;
            }
            // Only the half with the smaller index first is filled, hence the ordering of the two
            // indices.
            const double cross = m_cross[std::min(j, leader) * n + std::max(j, leader)];
            const double mean = (top.sum - c.sum) / rounds;
            // The mean of (leader - candidate) squared, expanded into the three stored sums.
            // Rounding can push the variance slightly below zero, which the next line clamps
            // before the square root.
            const double meanSquare = (top.squares - 2.0 * cross + c.squares) / rounds;
            const double variance = std::max(0.0, meanSquare - mean * mean);
            // If the leader is ahead by 1 in four of eight rounds and level in the others, the
            // mean is 0.5, the variance 0.25 and twice the standard error about 0.38, so the
            // candidate goes. Ahead in two of eight, 0.25 against about 0.33 keeps it. Identical
            // results give 0 > 0 and stay.
            if (mean > kDropMargin * std::sqrt(variance / (rounds - 1))) {
                c.alive = false;
                --alive;
            }
        }
        stop = alive <= 1;
    }

    std::size_t best = 0;
    double bestMean = -1e9;
    for (std::size_t j = 0; j < n; ++j) {
        const Candidate& c = m_candidates[j];
        // Means use each candidate's own count, as a last partial round may have served only some.
        // Without any finished rollout all tie at -1e8 and the first in the list wins.
        const double mean = c.count > 0 ? c.sum / c.count : -1e8;
        if (c.alive && mean > bestMean) {
            bestMean = mean;
            best = j;
        }
    }
    m_report.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return static_cast<int>(best);
}

PlacementChoice LevelFour::ChoosePlacement(const SeatView& view, std::uint64_t seed) {
    const SimMatch known = KnownPart(view);
    const PolicyWeights weights = WeightsFor(known, view.seat);
    struct Scored {
        SimMove move;
        std::int32_t value;
    };
    std::vector<Scored> all;
    ForEachCandidate(known, weights, [&](const SimMove& move, std::int32_t value) {
        all.push_back({move, value});
    });
    if (all.empty()) {
        m_report = {};
        return {};
    }
    // Equal values in random order, so that the cut does not favour one
    // corner of the board.
    FastRandom order(seed ^ 0x5DEECE66Dull);
    for (std::size_t i = all.size() - 1; i > 0; --i) {
        std::swap(all[i], all[order.Below(static_cast<std::uint32_t>(i + 1))]);
    }
    // The sort must be stable, or it could undo the random order just given to equal values.
    std::stable_sort(all.begin(), all.end(),
                     [](const Scored& a, const Scored& b) { return a.value > b.value; });
    m_candidates.clear();
    for (std::size_t i = 0; i < all.size() && i < kMostCandidates; ++i) {
        Candidate candidate;
        candidate.move = all[i].move;
        // The turn end needs no hidden token: placing draws nothing.
        SimMatch probe = known;
        // The end is found once on a throwaway copy, to see whether the answer to an offer has to
        // be searched as well. Such a placement takes two entries, so the list can grow to twice
        // kMostCandidates.
        candidate.end = probe.Place(candidate.move);
        m_candidates.push_back(candidate);
        if (candidate.end == TurnEnd::ExchangeOffered) {
            candidate.exchange = false;
            m_candidates.push_back(candidate);
        }
    }
    const Candidate& winner = m_candidates[static_cast<std::size_t>(Race(view, seed))];
    const SimMove chosen = winner.move;

    const Token token = view.rack[static_cast<std::size_t>(chosen.slot)];
    int first = SimMatch::FieldOfCell(chosen.cell1);
    int second = SimMatch::FieldOfCell(chosen.cell2);
    // The caller wants the field of half A first, but the move may have laid half B on cell 1.
    // With two equal colours either order describes the same placement.
    if (token.a - kFirstColourValue != chosen.colour1) {
        std::swap(first, second);
    }
    return {chosen.slot, first, Board::DirectionTo(first, second), winner.exchange};
}

bool LevelFour::ChooseExchange(const SeatView& view, std::uint64_t seed) {
    m_candidates.clear();
    // Exchanging comes first, so it is the answer on a tie or when time runs out before any
    // rollout ends.
    for (const bool exchange : {true, false}) {
        Candidate candidate;
        candidate.places = false;
        candidate.exchange = exchange;
        m_candidates.push_back(candidate);
    }
    return m_candidates[static_cast<std::size_t>(Race(view, seed))].exchange;
}

}  // namespace hexalume
