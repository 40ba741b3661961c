#pragma once

#include <string>

#include "platform/GameFolders.h"

namespace hexalume::platform {

// Keeps a second copy of the program off a user root while one runs there: an exclusive
// flock on an open file, which the system lets go of however the process ends, so a
// crash never leaves the lock behind. Copies with user roots of their own do not meet.
class UserRootLock {
  public:
    enum class Outcome {
        Held,         // this copy holds the user root
        HeldByOther,  // another copy runs on it: this one must end without writing
        Unwritable,   // the lock file cannot be created or written: the root is unusable
        NoLocking,    // the file system keeps no locks; the copy runs unguarded
    };

    // The lock file inside the user root.
    static constexpr const char* kFileName = "hexalume.lock";

    UserRootLock() = default;
    ~UserRootLock();
    UserRootLock(const UserRootLock&) = delete;
    UserRootLock& operator=(const UserRootLock&) = delete;

    // Takes the lock of `userRoot`; `problem` says why for the outcomes other than Held.
    // Nothing is written unless the lock is this copy's: then the file gets the process
    // number, which also shows that the folder takes writes (a full disk does not).
    Outcome Take(const std::string& userRoot, FolderProblem& problem);
    void Release();

  private:
    int m_fd = -1;
};

}  // namespace hexalume::platform
