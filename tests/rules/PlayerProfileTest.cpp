/*
 * Tests how player names and result counts are kept in files, from the match down to the bytes on
 * disk. Each fixture test runs in a temporary game folder of its own, because the storage uses
 * paths relative to the current directory. Files are written either through the match and its
 * storage or as raw bytes, then read back the other way, so the file layout is checked apart from
 * the code that uses it. The remaining tests cover damaged files, names unfit for a file name,
 * names that are not UTF-8, and counts at their limit.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "rules/BinaryIo.h"
#include "rules/Match.h"
#include "rules/PlayerProfile.h"
#include "rules/files/FileIo.h"
#include "rules/files/FileMatchStorage.h"
#include "rules/files/FileNames.h"
#include "rules/files/ProfileFiles.h"

namespace hexalume {
namespace {

class PlayerProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old directory has to be remembered before the switch, as TearDown returns to it.
        m_previous = std::filesystem::current_path();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_dir = std::filesystem::temp_directory_path() /
                ("hexalume_profile_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        // The game folder sits one level down so that a name such as "../evil" would still land
        // inside m_dir, where AllFiles can find it.
        std::filesystem::create_directories(m_dir / "game");
        std::filesystem::current_path(m_dir / "game");
    }
    void TearDown() override {
        // The process leaves the folder before it is deleted, so it never keeps a removed
        // directory as its current one.
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_dir);
    }

    // A match of `seats` human seats keeping its files in the test folder.
    static std::unique_ptr<Match> MatchWithFiles(int seats) {
        auto match = std::make_unique<Match>(1);
        // The storage is in place before the seats are added and their profiles are used. The
        // match owns it, so two matches share nothing but the files.
        match->SetStorage(std::make_unique<FileMatchStorage>());
        for (int seat = 0; seat < seats; ++seat) {
            match->AddSeat();
        }
        return match;
    }

    static void WriteRaw(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        // An output stream does not create missing folders. Truncating matters as well: without it
        // a short file could keep the tail of a longer one.
        std::filesystem::create_directories("Player");
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // Builds the expected profile file by hand: three 32-bit numbers in the order reserved, wins,
    // others, 12 bytes in all.
    static std::vector<std::uint8_t> Profile(std::int32_t wins, std::int32_t others,
                                             std::int32_t reserved = 0) {
        ByteWriter out;
        out.Int32(reserved);
        out.Int32(wins);
        out.Int32(others);
        return out.Bytes();
    }

    static std::vector<std::uint8_t> ReadBack(const std::string& path) {
        std::vector<std::uint8_t> bytes;
        // The result is not checked here; a file that cannot be read is meant to show up in the
        // caller's comparison.
        ReadWholeFile(path, bytes);
        return bytes;
    }

    // Every file below the test folder, the game folder's parent included.
    std::vector<std::string> AllFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path().lexically_relative(m_dir).string());
            }
        }
        return files;
    }

    std::filesystem::path m_previous;
    std::filesystem::path m_dir;
};

TEST_F(PlayerProfileTest, NewSeatsGetDefaultNamesAndAProfileWithZeroCounts) {
    // Seat 0 takes the user name, or "Player 1" if that is empty; seats 1 and 3 get their number
    // plus one. The 80-letter name is cut to 63. The resulting names all differ, so no case finds
    // a profile left by an earlier one.
    struct Case {
        int seat;
        std::string userName;
        std::string name;
    };
    const Case cases[] = {
        {0, "alice", "alice"},
        {1, "alice", "Player 2"},
        {3, "alice", "Player 4"},
        {0, "", "Player 1"},
        {0, std::string(80, 'u'), std::string(63, 'u')},
    };
    for (const Case& c : cases) {
        const auto match = MatchWithFiles(4);
        ASSERT_TRUE(match->InitSeatProfile(c.seat, c.userName));
        EXPECT_EQ(match->SeatName(c.seat), c.name) << c.seat;
        EXPECT_EQ(match->SeatWins(c.seat), 0);
        EXPECT_EQ(match->SeatOtherResults(c.seat), 0);
        EXPECT_EQ(ReadBack(ProfilePath(c.name)), Profile(0, 0)) << c.name;
    }
}

TEST_F(PlayerProfileTest, RememberedNameLivesInTheSeatsLastPlayerFile) {
    const auto match = MatchWithFiles(3);
    ASSERT_TRUE(match->SetSeatName(2, "Bea"));
    ASSERT_TRUE(match->RememberLastPlayer(2));
    // File names count seats from one, so seat 2 owns lastPlayer3.
    const std::vector<std::uint8_t> bytes = ReadBack("Player/lastPlayer3.hllp");
    ASSERT_EQ(bytes.size(), kLastPlayerFileSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "Bea");
    // The name sits at the start of a field of fixed size, and the rest must be zero so that
    // nothing else leaks into the file.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 3, bytes.end()),
              std::vector<std::uint8_t>(kLastPlayerFileSize - 3, 0));

    WriteRaw(ProfilePath("Bea"), Profile(4, 9, 0x01020304));  // reserved bytes are ignored
    // A second match is needed, because the first one already holds Bea's old counts in memory.
    const auto later = MatchWithFiles(3);
    ASSERT_TRUE(later->InitSeatProfile(2, "alice"));
    EXPECT_EQ(later->SeatName(2), "Bea");
    EXPECT_EQ(later->SeatWins(2), 4);
    EXPECT_EQ(later->SeatOtherResults(2), 9);
    EXPECT_FALSE(match->RememberLastPlayer(3)) << "no such seat";
    // Seats 0 to 3 have a last player file, so 4 is the first seat refused.
    EXPECT_FALSE(FileMatchStorage().WriteLastPlayer(4, "Nobody"));
}

TEST_F(PlayerProfileTest, RenamingASeatBringsTheNewNamesOwnCounts) {
    WriteRaw(ProfilePath("Bea"), Profile(4, 9));
    const auto match = MatchWithFiles(2);
    // Counts belong to the name, not to the seat: a name without a file starts at zero, and Bea's
    // 4 and 9 return as soon as the seat takes her name.
    ASSERT_TRUE(match->SetSeatName(1, "Carl"));
    EXPECT_EQ(match->SeatWins(1), 0);
    EXPECT_EQ(ReadBack(ProfilePath("Carl")), Profile(0, 0)) << "created";
    ASSERT_TRUE(match->SetSeatName(1, "Bea"));
    EXPECT_EQ(match->SeatWins(1), 4);
    EXPECT_EQ(match->SeatOtherResults(1), 9);
}

TEST_F(PlayerProfileTest, ResultsAreCountedAndWritten) {
    FileMatchStorage storage;
    PlayerProfile profile = storage.LoadOrCreateProfile("Dora");
    profile.RecordResult(true);
    profile.RecordResult(false);
    profile.RecordResult(false);
    EXPECT_EQ(profile, (PlayerProfile{1, 2}));
    storage.WriteProfile("Dora", profile);
    // Loads from disk again, so the equality shows that the counts were written and not merely
    // changed in memory.
    EXPECT_EQ(storage.LoadOrCreateProfile("Dora"), (PlayerProfile{1, 2}));
    EXPECT_EQ(ReadBack("Player/Dora.hlp"), Profile(1, 2));
}

TEST(PlayerProfileCountTest, CountsStopAtTheirLimit) {
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // Wins start at the limit and must stay there. The other results start one below it: the first
    // false reaches the limit and the second changes nothing. Adding past it would overflow a
    // signed number.
    PlayerProfile profile{most, most - 1};
    profile.RecordResult(true);
    profile.RecordResult(false);
    profile.RecordResult(false);
    EXPECT_EQ(profile, (PlayerProfile{most, most}));
}

TEST_F(PlayerProfileTest, NamesThatAreNotPlainFileNamesGetNoFile) {
    FileMatchStorage storage;
    // Path separators of both kinds, the two dot names, a colon, a control character and the empty
    // name. Loading them still gives a usable zero profile, but neither loading nor writing may
    // create a file.
    for (const char* name : {"../evil", "a/b", "..", ".", "C:x", "a\\b", "", "line\nbreak"}) {
        EXPECT_EQ(storage.LoadOrCreateProfile(name), PlayerProfile{}) << name;
        storage.WriteProfile(name, PlayerProfile{1, 0});
        EXPECT_EQ(storage.LoadOrCreateProfile(name), PlayerProfile{}) << name << " kept nowhere";
    }
    // The search includes the parent of the game folder, so a file that escaped through ".." would
    // be noticed too.
    EXPECT_TRUE(AllFiles().empty());
}

TEST_F(PlayerProfileTest, DamagedProfilesAreTreatedAsMissing) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> longer = Profile(3, 3);
    // One byte too many makes the file invalid even though its first 12 bytes are a sound profile.
    longer.push_back(0);
    const Case cases[] = {
        {"empty", {}},
        {"short", std::vector<std::uint8_t>(11, 1)},
        {"long", longer},
        {"negative wins", Profile(-1, 3)},
        {"negative others", Profile(3, -5)},
    };
    FileMatchStorage storage;
    for (const Case& c : cases) {
        WriteRaw(ProfilePath("Eve"), c.bytes);
        EXPECT_EQ(storage.LoadOrCreateProfile("Eve"), PlayerProfile{}) << c.what;
        // The damaged file is also replaced on disk by a zero profile. One bad number discards the
        // good one beside it: wins of -1 with others of 3 become 0 and 0.
        EXPECT_EQ(ReadBack(ProfilePath("Eve")), Profile(0, 0)) << c.what;
    }
}

TEST_F(PlayerProfileTest, DamagedLastPlayerFilesGiveTheDefaultName) {
    // Three ways to be invalid: a full field without a closing zero, a name of no length, and a
    // terminated name in a file shorter than the fixed size.
    std::vector<std::uint8_t> noTerminator(kLastPlayerFileSize, 'x');
    std::vector<std::uint8_t> empty(kLastPlayerFileSize, 0);
    std::vector<std::uint8_t> shortFile{'B', 'e', 'a', 0};
    const auto match = MatchWithFiles(2);
    for (const auto& bytes : {noTerminator, empty, shortFile}) {
        WriteRaw("Player/lastPlayer2.hllp", bytes);
        EXPECT_EQ(match->NameForSeat(1, "alice"), "Player 2");
    }
}

TEST_F(PlayerProfileTest, NamesThatAreNotUtf8AreRepairedOnReading) {
    // The replacement character takes three bytes in UTF-8, so a repair makes a name longer.
    const std::string r = "\xef\xbf\xbd";  // U+FFFD
    // Filling with zeros first leaves the copied name terminated, so the byte 0xe9 is the sole
    // thing wrong with it.
    std::vector<std::uint8_t> latin1(kLastPlayerFileSize, 0);
    const std::string jose = "Jos\xe9";
    std::copy(jose.begin(), jose.end(), latin1.begin());
    // 99 bytes that each grow to three: the repaired name is cut to the field again.
    std::vector<std::uint8_t> full(kLastPlayerFileSize, 0);
    // The last byte stays zero as the terminator.
    std::fill(full.begin(), full.end() - 1, 0xe9);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        std::string name;
    };
    std::string cutRepair;
    // The 99 repaired bytes would need 297. Cut back to 99, they hold exactly 33 replacement
    // characters, with none split.
    for (int i = 0; i < 33; ++i) {
        cutRepair += r;
    }
    const auto match = MatchWithFiles(1);
    for (const Case& c :
         {Case{"latin-1", latin1, "Jos" + r}, Case{"full field", full, cutRepair}}) {
        WriteRaw("Player/lastPlayer1.hllp", c.file);
        std::string read;
        ASSERT_TRUE(ReadLastPlayerFile(0, read)) << c.what;
        EXPECT_EQ(read, c.name) << c.what;
        EXPECT_EQ(match->NameForSeat(0, "alice"), c.name) << c.what;
    }

    // Without a remembered name the user name is used, and it goes through the same repair.
    std::filesystem::remove("Player/lastPlayer1.hllp");
    EXPECT_EQ(match->NameForSeat(0, "J\xf6rg"), "J" + r + "rg");
    FileMatchStorage storage;
    storage.LoadOrCreateProfile("B\xe4r");
    EXPECT_TRUE(std::filesystem::exists(ProfilePath("B" + r + "r")));
    ASSERT_TRUE(storage.WriteLastPlayer(3, "\xff"));
    std::string remembered;
    ASSERT_TRUE(ReadLastPlayerFile(3, remembered));
    EXPECT_EQ(remembered, r);
    // Looks at the raw byte because reading repairs names too: 0xef is the first byte of the
    // replacement character, while an unrepaired file would begin with 0xff.
    EXPECT_EQ(ReadBack("Player/lastPlayer4.hllp")[0], 0xef) << "written repaired";
}

}  // namespace
}  // namespace hexalume
