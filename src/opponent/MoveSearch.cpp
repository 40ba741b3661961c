/*
 * Lists the ways to lay a seat's rack tokens on the grid and the points each would add.
 * GeneratePlacements finds the cell pairs, RunTable measures the lines around each free cell once,
 * and GenerateMoves combines both with the rack into capped candidates. Pairs and table must come
 * from the same grid. RunLength and PlacementGains count the same points from colours already
 * written on the grid. Grid colours run from 1 to 6 with 0 for none, while moves, gains and the
 * table use 0 to 5.
 */
#include "opponent/MoveSearch.h"

#include "opponent/RandomDraws.h"

namespace hexalume {

namespace {

// A negative cell lies off the grid and reads as uncoloured, so walks and neighbour tests need no
// border check of their own.
std::int32_t ColourAt(const SearchGrid& grid, int cell) {
    return cell < 0 ? 0 : grid.colours[static_cast<std::size_t>(cell)];
}

std::int32_t KindAt(const SearchGrid& grid, int cell) {
    return cell < 0 ? kCellNone : grid.kinds[static_cast<std::size_t>(cell)];
}

bool PlayableUncoloured(const SearchGrid& grid, int cell, int seatCount) {
    return cell >= 0 && IsPlayableKind(KindAt(grid, cell), seatCount) && ColourAt(grid, cell) == 0;
}

bool TouchesColour(const SearchGrid& grid, int cell) {
    for (int d = 0; d < kSearchDirections; ++d) {
        if (ColourAt(grid, NeighbourCell(cell, d)) != 0) {
            return true;
        }
    }
    return false;
}

// An occupied neighbour none of whose neighbours is coloured: in the opening
// only a start field nobody has touched yet.
bool TouchesUntouchedOccupied(const SearchGrid& grid, int cell) {
    for (int d = 0; d < kSearchDirections; ++d) {
        const int next = NeighbourCell(cell, d);
        if (KindAt(grid, next) == kCellOccupied && !TouchesColour(grid, next)) {
            return true;
        }
    }
    return false;
}

}  // namespace

int RunLength(const SearchGrid& grid, int a, int b) {
    const std::int32_t colour = ColourAt(grid, a);
    int total = 0;
    for (int d = 0; d < kSearchDirections; ++d) {
        // The walk stops at b, so the direction towards the partner adds nothing even when both
        // halves share a colour. Requiring an occupied cell keeps trial colours out of the count.
        for (int cell = NeighbourCell(a, d);
             cell >= 0 && cell != b && KindAt(grid, cell) == kCellOccupied &&
             ColourAt(grid, cell) == colour;
             cell = NeighbourCell(cell, d)) {
            ++total;
        }
    }
    return total;
}

Gains PlacementGains(const SearchGrid& grid, int a, int b) {
    Gains gains{};
    const std::int32_t colourA = ColourAt(grid, a);
    const std::int32_t colourB = ColourAt(grid, b);
    if (colourA >= 1 && colourA <= 6) {
        gains[static_cast<std::size_t>(colourA - 1)] += RunLength(grid, a, b);
    }
    // Adding rather than assigning matters when both halves have one colour: their lines of 2 and
    // 3 then give that colour 5.
    if (colourB >= 1 && colourB <= 6) {
        gains[static_cast<std::size_t>(colourB - 1)] += RunLength(grid, b, a);
    }
    return gains;
}

Gains CapGains(const Gains& gains, const std::array<std::int32_t, 6>& scores, int cap) {
    Gains capped = gains;
    for (std::size_t c = 0; c < capped.size(); ++c) {
        // Score 16 with gain 5 and a cap of 18 leaves 2; a score already at the cap leaves 0.
        if (scores[c] + capped[c] >= cap) {
            capped[c] = cap - scores[c];
        }
    }
    return capped;
}

void GeneratePlacements(const SearchGrid& grid, int seatCount, std::vector<CellPair>& pairs) {
    pairs.clear();
    for (int i = 0; i < kSearchCells; ++i) {
        if (!PlayableUncoloured(grid, i, seatCount)) {
            continue;
        }
        // Depends on cell i alone, so it is worked out once for all six directions.
        const bool iTouches = TouchesColour(grid, i);
        const bool iOpens = grid.opening && TouchesUntouchedOccupied(grid, i);
        for (int d = 0; d < kSearchDirections; ++d) {
            const int a = NeighbourCell(i, d);
            if (!PlayableUncoloured(grid, a, seatCount)) {
                continue;
            }
            if (!iTouches && !TouchesColour(grid, a)) {
                continue;
            }
            // The opening demands this on top of touching a colour, and either half may meet each
            // condition.
            if (grid.opening && !iOpens && !TouchesUntouchedOccupied(grid, a)) {
                continue;
            }
            pairs.push_back({i, a});
        }
    }
}

void RunTable::Build(const SearchGrid& grid, int seatCount) {
    m_runs.fill(0);
    for (int p = 0; p < kSearchCells; ++p) {
        if (!PlayableUncoloured(grid, p, seatCount)) {
            continue;
        }
        for (int d = 0; d < kSearchDirections; ++d) {
            int cell = NeighbourCell(p, d);
            if (KindAt(grid, cell) != kCellOccupied) {
                continue;
            }
            const std::int32_t colour = ColourAt(grid, cell);
            int length = 0;
            while (KindAt(grid, cell) == kCellOccupied && ColourAt(grid, cell) == colour) {
                ++length;
                cell = NeighbourCell(cell, d);
            }
            // One direction adds its whole line, and lines of the same colour in other directions
            // add up: two cells one way and one another way give 3. No partner has to be left out
            // as in RunLength, because a partner cell is still empty and starts no line. The -1
            // relies on occupied cells having colours 1 to 6.
            m_runs[static_cast<std::size_t>(p * 6 + colour - 1)] += length;
        }
    }
}

void GenerateMoves(const SeatSummary& self, int cap, std::span<const CellPair> pairs,
                   const RunTable& runs, std::vector<CandidateMove>& moves) {
    moves.clear();
    for (const CellPair& pair : pairs) {
        for (int slot = 0; slot < 6; ++slot) {
            const std::int32_t a = self.firstColours[static_cast<std::size_t>(slot)];
            const std::int32_t b = self.secondColours[static_cast<std::size_t>(slot)];
            if (a < 0 || b < 0) {
                continue;
            }
            // The pairs already come in both orders, so with both flips each physical laying is
            // listed twice, and four times for a token with equal halves.
            for (int flip = 0; flip < 2; ++flip) {
                CandidateMove move;
                move.slot = slot;
                move.cell1 = pair.cell1;
                move.cell2 = pair.cell2;
                move.colour1 = flip == 0 ? a : b;
                move.colour2 = flip == 0 ? b : a;
                Gains gains{};
                gains[static_cast<std::size_t>(move.colour1)] += runs.At(pair.cell1, move.colour1);
                gains[static_cast<std::size_t>(move.colour2)] += runs.At(pair.cell2, move.colour2);
                // Capped after both halves are added, so that a token in one colour fills the
                // remaining room once: at score 16 and cap 18, halves worth 2 and 3 gain 2, not 4.
                move.gains = CapGains(gains, self.scores, cap);
                moves.push_back(move);
            }
        }
    }
}

std::vector<CandidateMove> GenerateMoves(const SeatSummary& self, const SearchGrid& grid,
                                         int seatCount, int cap) {
    std::vector<CellPair> pairs;
    GeneratePlacements(grid, seatCount, pairs);
    RunTable runs;
    runs.Build(grid, seatCount);
    std::vector<CandidateMove> moves;
    GenerateMoves(self, cap, pairs, runs, moves);
    return moves;
}

int FallbackMove(std::span<const CandidateMove> moves, Random& random) {
    const int n = static_cast<int>(moves.size());
    if (n == 0) {
        return -1;
    }
    for (int attempt = 0; attempt < n; ++attempt) {
        // Picks may repeat, so a gaining candidate can be missed in all n tries; the last pick
        // then accepts any candidate, with gain or without.
        const int k = RandomRange(random, n - 1, 0);
        if (moves[static_cast<std::size_t>(k)].TotalGain() > 0) {
            return k;
        }
    }
    return RandomRange(random, n - 1, 0);
}

}  // namespace hexalume
