#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hexalume {

// Builds the flat little-endian records of the game's binary files: 32-bit
// signed integers, 16-bit integers, single bytes and fixed zero-terminated
// name fields, with nothing between fields.
class ByteWriter {
  public:
    void Int32(std::int32_t value);
    void Int16(std::int16_t value);
    void Byte(std::uint8_t value);
    // Writes `text` into a field of exactly `size` bytes: cut to size - 1
    // bytes so that the field always ends with a zero, padded with zeros.
    void FixedString(std::string_view text, std::size_t size);
    // Writes the characters of `text` as they stand, without a terminator
    // (the tags of chunked formats such as "RIFF").
    void Chars(std::string_view text);
    void Append(const std::vector<std::uint8_t>& bytes);

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

  private:
    std::vector<std::uint8_t> m_bytes;
};

// Reads such a record. Every read checks the remaining length first; after
// the first short read Ok() stays false and further reads yield zeros, so a
// parser can read a whole record and test once at the end.
class ByteReader {
  public:
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    std::int32_t Int32();
    std::int16_t Int16();
    std::uint8_t Byte();
    // Reads a fixed field of `size` bytes and returns the text up to its
    // first zero (the whole field when it holds none).
    std::string FixedString(std::size_t size);

    bool Ok() const { return m_ok; }
    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_bytes.size() - m_position; }

  private:
    bool Take(std::size_t count);

    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_position = 0;
    bool m_ok = true;
};

}  // namespace hexalume
