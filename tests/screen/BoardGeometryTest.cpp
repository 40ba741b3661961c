#include <gtest/gtest.h>

#include "screen/BoardGeometry.h"

namespace hexalume {
namespace {

using G = BoardGeometry;

// True when (x, y) lies inside or on the edge of the hexagon drawn for the
// cell (column, row): vertices (r,0), (W,h), (W,h+s), (r,H), (0,h+s), (0,h).
bool InsideHexagon(int x, int y, int column, int row) {
    const double px = x - G::BoxX(column, row);
    const double py = y - G::BoxY(row);
    const double r = G::kHalfWidth, h = G::kSlope, s = G::kSide, w = G::kFieldWidth;
    if (px < 0 || px > w || py < 0 || py > 2 * h + s) {
        return false;
    }
    const double slope = h / r;
    const double dx = px <= r ? r - px : px - r;  // distance from the vertical axis
    return py >= h - slope * (r - dx) - 1e-9 && py <= h + s + slope * (r - dx) + 1e-9;
}

TEST(BoardGeometryTest, DerivedSizes) {
    EXPECT_EQ(G::kSlope, 14);
    EXPECT_EQ(G::kHalfWidth, 24);
    EXPECT_EQ(G::kFieldHeight, 56);
    EXPECT_EQ(G::kFieldWidth, 48);
    EXPECT_EQ(G::BoxX(1, 0), 48);
    EXPECT_EQ(G::BoxX(0, 1), 24);
    EXPECT_EQ(G::BoxY(1), 42);
}

TEST(BoardGeometryTest, EveryFieldCentreHitsItsField) {
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 15; ++column) {
            int c = -2, w = -2;
            G::HitTest(G::BoxX(column, row) + G::kHalfWidth, G::BoxY(row) + G::kFieldHeight / 2, c,
                       w);
            EXPECT_EQ(c, column) << column << "," << row;
            EXPECT_EQ(w, row) << column << "," << row;
        }
    }
}

TEST(BoardGeometryTest, EveryPixelOfTheWindowHitsAHexagonContainingIt) {
    for (int y = 0; y < G::kWindowHeight; ++y) {
        for (int x = 0; x < G::kWindowWidth; ++x) {
            int c = 0, w = 0;
            G::HitTest(x, y, c, w);
            ASSERT_TRUE(InsideHexagon(x, y, c, w))
                << "pixel " << x << "," << y << " -> " << c << "," << w;
        }
    }
}

TEST(BoardGeometryTest, CornersAboveTheFirstRowLieOutsideTheGrid) {
    int c = 0, w = 0;
    G::HitTest(0, 0, c, w);  // left of the first field's top vertex
    EXPECT_EQ(c, -1);
    EXPECT_EQ(w, -1);
    G::HitTest(47, 0, c, w);  // right of it: the row above
    EXPECT_EQ(c, 0);
    EXPECT_EQ(w, -1);
}

// Pixels on and beside the edges and corners of fields, with the cell each
// belongs to; exact edge points fall on the lower or right field.
struct EdgeCase {
    const char* name;
    int x;
    int y;
    int column;
    int row;
};

TEST(BoardGeometryTest, EdgesAndCornersHitTheExpectedCell) {
    const EdgeCase cases[] = {
        {"top vertex of (0,0)", 24, 0, 0, 0},
        {"left vertex of (0,0)", 0, 14, 0, 0},
        {"just above the left vertex", 0, 13, -1, -1},
        {"exactly on the upper-left edge", 12, 7, 0, 0},
        {"one pixel above that edge", 12, 6, -1, -1},
        {"right of centre, upper-right slope", 47, 20, 0, 0},
        {"left vertex of (1,0)", 48, 14, 1, 0},
        {"bottom vertex of (0,0), odd row band", 24, 42, 0, 0},
        {"top vertex of (0,1)", 48, 42, 0, 1},
        {"just left of the top vertex of (0,1)", 47, 42, 0, 0},
        {"inside (0,1) near its left edge", 30, 60, 0, 1},
        {"below the lower-left edge of (0,0)", 10, 50, -1, 1},
        {"above the lower-left edge of (0,0)", 10, 46, 0, 0},
        {"exactly on the lower-left edge", 12, 49, -1, 1},
        {"one pixel above the lower-left edge", 12, 48, 0, 0},
        {"centre field (7,7) top vertex", 7 * 48 + 24 + 24, 7 * 42, 7, 7},
        {"bottom-right corner of the window", 779, 644, 15, 15},
    };
    for (const EdgeCase& test : cases) {
        int c = -9, w = -9;
        G::HitTest(test.x, test.y, c, w);
        EXPECT_EQ(c, test.column) << test.name;
        EXPECT_EQ(w, test.row) << test.name;
    }
}

}  // namespace
}  // namespace hexalume
