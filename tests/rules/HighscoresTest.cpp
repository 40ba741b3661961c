/*
 * Checks highscore records from their making to their ranking in table files. The plain tests
 * cover the table file names, the building of a record from six scores and marks, its byte layout
 * and the repair of damaged values. The file tests append records to a table and read it back
 * ranked. Appending only adds to the file; it is the next reading that cuts a table of more than
 * fifteen records down and rewrites it. Several tests therefore compare the file size before and
 * after a reading.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "rules/BinaryIo.h"
#include "rules/Highscores.h"
#include "rules/files/FileIo.h"
#include "rules/files/HighscoreFiles.h"
#include "support/TempFolder.h"

namespace hexalume {
namespace {

using Six = std::array<std::int32_t, 6>;

TEST(HighscoresTest, TableFileNamesFollowTheKindOfMatch) {
    struct Case {
        int seats;
        int mode;
        bool network;
        int level;
        const char* name;
    };
    // Mode 2 adds "Team" and network play adds "MP" after it, while mode 1 leaves no trace in the
    // name. A level of -1 shares the file of level 0.
    const Case cases[] = {
        {2, 0, false, 0, "./Highscores/2Player_0.hlh"},
        {4, 2, true, 2, "./Highscores/4PlayerTeamMP_2.hlh"},
        {4, 2, false, 3, "./Highscores/4PlayerTeam_3.hlh"},
        {3, 0, true, 1, "./Highscores/3PlayerMP_1.hlh"},
        {1, 1, false, 0, "./Highscores/1Player_0.hlh"},
        {4, 0, false, 4, "./Highscores/4Player_0.hlh"},
        {2, 0, false, -1, "./Highscores/2Player_0.hlh"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HighscoreFileName(c.seats, c.mode, c.network, c.level), c.name);
    }
}

TEST(HighscoresTest, RecordsAreBuiltFromTheTrackWithClamping) {
    struct Case {
        const char* what;
        Six scores;
        Six marks;
        std::int32_t code;
        Six sorted;
        Six storedMarks;
    };
    // The code is 100 plus the position of the lowest score before sorting, so a 5 at position 2
    // gives 102, and the first position wins among equals. Clamping comes first: -1 and 37 both
    // count as 0, which makes position 0 the weakest. Marks become 1 when positive and 0
    // otherwise, and they keep their colour order while the scores are sorted.
    const Case cases[] = {
        {"weakest is colour 2",
         {18, 18, 5, 18, 18, 18},
         {1, 1, 0, 1, 1, 1},
         102,
         {5, 18, 18, 18, 18, 18},
         {1, 1, 0, 1, 1, 1}},
        {"first of equal lowest", {7, 3, 9, 3, 12, 3}, {}, 101, {3, 3, 3, 7, 9, 12}, {}},
        {"all equal", {4, 4, 4, 4, 4, 4}, {}, 100, {4, 4, 4, 4, 4, 4}, {}},
        {"out of range scores count 0",
         {-1, 37, 20, 36, 10, 10},
         {},
         100,
         {0, 0, 10, 10, 20, 36},
         {}},
        {"marks clamped",
         {1, 2, 3, 4, 5, 6},
         {-3, 5, 1, 0, 2, -1},
         100,
         {1, 2, 3, 4, 5, 6},
         {0, 1, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        const HighscoreRecord r = MakeHighscoreRecord("Anna", c.scores, c.marks);
        EXPECT_EQ(r.weakestColourCode, c.code) << c.what;
        EXPECT_EQ(r.sortedScores, c.sorted) << c.what;
        EXPECT_EQ(r.completed, c.storedMarks) << c.what;
    }
    // The name field has 50 bytes including the terminator, which leaves 49 for text.
    EXPECT_EQ(MakeHighscoreRecord(std::string(60, 'x'), {}, {}).name, std::string(49, 'x'));
}

// A record takes 102 bytes: 50 for the name, 4 for the code, and six pairs of score and mark at 8
// bytes a pair. Scores and marks are stored with 100 added, so a score of 5 is written as 105,
// while the code already contains its 100 and is written as it is.
TEST(HighscoresTest, RecordHasTheFixedLayout) {
    const HighscoreRecord r =
        MakeHighscoreRecord("Anna", {18, 18, 5, 18, 18, 18}, {1, 0, 0, 1, 1, 1});
    const std::vector<std::uint8_t> bytes = SerializeHighscoreRecord(r);
    ASSERT_EQ(bytes.size(), kHighscoreRecordSize);
    ByteReader in(bytes);
    EXPECT_EQ(in.FixedString(50), "Anna");
    EXPECT_EQ(in.Int32(), 102);
    const Six sorted{5, 18, 18, 18, 18, 18};
    const Six marks{1, 0, 0, 1, 1, 1};
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_EQ(in.Int32(), sorted[j] + 100) << j;
        EXPECT_EQ(in.Int32(), marks[j] + 100) << j;
    }
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(ParseHighscoreRecord(bytes, 0), r);
}

TEST(HighscoresTest, ScoreTextHasTwoDigitsPerScore) {
    EXPECT_EQ(HighscoreScoreText({5, 7, 9, 12, 18, 18}), "05-07-09-12-18-18");
    EXPECT_EQ(HighscoreScoreText({0, 0, 0, 0, 0, 36}), "00-00-00-00-00-36");
}

TEST(HighscoresTest, DamagedStoredValuesAreRepaired) {
    ByteWriter out;
    for (int i = 0; i < 50; ++i) {
        out.Byte('z');  // a name without its terminator
    }
    // Outside the valid codes 100 to 105, so reading falls back to 100.
    out.Int32(999);
    // Pairs of score and mark, each 100 too high. The scores read as 30, 0, 12, 0, 0 and 5, since
    // 0 lies below the offset and both extremes of the integer range count as 0; sorted, that is
    // 0, 0, 0, 5, 12, 30. The marks 150 and 101 become 1, and 93 becomes 0. Taking 100 from the
    // smallest integer would overflow 32 bits, so that value tests the order of check and
    // subtraction too.
    const std::int32_t stored[12] = {100 + 30,        150, 0,          93,  100 + 12, 100,
                                     -2147483647 - 1, 101, 2147483647, 100, 100 + 5,  100};
    for (const std::int32_t value : stored) {
        out.Int32(value);
    }
    const std::vector<std::uint8_t>& bytes = out.Bytes();
    const HighscoreRecord r = ParseHighscoreRecord(bytes, 0);
    EXPECT_EQ(r.name, std::string(49, 'z'));
    EXPECT_EQ(r.weakestColourCode, 100);
    EXPECT_EQ(r.sortedScores, (Six{0, 0, 0, 5, 12, 30}));
    EXPECT_EQ(r.completed, (Six{1, 0, 0, 1, 0, 0}));
}

TEST(HighscoresTest, NamesThatAreNotUtf8AreRepairedOnReading) {
    const std::string r = "\xef\xbf\xbd";  // U+FFFD
    HighscoreRecord record = MakeHighscoreRecord("\xe9t\xe9", {}, {});
    EXPECT_EQ(ParseHighscoreRecord(SerializeHighscoreRecord(record), 0).name, r + "t" + r);
    // Every one of these 49 bytes is broken and grows to three bytes when repaired, 147 in all.
    // The result still has to fit 49 bytes without a split character, so 16 replacements, or 48
    // bytes, remain.
    record.name = std::string(49, '\xe9');
    std::string cut;
    for (int i = 0; i < 16; ++i) {
        cut += r;
    }
    EXPECT_EQ(ParseHighscoreRecord(SerializeHighscoreRecord(record), 0).name, cut);
}

// Table paths are relative to the working directory, so these tests depend on running in a folder
// of their own.
class HighscoresFilesTest : public testing::InTempFolder {
  protected:
    static HighscoreRecord Entry(const char* name, Six scores) {
        return MakeHighscoreRecord(name, scores, {});
    }

    static std::vector<std::string> Names(const std::vector<HighscoreEntry>& entries) {
        std::vector<std::string> names;
        for (const HighscoreEntry& e : entries) {
            names.push_back(e.record.name);
        }
        return names;
    }
};

// Records compare by their sorted scores, lowest first. "second" (2, 6, ...) beats "early" and
// "late", which both sort to 2, 5, 6, 7, 9, 9, and "low" comes last for its single 1 in spite of
// five scores of 18. "late" has its lowest score at position 3, hence the code 103 below.
TEST_F(HighscoresFilesTest, BestFirstAndOfEqualRecordsTheLaterOne) {
    const std::string path = HighscoreFileName(2, 0, false, 0);
    ASSERT_TRUE(AppendHighscores(
        path, {Entry("early", {6, 2, 5, 7, 9, 9}), Entry("second", {2, 6, 6, 9, 9, 9})}));
    ASSERT_TRUE(AppendHighscores(
        path, {Entry("late", {9, 7, 5, 2, 9, 6}), Entry("low", {1, 18, 18, 18, 18, 18})}));
    EXPECT_TRUE(std::filesystem::is_directory("Highscores"));
    EXPECT_EQ(std::filesystem::file_size(path), 4 * kHighscoreRecordSize);

    const std::vector<HighscoreEntry> best = ReadHighscores(2, 0, false, 0);
    EXPECT_EQ(Names(best), (std::vector<std::string>{"second", "late", "early", "low"}));
    ASSERT_EQ(best.size(), 4u);
    EXPECT_EQ(best[0].scoreText, "02-06-06-09-09-09");
    EXPECT_EQ(best[1].record.weakestColourCode, 103);
    EXPECT_EQ(std::filesystem::file_size(path), 4 * kHighscoreRecordSize);  // not rewritten
}

TEST_F(HighscoresFilesTest, SixteenthRecordIsPrunedAtTheNextReading) {
    const std::string path = HighscoreFileName(4, 2, true, 2);
    for (int i = 0; i < 16; ++i) {
        // Records "a" to "p"; "j" is the weakest of all.
        const std::string name(1, static_cast<char>('a' + i));
        // The low score alone decides the rank, as the other five are equal: "a" has 1, "p" has
        // 16, and "j" has 0 instead of 10.
        const std::int32_t low = i == 9 ? 0 : 1 + i;
        ASSERT_TRUE(AppendHighscores(path, {Entry(name.c_str(), {18, low, 18, 18, 18, 18})}));
    }
    // Appending does not prune, so the table holds one record too many until it is read.
    EXPECT_EQ(std::filesystem::file_size(path), 16 * kHighscoreRecordSize);

    const std::vector<HighscoreEntry> best = ReadHighscoreTable(path);
    ASSERT_EQ(best.size(), 15u);
    EXPECT_EQ(best.front().record.name, "p");
    EXPECT_EQ(best.back().record.name, "a");
    for (const HighscoreEntry& e : best) {
        EXPECT_NE(e.record.name, "j");
    }
    EXPECT_EQ(std::filesystem::file_size(path), 15 * kHighscoreRecordSize);
    // A temporary file left behind would mean that the rewrite did not finish.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // The rewritten table holds the listed records in listed order.
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    for (std::size_t i = 0; i < best.size(); ++i) {
        EXPECT_EQ(ParseHighscoreRecord(bytes, i * kHighscoreRecordSize), best[i].record) << i;
    }
    EXPECT_EQ(Names(ReadHighscoreTable(path)), Names(best));
}

TEST_F(HighscoresFilesTest, EqualRecordsKeepTheirOrderAcrossThePruningRewrite) {
    const std::string path = HighscoreFileName(3, 0, false, 0);
    // Sixteen records in three groups of equal scores, the weakest group last
    // in the table so that the pruning drops one of its members.
    for (int i = 0; i < 16; ++i) {
        const std::string name(1, static_cast<char>('a' + i));
        // Gives six records with 9 (a, d, g, j, m, p), five with 5 (b, e, h, k, n) and five with 2
        // (c, f, i, l, o). The record dropped is "c", the earliest of the weakest group.
        const std::int32_t low = i % 3 == 0 ? 9 : i % 3 == 1 ? 5 : 2;
        ASSERT_TRUE(AppendHighscores(path, {Entry(name.c_str(), {low, 18, 18, 18, 18, 18})}));
    }
    const std::vector<std::string> expected{"p", "m", "j", "g", "d", "a", "n", "k",
                                            "h", "e", "b", "o", "l", "i", "f"};
    EXPECT_EQ(Names(ReadHighscoreTable(path)), expected) << "the later of equal records first";
    ASSERT_EQ(std::filesystem::file_size(path), 15 * kHighscoreRecordSize);
    // After the rewrite the file is in listed order, with the later of equal records in front. A
    // reader that still took a later position for a later record would now turn every group round
    // and list "a" before "p".
    for (int again = 0; again < 3; ++again) {
        EXPECT_EQ(Names(ReadHighscoreTable(path)), expected) << "reading " << again + 2;
    }
    // A record appended later still comes first among its equals.
    ASSERT_TRUE(AppendHighscores(path, {Entry("q", {5, 18, 18, 18, 18, 18})}));
    std::vector<std::string> withLate = expected;
    // The six records with 9 fill positions 0 to 5, so "q" enters at 6, ahead of "n", and pushes
    // "f" off the end. The first reading below prunes the table and the second reads the rewritten
    // one.
    withLate.insert(withLate.begin() + 6, "q");
    withLate.pop_back();
    EXPECT_EQ(Names(ReadHighscoreTable(path)), withLate);
    EXPECT_EQ(Names(ReadHighscoreTable(path)), withLate);
}

TEST_F(HighscoresFilesTest, TornLastRecordIsSkippedAndDroppedBeforeTheNextAppend) {
    const std::string path = HighscoreFileName(2, 0, false, 1);
    ASSERT_TRUE(
        AppendHighscores(path, {Entry("a", {1, 1, 1, 1, 1, 1}), Entry("b", {2, 2, 2, 2, 2, 2})}));
    {
        // The inner block closes the stream, so the torn bytes are in the file before the table is
        // read.
        std::ofstream torn(path, std::ios::binary | std::ios::app);
        torn << std::string(40, '\x07');
    }
    EXPECT_EQ(Names(ReadHighscoreTable(path)), (std::vector<std::string>{"b", "a"}));

    // Were the 40 torn bytes kept, the new record would start in the middle of a 102-byte slot and
    // be read out of step.
    ASSERT_TRUE(AppendHighscores(path, {Entry("c", {3, 3, 3, 3, 3, 3})}));
    EXPECT_EQ(std::filesystem::file_size(path), 3 * kHighscoreRecordSize);
    EXPECT_EQ(Names(ReadHighscoreTable(path)), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(HighscoresFilesTest, MissingTableIsEmpty) {
    EXPECT_TRUE(ReadHighscores(3, 0, false, 0).empty());
    EXPECT_TRUE(ReadHighscoreTable("").empty());
    EXPECT_FALSE(AppendHighscores("", {Entry("x", {})}));
}

TEST_F(HighscoresFilesTest, ArbitraryTablesReadWithinRange) {
    // The fixed seed gives the same tables on every run, so a failing round can be repeated.
    std::mt19937 random(31337);
    const std::string path = HighscoreFileName(2, 0, false, 0);
    std::filesystem::create_directories("Highscores");
    for (int round = 0; round < 200; ++round) {
        // Up to a full table and a torn record: pruning is covered above, and
        // its synced rewrite would only slow this down.
        const std::size_t size = random() % (16 * kHighscoreRecordSize);
        std::string bytes(size, '\0');
        for (char& b : bytes) {
            // Mostly values near the stored offset, so that some records look real.
            b = static_cast<char>(round % 2 ? random() : 100 + random() % 40);
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        const std::vector<HighscoreEntry> best = ReadHighscoreTable(path);
        ASSERT_LE(best.size(), kHighscoreTableSize);
        // Every whole record is listed however odd its bytes, since values are repaired and not
        // rejected. A file of 250 bytes gives two records and ignores the remaining 46 bytes.
        ASSERT_EQ(best.size(), std::min(kHighscoreTableSize, size / kHighscoreRecordSize));
        for (std::size_t i = 0; i < best.size(); ++i) {
            const HighscoreRecord& r = best[i].record;
            ASSERT_LE(r.name.size(), 49u);
            ASSERT_TRUE(r.weakestColourCode >= 100 && r.weakestColourCode <= 105);
            ASSERT_TRUE(std::is_sorted(r.sortedScores.begin(), r.sortedScores.end()));
            ASSERT_TRUE(r.sortedScores.front() >= 0 && r.sortedScores.back() <= 36);
            for (const std::int32_t mark : r.completed) {
                ASSERT_TRUE(mark == 0 || mark == 1);
            }
            if (i > 0) {
                // No record may rank below the one after it; equal neighbours are allowed.
                ASSERT_FALSE(std::lexicographical_compare(
                    best[i - 1].record.sortedScores.begin(), best[i - 1].record.sortedScores.end(),
                    r.sortedScores.begin(), r.sortedScores.end()));
            }
        }
    }
}

}  // namespace
}  // namespace hexalume
