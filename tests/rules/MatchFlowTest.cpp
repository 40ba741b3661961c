/*
 * Drives the rules of a match from outside, as a host would: start it with a list of seat kinds,
 * place tokens, and read back turn, round, bag, scores and end. Many tests follow one path: Start
 * deals a fresh match, Edit rewrites its saved record into a rare position, then SelectRackSlot
 * and PlaceToken make the one move under test. Fake screen, sound, board view, observer and
 * computer player record what the match tells them, and the checks compare both the match state
 * and those records. The last tests leave the moves to Poll and check the observer's text log of
 * whole matches.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "FakeListeners.h"
#include "rules/Match.h"

namespace hexalume {
namespace {

using fakes::Colour;
using fakes::MatchFixture;

// Centre row fields: 110 111 [112 113] 114 115; the token goes on 112 and 113.
constexpr int kField = 112;
// Touches field 113, which takes the second half of a token laid from kField to the right. A
// colour put here scores for that half.
constexpr int kRightOfPair = 114;
// Touches field 112, which takes the first half. With colour 3 here, a token {3, 4} on the pair
// earns at least one point for colour 3, the point that tips a score prepared just below a limit.
constexpr int kLeftOfPair = 111;

class MatchFlowTest : public MatchFixture {};

// Follows two human seats through the opening. The bag shows the dealing: 120 tokens less two
// racks of six leaves 108, and each of the two moves draws one refill, so 106 remain. The round
// rises when the turn is back at seat 0, not at each move.
TEST_F(MatchFlowTest, TwoSeatsPlayRoundZeroThenRoundOneAllowsFreePlacement) {
    Start({0, 0});
    EXPECT_EQ(screen.matchesStarted, 1);
    EXPECT_EQ(match.Round(), 0);
    EXPECT_EQ(match.CurrentSeat(), 0);
    EXPECT_EQ(match.UndoCounter(), 1);
    EXPECT_EQ(match.Bag().Size(), 108);
    EXPECT_EQ(match.RackOf(1).TokenCount(), 6);

    // Round 0: a token that touches no start field is refused.
    ASSERT_TRUE(match.SelectRackSlot(0));
    // The free pair is refused for its position alone, since round 0 demands contact with a start
    // field. The same pair with the same slot is allowed at the end of this test, once round 1 has
    // begun.
    EXPECT_FALSE(match.CanPlaceToken(kField, Direction::Right));
    EXPECT_FALSE(match.SubmitMove(kField, Direction::Right));

    // The helper has to find a legal spot itself, because the fixed pair is still refused in round
    // 0.
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    EXPECT_EQ(match.CurrentSeat(), 1);
    EXPECT_EQ(match.Round(), 0);
    EXPECT_EQ(match.RackOf(0).TokenCount(), 6) << "refilled";
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    EXPECT_EQ(match.CurrentSeat(), 0);
    EXPECT_EQ(match.PreviousSeat(), 1);
    EXPECT_EQ(match.Round(), 1);
    EXPECT_EQ(match.Bag().Size(), 106);

    ASSERT_TRUE(match.SelectRackSlot(0));
    EXPECT_TRUE(match.CanPlaceToken(kField, Direction::Right));
    EXPECT_EQ(screen.matchesStarted, 1) << "told at the start only";
}

// The query a view may ask on hover answers as the placement attempt does, and only the
// attempt flashes the start fields when the first move is refused.
TEST_F(MatchFlowTest, AllowsPlacementAnswersAsCanPlaceTokenWithoutFlashing) {
    fakes::FakeBoardView view;
    match.SetBoardView(&view);
    Start({0, 0});
    ASSERT_TRUE(match.SelectRackSlot(0));
    // Looks for the first field where the round 0 rule accepts a token laid to the right. -1 means
    // none was found, and the check after the loop stops the test before that value could be used
    // as a field.
    int startField = -1;
    for (int field = 0; field < Board::kFieldCount && startField < 0; ++field) {
        if (match.GetBoard().CanPlaceFirstRound(field, Direction::Right)) {
            startField = field;
        }
    }
    ASSERT_GE(startField, 0);
    const struct {
        const char* name;
        int round;
        int field;
        bool allowed;
        bool flashes;
    } cases[] = {
        {"first round, no start field", 0, kField, false, true},
        {"first round, a start field", 0, startField, true, false},
        {"first round, off the board", 0, 0, false, true},
        {"later round, free fields", 1, kField, true, false},
        {"later round, off the board", 1, 0, false, false},
    };
    for (const auto& c : cases) {
        // Cases share one match and differ just in the round, so the record is rewritten before
        // each of them. The slot is then selected again, because both queries are about the
        // selected token.
        Edit([&](SavedGameRecord& r) { r.round = c.round; });
        ASSERT_TRUE(match.SelectRackSlot(0)) << c.name;
        // Cleared for each case, so a flash left by the previous one cannot be counted. The order
        // below matters too: AllowsPlacement is asked first and must leave the list empty, and
        // then CanPlaceToken may add its entry.
        view.highlights.clear();
        EXPECT_EQ(match.AllowsPlacement(c.field, Direction::Right), c.allowed) << c.name;
        EXPECT_TRUE(view.highlights.empty()) << c.name << ": asking changes nothing";
        EXPECT_EQ(match.CanPlaceToken(c.field, Direction::Right), c.allowed) << c.name;
        // A refused first-round attempt leaves one highlight entry of -1, the mark for the start
        // fields. A refusal in a later round leaves nothing, even off the board, as there is no
        // start field rule to point out.
        EXPECT_EQ(view.highlights, c.flashes ? std::vector<int>{-1} : std::vector<int>{}) << c.name;
    }
    // The view is a local and the match belongs to the fixture, so the match lets go of it before
    // the view is destroyed.
    match.SetBoardView(nullptr);
}

// One placement from a crafted position: seat 0 places (a, b) on 112/113 with
// colour `left` on 111 and `right` on 114, starting from the given scores.
struct BonusCase {
    const char* name;
    Token token;
    int left;
    int right;
    // Colours not listed start at 0. The value 17 is one short of the 18 at which a colour
    // completes in a two-seat match; 10 stays well below it.
    std::map<int, int> scores;  // colour value -> score before
    // Expected number of bonus turns owed after the placement, one for each colour that the move
    // completes.
    int bonusCounter;
    TurnEnd end;
};

class MatchBonusTest : public MatchFixture, public ::testing::WithParamInterface<BonusCase> {};

// Runs one placement and checks who moves next. The match owes as many bonus turns as colours
// reached 18: with {3, 17} and {4, 10}, colour 3 completes, colour 4 does not, the counter is 1
// and seat 0 stays on turn. With nothing completed the turn passes to seat 1.
TEST_P(MatchBonusTest, OnePlacementGivesTheExpectedBonusTurns) {
    const BonusCase& c = GetParam();
    Start({0, 0});
    Edit([&](SavedGameRecord& r) {
        r.round = 1;
        r.fields[kLeftOfPair] = c.left;
        r.fields[kRightOfPair] = c.right;
        // Colour 8 stays lowest and is in slot 1, so no exchange is offered.
        r.seats[0].slots = {c.token, {8, 8}, {}, {}, {}, {}};
        r.seats[0].scores = {};
        for (const auto& [colour, score] : c.scores) {
            // The record holds scores by index, not by colour value, so the colour is converted
            // first. Colour 3 is at index 0 and colour 8 at index 5.
            r.seats[0].scores[Colour(colour)] = score;
        }
    });
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    EXPECT_EQ(match.BonusCounter(), c.bonusCounter);
    EXPECT_EQ(match.LastTurnEnd(), c.end);
    EXPECT_EQ(match.CurrentSeat(), c.end == TurnEnd::BonusTurn ? 0 : 1);
    for (const auto& [colour, score] : c.scores) {
        // The neighbours on 111 and 114 give each listed colour at least one point, so a colour
        // that stood at 17 must now be complete, while one that stood at 10 must not.
        EXPECT_EQ(match.TrackOf(0).IsCompleted(colour), score == 17) << "colour " << colour;
    }
}

// The token {3, 3} scores the same colour with both halves, yet completes it once and so earns one
// bonus turn, not two. The first case needs two different colours at 17 to reach a counter of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchBonusTest,
    ::testing::Values(
        BonusCase{"TwoColoursCompleteTwoBonusTurns",
                  {3, 4},
                  3,
                  4,
                  {{3, 17}, {4, 17}},
                  2,
                  TurnEnd::BonusTurn},
        BonusCase{"OneColourTokenCompletesOnce", {3, 3}, 3, 3, {{3, 17}}, 1, TurnEnd::BonusTurn},
        BonusCase{"OnlyHalfACompletes", {3, 4}, 3, 4, {{3, 17}, {4, 10}}, 1, TurnEnd::BonusTurn},
        BonusCase{"NothingCompletes", {3, 4}, 3, 4, {{3, 10}, {4, 10}}, 0, TurnEnd::Normal}),
    fakes::CaseName());

// Checks how owed turns are used up. The first placement completes colours 3 and 4 and sets the
// counter to 2; the extra placements bring it to 1 and then 0. Seat 0 stays on turn until the
// second extra one, which ends as a normal turn and passes to seat 1.
TEST_F(MatchFlowTest, TwoBonusTurnsLetTheSameSeatPlaceTwiceMore) {
    Start({0, 0});
    Edit([&](SavedGameRecord& r) {
        r.round = 1;
        r.fields[kLeftOfPair] = 3;
        r.fields[kRightOfPair] = 4;
        // The five tokens that stay in the rack carry the colours 5 to 8, which are the lowest at
        // score 0. That keeps an exchange offer from getting in the way of the bonus turns.
        r.seats[0].slots = {{3, 4}, {5, 6}, {5, 7}, {5, 8}, {6, 6}, {7, 7}};
        r.seats[0].scores = {17, 17, 0, 0, 0, 0};
    });
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    ASSERT_EQ(match.BonusCounter(), 2);

    for (int extra = 1; extra <= 2; ++extra) {
        ASSERT_EQ(match.CurrentSeat(), 0) << "extra placement " << extra;
        ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
        EXPECT_EQ(match.BonusCounter(), 2 - extra);
    }
    EXPECT_EQ(match.CurrentSeat(), 1);
    EXPECT_EQ(match.LastTurnEnd(), TurnEnd::Normal);
}

// Seat 0's lowest colour is 8 and no token left in its rack carries it.
void OfferPosition(SavedGameRecord& r) {
    r.round = 1;
    r.seats[0].slots = {{3, 4}, {3, 5}, {4, 5}, {5, 6}, {6, 7}, {3, 3}};
    r.seats[0].scores = {5, 5, 5, 5, 5, 0};
}

// Plays the accepted offer in full. The new rack of six is drawn before the old five go back, so a
// returned token cannot be drawn again in the same exchange. The bag changes by -6 + 5 = -1, the
// same as for a plain refill.
TEST_F(MatchFlowTest, ExchangeDrawsSixThenReturnsTheFiveLeftInSlotOrder) {
    fakes::FakeBoardView view;
    match.SetBoardView(&view);
    Start({0, 0});
    Edit(OfferPosition);
    const int bagBefore = match.Bag().Size();

    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    EXPECT_EQ(match.LastTurnEnd(), TurnEnd::ExchangeOffered);
    // The turn stays with seat 0 until the offer is answered. AnswerExchange is what passes it on.
    EXPECT_EQ(match.CurrentSeat(), 0);
    ASSERT_FALSE(view.countings.empty());
    EXPECT_EQ(view.countings.back()[1], kFollowUpExchangeDialog);
    // Passes whether the selection or the placement is the step refused. What counts is that the
    // two together cannot put a second token down.
    EXPECT_FALSE(match.SelectRackSlot(1) && match.PlaceToken(kField + 15, Direction::Right))
        << "no placement while the offer is open";

    // Drops the lines of the deal and the placement, so the log starts with the exchange and the
    // position of its lines can be relied on below.
    observer.lines.clear();
    match.AnswerExchange(true);
    EXPECT_EQ(match.Bag().Size(), bagBefore - 1);
    EXPECT_EQ(match.RackOf(0).TokenCount(), 6);
    EXPECT_EQ(match.CurrentSeat(), 1);
    EXPECT_EQ(match.LastTurnEnd(), TurnEnd::Normal);
    // Skips the six fill lines that come first. What remains must be the old tokens in slot order,
    // starting with slot 1, as slot 0 was emptied by the placement.
    const std::vector<std::string> returns(observer.lines.begin() + 6, observer.lines.end());
    EXPECT_EQ(observer.CountPrefix("fill 0 "), 6);
    EXPECT_EQ(returns, (std::vector<std::string>{"return 3 5", "return 4 5", "return 5 6",
                                                 "return 6 7", "return 3 3"}));
}

// Declining costs the bag one token, the refill of the slot just played. Slot 1 still holds {3, 5}
// and nothing is logged as returned, but the turn passes as it does after an exchange.
TEST_F(MatchFlowTest, KeepingTheRackRefillsOnlyTheEmptySlot) {
    Start({0, 0});
    Edit(OfferPosition);
    const int bagBefore = match.Bag().Size();
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    match.AnswerExchange(false);
    EXPECT_EQ(match.Bag().Size(), bagBefore - 1);
    EXPECT_EQ(match.RackOf(0).SlotAt(1), (Token{3, 5}));
    EXPECT_EQ(observer.CountPrefix("return"), 0);
    EXPECT_EQ(match.CurrentSeat(), 1);
}

// Kind 1 in seat 0 is a computer seat, so no dialog is awaited: the offer is made and settled
// within PlaceToken. When the call returns, the five old tokens are back in the bag and seat 1 is
// on turn.
TEST_F(MatchFlowTest, ComputerOfferedAnExchangeExchangesAtOnce) {
    Start({1, 0});
    Edit(OfferPosition);
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    EXPECT_EQ(match.LastTurnEnd(), TurnEnd::Normal);
    EXPECT_EQ(match.CurrentSeat(), 1);
    EXPECT_EQ(observer.CountPrefix("return"), 5);
    ASSERT_EQ(observer.placements.size(), 1u);
    // The observer is given the end of the placement itself, the offer, although LastTurnEnd
    // already reads Normal because the exchange has closed the turn.
    EXPECT_EQ(observer.placements[0].end, TurnEnd::ExchangeOffered);
}

// A computer player that keeps its rack when offered an exchange.
class KeepingComputer : public fakes::FirstLegalComputer {
  public:
    // Notes who was asked and at which level, then declines. The seat is read from the match at
    // the time of the question, which shows that the turn has not passed yet.
    bool WantsExchange(Match& match, int levelIndex) override {
        asked.push_back({match.CurrentSeat(), levelIndex});
        return false;
    }
    // One pair of seat and level index for each question, in the order asked.
    std::vector<std::array<int, 2>> asked;
};

TEST_F(MatchFlowTest, ComputerThatKeepsItsRackHasOnlyTheEmptySlotFilled) {
    Start({4, 0});
    KeepingComputer keeping;
    match.SetComputerPlayer(&keeping);
    Edit(OfferPosition);
    const int bagBefore = match.Bag().Size();
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    // Asked once, for seat 0. Seat kind 4 arrives as level index 3, as kind 0 is a human and the
    // computer levels start at kind 1.
    EXPECT_EQ(keeping.asked, (std::vector<std::array<int, 2>>{{0, 3}}));
    EXPECT_EQ(match.LastTurnEnd(), TurnEnd::Normal);
    EXPECT_EQ(match.CurrentSeat(), 1);
    EXPECT_EQ(match.RackOf(0).SlotAt(1), (Token{3, 5}));
    // The prefix names seat 0 and slot 0. One match means that the deal's fill of that slot came
    // before the log was reset by the edit or is not repeated; the slot checks around it tie this
    // to the refill.
    EXPECT_EQ(observer.CountPrefix("fill 0 0 "), 1);
    EXPECT_EQ(observer.CountPrefix("return"), 0);
    EXPECT_EQ(match.Bag().Size(), bagBefore - 1);
    ASSERT_EQ(observer.placements.size(), 1u);
    EXPECT_EQ(observer.placements[0].end, TurnEnd::ExchangeOffered);
}

// In a team of four, seats 0 and 2 play together against 1 and 3. One point for seat 0 takes
// colour 3 from 35 to the team maximum of 36, and the partner's track must show the same at once.
// Both partners then rank first, and the next rank given is 3, not 2.
TEST_F(MatchFlowTest, TeamMatchEndsForBothMembersAtOnce) {
    Start({0, 1, 0, 1}, true);
    ASSERT_EQ(match.Mode(), MatchMode::Team);
    Edit([](SavedGameRecord& r) {
        r.round = 1;
        r.fields[kLeftOfPair] = 3;
        // Partners carry equal scores, so the crafted record has to give both seats the same
        // values. Colour 3 is the one colour still open.
        for (int seat : {0, 2}) {
            r.seats[seat].scores = {35, 36, 36, 36, 36, 36};
            r.seats[seat].completed = {0, 1, 1, 1, 1, 1};
        }
        r.seats[0].slots[0] = {3, 4};
    });
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    EXPECT_EQ(match.LastTurnEnd(), TurnEnd::MatchOver);
    EXPECT_TRUE(match.TrackOf(2).AllAtMaximum());
    EXPECT_TRUE(match.TrackOf(2).IsCompleted(3));
    EXPECT_EQ(match.RankOf(0), 1);
    EXPECT_EQ(match.RankOf(2), 1);
    EXPECT_EQ(match.RankOf(1), 3);
    EXPECT_EQ(observer.overRound, 1);
}

// Seat 1 places and seat 3 has to end with an identical score list, while seat 0 of the other team
// gains nothing. The neighbour on 111 gives the first half one point for colour 5.
TEST_F(MatchFlowTest, TeamPartnerGetsTheSamePoints) {
    Start({0, 0, 0, 0}, true);
    Edit([](SavedGameRecord& r) {
        r.round = 1;
        r.currentSeat = 1;
        r.fields[kLeftOfPair] = 5;
        r.fields[kRightOfPair] = 6;
        r.seats[1].slots[0] = {5, 6};
    });
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    EXPECT_EQ(match.TrackOf(1).ScoreOf(5), 1);
    // Compares the whole list, so points of the second half, colour 6, are covered as well.
    EXPECT_EQ(match.TrackOf(3).Scores(), match.TrackOf(1).Scores());
    EXPECT_EQ(match.TrackOf(0).ScoreOf(5), 0);
}

// A free field alone does not keep a match going, because a token needs two that touch. Before the
// move 112 and 113 form such a pair; after it just field 80 is free, and the match is over
// although a field and tokens remain.
TEST_F(MatchFlowTest, MatchIsOverWhenNoTwoAdjacentFreeFieldsRemain) {
    Start({0, 0});
    // Everything in play is colour 5 except the pair 112/113 and field 80,
    // which has no free neighbour.
    Edit([](SavedGameRecord& r) {
        r.round = 3;
        // Changes free fields only. Entries with another state, such as the start fields, keep
        // their value.
        for (int& state : r.fields) {
            if (state == FieldState::Free) {
                state = 5;
            }
        }
        r.fields[kField] = FieldState::Free;
        r.fields[kField + 1] = FieldState::Free;
        r.fields[80] = FieldState::Free;
        r.seats[0].slots[0] = {6, 7};
    });
    EXPECT_FALSE(match.IsOver());
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    EXPECT_TRUE(match.IsOver());
    EXPECT_EQ(match.LastTurnEnd(), TurnEnd::MatchOver);
    EXPECT_FALSE(match.SelectRackSlot(1) && match.PlaceToken(80, Direction::Right));
}

// A placement that ends the match records why, and the seat that made it; a new match
// forgets it.
TEST_F(MatchFlowTest, APlacementThatEndsTheMatchRecordsWhy) {
    // Closes the board except for the listed fields. Fields that hold something other than Free
    // are left as they are.
    const auto fillAllBut = [](SavedGameRecord& r, std::vector<int> keep) {
        for (int& state : r.fields) {
            if (state == FieldState::Free) {
                state = 5;
            }
        }
        for (const int field : keep) {
            r.fields[static_cast<std::size_t>(field)] = FieldState::Free;
        }
    };
    const struct {
        const char* name;
        std::vector<int> kinds;
        bool team;
        int seat;
        // When false, the board keeps plenty of room, so the end can come from the colours alone.
        bool lastRoom;  // the placement takes the last two free neighbours
        // Final touch to the record, given the seat that will place. The lambdas capture nothing,
        // which is what lets them convert to a plain function pointer.
        void (*edit)(SavedGameRecord&, int seat);
        MatchEnd end;
    } cases[] = {
        {"no room left",
         {0, 0},
         false,
         1,
         true,
         [](SavedGameRecord& r, int) { r.fields[80] = FieldState::Free; },
         {MatchEndReason::NoRoom, 1}},
        {"every colour at the top",
         {0, 1},
         false,
         0,
         false,
         [](SavedGameRecord& r, int seat) {
             r.seats[static_cast<std::size_t>(seat)].scores = {17, 18, 18, 18, 18, 18};
         },
         {MatchEndReason::AllColours, 0}},
        {"a team's colours at the top",
         {0, 1, 0, 1},
         true,
         3,
         false,
         [](SavedGameRecord& r, int) {
             for (const std::size_t seat : {1, 3}) {
                 r.seats[seat].scores = {35, 36, 36, 36, 36, 36};
             }
         },
         {MatchEndReason::AllColours, 3}},
        {"solo colours at the top",
         {0},
         false,
         0,
         false,
         [](SavedGameRecord& r, int) { r.seats[0].scores = {35, 36, 36, 36, 36, 36}; },
         {MatchEndReason::AllColours, 0}},
        {"colours at the top as the last room goes",
         {0, 0},
         false,
         0,
         true,
         [](SavedGameRecord& r, int) { r.seats[0].scores = {17, 18, 18, 18, 18, 18}; },
         {MatchEndReason::AllColours, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Seat counts differ between the cases, from one to four, so the seats of the previous
        // case go before the next ones are added.
        match.RemoveAllSeats();
        Start(c.kinds, c.team);
        EXPECT_EQ(match.End(), MatchEnd{});
        Edit([&](SavedGameRecord& r) {
            r.round = 3;
            r.currentSeat = c.seat;
            if (c.lastRoom) {
                fillAllBut(r, {kField, kField + 1});
            }
            r.fields[kLeftOfPair] = 3;
            r.seats[static_cast<std::size_t>(c.seat)].slots[0] = {3, 4};
            // Runs after the board has been filled. The first case frees field 80 here, and
            // filling afterwards would close it again.
            c.edit(r, c.seat);
        });
        // Guards against a position that is already over, in which case the recorded end would not
        // be the work of the placement.
        ASSERT_EQ(match.End(), MatchEnd{}) << "room and colours left before the placement";
        ASSERT_TRUE(match.SelectRackSlot(0));
        ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
        EXPECT_EQ(match.LastTurnEnd(), TurnEnd::MatchOver);
        EXPECT_EQ(match.End(), c.end);
        EXPECT_FALSE(match.EndedByTime());
        match.NewMatch();
        EXPECT_EQ(match.End(), MatchEnd{});
    }
}

// With a single seat each placement completes a round, so round and turn count rise together. The
// rack has one slot, which leaves 119 of 120 tokens in the bag after the deal. Colours run up to
// 36 here, and reaching that top gives neither a completed colour nor a bonus turn.
TEST_F(MatchFlowTest, SoloMatchPassesBackToSeatZeroWithoutBonusOrExchange) {
    Start({0});
    EXPECT_EQ(match.Mode(), MatchMode::Solo);
    EXPECT_EQ(match.RackOf(0).Capacity(), 1);
    EXPECT_EQ(match.TrackOf(0).Maximum(), 36);
    EXPECT_EQ(match.Bag().Size(), 119);

    for (int turn = 1; turn <= 3; ++turn) {
        ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
        EXPECT_EQ(match.CurrentSeat(), 0);
        EXPECT_EQ(match.Round(), turn);
        EXPECT_EQ(match.LastTurnEnd(), TurnEnd::Normal);
        EXPECT_TRUE(match.RackOf(0).HasToken(0));
    }

    // Colour 3 stands one short of the top, next to the pair. The three moves above must have left
    // 112 and 113 free, or the placement below is refused.
    Edit([](SavedGameRecord& r) {
        r.fields[kLeftOfPair] = 3;
        r.seats[0].slots[0] = {3, 4};
        r.seats[0].scores = {35, 0, 0, 0, 0, 0};
    });
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    EXPECT_EQ(match.TrackOf(0).ScoreOf(3), 36);
    // The score is at its maximum, yet the colour does not count as completed, which is why no
    // bonus turn follows.
    EXPECT_FALSE(match.TrackOf(0).IsCompleted(3));
    EXPECT_EQ(match.BonusCounter(), 0);
    EXPECT_EQ(match.LastTurnEnd(), TurnEnd::Normal);
}

// The counterpart of the test above: there one colour reached 36 and play went on, here the other
// five are at 36 already and the last point ends the match.
TEST_F(MatchFlowTest, SoloMatchEndsWhenAllSixColoursReachTheTop) {
    Start({0});
    Edit([](SavedGameRecord& r) {
        r.round = 5;
        r.fields[kLeftOfPair] = 3;
        r.seats[0].slots[0] = {3, 4};
        r.seats[0].scores = {35, 36, 36, 36, 36, 36};
    });
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    EXPECT_EQ(match.LastTurnEnd(), TurnEnd::MatchOver);
}

// The feedback of one placement: follow-up of the counting animation, the
// score board animation and the sounds.
struct ReportCase {
    const char* name;
    std::vector<int> kinds;
    // Points of the first half of the token. Together with countB it decides the praise and
    // whether the score board animates.
    int countA;
    int countB;
    TurnEnd end;
    // What the board view is told to do once its counting animation has finished, such as opening
    // a dialog.
    int followUp;
    std::vector<int> sounds;
};

class MatchReportTest : public MatchFixture, public ::testing::WithParamInterface<ReportCase> {};

// Calls ReportPlacement directly with made-up counts, so no token is laid and the outcome depends
// on the counts, the turn end and the seat kinds alone. Seat 0 is the one reported on.
TEST_P(MatchReportTest, PlacementFeedback) {
    const ReportCase& c = GetParam();
    fakes::FakeBoardView view;
    match.SetBoardView(&view);
    Start(c.kinds);
    // Sounds from starting the match would otherwise stand before those of the report.
    sound.codes.clear();
    match.ReportPlacement(c.countA, c.countB, c.end, 0);
    ASSERT_EQ(view.countings.size(), 1u);
    EXPECT_EQ(view.countings[0][0], 0);
    EXPECT_EQ(view.countings[0][1], c.followUp);
    EXPECT_EQ(sound.codes, c.sounds);
    ASSERT_EQ(screen.animations.size(), 1u);
    // The second entry tells whether points were scored at all: counts 2 and 2 give 1, counts 0
    // and 0 give 0.
    EXPECT_EQ(screen.animations[0][1], c.countA + c.countB > 0 ? 1 : 0);
    EXPECT_EQ(screen.banner, c.end == TurnEnd::BonusTurn);
}

// The praise follows the sum of both counts: 4 is normal, 5 good, 8 very good, and 0 brings
// disappointment in a normal turn. A bonus turn replaces the set-token sound with shout and
// applause. At the end of a match even 0 points get normal praise, and applause is added for the
// lone human but not with two humans. An exchange offer opens a dialog for a human, not for a
// computer.
INSTANTIATE_TEST_SUITE_P(Cases, MatchReportTest,
                         ::testing::Values(ReportCase{"NothingScored",
                                                      {0, 1},
                                                      0,
                                                      0,
                                                      TurnEnd::Normal,
                                                      kFollowUpNone,
                                                      {kSoundSetToken, kSoundDisappointment}},
                                           ReportCase{"FourPoints",
                                                      {0, 1},
                                                      2,
                                                      2,
                                                      TurnEnd::Normal,
                                                      kFollowUpNone,
                                                      {kSoundSetToken, kSoundPraiseNormal}},
                                           ReportCase{"HumanOfferedExchange",
                                                      {0, 1},
                                                      3,
                                                      2,
                                                      TurnEnd::ExchangeOffered,
                                                      kFollowUpExchangeDialog,
                                                      {kSoundSetToken, kSoundPraiseGood}},
                                           ReportCase{"ComputerOfferedExchange",
                                                      {1, 0},
                                                      3,
                                                      2,
                                                      TurnEnd::ExchangeOffered,
                                                      kFollowUpNone,
                                                      {kSoundSetToken, kSoundPraiseGood}},
                                           ReportCase{
                                               "Bonus",
                                               {0, 1},
                                               5,
                                               3,
                                               TurnEnd::BonusTurn,
                                               kFollowUpNone,
                                               {kSoundShout, kSoundApplause, kSoundPraiseVeryGood}},
                                           ReportCase{"OverWithOneHumanRankedFirst",
                                                      {0, 1},
                                                      0,
                                                      0,
                                                      TurnEnd::MatchOver,
                                                      kFollowUpMatchEndDialog,
                                                      {kSoundApplause, kSoundPraiseNormal}},
                                           ReportCase{"OverWithTwoHumans",
                                                      {0, 0},
                                                      1,
                                                      0,
                                                      TurnEnd::MatchOver,
                                                      kFollowUpMatchEndDialog,
                                                      {kSoundPraiseNormal}}),
                         fakes::CaseName());

// Which rack the activation of the seat on turn opens.
struct ActivationCase {
    const char* name;
    std::vector<int> kinds;
    bool waitForClick;
    // Brings the match into an open exchange offer before the activation. This needs a human in
    // seat 0, as a computer seat would settle the offer within the placement.
    bool offerOpen;
    bool opens;
};

class MatchActivationTest : public MatchFixture,
                            public ::testing::WithParamInterface<ActivationCase> {};

// The panel of seat 0 lights up in all cases, but its rack opens just when a person is to act on
// it: a human on turn, or a computer seat that waits for a click. An open offer keeps the rack
// shut, since the answer has to come before another move.
TEST_P(MatchActivationTest, ActivationLightsThePanelAndOpensARackPlayedHere) {
    const ActivationCase& c = GetParam();
    Start(c.kinds);
    match.SetComputerWaitsForClick(c.waitForClick);
    if (c.offerOpen) {
        Edit(OfferPosition);
        ASSERT_TRUE(match.SelectRackSlot(0));
        ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
        ASSERT_EQ(match.LastTurnEnd(), TurnEnd::ExchangeOffered);
    }
    // Forgets the racks enabled while the match was set up, so what is left comes from
    // ActivateCurrentSeat.
    screen.enabledRacks.clear();
    match.ActivateCurrentSeat();
    EXPECT_EQ(screen.litPanel, 0);
    EXPECT_EQ(screen.enabledRacks, c.opens ? std::vector<int>{0} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchActivationTest,
    ::testing::Values(ActivationCase{"Human", {0, 1}, false, false, true},
                      ActivationCase{"Computer", {2, 0}, false, false, false},
                      ActivationCase{"ComputerWaitingForClick", {2, 0}, true, false, true},
                      ActivationCase{"HumanWithExchangeOffer", {0, 1}, false, true, false}),
    fakes::CaseName());

// Follows the cover through a pass, a lift and the end. After seat 0 has moved, both racks are
// covered; lifting uncovers just seat 1, who is on turn. The final placement takes colour 8 from
// 17 to 18 with the others at 18 already, and the end uncovers all racks and stops them from
// accepting tokens.
TEST_F(MatchFlowTest, HiddenRacksAreCoveredAtEveryPassAndUncoveredAtTheEnd) {
    match.SetHideRacks(true);
    Start({0, 0});
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    EXPECT_TRUE(match.ShowsRackCover());
    EXPECT_EQ(screen.rackCovered, (std::array<bool, 4>{true, true, false, false}));
    match.SetRacksCovered(true, true);  // the next player lifts the cover
    EXPECT_FALSE(match.ShowsRackCover());
    EXPECT_EQ(screen.rackCovered, (std::array<bool, 4>{true, false, false, false}));

    Edit([](SavedGameRecord& r) {
        r.round = 2;
        r.seats[r.currentSeat].scores = {18, 18, 18, 18, 18, 17};
        r.fields[111] = 8;
        r.seats[r.currentSeat].slots[0] = {8, 8};
    });
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    ASSERT_TRUE(match.IsMatchOver());
    EXPECT_FALSE(match.RacksCovered());
    EXPECT_EQ(screen.rackCovered, (std::array<bool, 4>{}));
    EXPECT_EQ(screen.rackAccepting, (std::array<bool, 4>{}));
}

// Sends requests that must fail, then compares the whole record with the one taken before. A
// refusal that altered something on its way out would show up in that comparison even though its
// return value was right.
TEST_F(MatchFlowTest, ImpossibleRequestsAreRefusedAndChangeNothing) {
    Start({0, 0});
    const SavedGameRecord before = Record();

    EXPECT_FALSE(match.PlaceToken(kField, Direction::Right)) << "nothing selected";
    EXPECT_FALSE(match.SelectRackSlot(6));
    // SelectedSlot reads -1 when nothing is selected; -2 is neither a slot nor that mark.
    EXPECT_FALSE(match.SelectRackSlot(-2));
    EXPECT_FALSE(match.SetRackSlot(2, 0, 3, 3)) << "no such seat";
    EXPECT_FALSE(match.SetRackSlot(0, 6, 3, 3)) << "no such slot";
    // Colours run from 3 to 8, so 9 in one half is enough to refuse the pair.
    EXPECT_FALSE(match.SetRackSlot(0, 0, 9, 3)) << "not a token";
    EXPECT_FALSE(match.SetSeatKind(0, 5));
    EXPECT_FALSE(match.SetSeatKind(0, -1));
    EXPECT_FALSE(match.RemoveSeat(2));
    // A seat that does not exist has rank 0, while real ranks start at 1.
    EXPECT_EQ(match.RankOf(3), 0);
    EXPECT_FALSE(match.OnFillRack(0, 0, 3, 3)) << "only a client takes fills";
    match.ExchangeRack();  // no offer open
    match.AnswerExchange(true);
    // With a token selected, the refusals that follow are due to the field or the direction and
    // not to a missing selection, which was checked first.
    ASSERT_TRUE(match.SelectRackSlot(0));
    EXPECT_FALSE(match.PlaceToken(35, Direction::Right)) << "start field taken";
    EXPECT_FALSE(match.PlaceToken(-1, Direction::Right));
    EXPECT_FALSE(match.PlaceToken(kField, 6));
    // Takes back the selection, the one request accepted so far, before the records are compared.
    match.Deselect();
    EXPECT_EQ(Record(), before);

    for (int seat = 2; seat < 4; ++seat) {
        EXPECT_TRUE(match.AddSeat());
    }
    EXPECT_FALSE(match.AddSeat()) << "a fifth seat";
    EXPECT_EQ(match.SeatCount(), 4);
}

// A computer player that picks a token but never lays it down.
class IdleComputer : public ComputerPlayer {
  public:
    // Leaves slot 2 selected on purpose, so that the test can see whether the match clears a
    // selection that led to no placement.
    void PlayTurn(Match& match, int) override {
        ++turns;
        match.SelectRackSlot(2);
    }
    // Asked, it would keep the rack it found nothing for.
    bool WantsExchange(Match&, int) override {
        ++asked;
        return false;
    }
    int turns = 0;
    int asked = 0;
};

// Whatever the host (game, arena, tests), a computer seat whose turn places
// nothing exchanges its rack and the turn passes; the bonus turns it is owed
// lapse instead of passing to the next seat.
TEST_F(MatchFlowTest, ComputerSeatThatPlacesNothingExchangesAndPassesItsTurn) {
    Start({1, 0});
    IdleComputer idle;
    match.SetComputerPlayer(&idle);
    // Puts seat 0 in the middle of a bonus run with two turns still owed. If they did not lapse,
    // seat 1 would inherit a counter of 2.
    Edit([](SavedGameRecord& r) {
        r.round = 1;
        r.bonusCounter = 2;
        r.lastTurnEnd = static_cast<std::int32_t>(TurnEnd::BonusTurn);
    });
    const std::vector<Token> before = match.RackOf(0).Slots();
    const int bag = match.Bag().Size();

    match.Poll();
    EXPECT_EQ(idle.turns, 1);
    EXPECT_EQ(idle.asked, 0) << "a seat that placed nothing is not asked";
    EXPECT_EQ(match.StalledComputerTurns(), 1);
    EXPECT_EQ(match.CurrentSeat(), 1);
    EXPECT_EQ(match.LastTurnEnd(), TurnEnd::Normal);
    EXPECT_EQ(match.BonusCounter(), 0) << "owed turns lapse with the seat's turn";
    EXPECT_TRUE(observer.placements.empty());
    EXPECT_EQ(observer.CountPrefix("fill 0 "), 6);
    EXPECT_EQ(observer.CountPrefix("return"), 6);
    EXPECT_EQ(match.Bag().Size(), bag);
    EXPECT_NE(match.RackOf(0).Slots(), before);
    EXPECT_EQ(match.RackOf(0).SelectedSlot(), -1);
    EXPECT_EQ(screen.litPanel, 1) << "the next seat is activated";

    match.Poll();
    EXPECT_EQ(idle.turns, 1) << "a person is never played by the computer";

    // A seat that places normally loses nothing.
    Edit([](SavedGameRecord& r) { r.currentSeat = 0; });
    match.SetComputerPlayer(&computer);
    match.Poll();
    EXPECT_EQ(match.StalledComputerTurns(), 1);
    EXPECT_EQ(observer.placements.size(), 1u);
}

// Checks what Poll puts first. A busy board holds back both the quit and the computer's move; once
// it is free, the quit is served and its request cleared without a move being played. When
// computer seats wait for a click, Poll leaves them alone and ComputerTurn plays the move.
TEST_F(MatchFlowTest, PollHonoursQuitRequestBusyBoardAndWaitForClick) {
    fakes::FakeBoardView view;
    match.SetBoardView(&view);
    Start({1, 1});
    view.busy = true;
    match.SetQuitRequest(true);
    match.Poll();
    EXPECT_EQ(screen.returnsToMenu, 0);
    EXPECT_TRUE(computer.levels.empty()) << "no computer move while the board is busy";

    view.busy = false;
    match.Poll();
    EXPECT_EQ(screen.returnsToMenu, 1);
    EXPECT_FALSE(match.QuitRequest());

    match.SetComputerWaitsForClick(true);
    match.Poll();
    EXPECT_TRUE(computer.levels.empty());
    match.ComputerTurn();  // the next_player button
    // One turn was played, by seat 0, whose kind 1 gives level index 0.
    EXPECT_EQ(computer.levels, std::vector<int>{0});
}

// Whole matches of computer seats run headless through Poll alone.
struct HeadlessCase {
    const char* name;
    std::vector<int> kinds;
    bool team;
};

class MatchHeadlessTest : public MatchFixture,
                          public ::testing::WithParamInterface<HeadlessCase> {};

// Lets Poll finish a match and then rebuilds racks and bag from the log alone. If a fill, return
// or move were missing from the log or out of order, the rebuilt state would differ from the real
// one.
TEST_P(MatchHeadlessTest, PollPlaysAWholeMatchAndTheLogAccountsForEveryToken) {
    const HeadlessCase& c = GetParam();
    Start(c.kinds, c.team);
    int polls = 0;
    // The limit turns a match that no longer advances into a failed check instead of an endless
    // loop.
    while (!match.IsMatchOver() && polls < 5000) {
        match.Poll();
        ++polls;
    }
    ASSERT_TRUE(match.IsMatchOver()) << "after " << polls << " polls";
    EXPECT_EQ(observer.overRound, match.Round());

    // Replay the log: every move plays the token its slot received.
    std::map<int, Token> racks;
    // Packs seat and slot into one key; racks have at most six slots, so a factor of 10 keeps them
    // apart, e.g. seat 2 slot 3 is 23. A slot not seen before starts as an empty token.
    const auto at = [&racks](int seat, int slot) -> Token& { return racks[seat * 10 + slot]; };
    // Starts with the full bag because the deal at the start of the match is logged as fills too.
    int bag = TokenBag::kFullSize;
    int placed = 0;
    for (const std::string& line : observer.lines) {
        int v[10] = {};
        if (std::sscanf(line.c_str(), "fill %d %d %d %d", &v[0], &v[1], &v[2], &v[3]) == 4) {
            at(v[0], v[1]) = Token{v[2], v[3]};
            --bag;
        } else if (line.rfind("return", 0) == 0) {
            // Just the count changes. The slot needs no clearing, as an exchange logs its fills
            // first and they have already replaced the old tokens.
            ++bag;
        } else if (std::sscanf(line.c_str(), "move %d %d %d %d %d %d %d %d %d %d", &v[0], &v[1],
                               &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9]) == 10) {
            // Values 1 and 2 are seat and slot, 5 and 6 the two colours. The move must play
            // exactly what the log last put into that slot, which is then emptied so that the same
            // token cannot be played twice.
            ASSERT_EQ(at(v[1], v[2]), (Token{v[5], v[6]})) << line;
            at(v[1], v[2]) = Token{};
            ++placed;
        }
    }
    EXPECT_EQ(bag, match.Bag().Size());
    int inRacks = 0;
    for (int seat = 0; seat < match.SeatCount(); ++seat) {
        inRacks += match.RackOf(seat).TokenCount();
        for (int slot = 0; slot < match.RackOf(seat).Capacity(); ++slot) {
            EXPECT_EQ(at(seat, slot), match.RackOf(seat).SlotAt(slot));
        }
    }
    // Tokens are neither lost nor created: bag, racks and board together make up the full 120.
    EXPECT_EQ(match.Bag().Size() + inRacks + placed, TokenBag::kFullSize);
    EXPECT_GT(placed, 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchHeadlessTest,
                         ::testing::Values(HeadlessCase{"Solo", {2}, false},
                                           HeadlessCase{"TwoSeats", {1, 3}, false},
                                           HeadlessCase{"ThreeSeats", {1, 2, 3}, false},
                                           HeadlessCase{"FourSeats", {3, 2, 1, 1}, false},
                                           HeadlessCase{"Team", {1, 1, 2, 2}, true}),
                         fakes::CaseName());

// Plays one match through the fixture and one built by hand, and expects identical logs. Equal
// logs need the same seed, seat kinds and kind of computer player, so a change to the fixture's
// setup has to be repeated here.
TEST_F(MatchFlowTest, SameSeedPlaysTheSameMatch) {
    Start({1, 2});
    while (!match.IsMatchOver()) {
        match.Poll();
    }
    // The 7 has to be the seed the fixture gives its own match, or the draws differ from the first
    // deal on.
    Match again(7);
    fakes::RecordingObserver log;
    fakes::FirstLegalComputer player;
    // Attached before NewMatch, because the deal writes the first lines of the log.
    again.SetObserver(&log);
    again.SetComputerPlayer(&player);
    again.AddSeat();
    again.SetSeatKind(0, 1);
    again.AddSeat();
    again.SetSeatKind(1, 2);
    again.NewMatch();
    while (!again.IsMatchOver()) {
        again.Poll();
    }
    EXPECT_EQ(log.lines, observer.lines);
    EXPECT_EQ(computer.levels.front(), 0);
}

}  // namespace
}  // namespace hexalume
