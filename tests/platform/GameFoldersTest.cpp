/*
 * Checks where the game finds its data and keeps its user files, how those folders are created,
 * and how a lock keeps two running copies apart. The first table hands ResolveGameFolders a set of
 * facts with sample paths and compares the roots it decides. Later tests take such results to
 * CreateUserRoot and CreateUserFolders, or try UserRootLock, inside a temporary folder. Conditions
 * that would bind or end the whole test program, such as another user, a file size limit or a
 * crash, are set up in a forked child that reports by exit status or pipe.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/GameFolders.h"
#include "platform/UserRootLock.h"
#include "support/TempFolder.h"

namespace hexalume::platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInstalled = "/usr/share/games/hexalume";

struct ResolveCase {
    const char* name;
    FolderFacts facts;
    const char* dataRoot;
    const char* userRoot;
    // The folder that has to be there before the user root is created: the home folder, or nothing
    // where XDG_DATA_HOME decides or the game runs in its own folder.
    const char* mustExist;
    // True where no user root can be decided.
    bool problem;
};

// The plain case of an installed game, started from a folder without images and with no override
// set. The rows below state only what differs from it.
FolderFacts Installed() {
    FolderFacts facts;
    facts.workingFolder = "/home/ann/Downloads";
    facts.installedDataFolder = kInstalled;
    facts.home = "/home/ann";
    return facts;
}

// Takes the facts by value, so each row changes a copy of its own.
FolderFacts With(FolderFacts facts, const std::function<void(FolderFacts&)>& change) {
    change(facts);
    return facts;
}

// Trailing slashes are dropped, so /opt/hexalume/ gives /opt/hexalume, but the root folder as home
// stays a single slash. A relative data override is joined to the working folder, while a relative
// XDG_DATA_HOME is ignored and the home folder decides.
const ResolveCase kResolveCases[] = {
    {"installed", Installed(), kInstalled, "/home/ann/.local/share/hexalume", "/home/ann", false},
    {"build_tree", With(Installed(), [](FolderFacts& f) { f.workingFolderHoldsImages = true; }),
     ".", ".", "", false},
    {"build_tree_ignores_every_override",
     With(Installed(),
          [](FolderFacts& f) {
              // The images alone decide: both overrides below are set, and neither changes a root.
              f.workingFolderHoldsImages = true;
              f.dataFolderOverride = "/opt/data";
              f.xdgDataHome = "/data/ann";
          }),
     ".", ".", "", false},
    {"installed_data_folder_as_working_folder_is_never_written",
     With(Installed(),
          [](FolderFacts& f) {
              // Images in the working folder would otherwise mean a build tree with "." as the
              // user root. The third fact rules that out, so user files still go below the home
              // folder.
              f.workingFolder = kInstalled;
              f.workingFolderHoldsImages = true;
              f.workingFolderIsInstalledData = true;
          }),
     kInstalled, "/home/ann/.local/share/hexalume", "/home/ann", false},
    {"a_home_that_holds_images_is_no_game_folder",
     With(Installed(),
          [](FolderFacts& f) {
              // Here workingFolderIsHome does the same: without it, the images would make the home
              // folder itself the user root.
              f.workingFolder = "/home/ann";
              f.workingFolderHoldsImages = true;
              f.workingFolderIsHome = true;
          }),
     kInstalled, "/home/ann/.local/share/hexalume", "/home/ann", false},
    {"data_override_absolute",
     With(Installed(), [](FolderFacts& f) { f.dataFolderOverride = "/opt/hexalume/"; }),
     "/opt/hexalume", "/home/ann/.local/share/hexalume", "/home/ann", false},
    {"data_override_relative_to_the_starting_folder",
     With(Installed(), [](FolderFacts& f) { f.dataFolderOverride = "build/game"; }),
     "/home/ann/Downloads/build/game", "/home/ann/.local/share/hexalume", "/home/ann", false},
    {"xdg_data_home", With(Installed(), [](FolderFacts& f) { f.xdgDataHome = "/data/ann/"; }),
     kInstalled, "/data/ann/hexalume", "", false},
    {"xdg_data_home_relative_is_ignored",
     With(Installed(), [](FolderFacts& f) { f.xdgDataHome = "data"; }), kInstalled,
     "/home/ann/.local/share/hexalume", "/home/ann", false},
    {"home_with_trailing_slash", With(Installed(), [](FolderFacts& f) { f.home = "/home/ann//"; }),
     kInstalled, "/home/ann/.local/share/hexalume", "/home/ann", false},
    {"home_is_the_root_folder", With(Installed(), [](FolderFacts& f) { f.home = "/"; }), kInstalled,
     "/.local/share/hexalume", "/", false},
    {"no_home_variable_takes_the_account_home",
     With(Installed(),
          [](FolderFacts& f) {
              // Cleared on purpose, as the account home counts only when the variable gives no
              // usable path. The next row shows that a relative path is not usable either.
              f.home.clear();
              f.accountHome = "/home/bob";
          }),
     kInstalled, "/home/bob/.local/share/hexalume", "/home/bob", false},
    {"relative_home_takes_the_account_home",
     With(Installed(),
          [](FolderFacts& f) {
              f.home = "ann";
              f.accountHome = "/home/bob";
          }),
     kInstalled, "/home/bob/.local/share/hexalume", "/home/bob", false},
    {"no_home_at_all", With(Installed(), [](FolderFacts& f) { f.home.clear(); }), kInstalled, "",
     "", true},
    {"no_home_but_xdg_data_home",
     With(Installed(),
          [](FolderFacts& f) {
              // XDG_DATA_HOME is enough on its own: no problem is reported, and no folder has to
              // exist beforehand.
              f.home.clear();
              f.xdgDataHome = "/data/ann";
          }),
     kInstalled, "/data/ann/hexalume", "", false},
};

// GoogleTest finds this through the namespace of the parameter type and prints the name where it
// would otherwise dump the bytes of the struct.
void PrintTo(const ResolveCase& c, std::ostream* os) {
    *os << c.name;
}

class ResolveGameFoldersTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveGameFoldersTest, DecidesBothRoots) {
    const ResolveCase& c = GetParam();
    const GameFolders folders = ResolveGameFolders(c.facts);
    EXPECT_EQ(folders.dataRoot, c.dataRoot);
    EXPECT_EQ(folders.userRoot, c.userRoot);
    EXPECT_EQ(folders.mustExist, c.mustExist);
    // Compared as yes or no; the problem text itself appears only when the check fails.
    EXPECT_EQ(!folders.problem.empty(), c.problem) << folders.problem;
    EXPECT_EQ(folders.InGameFolder(), std::string(c.userRoot) == ".");
    // The folder comes back with a slash at its end, ready for a file name: the data root
    // /opt/hexalume gives /opt/hexalume/Sfx/.
    EXPECT_EQ(folders.DataFolder("Sfx"), std::string(c.dataRoot) + "/Sfx/");
}

INSTANTIATE_TEST_SUITE_P(Table, ResolveGameFoldersTest, ::testing::ValuesIn(kResolveCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Runs `body` in a child process; its exit status is the result.
int InChild(const std::function<int()>& body, bool ordinaryUser = false) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Folder permissions bind only for an ordinary user (not for root, which the
        // test machines run as).
        if (ordinaryUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(90);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A signal becomes 100 plus its number: SIGKILL, which is 9, gives 109 and cannot be mistaken
    // for the small codes that the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class UserRootTest : public hexalume::testing::InTempFolder {
  protected:
    // Only works the folders out. Whether `home` exists is up to the test.
    GameFolders HomeAt(const fs::path& home) const {
        FolderFacts facts = Installed();
        facts.workingFolder = Folder();
        facts.home = home;
        return ResolveGameFolders(facts);
    }
};

TEST_F(UserRootTest, FirstStartCreatesTheUserRootAndItsFoldersForTheOwnerOnly) {
    // The home folder has to exist beforehand; CreateUserRoot refuses a missing one and makes only
    // what lies below it.
    fs::create_directory(Folder() / "ann");
    const GameFolders folders = HomeAt(Folder() / "ann");
    FolderProblem problem;
    ASSERT_TRUE(CreateUserRoot(folders, problem)) << problem.folder << ": " << problem.reason;
    ASSERT_TRUE(CreateUserFolders(folders.userRoot, problem)) << problem.reason;
    for (const char* name : kUserFolders) {
        EXPECT_TRUE(fs::is_directory(fs::path(folders.userRoot) / name)) << name;
    }
    struct stat info {};
    ASSERT_EQ(::stat(folders.userRoot.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode. 0700 leaves group and others without any
    // access.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A second start finds everything in place.
    EXPECT_TRUE(CreateUserRoot(folders, problem));
    EXPECT_TRUE(CreateUserFolders(folders.userRoot, problem));
}

TEST_F(UserRootTest, AMissingXdgDataHomeIsCreatedWithItsParents) {
    FolderFacts facts = Installed();
    // Neither of the two folders exists yet. Unlike a missing home folder that is no obstacle,
    // because mustExist is empty when XDG_DATA_HOME decides.
    facts.xdgDataHome = Folder() / "new" / "data";
    const GameFolders folders = ResolveGameFolders(facts);
    FolderProblem problem;
    ASSERT_TRUE(CreateUserRoot(folders, problem)) << problem.reason;
    EXPECT_TRUE(fs::is_directory(Folder() / "new" / "data" / "hexalume"));
}

// A home folder in which the user root cannot be created, with the complaint expected. `setup`
// runs in the parent, before the child gives up its rights, so the child finds everything
// prepared.
struct UnusableCase {
    const char* name;
    // Prepares the temporary folder; returns the home folder to use.
    std::function<fs::path(const fs::path&)> setup;
    const char* reason;  // a part of the reason given
    const char* folder;  // the folder named, relative to the temporary folder
};

const UnusableCase kUnusableCases[] = {
    {"missing_home", [](const fs::path& t) { return t / "gone"; }, "does not exist", "gone"},
    {"file_in_the_way",
     [](const fs::path& t) {
         fs::create_directories(t / "ann");
         // The user root would be .local/share/hexalume below the home folder, so a plain file
         // named .local blocks the first step.
         std::ofstream(t / "ann" / ".local") << "x";
         return t / "ann";
     },
     "in the way", "ann/.local"},
    {"read_only_home",
     [](const fs::path& t) {
         fs::create_directories(t / "ann");
         fs::permissions(t, fs::perms::owner_all | fs::perms::others_exec);
         // Nobody gets write permission. The owner bits bind when the tests already run as an
         // ordinary user, the others bits when the child has switched away from root, which then
         // owns the folder.
         fs::permissions(t / "ann", fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
         return t / "ann";
     },
     "Permission denied", "ann/.local"},
};

void PrintTo(const UnusableCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one that UserRootTest already has.
class UnusableUserRootTest : public UserRootTest,
                             public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableUserRootTest, IsRefusedWithTheFolderAndTheReason) {
    const UnusableCase& c = GetParam();
    // The ordinary user of the check must be able to pass through the temporary folder.
    fs::permissions(Folder(), fs::perms::owner_all | fs::perms::others_exec);
    const GameFolders folders = HomeAt(c.setup(Folder()));
    const fs::path expectedFolder = Folder() / c.folder;
    const std::string reason = c.reason;
    // CreateUserRoot has to run in the child, since root could write into the read-only home
    // folder. The code tells which check failed first; 0 means refused with the right folder and
    // reason.
    const int status = InChild(
        [&] {
            FolderProblem problem;
            if (CreateUserRoot(folders, problem)) {
                return 1;
            }
            if (problem.folder != expectedFolder.string()) {
                return 2;
            }
            return problem.reason.find(reason) == std::string::npos ? 3 : 0;
        },
        true);
    EXPECT_EQ(status, 0) << "1: created, 2: another folder named, 3: another reason";
    // This is false as well when a plain file stands in the middle of the path, as in
    // file_in_the_way.
    EXPECT_FALSE(fs::exists(folders.userRoot));
}

INSTANTIATE_TEST_SUITE_P(Table, UnusableUserRootTest, ::testing::ValuesIn(kUnusableCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(UserRootWithoutHomeTest, NamesNoFolderAndIsRefused) {
    FolderFacts facts = Installed();
    facts.home.clear();
    FolderProblem problem;
    EXPECT_FALSE(CreateUserRoot(ResolveGameFolders(facts), problem));
    // There is no path to name here, so a text takes its place.
    EXPECT_EQ(problem.folder, "no home folder");
    EXPECT_NE(problem.reason.find("HOME is not set"), std::string::npos) << problem.reason;
}

class UserRootLockTest : public hexalume::testing::InTempFolder {};

TEST_F(UserRootLockTest, ASecondCopyIsTurnedAwayWithoutWritingAndTheFirstKeepsIt) {
    UserRootLock first;
    FolderProblem problem;
    ASSERT_EQ(first.Take(Folder(), problem), UserRootLock::Outcome::Held) << problem.reason;
    const fs::path file = Folder() / UserRootLock::kFileName;
    // The lock file holds the process ID of the copy that has the lock, followed by a newline.
    const std::string written = std::to_string(::getpid()) + "\n";
    std::ifstream before(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}), written);

    UserRootLock second;
    // Both locks live in one process, so the lock has to belong to the object. One tied to the
    // process, as fcntl record locks are, would let the second through.
    EXPECT_EQ(second.Take(Folder(), problem), UserRootLock::Outcome::HeldByOther);
    EXPECT_EQ(problem.folder, Folder().string());
    std::ifstream after(file);
    // An attempt that emptied the file before asking for the lock would show up here.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), written);

    first.Release();
    // The same object can try again after it was turned away.
    EXPECT_EQ(second.Take(Folder(), problem), UserRootLock::Outcome::Held);
}

TEST_F(UserRootLockTest, OtherUserRootsDoNotMeet) {
    fs::create_directory(Folder() / "a");
    fs::create_directory(Folder() / "b");
    UserRootLock first;
    UserRootLock second;
    FolderProblem problem;
    // Both locks are held at the same time, as each one concerns its own folder.
    EXPECT_EQ(first.Take(Folder() / "a", problem), UserRootLock::Outcome::Held);
    EXPECT_EQ(second.Take(Folder() / "b", problem), UserRootLock::Outcome::Held);
}

TEST_F(UserRootLockTest, ACopyThatCrashedLeavesNothingStuck) {
    // The child sends one byte once Take has returned, and the parent's read waits for it. Without
    // this the parent could reach the lock first.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        UserRootLock lock;
        FolderProblem problem;
        const char held = lock.Take(Folder(), problem) == UserRootLock::Outcome::Held ? 'y' : 'n';
        // After its report the child sleeps with the lock held until it is killed. SIGKILL cannot
        // be caught, so no destructor runs and only the kernel cleans up.
        if (::write(ready[1], &held, 1) != 1) {
            ::_exit(1);
        }
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    UserRootLock mine;
    FolderProblem problem;
    EXPECT_EQ(mine.Take(Folder(), problem), UserRootLock::Outcome::HeldByOther);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The lock file is still there, as a crash leaves it, and is taken again.
    EXPECT_TRUE(fs::exists(Folder() / UserRootLock::kFileName));
    // waitpid has returned, so the child is gone and its descriptors are closed. What counts as
    // held must therefore be the lock, not the presence of the file or the process ID in it.
    EXPECT_EQ(mine.Take(Folder(), problem), UserRootLock::Outcome::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(UserRootLockTest, AFolderThatTakesNoWritesIsUnwritable) {
    // A full disk: the lock file can be created, but not a byte written into it.
    const int status = InChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // With a limit of 0 the first byte written fails with EFBIG. SIGXFSZ is ignored because
        // its default action would end the process before the error could be seen. The hard limit
        // is lowered too, which an ordinary user cannot undo, so this belongs in a child.
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_FSIZE, &none) != 0) {
            return 2;
        }
        UserRootLock lock;
        FolderProblem problem;
        // The reason must be exactly the system's text for the failed write, so the error number
        // has to be kept until the reason is made from it.
        return lock.Take(Folder(), problem) == UserRootLock::Outcome::Unwritable &&
                       problem.reason == std::strerror(EFBIG)
                   ? 0
                   : 1;
    });
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace hexalume::platform
