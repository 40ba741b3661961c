#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace hexalume {

// The opponent's private picture of the board: a 21 x 21 grid in the board's
// odd-row offset layout with a margin of three cells round the 169 board
// fields, so that a neighbour of a neighbour of a field never leaves the grid.
inline constexpr int kSearchWidth = 21;
inline constexpr int kSearchCells = kSearchWidth * kSearchWidth;
inline constexpr int kSearchMargin = 3;
inline constexpr int kSearchDirections = 6;

// What a grid cell is; the three empty kinds are the board's rings by
// distance from the centre, which decide the playing area by seat count.
enum CellKind : std::int32_t {
    kCellNone = 0,
    kCellRing0 = 1,  // empty, distance 0..5
    kCellRing1 = 2,  // empty, distance 6
    kCellRing2 = 3,  // empty, distance 7
    kCellOccupied = 4,
};

// A plain value copied freely. Colours are search colours: 0 none, 1..6 for
// colour index 0..5. Only occupied cells carry a colour on a grid built from
// the board; trials write colours on empty cells without changing their kind.
struct SearchGrid {
    std::array<std::int32_t, kSearchCells> kinds{};
    std::array<std::int32_t, kSearchCells> colours{};
    bool opening = false;  // the match's round counter is 0
};

// Cell p, direction d (Direction order 0..5) -> neighbouring cell, or -1
// where the step leaves the grid or p, d are out of range.
class NeighbourTable {
  public:
    NeighbourTable();

    int At(int p, int d) const {
        if (p < 0 || p >= kSearchCells || d < 0 || d >= kSearchDirections) {
            return -1;
        }
        return m_next[static_cast<std::size_t>(p * kSearchDirections + d)];
    }

    // The table the whole program shares; computed once from the geometry.
    static const NeighbourTable& Get();

  private:
    std::array<std::int32_t, kSearchCells * kSearchDirections> m_next{};
};

// Shorthand for NeighbourTable::Get().At(p, d).
inline int NeighbourCell(int p, int d) {
    return NeighbourTable::Get().At(p, d);
}

// The exact text of "Data/round.txt": one line per (cell, direction), cells
// counted from 1 and -1 for no cell, each line ended by "\n".
std::string FormatNeighbourTable();

// Board field (column, row) <-> grid cell.
int CellOfField(int column, int row);
// Field index column + row x 15 of a cell, or -1 when the cell is no board field.
int FieldOfCell(int cell);

// A cell of this kind can take a token half with `seatCount` seats; a single
// seat plays on the two-seat area.
inline bool IsPlayableKind(std::int32_t kind, int seatCount) {
    const int limit = seatCount < 2 ? 2 : seatCount;
    return kind >= kCellRing0 && kind < limit;
}

// Builds the grid from the board's 225 field states (OffBoard 0, OutsideArea
// 1, Free 2, colour value 3..8) laid out as column + row x 15.
SearchGrid BuildSearchGrid(const std::array<std::int32_t, 225>& fieldStates, bool opening);

}  // namespace hexalume
