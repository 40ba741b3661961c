/*
 * Drives the game screen in a real window with simulated mouse and keyboard input, and checks its
 * layout, turn clocks, notices, ways of leaving and postponed dialogs. A test usually sets the
 * fixture's flags and pictures first and then calls StartMatch, which builds a match, attaches it
 * to the screen and shows it. The match and the screen then act on each other: a turn change in
 * the match moves the rack, panel and clock, and a click or key on the screen reaches the match or
 * the fixture's counting handlers. Input arrives as events, so most results are waited for with
 * PumpUntil before they are checked.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "rules/ComputerPlayer.h"
#include "rules/SavedGame.h"
#include "screen/PlayerWindow.h"
#include "screen/RackWindow.h"
#include "screen/RoundWindow.h"
#include "screen/ScoreWindow.h"

namespace hexalume {
namespace {

using guitest::ModalDriver;
using guitest::PumpPending;
using guitest::PumpUntil;

class MainFrameTest : public MainFrameFixture {};

// Fixes the pixel layout with all four seats in play. The racks checked, of seats 0 and 3, share
// one rectangle, so showing both would stack them. The back button's height of 87 is one frame of
// the fixture's strip, 435 pixels for 5 frames.
TEST_F(MainFrameTest, ChildrenSitAtTheirPlacesUnderTheirWindowNames) {
    StartMatch({0, 0, 0, 0});
    const struct {
        const wxWindow* window;
        const char* name;
        wxRect rect;
    } cases[] = {
        {m_screen, "MainFrame", {0, 0, 1024, 768}},
        {m_screen->BoardWindowOf(), "BoardWindow", {128, 21, 780, 645}},
        {m_screen->RoundWindowOf(), "RoundWindow", {36, 285, 70, 70}},
        {m_screen->BackButton(), "ButtonWindow", {22, 260, 100, 87}},
        {m_screen->RackWindowOf(0), "RackWindow", {397, 689, 232, 63}},
        {m_screen->RackWindowOf(3), "RackWindow", {397, 689, 232, 63}},
        {m_screen->ScoreWindowOf(0), "ScoreWindow", {6, 445, 203, 279}},
        {m_screen->ScoreWindowOf(1), "ScoreWindow", {6, 4, 203, 98}},
        {m_screen->ScoreWindowOf(2), "ScoreWindow", {814, 4, 203, 98}},
        {m_screen->ScoreWindowOf(3), "ScoreWindow", {814, 445, 203, 279}},
        {m_screen->PlayerWindowOf(0), "PlayerWindow", {16, 723, 190, 38}},
        {m_screen->PlayerWindowOf(1), "PlayerWindow", {16, 101, 190, 38}},
        {m_screen->PlayerWindowOf(2), "PlayerWindow", {824, 101, 190, 38}},
        {m_screen->PlayerWindowOf(3), "PlayerWindow", {824, 723, 190, 38}},
    };
    for (const auto& each : cases) {
        ASSERT_NE(each.window, nullptr) << each.name;
        EXPECT_EQ(each.window->GetName().ToStdString(), each.name);
        EXPECT_EQ(each.window->GetRect(), each.rect) << each.name;
    }
    EXPECT_EQ(m_screen->OptionsButton()->GetPosition(), wxPoint(34, 372));
    EXPECT_EQ(m_screen->OptionsButton()->GetLabel().ToStdString(), "Optionen");
    EXPECT_FALSE(m_screen->RoundWindowOf()->IsShown());
}

// The start-up decodes the game screen's pictures ahead from this list: one it misses
// would be decoded on the GUI thread when the screen is made or first shows a match.
TEST_F(MainFrameTest, ItsPictureListNamesEveryPictureItReadsUpToAShownMatch) {
    // The cases vary design, seat count and mode together, so that pictures used only by team or
    // solo matches are asked for as well.
    const struct {
        int design;
        std::vector<int> kinds;
        MatchMode mode;
    } cases[] = {
        {1, {0, 1}, MatchMode::Normal},
        {3, {0, 1, 0, 2}, MatchMode::Team},
        {2, {0}, MatchMode::Solo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        // The old match still points at the screen that is about to go, so it is detached and
        // dropped first. StartMatch would detach it too, but only after the screen had been
        // destroyed.
        if (m_match) {
            m_match->AttachScreen(nullptr);
            m_match.reset();
        }
        m_screen->Destroy();
        PumpPending();
        m_images.WriteBackground("background_" + std::to_string(c.design) + ".bmp", 1024, 768,
                                 *wxBLUE);
        ImageProvider& images = ImageProvider::Get();
        // Emptied before the prefetch, so that pictures left from the previous screen or case
        // cannot hide a gap in the list.
        images.ClearCache();
        images.Prefetch(MainFrame::Pictures(c.design));
        // Taken after the prefetch and compared as a difference, so loads from SetUp and earlier
        // cases do not count.
        const int before = images.LoadsNotPrefetched();
        m_screen = new MainFrame(m_frame, wxPoint(0, 0), c.design);
        StartMatch(c.kinds, 1, c.mode);
        // Refresh with Update paints at once, so pictures first read while painting are counted
        // too.
        m_screen->Refresh();
        m_screen->Update();
        PumpPending();
        EXPECT_EQ(images.LoadsNotPrefetched(), before);
    }
}

// Seat 0 is human in every case, so the turn stays with it and the expected rack and active panel
// are always its own. The loop runs over all of the screen's seats, which also proves that those
// not in play stay hidden.
TEST_F(MainFrameTest, LayoutShowsTheSeatsInPlayAndOnlyTheRackOnTurn) {
    const struct {
        std::vector<int> kinds;
        MatchMode mode;
        int panelsShown;
    } cases[] = {
        {{0, 1}, MatchMode::Normal, 2},
        {{0, 1, 2}, MatchMode::Normal, 3},
        {{0}, MatchMode::Solo, 1},
        {{0, 1, 0, 1}, MatchMode::Team, 4},
    };
    for (const auto& each : cases) {
        StartMatch(each.kinds, 0, each.mode);
        for (int seat = 0; seat < MainFrame::kSeats; ++seat) {
            EXPECT_EQ(m_screen->PlayerWindowOf(seat)->IsShown(), seat < each.panelsShown)
                << "seat " << seat << " of " << each.kinds.size();
            EXPECT_EQ(m_screen->RackWindowOf(seat)->IsShown(), seat == 0);
            EXPECT_EQ(m_screen->RackWindowOf(seat)->IsAccepting(), seat == 0);
            EXPECT_EQ(m_screen->PlayerWindowOf(seat)->IsActive(), seat == 0);
        }
    }
}

// The fixture writes no background picture, so the screen starts in the state with the options
// button. That button reaches the same back handler as the normal back button.
TEST_F(MainFrameTest, MissingBackgroundShowsOptionsButtonThatLeavesTheScreen) {
    StartMatch({0, 1});
    EXPECT_FALSE(m_screen->BackgroundLoaded());
    ASSERT_TRUE(m_screen->OptionsButton()->IsShown());
    m_pointer.ClickAt(*m_screen->OptionsButton(), wxPoint(5, 5));
    ASSERT_TRUE(PumpUntil([this] { return m_backCalls == 1; }));

    m_images.WriteBackground("background_2.bmp", 1024, 768, *wxBLUE);
    ImageProvider::Get().ClearCache();
    EXPECT_TRUE(m_screen->SetDesign(2));
    // The back handler has already hidden the screen, but IsShown tells a window's own state and
    // not its parent's, so this still shows that the button itself was hidden.
    EXPECT_FALSE(m_screen->OptionsButton()->IsShown());
    EXPECT_EQ(m_screen->Design(), 2);
}

// With 180 seconds at the start, seat 0 has 179 after the first leave and 178 after the second,
// while seat 1, not on turn, keeps 180.
TEST_F(MainFrameTest, LeavingAndReturningChargesExactlyOneSecondEachTime) {
    UseBackground();
    StartMatch({0, 0}, 1);
    m_match->ResetTurnClocks();
    // The clock is held until the budget notice is ended, so this has to come before the check
    // that it runs.
    ReadTimeBudget();
    ASSERT_TRUE(m_screen->ClockRunning());
    const int full = m_match->RemainingTime(0);
    EXPECT_EQ(full, 180);
    EXPECT_TRUE(m_screen->ShowsCounter(0));
    EXPECT_TRUE(m_screen->ShowsCounter(1));

    for (int round = 1; round <= 2; ++round) {
        m_pointer.ClickAt(*m_screen->BackButton(), wxPoint(50, 43));
        ASSERT_TRUE(PumpUntil([this, round] { return m_backCalls == round; }));
        EXPECT_FALSE(m_screen->ClockRunning());
        EXPECT_EQ(m_match->RemainingTime(0), full - round);
        EXPECT_EQ(m_match->RemainingTime(1), full);
        // Continuing from the menu starts the seat's clock again without a charge.
        ShowScreen();
        // The fixture's ShowScreen only shows the window, so the test starts the clock itself, in
        // the menu's place.
        m_match->StartTurnClock(m_match->CurrentSeat());
        EXPECT_TRUE(m_screen->ClockRunning());
        EXPECT_EQ(m_match->RemainingTime(0), full - round);
    }
}

// A timed match begins by telling the people their budget; the clock of the first seat
// and the computer seats wait until it has been read, which a click on the rack tells.
TEST_F(MainFrameTest, ATimedMatchBeginsWithItsBudgetInWords) {
    UseBackground();
    // The budget depends on the number of seats as well as on the level: level 1 gives two seats
    // 3:00 each but a single seat 4:00. The wording follows the human seats, "You" for one and
    // "Each player" for several. No notice comes without a time limit (level 0) or without a human
    // seat, even at level 3.
    const struct {
        std::vector<int> kinds;
        int level;
        const char* words;  // nullptr: no notice
    } cases[] = {
        {{0, 1}, 1, "You have 3:00 for the whole match"},
        {{1, 0, 0}, 2, "Each player has 2:20 for the whole match"},
        {{0}, 1, "You have 4:00 for the whole match"},
        {{0, 1}, 0, nullptr},
        {{1, 1}, 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words ? c.words : "no notice");
        StartMatch(c.kinds, c.level);
        m_match->ResetTurnClocks();
        if (c.words == nullptr) {
            EXPECT_FALSE(m_screen->Notice().IsShown());
            continue;
        }
        EXPECT_EQ(m_screen->Notice().Current(), ScreenNotice::Kind::TimeBudget);
        EXPECT_EQ(m_screen->Notice().Text(), c.words);
        EXPECT_FALSE(m_screen->ClockRunning());
        EXPECT_TRUE(m_screen->IsBoardBusy()) << "computer seats wait too";
    }

    StartMatch({0, 1}, 1);
    m_match->ResetTurnClocks();
    ASSERT_TRUE(m_screen->ClockDeferred());
    m_pointer.ClickAt(*m_screen->RackWindowOf(0), wxPoint(18, 20));
    ASSERT_TRUE(PumpUntil([this] { return !m_screen->Notice().IsShown(); }));
    EXPECT_TRUE(m_screen->ClockRunning());
    EXPECT_EQ(m_screen->ClockSeat(), 0);
    EXPECT_EQ(m_match->RemainingTime(0), 180) << "reading cost nothing";
    EXPECT_FALSE(m_screen->IsBoardBusy());
}

TEST_F(MainFrameTest, ComputerSeatsShowNoCounterAndRunNoClock) {
    UseBackground();
    m_computerWaits = true;
    StartMatch({1, 0}, 2);
    EXPECT_FALSE(m_screen->ShowsCounter(0));
    EXPECT_TRUE(m_screen->ShowsCounter(1));
    // Asks for the computer seat's clock outright, to show that the request is ignored and not
    // merely never made.
    m_match->StartTurnClock(0);
    EXPECT_FALSE(m_screen->ClockRunning());
}

// Activating a seat with no time left passes the turn on at once. Three seats are used so that two
// remain in play and the match goes on.
TEST_F(MainFrameTest, ZeroTimeHumanSeatTimesOutOnActivation) {
    UseBackground();
    StartMatch({0, 0, 0}, 1);
    m_match->SetRemainingTime(0, 0);
    m_match->ActivateCurrentSeat(false);

    EXPECT_EQ(m_match->CurrentSeat(), 1);
    EXPECT_FALSE(m_match->IsMatchOver());
    // The next seat's clock waits until the notice of the time-out has been read.
    EXPECT_EQ(m_screen->Notice().Current(), ScreenNotice::Kind::OutOfTime);
    EXPECT_FALSE(m_screen->ClockRunning());
    m_screen->EndNotice();
    EXPECT_TRUE(m_screen->ClockRunning());
    EXPECT_EQ(m_screen->ClockSeat(), 1);
    EXPECT_TRUE(m_screen->PlayerWindowOf(1)->IsActive());
    EXPECT_FALSE(m_screen->PlayerWindowOf(0)->IsActive());
    EXPECT_TRUE(m_screen->RackWindowOf(1)->IsShown());
    EXPECT_TRUE(m_screen->RackWindowOf(1)->IsAccepting());
    EXPECT_FALSE(m_screen->RackWindowOf(0)->IsShown());
    EXPECT_FALSE(m_screen->RackWindowOf(0)->IsAccepting());
}

TEST_F(MainFrameTest, EscapeDuringCountingOnlySetsTheQuitRequest) {
    StartMatch({0, 0});
    // The fixture's speed of 1 is replaced to keep the board busy long enough for the key to
    // arrive during the counting.
    m_screen->SetAnimationSpeed(130);
    PlaceByMatch();
    ASSERT_TRUE(m_screen->IsBoardBusy());
    m_screen->SetFocus();
    guitest::PressKey(WXK_ESCAPE);
    EXPECT_TRUE(m_match->QuitRequest());
    EXPECT_EQ(m_backCalls, 0);
    EXPECT_TRUE(m_screen->IsShown());
    // The idle step carries the request out once the animation is over.
    ASSERT_TRUE(PumpUntil([this] { return m_backCalls == 1; }));
    EXPECT_FALSE(m_screen->IsBoardBusy());
}

TEST_F(MainFrameTest, EscapeOnAnIdleBoardLeavesAtOnce) {
    StartMatch({0, 0});
    // The point is in the screen's coordinates: less the button's corner at (22, 260) it is (50,
    // 43), the spot the other tests click.
    EXPECT_TRUE(m_screen->BackButton()->HitTestAt(72, 303));
    EXPECT_EQ(m_screen->BackButton()->Kind(), ButtonKind::Push);
    m_screen->SetFocus();
    wxUIActionSimulator().Char(WXK_ESCAPE);
    ASSERT_TRUE(PumpUntil([this] { return m_backCalls == 1; }));
    // An idle board has nothing to wait for, so no request may stay behind to trigger a second
    // leave later.
    EXPECT_FALSE(m_match->QuitRequest());
}

TEST_F(MainFrameTest, AltF3QuitsAtOnceOnAnIdleBoard) {
    StartMatch({0, 0});
    m_screen->SetFocus();
    wxUIActionSimulator().Char(WXK_F3, wxMOD_ALT);
    ASSERT_TRUE(PumpUntil([this] { return m_quitCalls == 1; }));
    EXPECT_EQ(m_backCalls, 0);
}

// Unlike Escape, the button does not wait for the counting: the screen hides first, no quit
// request is set, and the animation must still run to its end on the hidden window.
TEST_F(MainFrameTest, BackButtonLeavesAtOnceAndTheCountingEndsBehindTheMenu) {
    StartMatch({0, 0});
    m_screen->SetAnimationSpeed(130);
    PlaceByMatch();
    ASSERT_TRUE(m_screen->IsBoardBusy());
    m_pointer.ClickAt(*m_screen->BackButton(), wxPoint(50, 43));
    ASSERT_TRUE(PumpUntil([this] { return m_backCalls == 1; }));
    EXPECT_FALSE(m_screen->IsShown());
    EXPECT_FALSE(m_match->QuitRequest());
    ASSERT_TRUE(
        PumpUntil([this] { return !m_screen->BoardWindowOf()->Animation().AnyCounting(); }, 10000));
}

TEST_F(MainFrameTest, MatchEndDialogDueWhileHiddenOpensWhenTheScreenReturns) {
    StartMatch({0, 0});
    // Hidden before the dialog is due, so the screen has to remember it instead of opening it over
    // the menu.
    m_screen->Hide();
    m_screen->ShowMatchEndDialog();
    EXPECT_TRUE(m_screen->DialogWaiting());
    EXPECT_EQ(guitest::OpenModal(), nullptr);

    // The driver is armed before the screen returns, because the dialog may open during ShowScreen
    // and would then hold the test in its modal loop.
    ModalDriver driver;
    driver.Add(guitest::steps::ClickButton("back"));
    ShowScreen();
    ASSERT_TRUE(PumpUntil([&driver] { return driver.Finished(); }));
    // A separate wait, since the driver can be finished with its click before the dialog has
    // closed.
    ASSERT_TRUE(PumpUntil([this] { return !m_screen->MatchEndDialogOpen(); }));
    EXPECT_FALSE(m_screen->DialogWaiting());
    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(driver.Seen()[0], "MatchEndDialog");
}

TEST_F(MainFrameTest, LoadedExchangeOfferAsksItsQuestionWhenTheScreenReturns) {
    StartMatch({0, 1});
    SavedGameRecord record;
    m_match->Save(record);
    // Turns the saved fresh match into one stopped at an exchange offer: past round 0, with the
    // offer as the last turn's end and one rack slot emptied. The refill then has one token to
    // draw, which brings the rack back to 6.
    record.round = 1;
    record.lastTurnEnd = static_cast<std::int32_t>(TurnEnd::ExchangeOffered);
    record.seats[0].slots[4] = {};
    m_screen->Hide();
    ASSERT_TRUE(m_match->Load(record, false));
    EXPECT_TRUE(m_screen->DialogWaiting());
    EXPECT_EQ(guitest::OpenModal(), nullptr);

    ModalDriver driver;
    driver.Add(guitest::steps::ClickButton("refill"));
    ShowScreen();
    ASSERT_TRUE(PumpUntil([&driver] { return driver.Finished(); }));
    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(driver.Seen()[0], "ExchangeDialog");
    ASSERT_TRUE(PumpUntil([this] { return m_match->LastTurnEnd() != TurnEnd::ExchangeOffered; }));
    EXPECT_EQ(m_match->RackOf(0).TokenCount(), 6) << "refilled, the turn passed on";
}

// A computer player that never finds a move.
class IdlePlayer : public ComputerPlayer {
  public:
    // Only counts the call and leaves the match untouched, so the turn is still open when it
    // returns.
    void PlayTurn(Match&, int) override { ++calls; }
    int calls = 0;
};

TEST_F(MainFrameTest, ComputerSeatWithoutAMoveLosesItsTurnInsteadOfFreezing) {
    IdlePlayer idle;
    // Set before StartMatch, which hands m_player to the new match and already lets seat 0 play.
    m_player = &idle;
    StartMatch({1, 0});
    EXPECT_EQ(idle.calls, 1);
    EXPECT_EQ(m_match->StalledComputerTurns(), 1);
    EXPECT_EQ(m_match->CurrentSeat(), 1);
    EXPECT_EQ(m_match->LastTurnEnd(), TurnEnd::Normal);
    EXPECT_TRUE(m_screen->RackWindowOf(1)->IsAccepting());
    EXPECT_TRUE(m_screen->PlayerWindowOf(1)->IsActive());
    // Polls once more with the human seat on turn; a second call would mean that the computer
    // player is asked regardless of the seat's kind.
    m_match->Poll();
    EXPECT_EQ(idle.calls, 1) << "a human seat is not played by the computer";
}

}  // namespace
}  // namespace hexalume
