/*
 * Decides where data is read and where the player's files go, then creates the folders.
 * ReadFolderFacts gathers the facts from the process, ResolveGameFolders turns them into paths
 * without touching the disk, and CreateUserRoot followed by CreateUserFolders makes the folders.
 * The last two need this order, since MakeFolder creates one level and relies on its parent. The
 * facts have to be read before the program leaves its starting folder, because the tests on
 * "Images" and "." are relative.
 */
#include "platform/GameFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace hexalume::platform {

namespace {

constexpr const char* kProgramFolder = "hexalume";

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// "/" and "Saves" give "/Saves", "/a//" and "Saves" give "/a/Saves": the base's trailing slashes
// are cut and one is put back.
std::string Join(const std::string& base, std::string_view name) {
    const std::string trimmed = WithoutTrailingSlashes(base);
    return (trimmed == "/" ? std::string() : trimmed) + "/" + std::string(name);
}

bool IsAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string AccountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        // Copied into the returned string, since pw_dir points into the local buffer.
        return found->pw_dir;
    }
    return "";
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Compares device and inode, so a symbolic link or another spelling of a path still matches. A
// missing folder or an empty path matches nothing.
bool SameFolder(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// mkdir that accepts an existing folder; only the owner may enter what it creates, as
// the XDG base directory rules ask.
bool MakeFolder(const std::string& path, FolderProblem& problem) {
    if (::mkdir(path.c_str(), 0700) == 0) {
        return true;
    }
    // Kept before IsFolder, whose stat can overwrite errno.
    const int error = errno;
    if (error == EEXIST && IsFolder(path)) {
        return true;
    }
    problem = {path, error == EEXIST ? "a file of that name is in the way" : std::strerror(error)};
    return false;
}

}  // namespace

std::string GameFolders::DataFolder(std::string_view name) const {
    return Join(dataRoot, name) + "/";
}

GameFolders ResolveGameFolders(const FolderFacts& facts) {
    // A game folder wins over the data folder override and XDG_DATA_HOME alike.
    if (facts.workingFolderHoldsImages && !facts.workingFolderIsInstalledData &&
        !facts.workingFolderIsHome) {
        return GameFolders{".", ".", "", ""};
    }
    GameFolders folders;
    if (facts.dataFolderOverride.empty()) {
        folders.dataRoot = WithoutTrailingSlashes(facts.installedDataFolder);
    } else if (IsAbsolute(facts.dataFolderOverride)) {
        folders.dataRoot = WithoutTrailingSlashes(facts.dataFolderOverride);
    } else {
        // Taken as meant where it was given: the program changes its folder later.
        folders.dataRoot =
            Join(facts.workingFolder, WithoutTrailingSlashes(facts.dataFolderOverride));
    }
    // A relative XDG_DATA_HOME (or HOME) is invalid and ignored, as the XDG rules say.
    if (IsAbsolute(facts.xdgDataHome)) {
        // mustExist stays empty here, so CreateUserRoot may create the whole path, unlike in the
        // home branch below.
        folders.userRoot = Join(facts.xdgDataHome, kProgramFolder);
        return folders;
    }
    const std::string home = IsAbsolute(facts.home)          ? facts.home
                             : IsAbsolute(facts.accountHome) ? facts.accountHome
                                                             : std::string();
    if (home.empty()) {
        folders.problem = "HOME is not set, and the user's account names none";
        return folders;
    }
    folders.mustExist = WithoutTrailingSlashes(home);
    folders.userRoot = Join(Join(Join(home, ".local"), "share"), kProgramFolder);
    return folders;
}

FolderFacts ReadFolderFacts(const std::string& installedDataFolder) {
    FolderFacts facts;
    std::vector<char> buffer(4096);
    // ERANGE means the path did not fit: the buffer doubles, 4096 to 8192 and so on, until it
    // does. Any other error ends the loop.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr && errno == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    facts.workingFolder = buffer.data();
    facts.workingFolderHoldsImages = IsFolder("Images");
    facts.installedDataFolder = installedDataFolder;
    facts.workingFolderIsInstalledData = SameFolder(".", installedDataFolder);
    facts.dataFolderOverride = Variable(kDataFolderVariable);
    facts.xdgDataHome = Variable("XDG_DATA_HOME");
    facts.home = Variable("HOME");
    if (!IsAbsolute(facts.home)) {
        facts.accountHome = AccountHome();
    }
    // With neither home known the path is empty and SameFolder answers false.
    facts.workingFolderIsHome =
        SameFolder(".", IsAbsolute(facts.home) ? facts.home : facts.accountHome);
    return facts;
}

bool CreateUserRoot(const GameFolders& folders, FolderProblem& problem) {
    if (!folders.problem.empty()) {
        problem = {"no home folder", folders.problem};
        return false;
    }
    if (folders.InGameFolder()) {
        return true;
    }
    // Without this test the loop below would create the missing home folder itself.
    if (!folders.mustExist.empty() && !IsFolder(folders.mustExist)) {
        problem = {folders.mustExist, "the home folder does not exist"};
        return false;
    }
    // Every missing folder on the way, from the top down.
    for (std::size_t slash = folders.userRoot.find('/', 1);;
         slash = folders.userRoot.find('/', slash + 1)) {
        // For "/home/u/.local/share/hexalume" the steps are "/home", "/home/u", "/home/u/.local"
        // and so on; at the last one slash is npos, substr takes the whole path, and the loop ends
        // after it.
        const std::string step = folders.userRoot.substr(0, slash);
        // Existing folders are passed over without mkdir, which on a read-only file system could
        // report another error than EEXIST.
        if (!IsFolder(step) && !MakeFolder(step, problem)) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

bool CreateUserFolders(const std::string& userRoot, FolderProblem& problem) {
    for (const char* name : kUserFolders) {
        // Stops at the first failure; folders already made stay, and a later call accepts them.
        if (!MakeFolder(Join(userRoot, name), problem)) {
            return false;
        }
    }
    return true;
}

}  // namespace hexalume::platform
