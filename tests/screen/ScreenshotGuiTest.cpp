#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "dialogs/ImageProvider.h"
#include "screen/PlayerWindow.h"

namespace hexalume {
namespace {

using guitest::PumpUntil;

// Not a check: captures the game screen with the real pictures, at the start and late in
// a match of four computers, in every design. Runs only when both variables are set:
// HEXALUME_IMAGE_ROOT (the game folder's "Images/") and HEXALUME_SCREENSHOT_DIR.
class ScreenshotTest : public MainFrameFixture {
  protected:
    void SetUp() override {
        m_root = std::getenv("HEXALUME_IMAGE_ROOT");
        m_folder = std::getenv("HEXALUME_SCREENSHOT_DIR");
        if (m_root == nullptr || m_folder == nullptr) {
            GTEST_SKIP() << "HEXALUME_IMAGE_ROOT and HEXALUME_SCREENSHOT_DIR not set";
        }
        // The screen's buttons take their strips from the real pictures.
        ImageProvider::Get().SetRoot(m_root);
        MainFrameFixture::SetUp();
    }

    void Capture(const std::string& path) {
        wxBitmap shot(MainFrame::kWidth, MainFrame::kHeight);
        {
            wxMemoryDC dc(shot);
            m_screen->RenderWithChildren(dc);
        }
        EXPECT_TRUE(shot.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
    }

    const char* m_root = nullptr;
    const char* m_folder = nullptr;
};

TEST_F(ScreenshotTest, GameScreenInEveryDesign) {
    const std::string folder = m_folder;
    for (int design = 1; design <= 4; ++design) {
        m_screen->SetDesign(design);
        m_match.reset();
        m_computerWaits = true;
        StartMatch({1, 2, 3, 1}, 1);
        Capture(folder + "/game_design" + std::to_string(design) + "_start.png");
        // Turn by turn, as "next_player" would start them, until about two thirds of the
        // board is taken.
        auto occupied = [this] {
            int count = 0;
            for (int state = 3; state <= 8; ++state) {
                count += m_match->GetBoard().CountState(state);
            }
            return count;
        };
        while (occupied() < 110 && !m_match->IsMatchOver()) {
            m_match->ComputerTurn();
            ASSERT_TRUE(PumpUntil([this] { return !m_screen->IsBoardBusy(); }));
        }
        EXPECT_TRUE(m_screen->PlayerWindowOf(m_match->CurrentSeat())->IsActive());
        Capture(folder + "/game_design" + std::to_string(design) + "_late.png");
    }
}

}  // namespace
}  // namespace hexalume
