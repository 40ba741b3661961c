#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace hexalume::net {

// A growable buffer of unaligned bit fields, the payload of every frame.
//
// Byte k holds stream bits 8k .. 8k+7, the first of them in its most
// significant bit. An n-bit field is written as the value's bytes, least
// significant first, each whole byte most significant bit first; the last
// n mod 8 bits are the low bits of the next byte, again most significant
// first. So a 32-bit value at a byte boundary is stored little-endian and a
// 1-bit field is the value's lowest bit. Bits after the last field are zero.
//
// One buffer serves writing and reading: the bit count is what was written
// (or, for a received frame, the frame's bit count) and is the read limit. A
// read that would pass it fails, returns false and moves nothing.
class BitStream {
  public:
    // The bit count is a 32-bit number on the wire.
    static constexpr std::uint64_t kMaxBits = 0xFFFFFFFFu;

    BitStream() = default;

    // A stream to be read: the first `bitCount` bits of `bytes`. Bytes past
    // ceil(bitCount / 8) are dropped and unused bits of the last byte are
    // cleared; a bit count beyond the bytes given is cut to them.
    static BitStream FromBytes(std::vector<std::uint8_t> bytes, std::uint32_t bitCount);

    // --- Writing (appends at the end) ---------------------------------------

    void WriteBit(bool bit);

    // Writes `value` as a field of `width` bits. The width is clamped to the
    // type's width; below 1 it counts as 1 for a signed type and writes
    // nothing for an unsigned one. A negative value in a narrower field keeps
    // its sign bit: all bits from the field's top bit upward are set first.
    template <std::integral T>
    requires(!std::same_as<T, bool>) bool Write(T value,
                                                int width = static_cast<int>(sizeof(T) * 8));

    // The raw bit patterns of a 32-bit float and of a 64-bit value.
    bool WriteRaw32(std::uint32_t pattern) { return WriteField(pattern, 32); }
    bool WriteRaw64(std::uint64_t pattern) { return WriteField(pattern, 64); }

    // n raw bytes, 8n bits.
    bool WriteBytes(std::span<const std::uint8_t> bytes);

    // Appends all bits of `other` (its whole bit count, not only what is left
    // to read).
    bool Append(const BitStream& other);

    // Copies up to `count` bits from `source`'s read position into this
    // stream and advances the source; returns the number of bits copied.
    std::uint32_t CopyFrom(BitStream& source, std::uint32_t count);

    // --- Reading (from the read position) ----------------------------------

    bool ReadBit(bool& bit);

    // Reads a field of `width` bits (clamped as for Write). Signed types are
    // sign-extended from the field's top bit, unsigned ones zero-extended. On
    // failure `value` and the position stay as they were.
    template <std::integral T>
    requires(!std::same_as<T, bool>) bool Read(T& value,
                                               int width = static_cast<int>(sizeof(T) * 8));

    bool ReadRaw32(std::uint32_t& pattern);
    bool ReadRaw64(std::uint64_t& pattern) { return ReadField(pattern, 64); }

    // Reads n raw bytes into `bytes` (its size is n).
    bool ReadBytes(std::span<std::uint8_t> bytes);

    // --- Positions ----------------------------------------------------------

    // Bits written so far; for a received frame, its bit count.
    std::uint32_t BitCount() const { return m_bitCount; }
    std::uint32_t ReadPosition() const { return m_readPosition; }
    std::uint32_t BitsLeft() const { return m_bitCount - m_readPosition; }
    // Clamped to the bit count.
    void SetReadPosition(std::uint32_t position);
    void Rewind() { m_readPosition = 0; }

    // The bytes on the wire: ceil(BitCount() / 8) of them.
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

    bool operator==(const BitStream& other) const {
        return m_bitCount == other.m_bitCount && m_bytes == other.m_bytes;
    }

  private:
    // The low `width` (0..64) bits of `value`, in the field order above.
    bool WriteField(std::uint64_t value, int width);
    bool ReadField(std::uint64_t& value, int width);
    // Up to 8 bits, most significant first, at the end / at `position`.
    void PutBits(std::uint32_t bits, int count);
    std::uint32_t GetBits(std::uint32_t position, int count) const;

    std::vector<std::uint8_t> m_bytes;
    std::uint32_t m_bitCount = 0;
    std::uint32_t m_readPosition = 0;
};

namespace detail {

template <typename T>
constexpr int ClampWidth(int width) {
    constexpr int kTypeWidth = static_cast<int>(sizeof(T) * 8);
    if (width > kTypeWidth) {
        return kTypeWidth;
    }
    if (width < 1) {
        return std::is_signed_v<T> ? 1 : 0;
    }
    return width;
}

}  // namespace detail

template <std::integral T>
requires(!std::same_as<T, bool>) bool BitStream::Write(T value, int width) {
    const int bits = detail::ClampWidth<T>(width);
    auto field = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
    if constexpr (std::is_signed_v<T>) {
        if (value < 0) {
            field |= ~std::uint64_t{0} << (bits - 1);
        }
    }
    return WriteField(field, bits);
}

template <std::integral T>
requires(!std::same_as<T, bool>) bool BitStream::Read(T& value, int width) {
    const int bits = detail::ClampWidth<T>(width);
    std::uint64_t field = 0;
    if (!ReadField(field, bits)) {
        return false;
    }
    if constexpr (std::is_signed_v<T>) {
        if (bits < 64 && (field >> (bits - 1) & 1u) != 0) {
            field |= ~std::uint64_t{0} << bits;
        }
    }
    value = static_cast<T>(field);
    return true;
}

}  // namespace hexalume::net
