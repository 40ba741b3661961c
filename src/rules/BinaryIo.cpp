#include "rules/BinaryIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace hexalume {

void ByteWriter::Int32(std::int32_t value) {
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
    const std::size_t kept = text.size() < size - 1 ? text.size() : size - 1;
    m_bytes.insert(m_bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(kept));
    m_bytes.insert(m_bytes.end(), size - kept, 0);
}

bool ByteReader::Take(std::size_t count) {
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
    m_position += size;
    return text;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    out.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    std::uint8_t chunk[65536];
    bool ok = true;
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        out.insert(out.end(), chunk, chunk + got);
        if (got < sizeof chunk) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    return ok;
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // A unique hidden temporary beside the target: it can never be another
    // file's name, and a leftover after a crash stays out of folder listings.
    const std::size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folder + "." + name + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::size_t written = 0;
    bool ok = ::fchmod(fd, 0644) == 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    std::remove(temporary.c_str());
    return false;
}

bool EnsureFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) == 0) {
        return true;
    }
    struct stat info {};
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace hexalume
