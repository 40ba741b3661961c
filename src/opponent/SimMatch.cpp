/*
 * Holds a match in flat arrays and plays it forward quickly, from a position set by the caller.
 * SetBoard works out the line lengths, neighbour counts and free pairs from scratch; after that
 * each placed half only adjusts them, and scoring and the end test read them directly. PlayTurn
 * places a token and then refills or exchanges the rack as the outcome demands, while PlaceNothing
 * serves a seat without a move. SetSeats clears racks and scores, so it has to come before the
 * calls that fill them.
 */
#include "opponent/SimMatch.h"

#include <algorithm>
#include <cstring>

#include "rules/Board.h"
#include "rules/SavedGameCheck.h"

namespace hexalume {

namespace {

// Field <-> cell, and which start field (if any) each cell lies next to,
// computed once from the board's geometry.
struct Geometry {
    std::array<std::int16_t, 225> cellOfField{};
    std::array<std::int16_t, SimMatch::kCells> fieldOfCell{};
    // Direction index of the start field beside the cell, or -1; one entry is enough because no
    // cell lies next to two start fields.
    std::array<std::int8_t, SimMatch::kCells> startNextTo{};
    std::array<std::int16_t, 6> startCells{};

    Geometry() {
        fieldOfCell.fill(-1);
        startNextTo.fill(-1);
        for (int field = 0; field < Board::kFieldCount; ++field) {
            cellOfField[static_cast<std::size_t>(field)] = -1;
            if (Board::DistanceFromCentre(field) > Board::kBoardRadius) {
                continue;
            }
            const int column = field % Board::kGridWidth;
            const int row = field / Board::kGridWidth;
            // Axial column of the odd-row offset layout, shifted so that the
            // hexagon's columns run 0..14.
            const int q = column - (row - (row & 1)) / 2 + 3;
            // In axial columns a step in a given direction is the same index difference in every
            // row, which lets kStep be plain numbers. The added 1s leave a border, so a step from
            // a board cell stays inside the array. Column 7, row 7 gives q = 7 - 3 + 3 = 7 and
            // cell 8 + 8 * kWidth.
            const int cell = (q + 1) + (row + 1) * SimMatch::kWidth;
            cellOfField[static_cast<std::size_t>(field)] = static_cast<std::int16_t>(cell);
            fieldOfCell[static_cast<std::size_t>(cell)] = static_cast<std::int16_t>(field);
        }
        for (int d = 0; d < 6; ++d) {
            const int start = cellOfField[static_cast<std::size_t>(Board::StartFieldOf(d))];
            startCells[static_cast<std::size_t>(d)] = static_cast<std::int16_t>(start);
            for (const int step : SimMatch::kStep) {
                startNextTo[static_cast<std::size_t>(start + step)] = static_cast<std::int8_t>(d);
            }
        }
    }
};

// Built on the first call and shared from then on; the language guarantees a single initialisation
// even with several threads.
const Geometry& TheGeometry() {
    static const Geometry geometry;
    return geometry;
}

// Compares the weakest colours first, so 4,4,4,4,4,4 beats 3,18,18,18,18,18. Equal sets are better
// in neither direction.
bool RanksBetter(const std::array<std::int8_t, 6>& a, const std::array<std::int8_t, 6>& b) {
    std::array<std::int8_t, 6> left = a;
    std::array<std::int8_t, 6> right = b;
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    return left > right;
}

}  // namespace

// Gives -1 both for an index out of range and for a field of the square layout that lies off the
// hexagon.
int SimMatch::CellOfField(int field) {
    if (field < 0 || field >= Board::kFieldCount) {
        return -1;
    }
    return TheGeometry().cellOfField[static_cast<std::size_t>(field)];
}

int SimMatch::FieldOfCell(int cell) {
    if (cell < 0 || cell >= kCells) {
        return -1;
    }
    return TheGeometry().fieldOfCell[static_cast<std::size_t>(cell)];
}

// The direction must be 0..5; it is used as an index without a check.
int SimMatch::StartCell(int direction) {
    return TheGeometry().startCells[static_cast<std::size_t>(direction)];
}

// Works in two passes, because the counts of a cell depend on its neighbours and all cells have to
// be written before any is counted. Whatever is neither free nor coloured stays a wall and is left
// out of the area.
void SimMatch::SetBoard(const std::array<std::int32_t, 225>& fieldStates) {
    m_cells.fill(kWall);
    m_runs.fill(CellRuns{});
    m_touch.fill(0);
    m_freeAround.fill(0);
    m_areaSize = 0;
    const Geometry& geometry = TheGeometry();
    for (int field = 0; field < Board::kFieldCount; ++field) {
        const int cell = geometry.cellOfField[static_cast<std::size_t>(field)];
        const std::int32_t state = fieldStates[static_cast<std::size_t>(field)];
        if (cell < 0) {
            continue;
        }
        if (state == FieldState::Free) {
            m_cells[static_cast<std::size_t>(cell)] = kFree;
        } else if (IsColourValue(state)) {
            // Colour values 3..8 become codes 1..6, one more than the colour index; Occupy writes
            // the same codes.
            m_cells[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(state - 2);
        } else {
            continue;
        }
        m_area[static_cast<std::size_t>(m_areaSize++)] = static_cast<std::int16_t>(cell);
    }
    m_freePairs = 0;
    for (int i = 0; i < m_areaSize; ++i) {
        const int cell = m_area[static_cast<std::size_t>(i)];
        const std::uint8_t here = m_cells[static_cast<std::size_t>(cell)];
        for (int d = 0; d < 6; ++d) {
            const int next = cell + kStep[static_cast<std::size_t>(d)];
            const std::uint8_t there = m_cells[static_cast<std::size_t>(next)];
            if (there >= 1 && there <= 6) {
                ++m_touch[static_cast<std::size_t>(cell)];
            }
            if (there == kFree) {
                ++m_freeAround[static_cast<std::size_t>(cell)];
            }
            // Touch and free counts are kept for occupied cells too, but pairs and runs matter
            // only where a half can still go.
            if (here != kFree) {
                continue;
            }
            // Each free pair once, from its cell in directions 2..4.
            if (there == kFree && d >= 2 && d <= 4) {
                ++m_freePairs;
            }
            if (there >= 1 && there <= 6) {
                // Follows the line away from the cell until the colour changes; the border of
                // walls ends it at the latest. The lengths of all directions add up, so 3 of a
                // colour on one side and 2 on another make 5, the points a half of that colour
                // would score here.
                int length = 0;
                for (int run = next; m_cells[static_cast<std::size_t>(run)] == there;
                     run += kStep[static_cast<std::size_t>(d)]) {
                    ++length;
                }
                m_runs[static_cast<std::size_t>(cell)][static_cast<std::size_t>(there - 1)] +=
                    static_cast<std::uint8_t>(length);
            }
        }
    }
}

// Mode 1 plays with one rack slot and a maximum of 36, mode 0 with six slots and 18, and the
// remaining mode with six slots and 36. A seat count outside 1..4 is clamped.
void SimMatch::SetSeats(int seatCount, int mode) {
    m_seatCount = std::clamp(seatCount, 1, 4);
    m_mode = mode;
    m_capacity = mode == 1 ? 1 : 6;
    m_maximum = mode == 0 ? 18 : 36;
    for (auto& rack : m_racks) {
        rack.fill(SimToken{});
    }
    for (auto& scores : m_scores) {
        scores.fill(0);
    }
}

void SimMatch::SetTurn(int currentSeat, int round, int bonusCounter) {
    m_current = currentSeat;
    m_round = round;
    m_bonus = bonusCounter;
    m_last = TurnEnd::Normal;
}

void SimMatch::SetScores(int seat, const std::array<std::int32_t, 6>& scores) {
    for (std::size_t c = 0; c < 6; ++c) {
        m_scores[static_cast<std::size_t>(seat)][c] = static_cast<std::int8_t>(scores[c]);
    }
}

void SimMatch::SetRackSlot(int seat, int slot, SimToken token) {
    m_racks[static_cast<std::size_t>(seat)][static_cast<std::size_t>(slot)] = token;
}

void SimMatch::AddToBag(SimToken token) {
    // A token that no longer fits is dropped without notice.
    if (m_bagSize < kMostBag) {
        m_bag[static_cast<std::size_t>(m_bagSize++)] = token;
    }
}

int SimMatch::RackTokens(int seat) const {
    int count = 0;
    for (int slot = 0; slot < m_capacity; ++slot) {
        count += RackSlot(seat, slot).IsToken() ? 1 : 0;
    }
    return count;
}

// Holds in round 0 while at least one start field has no coloured neighbour. Once all six are
// touched it lifts, even if the round is still running.
bool SimMatch::OpeningRule() const {
    if (m_round != 0) {
        return false;
    }
    for (int d = 0; d < 6; ++d) {
        if (Touches(StartCell(d)) == 0) {
            return true;
        }
    }
    return false;
}

bool SimMatch::NextToOpenStart(int cell) const {
    const int start = TheGeometry().startNextTo[static_cast<std::size_t>(cell)];
    return start >= 0 && Touches(StartCell(start)) == 0;
}

// The range tests come first because IsFree reads the array at the given cell.
bool SimMatch::CanPlace(int cell1, int cell2) const {
    if (cell1 < 0 || cell1 >= kCells || cell2 < 0 || cell2 >= kCells || !IsFree(cell1) ||
        !IsFree(cell2)) {
        return false;
    }
    const int step = cell2 - cell1;
    if (std::find(kStep.begin(), kStep.end(), step) == kStep.end()) {
        return false;
    }
    // Two adjacent cells can lie next to one start field at most: start
    // fields are five steps apart.
    return !OpeningRule() || NextToOpenStart(cell1) || NextToOpenStart(cell2);
}

// Expects a free cell, as the pair count and the runs are adjusted on that assumption. Only runs
// of the placed colour change: runs of other colours already stopped at this cell while it was
// free.
void SimMatch::Occupy(int cell, int colour) {
    const std::uint8_t code = static_cast<std::uint8_t>(colour + 1);
    // Along each line through the cell, the free cell at either end of the
    // run of this colour now counts through it and on beyond it.
    for (int d = 0; d < 3; ++d) {
        const int forward = kStep[static_cast<std::size_t>(d)];
        int ahead = cell + forward;
        int lengthAhead = 0;
        while (m_cells[static_cast<std::size_t>(ahead)] == code) {
            ++lengthAhead;
            ahead += forward;
        }
        int behind = cell - forward;
        int lengthBehind = 0;
        while (m_cells[static_cast<std::size_t>(behind)] == code) {
            ++lengthBehind;
            behind -= forward;
        }
        // The cell ahead already counted the halves between it and this one, so it gains only the
        // new half and those behind. With two ahead and one behind, the front cell goes from 2 to
        // 2 + 1 + 1 = 4 and the rear one from 1 to 1 + 1 + 2 = 4.
        if (m_cells[static_cast<std::size_t>(ahead)] == kFree) {
            m_runs[static_cast<std::size_t>(ahead)][static_cast<std::size_t>(colour)] +=
                static_cast<std::uint8_t>(1 + lengthBehind);
        }
        if (m_cells[static_cast<std::size_t>(behind)] == kFree) {
            m_runs[static_cast<std::size_t>(behind)][static_cast<std::size_t>(colour)] +=
                static_cast<std::uint8_t>(1 + lengthAhead);
        }
    }
    for (const int step : kStep) {
        const auto next = static_cast<std::size_t>(cell + step);
        ++m_touch[next];
        --m_freeAround[next];
        // Each free neighbour formed one free pair with this cell, and that pair is now gone.
        if (m_cells[next] == kFree) {
            --m_freePairs;
        }
    }
    m_cells[static_cast<std::size_t>(cell)] = code;
    // Nothing can be placed here any more, so the stored lengths are dropped.
    m_runs[static_cast<std::size_t>(cell)] = CellRuns{};
}

// `completed` is set only by the call that reaches the maximum. With a maximum of 18, 16 + 4 is
// cut to 18 and completes the colour; a further call changes nothing and reports false.
void SimMatch::AddPoints(int seat, int colour, int count, bool& completed) {
    std::int8_t& score = m_scores[static_cast<std::size_t>(seat)][static_cast<std::size_t>(colour)];
    completed = false;
    if (count <= 0 || score >= m_maximum) {
        return;
    }
    if (score + count >= m_maximum) {
        score = static_cast<std::int8_t>(m_maximum);
        completed = true;
    } else {
        score = static_cast<std::int8_t>(score + count);
    }
}

// One seat with all colours at the maximum ends the match, except in team play, where both
// partners must have got there; seats of equal parity form a team. With no free pair left, no
// token fits and the match ends whatever the scores.
bool SimMatch::EndConditionHolds() const {
    int completeInTeam[2] = {0, 0};
    for (int seat = 0; seat < m_seatCount; ++seat) {
        const auto& scores = m_scores[static_cast<std::size_t>(seat)];
        const bool all = std::all_of(scores.begin(), scores.end(),
                                     [this](std::int8_t s) { return s == m_maximum; });
        if (!all) {
            continue;
        }
        if (!IsTeam() || ++completeInTeam[seat % 2] == 2) {
            return true;
        }
    }
    return m_freePairs == 0;
}

// The offer stands when no token in the rack shows a colour at the seat's lowest score. If colours
// 1 and 2 share the lowest score, a token (0, 1) is enough to prevent it. An empty rack also gives
// true.
bool SimMatch::ShouldOfferExchange(int seat) const {
    const auto& scores = m_scores[static_cast<std::size_t>(seat)];
    const std::int8_t lowest = *std::min_element(scores.begin(), scores.end());
    for (int slot = 0; slot < m_capacity; ++slot) {
        const SimToken token = RackSlot(seat, slot);
        if (token.IsToken() && (scores[static_cast<std::size_t>(token.a)] == lowest ||
                                scores[static_cast<std::size_t>(token.b)] == lowest)) {
            return false;
        }
    }
    return true;
}

TurnEnd SimMatch::Place(const SimMove& move) {
    const int seat = m_current;
    // Each placement uses up one pending extra turn before new ones are earned, so a bonus turn
    // pays for itself.
    if (m_bonus > 0) {
        --m_bonus;
    }
    m_racks[static_cast<std::size_t>(seat)][static_cast<std::size_t>(move.slot)] = SimToken{};
    // A half's count depends only on the occupied cells round it, and its
    // partner's cell is free until both are placed.
    const int count1 = RunAt(move.cell1, move.colour1);
    const int count2 = RunAt(move.cell2, move.colour2);
    Occupy(move.cell1, move.colour1);
    Occupy(move.cell2, move.colour2);

    // Seats 0 and 2 are partners, as are 1 and 3.
    const int partner = IsTeam() ? (seat < 2 ? seat + 2 : seat - 2) : -1;
    for (const auto& [colour, count] :
         {std::pair<int, int>{move.colour1, count1}, std::pair<int, int>{move.colour2, count2}}) {
        bool completed = false;
        AddPoints(seat, colour, count, completed);
        // The second half of a one-colour token cannot complete what the
        // first completed: the score already stands at the maximum.
        if (completed && !IsSolo()) {
            ++m_bonus;
        }
        // The partner receives the same points under its own cap, but a colour it completes this
        // way earns no extra turn.
        if (partner >= 0) {
            bool ignored = false;
            AddPoints(partner, colour, count, ignored);
        }
    }

    // Tested before the bonus, so a finished match never hands out another turn.
    if (EndConditionHolds()) {
        m_last = TurnEnd::MatchOver;
        return m_last;
    }
    // An extra turn cannot be played from an empty rack, so any that are pending lapse and the
    // turn ends in the usual way.
    if (m_bonus > 0 && RackTokens(seat) == 0) {
        m_bonus = 0;
    }
    if (m_bonus > 0 && !IsSolo()) {
        // The exchange is considered only once no extra turn is pending, so it comes after the
        // last placement of a turn.
        m_last = TurnEnd::BonusTurn;
    } else if (!IsSolo() && ShouldOfferExchange(seat)) {
        m_last = TurnEnd::ExchangeOffered;
    } else {
        m_last = TurnEnd::Normal;
    }
    return m_last;
}

SimToken SimMatch::Draw(DrawSource& draws) {
    if (m_bagSize == 0) {
        return SimToken{};
    }
    // The draw must not be negative, or the index would be too. Taking a token from the middle
    // keeps the others in order, so equal draws on equal bags give equal tokens.
    const int index = draws.Next() % m_bagSize;
    const SimToken token = m_bag[static_cast<std::size_t>(index)];
    std::memmove(&m_bag[static_cast<std::size_t>(index)],
                 &m_bag[static_cast<std::size_t>(index) + 1],
                 sizeof(SimToken) * static_cast<std::size_t>(m_bagSize - index - 1));
    --m_bagSize;
    return token;
}

// The round goes up when the turn comes back to seat 0 and stops counting at kMostRounds.
void SimMatch::PassTurn() {
    if (++m_current >= m_seatCount) {
        m_current = 0;
        if (m_round < kMostRounds) {
            ++m_round;
        }
    }
}

// Draws for empty slots only; once the bag has run out, they stay empty. The turn passes to the
// next seat afterwards.
void SimMatch::Refill(DrawSource& draws) {
    auto& rack = m_racks[static_cast<std::size_t>(m_current)];
    for (int slot = 0; slot < m_capacity; ++slot) {
        if (!rack[static_cast<std::size_t>(slot)].IsToken()) {
            rack[static_cast<std::size_t>(slot)] = Draw(draws);
        }
    }
    PassTurn();
    m_last = TurnEnd::Normal;
}

void SimMatch::Exchange(DrawSource& draws) {
    // A bag too small for a whole rack (never under the rules) only fills
    // the empty slots, as the match does.
    if (m_bagSize < m_capacity) {
        Refill(draws);
        return;
    }
    auto& rack = m_racks[static_cast<std::size_t>(m_current)];
    std::array<SimToken, 6> old{};
    for (int slot = 0; slot < m_capacity; ++slot) {
        old[static_cast<std::size_t>(slot)] = rack[static_cast<std::size_t>(slot)];
        rack[static_cast<std::size_t>(slot)] = Draw(draws);
    }
    // All new tokens are drawn first, so none of the old ones comes back.
    for (int slot = 0; slot < m_capacity; ++slot) {
        // Only real tokens go back, so a rack of 5 that draws 6 leaves the bag one smaller.
        if (old[static_cast<std::size_t>(slot)].IsToken()) {
            AddToBag(old[static_cast<std::size_t>(slot)]);
        }
    }
    PassTurn();
    m_last = TurnEnd::Normal;
}

// After BonusTurn the same seat plays on without drawing, and after MatchOver nothing more is
// drawn. An offered exchange is always accepted here.
TurnEnd SimMatch::PlayTurn(const SimMove& move, DrawSource& draws) {
    const TurnEnd end = Place(move);
    if (end == TurnEnd::Normal) {
        Refill(draws);
    } else if (end == TurnEnd::ExchangeOffered) {
        Exchange(draws);
    }
    return end;
}

void SimMatch::PlaceNothing(DrawSource& draws) {
    // There is one bonus counter for the whole match, so extra turns left standing would pass to
    // the next seat.
    m_bonus = 0;
    Exchange(draws);
}

// Counts the seats that are strictly better, so equal seats share a rank: two tied at the top are
// both 1 and the next is 3.
int SimMatch::RankOf(int seat) const {
    int rank = 1;
    for (int other = 0; other < m_seatCount; ++other) {
        if (other != seat && RanksBetter(m_scores[static_cast<std::size_t>(other)],
                                         m_scores[static_cast<std::size_t>(seat)])) {
            ++rank;
        }
    }
    return rank;
}

}  // namespace hexalume
