/*
 * Checks what a match accepts, changes or refuses when it loads a saved record, and how play goes
 * on afterwards. The pattern is to start a match, take its state as a record, spoil or age a few
 * fields, load it back and read the match through its public getters. Records are edited directly,
 * so a test can reach positions that would take a long match to play out. All tests share the
 * fixture's match and storage, so a loop that changes the number of seats clears the seats first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "FakeListeners.h"
#include "rules/Match.h"
#include "rules/SavedGame.h"
#include "rules/SavedGameCheck.h"

namespace hexalume {
namespace {

using fakes::MatchFixture;

constexpr int kMaxInt = std::numeric_limits<int>::max();

// The field next to start field `direction` on its way to the centre, and
// the one after it: a token there touches that start field.
int TowardsCentre(int direction, int steps) {
    // A default Board serves here for geometry alone: it names the start fields and walks between
    // fields, and no match state is read. With `steps` 1 and 2 the walk gives the two fields a
    // token would cover.
    const Board board;
    return Board::Walk(board.StartField(direction), OppositeDirection(direction), steps);
}

// Lays a token on the two fields next to start field `direction`.
void TouchStartField(SavedGameRecord& r, int direction) {
    // The two halves are written straight into the record, so no turn is counted and no score
    // changes. What matters is that both fields are taken, not which values they hold.
    r.fields[static_cast<std::size_t>(TowardsCentre(direction, 1))] = 3;
    r.fields[static_cast<std::size_t>(TowardsCentre(direction, 2))] = 4;
}

// Every free field taken except those listed.
void FillBoardExcept(SavedGameRecord& r, const std::vector<int>& keep) {
    // Only free fields are overwritten, so a field in another state keeps it. The listed fields
    // are freed afterwards whatever they held, so `keep` must name fields that belong to the
    // playing area.
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
        if (r.fields[i] == FieldState::Free) {
            r.fields[i] = 6;
        }
    }
    for (const int field : keep) {
        r.fields[static_cast<std::size_t>(field)] = FieldState::Free;
    }
}

class MatchLoadTest : public MatchFixture {
  protected:
    bool Loads(const SavedGameRecord& record) { return match.Load(record, false); }

    // Polls until the match waits for a person or ends, at most `limit` times.
    void PollComputers(int limit) {
        // Only the end of the match is tested here, so when a person is on turn it is `limit` that
        // stops the loop.
        for (int i = 0; i < limit && !match.IsMatchOver(); ++i) {
            match.Poll();
        }
    }
};

TEST_F(MatchLoadTest, AnyUndoCounterLoadsAndNoSnapshotIsWrittenBeyondTheManagedOnes) {
    Start({0, 0});
    // Each pass saves the match the previous pass loaded and overrides only the counter, so a
    // refusal can come only from that value.
    for (const int counter : {84, 85, 1000, kMaxInt}) {
        SavedGameRecord record = Record();
        record.undoCounter = counter;
        // Emptying the store first means that the snapshot checks below see only what this load
        // and the undo attempt leave behind.
        storage->DeleteSnapshots();
        ASSERT_TRUE(match.Load(record, false)) << counter;
        // The turn end during the load turns 84 into 85 and 1000 into 1001. The largest int has no
        // successor, so the counter is expected at kUndoSnapshotCount + 2 instead of overflowing.
        EXPECT_EQ(match.UndoCounter(), counter == kMaxInt ? kUndoSnapshotCount + 2 : counter + 1)
            << counter << ": every turn end moves the counter on";
        EXPECT_FALSE(match.Undo()) << counter;
        EXPECT_LE(storage->snapshots.size(), 1u) << counter;
        for (const auto& [number, snapshot] : storage->snapshots) {
            EXPECT_LT(number, kUndoSnapshotCount) << counter;
        }
    }
    // Every load counts a turn end: a late match saved and loaded again and
    // again stays loadable.
    SavedGameRecord record = Record();
    // Each cycle loads what the one before saved, so the five loads give 83, 84, 85, 86 and 87.
    record.undoCounter = 82;
    for (int cycle = 0; cycle < 5; ++cycle) {
        ASSERT_TRUE(match.Load(record, false)) << cycle;
        record = Record();
    }
    EXPECT_EQ(match.UndoCounter(), 87);
    // The record is otherwise one the match has just saved, so the negative counter alone makes it
    // unloadable.
    record.undoCounter = -1;
    EXPECT_FALSE(Loads(record));
}

TEST_F(MatchLoadTest, LoadedMatchWhoseEndConditionHoldsIsOver) {
    // A row pairs the turn end stored in the record with the end the loaded match must report. The
    // two can differ: a stored bonus turn or exchange offer must still give way to an end
    // condition that already holds on the board or the tracks.
    struct Case {
        const char* what;
        bool team;
        TurnEnd stored;
        void (*edit)(SavedGameRecord&);
        MatchEnd end;
    };
    const Case cases[] = {
        {"board full, bonus turn",
         false,
         TurnEnd::BonusTurn,
         [](SavedGameRecord& r) { FillBoardExcept(r, {112}); },
         {MatchEndReason::NoRoom, 0}},
        {"board full, exchange offered",
         false,
         TurnEnd::ExchangeOffered,
         [](SavedGameRecord& r) { FillBoardExcept(r, {}); },
         {MatchEndReason::NoRoom, 0}},
        {"a track complete",
         false,
         TurnEnd::Normal,
         [](SavedGameRecord& r) { r.seats[1].scores.fill(18); },
         {MatchEndReason::AllColours, 1}},
        {"a team complete",
         true,
         TurnEnd::BonusTurn,
         [](SavedGameRecord& r) {
             // Both partners, seats 1 and 3, need their scores filled, and to 36 rather than the
             // 18 that completes the track of a seat playing alone.
             r.seats[1].scores.fill(36);
             r.seats[3].scores.fill(36);
         },
         {MatchEndReason::AllColours, 1}},
        {"finished with room and no track complete: by time",
         false,
         TurnEnd::MatchOver,
         [](SavedGameRecord& r) {
             // One score of 3 keeps the track incomplete and the board still has room, so running
             // out of time is the only end left to explain the stored MatchOver. No winner is
             // expected, hence -1.
             r.seats[0].scores.fill(18);
             r.seats[0].scores[2] = 3;
         },
         {MatchEndReason::Time, -1}},
    };
    for (const Case& c : cases) {
        // Cases differ in seat count, two or four, so the seats of the previous case have to go
        // before Start adds new ones.
        match.RemoveAllSeats();
        Start(c.team ? std::vector<int>{1, 1, 1, 1} : std::vector<int>{1, 1}, c.team);
        SavedGameRecord record = Record();
        record.round = 20;
        record.lastTurnEnd = static_cast<std::int32_t>(c.stored);
        // The counter is set along with the stored turn end, so a bonus turn case really owes a
        // turn and the others owe none.
        record.bonusCounter = c.stored == TurnEnd::BonusTurn ? 1 : 0;
        c.edit(record);
        ASSERT_TRUE(Loads(record)) << c.what;
        EXPECT_TRUE(match.IsMatchOver()) << c.what;
        EXPECT_EQ(match.End(), c.end) << c.what;
        EXPECT_EQ(match.EndedByTime(), c.end.reason == MatchEndReason::Time) << c.what;
        const Board before = match.GetBoard();
        PollComputers(3);
        for (int field = 0; field < Board::kFieldCount; ++field) {
            ASSERT_EQ(match.GetBoard().StateAt(field), before.StateAt(field)) << c.what;
        }
    }
}

TEST_F(MatchLoadTest, SeatsThatCouldNotActAndBagsThatRunDryAreRefused) {
    Start({0, 1});
    // Every case edits its own copy of this record, so neither an earlier edit nor an earlier
    // successful load carries over.
    const SavedGameRecord fresh = Record();
    struct Case {
        const char* what;
        void (*edit)(SavedGameRecord&);
        bool loads;
    };
    // A new board has 85 free fields, room for 42 more placements.
    const Case cases[] = {
        {"seat on turn without a token",
         [](SavedGameRecord& r) {
             r.round = 1;
             // All six slots are emptied, which leaves the seat on turn with nothing to place.
             r.seats[0].slots.assign(6, Token{});
         },
         false},
        {"seat on turn at a bonus turn without a token",
         [](SavedGameRecord& r) {
             r.round = 1;
             r.lastTurnEnd = 1;
             r.bonusCounter = 2;
             r.seats[0].slots.assign(6, Token{});
         },
         false},
        {"other seat without a token",
         [](SavedGameRecord& r) {
             r.round = 1;
             r.seats[1].slots.assign(6, Token{});
         },
         false},
        {"other seat with one token",
         [](SavedGameRecord& r) {
             r.round = 1;
             r.seats[1].slots.assign(6, Token{});
             r.seats[1].slots[3] = {4, 7};
             // One token is enough for a seat that is not on turn. Its five empty slots must be
             // refilled on top of the 42 placements, so 47 is the smallest bag that loads.
             r.bag.resize(47);
         },
         true},
        {"bag for every placement left", [](SavedGameRecord& r) { r.bag.resize(42); }, true},
        {"bag one token short", [](SavedGameRecord& r) { r.bag.resize(41); }, false},
        {"bag short of the empty slots too",
         [](SavedGameRecord& r) {
             // One empty slot raises the need to 43 tokens, so the 42 that sufficed with full
             // racks are now one short.
             r.seats[1].slots[0] = {};
             r.bag.resize(42);
         },
         false},
        {"empty bag, match over",
         [](SavedGameRecord& r) {
             // A finished match draws nothing more, so the bag rule does not apply to it.
             r.bag.clear();
             r.lastTurnEnd = 3;
         },
         true},
    };
    for (const Case& c : cases) {
        SavedGameRecord record = fresh;
        c.edit(record);
        EXPECT_EQ(Loads(record), c.loads) << c.what;
    }
}

TEST_F(MatchLoadTest, BonusTurnsTheRackCannotCoverLapse) {
    Start({1, 1});
    Edit([](SavedGameRecord& r) {
        r.round = 1;
        r.lastTurnEnd = static_cast<std::int32_t>(TurnEnd::BonusTurn);
        // Four turns are owed but the rack holds a single token. The first turn uses it up, and
        // the others must be dropped rather than leave the seat on turn with an empty rack.
        r.bonusCounter = 4;
        r.seats[0].slots.assign(6, Token{});
        r.seats[0].slots[2] = {5, 6};
    });
    match.Poll();
    EXPECT_EQ(match.CurrentSeat(), 1) << "the owed turns lapse with the last token";
    EXPECT_EQ(match.BonusCounter(), 0);
    EXPECT_EQ(match.RackOf(0).TokenCount(), 6) << "the turn ended as turns do: a full rack";
    PollComputers(400);
    EXPECT_TRUE(match.IsMatchOver());
}

TEST_F(MatchLoadTest, FirstRoundWithoutAnOpenStartFieldTakesTheGeneralRule) {
    Start({0, 0, 0, 0});
    // Round 0 with seats 2 and 3 still to place and one start field left.
    Edit([](SavedGameRecord& r) {
        // Directions 0 to 4 lose their start fields, so direction 5 is the only one left open, as
        // the assertion below confirms.
        for (int direction = 0; direction < 5; ++direction) {
            TouchStartField(r, direction);
        }
        r.currentSeat = 2;
    });
    ASSERT_EQ(match.GetBoard().OpenStartFieldCount(), 1);
    const int farField = 112;  // the centre touches no start field
    EXPECT_FALSE(match.CanPlaceToken(farField, Direction::Right)) << "a start field is left";
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(TowardsCentre(5, 1), Direction::UpRight));
    // The placement may end in an exchange offer, which would keep seat 2 on turn. Declining it
    // brings seat 3 on turn either way.
    if (match.LastTurnEnd() == TurnEnd::ExchangeOffered) {
        match.AnswerExchange(false);
    }
    ASSERT_EQ(match.CurrentSeat(), 3);
    ASSERT_EQ(match.GetBoard().OpenStartFieldCount(), 0);
    EXPECT_TRUE(match.CanPlaceToken(farField, Direction::Right)) << "seat 3 is not stuck";
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.SubmitMove(farField, Direction::Right));
    // Seat 3 is the last of four, so its move completes round 0.
    EXPECT_EQ(match.Round(), 1);
}

TEST_F(MatchLoadTest, PlayingRadiusMustBelongToTheSeatCount) {
    Start({0, 0, 0});
    const SavedGameRecord threeSeats = Record();
    match.RemoveAllSeats();
    Start({0, 0});
    SavedGameRecord record = Record();
    // Fields and radius are taken over together, so the two agree with each other and only the
    // number of seats contradicts them.
    record.fields = threeSeats.fields;
    record.playingRadius = threeSeats.playingRadius;
    EXPECT_FALSE(Loads(record)) << "radius 6 with two seats";

    SavedGameRecord small = threeSeats;
    // This is taken after a refused load and relies on the two-seat match still being in place.
    const SavedGameRecord twoSeats = Record();
    small.fields = twoSeats.fields;
    small.playingRadius = twoSeats.playingRadius;
    EXPECT_FALSE(Loads(small)) << "radius 5 with three seats";
    // The untouched record loads although the match now has two seats, so what counts is the
    // record's own seat count.
    EXPECT_TRUE(Loads(threeSeats));
}

TEST_F(MatchLoadTest, RoundsNoMatchCanReachAreRefused) {
    // Rounds of exchanges alone place nothing, so a match can pass the round of
    // its most placements (42, 60 or 81) and its save must load again.
    for (const std::vector<int>& kinds : {std::vector<int>{0}, {0, 0}, {0, 0, 0}, {0, 0, 0, 0}}) {
        match.RemoveAllSeats();
        Start(kinds);
        SavedGameRecord record = Record();
        // The rounds tried are one past the most placements, the limit itself, one past the limit
        // and the largest int. For two seats the first is 43, which must still load.
        for (const int round : {MostPlacements(static_cast<int>(kinds.size())) + 1, kMostRounds,
                                kMostRounds + 1, kMaxInt}) {
            record.round = round;
            EXPECT_EQ(Loads(record), round <= kMostRounds)
                << kinds.size() << " seats, round " << round;
        }
    }
}

// A match loaded at the last round a record may hold plays on there: its
// round count stays put, so what it saves loads again.
TEST_F(MatchLoadTest, AMatchAtTheRoundLimitStaysThereAndSavesWhatItLoads) {
    Start({0, 0});
    SavedGameRecord record = Record();
    record.round = kMostRounds;
    ASSERT_TRUE(Loads(record));
    // Four passes by two seats complete two rounds, so without the cap the count would end at
    // kMostRounds + 2 and the save would be refused.
    for (int turn = 0; turn < 4; ++turn) {
        match.PassTurn();
    }
    EXPECT_EQ(match.Round(), kMostRounds);
    EXPECT_TRUE(Loads(Record()));
}

TEST_F(MatchLoadTest, BonusCounterOutsideItsRangeLoadsAsZero) {
    Start({0, 0});
    // Values from 0 to 5 are kept as stored. Anything outside, such as 6 or -1, becomes 0 and the
    // record still loads, unlike a bad undo counter or round.
    const std::pair<std::int32_t, int> cases[] = {{0, 0}, {3, 3},  {5, 5},
                                                  {6, 0}, {-1, 0}, {1 << 30, 0}};
    for (const auto& [stored, loaded] : cases) {
        SavedGameRecord record = Record();
        record.round = 1;
        record.lastTurnEnd = static_cast<std::int32_t>(TurnEnd::BonusTurn);
        record.bonusCounter = stored;
        ASSERT_TRUE(Loads(record)) << stored;
        EXPECT_EQ(match.BonusCounter(), loaded) << stored;
    }
}

TEST_F(MatchLoadTest, ExchangeOfferedToAPersonIsKeptForTheirAnswer) {
    Start({0, 1});
    SavedGameRecord record = Record();
    record.round = 1;
    record.lastTurnEnd = static_cast<std::int32_t>(TurnEnd::ExchangeOffered);
    // The empty slot is the one the placement before the offer would have left. The answer must
    // both refill the rack to six and pass the turn to seat 1.
    record.seats[0].slots[4] = {};
    record.bag.resize(100);
    ASSERT_TRUE(Loads(record));
    EXPECT_EQ(match.LastTurnEnd(), TurnEnd::ExchangeOffered);
    match.AnswerExchange(true);
    EXPECT_EQ(match.CurrentSeat(), 1);
    EXPECT_EQ(match.RackOf(0).TokenCount(), 6);
}

}  // namespace
}  // namespace hexalume
