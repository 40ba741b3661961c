/*
 * Packs bit fields into a byte vector and takes them back out, at positions that need not fall on
 * byte boundaries. Fields of up to 64 bits are cut into pieces of at most 8 bits, which PutBits
 * appends and GetBits extracts. Reads, writes and Append check the room before moving the first
 * bit, so they pass whole or not at all, while CopyFrom shortens its count instead. The code
 * relies on the vector holding exactly the bytes the bit count needs, with zeros after the last
 * bit.
 */
#include "net/transport/BitStream.h"

#include <algorithm>

namespace hexalume::net {

namespace {

std::size_t BytesFor(std::uint64_t bits) {
    // The sum is made in 64 bits, so rounding up cannot wrap for counts near the 32-bit limit.
    return static_cast<std::size_t>((bits + 7) / 8);
}

}  // namespace

// With 3 bytes and a bit count of 11, the vector is cut to 2 bytes and the mask 0xE0 keeps the top
// 3 bits of the second. Without the mask, a later PutBits would or into leftover bits and equal
// streams could compare unequal.
BitStream BitStream::FromBytes(std::vector<std::uint8_t> bytes, std::uint32_t bitCount) {
    BitStream stream;
    const std::uint64_t available = static_cast<std::uint64_t>(bytes.size()) * 8;
    stream.m_bitCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(bitCount, available));
    bytes.resize(BytesFor(stream.m_bitCount));
    const int used = static_cast<int>(stream.m_bitCount % 8);
    if (used != 0) {
        bytes.back() = static_cast<std::uint8_t>(bytes.back() & (0xFFu << (8 - used)));
    }
    stream.m_bytes = std::move(bytes);
    return stream;
}

// Appends the low `count` bits, 1 to 8 of them; callers have already checked the size limit. At
// offset 5 with 8 bits, 3 are spare: the upper 3 bits of the value finish the current byte and the
// lower 5 start the next one, shifted left by 3.
void BitStream::PutBits(std::uint32_t bits, int count) {
    // Bytes past the bit count are always zero, so or-ing is enough.
    const std::uint32_t offset = m_bitCount % 8;
    m_bytes.resize(BytesFor(static_cast<std::uint64_t>(m_bitCount) + count));
    std::size_t index = m_bitCount / 8;
    bits &= (1u << count) - 1u;
    const int spare = 8 - static_cast<int>(offset);
    if (count <= spare) {
        m_bytes[index] |= static_cast<std::uint8_t>(bits << (spare - count));
    } else {
        m_bytes[index] |= static_cast<std::uint8_t>(bits >> (count - spare));
        m_bytes[index + 1] |= static_cast<std::uint8_t>(bits << (8 - (count - spare)));
    }
    m_bitCount += static_cast<std::uint32_t>(count);
}

std::uint32_t BitStream::GetBits(std::uint32_t position, int count) const {
    const std::size_t index = position / 8;
    const int offset = static_cast<int>(position % 8);
    // Two bytes hold any run of up to 8 bits; the second may lie past the end.
    std::uint32_t pair = static_cast<std::uint32_t>(m_bytes[index]) << 8;
    if (index + 1 < m_bytes.size()) {
        pair |= m_bytes[index + 1];
    }
    // For position 13 and 8 bits, the pair starts at byte 1, the offset is 5 and the shift is 16 -
    // 5 - 8 = 3.
    return (pair >> (16 - offset - count)) & ((1u << count) - 1u);
}

bool BitStream::WriteField(std::uint64_t value, int width) {
    if (static_cast<std::uint64_t>(m_bitCount) + static_cast<std::uint64_t>(width) > kMaxBits) {
        return false;
    }
    // A 12-bit value 0xABC goes out as the 8 bits 0xBC, then the 4 bits 0xA.
    for (int done = 0; done < width; done += 8) {
        const int count = std::min(8, width - done);
        PutBits(static_cast<std::uint32_t>(value >> done) & 0xFFu, count);
    }
    return true;
}

bool BitStream::ReadField(std::uint64_t& value, int width) {
    if (static_cast<std::uint32_t>(width) > BitsLeft()) {
        return false;
    }
    // The parts are joined in the reverse of WriteField: each piece is shifted up by the number of
    // bits already read.
    std::uint64_t result = 0;
    for (int done = 0; done < width; done += 8) {
        const int count = std::min(8, width - done);
        result |= static_cast<std::uint64_t>(GetBits(m_readPosition, count)) << done;
        m_readPosition += static_cast<std::uint32_t>(count);
    }
    value = result;
    return true;
}

void BitStream::WriteBit(bool bit) {
    WriteField(bit ? 1u : 0u, 1);
}

bool BitStream::ReadBit(bool& bit) {
    std::uint64_t field = 0;
    if (!ReadField(field, 1)) {
        return false;
    }
    bit = field != 0;
    return true;
}

bool BitStream::ReadRaw32(std::uint32_t& pattern) {
    std::uint64_t field = 0;
    if (!ReadField(field, 32)) {
        return false;
    }
    pattern = static_cast<std::uint32_t>(field);
    return true;
}

bool BitStream::WriteBytes(std::span<const std::uint8_t> bytes) {
    if (m_bitCount + static_cast<std::uint64_t>(bytes.size()) * 8 > kMaxBits) {
        return false;
    }
    // On a byte boundary the vector ends exactly at the write position, so whole bytes can be
    // inserted without shifting.
    if (m_bitCount % 8 == 0) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        m_bitCount += static_cast<std::uint32_t>(bytes.size() * 8);
        return true;
    }
    for (std::uint8_t byte : bytes) {
        PutBits(byte, 8);
    }
    return true;
}

bool BitStream::ReadBytes(std::span<std::uint8_t> bytes) {
    if (static_cast<std::uint64_t>(bytes.size()) * 8 > BitsLeft()) {
        return false;
    }
    if (m_readPosition % 8 == 0) {
        std::copy_n(m_bytes.begin() + m_readPosition / 8, bytes.size(), bytes.begin());
        m_readPosition += static_cast<std::uint32_t>(bytes.size() * 8);
        return true;
    }
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(GetBits(m_readPosition, 8));
        m_readPosition += 8;
    }
    return true;
}

bool BitStream::Append(const BitStream& other) {
    if (static_cast<std::uint64_t>(m_bitCount) + other.m_bitCount > kMaxBits) {
        return false;
    }
    const std::uint32_t wholeBytes = other.m_bitCount / 8;
    if (m_bitCount % 8 == 0) {
        m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.begin() + wholeBytes);
        m_bitCount += wholeBytes * 8;
    } else {
        for (std::uint32_t i = 0; i < wholeBytes; ++i) {
            PutBits(other.m_bytes[i], 8);
        }
    }
    // The trailing bits go through PutBits even when aligned, so the bit count grows by the exact
    // remainder. A 19-bit stream gives 2 whole bytes and 3 bits.
    const int rest = static_cast<int>(other.m_bitCount % 8);
    if (rest != 0) {
        PutBits(other.GetBits(wholeBytes * 8, rest), rest);
    }
    return true;
}

// The count is cut both to what the source has left and to the room here. Bits move in stream
// order without regard to field boundaries, so 20 bits go as pieces of 8, 8 and 4.
std::uint32_t BitStream::CopyFrom(BitStream& source, std::uint32_t count) {
    count = std::min(count, source.BitsLeft());
    count = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(count, kMaxBits - static_cast<std::uint64_t>(m_bitCount)));
    std::uint32_t copied = 0;
    while (copied < count) {
        const int step = static_cast<int>(std::min<std::uint32_t>(8, count - copied));
        PutBits(source.GetBits(source.m_readPosition, step), step);
        source.m_readPosition += static_cast<std::uint32_t>(step);
        copied += static_cast<std::uint32_t>(step);
    }
    return copied;
}

void BitStream::SetReadPosition(std::uint32_t position) {
    // BitsLeft subtracts unsigned numbers, so a position beyond the bit count would wrap to a huge
    // remainder.
    m_readPosition = std::min(position, m_bitCount);
}

}  // namespace hexalume::net
