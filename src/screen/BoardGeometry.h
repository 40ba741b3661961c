#pragma once

namespace hexalume {

// Pixel geometry of the board window: pointy-topped hexagons of side 28 in
// the odd-row offset layout, each value truncated as the window computes it.
struct BoardGeometry {
    static constexpr int kSide = 28;                  // s
    static constexpr int kSlope = 14;                 // h = trunc(s sin 30 + 1)
    static constexpr int kHalfWidth = 24;             // r = trunc(s cos 30)
    static constexpr int kFieldHeight = 56;           // H = 2h + s
    static constexpr int kFieldWidth = 48;            // W = 2r
    static constexpr int kRowPitch = kSlope + kSide;  // 42
    static constexpr int kWindowX = 128;              // board window position on the game screen
    static constexpr int kWindowY = 21;
    static constexpr int kWindowWidth = 780;
    static constexpr int kWindowHeight = 645;

    // Top-left corner of the 48 x 56 box of the field at (column, row).
    static int BoxX(int column, int row) { return (2 * column + (row & 1)) * kHalfWidth; }
    static int BoxY(int row) { return row * kRowPitch; }

    // The grid cell (column, row) under board-window pixel (x, y). The
    // result may lie outside the 15 x 15 grid (including -1); callers turn it
    // into a field index with the board, which rejects such cells.
    static void HitTest(int x, int y, int& column, int& row);
};

}  // namespace hexalume
