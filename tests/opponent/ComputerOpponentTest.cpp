/*
 * Checks how the computer opponent's decisions reach the board and how they are timed, first on
 * hand-made values and then in matches the program plays out itself. MatchFixture joins a seeded
 * match, the opponent and a log of placements; SetUpSeats has to run before PlayOut, which polls
 * until the match ends. The tests then hold the log against the opponent's counters or against
 * positions recorded turn by turn, where entry i of both lists must describe the same move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OpponentTestSupport.h"
#include "opponent/ComputerOpponent.h"
#include "opponent/Decision.h"
#include "rules/Match.h"
#include "rules/SavedGame.h"

namespace hexalume {
namespace {

using testing::ScriptedRandom;

TEST(ComputerOpponentTest, HalfAGoesOnTheFieldOfItsColour) {
    // Cell 221 is the centre field 112; cell 222 is field 113, to its right.
    struct Case {
        const char* name;
        Token token;
        int colour1;
        int field;
        int direction;
    };
    // colour1 counts from 0 while token halves are stored 3 higher: half A of {4, 7} is colour 1,
    // half B colour 4. With colour1 = 4 half B lies on cell 1, so the placement starts from half A
    // on field 113 and points back, direction 5 instead of 2. With equal halves it stays on the
    // field of cell 1.
    const Case cases[] = {
        {"A on cell 1", {4, 7}, 1, 112, 2},
        {"A on cell 2", {4, 7}, 4, 113, 5},
        {"one colour", {6, 6}, 3, 112, 2},
    };
    for (const Case& c : cases) {
        CandidateMove decision;
        decision.cell1 = 221;
        decision.cell2 = 222;
        decision.colour1 = c.colour1;
        const BoardPlacement placement = PlacementOf(decision, c.token);
        EXPECT_EQ(placement.field, c.field) << c.name;
        EXPECT_EQ(placement.direction, c.direction) << c.name;
    }
}

std::vector<double> Repeated(int count, double ms, std::vector<double> more = {}) {
    std::vector<double> times(static_cast<std::size_t>(count), ms);
    times.insert(times.end(), more.begin(), more.end());
    return times;
}

TEST(ComputerOpponentTest, DecisionTimePercentilesByNearestRank) {
    std::vector<double> twenty;
    // Filled downwards, so a percentile that skipped sorting would find 2 in the 19th place, not
    // 19.
    for (int i = 20; i >= 1; --i) {
        twenty.push_back(i);
    }
    // The rank is 0.95 x n rounded up: 19 of 20, 95 of 100, 5 of 5. A single slow time among 100
    // has rank 100 and stays out; six fill ranks 95 to 100 and show.
    const struct {
        const char* name;
        std::vector<double> times;
        double p95;
    } cases[] = {
        {"none", {}, 0.0},
        {"one", {4.5}, 4.5},
        {"twenty, the 19th", twenty, 19.0},
        {"one slow in a hundred stays out", Repeated(99, 1.0, {80.0}), 1.0},
        {"six slow in a hundred show", Repeated(94, 1.0, Repeated(6, 80.0)), 80.0},
        {"unsorted", {9, 1, 5, 7, 3}, 9},
    };
    for (const auto& c : cases) {
        DecisionStats stats;
        stats.keepTimes = true;
        for (const double ms : c.times) {
            stats.Add(ms, ms);
        }
        EXPECT_DOUBLE_EQ(stats.Percentile(0.95), c.p95) << c.name;
        EXPECT_EQ(stats.decisions, c.times.size()) << c.name;
    }
    // Unless asked, the times are not kept; the other figures are.
    DecisionStats plain;
    plain.Add(3.0, 2.0);
    EXPECT_TRUE(plain.times.empty());
    EXPECT_EQ(plain.decisions, 1u);
    EXPECT_DOUBLE_EQ(plain.maxMs, 3.0);
}

// Collects the placements a match reports.
class PlacementLog : public MatchObserver {
  public:
    void OnTokenDrawn(int, int, const Token&) override {}
    void OnTokenReturned(const Token&) override {}
    void OnPlacement(const PlacementRecord& placement) override { placements.push_back(placement); }
    void OnMatchOver(int) override {}

    std::vector<PlacementRecord> placements;
};

struct MatchFixture : ::testing::Test {
    // Opponent and log are declared before the match, which is handed their addresses, so both are
    // destroyed after it.
    ComputerOpponent opponent;
    PlacementLog log;
    Match match{17};

    void SetUpSeats(MatchMode mode, std::vector<int> levels) {
        match.SetMode(mode);
        for (std::size_t seat = 0; seat < levels.size(); ++seat) {
            match.AddSeat();
            match.SetSeatKind(static_cast<int>(seat), levels[seat]);
        }
        match.SetObserver(&log);
        match.SetComputerPlayer(&opponent);
        match.NewMatch();
    }

    void PlayOut() {
        // The bound turns a match that does not end into a failure instead of a hang.
        for (int polls = 0; !match.IsMatchOver() && polls < 1000; ++polls) {
            match.Poll();
        }
        ASSERT_TRUE(match.IsMatchOver());
    }
};

TEST_F(MatchFixture, SoloAlwaysPlaysSlotZero) {
    SetUpSeats(MatchMode::Solo, {3});
    PlayOut();
    ASSERT_FALSE(log.placements.empty());
    for (const PlacementRecord& placement : log.placements) {
        EXPECT_EQ(placement.slot, 0);
    }
    EXPECT_EQ(opponent.Stats().decisions, log.placements.size());
}

// Keeps the position of every decision before playing it.
class PositionRecorder : public ComputerPlayer {
  public:
    void PlayTurn(Match& match, int levelIndex) override {
        // Taken before PlayTurn changes the board: the grid must still lack the token that this
        // same turn lays.
        positions.push_back(ComputerOpponent::PositionOf(match));
        m_opponent.PlayTurn(match, levelIndex);
    }
    std::vector<Position> positions;

  private:
    ComputerOpponent m_opponent;
};

TEST_F(MatchFixture, GridLinesCountAsTheBoardDoes) {
    PositionRecorder recorder;
    SetUpSeats(MatchMode::Normal, {1, 2, 3, 3});
    match.SetComputerPlayer(&recorder);
    PlayOut();
    ASSERT_EQ(recorder.positions.size(), log.placements.size());
    for (std::size_t i = 0; i < log.placements.size(); ++i) {
        const PlacementRecord& p = log.placements[i];
        SearchGrid grid = recorder.positions[i].grid;
        const int fieldB = Board::Neighbour(p.field, p.direction);
        // Fields are numbered row by row, 15 to a row: field 112 is column 7, row 7.
        const int cellA = CellOfField(p.field % 15, p.field / 15);
        const int cellB = CellOfField(fieldB % 15, fieldB / 15);
        // Grid colours run from 1 to 6 and token halves lie 2 higher, so a half of 4 becomes grid
        // colour 2. The grid is a copy, which leaves the recorded position as it was.
        grid.colours[static_cast<std::size_t>(cellA)] = p.token.a - 2;
        grid.colours[static_cast<std::size_t>(cellB)] = p.token.b - 2;
        EXPECT_EQ(RunLength(grid, cellA, cellB), p.countA) << "placement " << i;
        EXPECT_EQ(RunLength(grid, cellB, cellA), p.countB) << "placement " << i;
    }
}

TEST_F(MatchFixture, NoCandidateStillPlacesByTheGeneralRule) {
    SetUpSeats(MatchMode::Normal, {3, 3});
    // Round 0 with every start field already touched: no candidate at all.
    SavedGameRecord record;
    match.Save(record);
    for (int d = 0; d < 6; ++d) {
        // Four steps from the centre in each of the six directions. States from 3 up stand for a
        // colour, so a 3 makes the field occupied.
        record.fields[static_cast<std::size_t>(Board::Walk(Board::kCentreIndex, d, 4))] = 3;
    }
    ASSERT_TRUE(match.Load(record, false));
    const Position position = ComputerOpponent::PositionOf(match);
    DecisionMaker maker;
    ScriptedRandom random({});
    EXPECT_FALSE(maker.DecideTurn(3, position, random).has_value());
    EXPECT_EQ(random.Draws(), 1u);  // the strategy number only

    log.placements.clear();
    opponent.PlayTurn(match, 2);
    ASSERT_EQ(log.placements.size(), 1u);
    EXPECT_TRUE(match.GetBoard().StateAt(log.placements[0].field) >= 3);
}

}  // namespace
}  // namespace hexalume
