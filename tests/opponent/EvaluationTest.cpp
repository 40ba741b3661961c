/*
 * Checks the scoring and selection steps of a decision one at a time, on hand-made candidates and
 * small grids. Weights turn a seat's scores into colour values, MoveValue applies them to a move's
 * gains, and the selection functions walk the candidates and settle ties and acceptance by random
 * draws. ScriptedRandom supplies those draws, so most selection tests fix both the chosen move and
 * the number of draws. An AcceptanceTest has to be prepared for a position before it is asked
 * about a move.
 */
#include <gtest/gtest.h>

#include "OpponentTestSupport.h"
#include "opponent/Evaluation.h"

namespace hexalume {
namespace {

using testing::GridBuilder;
using testing::ScriptedRandom;
using testing::Summary;

CandidateMove WithGains(Gains gains) {
    CandidateMove move;
    move.gains = gains;
    return move;
}

// r mod 101 of these: kPass passes every Chance, kFail fails every Chance
// below 1, kHalf passes 0.5 and 0.75 but not 0.2.
constexpr std::int32_t kPass = 100;
constexpr std::int32_t kFail = 0;
constexpr std::int32_t kHalf = 60;

TEST(EvaluationTest, ColourWeights) {
    EXPECT_EQ(ColourWeights({0, 5, 18, 7, 12, 1}), (Weights{20, 4, 0, 2, 1, 12}));
    // Indexed by score. The weight falls from 20 to 1 by score 8 and is 0 at 18 alone; from 19 on
    // it is 1 again.
    const int expected[37] = {20, 12, 8, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
                              1,  1,  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int s = 0; s <= 36; ++s) {
        EXPECT_EQ(ColourWeight(s), expected[s]) << s;
    }
}

TEST(EvaluationTest, MoveValueWithBonusColour) {
    struct Case {
        Gains gains;
        Weights weights;
        int bonus;
        int value;
    };
    // The value sums gain x weight, with the bonus colour's share taken 1.75 times and the
    // fraction dropped. The last case is 2 x 20 + 1 x 12 + 1 x 4 x 1.75 = 59. A weight of 0 stays
    // 0 even for the bonus colour.
    const Case cases[] = {
        {{0, 3, 0, 0, 0, 0}, {1, 5, 1, 1, 1, 1}, 1, 26},   // 15 x 1.75 = 26.25
        {{0, 3, 0, 0, 0, 0}, {1, 5, 1, 1, 1, 1}, -1, 15},  // no bonus colour
        {{0, 3, 0, 0, 0, 0}, {1, 5, 1, 1, 1, 1}, 2, 15},   // bonus elsewhere
        {{1, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, 0, 1},    // 1.75 truncated
        {{0, 0, 4, 0, 0, 0}, {20, 12, 0, 6, 5, 4}, 2, 0},  // only in a colour at 18
        {{2, 1, 0, 0, 0, 1}, {20, 12, 8, 6, 5, 4}, 5, 59},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveValue(WithGains(c.gains), c.weights, c.bonus), c.value);
    }
}

// A normal two-seat match: every acceptance passes after one draw.
struct SelectBestFixture : ::testing::Test {
    Position position;
    AcceptanceTest acceptance;
    const Weights weights{1, 1, 1, 1, 1, 1};

    void SetUp() override {
        position.seatCount = 2;
        // Empty pairs and runs are enough, since outside a team match the acceptance does not
        // depend on any opponent's spot.
        acceptance.Prepare(position, {}, RunTable{});
    }
};

TEST_F(SelectBestFixture, DrawsPerCandidate) {
    struct Case {
        const char* name;
        std::vector<int> values;
        std::vector<std::int32_t> script;
        int chosen;
        std::uint64_t draws;
    };
    // In "later tie wins" the first 3 beats the start value 0 and takes two draws; the second 3
    // ties, 60 passes 0.5 and its acceptance makes four. In "later tie loses" the third draw
    // refuses the tie and the 2 costs nothing. In "tie refused" no candidate gets through, and the
    // first is returned rather than null.
    const Case cases[] = {
        // 0 ties the start value: Chance(0.5), then the acceptance draw.
        {"tie taken", {0}, {kHalf, kFail}, 0, 2},
        {"tie refused", {0, 0}, {kFail, kFail}, 0, 2},
        // Improvement: Chance(1) and acceptance; worse: nothing drawn.
        {"improve then worse", {3, 1}, {kFail, kFail}, 0, 2},
        {"later tie wins", {3, 3}, {kFail, kFail, kHalf, kFail}, 1, 4},
        {"later tie loses", {3, 3, 2}, {kFail, kFail, kFail}, 0, 3},
        {"improvement from refused tie", {0, 2}, {kFail, kFail, kFail}, 1, 3},
    };
    for (const Case& c : cases) {
        std::vector<CandidateMove> moves;
        for (int v : c.values) {
            moves.push_back(WithGains({v, 0, 0, 0, 0, 0}));
        }
        ScriptedRandom random(c.script);
        const CandidateMove* best = SelectBest(moves, -1, weights, acceptance, random);
        ASSERT_NE(best, nullptr) << c.name;
        EXPECT_EQ(best - moves.data(), c.chosen) << c.name;
        EXPECT_EQ(random.Draws(), c.draws) << c.name;
    }
    ScriptedRandom random({});
    EXPECT_EQ(SelectBest({}, -1, weights, acceptance, random), nullptr);
    EXPECT_EQ(random.Draws(), 0u);
}

TEST(EvaluationTest, OutsideTeamMatchesEveryAcceptanceDrawsAndPasses) {
    struct Case {
        int seats;
        int mode;
    };
    for (const Case& c :
         {Case{1, kModeSolo}, Case{2, kModeNormal}, Case{3, kModeNormal}, Case{4, kModeNormal}}) {
        Position position;
        position.seatCount = c.seats;
        position.mode = c.mode;
        AcceptanceTest acceptance;
        acceptance.Prepare(position, {}, RunTable{});
        // A draw of 0 passes only at a probability of 1 or more, so this shows that the draw is
        // made although it cannot refuse.
        ScriptedRandom random({kFail});
        EXPECT_TRUE(acceptance.Accept(CandidateMove{}, random)) << c.seats << " seats";
        EXPECT_EQ(random.Draws(), 1u);
    }
}

// Team match, seat 0 deciding: opponents 1 and 3. Opponent 1's best spot is
// the pair (221, 222) next to a line of its weakest colour.
struct TeamAcceptanceFixture : ::testing::Test {
    Position position;
    std::vector<CellPair> pairs;
    RunTable runs;
    AcceptanceTest acceptance;

    void SetUp() override {
        GridBuilder b;
        // Four empty cells in a row, with a line of two in grid colour 1, which is colour index 0,
        // leading away from cell 221.
        b.Empty(221).Empty(222).Empty(223).Empty(224).Line(221, 0, 2, 1);
        b.Occupied(202, 2);
        position.grid = b.grid;
        position.seatCount = 4;
        position.mode = kModeTeam;
        position.seat = 0;
        // Opponent 1 has score 0 in colour 0, so its weight is 20 and the line of two is worth 40.
        // Opponent 3 holds colours 4 and 5, which have no line here.
        position.seats[1] = Summary({0, 9, 9, 9, 9, 9}, {{0, 1}});
        position.seats[3] = Summary({9, 9, 9, 9, 9, 9}, {{4, 5}});
        GeneratePlacements(position.grid, 4, pairs);
        // Pairs and runs are derived from the grid, so both must be built after it is complete and
        // before Prepare takes them.
        runs.Build(position.grid, 4);
        acceptance.Prepare(position, pairs, runs);
    }

    CandidateMove On(int cell1, int cell2) const {
        CandidateMove move;
        move.cell1 = cell1;
        move.cell2 = cell2;
        return move;
    }
};

TEST_F(TeamAcceptanceFixture, SpoilingTheBestSpotPasses) {
    // p = 2/3 without a spoilt spot: 20 fails, 33 passes.
    struct Case {
        const char* name;
        int cell1, cell2;
        bool accepted;
    };
    // Sharing one cell is enough to spoil the spot: (222, 223) covers 222, while (223, 224)
    // touches neither cell of it.
    const Case cases[] = {
        {"covers the best spot", 221, 222, true},
        {"covers one of its cells", 222, 223, true},
        {"elsewhere", 223, 224, false},
    };
    for (const Case& c : cases) {
        ScriptedRandom random({20});
        EXPECT_EQ(acceptance.Accept(On(c.cell1, c.cell2), random), c.accepted) << c.name;
        EXPECT_EQ(random.Draws(), 1u) << c.name;
    }
    ScriptedRandom random({33});
    EXPECT_TRUE(acceptance.Accept(On(223, 224), random));
}

TEST(EvaluationTest, OpponentPotentialIsTheBestWeightedPlacement) {
    GridBuilder b;
    b.Empty(221).Empty(222).Line(221, 0, 2, 1).Line(222, 2, 1, 2);
    std::vector<CellPair> pairs;
    GeneratePlacements(b.grid, 2, pairs);
    // The token {1, 0} reaches 40 + 12 = 52 only when turned so that colour 0 lies on 221 and
    // colour 1 on 222. The token {3, 4} extends neither line and gives 0.
    RunTable runs;
    runs.Build(b.grid, 2);
    // Colour 0 weight 20 x 2 on 221, colour 1 weight 12 x 1 on 222.
    EXPECT_EQ(OpponentPotential(Summary({0, 1, 9, 9, 9, 9}, {{1, 0}}), pairs, runs), 52);
    EXPECT_EQ(OpponentPotential(Summary({0, 1, 9, 9, 9, 9}, {{3, 4}}), pairs, runs), 0);
}

TEST(EvaluationTest, LowestFirst) {
    struct Case {
        const char* name;
        std::vector<Gains> gains;
        std::vector<int> lowest;
        std::vector<std::int32_t> script;
        int chosen;  // -1: none
        std::uint64_t draws;
    };
    // Gains in the lowest colours are compared first, starting from 0, and the total gain decides
    // between equals. In the last case the sums are 1 and then 2, two improvements with a draw
    // each; if only colour 0 counted, the second move would tie and win on its larger total
    // without a draw.
    const Case cases[] = {
        {"larger total taken without a draw", {{0, 1, 0, 0, 0, 0}}, {0}, {}, 0, 0},
        {"equal totals draw 0.5", {{0, 0, 0, 0, 0, 0}}, {0}, {kFail}, -1, 1},
        {"smaller total skipped", {{0, 2, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}}, {0}, {}, 0, 0},
        {"improvement needs 0.2", {{1, 0, 0, 0, 0, 0}}, {0}, {kHalf}, -1, 1},
        {"improvement passes", {{1, 0, 0, 0, 0, 0}}, {0}, {kPass}, 0, 1},
        {"two lowest colours add",
         {{1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}},
         {0, 1},
         {kPass, kPass},
         1,
         2},
    };
    for (const Case& c : cases) {
        std::vector<CandidateMove> moves;
        for (const Gains& g : c.gains) {
            moves.push_back(WithGains(g));
        }
        ScriptedRandom random(c.script);
        const CandidateMove* best = LowestFirst(moves, c.lowest, random);
        EXPECT_EQ(best == nullptr ? -1 : best - moves.data(), c.chosen) << c.name;
        EXPECT_EQ(random.Draws(), c.draws) << c.name;
    }
}

TEST(EvaluationTest, TotalFirstKeepsTheFirstWithoutPasses) {
    std::vector<CandidateMove> moves = {WithGains({0, 0, 0, 0, 0, 0}),
                                        WithGains({2, 0, 0, 0, 0, 0})};
    // Both candidates are refused, yet the first is returned, where LowestFirst returns null after
    // a refusal.
    ScriptedRandom refuse({kFail, kFail});
    EXPECT_EQ(TotalFirst(moves, refuse), &moves[0]);
    EXPECT_EQ(refuse.Draws(), 2u);
    ScriptedRandom pass({kPass, kPass});
    EXPECT_EQ(TotalFirst(moves, pass), &moves[1]);
}

TEST(EvaluationTest, BonusFirstPrefersCompletingMoves) {
    struct Case {
        const char* name;
        int score;
        int gain;
        bool completes;
    };
    // A move completes a colour when it lifts the score from below 18 to at least 18: 16 + 2 does,
    // 10 + 7 stops at 17, and a colour already at 18 no longer counts.
    const Case cases[] = {
        {"16 to 18", 16, 2, true}, {"18 to 20", 18, 2, false}, {"10 to 17", 10, 7, false}};
    for (const Case& c : cases) {
        // TotalFirst (k = 2) over R takes R's only move on a pass.
        std::vector<CandidateMove> moves = {WithGains({0, 0, 0, 0, 0, 9}),
                                            WithGains({c.gain, 0, 0, 0, 0, 0})};
        std::vector<CandidateMove> scratch;
        ScriptedRandom random({1, kPass, kPass});
        // The other move brings colour 5 only to 5 + 9 = 14, so it completes nothing, but its
        // total of 9 is the larger. It therefore wins whenever no completing move narrows the
        // list, and gains[0] is then 0.
        const std::array<std::int32_t, 6> scores{c.score, 5, 5, 5, 5, 5};
        const std::vector<int> lowest = LowestColours(scores);
        const CandidateMove* best = BonusFirst(moves, lowest, scores, random, scratch);
        ASSERT_NE(best, nullptr) << c.name;
        EXPECT_EQ(best->gains[0], c.completes ? c.gain : 0) << c.name;
        EXPECT_EQ(scratch.size(), c.completes ? 1u : 0u) << c.name;
    }
}

}  // namespace
}  // namespace hexalume
