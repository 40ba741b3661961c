/*
 * Feeds ReadDecimal a table of strings and checks that it skips leading white space, takes one
 * sign, stops at the first non-digit and clamps values beyond the 32-bit range.
 */
#include "rules/TextNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hexalume {
namespace {

TEST(TextNumberTest, ReadsAsAtoiAndStopsAtTheEndsOfTheRange) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    // The explicit length 3 keeps the zero byte inside the string, so the test sees reading stop
    // there and give 5, not 59.
    const std::vector<Case> cases = {
        {"", 0},
        {"x1", 0},
        {"-", 0},
        {"42", 42},
        {" \t\n\v\f\r17", 17},
        {"+8 minutes", 8},
        {"-2", -2},
        {"007", 7},
        {"12abc34", 12},
        {"- 5", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999999999", -2147483647 - 1},
        {std::string("5\0"
                     "9",
                     3),
         5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadDecimal(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace hexalume
