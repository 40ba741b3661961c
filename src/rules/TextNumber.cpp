/*
 * Reads the leading decimal number of a text in 64-bit arithmetic and saturates it to 32 bits.
 */
#include "rules/TextNumber.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace hexalume {

std::int32_t ReadDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // One past the largest magnitude is enough to know where to stop.
    constexpr std::int64_t kCeiling = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Capping at 2147483648 after each digit keeps the next product far inside 64 bits,
        // however long the digit run. The ceiling lies one above the positive limit so that a
        // negative number can still reach the exact minimum.
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), kCeiling);
    }
    value = negative ? -value : value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace hexalume
