/*
 * Computes a computer seat's move for one turn in a direct way, by scanning the whole grid and
 * copying it for trials. DecideTurn lists the free cell pairs, turns them into candidate moves
 * with capped gains, lets the rules of the level pick one and falls back to a random candidate if
 * they pick none. The number and order of random draws are part of the result, so moving a draw or
 * skipping one changes later choices. Grid colours run from 1 to 6 with 0 for none, while tokens,
 * gains and scores use indexes 0 to 5.
 */
#include "ReferenceDecision.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "opponent/RandomDraws.h"

namespace hexalume::reference {

namespace {

int Nb(int p, int d) {
    return NeighbourCell(p, d);
}
// A negative cell, reached by stepping over the edge, reads as kind 0 here and as uncoloured in
// Col, so neighbour lookups need no test of their own.
int Kind(const SearchGrid& g, int p) {
    return p < 0 ? 0 : g.kinds[static_cast<std::size_t>(p)];
}
int Col(const SearchGrid& g, int p) {
    return p < 0 ? 0 : g.colours[static_cast<std::size_t>(p)];
}
// Only the colour changes, not the kind: a trial half stays distinct from a kind-4 cell, which
// RunLength relies on. The cell must not be negative.
void SetCol(SearchGrid& g, int p, int c) {
    g.colours[static_cast<std::size_t>(p)] = c;
}

// Kinds 1 to n - 1 are open to n seats: kind 1 for two seats, kinds 1 to 3 for four. A single seat
// plays by the two-seat limit. Colour is not looked at, so callers test it themselves.
bool Playable(const SearchGrid& g, int seatCount, int p) {
    const int n = seatCount == 1 ? 2 : seatCount;
    return Kind(g, p) >= 1 && Kind(g, p) < n;
}

// A point is worth more on a low score: 20 at 0, 5 at 4, 1 from 8 to 17 and nothing at 18. Scores
// outside the table, possible under a higher cap, count 1.
int Weight(int s) {
    const int table[19] = {20, 12, 8, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    return s >= 0 && s <= 18 ? table[s] : 1;
}

// bonus: colour index or -1.
int MoveValue(const Position& pos, const CandidateMove& m, int bonus) {
    int sum = 0;
    for (int c = 0; c < 6; ++c) {
        const int term = m.gains[static_cast<std::size_t>(c)] *
                         Weight(pos.Self().scores[static_cast<std::size_t>(c)]);
        if (c == bonus) {
            // The bonus term is truncated before it is added: a gain of 3 on a score of 4 gives 3
            // * 5 = 15, and with the bonus 26 instead of 26.25.
            sum += static_cast<int>(std::trunc(term * 1.75));
        } else {
            sum += term;
        }
    }
    return sum;
}

// Walks the list once and keeps the best value that also passes AcceptMove. The list must not be
// empty; its first move is the answer if no contender is accepted. The result points into the
// list, which has to outlive it.
const CandidateMove* SelectBest(const Position& pos, const std::vector<CandidateMove>& list,
                                int bonus, Random& random) {
    const CandidateMove* best = &list[0];
    int bestValue = 0;
    for (const CandidateMove& m : list) {
        const int v = MoveValue(pos, m, bonus);
        bool contender = false;
        if (v > bestValue) {
            // A chance of 1 passes on every draw, yet the draw has to be made to keep the
            // generator in step.
            contender = Chance(random, 1.0f);
        } else if (v == bestValue) {
            contender = Chance(random, 0.5f);
        }
        // AcceptMove draws too, so it may run for contenders only. A rejected move leaves
        // bestValue as it was, and a later, weaker move can still win.
        if (contender && reference::AcceptMove(pos, m, random)) {
            best = &m;
            bestValue = v;
        }
    }
    return best;
}

int SumOver(const CandidateMove& m, const std::vector<int>& colours) {
    int sum = 0;
    for (int c : colours)
        sum += m.gains[static_cast<std::size_t>(c)];
    return sum;
}

int Total(const CandidateMove& m) {
    int sum = 0;
    for (int g : m.gains)
        sum += g;
    return sum;
}

// Ranks moves by their gain on the seat's lowest colours, then by total gain. A better low gain is
// taken only with chance 0.2, so a strong move is often passed over. Returns null for an empty
// list or when nothing was taken, which sends DecideTurn to its random fallback.
const CandidateMove* LowestFirst(const std::vector<CandidateMove>& list,
                                 const std::vector<int>& lowest, Random& random) {
    const CandidateMove* best = nullptr;
    int bestLow = 0;
    int bestTotal = 0;
    for (const CandidateMove& m : list) {
        const int low = SumOver(m, lowest);
        const int total = Total(m);
        bool take = false;
        if (low > bestLow) {
            take = Chance(random, 0.2f);
        } else if (low == bestLow) {
            if (total > bestTotal) {
                // Unlike the other two ways to take a move, this one uses no draw.
                take = true;
            } else if (total == bestTotal) {
                take = Chance(random, 0.5f);
            }
        }
        if (take) {
            best = &m;
            bestLow = low;
            bestTotal = total;
        }
    }
    return best;
}

// Starts from the first move, so unlike LowestFirst it does not return null, but the list must not
// be empty. A higher total is taken with chance 0.2, an equal one with 0.5.
const CandidateMove* TotalFirst(const std::vector<CandidateMove>& list, Random& random) {
    const CandidateMove* best = &list[0];
    int bestTotal = 0;
    for (const CandidateMove& m : list) {
        const int total = Total(m);
        bool take = false;
        if (total > bestTotal) {
            take = Chance(random, 0.2f);
        } else if (total == bestTotal) {
            take = Chance(random, 0.5f);
        }
        if (take) {
            best = &m;
            bestTotal = total;
        }
    }
    return best;
}

// Ascending order makes vector comparison rank seats by their lowest score first, then the next:
// 2, 9, 9 is below 3, 3, 3.
std::vector<int> Sorted(const SeatSummary& s) {
    std::vector<int> v(s.scores.begin(), s.scores.end());
    std::sort(v.begin(), v.end());
    return v;
}

int MinOf(const SeatSummary& s) {
    return *std::min_element(s.scores.begin(), s.scores.end());
}

// Gives a grid colour, index plus one, so that callers can use 0 for "no colour". Among equal lows
// the smallest index wins.
int LowestColourOf(const SeatSummary& s) {
    const int m = MinOf(s);
    for (int c = 0; c < 6; ++c) {
        if (s.scores[static_cast<std::size_t>(c)] == m)
            return c + 1;
    }
    return 0;
}

int LeaderSeat(const Position& pos, Random& random) {
    int best = 0;
    for (int i = 0; i < pos.seatCount; ++i) {
        const auto mine = Sorted(pos.seats[static_cast<std::size_t>(i)]);
        const auto theirs = Sorted(pos.seats[static_cast<std::size_t>(best)]);
        if (mine > theirs) {
            best = i;
        } else if (mine == theirs) {
            // Seat 0 is first compared with itself, so this draw happens at least once, even with
            // a single seat.
            if (Chance(random, 0.5f))
                best = i;
        }
    }
    return best;
}

// Works on a copy, so the position stays untouched. The two cells keep their kind: they count as
// coloured neighbours for new placements but add nothing to a run.
SearchGrid Trial(const SearchGrid& grid, const CandidateMove& m) {
    SearchGrid g = grid;
    SetCol(g, m.cell1, m.colour1 + 1);
    SetCol(g, m.cell2, m.colour2 + 1);
    return g;
}

// Tries its rules in a fixed order and returns from the first that applies. The filtered list
// belongs to the caller because the returned pointer may point into it; a local list would be gone
// on return.
const CandidateMove* StrongestRules(const Position& pos, const std::vector<CandidateMove>& all,
                                    Random& random, std::vector<CandidateMove>& filtered) {
    const SearchGrid& grid = pos.grid;
    const int n = pos.seatCount;
    const SeatSummary& me = pos.Self();
    const int mate = pos.TeamMate();

    const int leaderSeat = LeaderSeat(pos, random);
    const int leaderColour = LowestColourOf(pos.seats[static_cast<std::size_t>(leaderSeat)]);

    // Looks for a colour, as index plus one, that is below the lowest score of an opponent. The
    // first is taken without a draw, later ones replace it with chance 0.5. A score equal to
    // another seat's lowest, here including the team mate's, counts only while nothing is found,
    // with chance 0.75.
    int behind = 0;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < n; ++j) {
            if (j == pos.seat)
                continue;
            const SeatSummary& other = pos.seats[static_cast<std::size_t>(j)];
            if (j != mate && me.scores[static_cast<std::size_t>(i)] < MinOf(other)) {
                if (behind == 0) {
                    behind = i + 1;
                } else if (Chance(random, 0.5f)) {
                    behind = i + 1;
                }
            }
            if (me.scores[static_cast<std::size_t>(i)] == MinOf(other) && behind == 0) {
                if (Chance(random, 0.75f))
                    behind = i + 1;
            }
        }
    }

    // A colour qualifies if the seat is strictly above every opponent in it; the team mate is left
    // out. Later qualifying colours replace earlier ones with chance 0.5. With no opponents, all
    // six qualify.
    int ahead = 0;
    for (int i = 0; i < 6; ++i) {
        bool qualifies = true;
        for (int j = 0; j < n; ++j) {
            if (j == pos.seat || j == mate)
                continue;
            if (!(me.scores[static_cast<std::size_t>(i)] >
                  pos.seats[static_cast<std::size_t>(j)].scores[static_cast<std::size_t>(i)])) {
                qualifies = false;
            }
        }
        if (qualifies) {
            if (ahead == 0) {
                ahead = i + 1;
            } else if (Chance(random, 0.5f)) {
                ahead = i + 1;
            }
        }
    }

    // Stays set only if no other seat, team mate included, has a lower minimum; sharing the lowest
    // place keeps it.
    int bottom = LowestColourOf(me);
    for (int j = 0; j < n; ++j) {
        if (j != pos.seat && MinOf(pos.seats[static_cast<std::size_t>(j)]) < MinOf(me))
            bottom = 0;
    }

    bool goToRule3 = false;
    // Late in the match a seat in last place raises its lowest colour while that can still grow.
    // Once the colour is closed, the rules from "behind" on decide.
    if (pos.round >= 14 && bottom != 0) {
        if (!reference::ColourClosed(grid, n, bottom))
            return SelectBest(pos, all, bottom - 1, random);
        goToRule3 = true;
    }
    if (!goToRule3 && pos.round >= 14 && bottom == 0) {
        int target = 0;
        if (n > 1) {
            const std::vector<int> ranking = reference::RankSeats(pos);
            int q = 0;
            while (ranking[static_cast<std::size_t>(q)] != pos.seat)
                ++q;
            // The ranking runs from weakest to strongest, so this is the next stronger seat, or
            // the one just below for the strongest. With ranking 2, 0, 1, seat 0 aims at seat 1,
            // and seat 1 at seat 0.
            const int other = q == n - 1 ? ranking[static_cast<std::size_t>(q - 1)]
                                         : ranking[static_cast<std::size_t>(q + 1)];
            target = LowestColourOf(pos.seats[static_cast<std::size_t>(other)]);
        }
        if (target != 0 && !reference::ColourClosed(grid, n, target)) {
            filtered.clear();
            // Only moves that leave the target colour strictly fewer free neighbour cells are
            // kept. If none does, control goes on to the rules below.
            const int before = reference::Liberties(grid, n, target);
            for (const CandidateMove& m : all) {
                if (reference::Liberties(Trial(grid, m), n, target) < before)
                    filtered.push_back(m);
            }
            if (!filtered.empty())
                return SelectBest(pos, filtered, -1, random);
        }
    }
    if (behind != 0 && !reference::ColourClosed(grid, n, behind)) {
        return SelectBest(pos, all, behind - 1, random);
    }
    // The one-token test uses filler colours, not the seat's own tokens, so the candidates are
    // tested again and may all fail; then the next rule gets its turn.
    if (ahead != 0 && reference::ColourClosableByOneToken(grid, n, ahead)) {
        filtered.clear();
        for (const CandidateMove& m : all) {
            if (reference::ColourClosed(Trial(grid, m), n, ahead))
                filtered.push_back(m);
        }
        if (!filtered.empty())
            return SelectBest(pos, filtered, -1, random);
    }
    // The same blocking, aimed at the lowest colour of the leading seat, and pointless when the
    // deciding seat leads itself.
    if (leaderSeat != pos.seat && reference::ColourClosableByOneToken(grid, n, leaderColour)) {
        filtered.clear();
        for (const CandidateMove& m : all) {
            if (reference::ColourClosed(Trial(grid, m), n, leaderColour))
                filtered.push_back(m);
        }
        if (!filtered.empty())
            return SelectBest(pos, filtered, -1, random);
    }
    if (!all.empty())
        return SelectBest(pos, all, -1, random);
    return nullptr;
}

}  // namespace

// Lists each free pair from both ends, by ascending cell and then direction. Keep this order:
// candidate moves inherit it, and random picks and ties depend on it.
std::vector<CellPair> GeneratePlacements(const SearchGrid& grid, int seatCount) {
    std::vector<CellPair> pairs;
    for (int i = 0; i < kSearchCells; ++i) {
        if (!Playable(grid, seatCount, i) || Col(grid, i) != 0)
            continue;
        for (int d = 0; d < 6; ++d) {
            const int a = Nb(i, d);
            // One coloured cell next to either half is enough for contact.
            bool touches = false;
            for (int e = 0; e < 6; ++e) {
                if (Col(grid, Nb(i, e)) != 0 || Col(grid, Nb(a, e)) != 0)
                    touches = true;
            }
            if (!touches)
                continue;
            if (!Playable(grid, seatCount, a) || Col(grid, a) != 0)
                continue;
            if (grid.opening) {
                // In the opening, one half must also lie beside a kind-4 cell that has no coloured
                // cell around it. A single such cell allows the pair, even if another one nearby
                // is already touched.
                bool rule = false;
                for (const int end : {i, a}) {
                    for (int e = 0; e < 6; ++e) {
                        const int s = Nb(end, e);
                        if (Kind(grid, s) != 4)
                            continue;
                        bool anyColoured = false;
                        for (int f = 0; f < 6; ++f) {
                            if (Col(grid, Nb(s, f)) != 0)
                                anyColoured = true;
                        }
                        if (!anyColoured)
                            rule = true;
                    }
                }
                if (!rule)
                    continue;
            }
            pairs.push_back({i, a});
        }
    }
    return pairs;
}

// Counts the cells of a's colour in unbroken lines out from a, which is not counted itself. A line
// ends at another colour, at b or at a cell that is not kind 4, so lines of 2 and 1 give 3.
int RunLength(const SearchGrid& grid, int a, int b) {
    const int c = Col(grid, a);
    int sum = 0;
    for (int d = 0; d < 6; ++d) {
        int p = Nb(a, d);
        while (p >= 0 && Kind(grid, p) == 4 && p != b && Col(grid, p) == c) {
            ++sum;
            p = Nb(p, d);
        }
    }
    return sum;
}

// Both cells must already carry a colour from 1 to 6, as the entry is the colour minus one. Halves
// of one colour share an entry, so their runs are added rather than overwritten.
Gains PlacementGains(const SearchGrid& grid, int a, int b) {
    Gains gains{};
    const int ca = Col(grid, a);
    const int cb = Col(grid, b);
    if (ca == cb) {
        gains[static_cast<std::size_t>(ca - 1)] =
            reference::RunLength(grid, a, b) + reference::RunLength(grid, b, a);
    } else {
        gains[static_cast<std::size_t>(ca - 1)] = reference::RunLength(grid, a, b);
        gains[static_cast<std::size_t>(cb - 1)] = reference::RunLength(grid, b, a);
    }
    return gains;
}

std::vector<CandidateMove> GenerateMoves(const SeatSummary& self, const SearchGrid& grid,
                                         int seatCount, int cap) {
    std::vector<CandidateMove> list;
    SearchGrid g = grid;
    // Cuts a gain down to what the track still has room for: score 17, gain 4 and cap 18 leave 1.
    auto capped = [&](Gains gains) {
        for (std::size_t c = 0; c < 6; ++c) {
            if (self.scores[c] + gains[c] >= cap)
                gains[c] = cap - self.scores[c];
        }
        return gains;
    };
    for (const CellPair& pair : reference::GeneratePlacements(grid, seatCount)) {
        const int i = pair.cell1;
        const int a = pair.cell2;
        for (int s = 0; s < 6; ++s) {
            const int A = self.firstColours[static_cast<std::size_t>(s)];
            const int B = self.secondColours[static_cast<std::size_t>(s)];
            // A negative first colour marks an empty slot.
            if (A < 0)
                continue;
            SetCol(g, i, A + 1);
            SetCol(g, a, B + 1);
            list.push_back({s, i, a, A, B, capped(reference::PlacementGains(g, i, a))});
            SetCol(g, i, B + 1);
            SetCol(g, a, A + 1);
            list.push_back({s, i, a, B, A, capped(reference::PlacementGains(g, i, a))});
            // Generated pairs are uncoloured, so setting 0 restores the grid for the next token.
            SetCol(g, i, 0);
            SetCol(g, a, 0);
        }
    }
    return list;
}

// Finds the highest weighted gain the seat could reach with its tokens on the given pairs, 0 if
// there is none. Gains are not capped here. The pairs may come from a different state than the
// grid, which AcceptMove uses.
int OpponentPotential(const SeatSummary& seat, const std::vector<CellPair>& pairs,
                      const SearchGrid& grid) {
    SearchGrid g = grid;
    int best = 0;
    auto value = [&](int c1, int c2) {
        const Gains gains = reference::PlacementGains(g, c1, c2);
        int v = 0;
        for (std::size_t c = 0; c < 6; ++c)
            v += gains[c] * Weight(seat.scores[c]);
        return v;
    };
    for (const CellPair& pair : pairs) {
        for (int s = 0; s < 6; ++s) {
            const int A = seat.firstColours[static_cast<std::size_t>(s)];
            const int B = seat.secondColours[static_cast<std::size_t>(s)];
            if (A < 0)
                continue;
            SetCol(g, pair.cell1, A + 1);
            SetCol(g, pair.cell2, B + 1);
            best = std::max(best, value(pair.cell1, pair.cell2));
            SetCol(g, pair.cell1, B + 1);
            SetCol(g, pair.cell2, A + 1);
            best = std::max(best, value(pair.cell1, pair.cell2));
            SetCol(g, pair.cell1, 0);
            SetCol(g, pair.cell2, 0);
        }
    }
    return best;
}

// Compares what each opponent could reach before and after the move, with both values taken on the
// trial grid and only the pair lists differing. An opponent counts 1, or 2 if the move lowers its
// best. Two opponents among four seats, neither lowered, give p = 2/3; one opponent of two seats
// gives 1 or 2, which passes but still draws.
bool AcceptMove(const Position& pos, const CandidateMove& m, Random& random) {
    const std::vector<CellPair> l0 = reference::GeneratePlacements(pos.grid, pos.seatCount);
    const SearchGrid g = Trial(pos.grid, m);
    const std::vector<CellPair> l1 = reference::GeneratePlacements(g, pos.seatCount);
    int count = 0;
    for (int j = 0; j < pos.seatCount; ++j) {
        if (j == pos.seat || j == pos.TeamMate())
            continue;
        const SeatSummary& seat = pos.seats[static_cast<std::size_t>(j)];
        const int a = reference::OpponentPotential(seat, l0, g);
        const int b = reference::OpponentPotential(seat, l1, g);
        count += 1;
        if (a > b)
            count += 1;
    }
    // No seat besides the deciding one: p counts as 1.
    const float p = pos.seatCount == 1
                        ? 1.0f
                        : static_cast<float>(count) / static_cast<float>(pos.seatCount - 1);
    return Chance(random, p);
}

// A colour is open if one of its cells has a playable neighbour that in turn has a playable,
// uncoloured neighbour. A colour missing from the grid therefore counts as closed.
bool ColourClosed(const SearchGrid& grid, int seatCount, int colour) {
    for (int p = 0; p < kSearchCells; ++p) {
        if (Col(grid, p) != colour)
            continue;
        for (int j = 0; j < 6; ++j) {
            const int x = Nb(p, j);
            for (int k = 0; k < 6; ++k) {
                const int y = Nb(x, k);
                if (x >= 0 && y >= 0 && Playable(grid, seatCount, x) &&
                    Playable(grid, seatCount, y) && Col(grid, y) == 0) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Lays a neutral token on each spot that keeps the colour open, one at a time, and asks whether
// that closes it. An already closed colour counts as closable.
bool ColourClosableByOneToken(const SearchGrid& grid, int seatCount, int colour) {
    if (reference::ColourClosed(grid, seatCount, colour))
        return true;
    // The filler must differ from the tested colour, or it would extend it: 3 gives 4, and 6 wraps
    // to 1.
    const int filler = (colour % 6) + 1;
    SearchGrid g = grid;
    for (int p = 0; p < kSearchCells; ++p) {
        if (Col(grid, p) != colour)
            continue;
        for (int j = 0; j < 6; ++j) {
            const int x = Nb(p, j);
            for (int k = 0; k < 6; ++k) {
                const int y = Nb(x, k);
                if (x >= 0 && y >= 0 && Playable(g, seatCount, x) && Playable(g, seatCount, y) &&
                    Col(g, y) == 0) {
                    SetCol(g, x, filler);
                    SetCol(g, y, filler);
                    const bool closed = reference::ColourClosed(g, seatCount, colour);
                    SetCol(g, x, 0);
                    SetCol(g, y, 0);
                    if (closed)
                        return true;
                }
            }
        }
    }
    return false;
}

int Liberties(const SearchGrid& grid, int seatCount, int colour) {
    // A set, so that a free cell beside two cells of the colour counts once.
    std::set<int> cells;
    for (int p = 0; p < kSearchCells; ++p) {
        if (Col(grid, p) != colour)
            continue;
        for (int d = 0; d < 6; ++d) {
            const int z = Nb(p, d);
            if (z >= 0 && Col(grid, z) == 0 && Playable(grid, seatCount, z))
                cells.insert(z);
        }
    }
    return static_cast<int>(cells.size());
}

// Repeatedly the first unranked seat that no unranked seat is below, so that
// equal standings keep seat order.
std::vector<int> RankSeats(const Position& pos) {
    // The result runs from weakest to strongest, which the choice of a target in StrongestRules
    // depends on.
    std::vector<int> ranking;
    std::vector<bool> ranked(static_cast<std::size_t>(pos.seatCount), false);
    for (int round = 0; round < pos.seatCount; ++round) {
        for (int b = 0; b < pos.seatCount; ++b) {
            if (ranked[static_cast<std::size_t>(b)]) {
                continue;
            }
            bool smallerExists = false;
            for (int o = 0; o < pos.seatCount; ++o) {
                if (o != b && !ranked[static_cast<std::size_t>(o)] &&
                    Sorted(pos.seats[static_cast<std::size_t>(o)]) <
                        Sorted(pos.seats[static_cast<std::size_t>(b)])) {
                    smallerExists = true;
                }
            }
            if (!smallerExists) {
                ranking.push_back(b);
                ranked[static_cast<std::size_t>(b)] = true;
                // One seat per round; the next round starts again from seat 0, since a seat passed
                // over may now be the lowest left.
                break;
            }
        }
    }
    return ranking;
}

std::optional<CandidateMove> DecideTurn(int level, const Position& pos, Random& random) {
    // Drawn at every level and before the list is checked, although only level 1 uses it.
    int strategy = RandomRange(random, 3, 0);
    const std::vector<CandidateMove> list =
        reference::GenerateMoves(pos.Self(), pos.grid, pos.seatCount, pos.Cap());
    if (list.empty())
        return std::nullopt;

    std::vector<int> lowest;
    for (int c = 0; c < 6; ++c) {
        if (pos.Self().scores[static_cast<std::size_t>(c)] == MinOf(pos.Self()))
            lowest.push_back(c);
    }
    std::vector<CandidateMove> filtered;
    const CandidateMove* chosen = nullptr;
    if (level == 1) {
        // A 3 is drawn again as 1 to 3 and shifted down, leaving strategies 0 to 2.
        if (strategy == 3)
            strategy = RandomRange(random, 3, 1) - 1;
        if (strategy == 0) {
            chosen = LowestFirst(list, lowest, random);
        } else if (strategy == 1) {
            chosen = TotalFirst(list, random);
        } else {
            // The third strategy prefers moves that bring a colour from below 18 to 18 or more,
            // such as 16 with a gain of 2. Without one it uses the whole list; the draw between
            // the two pickers is made either way.
            for (const CandidateMove& m : list) {
                bool completes = false;
                for (std::size_t c = 0; c < 6; ++c) {
                    const int s = pos.Self().scores[c];
                    if (s < 18 && s + m.gains[c] >= 18)
                        completes = true;
                }
                if (completes)
                    filtered.push_back(m);
            }
            const int k = RandomUpTo(random, 2);
            const std::vector<CandidateMove>& pool = filtered.empty() ? list : filtered;
            chosen = k == 1 ? LowestFirst(pool, lowest, random) : TotalFirst(pool, random);
        }
    } else if (level == 2) {
        chosen = SelectBest(pos, list, -1, random);
    } else {
        chosen = StrongestRules(pos, list, random, filtered);
    }
    // Null arrives here when LowestFirst took nothing.
    if (chosen != nullptr && Playable(pos.grid, pos.seatCount, chosen->cell1) &&
        Playable(pos.grid, pos.seatCount, chosen->cell2) && Col(pos.grid, chosen->cell2) == 0) {
        return *chosen;
    }
    // Makes up to n random tries for a move with gain, where the same index may come up twice,
    // then accepts one more pick unseen. With a single candidate the range is 0 to 0 and nothing
    // is drawn.
    const int n = static_cast<int>(list.size());
    for (int t = 0; t < n; ++t) {
        const int k = RandomRange(random, n - 1, 0);
        if (Total(list[static_cast<std::size_t>(k)]) > 0)
            return list[static_cast<std::size_t>(k)];
    }
    return list[static_cast<std::size_t>(RandomRange(random, n - 1, 0))];
}

}  // namespace hexalume::reference
