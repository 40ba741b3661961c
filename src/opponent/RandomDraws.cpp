/*
 * Turns raw generator values into ranges and yes-or-no chances by remainder, skipping the draw
 * where noted.
 */
#include "opponent/RandomDraws.h"

#include <cmath>

namespace hexalume {

int RandomRange(Random& random, int high, int low) {
    if (high == 0) {
        return 0;
    }
    return low + random.Next() % (high - low + 1);
}

int RandomUpTo(Random& random, int n) {
    if (n == 0) {
        return 0;
    }
    return random.Next() % n + 1;
}

bool Chance(Random& random, float p) {
    const int r = random.Next();
    if (std::isnan(p) || p >= 1.0f) {
        return true;
    }
    // p <= -20 million would overflow the threshold; no caller comes near.
    const double threshold = std::trunc((1.0 - static_cast<double>(p)) * 100.0);
    // With p = 0.25 the threshold is 75, so 26 of the 101 remainders pass; p = 0 still passes on
    // 100.
    return static_cast<double>(r % 101) >= threshold;
}

}  // namespace hexalume
