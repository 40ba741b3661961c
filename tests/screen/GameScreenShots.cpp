#include <cstdlib>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "dialogs/ImageProvider.h"
#include "screen/PlayerWindow.h"

namespace hexalume {
namespace {

using guitest::PumpUntil;

// A tool, not a test (scripts/screenshots runs it): captures the game screen with the real
// pictures, at the start and late in a match of four computers, in every design, what the
// player is told during play, and the tutorial's pages. HEXALUME_IMAGE_ROOT names the game
// folder's "Images/", HEXALUME_SCREENSHOT_DIR the folder the pictures go to.
class GameScreenShots : public MainFrameFixture {
  protected:
    void SetUp() override {
        m_root = std::getenv("HEXALUME_IMAGE_ROOT");
        m_folder = std::getenv("HEXALUME_SCREENSHOT_DIR");
        ASSERT_TRUE(m_root != nullptr && m_folder != nullptr)
            << "set HEXALUME_IMAGE_ROOT and HEXALUME_SCREENSHOT_DIR";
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

    // The design's own background, so that the time counters are drawn.
    void UseRealBackground() { m_screen->SetDesign(1); }

    // Points at a field of the board and lets the preview be painted there.
    void HoverBoard(int field) {
        BoardWindow* board = m_screen->BoardWindowOf();
        m_pointer.MoveTo(*board, FieldCentre(field));
        ASSERT_TRUE(PumpUntil([&] { return board->LastPreview().fieldA == field; }));
        guitest::PumpPending();
    }

    const char* m_root = nullptr;
    const char* m_folder = nullptr;
};

TEST_F(GameScreenShots, GameScreenInEveryDesign) {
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

// Two people at the start, the pointer showing where the first token would go: the start
// fields, the preview and the disabled outer rings on every design's board.
TEST_F(GameScreenShots, PreviewInEveryDesign) {
    const std::string folder = m_folder;
    for (int design = 1; design <= 4; ++design) {
        m_screen->SetDesign(design);
        StartMatch({0, 0});
        ASSERT_TRUE(m_match->SelectRackSlot(0));
        const int legal = LegalField(*m_match, m_screen->BoardWindowOf()->Rotation());
        ASSERT_GE(legal, 0);
        // Off the board first: the new board's preview starts when the pointer comes in.
        m_pointer.MoveTo(*m_screen, wxPoint(60, 200));
        HoverBoard(legal);
        Capture(folder + "/preview_design" + std::to_string(design) + ".png");
    }
}

// The team and solo boards with their values, in every design, late in a match.
TEST_F(GameScreenShots, TeamAndSoloBoardsInEveryDesign) {
    const std::string folder = m_folder;
    for (int design = 1; design <= 4; ++design) {
        m_screen->SetDesign(design);
        for (const bool solo : {false, true}) {
            m_computerWaits = true;
            if (solo) {
                StartMatch({1}, 0, MatchMode::Solo);
            } else {
                StartMatch({1, 2, 3, 1}, 0, MatchMode::Team);
            }
            // Well into the match, short of its end (whose dialog would wait for a click).
            for (int turn = 0; turn < (solo ? 30 : 40) && !m_match->IsMatchOver(); ++turn) {
                m_match->ComputerTurn();
                ASSERT_TRUE(PumpUntil([this] { return !m_screen->IsBoardBusy(); }));
            }
            Capture(folder + "/" + (solo ? "solo" : "team") + "_design" + std::to_string(design) +
                    ".png");
        }
    }
}

// What the player is told: the budget of a timed match as it starts and its clocks, the
// preview that says yes or no, whose bonus turn it is, a clock in its last seconds and the
// notice of a seat out of time.
TEST_F(GameScreenShots, FeedbackOnTheGameScreen) {
    const std::string folder = m_folder;
    UseRealBackground();
    StartMatch({0, 0, 0}, 1);
    for (const auto& [seat, name] : {std::pair{0, "Anna"}, {1, "Ben"}, {2, "Cleo"}}) {
        ASSERT_TRUE(m_match->SetSeatName(seat, name));
    }
    ShowScreen();
    m_match->ResetTurnClocks();
    guitest::PumpPending();
    Capture(folder + "/match_start_budget.png");
    ReadTimeBudget();
    guitest::PumpPending();
    Capture(folder + "/clock_budget.png");
    ASSERT_TRUE(m_match->SelectRackSlot(0));
    const int legal = LegalField(*m_match, m_screen->BoardWindowOf()->Rotation());
    ASSERT_GE(legal, 0);
    HoverBoard(legal);
    Capture(folder + "/preview_legal.png");
    HoverBoard(m_match->GetBoard().StartField(1));
    Capture(folder + "/preview_refused.png");
    m_screen->ShowBonusBanner(true);
    m_screen->SetBonusFrame(3);
    guitest::PumpPending();
    Capture(folder + "/bonus_banner.png");
    m_screen->ShowBonusBanner(false);
    m_match->SetRemainingTime(0, 8);
    guitest::PumpPending();
    Capture(folder + "/clock_urgent.png");
    m_match->TimeOut();
    guitest::PumpPending();
    Capture(folder + "/out_of_time.png");
}

// The tutorial's pages as the learner sees them: every page of the scripted match in
// design 1, and the page after the first move in every design.
TEST_F(GameScreenShots, TutorialPagesOnTheGameScreen) {
    const std::string folder = m_folder;
    m_match = std::make_unique<ScreenMatch>(kSeed);
    m_match->SetComputerPlayer(m_player);
    m_match->AttachScreen(m_screen);
    m_match->StartTutorial("Learner");
    m_match->NewMatch();
    ShowScreen();
    const auto settle = [this] {
        ASSERT_TRUE(PumpUntil([this] { return !m_screen->IsBoardBusy(); }));
        guitest::PumpPending();
    };
    for (int step = 2; step <= 43; ++step) {
        while (m_match->TutorialStep() < step) {
            if (m_match->TutorialStep() == 6) {
                ASSERT_TRUE(m_match->SelectRackSlot(1));
            }
            m_match->NextTutorialStep();
            if (m_match->TutorialStep() == 10) {
                ASSERT_TRUE(m_match->SubmitMove(54, Direction::Right));
            }
            settle();
        }
        settle();
        Capture(folder + "/tutorial_step" + std::to_string(step) + ".png");
        if (step == 10) {
            for (int design = 2; design <= 4; ++design) {
                m_screen->SetDesign(design);
                settle();
                Capture(folder + "/tutorial_step10_design" + std::to_string(design) + ".png");
            }
            m_screen->SetDesign(1);
        }
    }
}

}  // namespace
}  // namespace hexalume
