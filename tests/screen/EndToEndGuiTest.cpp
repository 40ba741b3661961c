
/*
 * Plays whole matches and single turns through real mouse events on the game screen, then compares
 * what the windows show with the state the match holds. Clicks and computer moves take effect only
 * while events are pumped, so nearly every action is followed by a PumpUntil on the state it
 * should change. Where dialogs are expected, a ModalDriver is filled before the match starts, and
 * its steps leave their findings in fixture fields that the test reads after the last dialog has
 * closed.
 */
#include <string>

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "dialogs/MatchEndDialog.h"
#include "screen/PlayerWindow.h"
#include "screen/RoundWindow.h"
#include "screen/ScoreWindow.h"

namespace hexalume {
namespace {

using guitest::ModalDriver;
using guitest::PumpPending;
using guitest::PumpUntil;

// The helpers use ASSERT macros, which leave only the helper itself. A test that calls them has to
// check HasFatalFailure() afterwards, or it plays on from a broken state.
class EndToEndTest : public MainFrameFixture {
  protected:
    // Answers every dialog of a match: keeps the rack when asked to exchange, notes the
    // result and goes back to the board at the end.
    void AnswerDialogs(ModalDriver& driver) {
        // The number of dialogs in a match is not known beforehand, so 200 identical steps are
        // queued and each one decides by the dialog it meets.
        for (int each = 0; each < 200; ++each) {
            driver.Add([this](wxDialog& dialog) {
                if (dialog.GetName() == "ExchangeDialog") {
                    ++m_exchangeQuestions;
                    return guitest::steps::ClickButton("refill")(dialog);
                }
                if (auto* end = dynamic_cast<MatchEndDialog*>(&dialog)) {
                    // The result is copied out here because the dialog is gone by the time the
                    // test looks at it.
                    m_result = end->Result();
                    m_sawMatchEnd = true;
                    return guitest::steps::ClickButton("back")(dialog);
                }
                ADD_FAILURE() << "unexpected dialog " << dialog.GetName();
                return true;
            });
        }
    }

    // The seat on turn's rack, as the screen shows it, holds what the match holds.
    void ExpectScreenMatchesEngine() {
        const int seat = m_match->CurrentSeat();
        const RackWindow* rack = m_screen->RackWindowOf(seat);
        ASSERT_TRUE(rack->IsShown());
        ASSERT_NE(rack->BoundRack(), nullptr);
        EXPECT_EQ(rack->BoundRack()->Slots(), m_match->RackOf(seat).Slots());
        // Every seat's score track is compared, not just that of the seat on turn, while the rack
        // check above covers the current seat alone.
        for (int board = 0; board < m_match->SeatCount(); ++board) {
            const ScoreWindow* score = m_screen->ScoreWindowOf(board);
            ASSERT_NE(score->BoundTrack(), nullptr);
            EXPECT_EQ(score->BoundTrack()->Scores(), m_match->TrackOf(board).Scores());
        }
        EXPECT_EQ(m_screen->RoundWindowOf()->Round(), m_match->Round());
    }

    // One move of the human seat on turn with the mouse only: a rack slot, then a field the
    // match allows for the preview's rotation (turned by right clicks when needed).
    void PlayHumanMove() {
        const int seat = m_match->CurrentSeat();
        RackWindow* rack = m_screen->RackWindowOf(seat);
        ASSERT_TRUE(PumpUntil([rack] { return rack->IsAccepting(); }));
        const int capacity = m_match->RackOf(seat).Capacity();
        int slot = 0;
        // Takes the first filled slot. If slots 0 and 1 are empty and 2 is filled, slot ends at 2;
        // with a wholly empty rack it reaches capacity and the assertion below fails.
        while (slot < capacity && !m_match->SlotHasToken(slot)) {
            ++slot;
        }
        ASSERT_LT(slot, capacity);
        // The token's first half; in solo matches the undo button lies to its right.
        m_pointer.ClickAt(*rack, wxPoint(slot * RackWindow::kSlotSpacing + 15, 20));
        ASSERT_TRUE(PumpUntil([this, slot] { return m_match->SelectedSlot() == slot; }));

        BoardWindow* board = m_screen->BoardWindowOf();
        int field = LegalField(*m_match, board->Rotation());
        // A negative field means that no placement fits the present rotation. The loop tries up to
        // six turns and stops at the first rotation that has one; if none does, field stays
        // negative and the check after the loop fails.
        for (int turns = 0; field < 0 && turns < 6; ++turns) {
            m_pointer.MoveTo(*board, wxPoint(5, 5));
            // Read before the click, so that the wait sees this turn and the next LegalField call
            // uses the new rotation.
            const int before = board->Rotation();
            wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
            ASSERT_TRUE(PumpUntil([board, before] { return board->Rotation() != before; }));
            field = LegalField(*m_match, board->Rotation());
        }
        ASSERT_GE(field, 0);
        // Both values are taken before the click, and a change in either counts as a placement.
        // The turn end alone would not do, since two moves in a row can end the same way.
        const int undoBefore = m_match->UndoCounter();
        const TurnEnd endBefore = m_match->LastTurnEnd();
        // The pointer goes to the field and its move events are handled first, so the board knows
        // the hovered field before the button goes down.
        m_pointer.MoveTo(*board, FieldCentre(field));
        PumpPending();
        m_pointer.ClickAt(*board, FieldCentre(field));
        ASSERT_TRUE(PumpUntil([this, undoBefore, endBefore] {
            return m_match->UndoCounter() != undoBefore || m_match->LastTurnEnd() != endBefore;
        })) << "the click on field "
            << field << " placed nothing";
        ++m_humanMoves;
    }

    int m_exchangeQuestions = 0;
    int m_humanMoves = 0;
    bool m_sawMatchEnd = false;
    MatchEndResult m_result;
};

TEST_F(EndToEndTest, HumanAgainstLevelOneComputerPlaysToTheMatchEndDialog) {
    ModalDriver driver;
    AnswerDialogs(driver);
    StartMatch({0, 1});
    m_match->SetSeatName(0, "Ann");

    while (!m_match->IsMatchOver()) {
        ASSERT_TRUE(PumpUntil(
            [this] {
                // The computer's move may end the match, after which seat 0 never accepts input
                // again. Without this first condition the wait would run into its timeout.
                return m_match->IsMatchOver() ||
                       (m_match->CurrentSeat() == 0 && !m_screen->IsBoardBusy() &&
                        m_screen->RackWindowOf(0)->IsAccepting());
            },
            20000));
        if (m_match->IsMatchOver()) {
            break;
        }
        ExpectScreenMatchesEngine();
        PlayHumanMove();
        ASSERT_FALSE(HasFatalFailure());
        // Bounds the loop: the 200th human move fails the test instead of letting it run on.
        ASSERT_LT(m_humanMoves, 200) << "the match does not end";
    }
    ASSERT_TRUE(
        PumpUntil([this] { return m_sawMatchEnd && !m_screen->MatchEndDialogOpen(); }, 20000));
    // The winner's line leads the result and names the seat the match ranks first.
    const int winner = m_match->RankOf(0) == 1 ? 0 : 1;
    // With seat 0 ranked first the line must read "1.  Ann"; otherwise seat 1's name is expected.
    EXPECT_EQ(m_result.lines[0], "1.  " + m_match->SeatName(winner));
    EXPECT_GT(m_humanMoves, 5);
    EXPECT_TRUE(m_screen->IsShown()) << "\"back\" leaves the finished board on the screen";
    EXPECT_FALSE(m_screen->RackWindowOf(0)->IsAccepting());
}

TEST_F(EndToEndTest, HotSeatRackStaysCoveredUntilNextPlayerIsPressed) {
    m_hideRacks = true;
    StartMatch({0, 0});
    for (int turn = 0; turn < 4; ++turn) {
        // Turns 0, 1, 2, 3 belong to seats 0, 1, 0, 1, so both racks go through the covered state
        // twice.
        const int seat = turn % 2;
        ASSERT_EQ(m_match->CurrentSeat(), seat);
        // Every hand-over, the first one included, starts with the rack covered.
        RackWindow* rack = m_screen->RackWindowOf(seat);
        ASSERT_TRUE(PumpUntil([rack] { return rack->CurrentLook().nextPlayerShown; }));
        EXPECT_TRUE(rack->CurrentLook().covered);
        ButtonWindow* next = rack->NextPlayerButton();
        // The button can be visible while its input is still locked, so the click waits for the
        // lock to end.
        ASSERT_TRUE(PumpUntil([next] { return !next->IsInputLocked(); }));
        m_pointer.ClickAt(*next, wxPoint(next->GetSize().x / 2, next->GetSize().y / 2));
        ASSERT_TRUE(PumpUntil([rack] { return !rack->CurrentLook().covered; }));
        EXPECT_FALSE(m_match->ShowsRackCover());
        PlayHumanMove();
        ASSERT_FALSE(HasFatalFailure());
        // The cover is checked for the next seat, so the turn must have passed on and the board
        // come to rest first.
        ASSERT_TRUE(PumpUntil(
            [this, seat] { return !m_screen->IsBoardBusy() && m_match->CurrentSeat() != seat; }));
        EXPECT_TRUE(m_match->ShowsRackCover());
    }
}

// Placed token halves on the board.
int OccupiedFields(const Board& board) {
    int count = 0;
    // Sums the fields in states 3 to 8, both included. A token covers two fields, so one placement
    // raises the sum by 2.
    for (int state = 3; state <= 8; ++state) {
        count += board.CountState(state);
    }
    return count;
}

TEST_F(EndToEndTest, SoloMoveIsTakenBackThroughTheRacksBackButton) {
    m_keepUndo = true;
    StartMatch({0}, 0, MatchMode::Solo);
    // The later checks are relative to this count, so they hold whatever the board carries at the
    // start.
    const int before = OccupiedFields(m_match->GetBoard());
    PlayHumanMove();
    ASSERT_TRUE(PumpUntil(
        [this] { return !m_screen->IsBoardBusy() && m_screen->RackWindowOf(0)->IsAccepting(); }));
    EXPECT_EQ(OccupiedFields(m_match->GetBoard()), before + 2);
    ButtonWindow* undo = m_screen->RackWindowOf(0)->UndoButton();
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->IsShown());
    ASSERT_TRUE(PumpUntil([undo] { return !undo->IsInputLocked(); }));
    m_pointer.ClickAt(*undo, wxPoint(undo->GetSize().x / 2, undo->GetSize().y / 2));
    EXPECT_TRUE(
        PumpUntil([this, before] { return OccupiedFields(m_match->GetBoard()) == before; }));
    EXPECT_EQ(m_match->UndoCounter(), 1);
    EXPECT_EQ(m_screen->RackWindowOf(0)->BoundRack()->Slots(), m_match->RackOf(0).Slots());
}

TEST_F(EndToEndTest, TeamOfFourComputersPlaysThroughToTheResult) {
    ModalDriver driver;
    AnswerDialogs(driver);
    StartMatch({1, 2, 1, 2}, 0, MatchMode::Team);
    // No seat is human, so the whole match is played inside this one wait, hence the longer limit.
    // The flag is set while the dialog is still open, so its closing is awaited as well.
    ASSERT_TRUE(
        PumpUntil([this] { return m_sawMatchEnd && !m_screen->MatchEndDialogOpen(); }, 60000));
    EXPECT_TRUE(m_match->IsMatchOver());
    EXPECT_EQ(m_exchangeQuestions, 0) << "computers answer exchange offers themselves";
    // Partners share a rank: two lines of each shown rank.
    ASSERT_EQ(m_result.seatCount, 4);
    // Only the rank prefix is compared. The second pair must read "2.", not "3.", because the rank
    // counts teams rather than seats.
    EXPECT_EQ(m_result.lines[0].substr(0, 2), "1.");
    EXPECT_EQ(m_result.lines[1].substr(0, 2), "1.");
    EXPECT_EQ(m_result.lines[2].substr(0, 2), "2.");
    EXPECT_EQ(m_result.lines[3].substr(0, 2), "2.");
    for (int board : {0, 3}) {
        EXPECT_TRUE(m_screen->ScoreWindowOf(board)->IsShown()) << board;
    }
}

}  // namespace
}  // namespace hexalume
