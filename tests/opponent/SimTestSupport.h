/*
 * Carries a rules match over into the simulation and checks that the two still agree, so that a
 * test can play the same moves on both sides. SimOf builds the simulation from a match, SimMoveOf
 * puts a placement into its terms, and MatchDraws feeds it the numbers the match would draw.
 * ExpectSameState then compares the two. Colours are numbered differently on each side: a rules
 * value loses 3 to become a simulation token half and 2 to become a cell value.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "opponent/FastRandom.h"
#include "opponent/SimMatch.h"
#include "rules/Board.h"
#include "rules/Match.h"
#include "rules/Random.h"

namespace hexalume::testing {

// Colour value 5 becomes 2 here. An empty slot gives a default SimToken, which is also what
// ExpectSameState expects of an empty simulated slot.
inline SimToken SimTokenOf(const Token& token) {
    if (!token.IsToken()) {
        return {};
    }
    return {static_cast<std::int8_t>(token.a - 3), static_cast<std::int8_t>(token.b - 3)};
}

inline std::array<std::int32_t, 225> FieldStates(const Board& board) {
    // The array has 225 entries whatever kFieldCount is, so the count must not exceed that;
    // entries past it stay 0.
    std::array<std::int32_t, 225> states{};
    for (int field = 0; field < Board::kFieldCount; ++field) {
        states[static_cast<std::size_t>(field)] = board.StateAt(field);
    }
    return states;
}

// The whole match as a simulation: every rack and the bag in its order.
inline SimMatch SimOf(const Match& match) {
    SimMatch sim;
    sim.SetBoard(FieldStates(match.GetBoard()));
    sim.SetSeats(match.SeatCount(), static_cast<int>(match.Mode()));
    sim.SetTurn(match.CurrentSeat(), match.Round(), match.BonusCounter());
    for (int seat = 0; seat < match.SeatCount(); ++seat) {
        sim.SetScores(seat, match.TrackOf(seat).Scores());
        for (int slot = 0; slot < match.RackOf(seat).Capacity(); ++slot) {
            sim.SetRackSlot(seat, slot, SimTokenOf(match.RackOf(seat).SlotAt(slot)));
        }
    }
    // The order counts: ExpectSameState compares the bags entry by entry, and the same drawn
    // number can mean another token in a bag of another order.
    for (const Token& token : match.Bag().Tokens()) {
        sim.AddToBag(SimTokenOf(token));
    }
    return sim;
}

// Placing `token` from `slot` with half A on `field`, half B in `direction`.
inline SimMove SimMoveOf(int slot, const Token& token, int field, int direction) {
    // The token must be a real one, as its halves are converted without the IsToken check of
    // SimTokenOf. The cells are not checked either: CellOfField can give a negative number, which
    // would go into the move as it is.
    SimMove move;
    move.slot = static_cast<std::int16_t>(slot);
    move.cell1 = static_cast<std::int16_t>(SimMatch::CellOfField(field));
    move.cell2 =
        static_cast<std::int16_t>(SimMatch::CellOfField(Board::Neighbour(field, direction)));
    move.colour1 = static_cast<std::int8_t>(token.a - 3);
    move.colour2 = static_cast<std::int8_t>(token.b - 3);
    return move;
}

// Bag draws from a copy of the match's generator, so that the simulation
// draws the values the match draws next.
class MatchDraws : public DrawSource {
  public:
    explicit MatchDraws(const Random& random) : m_random(random) {}
    std::int32_t Next() override { return m_random.Next(); }

  private:
    // Held by value, so drawing here leaves the match's own generator where it is. Build this
    // before the match makes the draws to be repeated.
    Random m_random;
};

// The simulation holds what the match holds: board, tracks, racks, bag in
// order, seat on turn, round and bonus counter; and what it keeps per cell
// equals what a fresh look at its board finds.
inline void ExpectSameState(const Match& match, const SimMatch& sim, const std::string& where) {
    // The seat count bounds the loops below, so a mismatch ends the check at once. ASSERT leaves
    // this function alone; the calling test runs on.
    ASSERT_EQ(sim.SeatCount(), match.SeatCount()) << where;
    EXPECT_EQ(sim.CurrentSeat(), match.CurrentSeat()) << where;
    EXPECT_EQ(sim.Round(), match.Round()) << where;
    EXPECT_EQ(sim.BonusCounter(), match.BonusCounter()) << where;
    EXPECT_EQ(sim.IsOver(), match.IsMatchOver()) << where;
    for (int field = 0; field < Board::kFieldCount; ++field) {
        const int cell = SimMatch::CellOfField(field);
        const int state = match.GetBoard().StateAt(field);
        if (cell < 0) {
            continue;
        }
        // Board value 5 must show as cell value 3, and whatever is neither free nor a colour must
        // be a wall.
        const int want = state == FieldState::Free ? SimMatch::kFree
                         : IsColourValue(state)    ? state - 2
                                                   : SimMatch::kWall;
        ASSERT_EQ(sim.CellAt(cell), want) << where << ": field " << field;
    }
    for (int seat = 0; seat < match.SeatCount(); ++seat) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(sim.Scores(seat)[static_cast<std::size_t>(c)],
                      match.TrackOf(seat).Scores()[static_cast<std::size_t>(c)])
                << where << ": seat " << seat << " colour " << c;
        }
        for (int slot = 0; slot < match.RackOf(seat).Capacity(); ++slot) {
            EXPECT_EQ(sim.RackSlot(seat, slot), SimTokenOf(match.RackOf(seat).SlotAt(slot)))
                << where << ": seat " << seat << " slot " << slot;
        }
    }
    ASSERT_EQ(sim.BagSize(), match.Bag().Size()) << where;
    for (int i = 0; i < sim.BagSize(); ++i) {
        ASSERT_EQ(sim.BagAt(i), SimTokenOf(match.Bag().At(i))) << where << ": bag entry " << i;
    }
    // Only the board is set on this one, so its pairs, touches and runs come from the board alone
    // and not from the moves that led to it.
    SimMatch fresh;
    fresh.SetBoard(FieldStates(match.GetBoard()));
    EXPECT_EQ(sim.FreePairs(), fresh.FreePairs()) << where;
    for (int cell = 0; cell < SimMatch::kCells; ++cell) {
        if (!fresh.IsFree(cell)) {
            continue;
        }
        ASSERT_EQ(sim.Touches(cell), fresh.Touches(cell)) << where << ": cell " << cell;
        for (int c = 0; c < 6; ++c) {
            ASSERT_EQ(sim.RunAt(cell, c), fresh.RunAt(cell, c))
                << where << ": cell " << cell << " colour " << c;
        }
    }
}

}  // namespace hexalume::testing
