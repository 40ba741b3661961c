#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameGuiTest.h"
#include "GameX11.h"
#include "dialogs/Backdrop.h"
#include "dialogs/MainMenu.h"
#include "screen/MainFrame.h"
#include "screen/ScreenMatch.h"
#include "shell/ShellFrame.h"

namespace hexalume {
namespace {

using gametest::GameTest;
using guitest::ModalDriver;
using guitest::PumpUntil;

// Places around the question's picture (370 x 170 in the middle of the screen), away from
// the back-to-menu button the pointer is on: the score boards, the rack tray and the
// tutorial page, light enough to stay visible when dimmed.
const std::vector<wxPoint> kProbes = {{40, 20},   {150, 60},  {900, 30}, {500, 720},
                                      {960, 560}, {980, 700}, {70, 500}, {60, 380}};
// Inside the question's picture: once these differ, the dialog has been painted.
const std::vector<wxPoint> kInsidePicture = {{340, 460}, {512, 455}, {690, 460}};

// The yes/no questions asked over the game screen, as the X server shows them.
class GameQuestionsTest : public GameTest {
  protected:
    static std::vector<std::uint32_t> Probe(const std::vector<wxPoint>& points) {
        const gametest::ScreenPiece screen =
            gametest::CaptureScreen(0, 0, MainFrame::kWidth, MainFrame::kHeight);
        std::vector<std::uint32_t> pixels;
        for (const wxPoint& at : points) {
            pixels.push_back(screen.Ok() ? screen.At(at.x, at.y) : 0);
        }
        return pixels;
    }

    // The dimmed grey of each pixel, as a dialog's backdrop shows it.
    static std::vector<std::uint32_t> Dimmed(const std::vector<std::uint32_t>& pixels) {
        std::vector<unsigned char> rgb;
        for (const std::uint32_t pixel : pixels) {
            for (const int shift : {16, 8, 0}) {
                rgb.push_back(static_cast<unsigned char>((pixel >> shift) & 0xff));
            }
        }
        DarkenToGrey(rgb.data(), pixels.size());
        std::vector<std::uint32_t> dimmed;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            dimmed.push_back((static_cast<std::uint32_t>(rgb[3 * i]) << 16) |
                             (static_cast<std::uint32_t>(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2]);
        }
        return dimmed;
    }

    // Opens a question with `open`, notes what the screen shows around it once it is
    // painted and answers "no"; that is checked against the game screen before, dimmed.
    void ExpectDimmedBehind(const char* what, const std::function<void()>& open) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(PumpUntil([this] { return !Screen().IsBoardBusy(); }));
        guitest::PumpPending();
        const std::vector<std::uint32_t> before = Probe(kProbes);
        const std::vector<std::uint32_t> beforeInside = Probe(kInsidePicture);
        std::vector<std::uint32_t> shown;
        wxString name;
        ModalDriver driver;
        driver.Add([&](wxDialog& dialog) {
            name = dialog.GetName();
            const std::vector<std::uint32_t> inside = Probe(kInsidePicture);
            for (std::size_t i = 0; i < inside.size(); ++i) {
                if (inside[i] == beforeInside[i]) {
                    return false;
                }
            }
            shown = Probe(kProbes);
            return true;
        });
        driver.Add(guitest::steps::ClickButton("no"));
        open();
        ASSERT_TRUE(PumpUntil([&driver] { return driver.Finished(); }, 10000));
        EXPECT_EQ(name, "MainMenuMessageDialog");
        const std::vector<std::uint32_t> expected = Dimmed(before);
        for (std::size_t i = 0; i < kProbes.size(); ++i) {
            EXPECT_EQ(shown[i], expected[i])
                << "at (" << kProbes[i].x << ", " << kProbes[i].y << ") the game screen shows "
                << std::hex << before[i] << ", behind the question " << shown[i] << " instead of "
                << expected[i];
        }
        EXPECT_TRUE(Screen().IsShown()) << "\"no\" stays on the game screen";
    }
};

TEST_F(GameQuestionsTest, LeavingTheTutorialAsksOverTheDimmedGameScreenAsExitDoes) {
    StartGame({"-seed", "3"});
    ClickMenu("mainmenu_tutorial");
    ASSERT_TRUE(WaitForGameScreen());
    ASSERT_TRUE(Match().IsTutorial());

    ExpectDimmedBehind("leave the tutorial?", [this] { ClickButton(*Screen().BackButton()); });
    EXPECT_TRUE(Match().IsTutorial());
    ExpectDimmedBehind("quit?", [this] { gametest::SendCloseRequest(*Shell()); });
}

}  // namespace
}  // namespace hexalume
