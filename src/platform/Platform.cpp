/*
 * Wraps three services of the system, a millisecond clock, the user's name and an immediate exit,
 * which share no state.
 */
#include "platform/Platform.h"

#include <pwd.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace hexalume::platform {

std::uint32_t TickCount() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const auto ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                    static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    // The sum is built in 64 bits and cut only here: 4294968 seconds are 4294968000 ms and give
    // 704.
    return static_cast<std::uint32_t>(ms);
}

std::string UserName() {
    // The password database is preferred over getlogin(), which needs a
    // controlling terminal and fails under a desktop launcher.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && found->pw_name[0] != '\0') {
        return found->pw_name;
    }
    char login[256] = {};
    if (getlogin_r(login, sizeof login) == 0 && login[0] != '\0') {
        return login;
    }
    return "Player";
}

void EndProcessNow(int status) {
    // _Exit does not flush the stdio buffers, so output still held in them would be lost without
    // this.
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace hexalume::platform
