// The time-limit file from arbitrary bytes: every budget is the default or a
// whole number of seconds in 1..1000, and every match the table times has an
// allowance the turn clock can count.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzRequire.h"
#include "config/ConfigFiles.h"
#include "rules/Match.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexalume;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TimeLimitTable defaults;
    TimeLimitTable table;
    ApplyTimeLimitText(text, table);
    for (std::size_t seats = 0; seats < table.budgetMs.size(); ++seats) {
        for (std::size_t level = 0; level < 3; ++level) {
            const std::int32_t budget = table.budgetMs[seats][level];
            FUZZ_REQUIRE(budget == defaults.budgetMs[seats][level] ||
                         (budget >= 1000 && budget <= 1000000 && budget % 1000 == 0));
        }
    }
    // Only the first four lines of at most 99 characters count.
    TimeLimitTable cut;
    ApplyTimeLimitText(text.substr(0, 4 * kTimeLimitLineLength), cut);
    FUZZ_REQUIRE(cut.budgetMs == table.budgetMs);

    Match match(1, table);
    for (int seats = 0; seats <= 5; ++seats) {
        for (int level = -1; level <= 4; ++level) {
            match.SetTimeLimit(seats, level);
            const bool on = level >= 1 && level <= 3;
            FUZZ_REQUIRE(match.HasTimeLimit() == on);
            FUZZ_REQUIRE(match.AllowanceMs() == (on ? table.Lookup(seats, level) : 0));
            for (int seat = 0; seat < Match::kMaxSeats; ++seat) {
                FUZZ_REQUIRE(match.RemainingTime(seat) >= 0 && match.RemainingTime(seat) <= 1000);
            }
        }
    }
    return 0;
}
