/*
 * Packs integers, bytes and text into a byte vector, low byte first, and unpacks them again. The
 * writer appends at the end; the reader moves m_position forward over a vector it refers to but
 * does not own, so that vector has to outlive it. Nothing in the bytes marks a field, so reads
 * must follow the order and sizes of the writes.
 */
#include "rules/BinaryIo.h"

#include <cstring>

namespace hexalume {

void ByteWriter::Int32(std::int32_t value) {
    // Shifted as unsigned, so a negative value keeps its bit pattern: -2 is stored as FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        m_bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

void ByteWriter::Int16(std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    m_bytes.push_back(static_cast<std::uint8_t>(bits));
    m_bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
}

void ByteWriter::Byte(std::uint8_t value) {
    m_bytes.push_back(value);
}

void ByteWriter::FixedString(std::string_view text, std::size_t size) {
    if (size == 0) {
        return;
    }
    // With size 5, "abcdefg" keeps 4 bytes and gets one zero, "ab" keeps 2 and gets three. Size 0
    // has returned above, since size - 1 would wrap around.
    const std::size_t kept = text.size() < size - 1 ? text.size() : size - 1;
    m_bytes.insert(m_bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(kept));
    m_bytes.insert(m_bytes.end(), size - kept, 0);
}

void ByteWriter::Chars(std::string_view text) {
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

void ByteWriter::Append(const std::vector<std::uint8_t>& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

bool ByteReader::Take(std::size_t count) {
    // This only checks; the caller moves m_position. Testing m_ok too refuses a one-byte read
    // after a failed four-byte one, even with bytes left.
    if (!m_ok || Remaining() < count) {
        m_ok = false;
        return false;
    }
    return true;
}

std::int32_t ByteReader::Int32() {
    if (!Take(4)) {
        return 0;
    }
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(m_bytes[m_position++]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

std::int16_t ByteReader::Int16() {
    if (!Take(2)) {
        return 0;
    }
    const auto low = static_cast<std::uint16_t>(m_bytes[m_position]);
    const auto high = static_cast<std::uint16_t>(m_bytes[m_position + 1]);
    m_position += 2;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

std::uint8_t ByteReader::Byte() {
    if (!Take(1)) {
        return 0;
    }
    return m_bytes[m_position++];
}

std::string ByteReader::FixedString(std::size_t size) {
    if (!Take(size)) {
        return {};
    }
    const auto* begin = reinterpret_cast<const char*>(m_bytes.data() + m_position);
    const auto* zero = static_cast<const char*>(std::memchr(begin, 0, size));
    std::string text(begin, zero ? static_cast<std::size_t>(zero - begin) : size);
    // The whole field is skipped wherever its zero was, so the next read starts at the next field.
    m_position += size;
    return text;
}

}  // namespace hexalume
