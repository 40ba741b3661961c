/*
 * Guards a user root with an exclusive flock on a file inside it. Take opens that file, locks it
 * without waiting and then writes the process number into it. The open descriptor in m_fd carries
 * the lock, which lasts until Release, a new Take or the destructor closes it.
 */
#include "platform/UserRootLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hexalume::platform {

UserRootLock::~UserRootLock() {
    Release();
}

void UserRootLock::Release() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

UserRootLock::Outcome UserRootLock::Take(const std::string& userRoot, FolderProblem& problem) {
    // flock belongs to the open file, so a lock still held through m_fd would make this object's
    // own second open report HeldByOther.
    Release();
    const std::string path = userRoot + "/" + kFileName;
    // Opening neither truncates nor writes: a copy that finds the lock taken leaves the
    // file as the running copy wrote it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem = {userRoot, std::strerror(errno)};
        return Outcome::Unwritable;
    }
    Outcome outcome = Outcome::Held;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Copied at once, because close may change errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            ::close(fd);
            problem = {userRoot, "another copy of the game is running there"};
            return Outcome::HeldByOther;
        }
        problem = {userRoot, std::strerror(error)};
        outcome = Outcome::NoLocking;
    }
    const std::string text = std::to_string(::getpid()) + "\n";
    // Emptied first: writing "99" over "12345" would otherwise leave old digits behind.
    if (::ftruncate(fd, 0) != 0 ||
        ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        const int error = errno;
        ::close(fd);
        problem = {userRoot, std::strerror(error)};
        return Outcome::Unwritable;
    }
    m_fd = fd;
    return outcome;
}

}  // namespace hexalume::platform
