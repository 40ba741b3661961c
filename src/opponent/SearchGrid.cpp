#include "opponent/SearchGrid.h"

#include <cstdlib>

namespace hexalume {

namespace {

constexpr int kBoardWidth = 15;

// One step of Direction d from (column, row) in the odd-row offset layout.
void Step(int& column, int& row, int d) {
    const bool odd = (row & 1) != 0;
    switch (d) {
        case 0:
            column -= odd ? 0 : 1;
            row -= 1;
            break;
        case 1:
            column += odd ? 1 : 0;
            row -= 1;
            break;
        case 2:
            column += 1;
            break;
        case 3:
            column += odd ? 1 : 0;
            row += 1;
            break;
        case 4:
            column -= odd ? 0 : 1;
            row += 1;
            break;
        case 5:
            column -= 1;
            break;
        default:
            break;
    }
}

}  // namespace

NeighbourTable::NeighbourTable() {
    for (int p = 0; p < kSearchCells; ++p) {
        for (int d = 0; d < kSearchDirections; ++d) {
            int column = p % kSearchWidth;
            int row = p / kSearchWidth;
            Step(column, row, d);
            const bool inside =
                column >= 0 && column < kSearchWidth && row >= 0 && row < kSearchWidth;
            m_next[static_cast<std::size_t>(p * kSearchDirections + d)] =
                inside ? column + row * kSearchWidth : -1;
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

int CellOfField(int column, int row) {
    return column + kSearchMargin + (row & 1) + (row + kSearchMargin) * kSearchWidth;
}

int FieldOfCell(int cell) {
    if (cell < 0 || cell >= kSearchCells) {
        return -1;
    }
    const int row = cell / kSearchWidth - kSearchMargin;
    const int column = cell % kSearchWidth - kSearchMargin - (row & 1);
    if (row < 0 || row >= kBoardWidth || column < 0 || column >= kBoardWidth) {
        return -1;
    }
    return column + row * kBoardWidth;
}

int FieldDistance(int column1, int row1, int column2, int row2) {
    // Exact for the odd-row offset layout: rows are walked diagonally, the
    // rest of the column difference straight.
    const int dy = std::abs(row1 - row2);
    const int dx = std::abs(column1 - column2);
    const bool odd1 = (row1 & 1) != 0;
    const bool odd2 = (row2 & 1) != 0;
    const int k =
        ((column1 < column2 && odd1 && !odd2) || (column1 >= column2 && odd2 && !odd1)) ? 1 : 0;
    const int e = dx - dy / 2 - k;
    return e > 0 ? dy + e : dy;
}

SearchGrid BuildSearchGrid(const std::array<std::int32_t, 225>& fieldStates, bool opening) {
    SearchGrid grid;
    grid.opening = opening;
    for (int field = 0; field < kBoardWidth * kBoardWidth; ++field) {
        const std::int32_t state = fieldStates[static_cast<std::size_t>(field)];
        if (state <= 0) {
            continue;
        }
        const int column = field % kBoardWidth;
        const int row = field / kBoardWidth;
        const auto cell = static_cast<std::size_t>(CellOfField(column, row));
        if (state >= 3) {
            grid.kinds[cell] = kCellOccupied;
            grid.colours[cell] = state - 2;
            continue;
        }
        const int distance = FieldDistance(column, row, 7, 7);
        grid.kinds[cell] = distance <= 5 ? kCellRing0 : (distance == 6 ? kCellRing1 : kCellRing2);
    }
    return grid;
}

}  // namespace hexalume
