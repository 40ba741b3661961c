/*
 * Pins down how raw generator values become yes-or-no chances and range picks, and how many draws
 * each takes, since scripted decisions depend on both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "opponent/RandomDraws.h"
#include "support/ScriptedRandom.h"

namespace hexalume {
namespace {

using testing::ScriptedRandom;

TEST(RandomDrawsTest, ChanceThresholds) {
    struct Case {
        float p;
        int threshold;  // smallest r mod 101 that passes
    };
    const Case cases[] = {{0.2f, 79}, {0.5f, 50}, {0.75f, 25},
                          {1.0f, 0},  {2.0f, 0},  {2.0f / 3.0f, 33}};
    for (const Case& c : cases) {
        for (int r = 0; r < 101; ++r) {
            // Adding 7 * 101 keeps the remainder, so only r mod 101 may decide; p = 0.2 passes for
            // 79 to 100, which is 22 of 101 values.
            ScriptedRandom random({r + 101 * 7});
            EXPECT_EQ(Chance(random, c.p), r >= c.threshold) << "p=" << c.p << " r=" << r;
            EXPECT_EQ(random.Draws(), 1u);
        }
    }
}

TEST(RandomDrawsTest, ChanceWithNaNDrawsAndPasses) {
    ScriptedRandom random({0});
    EXPECT_TRUE(Chance(random, std::nanf("")));
    EXPECT_EQ(random.Draws(), 1u);
}

// The arguments are maximum, then minimum: a raw 10 gives 10 % 4 = 2 in 0 to 3, and 3 in 1 to 4.
TEST(RandomDrawsTest, RangeAndUpToDrawOnlyWhenThereIsAChoice) {
    ScriptedRandom random({10, 10});
    EXPECT_EQ(RandomRange(random, 0, 0), 0);
    EXPECT_EQ(RandomUpTo(random, 0), 0);
    EXPECT_EQ(random.Draws(), 0u);
    EXPECT_EQ(RandomRange(random, 3, 0), 10 % 4);
    EXPECT_EQ(RandomUpTo(random, 4), 10 % 4 + 1);
    EXPECT_EQ(random.Draws(), 2u);
}

}  // namespace
}  // namespace hexalume
