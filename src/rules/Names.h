#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hexalume {

// Cuts `text` to at most `maxBytes` bytes without splitting a UTF-8
// sequence, so that a name cut to its fixed field still reads as text.
std::string CutName(std::string_view text, std::size_t maxBytes);

// `text` with every byte sequence that is not UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, a code point beyond
// U+10FFFF) replaced by U+FFFD, one for each maximal broken part; valid text
// comes back unchanged. Names read from files pass through this, so a damaged
// or foreign name still shows as text instead of vanishing.
std::string RepairUtf8(std::string_view text);

}  // namespace hexalume
