#pragma once

#include <cstdint>
#include <string_view>

namespace hexalume {

// Reads a number from text as the C library's atoi does (leading white
// space, an optional sign, the digits up to the first non-digit; no digits
// give 0) but without its undefined overflow: values beyond the 32-bit range
// stop at its ends. The configuration files and the network announcements
// both carry numbers written this way.
std::int32_t ReadDecimal(std::string_view text);

}  // namespace hexalume
