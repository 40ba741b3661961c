/*
 * Drives the board's counting, pause and highlight animations on a simulated clock and checks how
 * a preview token turns. The fake host records when each timer is due; the tests fire the earliest
 * one, and the animation answers by changing its frames, starting further timers or calling the
 * host. IsBusy is more than a question: polling it opens a due dialog, so the tests call it where
 * the game screen would. The preview tests need no timers and compose their frames by hand.
 */
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "rules/Board.h"
#include "rules/MatchListeners.h"
#include "screen/BoardAnimation.h"
#include "screen/BoardPreview.h"

namespace hexalume {
namespace {

// Timers on a simulated clock; dialogs and activations are counted.
class FakeHost : public BoardAnimationHost {
  public:
    // Holds one due time per id, so starting a running timer again moves its end instead of adding
    // a second one.
    void StartTimer(int id, int ms) override { due[id] = now + ms; }
    void StopTimer(int id) override { due.erase(id); }
    bool CanShowDialog() const override { return shown; }
    // The callback runs inside the call, as events do while a modal dialog is open, so a test can
    // poll the animation from within the dialog.
    void ShowExchangeDialog() override {
        ++exchangeDialogs;
        if (duringDialog) {
            duringDialog();
        }
    }
    void ShowMatchEndDialog() override {
        ++matchEndDialogs;
        if (duringDialog) {
            duringDialog();
        }
    }
    int CurrentSeat() const override { return seat; }
    bool ExchangeOffered() const override { return exchangeOffered; }
    void ActivateCurrentSeat() override { activations.push_back(now); }
    void Redraw() override { ++redraws; }

    std::map<int, long> due;
    long now = 0;
    bool shown = true;
    int seat = 1;
    bool exchangeOffered = false;
    int exchangeDialogs = 0;
    int matchEndDialogs = 0;
    int redraws = 0;
    std::vector<long> activations;
    std::function<void()> duringDialog;
};

class BoardAnimationTest : public ::testing::Test {
  protected:
    // Fires the earliest timer; false when none runs.
    bool FireNext() {
        if (m_host.due.empty()) {
            return false;
        }
        auto next = m_host.due.begin();
        for (auto it = m_host.due.begin(); it != m_host.due.end(); ++it) {
            // The strict comparison lets the lowest id go first when two timers are due at the
            // same time.
            if (it->second < next->second) {
                next = it;
            }
        }
        const int id = next->first;
        m_host.now = next->second;
        // The entry must go before OnTimer runs: the animation may start the same id again there,
        // and a later erase would remove that new timer.
        m_host.due.erase(next);
        m_animation.OnTimer(id);
        return true;
    }

    // Runs every timer to its end (bounded, so a never-ending animation fails).
    int RunAll() {
        int fired = 0;
        while (FireNext()) {
            if (++fired > 10000) {
                ADD_FAILURE() << "the animation never ends";
                break;
            }
        }
        return fired;
    }

    // Declared before the animation, which takes a reference to it on construction and so must
    // also be destroyed first.
    FakeHost m_host;
    BoardAnimation m_animation{m_host};
};

// A pause lasts 15 steps at speeds 130, 80 and 31 (15 * 31 = 465), but 19 steps at 30 (19 * 30 =
// 570); speed 1 gives 1 ms for both.
TEST_F(BoardAnimationTest, SpeedGivesStepAndPauseDurations) {
    struct Case {
        int speed;
        int step;
        int pause;
    };
    // Above the slowest choice a speed counts as the slowest, so no pause can overflow
    // or run for minutes.
    for (const Case& test :
         {Case{130, 130, 1950}, Case{80, 80, 1200}, Case{30, 30, 570}, Case{31, 31, 465},
          Case{1, 1, 1}, Case{100000, 130, 1950}, Case{0x7fffffff, 130, 1950}}) {
        m_animation.SetSpeed(test.speed);
        EXPECT_EQ(m_animation.StepMs(), test.step) << test.speed;
        EXPECT_EQ(m_animation.PauseMs(), test.pause) << test.speed;
    }
}

// Counting takes 5 * steps + 1 ticks, and the seat is activated once both it and the pause are
// over. Three lines at 130 need 16 * 130 = 2080 ms, more than the pause of 1950; two lines at 80
// need 11 * 80 = 880 ms, so there the pause of 1200 decides.
TEST_F(BoardAnimationTest, CountingLightsEachLineUpAndDownThenActivatesOnce) {
    struct Case {
        int speed;
        int steps;
        long activatedAt;  // the later of the pause and the last counting step
    };
    // Five ticks per line (1, 2, 3, 2, 1) plus the closing tick.
    for (const Case& test : {Case{130, 0, 1950}, Case{130, 1, 1950}, Case{130, 3, 16 * 130},
                             Case{30, 10, 51 * 30}, Case{30, 4, 21 * 30}, Case{80, 2, 1200}}) {
        FakeHost host;
        BoardAnimation animation(host);
        animation.SetSpeed(test.speed);
        animation.StartCounting(2, kFollowUpNone, test.steps);
        EXPECT_TRUE(animation.IsBusy());
        std::vector<int> frames;
        while (!host.due.empty()) {
            auto next = host.due.begin();
            for (auto it = host.due.begin(); it != host.due.end(); ++it) {
                if (it->second < next->second) {
                    next = it;
                }
            }
            const int id = next->first;
            host.now = next->second;
            host.due.erase(next);
            animation.OnTimer(id);
            // Keeps only the frames of the first line, read after a counting tick. The list
            // therefore starts with 2, not with the 1 that opens the line.
            if (id == BoardAnimation::CountingTimer(2) && animation.CountingFrame(2) != 0 &&
                animation.CurrentStep(2) == 0) {
                frames.push_back(animation.CountingFrame(2));
            }
        }
        EXPECT_FALSE(animation.IsBusy());
        ASSERT_EQ(host.activations.size(), 1u) << test.steps;
        EXPECT_EQ(host.activations[0], test.activatedAt) << test.steps;
        if (test.steps > 1) {
            EXPECT_EQ(frames, (std::vector<int>{2, 3, 2, 1})) << test.steps;
        }
    }
}

TEST_F(BoardAnimationTest, CountingWithoutStepsStillEnds) {
    // A missing counted strip is counted as no steps: only the pause runs.
    m_animation.StartCounting(0, kFollowUpNone, 0);
    EXPECT_EQ(m_animation.CountingFrame(0), 0);
    EXPECT_TRUE(m_animation.PauseActive(0));
    RunAll();
    EXPECT_FALSE(m_animation.IsBusy());
    EXPECT_EQ(m_host.activations.size(), 1u);
}

// Seats run from 0 to 3, so 4 and -1 are the first values outside. IsBusy would open a due dialog
// here, so the zero count also shows that the refused call left no follow-up behind.
TEST_F(BoardAnimationTest, OutOfRangeArgumentsChangeNothing) {
    m_animation.StartCounting(4, kFollowUpMatchEndDialog, 3);
    m_animation.StartCounting(-1, kFollowUpNone, 3);
    m_animation.OnTimer(99);
    EXPECT_FALSE(m_animation.IsBusy());
    EXPECT_EQ(m_host.matchEndDialogs, 0);
    m_animation.StartCounting(0, kFollowUpNone, 500);
    EXPECT_EQ(m_animation.StepCount(0), BoardAnimation::kMaxSteps);
}

// The dialog comes up from within IsBusy, which the dialog's own callback then calls twice more.
// Both inner polls must answer busy without opening it again, which the counts of 2 and 1 confirm.
TEST_F(BoardAnimationTest, IsBusyOpensTheDueDialogOnceThenPausesAgain) {
    m_host.exchangeOffered = true;
    int busyInside = 0;
    m_host.duringDialog = [&] {
        // The game screen keeps polling while the modal dialog runs.
        busyInside += m_animation.IsBusy() ? 1 : 0;
        busyInside += m_animation.IsBusy() ? 1 : 0;
        m_host.exchangeOffered = false;  // the answer passes the turn
    };
    m_animation.StartCounting(1, kFollowUpExchangeDialog, 2);
    EXPECT_TRUE(m_animation.ExchangeDialogDue());
    while (m_host.exchangeDialogs == 0 && FireNext()) {
        m_animation.IsBusy();
    }
    EXPECT_EQ(m_host.exchangeDialogs, 1);
    EXPECT_EQ(busyInside, 2);
    EXPECT_FALSE(m_animation.ExchangeDialogDue());
    // The dialog's pause has started; its end activates the next seat.
    EXPECT_TRUE(m_animation.PauseActive(m_host.seat));
    EXPECT_TRUE(m_host.activations.empty());
    RunAll();
    EXPECT_EQ(m_host.activations.size(), 1u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(m_animation.IsBusy());
    }
    EXPECT_EQ(m_host.exchangeDialogs, 1);
    EXPECT_EQ(m_host.matchEndDialogs, 0);
}

TEST_F(BoardAnimationTest, DueDialogWaitsWhileTheScreenIsHidden) {
    m_host.shown = false;
    m_animation.StartCounting(0, kFollowUpMatchEndDialog, 1);
    RunAll();
    EXPECT_EQ(m_host.matchEndDialogs, 0);
    // The timers have all run out, yet the board stays busy as long as the dialog is owed.
    EXPECT_TRUE(m_animation.IsBusy());
    m_host.shown = true;
    // This poll opens the dialog and still answers busy; the pause that follows the dialog is run
    // out by the next RunAll.
    EXPECT_TRUE(m_animation.IsBusy());
    EXPECT_EQ(m_host.matchEndDialogs, 1);
    RunAll();
    EXPECT_FALSE(m_animation.IsBusy());
    EXPECT_EQ(m_host.matchEndDialogs, 1);
}

TEST_F(BoardAnimationTest, ResetStopsEverySeatAndDropsDueDialogs) {
    m_animation.StartCounting(0, kFollowUpMatchEndDialog, 3);
    m_animation.StartCounting(3, kFollowUpExchangeDialog, 1);
    m_animation.ResetCounting();
    EXPECT_TRUE(m_host.due.empty());
    // This poll would open a dialog that was still due, so the counts are read after it.
    EXPECT_FALSE(m_animation.IsBusy());
    EXPECT_EQ(m_host.matchEndDialogs + m_host.exchangeDialogs, 0);
}

TEST_F(BoardAnimationTest, HighlightFramesRunOnceOrLoop) {
    m_animation.StartHighlight(1, false);
    std::vector<int> frames{m_animation.HighlightFrame()};
    while (FireNext()) {
        frames.push_back(m_animation.HighlightFrame());
    }
    // Six ticks follow the starting frame 1: the fifth puts the frame back to 0 and the sixth ends
    // the run without starting a timer.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 2, 1, 0, 0}));
    EXPECT_EQ(m_animation.HighlightKind(), 0);

    // Looping rings alternate between distance 6 and 7 each cycle.
    m_animation.StartHighlight(6, true);
    std::vector<int> kinds;
    // A looping cycle takes six ticks (2, 3, 2, 1, 0 and back to 1), so 18 ticks see three
    // restarts. The run begins with kind 6, hence 7 comes first.
    for (int tick = 0; tick < 18; ++tick) {
        const int before = m_animation.HighlightFrame();
        ASSERT_TRUE(FireNext());
        if (before == 0 && m_animation.HighlightFrame() == 1) {
            kinds.push_back(m_animation.HighlightKind());
        }
    }
    EXPECT_EQ(kinds, (std::vector<int>{7, 6, 7}));
    m_animation.StopHighlight();
    EXPECT_EQ(m_animation.HighlightKind(), 0);
    EXPECT_FALSE(FireNext());
}

TEST(BoardAnimationSteps, CountsTheNonEmptyLinesOfTheSeatsRecord) {
    Board board;
    board.Reset(2);
    EXPECT_EQ(BoardAnimation::CountSteps(board, 0), 0);
    // Start field 35 carries colour 3: a token of colour 3 beside it scores
    // one line for half A.
    const int field = Board::Neighbour(35, 2);
    // Half B goes one field further in the same direction, so it does not touch the start field
    // and only half A scores.
    const int direction = 2;
    ASSERT_TRUE(board.CanPlace(field, direction));
    board.Place(field, 3, 5, direction);
    const PlacementScore score = board.ScorePlacement(field, direction, 1);
    EXPECT_EQ(score.countA, 1);
    EXPECT_EQ(BoardAnimation::CountSteps(board, 1), 1);
    EXPECT_EQ(BoardAnimation::CountSteps(board, 0), 0);
}

TEST(BoardPreviewTest, SixTurnsBringTheTokenBackAndVisitEveryNeighbour) {
    Board board;
    board.Reset(4);
    BoardPreview preview;
    const PreviewHalves first = preview.Compose(board, Board::kCentreIndex, 3, 4);
    std::set<int> visited{first.fieldB};
    // RequestRotate only asks for a turn; the next Compose carries it out, so the two are called
    // in pairs. The sixth turn brings the rotation back to 6 % 6 = 0.
    for (int turn = 1; turn <= 6; ++turn) {
        preview.RequestRotate();
        const PreviewHalves halves = preview.Compose(board, Board::kCentreIndex, 3, 4);
        EXPECT_EQ(preview.Rotation(), turn % 6);
        EXPECT_EQ(halves.fieldB, Board::Neighbour(Board::kCentreIndex, turn % 6));
        visited.insert(halves.fieldB);
    }
    EXPECT_EQ(visited.size(), 6u);
    EXPECT_EQ(preview.Compose(board, Board::kCentreIndex, 3, 4), first);
}

TEST(BoardPreviewTest, HalfBOffTheBoardShowsOnlyHalfA) {
    Board board;
    board.Reset(2);
    BoardPreview preview;
    // One turn per drawn frame.
    for (int turn = 0; turn < 5; ++turn) {
        preview.RequestRotate();
        preview.Compose(board, 105, 6, 7);
    }
    // Field 105 is the left end of the centre row; its left neighbour is off the grid.
    const PreviewHalves halves = preview.Compose(board, 105, 6, 7);
    EXPECT_EQ(preview.Rotation(), 5);
    EXPECT_EQ(halves, (PreviewHalves{105, 6, -1, 0}));

    // Every rim field and direction leaving the board: half A alone.
    int rimCases = 0;
    for (int field = 0; field < Board::kFieldCount; ++field) {
        if (board.StateAt(field) == FieldState::OffBoard) {
            continue;
        }
        // A new preview starts at rotation 0 and turns once per pass, so its rotation equals the
        // direction under test.
        BoardPreview turning;
        for (int direction = 0; direction < 6; ++direction) {
            const PreviewHalves shown = turning.Compose(board, field, 3, 8);
            EXPECT_EQ(shown.fieldA, field);
            const bool offBoard =
                board.StateAt(Board::Neighbour(field, direction)) == FieldState::OffBoard;
            EXPECT_EQ(shown.fieldB, offBoard ? -1 : Board::Neighbour(field, direction));
            rimCases += offBoard ? 1 : 0;
            turning.RequestRotate();
        }
    }
    // 42 rim fields: two sides leave the board, three at the six corners.
    EXPECT_EQ(rimCases, 36 * 2 + 6 * 3);
}

TEST(BoardPreviewTest, NothingShownOffTheBoardOrWithoutAColour) {
    Board board;
    board.Reset(2);
    BoardPreview preview;
    preview.RequestRotate();
    struct Case {
        int field;
        int a;
    };
    // Field 112 is a usable field, so the last two cases are empty only because colours 0 and 9
    // lie outside 3 to 8.
    for (const Case& test : {Case{-1, 3}, Case{0, 3}, Case{300, 4}, Case{112, 0}, Case{112, 9}}) {
        EXPECT_EQ(preview.Compose(board, test.field, test.a, 5), PreviewHalves{}) << test.field;
    }
    // A turn asked for while nothing is shown is dropped, not saved up.
    EXPECT_EQ(preview.Rotation(), 0);
    // An occupied or outside field still shows the preview: legality is the click's business.
    EXPECT_EQ(preview.Compose(board, 35, 3, 5).fieldA, 35);
}

}  // namespace
}  // namespace hexalume
