/*
 * Moves whole byte buffers between files and memory and reports success as a bool. The readers
 * empty `out` first; ReadSmallFile and ReadFileStart fill it only on success, while ReadWholeFile
 * appends as it reads, so its content counts only when it returns true. Writing runs from
 * WriteFileInFolder through EnsureFolder to WriteFileAtomically.
 */
#include "rules/files/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

namespace hexalume {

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
        // A short count means end of file or an error, and ferror tells them apart. A file of
        // exactly 65536 bytes takes a second round that reads 0 bytes.
        if (got < sizeof chunk) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    return ok;
}

bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    out.clear();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        return false;
    }
    // Read in chunks so that the limit bounds the memory, not the buffer.
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        // Each accepted chunk fitted the limit, so this subtraction cannot wrap. With a limit of
        // 20000, a first chunk of 16384 leaves 3616, and a second one of 4000 is refused.
        if (got > maxBytes - bytes.size()) {
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk) {
            break;
        }
    }
    if (std::ferror(file.get()) != 0) {
        return false;
    }
    out = std::move(bytes);
    return true;
}

bool ReadFileStart(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    out.clear();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        return false;
    }
    std::vector<std::uint8_t> bytes(maxBytes);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    // A file shorter than `maxBytes` is a success; only a read error makes a short count fail.
    if (got < bytes.size() && std::ferror(file.get()) != 0) {
        return false;
    }
    bytes.resize(got);
    out = std::move(bytes);
    return true;
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // A unique hidden temporary beside the target: it can never be another
    // file's name, and a leftover after a crash stays out of folder listings.
    const std::size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folder + "." + name + ".XXXXXX";
    // mkostemp replaces the six X characters in place, so `temporary` afterwards holds the real
    // name needed for the rename or the removal.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::size_t written = 0;
    // mkostemp creates the file with access for its owner only; without this the renamed target
    // would be unreadable to other users.
    bool ok = ::fchmod(fd, 0644) == 0;
    while (ok && written < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from `written`; an
        // interrupted call is simply repeated.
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
    // The close stands first in the expression so that the descriptor is released even after an
    // earlier failure.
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
    // An existing plain file also gives EEXIST, hence the folder test. errno is read before stat,
    // which could overwrite it.
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteFileInFolder(const std::string& folder, const std::string& path,
                       const std::vector<std::uint8_t>& bytes) {
    if (path.empty() || !EnsureFolder(folder)) {
        return false;
    }
    return WriteFileAtomically(path, bytes);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace hexalume
