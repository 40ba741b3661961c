#include "rules/Names.h"

namespace hexalume {

std::string CutName(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    // A sequence has at most three continuation bytes; text that is not
    // UTF-8 (no lead byte within reach) is cut at the limit.
    const auto isContinuation = [&text](std::size_t i) {
        return (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80;
    };
    std::size_t end = maxBytes;
    std::size_t lead = end;
    for (int step = 0; step < 3 && lead > 0 && isContinuation(lead); ++step) {
        --lead;
    }
    if (!isContinuation(lead)) {
        end = lead;
    }
    return std::string(text.substr(0, end));
}

std::string RepairUtf8(std::string_view text) {
    static constexpr std::string_view kReplacement = "\xef\xbf\xbd";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // Length of the sequence and the range of its second byte, which
        // rules out overlong forms, surrogates and values beyond U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        }
        // The broken part ends at the first byte that does not continue it.
        std::size_t end = i + 1;
        while (end < i + length && end < text.size()) {
            const auto next = static_cast<unsigned char>(text[end]);
            const bool second = end == i + 1;
            if (next < (second ? low : 0x80) || next > (second ? high : 0xbf)) {
                break;
            }
            ++end;
        }
        if (length > 0 && end == i + length) {
            out.append(text.substr(i, length));
        } else {
            out.append(kReplacement);
        }
        i = end;
    }
    return out;
}

}  // namespace hexalume
