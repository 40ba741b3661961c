/*
 * Checks Random against std::mt19937 run with the same seed, so a draw can be predicted from the
 * library's own engine. Next() and Draws() move together, and Seed() sets both back.
 */
#include <gtest/gtest.h>

#include <random>

#include "rules/Random.h"

namespace hexalume {
namespace {

TEST(RandomTest, NextIsTheEngineOutputShiftedRightByOne) {
    Random random(1);
    std::mt19937 reference(1);
    for (int i = 0; i < 1000; ++i) {
        // The shift clears the top bit, so the largest output, 4294967295, becomes 2147483647 and
        // fits a signed 32-bit integer.
        const auto expected = static_cast<std::int32_t>(reference() >> 1);
        ASSERT_EQ(random.Next(), expected) << "draw " << i;
    }
    EXPECT_EQ(random.Draws(), 1000u);
}

TEST(RandomTest, FirstValuesOfSeedOneAreKnown) {
    // std::mt19937(1) starts 1791095845, 4282876139, 3093770124.
    Random random(1);
    EXPECT_EQ(random.Next(), 1791095845 >> 1);
    // 4282876139 is above the signed 32-bit range, hence the unsigned literal.
    EXPECT_EQ(random.Next(), static_cast<std::int32_t>(4282876139u >> 1));
    EXPECT_EQ(random.Next(), static_cast<std::int32_t>(3093770124u >> 1));
}

TEST(RandomTest, ReseedingRestartsTheSequenceAndTheCount) {
    Random random(42);
    const std::int32_t first = random.Next();
    random.Next();
    random.Seed(42);
    EXPECT_EQ(random.Draws(), 0u);
    EXPECT_EQ(random.Next(), first);
}

TEST(RandomTest, ValuesAreNeverNegative) {
    Random random(0xffffffffu);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_GE(random.Next(), 0);
    }
}

}  // namespace
}  // namespace hexalume
