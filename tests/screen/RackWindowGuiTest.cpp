/*
 * Drives the rack windows with pointer clicks and compares what they draw with what the engine
 * holds. A test starts a match, plays a move or edits the record, and then reads the look, the
 * shown state and sampled pixels of a rack. Clicks come after ShowWindows has succeeded, and
 * buttons also need their input lock to end, which ClickButton waits for. Selection, cover and
 * undo are checked on both sides, in the window and in m_match.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"

namespace hexalume {
namespace {

using paneltest::HalfColour;
using paneltest::kScreenColour;
using paneltest::PixelAt;
using paneltest::Snapshot;

class RackWindowTest : public paneltest::PanelFixture {
  protected:
    // Every slot of the composed rack shows the engine's token: half A above, half B
    // below, the selected look on the selected slot only, nothing on an empty slot.
    void ExpectShowsRack(int seat) {
        const Rack& rack = m_match.RackOf(seat);
        const wxImage image = Snapshot(RackOf(seat));
        for (int slot = 0; slot < rack.Capacity(); ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            const Token token = rack.SlotAt(slot);
            const bool selected = slot == rack.SelectedSlot();
            // The sample column lies 18 pixels into the slot; heights 15 and 45 then hit one half
            // of the token each.
            const int x = RackWindow::kSlotSpacing * slot + 18;
            if (!token.IsToken()) {
                EXPECT_EQ(PixelAt(image, x, 15), kScreenColour);
                // An empty slot has no halves to look up, so the loop moves on before a and b are
                // used.
                continue;
            }
            // Halves count from 2 in these tokens and from 0 in HalfColour: a half of 2 asks for
            // colour 0, a half of 5 for colour 3.
            EXPECT_EQ(PixelAt(image, x, 15), HalfColour(token.a - 2, selected));
            EXPECT_EQ(PixelAt(image, x, 45), HalfColour(token.b - 2, selected));
        }
    }

    // Samples the same upper points as ExpectShowsRack. Screen colour at all six means that no
    // upper half shows through, whatever the rack holds.
    void ExpectCoveredLook(int seat) {
        const wxImage image = Snapshot(RackOf(seat));
        for (int slot = 0; slot < 6; ++slot) {
            EXPECT_EQ(PixelAt(image, RackWindow::kSlotSpacing * slot + 18, 15), kScreenColour);
        }
    }

    // Callers assert the result, because a pointer click needs a window that is really on the
    // screen.
    bool ShowWindows() {
        m_screen->Show();
        return guitest::WaitUntilViewable(*m_screen);
    }

    // Clicks a button of the rack once its input lock has run out.
    void ClickButton(ButtonWindow& button) {
        // When the wait fails, the assertion leaves this helper without a click but does not end
        // the calling test, so later checks there can fail too.
        ASSERT_TRUE(guitest::PumpUntil([&button] { return !button.IsInputLocked(); }));
        m_pointer.ClickAt(button, wxPoint(85, 25));
        // The click's events are handled before the return, so the caller can check the effect at
        // once.
        guitest::PumpPending();
    }

    guitest::Pointer m_pointer;
};

TEST_F(RackWindowTest, ShowsTheRackOfTheSeatOnTurnOnly) {
    Start({0, 0});
    ASSERT_EQ(m_match.CurrentSeat(), 0);
    EXPECT_TRUE(RackOf(0).CurrentLook().painted);
    EXPECT_FALSE(RackOf(1).CurrentLook().painted);
    EXPECT_FALSE(RackOf(1).IsShown()) << "racks share one place: the other must not hide it";
    EXPECT_FALSE(RackOf(2).IsShown()) << "a seat not in play";
    ExpectShowsRack(0);

    ASSERT_TRUE(paneltest::PlayLegalMove(m_match));
    m_match.Poll();
    ASSERT_EQ(m_match.CurrentSeat(), 1);
    EXPECT_FALSE(RackOf(0).IsShown());
    EXPECT_TRUE(RackOf(1).IsShown());
    ExpectShowsRack(1);
}

// With two human seats the rack changes with the turn. Here the single human's rack must stay
// painted although seat 1 is current.
TEST_F(RackWindowTest, OneHumanKeepsSeeingTheirRackDuringComputerTurns) {
    m_match.SetComputerWaitsForClick(true);
    Start({0, 1});
    m_match.SetComputerWaitsForClick(false);
    ASSERT_TRUE(paneltest::PlayLegalMove(m_match));
    ASSERT_EQ(m_match.CurrentSeat(), 1);
    EXPECT_TRUE(RackOf(0).CurrentLook().painted);
    EXPECT_FALSE(RackOf(1).CurrentLook().painted) << "a computer's tokens stay hidden";
}

TEST_F(RackWindowTest, ClickingATokenSelectsItsSlotAndAnEmptySlotClearsTheSelection) {
    Start({0, 0});
    ASSERT_TRUE(ShowWindows());
    RackWindow& rack = RackOf(0);
    ASSERT_TRUE(rack.IsAccepting());
    m_pointer.ClickAt(rack, wxPoint(RackWindow::kSlotSpacing * 3 + 10, 20));
    EXPECT_EQ(m_match.SelectedSlot(), 3);
    ExpectShowsRack(0);
    EXPECT_GT(m_screen->forwarded, 0) << "the screen sees the rack's mouse events";

    // Empties the last slot through the saved record, since a click that clears the selection
    // needs a slot without a token.
    Edit([](SavedGameRecord& r) { r.seats[0].slots[5] = Token{}; });
    // Slot 3 is selected again so that there is a selection for the next click to clear.
    ASSERT_TRUE(m_match.SelectRackSlot(3));
    m_pointer.ClickAt(rack, wxPoint(RackWindow::kSlotSpacing * 5 + 10, 20));
    EXPECT_FALSE(m_match.HasSelection());
    ExpectShowsRack(0);

    // Nothing is selected at this point, so a click on slot 0 that got through would show up as a
    // new selection.
    rack.SetExchangeDialogOpen(true);
    m_pointer.ClickAt(rack, wxPoint(10, 20));
    EXPECT_FALSE(m_match.HasSelection()) << "while the exchange dialog is open";
}

// Slot 0 ends at x 37 and slot 1 begins at 38. At x 231 a plain division by 38 would give 6, so
// the result has to stay at the last slot, 5. A solo rack has one slot, and the same x gives 0.
TEST_F(RackWindowTest, SlotUnderThePointerFollowsTheRackWidth) {
    const struct {
        MatchMode mode;
        int x;
        int slot;
    } cases[] = {{MatchMode::Normal, 0, 0},  {MatchMode::Normal, 37, 0},
                 {MatchMode::Normal, 38, 1}, {MatchMode::Normal, 231, 5},
                 {MatchMode::Solo, 0, 0},    {MatchMode::Solo, 231, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        // Each case needs its own mode and number of seats, so the seats of the previous case are
        // cleared first.
        m_match.RemoveAllSeats();
        Start(c.mode == MatchMode::Solo ? std::vector<int>{0} : std::vector<int>{0, 0}, c.mode);
        EXPECT_EQ(RackOf(0).SlotAt(c.x), c.slot);
    }
}

TEST_F(RackWindowTest, HiddenRacksAreUncoveredByTheNextPlayerButton) {
    m_match.SetHideRacks(true);
    Start({0, 0});
    ASSERT_TRUE(ShowWindows());
    ASSERT_TRUE(paneltest::PlayLegalMove(m_match));
    m_match.Poll();
    ASSERT_EQ(m_match.CurrentSeat(), 1);

    RackWindow& rack = RackOf(1);
    EXPECT_TRUE(rack.CurrentLook().covered);
    EXPECT_TRUE(rack.NextPlayerButton()->IsShown());
    ExpectCoveredLook(1);
    m_pointer.ClickAt(rack, wxPoint(5, 55));
    EXPECT_FALSE(m_match.HasSelection()) << "a covered rack takes no token clicks";

    ClickButton(*rack.NextPlayerButton());
    EXPECT_FALSE(m_match.ShowsRackCover());
    EXPECT_FALSE(rack.NextPlayerButton()->IsShown());
    EXPECT_FALSE(rack.CurrentLook().covered);
    ExpectShowsRack(1);
    // Token clicks work again once the cover is gone: x 10 lies in slot 0.
    m_pointer.ClickAt(rack, wxPoint(10, 20));
    EXPECT_EQ(m_match.SelectedSlot(), 0);
}

TEST_F(RackWindowTest, NextPlayerStartsAComputerTurnThatWaitsForTheClick) {
    m_match.SetComputerWaitsForClick(true);
    Start({0, 1});
    ASSERT_TRUE(ShowWindows());
    ASSERT_TRUE(paneltest::PlayLegalMove(m_match));
    m_match.Poll();
    ASSERT_EQ(m_match.CurrentSeat(), 1);
    EXPECT_EQ(m_computer.turns, 0) << "the computer waits";

    RackWindow& rack = RackOf(1);
    EXPECT_TRUE(rack.CurrentLook().covered) << "a computer's tokens stay hidden";
    // The button says that the computer waits for it.
    EXPECT_TRUE(rack.CurrentLook().computerMove);
    EXPECT_FALSE(rack.NextPlayerButton()->IsShown());
    ASSERT_TRUE(rack.ComputerMoveButton()->IsShown());
    EXPECT_EQ(rack.ComputerMoveButton()->ButtonName(), "computer_move");
    // The test does not call Poll after this click; handling the events must be enough to run the
    // one computer turn and pass play back to seat 0.
    ClickButton(*rack.ComputerMoveButton());
    EXPECT_EQ(m_computer.turns, 1);
    EXPECT_EQ(m_match.CurrentSeat(), 0);
}

TEST_F(RackWindowTest, SoloBackButtonUndoesThePlacement) {
    m_match.SetStorage(std::make_unique<MemoryMatchStorage>());
    Start({0}, MatchMode::Solo);
    ASSERT_TRUE(ShowWindows());
    RackWindow& rack = RackOf(0);
    ASSERT_NE(rack.UndoButton(), nullptr);
    EXPECT_TRUE(rack.UndoButton()->IsShown());
    EXPECT_FALSE(rack.NextPlayerButton()->IsShown());
    // Remembered before the placement, so that the undo can be shown to bring back this very token
    // and not just a filled slot.
    const Token before = m_match.RackOf(0).SlotAt(0);
    const paneltest::Move move = paneltest::FindLegalMove(m_match);
    ASSERT_GE(move.slot, 0);

    // On a rack of six slots x 100 would fall in slot 2, as 100 / 38 is 2.
    m_pointer.ClickAt(rack, wxPoint(100, 5));
    ASSERT_EQ(m_match.SelectedSlot(), 0) << "one slot: a click anywhere selects it";
    // PlaceToken is given no slot and works from the selection, so the click above has to come
    // first.
    ASSERT_TRUE(m_match.PlaceToken(move.field, move.direction));
    ASSERT_NE(m_match.GetBoard().StateAt(move.field), FieldState::Free);
    ExpectShowsRack(0);

    // Read after the placement, so the expected drop of one stands for the undo alone.
    const int undoCounter = m_match.UndoCounter();
    ClickButton(*rack.UndoButton());
    EXPECT_EQ(m_match.UndoCounter(), undoCounter - 1);
    EXPECT_EQ(m_match.GetBoard().StateAt(move.field), FieldState::Free);
    EXPECT_EQ(m_match.RackOf(0).SlotAt(0), before);
}

}  // namespace
}  // namespace hexalume
