#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimTestSupport.h"
#include "opponent/ComputerOpponent.h"
#include "opponent/RolloutRules.h"
#include "opponent/StrategicRules.h"
#include "rules/Match.h"

namespace hexalume {
namespace {

using testing::SimOf;

// Every position a seeded match of level-3 seats met, as the levels see it
// and as a simulation.
struct Seen {
    Position position;
    SimMatch sim;
};

class SeeingPlayer : public ComputerPlayer {
  public:
    void PlayTurn(Match& match, int levelIndex) override {
        seen.push_back({ComputerOpponent::PositionOf(match), SimOf(match)});
        m_opponent.PlayTurn(match, levelIndex);
    }
    std::vector<Seen> seen;

  private:
    ComputerOpponent m_opponent;
};

std::vector<Seen> PositionsOf(int seats, std::uint32_t seed) {
    SeeingPlayer player;
    Match match(seed);
    for (int seat = 0; seat < seats; ++seat) {
        match.AddSeat();
        match.SetSeatKind(seat, 3);
    }
    match.SetComputerPlayer(&player);
    match.NewMatch();
    for (int polls = 0; !match.IsMatchOver() && polls < 2000; ++polls) {
        match.Poll();
    }
    return std::move(player.seen);
}

SimMove SimMoveOf(const CandidateMove& m) {
    SimMove move;
    move.slot = static_cast<std::int16_t>(m.slot);
    move.cell1 = static_cast<std::int16_t>(SimMatch::CellOfField(FieldOfCell(m.cell1)));
    move.cell2 = static_cast<std::int16_t>(SimMatch::CellOfField(FieldOfCell(m.cell2)));
    move.colour1 = static_cast<std::int8_t>(m.colour1);
    move.colour2 = static_cast<std::int8_t>(m.colour2);
    return move;
}

// The rollouts' rules answer every question of the strongest level's rules
// as the level does, on whole seeded matches: whether a colour is open, its
// liberties before and after each candidate, whether one token could close
// it and which candidates do.
TEST(RolloutRulesTest, AnswerAsTheStrongestLevelsRules) {
    int closable = 0;
    int closing = 0;
    for (const int seats : {2, 3, 4}) {
        for (const std::uint32_t seed : {1u, 2u}) {
            for (const Seen& seen : PositionsOf(seats, seed)) {
                const SearchGrid& grid = seen.position.grid;
                if (grid.opening) {
                    continue;  // the rules run on later rounds' candidates alike
                }
                const std::vector<CandidateMove> moves =
                    GenerateMoves(seen.position.Self(), grid, seats, seen.position.Cap());
                for (int colour = 0; colour < 6; ++colour) {
                    const std::string where = std::to_string(seats) + " seats, seed " +
                                              std::to_string(seed) + ", round " +
                                              std::to_string(seen.position.round) + ", colour " +
                                              std::to_string(colour);
                    const int search = colour + 1;
                    ASSERT_EQ(ColourOpen(seen.sim, colour), !ColourClosed(grid, seats, search))
                        << where;
                    const ColourLiberties liberties(seen.sim, colour);
                    LibertyTrial libertyTrial;
                    libertyTrial.Prepare(grid, seats, search);
                    ASSERT_EQ(liberties.Before(), libertyTrial.Before()) << where;
                    const ColourClosure closure(seen.sim, colour);
                    ClosureTrial closureTrial;
                    closureTrial.Prepare(grid, seats, search);
                    ASSERT_EQ(closure.Closable(), closureTrial.ClosableByOneToken()) << where;
                    closable += closure.Closable() ? 1 : 0;
                    for (const CandidateMove& m : moves) {
                        const SimMove move = SimMoveOf(m);
                        ASSERT_EQ(liberties.After(move), libertyTrial.After(m)) << where;
                        if (closure.Closable()) {
                            ASSERT_EQ(closure.ClosedAfter(move), closureTrial.ClosedAfter(m))
                                << where;
                            closing += closure.ClosedAfter(move) ? 1 : 0;
                        }
                    }
                }
            }
        }
    }
    // The matches did meet colours that one token closes, and such tokens.
    EXPECT_GT(closable, 0);
    EXPECT_GT(closing, 0);
}

// A colour with one liberty whose two free neighbours lie side by side: a
// token there would close it, but it is no pair of the colour's, so the
// levels do not count the colour as closable by one token, nor do the
// rollouts. (Whole matches seldom meet this.)
TEST(RolloutRulesTest, TwoEndsSideBySideAwayFromTheColourAreNotClosable) {
    Board board;
    board.Reset(2);
    std::array<std::int32_t, 225> fields = testing::FieldStates(board);
    const int liberty = 113;
    const int end1 = Board::Neighbour(liberty, Direction::Right);
    const int end2 = Board::Neighbour(liberty, Direction::UpRight);
    for (std::size_t field = 0; field < fields.size(); ++field) {
        if (fields[field] == FieldState::Free) {
            fields[field] = 3;
        }
    }
    fields[112] = 7;
    for (const int field : {liberty, end1, end2}) {
        fields[static_cast<std::size_t>(field)] = FieldState::Free;
    }
    SimMatch sim;
    sim.SetBoard(fields);
    const SearchGrid grid = BuildSearchGrid(fields, false);
    ASSERT_EQ(ColourLiberties(sim, 4).Before(), 1);
    EXPECT_FALSE(ColourClosableByOneToken(grid, 2, 5));
    EXPECT_FALSE(ColourClosure(sim, 4).Closable());
    EXPECT_TRUE(ColourOpen(sim, 4));
}

}  // namespace
}  // namespace hexalume
