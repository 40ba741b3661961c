/*
 * Turns a millisecond budget into clock text and wraps that text in a sentence for the people
 * playing.
 */
#include "dialogs/TimeBudget.h"

namespace hexalume {

std::string FormatTimeBudget(int budgetMs) {
    const int seconds = budgetMs > 0 ? budgetMs / 1000 : 0;
    // The remainder is padded by hand: 65999 ms gives 65 s, part 5, hence "1:05".
    const int part = seconds % 60;
    return std::to_string(seconds / 60) + (part < 10 ? ":0" : ":") + std::to_string(part);
}

std::string TimeBudgetWords(int budgetMs, int people) {
    if (budgetMs <= 0) {
        return "No time limit";
    }
    if (people <= 0) {
        return "No clock runs: no person plays";
    }
    const std::string budget = FormatTimeBudget(budgetMs);
    return (people == 1 ? "You have " : "Each player has ") + budget + " for the whole match";
}

}  // namespace hexalume
