#pragma once

#include <string>

namespace hexalume {

// A time budget as a clock shows a whole match's worth: minutes and two-digit seconds
// ("3:00" for 180000 ms, "0:12" for 12 s); parts of a second are dropped.
std::string FormatTimeBudget(int budgetMs);

// What a time limit means for the people at the table, in one sentence: "You have 3:00
// for the whole match" for one person, "Each player has 3:00 for the whole match" for
// several; without a budget "No time limit", without any person "No clock runs: no
// person plays".
std::string TimeBudgetWords(int budgetMs, int people);

}  // namespace hexalume
