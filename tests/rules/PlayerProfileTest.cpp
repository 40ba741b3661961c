#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rules/BinaryIo.h"
#include "rules/FileNames.h"
#include "rules/PlayerProfile.h"

namespace hexalume {
namespace {

class PlayerProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_previous = std::filesystem::current_path();
        m_dir = std::filesystem::temp_directory_path() /
                ("hexalume_profile_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "game");
        std::filesystem::current_path(m_dir / "game");
    }
    void TearDown() override {
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_dir);
    }

    static void WriteRaw(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories("Player");
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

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
        PlayerProfile profile;
        profile.InitForSeat(c.seat, c.userName);
        EXPECT_EQ(profile.Name(), c.name) << c.seat;
        EXPECT_EQ(profile.Wins(), 0);
        EXPECT_EQ(profile.OtherResults(), 0);
        EXPECT_EQ(ReadBack(ProfilePath(c.name)), Profile(0, 0)) << c.name;
    }
}

TEST_F(PlayerProfileTest, RememberedNameLivesInTheSeatsLastPlayerFile) {
    PlayerProfile profile;
    ASSERT_TRUE(profile.RememberForSeat(2, "Bea"));
    EXPECT_EQ(profile.Name(), "Bea");
    const std::vector<std::uint8_t> bytes = ReadBack("Player/lastPlayer3.hllp");
    ASSERT_EQ(bytes.size(), kLastPlayerFileSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "Bea");
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 3, bytes.end()),
              std::vector<std::uint8_t>(kLastPlayerFileSize - 3, 0));

    WriteRaw(ProfilePath("Bea"), Profile(4, 9, 0x01020304));  // reserved bytes are ignored
    PlayerProfile later;
    later.InitForSeat(2, "alice");
    EXPECT_EQ(later.Name(), "Bea");
    EXPECT_EQ(later.Wins(), 4);
    EXPECT_EQ(later.OtherResults(), 9);
    EXPECT_FALSE(profile.RememberForSeat(4, "Nobody"));
}

TEST_F(PlayerProfileTest, RememberingAnotherNameBringsItsOwnCounts) {
    WriteRaw(ProfilePath("Bea"), Profile(4, 9));
    PlayerProfile profile;
    profile.LoadOrCreate("Carl");
    profile.RecordResult(true, false);
    ASSERT_TRUE(profile.RememberForSeat(1, "Bea"));
    EXPECT_EQ(profile.Wins(), 4);
    profile.RecordResult(true, false);
    EXPECT_EQ(ReadBack(ProfilePath("Bea")), Profile(5, 9));
    PlayerProfile carl;
    carl.LoadOrCreate("Carl");
    EXPECT_EQ(carl.Wins(), 1);
}

TEST_F(PlayerProfileTest, ResultsAreCountedAndWrittenOutsideNetworkMatches) {
    PlayerProfile profile;
    profile.LoadOrCreate("Dora");
    profile.RecordResult(true, false);
    profile.RecordResult(false, false);
    profile.RecordResult(false, false);
    profile.RecordResult(true, true);  // network matches count nowhere
    EXPECT_EQ(profile.Wins(), 1);
    EXPECT_EQ(profile.OtherResults(), 2);

    PlayerProfile again;
    again.LoadOrCreate("Dora");
    EXPECT_EQ(again.Wins(), 1);
    EXPECT_EQ(again.OtherResults(), 2);
    EXPECT_EQ(ReadBack("Player/Dora.hlp"), Profile(1, 2));
}

TEST_F(PlayerProfileTest, CountsStopAtTheirLimit) {
    WriteRaw(ProfilePath("Max"), Profile(2147483647, 0));
    PlayerProfile profile;
    profile.LoadOrCreate("Max");
    profile.RecordResult(true, false);
    EXPECT_EQ(profile.Wins(), 2147483647);
}

TEST_F(PlayerProfileTest, NamesThatAreNotPlainFileNamesGetNoFile) {
    for (const char* name : {"../evil", "a/b", "..", ".", "C:x", "a\\b", "", "line\nbreak"}) {
        PlayerProfile profile;
        profile.LoadOrCreate(name);
        profile.RecordResult(true, false);
        EXPECT_EQ(profile.Name(), name);
        EXPECT_EQ(profile.Wins(), 1) << name;  // counted in memory only
        EXPECT_EQ(profile.OtherResults(), 0) << name;
    }
    EXPECT_TRUE(AllFiles().empty());
}

TEST_F(PlayerProfileTest, DamagedProfilesAreTreatedAsMissing) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> longer = Profile(3, 3);
    longer.push_back(0);
    const Case cases[] = {
        {"empty", {}},
        {"short", std::vector<std::uint8_t>(11, 1)},
        {"long", longer},
        {"negative wins", Profile(-1, 3)},
        {"negative others", Profile(3, -5)},
    };
    for (const Case& c : cases) {
        WriteRaw(ProfilePath("Eve"), c.bytes);
        PlayerProfile profile;
        profile.LoadOrCreate("Eve");
        EXPECT_EQ(profile.Wins(), 0) << c.what;
        EXPECT_EQ(profile.OtherResults(), 0) << c.what;
        EXPECT_EQ(ReadBack(ProfilePath("Eve")), Profile(0, 0)) << c.what;
    }
}

TEST_F(PlayerProfileTest, DamagedLastPlayerFilesGiveTheDefaultName) {
    std::vector<std::uint8_t> noTerminator(kLastPlayerFileSize, 'x');
    std::vector<std::uint8_t> empty(kLastPlayerFileSize, 0);
    std::vector<std::uint8_t> shortFile{'B', 'e', 'a', 0};
    for (const auto& bytes : {noTerminator, empty, shortFile}) {
        WriteRaw("Player/lastPlayer2.hllp", bytes);
        PlayerProfile profile;
        profile.InitForSeat(1, "alice");
        EXPECT_EQ(profile.Name(), "Player 2");
    }
}

TEST_F(PlayerProfileTest, NamesThatAreNotUtf8AreRepairedOnReading) {
    const std::string r = "\xef\xbf\xbd";  // U+FFFD
    std::vector<std::uint8_t> latin1(kLastPlayerFileSize, 0);
    const std::string jose = "Jos\xe9";
    std::copy(jose.begin(), jose.end(), latin1.begin());
    // 99 bytes that each grow to three: the repaired name is cut to the field again.
    std::vector<std::uint8_t> full(kLastPlayerFileSize, 0);
    std::fill(full.begin(), full.end() - 1, 0xe9);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        std::string name;
    };
    std::string cutRepair;
    for (int i = 0; i < 33; ++i) {
        cutRepair += r;
    }
    for (const Case& c :
         {Case{"latin-1", latin1, "Jos" + r}, Case{"full field", full, cutRepair}}) {
        WriteRaw("Player/lastPlayer1.hllp", c.file);
        std::string read;
        ASSERT_TRUE(PlayerProfile::ReadLastPlayer(0, read)) << c.what;
        EXPECT_EQ(read, c.name) << c.what;
        PlayerProfile profile;
        profile.InitForSeat(0, "alice");
        EXPECT_EQ(profile.Name(), c.name) << c.what;
    }

    std::filesystem::remove("Player/lastPlayer1.hllp");
    PlayerProfile user;
    user.InitForSeat(0, "J\xf6rg");
    EXPECT_EQ(user.Name(), "J" + r + "rg");
    PlayerProfile given;
    given.LoadOrCreate("B\xe4r");
    EXPECT_EQ(given.Name(), "B" + r + "r");
    EXPECT_TRUE(std::filesystem::exists(ProfilePath("B" + r + "r")));
    ASSERT_TRUE(given.RememberForSeat(3, "\xff"));
    std::string remembered;
    ASSERT_TRUE(PlayerProfile::ReadLastPlayer(3, remembered));
    EXPECT_EQ(remembered, r);
    EXPECT_EQ(ReadBack("Player/lastPlayer4.hllp")[0], 0xef) << "written repaired";
}

}  // namespace
}  // namespace hexalume
