#pragma once

#include "rules/Random.h"

namespace hexalume {

// The opponent's three ways of drawing from the program's generator. Each
// draws exactly one value, except where noted, so that logs of seeded matches
// stay comparable move by move.

// low + r mod (high - low + 1); 0 without a draw when high is 0.
int RandomRange(Random& random, int high, int low);

// r mod n + 1; 0 without a draw when n is 0.
int RandomUpTo(Random& random, int n);

// Passes when r mod 101 >= trunc((1 - p) * 100), computed in double from the
// single-precision p. Always draws; p >= 1 (or NaN, which stands for "no
// opponent to compare with") always passes.
bool Chance(Random& random, float p);

}  // namespace hexalume
