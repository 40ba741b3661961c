/*
 * Checks how seconds become clock text: minutes and seconds padded to two digits, negative times
 * shown as 00:00, and three-digit minutes from 6000 seconds on.
 */
#include <gtest/gtest.h>

#include "screen/TimeCounter.h"

namespace hexalume {
namespace {

TEST(TimeCounterTest, RemainingSecondsShowAsTwoDigitMinutesAndSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {187, "03:07"}, {600, "10:00"}, {0, "00:00"},     {59, "00:59"},
        {60, "01:00"},  {-5, "00:00"},  {6000, "100:00"}, {240, "04:00"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(FormatRemainingTime(each.seconds), each.text) << each.seconds;
    }
}

}  // namespace
}  // namespace hexalume
