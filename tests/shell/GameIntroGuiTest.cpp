#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "GameGuiTest.h"
#include "GameX11.h"
#include "dialogs/MainMenu.h"
#include "shell/ShellFrame.h"

extern char** environ;

namespace hexalume {
namespace {

using gametest::GameTest;
using guitest::PumpUntil;

// One colour per movie, so that the screen tells which one plays.
struct MovieColour {
    const char* file;
    std::uint32_t rgb;
};
constexpr MovieColour kMovies[] = {
    {"Tolo.mpg", 0xa03c3c}, {"Elmwick.mpg", 0x3ca03c}, {"Varn.mpg", 0x3c3ca0}};
// MPEG keeps a flat colour within a few steps per channel.
constexpr int kColourTolerance = 16;
constexpr int kMovieTimeoutMs = 10000;

bool Near(std::uint32_t shown, std::uint32_t expected) {
    for (const int shift : {16, 8, 0}) {
        const int a = static_cast<int>((shown >> shift) & 0xff);
        const int b = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - b) > kColourTolerance) {
            return false;
        }
    }
    return true;
}

std::string Hex(std::uint32_t rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb));
    return text;
}

// A movie of one flat colour, long enough that it never ends during a test.
bool MakeMovie(const std::filesystem::path& path, std::uint32_t rgb) {
    std::vector<std::string> args{"ffmpeg", "-loglevel",  "error", "-y",   "-f",         "lavfi",
                                  "-i",     "",           "-t",    "30",   "-q:v",       "2",
                                  "-c:v",   "mpeg1video", "-f",    "mpeg", path.string()};
    args[7] = "color=c=0x" + Hex(rgb).substr(1) + ":size=320x240:rate=25";
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The intro as the program plays it, from movies of one colour each.
class GameIntroTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        std::filesystem::create_directory(Folder() / "Movie");
        for (const MovieColour& movie : kMovies) {
            ASSERT_TRUE(MakeMovie(Folder() / "Movie" / movie.file, movie.rgb))
                << "ffmpeg could not make " << movie.file;
        }
    }

    static std::uint32_t CentreColour() { return gametest::CaptureScreen(512, 384, 1, 1).At(0, 0); }

    // Waits until movie `index` shows in the middle of the screen.
    static bool WaitForMovie(int index) {
        return PumpUntil([index] { return Near(CentreColour(), kMovies[index].rgb); },
                         kMovieTimeoutMs);
    }

    bool WaitForMoviesStarted(int count) {
        return PumpUntil([this, count] { return Shell()->IntroMoviesStarted() == count; });
    }
};

TEST_F(GameIntroTest, TheMovieReachesEveryEdgeOfTheScreen) {
    StartGameWithIntro();
    ASSERT_TRUE(WaitForMovie(0)) << "the first movie never showed; centre " << Hex(CentreColour());
    const gametest::ScreenPiece screen = gametest::CaptureScreen(0, 0, 1024, 768);
    ASSERT_TRUE(screen.Ok());
    // The outermost rows and columns, corners included: no frame around the picture.
    std::vector<std::pair<int, int>> edge;
    for (const int x : {0, 1, 300, 512, 1022, 1023}) {
        edge.emplace_back(x, 0);
        edge.emplace_back(x, 767);
    }
    for (const int y : {1, 200, 384, 600, 766}) {
        edge.emplace_back(0, y);
        edge.emplace_back(1023, y);
    }
    for (const auto& [x, y] : edge) {
        EXPECT_TRUE(Near(screen.At(x, y), kMovies[0].rgb))
            << "(" << x << ", " << y << ") shows " << Hex(screen.At(x, y)) << ", the movie "
            << Hex(kMovies[0].rgb);
    }
}

// A video sink may show the picture in a window of its own inside the movie control and
// take the pointer and keys there; the intro still gets them, at a movie's very start too.
TEST_F(GameIntroTest, ClicksAndKeysMoveOnOverAMovieWindowOfItsOwn) {
    StartGameWithIntro();
    ASSERT_TRUE(WaitForMovie(0));
    wxWindow* movie = Shell()->FindWindowByName("mediaCtrl");
    ASSERT_NE(movie, nullptr);
    gametest::ForeignInputWindow sink(*movie);
    ASSERT_TRUE(sink.Ok());
    wxUIActionSimulator input;

    input.MouseMove(512, 384);
    input.MouseClick();
    EXPECT_TRUE(WaitForMoviesStarted(2)) << "a click over the movie";
    // Return at once, while the second movie is only starting.
    input.Char(WXK_RETURN);
    EXPECT_TRUE(WaitForMoviesStarted(3)) << "Return as a movie starts";
    // On the edge of the screen, outside the picture of the first two.
    input.MouseMove(0, 384);
    input.MouseClick();
    EXPECT_TRUE(PumpUntil([this] { return !Shell()->IntroRunning() && Menu().IsShown(); }))
        << "a click on the last movie's edge";
    EXPECT_EQ(sink.Presses(), 0) << "clicks went to the movie's own window";
    // Once the intro is over the pointer belongs to the desktop again.
    EXPECT_TRUE(gametest::PointerFreeForOthers());
}

}  // namespace
}  // namespace hexalume
