/*
 * Checks the choice of a refresh rate, a display mode that was never switched, and the loading of
 * animated cursors from unusable files. No test here asks for a real mode switch. The cursor tests
 * write their files into a temporary folder of their own and run with wxWidgets started.
 */
#include <gtest/gtest.h>

#include <wx/init.h>

#include <filesystem>
#include <fstream>

#include "platform/AnimatedCursor.h"
#include "platform/DisplayMode.h"
#include "support/TempFolder.h"

namespace hexalume::platform {
namespace {

TEST(DisplayModeTest, TheCurrentRateComesFirstThenTheUsualRatesFromFastToSlow) {
    struct Case {
        const char* name;
        short current;
        std::vector<short> offered;
        std::optional<short> chosen;
    };
    // The order in which rates are offered does not matter: 85 wins from 60, 85, 75 and 80 from
    // 75, 80. Rates such as 100 and 144 are passed over although they are faster.
    const Case cases[] = {
        {"current offered", 72, {60, 72, 85}, 72},
        {"fastest usual rate", 50, {60, 85, 75}, 85},
        {"only the slowest", 144, {55}, 55},
        {"unusual rates only", 60, {50, 100, 144}, std::nullopt},
        {"nothing offered", 60, {}, std::nullopt},
        {"80 before 75", 0, {75, 80}, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseRefreshRate(c.current, c.offered), c.chosen);
    }
}

TEST(DisplayModeTest, RestoringWithoutASwitchChangesNothing) {
    DisplayMode mode;
    EXPECT_FALSE(mode.Changed());
    mode.Restore();
    EXPECT_FALSE(mode.Changed());
}

class AnimatedCursorTest : public ::testing::Test {
  protected:
    void SetUp() override { m_dir = testing::MakeUniqueTempFolder("hexalume-cursor"); }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Runs wxWidgets from the fixture's construction to its destruction, so the toolkit outlives
    // any cursor made in a test body.
    wxInitializer m_toolkit;
    std::filesystem::path m_dir;
};

TEST_F(AnimatedCursorTest, MissingOrBrokenFilesLeaveNoFrames) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
    };
    const Case cases[] = {
        {"missing.ani", nullptr},
        {"empty.ani", ""},
        {"text.ani", "not a cursor at all"},
        {"truncated.ani",
         "RIFF\x40\x00\x00\x00"
         "ACONanih"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = m_dir / c.name;
        if (c.content) {
            // The unnamed stream is closed at the end of the statement, so the content is in the
            // file before Load reads it.
            std::ofstream(path, std::ios::binary) << c.content;
        }
        AnimatedCursor cursor;
        EXPECT_FALSE(cursor.Load(path.string()));
        // A failed load must also leave the object without frames, not just return false.
        EXPECT_FALSE(cursor.IsOk());
        EXPECT_EQ(cursor.FrameCount(), 0u);
    }
}

}  // namespace
}  // namespace hexalume::platform
