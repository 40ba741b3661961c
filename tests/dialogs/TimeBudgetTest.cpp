/*
 * Checks the sentence that TimeBudgetWords makes from a budget in milliseconds and a number of
 * people.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/TimeBudget.h"

namespace hexalume {
namespace {

// Minutes are not carried into hours and part seconds are dropped: 3601500 ms is 3601 whole
// seconds, told as 60:01. A budget of zero or less means no limit, even with people playing.
TEST(TimeBudgetTest, TheBudgetIsToldInWordsForThePeopleAtTheTable) {
    const struct {
        int budgetMs;
        int people;
        std::string words;
    } cases[] = {
        {180000, 1, "You have 3:00 for the whole match"},
        {180000, 2, "Each player has 3:00 for the whole match"},
        {140000, 4, "Each player has 2:20 for the whole match"},
        {240000, 1, "You have 4:00 for the whole match"},
        {12000, 3, "Each player has 0:12 for the whole match"},
        {3601500, 1, "You have 60:01 for the whole match"},
        {180000, 0, "No clock runs: no person plays"},
        {0, 2, "No time limit"},
        {-5, 1, "No time limit"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeBudgetWords(c.budgetMs, c.people), c.words)
            << c.budgetMs << " ms, " << c.people << " people";
    }
}

}  // namespace
}  // namespace hexalume
