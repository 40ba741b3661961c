#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "GameGuiTest.h"
#include "screen/MainFrame.h"
#include "screen/ScreenMatch.h"
#include "shell/ShellFrame.h"

namespace hexalume {
namespace {

using gametest::GameTest;
using guitest::ModalDriver;
using guitest::PumpUntil;

// Not a check but a tool (scripts/screenshots): captures what only the running program
// shows (an intro movie, the question on leaving the tutorial) with the generated pictures
// and movies into the folder HEXALUME_SCREENSHOT_DIR names.
class GameProgramShots : public GameTest {
  protected:
    void SetUp() override {
        const char* folder = std::getenv("HEXALUME_SCREENSHOT_DIR");
        ASSERT_TRUE(folder != nullptr) << "set HEXALUME_SCREENSHOT_DIR";
        m_shots = folder;
        GameTest::SetUp();
    }

    // The whole X screen into the screenshot folder; the arguments go to the tool as a list.
    void Capture(const std::string& name) const {
        const std::string path = m_shots + "/" + name;
        const char* argv[] = {"import", "-silent", "-window", "root", path.c_str(), nullptr};
        EXPECT_EQ(wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NOEVENTS), 0) << path;
    }

    static void Wait(long milliseconds) {
        wxStopWatch watch;
        PumpUntil([&watch, milliseconds] { return watch.Time() > milliseconds; },
                  static_cast<int>(milliseconds) + 1000);
    }

    std::string m_shots;
};

TEST_F(GameProgramShots, AnIntroMovie) {
    std::filesystem::create_directory_symlink(std::filesystem::path(HEXALUME_GAME_DIR) / "Movie",
                                              Folder() / "Movie");
    StartGameWithIntro();
    // The first movie's logo is whole and its title risen.
    Wait(3000);
    ASSERT_TRUE(Shell()->IntroRunning());
    Capture("intro_movie.png");
}

TEST_F(GameProgramShots, TheQuestionOnLeavingTheTutorial) {
    StartGame();
    ClickMenu("mainmenu_tutorial");
    ASSERT_TRUE(WaitForGameScreen());
    ASSERT_TRUE(PumpUntil([this] { return !Screen().IsBoardBusy(); }));
    ModalDriver driver;
    driver.Add([this](wxDialog&) {
        Wait(500);
        Capture("dialog_tutorialbreak.png");
        return true;
    });
    driver.Add(guitest::steps::ClickButton("no"));
    ClickButton(*Screen().BackButton());
    ASSERT_TRUE(PumpUntil([&driver] { return driver.Finished(); }, 10000));
}

}  // namespace
}  // namespace hexalume
