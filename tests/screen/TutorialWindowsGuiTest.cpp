/*
 * Runs the tutorial on the main screen with generated pages and checks the page, its two buttons
 * and their state against the step of the match. SetUp writes one plain-coloured page per step, so
 * a single screen pixel tells which page is shown. StartTutorial puts a fresh match behind the
 * screen; the tests then advance it either through clicks on the next button or directly through
 * NextTutorialStep. Some effects come only when events are handled, which is why checks often
 * follow PumpPending or PumpUntil.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "screen/TutorialWindows.h"

namespace hexalume {
namespace {

using guitest::PumpPending;
using guitest::PumpUntil;

// Smaller than the 1024 by 768 screen, so the background can be sampled beside and above the page.
constexpr int kPageWidth = 200;
constexpr int kPageHeight = 300;
// The upper-left corner of every test page is transparent.
constexpr int kClearCorner = 40;

// Red grows by 4 with each step, so no two pages look alike: step 2 gives (8, 160, 248) and step
// 43 gives (172, 160, 207). Red would leave the range of a byte from step 64 on.
wxColour PageColour(int step) {
    return wxColour(static_cast<unsigned char>(4 * step), 160,
                    static_cast<unsigned char>(250 - step));
}

// The tutorial on a game screen with self-made pages, one colour per page, and
// the real match steps behind it.
class TutorialWindowsTest : public MainFrameFixture {
  protected:
    // All pictures are written before the base SetUp runs, so anything loaded there already finds
    // them.
    void SetUp() override {
        for (const char* name : {"small_next", "small_back"}) {
            m_images.WriteStrip(name, 96, 200, 5, false);
        }
        const std::string folder = m_images.Root() + "/Tutorial/";
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // The tutorial opens on page 2, so there is no picture for step 1; 43 is the last page.
        for (int step = 2; step <= 43; ++step) {
            wxImage page(kPageWidth, kPageHeight);
            // A new wxImage has no alpha channel, and SetAlpha needs one.
            page.InitAlpha();
            const wxColour colour = PageColour(step);
            for (int y = 0; y < kPageHeight; ++y) {
                for (int x = 0; x < kPageWidth; ++x) {
                    page.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
                    page.SetAlpha(x, y, x < kClearCorner && y < kClearCorner ? 0 : 255);
                }
            }
            ASSERT_TRUE(page.SaveFile(folder + "tutorial_" + std::to_string(step) + ".png",
                                      wxBITMAP_TYPE_PNG));
        }
        MainFrameFixture::SetUp();
        UseBackground();
    }

    void StartTutorial() {
        if (m_match) {
            // The assignment below destroys the old match, so it is taken off the screen first.
            m_match->AttachScreen(nullptr);
        }
        m_match = std::make_unique<ScreenMatch>(kSeed);
        m_match->SetComputerPlayer(m_player);
        m_match->AttachScreen(m_screen);
        m_match->StartTutorial("Learner");
        m_match->NewMatch();
        ShowScreen();
    }

    TutorialWindows& Tutorial() { return *m_screen->Tutorial(); }

    // The tutorial buttons among the screen's children.
    int ButtonsNamed(const char* name) const {
        // Counts the direct children and does not stop at the first match, so a pair made twice
        // shows up as 2.
        int count = 0;
        for (const wxWindow* child : m_screen->GetChildren()) {
            const auto* button = dynamic_cast<const ButtonWindow*>(child);
            count += button != nullptr && button->ButtonName() == name ? 1 : 0;
        }
        return count;
    }

    // Draws the whole screen for one pixel, so the result includes what shows through the page's
    // transparent parts.
    wxColour ScreenPixel(const wxPoint& at) const {
        wxBitmap shot(MainFrame::kWidth, MainFrame::kHeight);
        {
            wxMemoryDC dc(shot);
            m_screen->RenderWithChildren(dc);
        }
        const wxImage image = shot.ConvertToImage();
        return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y),
                        image.GetBlue(at.x, at.y));
    }

    void ClickNext() {
        ButtonWindow* next = Tutorial().NextButton();
        ASSERT_NE(next, nullptr);
        // A click is sent only once the button takes input again.
        ASSERT_TRUE(PumpUntil([next] { return !next->IsInputLocked(); }));
        // The step is noted before the click, so the wait below ends on any change of page.
        const int step = m_match->TutorialStep();
        m_pointer.ClickAt(*next, wxPoint(48, 20));
        ASSERT_TRUE(PumpUntil([this, step] { return m_match->TutorialStep() != step; }));
    }

    // The learner's first move as the match takes it, steps 6 to 9.
    void MakeTheFirstMove() {
        // Expects step 6 and leaves the match at step 10. Choosing the slot does not advance the
        // script by itself: the three calls after it lead from 6 to 9. A failed check only leaves
        // this helper, so callers check the step again.
        ASSERT_EQ(m_match->TutorialStep(), 6);
        ASSERT_TRUE(m_match->SelectRackSlot(1));
        m_match->NextTutorialStep();
        m_match->NextTutorialStep();
        m_match->NextTutorialStep();
        ASSERT_EQ(m_match->TutorialStep(), 9);
        m_match->NextTutorialStep();
        ASSERT_TRUE(m_match->SubmitMove(54, Direction::Right));
    }

    // Inside the page, away from its clear corner and the buttons.
    static wxPoint InsidePage() {
        // Gives (924, 568): the page begins at (824, 468), its clear corner ends before (864, 508)
        // and the buttons begin at y 708.
        return wxPoint(1024 - kPageWidth + 100, 768 - kPageHeight + 100);
    }
};

TEST_F(TutorialWindowsTest, ButtonsExistOnlyWhileTheTutorialRunsAndNeverTwice) {
    StartMatch({0, 1});
    EXPECT_EQ(ButtonsNamed("small_next") + ButtonsNamed("small_back"), 0);
    // Taken before the tutorial starts, to compare with the screen after it has been switched off.
    const wxColour plain = ScreenPixel(InsidePage());

    StartTutorial();
    EXPECT_EQ(ButtonsNamed("small_next"), 1);
    EXPECT_EQ(ButtonsNamed("small_back"), 1);
    EXPECT_EQ(Tutorial().NextButton()->GetRect(), wxRect(903, 708, 96, 40));
    EXPECT_EQ(Tutorial().BackButton()->GetRect(), wxRect(770, 708, 96, 40));
    // Switched on again, or started again over a running one: still one pair.
    m_match->SetTutorial(true);
    m_match->StartTutorial("Learner");
    m_match->NewMatch();
    EXPECT_EQ(ButtonsNamed("small_next"), 1);
    EXPECT_EQ(ButtonsNamed("small_back"), 1);

    m_match->SetTutorial(false);
    // Lets pending events run before counting, so that buttons whose removal was put off are gone.
    PumpPending();
    EXPECT_EQ(ButtonsNamed("small_next") + ButtonsNamed("small_back"), 0);
    EXPECT_EQ(Tutorial().PageNumber(), 0);
    EXPECT_EQ(ScreenPixel(InsidePage()), plain) << "the plain game screen is back";
}

TEST_F(TutorialWindowsTest, PageLiesInTheLowerRightCornerWithItsTransparency) {
    StartTutorial();
    EXPECT_EQ(Tutorial().PageRect(),
              wxRect(1024 - kPageWidth, 768 - kPageHeight, kPageWidth, kPageHeight));
    const int left = 1024 - kPageWidth;
    const int top = 768 - kPageHeight;
    EXPECT_EQ(ScreenPixel(InsidePage()), PageColour(2));
    // Its edges: the page up to the screen's corner, the background beyond.
    EXPECT_EQ(ScreenPixel({left + 1, 766}), PageColour(2));
    // The page begins at x 824, so 822 lies just outside it, as y 466 does above its top at 468.
    EXPECT_EQ(ScreenPixel({left - 2, 766}), *wxBLUE);
    EXPECT_EQ(ScreenPixel({1023, top + 1 + kClearCorner}), PageColour(2));
    EXPECT_EQ(ScreenPixel({1023, top - 2}), *wxBLUE);
    EXPECT_EQ(ScreenPixel({left + 5, top + 5}), *wxBLUE) << "the background shows through";
    ClickNext();
    EXPECT_EQ(m_match->TutorialStep(), 3);
    EXPECT_EQ(ScreenPixel(InsidePage()), PageColour(3));
}

TEST_F(TutorialWindowsTest, PageChangeRepaintsThePageButNotTheButtonRows) {
    StartTutorial();
    // Painting still due from the start is finished first, or it would be counted as part of the
    // page change.
    PumpPending();
    m_screen->Update();
    wxRect painted;
    // Collects the areas to be repainted, and Skip passes the event on so the screen still paints
    // itself. The handler is kept in a variable because Unbind has to be given the same object as
    // Bind.
    const auto record = [&painted, this](wxPaintEvent& event) {
        painted.Union(m_screen->GetUpdateRegion().GetBox());
        event.Skip();
    };
    m_screen->Bind(wxEVT_PAINT, record);
    m_match->NextTutorialStep();
    m_screen->Update();
    m_screen->Unbind(wxEVT_PAINT, record);
    ASSERT_FALSE(painted.IsEmpty());
    EXPECT_EQ(painted.GetLeft(), 1024 - kPageWidth);
    EXPECT_EQ(painted.GetTop(), 768 - kPageHeight);
    // GetBottom is the last row inside the box, hence the - 1: painting ends directly above the
    // button rows.
    EXPECT_EQ(painted.GetBottom(), 768 - TutorialWindows::kButtonRows - 1);
}

TEST_F(TutorialWindowsTest, ButtonsFollowTheStepsOfTheScript) {
    StartTutorial();
    ButtonWindow* back = Tutorial().BackButton();
    ButtonWindow* next = Tutorial().NextButton();
    PumpPending();
    EXPECT_FALSE(back->IsButtonEnabled()) << "nothing before the first page";
    EXPECT_TRUE(next->IsButtonEnabled());
    ClickNext();
    PumpPending();
    EXPECT_TRUE(back->IsButtonEnabled());
    while (m_match->TutorialStep() < 6) {
        ClickNext();
    }
    // The learner acts on the rack and the board: no page buttons meanwhile.
    PumpPending();
    EXPECT_FALSE(back->IsShown());
    EXPECT_FALSE(next->IsShown());
    EXPECT_FALSE(next->IsButtonEnabled());
    MakeTheFirstMove();
    ASSERT_EQ(m_match->TutorialStep(), 10);
    PumpPending();
    EXPECT_TRUE(back->IsShown());
    EXPECT_TRUE(next->IsShown());
    // Enabled again (the pointer may rest on one: hover counts).
    EXPECT_TRUE(back->IsButtonEnabled());
    EXPECT_TRUE(next->IsButtonEnabled());
    while (m_match->TutorialStep() < 43) {
        m_match->NextTutorialStep();
        // The computer's move needs the event loop, so the script goes on only when seat 0 is on
        // turn again.
        if (m_match->TutorialStep() == TutorialWindows::kComputerMoveStep) {
            ASSERT_TRUE(PumpUntil([this] { return m_match->CurrentSeat() == 0; }));
        }
    }
    PumpPending();
    EXPECT_FALSE(next->IsButtonEnabled()) << "nothing after the last page";
    EXPECT_TRUE(back->IsButtonEnabled());
    EXPECT_EQ(ButtonsNamed("small_next"), 1);
}

TEST_F(TutorialWindowsTest, NextWaitsUntilTheComputersMoveIsOnTheBoard) {
    StartTutorial();
    while (m_match->TutorialStep() < 6) {
        m_match->NextTutorialStep();
    }
    MakeTheFirstMove();
    while (m_match->TutorialStep() < TutorialWindows::kComputerMoveStep) {
        m_match->NextTutorialStep();
    }
    // No idle time has passed: the computer has not moved yet.
    Tutorial().UpdateButtons();
    EXPECT_FALSE(Tutorial().NextButton()->IsButtonEnabled());
    // Field 36 taking state 3 is the sign that the computer's token has landed.
    ASSERT_TRUE(PumpUntil([this] { return m_match->GetBoard().StateAt(36) == 3; }));
    PumpPending();
    EXPECT_TRUE(Tutorial().NextButton()->IsButtonEnabled());
}

}  // namespace
}  // namespace hexalume
