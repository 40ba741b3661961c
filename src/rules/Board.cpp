/*
 * Keeps the hexagonal board as state numbers on a square grid and answers placement and scoring
 * questions through a neighbour table built at compile time. Reset and Restore set the fields, the
 * playing radius and the start fields together. Place writes a token after the CanPlace test
 * alone, so the caller has to ask CanPlaceFirstRound in round 0. ScorePlacement reads the colours
 * back from the board and therefore has to follow Place. An attached listener is told after the
 * board has changed, so it can read the new state.
 */
#include "rules/Board.h"

#include <algorithm>
#include <cstdlib>

namespace hexalume {

namespace {

constexpr bool IsOddRow(int row) {
    // The bit test also holds for negative rows, which an unchecked step can reach: -1 & 1 is 1,
    // while -1 % 2 is -1.
    return (row & 1) == 1;
}

constexpr GridPosition StepFrom(int column, int row, int direction) {
    // Odd rows sit half a field to the right, so the diagonal steps from an
    // odd row land one column further right than from an even row.
    const int shift = IsOddRow(row) ? 1 : 0;
    // UpLeft from (7, 7), an odd row, gives (7, 6); UpLeft from (7, 6), an even row, gives (6, 5).
    switch (direction) {
        case Direction::UpLeft:
            return {column - 1 + shift, row - 1};
        case Direction::UpRight:
            return {column + shift, row - 1};
        case Direction::Right:
            return {column + 1, row};
        case Direction::DownRight:
            return {column + shift, row + 1};
        case Direction::DownLeft:
            return {column - 1 + shift, row + 1};
        case Direction::Left:
            return {column - 1, row};
        default:
            return {column, row};
    }
}

// Neighbours are looked up for every rule check and every counted field, so
// they are computed once for the whole grid.
using NeighbourTable = std::array<std::array<std::int16_t, kDirectionCount>, Board::kFieldCount>;

constexpr NeighbourTable BuildNeighbourTable() {
    NeighbourTable table{};
    for (int index = 0; index < Board::kFieldCount; ++index) {
        for (int direction = 0; direction < kDirectionCount; ++direction) {
            const GridPosition to =
                StepFrom(index % Board::kGridWidth, index / Board::kGridWidth, direction);
            // Column and row are tested before they are folded into one index. Right of (14, 3)
            // lies column 15, which would fold to 15 + 3 * 15 = 60, the field (0, 4) on the other
            // side of the grid.
            const bool inside = to.column >= 0 && to.column < Board::kGridWidth && to.row >= 0 &&
                                to.row < Board::kGridWidth;
            table[index][direction] =
                static_cast<std::int16_t>(inside ? to.column + to.row * Board::kGridWidth : -1);
        }
    }
    return table;
}

constexpr NeighbourTable kNeighbours = BuildNeighbourTable();

// The centre index is 225 / 2 = 112, which is column 7, row 7.
GridPosition CentrePosition() {
    return GridPosition{Board::kCentreIndex % Board::kGridWidth,
                        Board::kCentreIndex / Board::kGridWidth};
}

int DistanceBetween(int index1, int index2) {
    const GridPosition p1 = Board::ColumnRowOf(index1);
    const GridPosition p2 = Board::ColumnRowOf(index2);
    return Board::Distance(p1.column, p1.row, p2.column, p2.row);
}

}  // namespace

Board::Board() {
    Reset(2);
}

int Board::PlayingRadiusFor(int seats) {
    if (seats >= 4) {
        return 7;
    }
    return seats == 3 ? 6 : 5;
}

void Board::Reset(int seats) {
    m_playingRadius = PlayingRadiusFor(seats);
    for (int index = 0; index < kFieldCount; ++index) {
        const int distance = DistanceFromCentre(index);
        // The wider limit is tested first, since a field off the board is also beyond the playing
        // radius. With two seats the radius is 5, so rings 6 and 7 become OutsideArea; with four
        // seats it is 7 and no field does.
        if (distance > kBoardRadius) {
            m_fields[index] = FieldState::OffBoard;
        } else if (distance > m_playingRadius) {
            m_fields[index] = FieldState::OutsideArea;
        } else {
            m_fields[index] = FieldState::Free;
        }
    }
    // Runs after the loop above, which would set the start fields to Free. They lie five steps
    // out, so even the smallest playing radius holds them.
    for (int direction = 0; direction < kStartFieldCount; ++direction) {
        const int start = StartFieldOf(direction);
        m_startFields[direction] = start;
        m_fields[start] = kFirstColourValue + direction;
    }
    if (m_listener.target != nullptr) {
        m_listener.target->OnBoardReset(m_playingRadius);
    }
}

int Board::StateAt(int index) const {
    if (index < 0 || index >= kFieldCount) {
        return FieldState::OffBoard;
    }
    return m_fields[index];
}

int Board::IndexOf(int column, int row) {
    if (column < 0 || column >= kGridWidth || row < 0 || row >= kGridWidth) {
        return -1;
    }
    return column + row * kGridWidth;
}

GridPosition Board::ColumnRowOf(int index) {
    return GridPosition{index % kGridWidth, index / kGridWidth};
}

GridPosition Board::Step(int column, int row, int direction) {
    return StepFrom(column, row, direction);
}

int Board::Neighbour(int index, int direction) {
    if (index < 0 || index >= kFieldCount || !IsDirection(direction)) {
        return -1;
    }
    return kNeighbours[index][direction];
}

int Board::Walk(int index, int direction, int steps) {
    // Needed besides the check in Neighbour, because with steps <= 0 the loop does not run and a
    // bad index would come back as if it were a field.
    if (index < 0 || index >= kFieldCount) {
        return -1;
    }
    int current = index;
    // A straight line never re-enters the grid once it has left it, so the
    // walk can stop at the edge whatever the step count.
    for (int i = 0; i < steps && current != -1; ++i) {
        current = Neighbour(current, direction);
    }
    return current;
}

int Board::DirectionTo(int from, int to) {
    for (int direction = 0; direction < kDirectionCount; ++direction) {
        // Neighbour returns -1 at the grid's edge, so without the first test a `to` of -1 would
        // match there. The 0 returned for fields that are not adjacent equals UpLeft; a caller
        // that must tell them apart has to check adjacency itself.
        if (to != -1 && Neighbour(from, direction) == to) {
            return direction;
        }
    }
    return 0;
}

int Board::Distance(int column1, int row1, int column2, int row2) {
    const int dy = std::abs(row1 - row2);
    const int dx = std::abs(column1 - column2);
    const bool odd1 = IsOddRow(row1);
    const bool odd2 = IsOddRow(row2);
    const int k =
        ((column1 < column2 && odd1 && !odd2) || (column1 >= column2 && odd2 && !odd1)) ? 1 : 0;
    // Crossing dy rows diagonally gains dy / 2 columns for free, and k adds one more when the row
    // parities favour the side walked to; what is left of dx takes sideways steps. From (7, 7) to
    // (9, 5): dy 2, dx 2, k 0, so e is 1 and the distance 3. From (7, 7) to (8, 6): dy 1, dx 1, k
    // 1, so e is 0 and the distance 1.
    const int e = dx - dy / 2 - k;
    return e > 0 ? dy + e : dy;
}

int Board::DistanceFromCentre(int index) {
    const GridPosition p = ColumnRowOf(index);
    const GridPosition centre = CentrePosition();
    return Distance(p.column, p.row, centre.column, centre.row);
}

int Board::StartField(int direction) const {
    return IsDirection(direction) ? m_startFields[direction] : -1;
}

int Board::StartFieldOf(int direction) {
    return IsDirection(direction) ? Walk(kCentreIndex, direction, kStartDistance) : -1;
}

bool Board::HasNeighbourInState(int index, int state) const {
    for (int direction = 0; direction < kDirectionCount; ++direction) {
        const int neighbour = Neighbour(index, direction);
        // m_fields is read directly here, so the -1 of a missing neighbour has to be ruled out
        // first.
        if (neighbour != -1 && m_fields[neighbour] == state) {
            return true;
        }
    }
    return false;
}

bool Board::CanPlace(int index, int direction) const {
    const int other = Neighbour(index, direction);
    // Reset and Restore allow Free only within the playing radius, so this also keeps both halves
    // inside the playing area.
    return other != -1 && StateAt(index) == FieldState::Free && StateAt(other) == FieldState::Free;
}

int Board::AdjacentStartDirection(int index) const {
    for (int direction = 0; direction < kStartFieldCount; ++direction) {
        // Below 2 means the start field itself or one next to it. Start fields lie at least five
        // steps apart, so one field cannot be near two of them and the search order does not
        // affect the result.
        if (DistanceBetween(m_startFields[direction], index) < 2) {
            return direction;
        }
    }
    return -1;
}

bool Board::IsStartFieldOpen(int direction) const {
    // `direction` is used unchecked and must be 0..5. The start field's own colour does not count,
    // and no other start field is near enough to be a neighbour, so a colour value around it is a
    // token half.
    const int start = m_startFields[direction];
    for (int around = 0; around < kDirectionCount; ++around) {
        if (StateAt(Neighbour(start, around)) >= kFirstColourValue) {
            return false;
        }
    }
    return true;
}

int Board::OpenStartFieldCount() const {
    int open = 0;
    for (int direction = 0; direction < kStartFieldCount; ++direction) {
        open += IsStartFieldOpen(direction) ? 1 : 0;
    }
    return open;
}

bool Board::CanPlaceFirstRound(int index, int direction) const {
    if (!CanPlace(index, direction)) {
        return false;
    }
    const int other = Neighbour(index, direction);
    int touched = -1;
    // Either half may be the one that touches. The halves are one step apart and start fields at
    // least five, so a token can touch one start field at most and stopping at the first match
    // loses nothing.
    for (int start = 0; start < kStartFieldCount && touched == -1; ++start) {
        if (DistanceBetween(m_startFields[start], index) < 2 ||
            DistanceBetween(m_startFields[start], other) < 2) {
            touched = start;
        }
    }
    if (touched == -1 || !IsStartFieldOpen(touched)) {
        return false;
    }
    return DistanceFromCentre(index) <= m_playingRadius &&
           DistanceFromCentre(other) <= m_playingRadius;
}

bool Board::TouchesOpenStartField(int index) const {
    if (StateAt(index) != FieldState::Free) {
        return false;
    }
    // Judges one half alone: true does not promise that the partner field is free, which
    // CanPlaceFirstRound tests for a given direction.
    const int touched = AdjacentStartDirection(index);
    return touched != -1 && IsStartFieldOpen(touched) &&
           DistanceFromCentre(index) <= m_playingRadius;
}

bool Board::Place(int index, int a, int b, int direction) {
    // All refusals come before the first write, so a token is never half placed. CanPlace also
    // guarantees that the neighbour written below exists.
    if (!IsColourValue(a) || !IsColourValue(b) || !CanPlace(index, direction)) {
        return false;
    }
    m_fields[index] = a;
    m_fields[Neighbour(index, direction)] = b;
    if (m_listener.target != nullptr) {
        m_listener.target->OnTokenPlaced(index, a, b, direction);
    }
    return true;
}

PlacementScore Board::ScorePlacement(int index, int direction, int seat) {
    // Cleared before the direction is checked, so a call that scores nothing still removes the
    // lines of the seat's previous placement.
    if (seat >= 0 && seat < kSeats) {
        m_lineRecords[seat].fill(0);
    }
    PlacementScore score;
    if (!IsDirection(direction)) {
        return score;
    }
    const int other = Neighbour(index, direction);
    score.colourA = StateAt(index);
    score.colourB = StateAt(other);
    int slot = 0;
    if (IsColourValue(score.colourA)) {
        for (int line = 0; line < kDirectionCount; ++line) {
            // The line towards the partner is left out, otherwise a token with two equal halves
            // would count itself. For a token lying to the Right, half A skips direction 2 and
            // half B skips 5.
            if (line == direction) {
                continue;
            }
            const int n = CountLine(index, score.colourA, line, slot, seat);
            score.countA += n;
            // Only lines with a count use up a slot, so the record has no gaps. If half A has
            // lines of 2 and 1 fields, countA is 3, slots 0 and 1 are filled and half B goes on at
            // slot 2. Five lines for each half fit the ten slots exactly.
            slot += n > 0 ? 1 : 0;
        }
    }
    if (IsColourValue(score.colourB)) {
        const int back = OppositeDirection(direction);
        for (int line = 0; line < kDirectionCount; ++line) {
            if (line == back) {
                continue;
            }
            const int n = CountLine(other, score.colourB, line, slot, seat);
            score.countB += n;
            slot += n > 0 ? 1 : 0;
        }
    }
    return score;
}

int Board::CountLine(int start, int colour, int direction, int slot, int seat) {
    const bool record = seat >= 0 && seat < kSeats && slot >= 0 && slot < kLineSlots;
    int count = 0;
    // Starts beside `start`, which is not counted itself, and ends at the first other state or the
    // grid's edge. Start fields carry colour values and so count like token halves.
    for (int field = Neighbour(start, direction); field != -1 && m_fields[field] == colour;
         field = Neighbour(field, direction)) {
        // A line on a grid 15 wide has at most 14 fields beyond its start, so kLineLength holds
        // the longest one. Slot 2, position 3 is stored at 2 * 14 + 3 = 31.
        if (record && count < kLineLength) {
            m_lineRecords[seat][slot * kLineLength + count] = field;
        }
        ++count;
    }
    return count;
}

int Board::LineRecordAt(int seat, int slot, int position) const {
    if (seat < 0 || seat >= kSeats || slot < 0 || slot >= kLineSlots || position < 0 ||
        position >= kLineLength) {
        // 0 can stand for empty because index 0 is a corner of the grid outside the hexagon, where
        // no colour lies.
        return 0;
    }
    return m_lineRecords[seat][slot * kLineLength + position];
}

int Board::CountState(int state) const {
    // For a colour value the start field is included, so a board fresh from Reset gives 1 for each
    // of the six colours.
    return static_cast<int>(std::count(m_fields.begin(), m_fields.end(), state));
}

// Line records are not part of the block, so Restore leaves those of the target board as they
// were.
BoardBlock Board::Export() const {
    BoardBlock block;
    block.fields.assign(m_fields.begin(), m_fields.end());
    block.gridWidth = kGridWidth;
    block.boardRadius = kBoardRadius;
    block.playingRadius = m_playingRadius;
    block.startFields.assign(m_startFields.begin(), m_startFields.end());
    return block;
}

bool Board::IsValidBlock(const BoardBlock& block) {
    // The sizes have to be settled first, because the loops below index both vectors up to the
    // expected counts.
    if (block.fields.size() != static_cast<std::size_t>(kFieldCount) ||
        block.gridWidth != kGridWidth || block.boardRadius != kBoardRadius ||
        block.playingRadius < 5 || block.playingRadius > kBoardRadius ||
        block.startFields.size() != static_cast<std::size_t>(kStartFieldCount)) {
        return false;
    }
    for (int index = 0; index < kFieldCount; ++index) {
        const int state = block.fields[index];
        const int distance = DistanceFromCentre(index);
        if (distance > kBoardRadius) {
            if (state != FieldState::OffBoard) {
                return false;
            }
        } else if (distance > block.playingRadius) {
            if (state != FieldState::OutsideArea) {
                return false;
            }
        } else if (state != FieldState::Free && !IsColourValue(state)) {
            return false;
        }
    }
    for (int direction = 0; direction < kStartFieldCount; ++direction) {
        const int start = block.startFields[direction];
        // The stored start index is compared with the computed one before it is used to read
        // `fields`; a wrong or negative number ends the test there and is not used as an index.
        if (start != StartFieldOf(direction) ||
            block.fields[start] != kFirstColourValue + direction) {
            return false;
        }
    }
    return true;
}

bool Board::Restore(const BoardBlock& block) {
    // The whole block is checked before the first copy, so a refused one leaves the board as it
    // was.
    if (!IsValidBlock(block)) {
        return false;
    }
    std::copy(block.fields.begin(), block.fields.end(), m_fields.begin());
    m_playingRadius = block.playingRadius;
    std::copy(block.startFields.begin(), block.startFields.end(), m_startFields.begin());
    if (m_listener.target != nullptr) {
        m_listener.target->OnBoardLoaded();
    }
    return true;
}

}  // namespace hexalume
