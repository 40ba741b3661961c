/*
 * Packs a payload behind the four-byte discovery header and unpacks it again, refusing what does
 * not fit the format. Encoding signals refusal with an empty vector and decoding with an empty
 * optional, so the result must be tested before use.
 */
#include "net/discovery/Datagram.h"

namespace hexalume::net {

std::vector<std::uint8_t> EncodeDatagram(std::uint16_t id, bool answer, std::string_view payload) {
    const std::size_t limit = answer ? kMaxAnswerPayload : kMaxQueryPayload;
    if (payload.empty() || payload.size() > limit) {
        return {};
    }
    // Both limits lie below 0x8000, so the length never touches the answer bit: a 5-byte answer
    // gives 0x8005, sent as 80 05.
    const auto word = static_cast<std::uint16_t>(payload.size() | (answer ? kAnswerBit : 0));
    std::vector<std::uint8_t> bytes{
        static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id & 0xFF),
        static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF)};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

std::optional<Datagram> DecodeDatagram(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kDatagramHeader) {
        return std::nullopt;
    }
    const auto word = static_cast<std::uint16_t>(bytes[2] << 8 | bytes[3]);
    const std::size_t length = word & ~kAnswerBit;
    // The answer limit applies to both kinds here, so a 2048-byte query is accepted although
    // EncodeDatagram would not build one.
    if (length == 0 || length > kMaxAnswerPayload || bytes.size() != kDatagramHeader + length) {
        return std::nullopt;
    }
    Datagram datagram;
    datagram.id = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
    datagram.answer = (word & kAnswerBit) != 0;
    const std::string_view payload(reinterpret_cast<const char*>(bytes.data() + kDatagramHeader),
                                   length);
    if (!datagram.set.Parse(payload)) {
        return std::nullopt;
    }
    return datagram;
}

}  // namespace hexalume::net
