#include "screen/BoardGeometry.h"

namespace hexalume {

void BoardGeometry::HitTest(int x, int y, int& column, int& row) {
    constexpr int h = kSlope;
    constexpr int r = kHalfWidth;
    const int c = x / kFieldWidth;
    const int w = y / kRowPitch;
    const int a = x % kFieldWidth;
    const int b = y % kRowPitch;
    if (w % 2 != 0) {
        // Odd rows compare against the slope at double precision.
        const double m = (static_cast<double>(h) / r) * a;
        if (a < r) {
            column = b < m ? c : c - 1;
            row = b < m ? w - 1 : w;
        } else {
            const bool upper = b < 2 * h - m;
            column = c;
            row = upper ? w - 1 : w;
        }
        return;
    }
    // Even rows use the slope at single precision; only points exactly on an
    // edge can tell the difference.
    const float m = (static_cast<float>(h) / static_cast<float>(r)) * static_cast<float>(a);
    if (a < r) {
        const bool upper = static_cast<float>(b) < static_cast<float>(h) - m;
        column = upper ? c - 1 : c;
        row = upper ? w - 1 : w;
    } else {
        const bool upper = static_cast<float>(b) < m - static_cast<float>(h);
        column = c;
        row = upper ? w - 1 : w;
    }
}

}  // namespace hexalume
