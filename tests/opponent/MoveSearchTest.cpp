/*
 * Checks move generation, run and gain counts and the fallback choice on positions small enough to
 * count by hand. Several cases build a grid with GridBuilder, describe a seat's tokens with
 * Summary and compare the generated list, including its order; the ring and opening cases start
 * from a freshly reset board. Grid colours are one above the colour indexes of tokens and gains,
 * so grid colour 4 raises gain entry 3.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "OpponentTestSupport.h"
#include "opponent/MoveSearch.h"

namespace hexalume {
namespace {

using testing::FreshBoardStates;
using testing::GridBuilder;
using testing::ScriptedRandom;
using testing::Summary;

// Cell 221 is the centre; 222 its right neighbour, 220 its left, 200 the
// upper-right neighbour of both 221 and 222.
constexpr int kCentre = 221;
constexpr int kRight = 222;

bool Contains(const std::vector<CellPair>& pairs, int cell) {
    return std::any_of(pairs.begin(), pairs.end(),
                       [cell](const CellPair& p) { return p.cell1 == cell || p.cell2 == cell; });
}

// Six slots, two colour orders and two ways to name the pair make 6 * 2 * 2 = 24. Index 15, for
// example, starts from the right cell, holds slot 15 % 12 / 2 = 1 and, being odd, puts the second
// colour first.
TEST(MoveSearchTest, OneFreePairGivesTwentyFourCandidates) {
    GridBuilder b;
    b.Empty(kCentre).Empty(kRight).Occupied(200, 1);
    const SeatSummary self = Summary({}, {{0, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 5}});
    const std::vector<CandidateMove> moves = GenerateMoves(self, b.grid, 2, 18);
    ASSERT_EQ(moves.size(), 24u);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const CandidateMove& m = moves[i];
        const bool fromCentre = i < 12;
        EXPECT_EQ(m.cell1, fromCentre ? kCentre : kRight) << i;
        EXPECT_EQ(m.cell2, fromCentre ? kRight : kCentre) << i;
        EXPECT_EQ(m.slot, static_cast<int>(i % 12 / 2)) << i;
        const auto slot = static_cast<std::size_t>(m.slot);
        const bool aFirst = i % 2 == 0;
        EXPECT_EQ(m.colour1, aFirst ? self.firstColours[slot] : self.secondColours[slot]) << i;
        EXPECT_EQ(m.colour2, aFirst ? self.secondColours[slot] : self.firstColours[slot]) << i;
    }
}

TEST(MoveSearchTest, EmptySlotsAndUntouchedPairsGiveNothing) {
    GridBuilder b;
    b.Empty(kCentre).Empty(kRight);  // no coloured cell near
    EXPECT_TRUE(GenerateMoves(Summary({}, {{0, 1}}), b.grid, 2, 18).empty());
    b.Occupied(200, 1);
    // Cell 200 now touches the pair, so only the lack of tokens keeps the list empty.
    EXPECT_TRUE(GenerateMoves(Summary({}, {}), b.grid, 2, 18).empty());
}

TEST(MoveSearchTest, GainsAreCappedByTheTrackMaximum) {
    struct Case {
        int cap;
        int gain;
    };
    // Four cells in line would raise colour index 2 from 17 to 21: a cap of 18 leaves a gain of 1,
    // a cap of 36 the full 4.
    const Case cases[] = {{18, 1}, {36, 4}};
    GridBuilder b;
    b.Empty(kCentre).Empty(kRight).Line(kCentre, 5, 4, 3);
    const SeatSummary self = Summary({0, 0, 17, 0, 0, 0}, {{2, 0}});
    for (const Case& c : cases) {
        const std::vector<CandidateMove> moves = GenerateMoves(self, b.grid, 2, c.cap);
        ASSERT_EQ(moves.size(), 4u);
        EXPECT_EQ(moves[0].cell1, kCentre);
        EXPECT_EQ(moves[0].colour1, 2);
        EXPECT_EQ(moves[0].gains, (Gains{0, 0, c.gain, 0, 0, 0})) << "cap " << c.cap;
    }
}

// Two cells run on from the centre and one from the right cell, so index 3 gains 2 + 1 = 3 in a
// single entry.
TEST(MoveSearchTest, OneColourTokenAddsBothHalves) {
    GridBuilder b;
    b.Empty(kCentre).Empty(kRight).Line(kCentre, 5, 2, 4).Line(kRight, 2, 1, 4);
    const std::vector<CandidateMove> moves = GenerateMoves(Summary({}, {{3, 3}}), b.grid, 2, 18);
    ASSERT_EQ(moves.size(), 4u);
    for (const CandidateMove& m : moves) {
        EXPECT_EQ(m.gains, (Gains{0, 0, 0, 3, 0, 0}));
    }
    // Both orders of a one-colour token are listed, although they are the same move.
    EXPECT_EQ(moves[0].colour1, moves[1].colour1);
}

TEST(MoveSearchTest, RunLengthCountsOnlyOccupiedCellsAwayFromThePartner) {
    GridBuilder b;
    b.Empty(kCentre, kCellRing0).Empty(220).Occupied(219, 4).Line(kCentre, 0, 2, 4);
    b.grid.colours[kCentre] = 4;
    b.grid.colours[220] = 4;  // a trial colour on an empty cell ends the line
    b.Occupied(kRight, 4).Occupied(223, 4);
    // The right cell is the partner, so that direction adds nothing, and the empty cell 220 cuts
    // off 219 behind it; only the two cells in direction 0 count.
    EXPECT_EQ(RunLength(b.grid, kCentre, kRight), 2);
    // With 242 as the partner the right-hand line counts as well: 222 and 223 add 2 to the 2 of
    // direction 0.
    EXPECT_EQ(PlacementGains(b.grid, kCentre, 242), (Gains{0, 0, 0, 4, 0, 0}));
}

TEST(MoveSearchTest, OpeningNeedsAnUntouchedStartField) {
    auto states = FreshBoardStates(2);
    // A token half next to the start field of direction 0 (column 5, row 2).
    states[6 + 2 * 15] = 5;
    const SearchGrid opening = BuildSearchGrid(states, true);
    std::vector<CellPair> pairs;
    GeneratePlacements(opening, 2, pairs);
    ASSERT_FALSE(pairs.empty());
    const int touchedStart = CellOfField(5, 2);
    const int openStart = CellOfField(10, 2);
    bool nearOpen = false;
    for (const CellPair& pair : pairs) {
        for (int d = 0; d < 6; ++d) {
            EXPECT_NE(NeighbourCell(pair.cell1, d), touchedStart);
            EXPECT_NE(NeighbourCell(pair.cell2, d), touchedStart);
            // Looking at cell1 alone is enough, because a free pair is listed once from each end.
            nearOpen = nearOpen || NeighbourCell(pair.cell1, d) == openStart;
        }
    }
    EXPECT_TRUE(nearOpen);

    // From round 1 on the touched start field and the token half count too.
    const SearchGrid later = BuildSearchGrid(states, false);
    GeneratePlacements(later, 2, pairs);
    EXPECT_TRUE(Contains(pairs, CellOfField(7, 2)));
    EXPECT_FALSE(Contains(pairs, kCentre));
}

// Two seats must keep to ring 0; a third seat already opens cells of another kind.
TEST(MoveSearchTest, OuterRingsOnlyWithMoreSeats) {
    const SearchGrid grid = BuildSearchGrid(FreshBoardStates(2), false);
    struct Case {
        int seats;
        bool outer;
    };
    for (const Case& c : {Case{2, false}, Case{3, true}, Case{4, true}}) {
        std::vector<CellPair> pairs;
        GeneratePlacements(grid, c.seats, pairs);
        const bool outer = std::any_of(pairs.begin(), pairs.end(), [&grid](const CellPair& p) {
            return grid.kinds[static_cast<std::size_t>(p.cell1)] != kCellRing0 ||
                   grid.kinds[static_cast<std::size_t>(p.cell2)] != kCellRing0;
        });
        EXPECT_EQ(outer, c.outer) << c.seats << " seats";
    }
}

TEST(MoveSearchTest, FallbackMoveDraws) {
    struct Case {
        const char* name;
        std::vector<int> totals;  // gain per candidate
        std::vector<std::int32_t> script;
        int chosen;
        std::uint64_t draws;
    };
    // A script value is reduced modulo the number of candidates: 4 % 3 = 1 hits at once, while 3 %
    // 3 = 0 misses first. Without gains all three tries fail and a fourth draw, 5 % 3 = 2,
    // decides.
    const Case cases[] = {
        {"single candidate", {0}, {}, 0, 0},
        {"first try hits", {0, 5, 0}, {4}, 1, 1},
        {"second try hits", {0, 5, 0}, {3, 1}, 1, 2},
        {"no gain anywhere", {0, 0, 0}, {0, 1, 2, 5}, 2, 4},
    };
    for (const Case& c : cases) {
        std::vector<CandidateMove> moves(c.totals.size());
        for (std::size_t i = 0; i < moves.size(); ++i) {
            moves[i].gains[0] = c.totals[i];
        }
        ScriptedRandom random(c.script);
        EXPECT_EQ(FallbackMove(moves, random), c.chosen) << c.name;
        EXPECT_EQ(random.Draws(), c.draws) << c.name;
    }
    ScriptedRandom random({});
    // An empty list gives -1 and must not use up a draw.
    EXPECT_EQ(FallbackMove({}, random), -1);
    EXPECT_EQ(random.Draws(), 0u);
}

}  // namespace
}  // namespace hexalume
