#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/transport/BitStream.h"

namespace hexalume::net {

// Typed values on a BitStream, in its bit and byte order. A stream for
// sending starts empty; a stream for a received frame reads a copy of it.
//
// Every write returns the payload bits it added (the 32-bit count in front
// of texts, blocks and nested streams not included); 0 when nothing fits any
// more. Every read returns false on failure and then leaves the position
// where it was; a failed text or block read leaves the target empty. A count
// larger than the bits left fails before anything is allocated.
class MessageStream {
  public:
    MessageStream() = default;
    explicit MessageStream(BitStream received) : m_bits(std::move(received)) {}

    int WriteBool(bool value);
    int WriteInt8(std::int8_t value) { return WriteInteger(value); }
    int WriteUInt8(std::uint8_t value) { return WriteInteger(value); }
    int WriteInt16(std::int16_t value) { return WriteInteger(value); }
    int WriteUInt16(std::uint16_t value) { return WriteInteger(value); }
    // A 32-bit signed int ("long" is the same on the wire).
    int WriteInt(std::int32_t value) { return WriteInteger(value); }
    // The 32 bits of the IEEE 754 single, unchanged.
    int WriteFloat(float value);
    // Narrow text: u32 byte count, then the UTF-8 bytes, no terminator.
    int WriteString(std::string_view text);
    // Wide text: u32 count of UTF-16 code units, then each unit little-endian.
    int WriteWideString(std::u16string_view text);
    // u32 count, then the bytes.
    int WriteBlock(const std::vector<std::uint8_t>& block);
    // u32 bit count, then the bits of `nested`.
    int WriteNested(const BitStream& nested);
    // value + 1 as an unsigned field of `width` bits (so -1 fits as 0).
    int WriteRanged(std::int64_t value, int width);

    bool ReadBool(bool& value);
    bool ReadInt8(std::int8_t& value) { return m_bits.Read(value); }
    bool ReadUInt8(std::uint8_t& value) { return m_bits.Read(value); }
    bool ReadInt16(std::int16_t& value) { return m_bits.Read(value); }
    bool ReadUInt16(std::uint16_t& value) { return m_bits.Read(value); }
    bool ReadInt(std::int32_t& value) { return m_bits.Read(value); }
    bool ReadFloat(float& value);
    // The raw bytes as sent; pass them through ReceivedText before use.
    bool ReadString(std::string& text);
    bool ReadWideString(std::u16string& text);
    bool ReadBlock(std::vector<std::uint8_t>& block);
    // Appends the nested bits to `target`.
    bool ReadNested(BitStream& target);
    bool ReadRanged(std::int64_t& value, int width);

    std::uint32_t BitCount() const { return m_bits.BitCount(); }
    std::uint32_t BitsLeft() const { return m_bits.BitsLeft(); }
    // Appends every bit of another sending stream.
    bool Append(const MessageStream& other) { return m_bits.Append(other.m_bits); }

    const BitStream& Bits() const { return m_bits; }
    BitStream& Bits() { return m_bits; }

  private:
    template <typename T>
    int WriteInteger(T value) {
        return m_bits.Write(value) ? static_cast<int>(sizeof(T) * 8) : 0;
    }
    // The u32 count of a text or block, checked against the bits left:
    // `unitBits` bits follow per counted unit.
    bool ReadCount(std::uint32_t& count, std::uint32_t unitBits);

    BitStream m_bits;
};

}  // namespace hexalume::net
