#pragma once

#include <array>
#include <cstdint>

namespace hexalume {

// Time budget of one human seat for a whole match, by seat count (1..4) and
// time-limit level (1..3), in milliseconds. The defaults can be replaced entry
// by entry from the time-limit file.
struct TimeLimitTable {
    std::array<std::array<std::int32_t, 3>, 4> budgetMs{{{240000, 180000, 120000},
                                                         {180000, 140000, 100000},
                                                         {180000, 140000, 100000},
                                                         {180000, 140000, 100000}}};

    // A seat count outside 1..4 counts as two seats; a level outside 1..3 or
    // an entry of 0 yields the one-seat, level-1 entry.
    std::int32_t Lookup(int seats, int level) const {
        if (seats < 1 || seats > 4) {
            seats = 2;
        }
        if (level < 1 || level > 3 || budgetMs[seats - 1][level - 1] == 0) {
            return budgetMs[0][0];
        }
        return budgetMs[seats - 1][level - 1];
    }
};

}  // namespace hexalume
