/*
 * Tests play against the clock: how much time a seat gets, when the turn clock starts and stops,
 * and how running out of time decides a match. No test waits for real time; OnTurnClockSecond and
 * OnTurnClockExpired are called by hand to let time pass. With several seats a placement passes
 * the turn on, but the next seat is activated by the following Poll, so moves and polls alternate.
 * The table tests use a bare Match, while the clock tests share a fixture whose fake listeners
 * record what the match reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeListeners.h"
#include "rules/Match.h"

namespace hexalume {
namespace {

using fakes::MatchFixture;

// One row of the parameter table: the arguments of SetTimeLimit and the expected outcome. The
// allowance is in milliseconds, whereas RemainingTime answers in seconds.
struct LimitCase {
    const char* name;
    int seats;
    int level;
    bool on;
    int allowanceMs;
};

class MatchTimeLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(MatchTimeLimitTest, SetTimeLimitGivesEverySeatTheBudgetOfTheTable) {
    const LimitCase& c = GetParam();
    Match match(1);
    match.SetTimeLimit(c.seats, c.level);
    EXPECT_EQ(match.HasTimeLimit(), c.on);
    // A level that turns the limit off is not kept: after SetTimeLimit(2, 4) the level reads 0,
    // not 4.
    EXPECT_EQ(match.TimeLimitLevel(), c.on ? c.level : 0);
    EXPECT_EQ(match.AllowanceMs(), c.allowanceMs);
    // Four seats are checked whatever seat count was passed, so three seats at level 2 must give
    // 140000 / 1000 = 140 seconds to seat 3 as well.
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(match.RemainingTime(seat), c.allowanceMs / 1000) << "seat " << seat;
    }
}

// A seat count of 0 or 5 is treated as two seats, so five seats at level 3 get the same 100000 ms
// as two. A level of 0 or 4 switches the limit off instead of being replaced.
INSTANTIATE_TEST_SUITE_P(Cases, MatchTimeLimitTest,
                         ::testing::Values(LimitCase{"ThreeSeatsLevel2", 3, 2, true, 140000},
                                           LimitCase{"OneSeatLevel1", 1, 1, true, 240000},
                                           LimitCase{"TwoSeatsLevel3", 2, 3, true, 100000},
                                           LimitCase{"NoSeatsCountAsTwo", 0, 1, true, 180000},
                                           LimitCase{"FiveSeatsCountAsTwo", 5, 3, true, 100000},
                                           LimitCase{"Level0IsOff", 2, 0, false, 0},
                                           LimitCase{"Level4IsOff", 2, 4, false, 0}),
                         fakes::CaseName());

TEST(MatchTimeTableTest, AZeroEntryOfTheTableFallsBackToOneSeatLevelOne) {
    TimeLimitTable table;
    // Both indexes are one less than the arguments, so [1][1] is the entry for two seats at level
    // 2. Because it is zero, the budget comes from [0][0], and 60000 ms reads as 60 seconds.
    table.budgetMs[1][1] = 0;
    table.budgetMs[0][0] = 60000;
    Match match(1, table);
    match.SetTimeLimit(2, 2);
    EXPECT_EQ(match.RemainingTime(0), 60);
}

class MatchClockTest : public MatchFixture {
  protected:
    // Kind 0 is a human seat and kind 1 a computer seat. The limit must be set before the
    // activation, because activating a human seat is what starts the clock with the remaining
    // seconds.
    void StartTimed(const std::vector<int>& kinds, int level) {
        Start(kinds);
        match.SetTimeLimit(static_cast<int>(kinds.size()), level);
        match.ActivateCurrentSeat();
    }
};

TEST_F(MatchClockTest, HumanTurnsRunTheClockAndEachPlacementCostsOneSecond) {
    StartTimed({0, 1}, 1);
    EXPECT_TRUE(clock.running);
    EXPECT_EQ(clock.runningSeat, 0);
    EXPECT_EQ(clock.startedSeconds, 180);

    // Two ticks bring 180 down to 178, and the placement takes one more second, which leaves the
    // 177 that seat 0's next turn starts with.
    match.OnTurnClockSecond();
    match.OnTurnClockSecond();
    EXPECT_EQ(match.RemainingTime(0), 178);
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    EXPECT_FALSE(clock.running);
    EXPECT_EQ(match.RemainingTime(0), 177);

    match.Poll();  // activates the computer seat, which moves at once
    EXPECT_EQ(clock.starts, std::vector<int>{0}) << "no clock for the computer seat";
    match.Poll();
    EXPECT_EQ(clock.starts, (std::vector<int>{0, 0}));
    EXPECT_EQ(clock.startedSeconds, 177);
}

// With a single seat the turn comes straight back, so the clock is not stopped and the placement
// costs nothing: the full 240 seconds remain.
TEST_F(MatchClockTest, SoloPlacementsKeepTheClockRunning) {
    StartTimed({0}, 1);
    ASSERT_TRUE(clock.running);
    const int stops = clock.stops;
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    EXPECT_EQ(clock.stops, stops);
    EXPECT_EQ(match.RemainingTime(0), 240);
}

TEST_F(MatchClockTest, WithoutTimeLimitNoClockRuns) {
    StartTimed({0, 0}, 0);
    EXPECT_TRUE(clock.starts.empty());
    // An expiry that arrives without a time limit must be ignored rather than end the match.
    match.OnTurnClockExpired();
    EXPECT_FALSE(match.IsMatchOver());
}

TEST_F(MatchClockTest, HumanRunningOutAgainstAComputerEndsTheMatchAtOnce) {
    StartTimed({0, 1}, 2);
    const int snapshots = match.UndoCounter();
    match.OnTurnClockExpired();
    EXPECT_TRUE(match.IsMatchOver());
    EXPECT_TRUE(match.EndedByTime());
    // The seat stored in a time ending is the one that lost, here the human on seat 0, not the
    // winner.
    EXPECT_EQ(match.End(), (MatchEnd{MatchEndReason::Time, 0}));
    EXPECT_EQ(screen.matchEndDialogs, 1);
    EXPECT_EQ(sound.codes, std::vector<int>{kSoundDisappointment});
    EXPECT_EQ(match.SeatWins(1), 1) << "the computer is credited";
    EXPECT_EQ(match.SeatOtherResults(0), 1);
    EXPECT_EQ(match.UndoCounter(), snapshots);
    EXPECT_EQ(observer.overRound, 0);
    EXPECT_EQ(screen.outOfTime, std::vector<int>{0});
    // The fake notes how many result dialogs had been shown when the seat was reported out of
    // time; 0 proves that the report came first.
    EXPECT_EQ(screen.dialogsBeforeOutOfTime, std::vector<int>{0}) << "told before the result";
}

// While at least two seats have time, running out only costs turns. The seat that expires when a
// single seat has time left is the loser, so seat 0 is credited with a win although it ran out
// first.
TEST_F(MatchClockTest, ThreeHumansTheOneRunningOutLastLosesAndTheOthersWin) {
    StartTimed({0, 0, 0}, 2);
    ASSERT_EQ(match.RemainingTime(2), 140);
    const int snapshots = match.UndoCounter();

    match.OnTurnClockExpired();  // seat 0 runs out and is skipped
    EXPECT_FALSE(match.IsMatchOver());
    EXPECT_EQ(screen.outOfTime, std::vector<int>{0});
    EXPECT_EQ(match.CurrentSeat(), 1);
    EXPECT_EQ(clock.runningSeat, 1);
    EXPECT_EQ(match.UndoCounter(), snapshots) << "no snapshot for a turn lost by time";

    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    match.Poll();
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    // This one Poll passes over seat 0 and goes on to seat 1, and the skip is reported again,
    // which explains the second 0 in outOfTime below.
    match.Poll();  // seat 0 comes on turn without time and is skipped at once
    EXPECT_EQ(match.CurrentSeat(), 1);
    EXPECT_EQ(match.RemainingTime(0), 0);
    EXPECT_FALSE(match.IsMatchOver());

    match.OnTurnClockExpired();  // seat 1 runs out: only seat 2 has time left
    EXPECT_TRUE(match.IsMatchOver());
    EXPECT_EQ(match.End(), (MatchEnd{MatchEndReason::Time, 1}));
    EXPECT_EQ(screen.outOfTime, (std::vector<int>{0, 0, 1})) << "every lost turn is told";
    EXPECT_EQ(match.SeatWins(0), 1);
    EXPECT_EQ(match.SeatWins(1), 0);
    EXPECT_EQ(match.SeatOtherResults(1), 1);
    EXPECT_EQ(match.SeatWins(2), 1);
}

TEST_F(MatchClockTest, UndoGivesEverySeatSeatZerosCurrentTime) {
    StartTimed({0, 0}, 1);
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    match.Poll();
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    // Set after both moves, so the 50 cannot come from a snapshot: Undo keeps seat 0's present
    // time and copies it to seat 1.
    match.SetRemainingTime(0, 50);
    ASSERT_TRUE(match.Undo());
    EXPECT_TRUE(match.HasTimeLimit());
    EXPECT_EQ(match.RemainingTime(0), 50);
    EXPECT_EQ(match.RemainingTime(1), 50);
}

TEST_F(MatchClockTest, ResetTurnClocksGivesFullTimeAndStartsSeatZero) {
    StartTimed({0, 0}, 3);
    match.SetRemainingTime(0, 3);
    match.SetRemainingTime(1, 0);
    match.ResetTurnClocks();
    EXPECT_EQ(match.RemainingTime(0), 100);
    EXPECT_EQ(match.RemainingTime(1), 100);
    EXPECT_EQ(clock.runningSeat, 0);
    EXPECT_EQ(clock.startedSeconds, 100);
}

}  // namespace
}  // namespace hexalume
