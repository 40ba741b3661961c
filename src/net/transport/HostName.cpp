/*
 * Sorts typed host text into address, name or neither without asking a resolver, and tells which
 * addresses may be connected to. ClassifyHost hands text made only of digits and dots to
 * ParseDottedAddress, so a malformed number is refused instead of being tried as a name. Numeric
 * addresses are in host order throughout.
 */
#include "net/transport/HostName.h"

namespace hexalume::net {

bool ParseDottedAddress(std::string_view text, std::uint32_t& address) {
    std::uint32_t result = 0;
    int parts = 0;
    std::size_t i = 0;
    while (parts < 4) {
        std::size_t digits = 0;
        std::uint32_t part = 0;
        // Reading up to four digits lets the check below see a part that is too long, while `part`
        // stays at most 9999 and cannot overflow.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
            part = part * 10 + static_cast<std::uint32_t>(text[i] - '0');
            ++digits;
            ++i;
        }
        // No empty part, no leading zero (read as octal elsewhere), at most 255.
        if (digits == 0 || digits > 3 || part > 255 || (digits > 1 && text[i - digits] == '0')) {
            return false;
        }
        result = result << 8 | part;
        ++parts;
        if (parts < 4) {
            if (i >= text.size() || text[i] != '.') {
                return false;
            }
            ++i;
        }
    }
    if (i != text.size()) {
        return false;
    }
    address = result;
    return true;
}

HostKind ClassifyHost(std::string_view text) {
    if (text.empty() || text.size() > 253) {
        return HostKind::Invalid;
    }
    bool onlyDigitsAndDots = true;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!digit && !letter && c != '-' && c != '.') {
            return HostKind::Invalid;
        }
        onlyDigitsAndDots = onlyDigitsAndDots && (digit || c == '.');
    }
    if (onlyDigitsAndDots) {
        std::uint32_t address = 0;
        return ParseDottedAddress(text, address) ? HostKind::Address : HostKind::Invalid;
    }
    if (text.front() == '.' || text.front() == '-' || text.find("..") != std::string_view::npos) {
        return HostKind::Invalid;
    }
    return HostKind::Name;
}

bool IsConnectableAddress(std::uint32_t address) {
    const std::uint32_t first = address >> 24;
    return address != 0 && address != 0xFFFFFFFFu && !(first >= 224 && first <= 239) && first != 0;
}

}  // namespace hexalume::net
