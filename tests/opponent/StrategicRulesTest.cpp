/*
 * Pins down how the opponent chooses a move by rules, from the small questions up to the rule
 * finally applied. Grid tests ask whether a colour can still grow, standing tests rank seats and
 * pick colours, and the last fixture runs whole positions through StrategicRules::Choose. Where a
 * reference function is called too, it must give the same expected answer. Random choices come
 * from a scripted source whose draws are often counted, so an extra or missing draw fails even
 * when the result is right. Colours run from 1 to 6, with 0 for none, while score arrays start at
 * index 0.
 */
#include <gtest/gtest.h>

#include <functional>

#include "OpponentTestSupport.h"
#include "ReferenceDecision.h"
#include "opponent/StrategicRules.h"

namespace hexalume {
namespace {

using testing::GridBuilder;
using testing::ScriptedRandom;
using testing::Summary;

// A draw of kPass lets a random choice take the new candidate; a draw of kFail keeps the old one.
constexpr std::int32_t kPass = 100;
constexpr std::int32_t kFail = 0;

// Cell 221 is the centre; 222 and 223 follow it to the right, 220 and 219 to
// the left; 201 touches 222 and 223, 242 touches 221 and 222.
TEST(StrategicRulesTest, ColourClosed) {
    struct Case {
        const char* name;
        std::function<void(GridBuilder&)> build;
        int seats;
        bool closed;
    };
    const Case cases[] = {
        {"no playable neighbour", [](GridBuilder&) {}, 2, true},
        {"a free cell whose neighbours are all taken", [](GridBuilder& b) { b.Empty(222); }, 2,
         true},
        {"a free pair", [](GridBuilder& b) { b.Empty(222).Empty(223); }, 2, false},
        {"the pair's far cell carries a trial colour",
         [](GridBuilder& b) {
             b.Empty(222).Empty(223);
             // Setting the colour alone, after Empty, gives a cell that was built as playable but
             // is taken for the moment, as during a trial placement.
             b.grid.colours[223] = 2;
         },
         2, true},
        {"a trial cell next to the colour stays playable",
         [](GridBuilder& b) {
             b.Empty(222).Empty(223);
             // The near cell is judged otherwise than the far one: coloured or not, 222 still
             // counts, and its free neighbour 223 keeps colour 3 open.
             b.grid.colours[222] = 2;
         },
         2, false},
        {"far cell outside two seats' area",
         [](GridBuilder& b) { b.Empty(222).Empty(223, kCellRing1); }, 2, true},
        {"far cell inside three seats' area",
         [](GridBuilder& b) { b.Empty(222).Empty(223, kCellRing1); }, 3, false},
    };
    for (const Case& c : cases) {
        GridBuilder b;
        // Colour 3 on the centre is the one asked about. Cells that a case does not name are not
        // playable, so the first case needs no setup at all.
        b.Occupied(221, 3);
        c.build(b);
        EXPECT_EQ(ColourClosed(b.grid, c.seats, 3), c.closed) << c.name;
        EXPECT_EQ(reference::ColourClosed(b.grid, c.seats, 3), c.closed) << c.name;
    }
}

TEST(StrategicRulesTest, ColourClosableByOneToken) {
    struct Case {
        const char* name;
        std::function<void(GridBuilder&)> build;
        bool closable;
    };
    // One token fills two adjacent cells. It can use up 222 and 223, or 222 and 242, but not the
    // pair on the right together with the pair on the left. A colour that is already closed counts
    // as closable.
    const Case cases[] = {
        {"already closed", [](GridBuilder&) {}, true},
        {"one open pair", [](GridBuilder& b) { b.Empty(222).Empty(223); }, true},
        {"open on two sides", [](GridBuilder& b) { b.Empty(222).Empty(223).Empty(220).Empty(219); },
         false},
        {"a free cell with two free neighbours",
         [](GridBuilder& b) { b.Empty(222).Empty(223).Empty(201); }, false},
        {"two free cells next to the colour", [](GridBuilder& b) { b.Empty(222).Empty(242); },
         true},
    };
    // The filler colour of colour 6 is 1: closing must work for every colour.
    for (const int colour : {1, 3, 6}) {
        for (const Case& c : cases) {
            GridBuilder b;
            b.Occupied(221, colour);
            c.build(b);
            EXPECT_EQ(ColourClosableByOneToken(b.grid, 2, colour), c.closable)
                << c.name << ", colour " << colour;
            EXPECT_EQ(reference::ColourClosableByOneToken(b.grid, 2, colour), c.closable)
                << c.name << ", colour " << colour;
        }
    }
}

TEST(StrategicRulesTest, ClosableWhenTheNearCellCarriesTheColour) {
    // A trial put the colour itself on 222; filling 222 and 223 closes it.
    for (const int colour : {1, 6}) {
        GridBuilder b;
        b.Occupied(221, colour).Empty(222).Empty(223);
        // 222 now carries the colour and is still the near cell of the open pair, so the trial
        // token has to be allowed on a cell that is already coloured. Both ends of the colour
        // range are tried because the filler wraps round at 6.
        b.grid.colours[222] = colour;
        EXPECT_TRUE(ColourClosableByOneToken(b.grid, 2, colour));
        EXPECT_TRUE(reference::ColourClosableByOneToken(b.grid, 2, colour));
    }
}

TEST(StrategicRulesTest, LibertiesAreDistinctFreePlayableCells) {
    GridBuilder b;
    // 222 lies between both cells of colour 2 but counts once, which gives 222, 220 and 200 for
    // two seats. 242 is in ring 1 and joins in for four seats.
    b.Occupied(221, 2).Occupied(223, 2).Empty(222).Empty(220).Empty(200).Empty(242, kCellRing1);
    EXPECT_EQ(Liberties(b.grid, 2, 2), 3);
    EXPECT_EQ(Liberties(b.grid, 4, 2), 4);
    // A trial colour takes its cell out of the count, leaving 222 and 200.
    b.grid.colours[220] = 5;
    EXPECT_EQ(Liberties(b.grid, 2, 2), 2);
    EXPECT_EQ(reference::Liberties(b.grid, 2, 2), 2);
}

// Each entry of `scores` becomes a seat, so the seat count and the mode follow from its length:
// one seat means solo, more mean a normal match. A team match has to be set afterwards.
Position WithStandings(std::vector<std::array<std::int32_t, 6>> scores, int seat = 0) {
    Position position;
    position.seatCount = static_cast<int>(scores.size());
    position.mode = position.seatCount == 1 ? kModeSolo : kModeNormal;
    position.seat = seat;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        position.seats[i].scores = scores[i];
    }
    return position;
}

TEST(StrategicRulesTest, LeaderSeatDrawsOnEqualStandingsOnly) {
    struct Case {
        const char* name;
        std::vector<std::array<std::int32_t, 6>> scores;
        std::vector<std::int32_t> script;
        int leader;
        std::uint64_t draws;
    };
    // Seat 0 is compared with itself as well, and that equal comparison costs the one draw seen
    // even in solo. Another draw is made for a seat that equals the leader so far, and a pass
    // hands it the lead. In the last case the sorted scores decide without a draw: seat 1's 2, 2,
    // 9 beats seat 0's 2, 2, 2, and seat 2 falls behind on its 1.
    const Case cases[] = {
        {"seat 0 against itself", {{1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}}, {kFail}, 1, 1},
        {"solo", {{0, 1, 2, 3, 4, 5}}, {kFail}, 0, 1},
        {"equal, refused", {{1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}}, {kFail, kFail}, 0, 2},
        {"equal, taken", {{1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}}, {kFail, kPass}, 1, 2},
        {"second weakest decides",
         {{2, 5, 2, 2, 2, 2}, {2, 2, 9, 9, 9, 9}, {1, 9, 9, 9, 9, 9}},
         {kFail},
         1,
         1},
    };
    for (const Case& c : cases) {
        ScriptedRandom random(c.script);
        EXPECT_EQ(LeaderSeat(WithStandings(c.scores), random), c.leader) << c.name;
        EXPECT_EQ(random.Draws(), c.draws) << c.name;
    }
}

TEST(StrategicRulesTest, RankSeatsWeakestFirstAndStable) {
    // Sorted from the lowest, seat 3 starts 0, 2 and seat 1 starts 1, 9, so seat 3 is weakest.
    // Seats 0 and 2 are equal and keep their seat order.
    const Position position = WithStandings(
        {{3, 3, 3, 3, 3, 3}, {1, 9, 9, 9, 9, 9}, {3, 3, 3, 3, 3, 3}, {2, 0, 9, 9, 9, 9}});
    EXPECT_EQ(RankSeats(position), (std::vector<int>{3, 1, 0, 2}));
    EXPECT_EQ(reference::RankSeats(position), (std::vector<int>{3, 1, 0, 2}));
}

TEST(StrategicRulesTest, TargetIsTheSeatAboveOrJustBelowTheStrongest) {
    // Seat 1 aims at the seat above it, seat 2, whose lowest score is the 3 of colour 4. Seat 0 is
    // the strongest and aims just below itself, at seat 2 again. Seat 2 aims at seat 0, where all
    // scores are equal and the first colour is taken.
    const std::vector<std::array<std::int32_t, 6>> scores = {
        {5, 5, 5, 5, 5, 5}, {1, 2, 0, 4, 4, 4}, {9, 9, 9, 3, 9, 9}};
    struct Case {
        int seat;
        int target;
    };
    // Ranking from the weakest: 1, 2, 0.
    for (const Case& c : {Case{1, 4}, Case{0, 4}, Case{2, 1}}) {
        EXPECT_EQ(TargetColour(WithStandings(scores, c.seat)), c.target) << "seat " << c.seat;
    }
    // With a single seat there is nobody to aim at, hence 0.
    EXPECT_EQ(TargetColour(WithStandings({{0, 0, 0, 0, 0, 0}})), 0);
}

TEST(StrategicRulesTest, SoloPicks) {
    // The script is empty, so each draw gives the second argument, here a pass.
    ScriptedRandom random({}, kPass);
    const ColourPicks picks = PickColours(WithStandings({{4, 2, 3, 2, 5, 6}}), random);
    EXPECT_EQ(picks.leaderSeat, 0);
    EXPECT_EQ(picks.behindColour, 0);
    EXPECT_EQ(picks.aheadColour, 6);  // every colour qualifies; passes replace
    // Colours 2 and 4 share the lowest score of 2; the first of them is kept without a draw.
    EXPECT_EQ(picks.bottomColour, 2);
    // The first of the six ahead colours is taken without a draw, and each of the other five needs
    // one to replace it.
    EXPECT_EQ(random.Draws(), 6u);  // leader 1, ahead 5
}

TEST(StrategicRulesTest, TeamMateCountsOnlyForEqualMinimum) {
    // Seats 0 and 2 share a minimum of 1 while seats 1 and 3 stand at 0. Seat 2's next lowest
    // score is 1 against seat 0's 5, so it does not equal the leader and costs no leader draw.
    Position position = WithStandings(
        {{1, 5, 5, 5, 5, 5}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}});
    position.mode = kModeTeam;
    ScriptedRandom random({}, kPass);
    const ColourPicks picks = PickColours(position, random);
    EXPECT_EQ(picks.behindColour, 1);
    EXPECT_EQ(picks.aheadColour, 6);
    EXPECT_EQ(picks.bottomColour, 0);
    EXPECT_EQ(random.Draws(), 7u);  // leader 1, behind 1, ahead 5
}

// Two seats. Seat 0 holds one token of colour indices 0 and 1; the grid has
// the pair (222, 201) next to cell 221 and cell 223.
struct RuleListFixture : ::testing::Test {
    Position Make(int round, std::array<std::int32_t, 6> mine, int colourAt221) {
        GridBuilder b;
        b.Occupied(221, colourAt221).Occupied(223, 2).Empty(222).Empty(201);
        Position position = WithStandings({mine, {2, 2, 2, 2, 2, 2}});
        position.grid = b.grid;
        position.round = round;
        // Summary replaces the whole seat entry, so the scores already given to WithStandings have
        // to be passed again along with the rack.
        position.seats[0] = Summary(mine, {{0, 1}});
        position.seats[1] = Summary({2, 2, 2, 2, 2, 2}, {{2, 3}});
        return position;
    }

    void Expect(const Position& position, int rule, int bonus, const char* name) {
        // The moves and the acceptance data must both stem from the position handed to Choose, so
        // they are built from it here, before the call.
        std::vector<CandidateMove> moves =
            GenerateMoves(position.Self(), position.grid, position.seatCount, position.Cap());
        ASSERT_FALSE(moves.empty()) << name;
        AcceptanceTest acceptance;
        acceptance.Prepare(position, {}, RunTable{});
        ScriptedRandom random({}, kPass);
        StrategicRules rules;
        EXPECT_NE(rules.Choose(position, moves, ColourWeights(position.Self().scores), acceptance,
                               random),
                  nullptr)
            << name;
        // The rule and the bonus colour belong to the latest Choose call, so they are read after
        // it.
        EXPECT_EQ(rules.LastRule(), rule) << name;
        EXPECT_EQ(rules.LastBonusColour(), bonus) << name;
    }
};

TEST_F(RuleListFixture, RulesByRoundAndStanding) {
    // Seat 0 is the weakest: bottom colour 1, behind colour 2 (the passes
    // replace colour 1 by 2), ahead colour 6.
    const std::array<std::int32_t, 6> weakest{0, 1, 9, 9, 9, 9};
    // Seat 0 leads: no bottom or behind colour; the target is seat 1's colour 1.
    const std::array<std::int32_t, 6> leading{3, 3, 9, 9, 9, 9};
    // Rounds 13 and 14 lie on either side of a switch: on the same grid the rule goes from 3 to 1,
    // and the bonus from the behind colour 2 to the bottom colour 1. With colour 3 on cell 221 the
    // grid has no colour 1 left, so the bottom colour counts as closed and rule 3 applies even in
    // round 20.
    Expect(Make(13, weakest, 1), 3, 2, "bottom colour open, round 13");
    Expect(Make(14, weakest, 1), 1, 1, "bottom colour open, round 14");
    Expect(Make(20, weakest, 3), 3, 2, "bottom colour closed, round 20");
    // The same switch for a leading seat: rule 4 in rounds 0 and 13, rule 2 in round 14, without a
    // bonus colour in any of them.
    Expect(Make(0, leading, 1), 4, 0, "target open, round 0");
    Expect(Make(13, leading, 1), 4, 0, "target open, round 13");
    Expect(Make(14, leading, 1), 2, 0, "target open, round 14");
}

}  // namespace
}  // namespace hexalume
