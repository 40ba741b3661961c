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

}  // namespace
}  // namespace hexalume
