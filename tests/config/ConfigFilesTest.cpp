/*
 * Checks how two configuration files are written and read: a binary settings file of fixed size
 * and a text file of time limits. The tests go through real files in a temporary folder. The
 * settings tests write a known set of values, change the raw bytes or the length of the file, and
 * compare what is read back with the expected object. The time-limit tests write small texts and
 * compare the whole resulting table. Targets are filled with other values or built fresh before a
 * read, so that a reset to defaults can be told from an object left alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "config/ConfigFiles.h"
#include "rules/BinaryIo.h"
#include "rules/files/FileIo.h"
#include "support/TempFolder.h"

namespace hexalume {
namespace {

class ConfigFilesTest : public ::testing::Test {
  protected:
    // Runs before each test, so file names such as Settings.hls can recur from test to test
    // without one reading what another left.
    void SetUp() override { m_dir = testing::MakeUniqueTempFolder("hexalume-config"); }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string PathOf(const char* name) const { return (m_dir / name).string(); }

    void WriteText(const char* name, const std::string& text) const {
        // The stream is a temporary: it is closed at the end of this statement, so the text is in
        // the file before a reader opens it. Binary mode keeps line ends as given, and inserting a
        // std::string also writes a zero byte inside it.
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }

    std::filesystem::path m_dir;
};

// Differs from the defaults in each field set here, so a field that wrongly falls back to its
// default, or wrongly keeps its value, shows up in a comparison. A new setting needs a value here
// that is not its default, or the tests cannot see whether it is stored at all.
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
    ASSERT_EQ(bytes.size(), kSettingsFileSize);
    // Spot checks at fixed offsets: volume, design (int16), speed, team.
    EXPECT_EQ(bytes[2], 90);
    // The design takes two bytes, low byte first: 3 is stored as 3, 0 at offsets 11 and 12. The
    // fields are packed without padding, which is why a two-byte field can start at an odd offset.
    EXPECT_EQ(bytes[11], 3);
    EXPECT_EQ(bytes[12], 0);
    EXPECT_EQ(bytes[14], 30);
    EXPECT_EQ(bytes[40], 1);

    // Starts from the defaults, none of which equals the written value, so equality shows that the
    // fields really came from the file.
    Settings back;
    ASSERT_TRUE(ReadSettings(PathOf("Settings.hls"), back));
    EXPECT_EQ(back, s);
}

TEST_F(ConfigFilesTest, SeatKindsBeyondTheSeatCountAreWrittenAsZero) {
    Settings s = NonDefaultSettings();
    // The three kinds belong to the seats after the first. With three seats two kinds are in use,
    // so the third, 1 in the sample, is beyond the count and is written as 0.
    s.seatCount = 3;
    s.team = false;
    ASSERT_TRUE(WriteSettings(PathOf("Settings.hls"), s));
    Settings back;
    ASSERT_TRUE(ReadSettings(PathOf("Settings.hls"), back));
    EXPECT_EQ(back.seatKinds, (std::array<std::int32_t, 3>{2, 3, 0}));
    // Apart from the cleared kind nothing may differ, so the same change is made to the source
    // before the two are compared.
    s.seatKinds[2] = 0;
    EXPECT_EQ(back, s);
}

TEST_F(ConfigFilesTest, MissingOrShortSettingsFileGivesEveryDefault) {
    ASSERT_TRUE(WriteSettings(PathOf("Settings.hls"), NonDefaultSettings()));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(PathOf("Settings.hls"), bytes));
    // Six bytes are enough for both flags and the music volume, and forty lack just the team flag.
    // Neither may lead to a partly filled result.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{6}, std::size_t{40}}) {
        bytes.resize(size);
        ASSERT_TRUE(WriteFileAtomically(PathOf("short.hls"), bytes));
        // Filled with other values first: the read has to put the defaults back itself when it
        // fails, not merely leave its target alone.
        Settings read = NonDefaultSettings();
        EXPECT_FALSE(ReadSettings(PathOf("short.hls"), read)) << size;
        EXPECT_EQ(read, Settings{}) << size;
        EXPECT_EQ(read.musicVolume, 60);
    }
    Settings read = NonDefaultSettings();
    EXPECT_FALSE(ReadSettings(PathOf("absent.hls"), read));
    EXPECT_EQ(read, Settings{});
}

TEST_F(ConfigFilesTest, FieldsOutsideTheirDomainTakeTheirDefault) {
    // One edit of a good file: `stored` goes into `width` bytes at `offset`, and `defaulted` says
    // whether the reader should reject it.
    struct Case {
        const char* name;
        std::size_t offset;
        int width;  // bytes of the field: 1, 2 or 4
        std::int32_t stored;
        bool defaulted;  // false: the stored value is kept
    };
    // Being within the limits is not enough for volumes and speed. Music volumes 10 and 100 are
    // kept but 55 is not, and speed 80 is kept but 31 is not. A design of 0 is kept as 0 in the
    // settings; the reader does not turn it into 1.
    const Case cases[] = {
        {"music off", 0, 1, 0, false},
        {"music flag 2", 0, 1, 2, true},
        {"effects flag 255", 1, 1, 255, true},
        {"music volume 1000", 2, 4, 1000, true},
        {"music volume -5", 2, 4, -5, true},
        {"music volume 55", 2, 4, 55, true},
        {"music volume 0", 2, 4, 0, true},
        {"music volume 100", 2, 4, 100, false},
        {"music volume 10", 2, 4, 10, false},
        {"effects volume 110", 6, 4, 110, true},
        {"display flag 3", 10, 1, 3, true},
        {"design 7", 11, 2, 7, true},
        {"design -1", 11, 2, -1, true},
        {"design 0 means 1", 11, 2, 0, false},
        {"design 4", 11, 2, 4, false},
        {"ask-names flag 9", 13, 1, 9, true},
        {"speed 100000", 14, 4, 100000, true},
        {"speed at the top of the range", 14, 4, 0x7fffffff, true},
        {"speed 31", 14, 4, 31, true},
        {"speed 0", 14, 4, 0, true},
        {"speed 80", 14, 4, 80, false},
        {"time-limit level 4", 18, 4, 4, true},
        {"time-limit level -1", 18, 4, -1, true},
        {"time-limit level 0", 18, 4, 0, false},
        {"hide-racks flag 2", 22, 1, 2, true},
        {"wait flag 2", 23, 1, 2, true},
        {"seat count 0", 24, 4, 0, true},
        {"seat count 5", 24, 4, 5, true},
        {"seat count 1", 24, 4, 1, false},
        {"seat 1 kind 5", 28, 4, 5, true},
        {"seat 1 kind 4, the strongest level", 28, 4, 4, false},
        {"seat 2 kind -1", 32, 4, -1, true},
        {"seat 3 kind 0", 36, 4, 0, false},
        {"team flag 7", 40, 1, 7, true},
    };
    ASSERT_TRUE(WriteSettings(PathOf("good.hls"), NonDefaultSettings()));
    std::vector<std::uint8_t> good;
    ASSERT_TRUE(ReadWholeFile(PathOf("good.hls"), good));
    for (const Case& c : cases) {
        // Each case edits a fresh copy of the good bytes, so the cases do not add up.
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < c.width; ++i) {
            // Writes the value low byte first: 1000 becomes E8 03 00 00. The cast to unsigned
            // gives negative values their two's complement pattern before the shift, so -5 becomes
            // FB FF FF FF, and a two-byte -1 becomes FF FF.
            bytes[c.offset + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(c.stored) >> (8 * i));
        }
        ASSERT_TRUE(WriteFileAtomically(PathOf("edited.hls"), bytes));
        Settings read;
        // A bad value costs only its own field: the read as a whole still succeeds, unlike one
        // from a file of the wrong size.
        ASSERT_TRUE(ReadSettings(PathOf("edited.hls"), read)) << c.name;

        // Every other field keeps its stored value; this one its default or the value.
        Settings expected = NonDefaultSettings();
        // Source of the expected field when the value is rejected. The branches that use `field`
        // without looking at `value` have only rejected values in the table; a kept value at one
        // of those offsets would need its branch extended first.
        Settings field = c.defaulted ? Settings{} : NonDefaultSettings();
        const std::int32_t value = c.stored;
        switch (c.offset) {
            case 0:
                expected.musicOn = c.defaulted ? field.musicOn : value != 0;
                break;
            case 1:
                expected.effectsOn = field.effectsOn;
                break;
            case 2:
                expected.musicVolume = c.defaulted ? field.musicVolume : value;
                break;
            case 6:
                expected.effectsVolume = field.effectsVolume;
                break;
            case 10:
                expected.changeDisplayMode = field.changeDisplayMode;
                break;
            case 11:
                // The field is 16 bits wide in the file, so the expectation is narrowed in the
                // same way.
                expected.design = c.defaulted ? field.design : static_cast<std::int16_t>(value);
                break;
            case 13:
                expected.askNames = field.askNames;
                break;
            case 14:
                expected.animationSpeed = c.defaulted ? field.animationSpeed : value;
                break;
            case 18:
                expected.timeLimitLevel = c.defaulted ? field.timeLimitLevel : value;
                break;
            case 22:
                expected.hideRacks = field.hideRacks;
                break;
            case 23:
                expected.computerWaitsForClick = field.computerWaitsForClick;
                break;
            case 24:
                // The seat kinds stay as stored even when the count is 1. Clearing the kinds
                // beyond the count is done on writing, not on reading.
                expected.seatCount = c.defaulted ? field.seatCount : value;
                break;
            case 28:
            case 32:
            case 36: {
                // The three kinds are four bytes each from offset 28, so offset 36 gives (36 - 28)
                // / 4 = 2, the last entry.
                const std::size_t seat = (c.offset - 28) / 4;
                expected.seatKinds[seat] = c.defaulted ? field.seatKinds[seat] : value;
                break;
            }
            case 40:
                expected.team = field.team;
                break;
            default:
                // Catches a table entry whose offset has no branch, which would otherwise be
                // compared with an expectation nobody adjusted.
                FAIL() << c.name;
        }
        EXPECT_EQ(read, expected) << c.name;
    }
}

TEST_F(ConfigFilesTest, OnlyAFileOfTheFixedSizeIsTaken) {
    ASSERT_TRUE(WriteSettings(PathOf("Settings.hls"), NonDefaultSettings()));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(PathOf("Settings.hls"), bytes));
    // One byte too many, after contents that are valid up to there.
    bytes.push_back(0);
    ASSERT_TRUE(WriteFileAtomically(PathOf("trailing.hls"), bytes));
    // Sparse: large on paper, nothing on disk; it must not be read in full.
    ASSERT_TRUE(WriteSettings(PathOf("huge.hls"), NonDefaultSettings()));
    // Grows the file to 512 MiB. Its beginning is still a valid record, so only the size can be
    // the reason to refuse it.
    std::filesystem::resize_file(PathOf("huge.hls"), std::uintmax_t{512} << 20);
    // The device has no end: a reader that first collects the whole file would not come back from
    // it.
    for (const std::string& path :
         {PathOf("trailing.hls"), PathOf("huge.hls"), std::string("/dev/zero")}) {
        Settings read = NonDefaultSettings();
        EXPECT_FALSE(ReadSettings(path, read)) << path;
        EXPECT_EQ(read, Settings{}) << path;
    }
}

TEST_F(ConfigFilesTest, DefaultsMatchTheDocumentedTable) {
    // The values are spelled out because the other tests compare with a default-constructed object
    // and would follow a changed default without notice.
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
    // Taken from a fresh table, so the cases state only what their text changes.
    const Table defaults = TimeLimitTable{}.budgetMs;
    struct Case {
        const char* name;
        std::string text;
        Table expected;
    };
    // The defaults with one row replaced. Row 0 is for one seat, row 1 for two, as are the first
    // and second lines of the file.
    auto with = [&](int seats, std::array<std::int32_t, 3> row) {
        Table t = defaults;
        t[seats] = row;
        return t;
    };
    // The file holds seconds and the table milliseconds: 90 becomes 90000. Values from 1 to 1000
    // are usable; 0, 1001 and negative ones leave their entry alone. With one comma the two
    // numbers are the first and third entries, and a number without a comma is the third.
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
        {"a line past 99 characters continues as the next", std::string(97, ' ') + "7,8,9\n",
         [&] {
             // The 97 spaces and "7," make 99 characters, so the first row gets 7 and nothing
             // after its comma. The rest, "8,9", is read as the second line: two values, so the
             // middle entry of that row keeps its default of 140000.
             Table t = with(0, {7000, 180000, 120000});
             t[1] = {8000, 140000, 9000};
             return t;
         }()},
        {"a zero byte ends its line", std::string("5\0,6,7\n1,2,3\n", 13),
         [&] {
             // What follows the zero byte is dropped up to the line end, so "5" stands alone and
             // sets the third entry, and "1,2,3" is still the second line. The text is built with
             // its length of 13, since a plain literal would stop at the zero byte.
             Table t = with(0, {240000, 180000, 5000});
             t[1] = {1000, 2000, 3000};
             return t;
         }()},
    };
    for (const Case& c : cases) {
        WriteText("hltl.ini", c.text);
        // A new table per case, because entries the file does not override keep what they held
        // before.
        TimeLimitTable table;
        // Success does not mean that a value was taken: the empty file and the one without digits
        // give true as well.
        EXPECT_TRUE(ReadTimeLimitFile(PathOf("hltl.ini"), table)) << c.name;
        EXPECT_EQ(table.budgetMs, c.expected) << c.name;
    }
}

TEST_F(ConfigFilesTest, MissingTimeLimitFileKeepsDefaults) {
    TimeLimitTable table;
    EXPECT_FALSE(ReadTimeLimitFile(PathOf("absent.ini"), table));
    EXPECT_EQ(table.budgetMs, TimeLimitTable{}.budgetMs);
}

// Both arguments count from one, while the table's indices count from zero: the entry for four
// seats at level 3 is budgetMs[3][2].
TEST(TimeLimitTableTest, Lookup) {
    TimeLimitTable table;
    EXPECT_EQ(table.Lookup(3, 2), 140000);
    EXPECT_EQ(table.Lookup(1, 3), 120000);
    EXPECT_EQ(table.Lookup(0, 1), 180000);  // seat count outside 1..4 counts as two
    EXPECT_EQ(table.Lookup(2, 4), 240000);  // level outside 1..3: one seat, level 1
    // An entry of zero is no usable budget, so the lookup falls back to 240000, the default for
    // one seat at level 1.
    table.budgetMs[3][2] = 0;
    EXPECT_EQ(table.Lookup(4, 3), 240000);
}

}  // namespace
}  // namespace hexalume
