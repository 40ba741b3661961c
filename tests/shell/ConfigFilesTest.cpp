/*
 * Round-trips Settings through their binary file and parses the time limit text file, checking raw
 * bytes, return values and the defaults left after bad input. The fixture gives each of its tests
 * a fresh folder, into which the test writes a file before handing its path to the reader under
 * test. Reading back into a differently filled object shows which fields the reader really sets.
 * The last test needs no files and checks only the fallbacks of the table lookup.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "rules/BinaryIo.h"
#include "shell/ConfigFiles.h"

namespace hexalume {
namespace {

class ConfigFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's own name is part of the path, so tests of this suite running as parallel
        // processes do not delete each other's files.
        m_dir = std::filesystem::temp_directory_path() /
                ("hexalume_config_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached TearDown. Leftovers must go first, because some
        // tests count on a file being absent.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string PathOf(const char* name) const { return (m_dir / name).string(); }

    void WriteText(const char* name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // reader opens it. Opening truncates, so each call replaces the previous text.
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }

    std::filesystem::path m_dir;
};

// Each value set here differs from its default, so a field that the writer or reader skips shows
// up as a mismatch. Keep it so when changing a default.
Settings NonDefaultSettings() {
    Settings s;
    s.musicOn = false;
    s.effectsOn = false;
    s.musicVolume = 90;
    s.effectsVolume = 20;
    s.changeDisplayMode = true;
    s.design = 3;
    s.askNames = false;
    s.animationSpeed = 30;
    s.timeLimitLevel = 2;
    s.hideRacks = true;
    s.computerWaitsForClick = true;
    s.seatCount = 4;
    s.seatKinds = {2, 3, 1};
    s.team = true;
    return s;
}

TEST_F(ConfigFilesTest, WrittenSettingsHaveTheFixedLayoutAndReadBack) {
    const Settings s = NonDefaultSettings();
    ASSERT_TRUE(WriteSettings(PathOf("Settings.hls"), s));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(PathOf("Settings.hls"), bytes));
    // Fatal on a mismatch, since the fixed indexes below would otherwise run past the end of the
    // vector.
    ASSERT_EQ(bytes.size(), kSettingsFileSize);
    // Spot checks at fixed offsets: volume, design (int16), speed, team.
    EXPECT_EQ(bytes[2], 90);
    // The low byte comes first: design 3 is stored as 3, 0.
    EXPECT_EQ(bytes[11], 3);
    EXPECT_EQ(bytes[12], 0);
    EXPECT_EQ(bytes[14], 30);
    EXPECT_EQ(bytes[40], 1);

    Settings back;
    ASSERT_TRUE(ReadSettings(PathOf("Settings.hls"), back));
    EXPECT_EQ(back, s);
}

TEST_F(ConfigFilesTest, SeatKindsBeyondTheSeatCountAreWrittenAsZero) {
    Settings s = NonDefaultSettings();
    s.seatCount = 3;
    s.team = false;
    ASSERT_TRUE(WriteSettings(PathOf("Settings.hls"), s));
    Settings back;
    ASSERT_TRUE(ReadSettings(PathOf("Settings.hls"), back));
    // One entry fewer than the seat count is kept: three seats keep 2 and 3 and lose the 1, while
    // four seats keep all three.
    EXPECT_EQ(back.seatKinds, (std::array<std::int32_t, 3>{2, 3, 0}));
    s.seatKinds[2] = 0;
    EXPECT_EQ(back, s);
}

TEST_F(ConfigFilesTest, MissingOrShortSettingsFileGivesEveryDefault) {
    ASSERT_TRUE(WriteSettings(PathOf("Settings.hls"), NonDefaultSettings()));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(PathOf("Settings.hls"), bytes));
    // The longest size, 40, ends just before offset 40, where the team flag lies.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{6}, std::size_t{40}}) {
        bytes.resize(size);
        ASSERT_TRUE(WriteFileAtomically(PathOf("short.hls"), bytes));
        // Starts from non-default values, so a reader that fails but leaves its output untouched
        // is caught.
        Settings read = NonDefaultSettings();
        EXPECT_FALSE(ReadSettings(PathOf("short.hls"), read)) << size;
        EXPECT_EQ(read, Settings{}) << size;
        EXPECT_EQ(read.musicVolume, 60);
    }
    Settings read = NonDefaultSettings();
    EXPECT_FALSE(ReadSettings(PathOf("absent.hls"), read));
    EXPECT_EQ(read, Settings{});
}

TEST_F(ConfigFilesTest, DefaultsMatchTheDocumentedTable) {
    const Settings d;
    EXPECT_TRUE(d.musicOn && d.effectsOn && d.askNames);
    EXPECT_FALSE(d.changeDisplayMode || d.hideRacks || d.computerWaitsForClick || d.team);
    EXPECT_EQ(d.musicVolume, 60);
    EXPECT_EQ(d.effectsVolume, 50);
    EXPECT_EQ(d.design, 0);
    EXPECT_EQ(d.animationSpeed, 130);
    EXPECT_EQ(d.timeLimitLevel, 1);
    EXPECT_EQ(d.seatCount, 2);
    EXPECT_EQ(d.seatKinds, (std::array<std::int32_t, 3>{1, 0, 0}));
}

TEST_F(ConfigFilesTest, TimeLimitFileOverridesOnlyUsableValues) {
    using Table = std::array<std::array<std::int32_t, 3>, 4>;
    const Table defaults = TimeLimitTable{}.budgetMs;
    struct Case {
        const char* name;
        std::string text;
        Table expected;
    };
    // The index is the zero-based line of the file: 0 is the row for one seat, 1 the row for two.
    auto with = [&](int seats, std::array<std::int32_t, 3> row) {
        Table t = defaults;
        t[seats] = row;
        return t;
    };
    // The file holds seconds and the table milliseconds, so 90 becomes 90000. The default first
    // row is 240000, 180000, 120000. A lone 50 replaces just the third value, giving 240000,
    // 180000, 50000. Values from 1 to 1000 count; 0, 1001 and -5 leave the default in place.
    const Case cases[] = {
        {"three values", "90,60,30\n", with(0, {90000, 60000, 30000})},
        {"two values: middle stays", "240,180\n", with(0, {240000, 180000, 180000})},
        {"no comma: third only", "50\n", with(0, {240000, 180000, 50000})},
        {"zero and 1001 keep defaults", "0,1001,1000\n", with(0, {240000, 180000, 1000000})},
        {"negative keeps default", "-5,7,8", with(0, {240000, 7000, 8000})},
        {"spaces and trailing text", "  12abc, +13,14 s\n", with(0, {12000, 13000, 14000})},
        {"text without digits", "a,b,c\n", defaults},
        {"second line is two seats", "\n1,2,3\n", with(1, {1000, 2000, 3000})},
        {"fifth line ignored", "\n\n\n\n5,5,5\n", defaults},
        {"empty file", "", defaults},
    };
    for (const Case& c : cases) {
        WriteText("hltl.ini", c.text);
        TimeLimitTable table;
        // True even for an empty file: the result tells that the file could be read, not that it
        // held a usable value.
        EXPECT_TRUE(ReadTimeLimitFile(PathOf("hltl.ini"), table)) << c.name;
        EXPECT_EQ(table.budgetMs, c.expected) << c.name;
    }
}

TEST_F(ConfigFilesTest, MissingTimeLimitFileKeepsDefaults) {
    TimeLimitTable table;
    EXPECT_FALSE(ReadTimeLimitFile(PathOf("absent.ini"), table));
    EXPECT_EQ(table.budgetMs, TimeLimitTable{}.budgetMs);
}

TEST(TimeLimitTableTest, Lookup) {
    TimeLimitTable table;
    // Both arguments count from 1, so this reads budgetMs[2][1].
    EXPECT_EQ(table.Lookup(3, 2), 140000);
    EXPECT_EQ(table.Lookup(1, 3), 120000);
    EXPECT_EQ(table.Lookup(0, 1), 180000);  // seat count outside 1..4 counts as two
    EXPECT_EQ(table.Lookup(2, 4), 240000);  // level outside 1..3: one seat, level 1
    // This cell is four seats at level 3. A zero there falls back to one seat at level 1, 240000.
    table.budgetMs[3][2] = 0;
    EXPECT_EQ(table.Lookup(4, 3), 240000);
}

}  // namespace
}  // namespace hexalume
