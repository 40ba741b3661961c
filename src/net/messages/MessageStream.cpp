/*
 * Encodes typed values as bits on a BitStream and decodes them again, in matching write and read
 * methods. Variable-length values carry a 32-bit count in front, and their readers go through
 * ReadCount, which refuses a count the remaining bits cannot hold before the target grows. Writers
 * do not undo a partial write: when the content fails after its count went in, the count stays in
 * the stream.
 */
#include "net/messages/MessageStream.h"

#include <bit>
#include <span>

namespace hexalume::net {

namespace {

constexpr std::uint64_t kCountMax = 0xFFFFFFFFu;

}  // namespace

int MessageStream::WriteBool(bool value) {
    // The growth of the stream is the result, so writing false still reports 1 bit.
    const std::uint32_t before = m_bits.BitCount();
    m_bits.WriteBit(value);
    return static_cast<int>(m_bits.BitCount() - before);
}

int MessageStream::WriteFloat(float value) {
    return m_bits.WriteRaw32(std::bit_cast<std::uint32_t>(value)) ? 32 : 0;
}

// The 32-bit count is left out of the result: "abc" adds 56 bits and returns 24, while an empty
// text returns 0 just as a failure does.
int MessageStream::WriteString(std::string_view text) {
    if (text.size() > kCountMax || !m_bits.Write(static_cast<std::uint32_t>(text.size()))) {
        return 0;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return m_bits.WriteBytes(std::span(data, text.size())) ? static_cast<int>(text.size() * 8) : 0;
}

int MessageStream::WriteWideString(std::u16string_view text) {
    if (text.size() > kCountMax || !m_bits.Write(static_cast<std::uint32_t>(text.size()))) {
        return 0;
    }
    for (char16_t unit : text) {
        if (!m_bits.Write(static_cast<std::uint16_t>(unit))) {
            return 0;
        }
    }
    return static_cast<int>(text.size() * 16);
}

int MessageStream::WriteBlock(const std::vector<std::uint8_t>& block) {
    if (block.size() > kCountMax || !m_bits.Write(static_cast<std::uint32_t>(block.size()))) {
        return 0;
    }
    return m_bits.WriteBytes(block) ? static_cast<int>(block.size() * 8) : 0;
}

int MessageStream::WriteNested(const BitStream& nested) {
    if (!m_bits.Write(nested.BitCount())) {
        return 0;
    }
    return m_bits.Append(nested) ? static_cast<int>(nested.BitCount()) : 0;
}

int MessageStream::WriteRanged(std::int64_t value, int width) {
    // The addition is done unsigned, so it cannot overflow a signed value; a 4-bit field then
    // covers -1 to 14.
    const auto field = static_cast<std::uint64_t>(value) + 1u;
    return m_bits.Write(field, width) ? detail::ClampWidth<std::uint64_t>(width) : 0;
}

bool MessageStream::ReadBool(bool& value) {
    if (!m_bits.ReadBit(value)) {
        value = false;
        return false;
    }
    return true;
}

bool MessageStream::ReadFloat(float& value) {
    std::uint32_t pattern = 0;
    if (!m_bits.ReadRaw32(pattern)) {
        return false;
    }
    value = std::bit_cast<float>(pattern);
    return true;
}

bool MessageStream::ReadCount(std::uint32_t& count, std::uint32_t unitBits) {
    const std::uint32_t start = m_bits.ReadPosition();
    if (!m_bits.Read(count)) {
        return false;
    }
    // The product needs 64 bits: 0x20000000 units of 8 bits would wrap to 0 in 32 bits and pass.
    // On refusal the position returns to before the count.
    if (static_cast<std::uint64_t>(count) * unitBits > m_bits.BitsLeft()) {
        m_bits.SetReadPosition(start);
        return false;
    }
    return true;
}

bool MessageStream::ReadString(std::string& text) {
    text.clear();
    std::uint32_t count = 0;
    if (!ReadCount(count, 8)) {
        return false;
    }
    text.resize(count);
    return m_bits.ReadBytes(std::span(reinterpret_cast<std::uint8_t*>(text.data()), count));
}

bool MessageStream::ReadWideString(std::u16string& text) {
    text.clear();
    std::uint32_t count = 0;
    if (!ReadCount(count, 16)) {
        return false;
    }
    text.resize(count);
    for (char16_t& unit : text) {
        std::uint16_t value = 0;
        // ReadCount has already shown that count times 16 bits remain, so the result is not
        // tested.
        m_bits.Read(value);
        unit = static_cast<char16_t>(value);
    }
    return true;
}

bool MessageStream::ReadBlock(std::vector<std::uint8_t>& block) {
    block.clear();
    std::uint32_t count = 0;
    if (!ReadCount(count, 8)) {
        return false;
    }
    block.resize(count);
    return m_bits.ReadBytes(block);
}

bool MessageStream::ReadNested(BitStream& target) {
    std::uint32_t count = 0;
    if (!ReadCount(count, 1)) {
        return false;
    }
    // The target has its own size limit, checked before copying; stepping back 32 bits lets the
    // count be read again.
    if (target.BitCount() + static_cast<std::uint64_t>(count) > BitStream::kMaxBits) {
        m_bits.SetReadPosition(m_bits.ReadPosition() - 32);
        return false;
    }
    target.CopyFrom(m_bits, count);
    return true;
}

bool MessageStream::ReadRanged(std::int64_t& value, int width) {
    std::uint64_t field = 0;
    if (!m_bits.Read(field, width)) {
        return false;
    }
    // Field 0 wraps to all ones and becomes -1, undoing the shift in WriteRanged.
    value = static_cast<std::int64_t>(field - 1u);
    return true;
}

}  // namespace hexalume::net
