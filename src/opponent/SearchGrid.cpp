/*
 * Lays out the opponent's wider grid round the board and translates between the two. The neighbour
 * table is worked out from the board's own steps and then shared, while BuildSearchGrid turns the
 * board's field states into cell kinds and colours.
 */
#include "opponent/SearchGrid.h"

#include "rules/Board.h"

namespace hexalume {

NeighbourTable::NeighbourTable() {
    for (int p = 0; p < kSearchCells; ++p) {
        for (int d = 0; d < kSearchDirections; ++d) {
            // The grid is laid out like the board, only wider: the board's steps.
            const GridPosition to = Board::Step(p % kSearchWidth, p / kSearchWidth, d);
            // Column and row are checked apart, since an index alone would wrap: a step left from
            // column 0 would otherwise land at the end of the row above.
            const bool inside =
                to.column >= 0 && to.column < kSearchWidth && to.row >= 0 && to.row < kSearchWidth;
            m_next[static_cast<std::size_t>(p * kSearchDirections + d)] =
                inside ? to.column + to.row * kSearchWidth : -1;
        }
    }
}

const NeighbourTable& NeighbourTable::Get() {
    static const NeighbourTable table;
    return table;
}

std::string FormatNeighbourTable() {
    const NeighbourTable& table = NeighbourTable::Get();
    std::string text;
    text.reserve(10000);
    for (int p = 0; p < kSearchCells; ++p) {
        for (int d = 0; d < kSearchDirections; ++d) {
            const int next = table.At(p, d);
            text += std::to_string(next < 0 ? -1 : next + 1);
            text += '\n';
        }
    }
    return text;
}

// The margin of three rows turns even board rows into odd grid rows. Odd board rows therefore move
// one column further to keep their neighbours: field (0, 0) becomes cell 66 and (0, 1) becomes 88,
// not 87.
int CellOfField(int column, int row) {
    return column + kSearchMargin + (row & 1) + (row + kSearchMargin) * kSearchWidth;
}

int FieldOfCell(int cell) {
    if (cell < 0 || cell >= kSearchCells) {
        return -1;
    }
    const int row = cell / kSearchWidth - kSearchMargin;
    const int column = cell % kSearchWidth - kSearchMargin - (row & 1);
    if (row < 0 || row >= Board::kGridWidth || column < 0 || column >= Board::kGridWidth) {
        return -1;
    }
    return column + row * Board::kGridWidth;
}

SearchGrid BuildSearchGrid(const std::array<std::int32_t, 225>& fieldStates, bool opening) {
    SearchGrid grid;
    grid.opening = opening;
    for (int field = 0; field < Board::kFieldCount; ++field) {
        const std::int32_t state = fieldStates[static_cast<std::size_t>(field)];
        // Fields outside the current playing area (state 1) get a ring too, because IsPlayableKind
        // applies the seat count later.
        if (state <= 0) {
            continue;
        }
        const int column = field % Board::kGridWidth;
        const int row = field / Board::kGridWidth;
        const auto cell = static_cast<std::size_t>(CellOfField(column, row));
        if (state >= 3) {
            grid.kinds[cell] = kCellOccupied;
            grid.colours[cell] = state - 2;
            continue;
        }
        // The rings are the playing areas of two, three and four seats.
        const int distance = Board::DistanceFromCentre(field);
        grid.kinds[cell] = distance <= Board::PlayingRadiusFor(2)   ? kCellRing0
                           : distance <= Board::PlayingRadiusFor(3) ? kCellRing1
                                                                    : kCellRing2;
    }
    return grid;
}

}  // namespace hexalume
