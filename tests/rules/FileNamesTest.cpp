/*
 * Checks the helpers that turn names into file paths, cut or repair UTF-8 text, and read and write
 * small files. The first four tests run tables of inputs against expected strings or flags. The
 * file tests share a fixture that gives them an empty folder under the system's temporary
 * directory and removes it afterwards. The two halves meet in one convention: a path helper
 * answers a bad name with an empty path, and the writer has to refuse that path.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rules/Names.h"
#include "rules/files/FileIo.h"
#include "rules/files/FileNames.h"

namespace hexalume {
namespace {

TEST(FileNamesTest, OnlyPlainNamesArePlainFileNames) {
    struct Case {
        std::string name;
        bool plain;
    };
    // Separators, colons and control bytes make a name unusable, and so do "." and "..", while
    // "..." and a leading dot are ordinary names. The last entry passes its length, 5, because
    // building the string from the bare literal would stop at the NUL and test plain "nul".
    const Case cases[] = {
        {"game1", true},         {"My Game", true},  {"a.b", true},
        {"...", true},           {".hidden", true},  {"x.tmp", true},
        {"M\xc3\xbcller", true}, {"", false},        {".", false},
        {"..", false},           {"a/b", false},     {"/etc", false},
        {"a\\b", false},         {"..\\x", false},   {"C:", false},
        {"C:game", false},       {"a:b", false},     {"tab\tname", false},
        {"new\nline", false},    {"del\x7f", false}, {std::string("nul\0x", 5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << '"' << c.name << '"';
    }
}

TEST(FileNamesTest, PathsAreFormedInTheirFoldersAndRefusedForBadNames) {
    struct Case {
        std::string path;
        std::string expected;
    };
    // Snapshot numbers go into the name unchanged, but last-player files count from one: seat 2
    // gives lastPlayer3. Seats outside 0 to 3 give an empty path, like a bad name.
    const Case cases[] = {
        {SavedGamePath("game1"), "./Saves/game1"},
        {SavedGamePath("../game1"), ""},
        {SavedGamePath(""), ""},
        {UndoSnapshotPath(0), "./Undo/UNDO0.hl"},
        {UndoSnapshotPath(84), "./Undo/UNDO84.hl"},
        {ProfilePath("Anna"), "./Player/Anna.hlp"},
        {ProfilePath("Computer 1"), "./Player/Computer 1.hlp"},
        {ProfilePath("a/b"), ""},
        {ProfilePath(".."), ""},
        {LastPlayerPath(0), "./Player/lastPlayer1.hllp"},
        {LastPlayerPath(2), "./Player/lastPlayer3.hllp"},
        {LastPlayerPath(3), "./Player/lastPlayer4.hllp"},
        {LastPlayerPath(4), ""},
        {LastPlayerPath(-1), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.path, c.expected);
    }
}

TEST(FileNamesTest, CutNameNeverSplitsAUtf8Sequence) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    const std::string e = "\xc3\xa9";             // two bytes
    const std::string euro = "\xe2\x82\xac";      // three bytes
    const std::string clef = "\xf0\x9d\x84\x9e";  // four bytes
    // The limit counts bytes, not characters. "ab" plus the euro sign is five bytes, so a limit of
    // 4 falls inside the sign and all of it goes, leaving "ab". With the clef, a limit of 5 ends
    // exactly behind its last byte, so it stays.
    const Case cases[] = {
        {"abc", 5, "abc"},
        {"abcdef", 5, "abcde"},
        {"abcd" + e, 5, "abcd"},
        {"abc" + e, 5, "abc" + e},
        {"ab" + euro, 4, "ab"},
        {"a" + clef + "z", 4, "a"},
        {"a" + clef + "z", 5, "a" + clef},
        {"", 0, ""},
        // Not UTF-8: a run of bytes that look like continuations is cut at the limit.
        {"\x80\x80\x80\x80\x80\x80", 5, "\x80\x80\x80\x80\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutName(c.text, c.limit), c.expected) << c.text << " / " << c.limit;
    }
}

TEST(FileNamesTest, RepairUtf8ReplacesEveryBrokenSequenceOnce) {
    const std::string r = "\xef\xbf\xbd";  // U+FFFD
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    // A cut but otherwise valid start of a sequence becomes one replacement: F0 9D 84 before "z"
    // gives a single one. Bytes that cannot start or continue a valid sequence are replaced one by
    // one, so the surrogate ED A0 80 gives three. The "lone continuation" literal is split because
    // the hex escape would otherwise take in the "b".
    const Case cases[] = {
        {"plain", "Anna", "Anna"},
        {"two, three and four bytes", "M\xc3\xbcller \xe2\x82\xac \xf0\x9d\x84\x9e",
         "M\xc3\xbcller \xe2\x82\xac \xf0\x9d\x84\x9e"},
        {"latin-1 letter", "J\xf6rg", "J" + r + "rg"},
        {"lone continuation",
         "a\x80"
         "b",
         "a" + r + "b"},
        {"lead at the end", "ab\xc3", "ab" + r},
        {"cut four-byte sequence", "\xf0\x9d\x84z", r + "z"},
        {"overlong slash", "\xc0\xaf", r + r},
        {"overlong three bytes", "\xe0\x80\xaf", r + r + r},
        {"surrogate", "\xed\xa0\x80", r + r + r},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", r + r + r + r},
        {"byte FF", "\xff", r},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RepairUtf8(c.text), c.expected) << c.what;
        EXPECT_EQ(RepairUtf8(c.expected), c.expected) << c.what << ": repaired text stays";
    }
}

class FileNamesFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_dir = std::filesystem::temp_directory_path() /
                ("hexalume_filenames_" + std::to_string(::getpid()));
        // Ids are reused, so an earlier process that ended early may have left a folder of this
        // name.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string WriteBytes(const char* name, std::size_t size) const {
        const std::string path = (m_dir / name).string();
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a caller reads it.
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path;
    }

    std::filesystem::path m_dir;
};

TEST_F(FileNamesFilesTest, ReadSmallFileRefusesAnythingOverItsLimit) {
    struct Case {
        std::size_t size;
        std::size_t limit;
        bool ok;
    };
    // 40000 spans several read chunks.
    const Case cases[] = {{0, 0, true},         {12, 12, true},        {13, 12, false},
                          {40000, 40000, true}, {40000, 39999, false}, {5, 100, true}};
    for (const Case& c : cases) {
        const std::string path = WriteBytes("f.bin", c.size);
        // Starts with a stray byte so that the size check also shows that old content is replaced:
        // the empty file must give size 0, not 1.
        std::vector<std::uint8_t> out{9};
        EXPECT_EQ(ReadSmallFile(path, c.limit, out), c.ok) << c.size << " / " << c.limit;
        if (c.ok) {
            EXPECT_EQ(out.size(), c.size);
        }
    }
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(ReadSmallFile((m_dir / "missing").string(), 100, out));
}

TEST_F(FileNamesFilesTest, WriteFileInFolderCreatesTheFolder) {
    const std::string folder = (m_dir / "Saves").string() + "/";
    const std::string path = folder + "g";
    // SetUp creates only m_dir, so the Saves folder does not exist before this call.
    ASSERT_TRUE(WriteFileInFolder(folder, path, {1, 2, 3}));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(ReadSmallFile(path, 10, back));
    EXPECT_EQ(back, (std::vector<std::uint8_t>{1, 2, 3}));
    // The folder exists by now, so the empty path alone has to cause the refusal.
    EXPECT_FALSE(WriteFileInFolder(folder, "", {1}));
}

}  // namespace
}  // namespace hexalume
