/*
 * Pins the search grid's layout to fixed numbers and to the rules' Board. The 225 board fields, 15
 * to a row, sit inside a grid of 441 cells; the tests check the conversion both ways, the six
 * neighbour steps and their text form, and the kinds and colours BuildSearchGrid assigns. Later
 * tests use CellOfField to find their cells, so a broken conversion makes them fail too.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "OpponentTestSupport.h"
#include "opponent/SearchGrid.h"
#include "rules/Board.h"

namespace hexalume {
namespace {

using testing::FreshBoardStates;

TEST(SearchGridTest, FieldsMapToCells) {
    struct Case {
        int column, row, cell;
    };
    // The board starts at row 3, column 3 of the 21-wide grid: (4, 0) gives 3 * 21 + 7 = 70. Odd
    // rows sit one column further right: (7, 7) gives 10 * 21 + 11 = 221.
    const Case cases[] = {{4, 0, 70}, {7, 7, 221}, {11, 14, 371}};
    for (const Case& c : cases) {
        EXPECT_EQ(CellOfField(c.column, c.row), c.cell) << c.column << "," << c.row;
        EXPECT_EQ(FieldOfCell(c.cell), c.column + c.row * 15);
    }
    for (int field = 0; field < 225; ++field) {
        EXPECT_EQ(FieldOfCell(CellOfField(field % 15, field / 15)), field);
    }
    EXPECT_EQ(FieldOfCell(0), -1);
    EXPECT_EQ(FieldOfCell(-1), -1);
    EXPECT_EQ(FieldOfCell(441), -1);
}

TEST(SearchGridTest, NeighbourRowsInDirectionOrder) {
    struct Case {
        int cell;
        std::array<int, 6> next;
    };
    // Rows are staggered, so steps depend on the row: upwards, cell 70 in row 3 uses -21 and -20,
    // cell 221 in row 10 uses -22 and -21. Corners 0 and 440 must not wrap into another row.
    const Case cases[] = {{70, {49, 50, 71, 92, 91, 69}},
                          {0, {-1, -1, 1, 21, -1, -1}},
                          {221, {199, 200, 222, 242, 241, 220}},
                          {440, {418, 419, -1, -1, -1, 439}}};
    for (const Case& c : cases) {
        for (int d = 0; d < 6; ++d) {
            EXPECT_EQ(NeighbourCell(c.cell, d), c.next[static_cast<std::size_t>(d)])
                << "cell " << c.cell << " direction " << d;
        }
    }
    EXPECT_EQ(NeighbourCell(-1, 0), -1);
    EXPECT_EQ(NeighbourCell(441, 0), -1);
    EXPECT_EQ(NeighbourCell(70, 6), -1);
}

TEST(SearchGridTest, StepsAgreeWithTheBoard) {
    for (int field = 0; field < Board::kFieldCount; ++field) {
        const int cell = CellOfField(field % 15, field / 15);
        for (int d = 0; d < 6; ++d) {
            const int next = Board::Neighbour(field, d);
            if (next >= 0) {
                EXPECT_EQ(NeighbourCell(cell, d), CellOfField(next % 15, next / 15))
                    << "field " << field << " direction " << d;
            }
            // Holds for steps off the board too, because a margin of cells surrounds it; from -1
            // there would be no way back.
            EXPECT_EQ(NeighbourCell(NeighbourCell(cell, d), (d + 3) % 6), cell);
        }
    }
}

TEST(SearchGridTest, NeighbourFileText) {
    const std::string text = FormatNeighbourTable();
    EXPECT_EQ(text.size(), 9850u);
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    // Six lines for each of 441 cells; an ASSERT, because the lines are indexed below.
    ASSERT_EQ(lines.size(), 2646u);
    EXPECT_EQ(text.back(), '\n');
    struct Case {
        std::size_t first;
        std::array<const char*, 6> expected;
    };
    const Case cases[] = {{0, {"-1", "-1", "2", "22", "-1", "-1"}},
                          {420, {"50", "51", "72", "93", "92", "70"}},
                          {1326, {"200", "201", "223", "243", "242", "221"}}};
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(lines[c.first + i], c.expected[i]) << "line " << c.first + i;
        }
    }
}

TEST(SearchGridTest, KindsFollowRingsAndColours) {
    const SearchGrid grid = BuildSearchGrid(FreshBoardStates(2), true);
    EXPECT_TRUE(grid.opening);
    int counts[5] = {};
    for (int cell = 0; cell < kSearchCells; ++cell) {
        ++counts[grid.kinds[static_cast<std::size_t>(cell)]];
    }
    // The inner hexagon's 91 fields less the six occupied start fields. The outer rings get their
    // kinds even with two seats; IsPlayableKind decides on their use.
    EXPECT_EQ(counts[kCellRing0], 85);
    EXPECT_EQ(counts[kCellRing1], 36);
    EXPECT_EQ(counts[kCellRing2], 42);
    EXPECT_EQ(counts[kCellOccupied], 6);
    // Start field of direction 0 (field 35, column 5, row 2) carries colour index 0.
    EXPECT_EQ(grid.colours[static_cast<std::size_t>(CellOfField(5, 2))], 1);
    // Grid colours are the colour index plus one, so 6 means index 5.
    EXPECT_EQ(grid.colours[static_cast<std::size_t>(CellOfField(2, 7))], 6);
    EXPECT_EQ(grid.kinds[221], kCellRing0);
}

TEST(SearchGridTest, PlayableRingsBySeatCount) {
    struct Case {
        int seats;
        bool ring1, ring2;
    };
    const Case cases[] = {{1, false, false}, {2, false, false}, {3, true, false}, {4, true, true}};
    for (const Case& c : cases) {
        EXPECT_TRUE(IsPlayableKind(kCellRing0, c.seats));
        EXPECT_EQ(IsPlayableKind(kCellRing1, c.seats), c.ring1) << c.seats;
        EXPECT_EQ(IsPlayableKind(kCellRing2, c.seats), c.ring2) << c.seats;
        EXPECT_FALSE(IsPlayableKind(kCellOccupied, c.seats));
        EXPECT_FALSE(IsPlayableKind(kCellNone, c.seats));
    }
}

}  // namespace
}  // namespace hexalume
