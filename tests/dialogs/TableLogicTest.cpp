/*
 * Checks the logic behind the scrolling tables and the save dialog without drawing anything. The
 * layout tests work through pixel sums for scrolling, hit testing, font fitting and the cells of a
 * highscore row. The folder tests list real files in a temporary directory. The last two tests
 * belong together: one fixes which file name a typed text becomes, the other the reason shown when
 * it becomes none.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/SaveListing.h"
#include "dialogs/TableLayout.h"
#include "rules/Highscores.h"

namespace hexalume {
namespace {

namespace fs = std::filesystem;

// Rows are 20 pixels tall and a step is 15. At offset 15 the view ends at pixel 190, short of the
// 200 needed, so a second step is allowed; at 30 it ends at 205 and scrolling stops. The offset
// may therefore pass the exact end by part of a step.
TEST(TableLayoutTest, ScrollsInStepsAndStopsWhenTheLastRowShows) {
    // 175 pixels hold 8 whole rows; 10 rows are 200 pixels tall.
    TableLayout layout(175);
    layout.SetRowCount(8);
    EXPECT_FALSE(layout.Overflows()) << "160 pixels of rows fit";
    EXPECT_FALSE(layout.ScrollDown());

    layout.SetRowCount(10);
    ASSERT_TRUE(layout.Overflows());
    EXPECT_FALSE(layout.CanScrollUp()) << "no scrolling up at offset 0";
    EXPECT_FALSE(layout.ScrollUp());
    EXPECT_TRUE(layout.ScrollDown());
    EXPECT_EQ(layout.Offset(), 15);
    EXPECT_TRUE(layout.ScrollDown());
    EXPECT_EQ(layout.Offset(), 30) << "offset 30 shows rows down to pixel 205";
    EXPECT_FALSE(layout.CanScrollDown());
    EXPECT_FALSE(layout.ScrollDown());
    // 169 + 30 is pixel 199, the last one of row 9; 174 + 30 is 204, below the rows.
    EXPECT_EQ(layout.RowAt(169), 9) << "the last row ends 5 pixels above the bottom edge";
    EXPECT_EQ(layout.RowAt(174), -1);

    // Rows removed while scrolled: the view comes back so that the last row still ends it.
    layout.SetRowCount(9);
    // Nine rows take 180 pixels. Offset 0 would show 175 of them, so one step of 15 has to remain.
    EXPECT_EQ(layout.Offset(), 15);
    layout.SetRowCount(3);
    EXPECT_EQ(layout.Offset(), 0);
}

// The header takes 23 pixels including its gap, and the row is (y - header + offset) / 20. Under
// the header after two steps, y 23 gives 0 + 30, which is row 1; without header after one step, y
// 5 gives 20, also row 1.
TEST(TableLayoutTest, RowUnderAPointAllowsForHeaderAndOffset) {
    const struct {
        const char* what;
        bool header;
        int scrolls;
        int y;
        int row;
    } cases[] = {
        {"first row", false, 0, 0, 0},
        {"last pixel of the first row", false, 0, 19, 0},
        {"second row", false, 0, 20, 1},
        {"below the rows", false, 0, 240, -1},
        {"on the header", true, 0, 10, -1},
        {"header gap", true, 0, 22, -1},
        {"first row under the header", true, 0, 23, 0},
        {"scrolled by one step", false, 1, 0, 0},
        {"scrolled by one step, lower", false, 1, 5, 1},
        {"scrolled under the header", true, 2, 23, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TableLayout layout(100);
        layout.SetHeaderShown(c.header);
        layout.SetRowCount(12);
        for (int i = 0; i < c.scrolls; ++i) {
            // Twelve rows are 240 pixels in a view of 100, which leaves room for the two steps
            // used at most.
            ASSERT_TRUE(layout.ScrollDown());
        }
        EXPECT_EQ(layout.RowAt(c.y), c.row);
    }
}

// The size goes down point by point until the measured width fits: for 95 pixels, 10 points need
// 100 and 9 need 90. The floor of 6 limits the shrinking only, so a font that starts at 5 stays at
// 5.
TEST(TableLayoutTest, FontShrinksUntilTheTextFitsOrSixPoints) {
    // A text 10 pixels wide per point.
    const auto measure = [](int points) { return 10 * points; };
    EXPECT_EQ(FitFontPoints(14, 200, measure), 14);
    EXPECT_EQ(FitFontPoints(14, 139, measure), 13);
    EXPECT_EQ(FitFontPoints(14, 95, measure), 9);
    EXPECT_EQ(FitFontPoints(14, 1, measure), 6) << "never below 6 points";
    EXPECT_EQ(FitFontPoints(5, 1, measure), 5) << "a small font is not made larger";
}

// Scores are sorted upwards and padded to two digits, which puts the 5 first as "05". The weakest
// colour is the position of the lowest score in the unsorted list, here 2. A mark shows as 1 for
// any value but 0, so the 7 becomes "1".
TEST(TableLayoutTest, HighscoreRowsCarryRankNameScoreWeakestAndMarks) {
    HighscoreEntry entry;
    entry.record = MakeHighscoreRecord("Ann", {18, 18, 5, 18, 18, 18}, {1, 0, 0, 1, 7, 0});
    entry.scoreText = HighscoreScoreText(entry.record.sortedScores);
    const std::array<std::string, 5> expected = {"3.", "Ann", "05-18-18-18-18-18", "2", "100110"};
    EXPECT_EQ(HighscoreRowCells(entry, 3), expected);

    entry.record.weakestColourCode = 250;  // damaged: drawn as colour 0, never out of range
    EXPECT_EQ(HighscoreRowCells(entry, 1)[3], "5");
    EXPECT_EQ(ColourShade(5).red, 200);
    EXPECT_EQ(ColourShade(99).red, ColourShade(0).red);
}

class SaveFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hexalume-saves-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string it is given, so the string has to be
        // writable and is read as the folder name only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    // The stream is a temporary, so the file is written and closed by the end of the statement.
    void Touch(const std::string& name) { std::ofstream(m_folder / name) << "x"; }
    // Ends with a slash so that a name can be appended directly, as the test of a missing folder
    // does.
    std::string Folder() const { return m_folder.string() + "/"; }

    fs::path m_folder;
};

TEST_F(SaveFolderTest, ListsPlainFilesSortedAndLeavesHiddenAndFoldersOut) {
    for (const char* name : {"zeta", "alpha", "Mid game", ".first.Ab12Cd", ".hidden"}) {
        Touch(name);
    }
    fs::create_directory(m_folder / "folder");
    // Sorting goes by character code, which puts the capital M before the small letters. A folder
    // that does not exist gives an empty list rather than an error.
    EXPECT_EQ(ListSavedGames(Folder()), (std::vector<std::string>{"Mid game", "alpha", "zeta"}));
    EXPECT_TRUE(ListSavedGames(Folder() + "missing/").empty());
}

TEST_F(SaveFolderTest, ListsHundredsOfFiles) {
    for (int i = 0; i < 400; ++i) {
        // Starting at 1000 keeps all numbers at four digits, so the order as text is the order as
        // numbers.
        Touch("game" + std::to_string(1000 + i));
    }
    const std::vector<std::string> names = ListSavedGames(Folder());
    ASSERT_EQ(names.size(), 400u);
    EXPECT_EQ(names.front(), "game1000");
    EXPECT_EQ(names.back(), "game1399");
}

// An empty result means refused. A name that is too long is not refused but cut to
// kMaxSaveNameBytes.
TEST(SaveFileNameTest, RefusesWhatIsNoPlainVisibleNameAndCutsLongOnes) {
    const struct {
        std::string typed;
        std::string expected;
    } cases[] = {
        {"first", "first"},
        {"Mid game 2", "Mid game 2"},
        {"", ""},
        {"   ", ""},
        {"..", ""},
        {".", ""},
        {"../escape", ""},
        {"sub/name", ""},
        {"back\\slash", ""},
        {"c:drive", ""},
        {".hidden", ""},
        {std::string(300, 'a'), std::string(kMaxSaveNameBytes, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(SaveFileName(c.typed), c.expected);
    }
    // A cut never splits a character: 60 two-byte letters give 49 whole ones.
    std::string umlauts;
    for (int i = 0; i < 60; ++i) {
        umlauts += "\xC3\xA4";
    }
    // 120 bytes go in. A fiftieth letter would need 100 bytes and does not fit, so 98 are left.
    EXPECT_EQ(SaveFileName(umlauts).size(), 98u);
}

// Every refused name comes with the reason the player is shown; a usable one with none.
TEST(SaveFileNameTest, EveryRefusalSaysWhy) {
    // Some names break two rules, and the table fixes which reason wins: "../escape" starts with a
    // dot but is told about the slash, and ".." gets its own text instead of the one for a leading
    // dot. A text of blanks and tabs counts as empty, not as control characters.
    const struct {
        std::string typed;
        std::string reason;
    } cases[] = {
        {"first", ""},
        {std::string(300, 'a'), ""},
        {"", "Type a name first."},
        {" \t ", "Type a name first."},
        {"..", "\"..\" is not a name."},
        {".", "\".\" is not a name."},
        {"../escape", "A name cannot contain / \\ or :"},
        {".hidden", "A name cannot start with a dot."},
        {"sub/name", "A name cannot contain / \\ or :"},
        {"back\\slash", "A name cannot contain / \\ or :"},
        {"c:drive", "A name cannot contain / \\ or :"},
        {"tab\tin", "A name cannot contain control characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(SaveNameRefusal(c.typed), c.reason);
        // Ties the two functions together: a name has a reason exactly when SaveFileName() returns
        // nothing. A rule added to one of them has to go into the other too.
        EXPECT_EQ(SaveFileName(c.typed).empty(), !c.reason.empty());
    }
}

}  // namespace
}  // namespace hexalume
