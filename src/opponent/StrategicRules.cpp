/*
 * Scores the state of a six-colour board from the seats' standings and narrows the candidate moves
 * by a fixed list of rules. Choose first draws a handful of interesting colours with PickColours,
 * then tests its rules in order, passing either all moves or a filtered subset to SelectBest. The
 * filters rest on two helpers, LibertyTrial and ClosureTrial, which scan the grid once in Prepare
 * and then judge each candidate from that stored result. Both keep a pointer to the grid, so
 * Prepare has to run before any query and the grid has to stay alive and unchanged until the last
 * one.
 */
#include "opponent/StrategicRules.h"

#include <algorithm>

#include "opponent/RandomDraws.h"

namespace hexalume {

namespace {

// A negative cell reads as uncoloured, so this alone does not prove that a cell exists; OpenEnd
// pairs it with Playable, which rejects negative cells.
std::int32_t ColourAt(const SearchGrid& grid, int cell) {
    return cell < 0 ? 0 : grid.colours[static_cast<std::size_t>(cell)];
}

bool Playable(const SearchGrid& grid, int seatCount, int cell) {
    return cell >= 0 && IsPlayableKind(grid.kinds[static_cast<std::size_t>(cell)], seatCount);
}

bool OpenEnd(const SearchGrid& grid, int seatCount, int cell) {
    return Playable(grid, seatCount, cell) && ColourAt(grid, cell) == 0;
}

// Calls visit(x, y) for every open pair next to `colour`, in cell order,
// until it returns true; returns whether it did.
template <typename Visit>
bool ForEachOpenPair(const SearchGrid& grid, int seatCount, int colour, Visit visit) {
    // X only has to be playable and may already carry a colour, even the searched one, while Y
    // must be uncoloured. The same pair comes up again when two cells of the colour share X, so a
    // visitor that collects has to cope with repeats. Colour 0 would match the uncoloured cells,
    // which is why callers check for it first.
    for (int p = 0; p < kSearchCells; ++p) {
        if (grid.colours[static_cast<std::size_t>(p)] != colour) {
            continue;
        }
        for (int j = 0; j < kSearchDirections; ++j) {
            const int x = NeighbourCell(p, j);
            if (!Playable(grid, seatCount, x)) {
                continue;
            }
            for (int k = 0; k < kSearchDirections; ++k) {
                const int y = NeighbourCell(x, k);
                if (OpenEnd(grid, seatCount, y) && visit(x, y)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Sorting a copy puts the weakest colour first, so the array comparison in CompareStandings is
// decided by the lowest score and looks further only on ties: 2,4,4,5,7,9 ranks below 2,4,5,5,5,5
// because of the third entry.
std::array<std::int32_t, 6> Ascending(const SeatSummary& seat) {
    std::array<std::int32_t, 6> sorted = seat.scores;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

int MinimumScore(const SeatSummary& seat) {
    return *std::min_element(seat.scores.begin(), seat.scores.end());
}

bool IsCellOf(const CandidateMove& move, int cell) {
    return cell == move.cell1 || cell == move.cell2;
}

}  // namespace

bool ColourClosed(const SearchGrid& grid, int seatCount, int colour) {
    return !ForEachOpenPair(grid, seatCount, colour, [](int, int) { return true; });
}

bool ColourClosableByOneToken(const SearchGrid& grid, int seatCount, int colour) {
    ClosureTrial trial;
    trial.Prepare(grid, seatCount, colour);
    return trial.ClosableByOneToken();
}

int Liberties(const SearchGrid& grid, int seatCount, int colour) {
    LibertyTrial trial;
    trial.Prepare(grid, seatCount, colour);
    return trial.Before();
}

int CompareStandings(const SeatSummary& a, const SeatSummary& b) {
    const auto left = Ascending(a);
    const auto right = Ascending(b);
    if (left < right) {
        return -1;
    }
    return left == right ? 0 : 1;
}

int LeaderSeat(const Position& position, Random& random) {
    int best = 0;
    for (int i = 0; i < position.seatCount; ++i) {
        const int order = CompareStandings(position.seats[static_cast<std::size_t>(i)],
                                           position.seats[static_cast<std::size_t>(best)]);
        // Seat 0 meets itself first and uses up a draw without any effect; starting the loop at 1
        // would shift every later random result. With three equal seats, seat 2 ends up best half
        // the time, seats 0 and 1 a quarter each.
        if (order > 0 || (order == 0 && Chance(random, 0.5f))) {
            best = i;
        }
    }
    return best;
}

std::vector<int> RankSeats(const Position& position) {
    // A stable sort by standing is the repeated pick of the first seat that
    // no unranked seat is below.
    std::vector<int> ranking;
    for (int i = 0; i < position.seatCount; ++i) {
        ranking.push_back(i);
    }
    std::stable_sort(ranking.begin(), ranking.end(), [&position](int a, int b) {
        return CompareStandings(position.seats[static_cast<std::size_t>(a)],
                                position.seats[static_cast<std::size_t>(b)]) < 0;
    });
    return ranking;
}

int LowestSearchColour(const SeatSummary& seat) {
    const auto lowest = std::min_element(seat.scores.begin(), seat.scores.end());
    // min_element yields the first of equal minima, so scores 4,2,6,2,5,3 give index 1 and search
    // colour 2.
    return static_cast<int>(lowest - seat.scores.begin()) + 1;
}

ColourPicks PickColours(const Position& position, Random& random) {
    ColourPicks picks;
    const SeatSummary& self = position.Self();
    const int mate = position.TeamMate();

    picks.leaderSeat = LeaderSeat(position, random);
    picks.leaderColour =
        LowestSearchColour(position.seats[static_cast<std::size_t>(picks.leaderSeat)]);

    for (int i = 0; i < 6; ++i) {
        const int mine = self.scores[static_cast<std::size_t>(i)];
        for (int j = 0; j < position.seatCount; ++j) {
            if (j == position.seat) {
                continue;
            }
            // The own score in one colour is held against the other seat's smallest score over all
            // colours, not its score in the same colour. With 3 here and a weakest colour of 5
            // there, this colour counts as behind.
            const int theirs = MinimumScore(position.seats[static_cast<std::size_t>(j)]);
            if (j != mate && mine < theirs) {
                // The first hit is taken without a draw; each later hit, also from another seat
                // for the same colour, replaces it on a 0.5 draw. The short circuit therefore
                // decides how many draws are used.
                if (picks.behindColour == 0 || Chance(random, 0.5f)) {
                    picks.behindColour = i + 1;
                }
            }
            // A tie only fills an empty pick and never replaces one. Unlike the test above, it
            // also counts a team mate's minimum.
            if (mine == theirs && picks.behindColour == 0 && Chance(random, 0.75f)) {
                picks.behindColour = i + 1;
            }
        }
    }

    for (int i = 0; i < 6; ++i) {
        const int mine = self.scores[static_cast<std::size_t>(i)];
        // Ahead means strictly more than each opponent in this same colour; a tie is enough to
        // lose it. Without opponents the loop changes nothing and every colour qualifies.
        bool ahead = true;
        for (int j = 0; j < position.seatCount && ahead; ++j) {
            if (j != position.seat && j != mate) {
                ahead =
                    mine >
                    position.seats[static_cast<std::size_t>(j)].scores[static_cast<std::size_t>(i)];
            }
        }
        if (ahead && (picks.aheadColour == 0 || Chance(random, 0.5f))) {
            picks.aheadColour = i + 1;
        }
    }

    const int myMinimum = MinimumScore(self);
    // Sharing the smallest minimum still counts as lowest, and a team mate with a smaller one
    // clears the flag too. A single seat always keeps it.
    bool lowest = true;
    for (int j = 0; j < position.seatCount; ++j) {
        if (j != position.seat &&
            MinimumScore(position.seats[static_cast<std::size_t>(j)]) < myMinimum) {
            lowest = false;
        }
    }
    picks.bottomColour = lowest ? LowestSearchColour(self) : 0;
    return picks;
}

int TargetColour(const Position& position) {
    // With one seat there is no neighbour in the ranking, and ranking[q - 1] below would read
    // before the start.
    if (position.seatCount <= 1) {
        return 0;
    }
    const std::vector<int> ranking = RankSeats(position);
    const auto q = static_cast<int>(std::find(ranking.begin(), ranking.end(), position.seat) -
                                    ranking.begin());
    // For ranking 2,0,1, seat 0 stands at q = 1 and gets seat 1; seat 1 is last and falls back to
    // seat 0.
    const int other = q + 1 < static_cast<int>(ranking.size()) ? ranking[q + 1] : ranking[q - 1];
    return LowestSearchColour(position.seats[static_cast<std::size_t>(other)]);
}

void LibertyTrial::Prepare(const SearchGrid& grid, int seatCount, int colour) {
    m_grid = &grid;
    m_seatCount = seatCount;
    m_colour = colour;
    m_before = 0;
    m_liberty.fill(false);
    for (int p = 0; p < kSearchCells; ++p) {
        if (grid.colours[static_cast<std::size_t>(p)] != colour) {
            continue;
        }
        for (int d = 0; d < kSearchDirections; ++d) {
            const int z = NeighbourCell(p, d);
            // The flag keeps a cell that touches several cells of the colour from being counted
            // twice.
            if (OpenEnd(grid, seatCount, z) && !m_liberty[static_cast<std::size_t>(z)]) {
                m_liberty[static_cast<std::size_t>(z)] = true;
                ++m_before;
            }
        }
    }
}

int LibertyTrial::After(const CandidateMove& move) const {
    // The trial colours both cells (no longer liberties); a half of the
    // colour adds its own free neighbours.
    int after = m_before;
    for (const int cell : {move.cell1, move.cell2}) {
        if (m_liberty[static_cast<std::size_t>(cell)]) {
            --after;
        }
    }
    // Two halves with six neighbours each give at most 12 new liberties, so the array cannot
    // overflow.
    std::array<int, 12> added{};
    int addedCount = 0;
    const int halves[2][2] = {{move.cell1, move.colour1 + 1}, {move.cell2, move.colour2 + 1}};
    for (const auto& half : halves) {
        if (half[1] != m_colour) {
            continue;
        }
        for (int d = 0; d < kSearchDirections; ++d) {
            const int z = NeighbourCell(half[0], d);
            // The grid is still the one before the move, so the move's own cells look open and
            // must be left out by hand, as must liberties already in m_before and those the other
            // half added. With 5 before, one covered and 3 new, the result is 5 - 1 + 3 = 7.
            if (!OpenEnd(*m_grid, m_seatCount, z) || IsCellOf(move, z) ||
                m_liberty[static_cast<std::size_t>(z)] ||
                std::find(added.begin(), added.begin() + addedCount, z) !=
                    added.begin() + addedCount) {
                continue;
            }
            added[static_cast<std::size_t>(addedCount++)] = z;
        }
    }
    return after + addedCount;
}

void ClosureTrial::Prepare(const SearchGrid& grid, int seatCount, int colour) {
    m_grid = &grid;
    m_seatCount = seatCount;
    m_colour = colour;
    m_openEnds.clear();
    m_openPairs.clear();
    ForEachOpenPair(grid, seatCount, colour, [this](int x, int y) {
        m_openPairs.push_back({x, y});
        // Open ends are kept distinct, as several pairs can share one Y; returning false makes the
        // scan go on to the last pair.
        if (std::find(m_openEnds.begin(), m_openEnds.end(), y) == m_openEnds.end()) {
            m_openEnds.push_back(y);
        }
        return false;
    });
}

bool ClosureTrial::ClosableByOneToken() const {
    if (m_openEnds.empty()) {
        return true;
    }
    // The filler must be a real colour other than the tested one: 3 gives 4, and 6 wraps round to
    // 1.
    const int filler = m_colour % 6 + 1;
    for (const CellPair& pair : m_openPairs) {
        if (ColourAt(*m_grid, pair.cell1) == m_colour) {
            // Filling X would remove a cell of the colour itself: try it out.
            SearchGrid trial = *m_grid;
            trial.colours[static_cast<std::size_t>(pair.cell1)] = filler;
            trial.colours[static_cast<std::size_t>(pair.cell2)] = filler;
            if (ColourClosed(trial, m_seatCount, m_colour)) {
                return true;
            }
            continue;
        }
        // Filling X and Y closes the colour when they were its only open ends.
        const bool covered = std::all_of(m_openEnds.begin(), m_openEnds.end(), [&pair](int y) {
            return y == pair.cell1 || y == pair.cell2;
        });
        if (covered) {
            return true;
        }
    }
    return false;
}

bool ClosureTrial::ClosedAfter(const CandidateMove& move) const {
    // Every existing open end has to be covered by the move, so three or more can never pass. With
    // none, only the cells opened by the move itself matter.
    for (const int y : m_openEnds) {
        if (!IsCellOf(move, y)) {
            return false;
        }
    }
    const int halves[2][2] = {{move.cell1, move.colour1 + 1}, {move.cell2, move.colour2 + 1}};
    for (const auto& half : halves) {
        if (half[1] != m_colour) {
            continue;
        }
        // A half of the colour can open new pairs around itself, so its surroundings are searched
        // two steps out, again treating the move's cells as filled.
        for (int j = 0; j < kSearchDirections; ++j) {
            const int x = NeighbourCell(half[0], j);
            if (!Playable(*m_grid, m_seatCount, x)) {
                continue;
            }
            for (int k = 0; k < kSearchDirections; ++k) {
                const int y = NeighbourCell(x, k);
                if (OpenEnd(*m_grid, m_seatCount, y) && !IsCellOf(move, y)) {
                    return false;
                }
            }
        }
    }
    return true;
}

const CandidateMove* StrategicRules::Choose(const Position& position,
                                            std::span<const CandidateMove> moves,
                                            const Weights& weights,
                                            const AcceptanceTest& acceptance, Random& random) {
    m_lastRule = 0;
    m_lastBonus = 0;
    const ColourPicks picks = PickColours(position, random);
    const SearchGrid& grid = position.grid;
    const int seats = position.seatCount;
    const bool late = position.round >= 14;
    // Search colours turn into colour indices here: 3 becomes 2, and 0 becomes -1 for no bonus
    // colour.
    auto select = [&](int rule, std::span<const CandidateMove> list, int bonusSearchColour) {
        m_lastRule = rule;
        m_lastBonus = bonusSearchColour;
        return SelectBest(list, bonusSearchColour - 1, weights, acceptance, random);
    };

    // A closed bottom colour goes on with the behind colour, past the target.
    if (late && picks.bottomColour != 0 && !ColourClosed(grid, seats, picks.bottomColour)) {
        return select(1, moves, picks.bottomColour);
    }
    if (late && picks.bottomColour == 0) {
        const int target = TargetColour(position);
        if (target != 0 && !ColourClosed(grid, seats, target)) {
            m_liberties.Prepare(grid, seats, target);
            m_filtered.clear();
            for (const CandidateMove& move : moves) {
                // Only moves that strictly lower the target's liberties stay; one that covers a
                // liberty but adds another is dropped. If none is left, the later rules get their
                // turn.
                if (m_liberties.After(move) < m_liberties.Before()) {
                    m_filtered.push_back(move);
                }
            }
            if (!m_filtered.empty()) {
                return select(2, m_filtered, 0);
            }
        }
    }
    if (picks.behindColour != 0 && !ColourClosed(grid, seats, picks.behindColour)) {
        return select(3, moves, picks.behindColour);
    }
    // The quick test on one token spares the pass over all moves when the colour is too open.
    // m_filtered is reused by each rule, so a pointer into it holds only until it is next cleared,
    // at the latest in a later Choose.
    auto closingMoves = [&](int rule, int colour) -> const CandidateMove* {
        m_closure.Prepare(grid, seats, colour);
        if (!m_closure.ClosableByOneToken()) {
            return nullptr;
        }
        m_filtered.clear();
        for (const CandidateMove& move : moves) {
            if (m_closure.ClosedAfter(move)) {
                m_filtered.push_back(move);
            }
        }
        return m_filtered.empty() ? nullptr : select(rule, m_filtered, 0);
    };
    if (picks.aheadColour != 0) {
        // A null result, whether from the filter or from the selection, moves on to the next rule,
        // whereas rules 1 to 3 return whatever the selection gives.
        if (const CandidateMove* chosen = closingMoves(4, picks.aheadColour)) {
            return chosen;
        }
    }
    if (picks.leaderSeat != position.seat) {
        if (const CandidateMove* chosen = closingMoves(5, picks.leaderColour)) {
            return chosen;
        }
    }
    return moves.empty() ? nullptr : select(6, moves, 0);
}

}  // namespace hexalume
