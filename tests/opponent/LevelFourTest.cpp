#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "SimTestSupport.h"
#include "opponent/ComputerOpponent.h"
#include "opponent/LevelFour.h"
#include "rules/Match.h"
#include "rules/SavedGame.h"
#include "support/ScriptedRandom.h"

namespace hexalume {
namespace {

constexpr int kRollouts = 48;

TEST(LevelFourTest, TokenKindsNumberEachPairOnce) {
    std::vector<bool> seen(kTokenKinds, false);
    for (int a = 0; a < 6; ++a) {
        for (int b = a; b < 6; ++b) {
            const int kind = TokenKindOf(a, b);
            ASSERT_GE(kind, 0);
            ASSERT_LT(kind, kTokenKinds);
            EXPECT_FALSE(seen[static_cast<std::size_t>(kind)]) << a << "," << b;
            seen[static_cast<std::size_t>(kind)] = true;
            EXPECT_EQ(TokenKindOf(b, a), kind);
            EXPECT_EQ(ColoursOfKind(kind), (std::array<int, 2>{a, b}));
        }
    }
}

// Counts the placements of a match.
class PlacementCount : public MatchObserver {
  public:
    void OnTokenDrawn(int, int, const Token&) override {}
    void OnTokenReturned(const Token&) override {}
    void OnPlacement(const PlacementRecord&) override { ++placements; }
    void OnMatchOver(int) override {}
    int placements = 0;
};

// A seeded match of level-3 seats stopped after `placements` placements, in
// its saved form, with the seat on turn made a level-4 seat.
SavedGameRecord Position(int seats, MatchMode mode, int placements, std::uint32_t seed) {
    Match match(seed);
    match.SetMode(mode);
    for (int seat = 0; seat < seats; ++seat) {
        match.AddSeat();
        match.SetSeatKind(seat, 3);
    }
    ComputerOpponent opponent;
    PlacementCount count;
    match.SetComputerPlayer(&opponent);
    match.SetObserver(&count);
    match.NewMatch();
    for (int polls = 0; polls < 1000 && count.placements < placements; ++polls) {
        match.Poll();
    }
    EXPECT_FALSE(match.IsMatchOver());
    SavedGameRecord record;
    match.Save(record);
    record.seats[static_cast<std::size_t>(record.currentSeat)].kind = 4;
    return record;
}

std::unique_ptr<Match> Loaded(const SavedGameRecord& record) {
    auto match = std::make_unique<Match>(99);
    EXPECT_TRUE(match->Load(record, false));
    return match;
}

struct Situation {
    const char* name;
    int seats;
    MatchMode mode;
    int placements;
};

const Situation kSituations[] = {
    {"two seats, first placement", 2, MatchMode::Normal, 0},
    {"two seats, mid-match", 2, MatchMode::Normal, 14},
    {"three seats, late", 3, MatchMode::Normal, 40},
    {"four seats, mid-match", 4, MatchMode::Normal, 30},
    {"team play", 4, MatchMode::Team, 24},
};

// Tokens the seat on turn cannot see, moved about: the bag shuffled, and
// tokens of the other racks swapped with tokens of the bag.
SavedGameRecord HiddenMovedAbout(SavedGameRecord record, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::shuffle(record.bag.begin(), record.bag.end(), random);
    for (std::size_t seat = 0; seat < record.seats.size(); ++seat) {
        if (static_cast<int>(seat) == record.currentSeat) {
            continue;
        }
        for (std::size_t slot = 0; slot < record.seats[seat].slots.size(); slot += 2) {
            std::swap(record.seats[seat].slots[slot], record.bag[slot + 7 * seat]);
        }
    }
    return record;
}

PlacementChoice Decide(const Match& match, std::uint64_t seed) {
    LevelFour level({40.0, kRollouts});
    return level.ChoosePlacement(ComputerOpponent::SeatViewOf(match), seed);
}

void ExpectSameChoice(const PlacementChoice& a, const PlacementChoice& b,
                      const std::string& where) {
    EXPECT_EQ(a.slot, b.slot) << where;
    EXPECT_EQ(a.field, b.field) << where;
    EXPECT_EQ(a.direction, b.direction) << where;
    EXPECT_EQ(a.exchange, b.exchange) << where;
}

// Only what the seat can know goes into its decision: the other racks and
// the order of the bag never change it; its own rack does.
TEST(LevelFourTest, HiddenTokensNeverChangeTheDecisionOwnRackDoes) {
    for (const Situation& setup : kSituations) {
        SCOPED_TRACE(setup.name);
        const SavedGameRecord record = Position(setup.seats, setup.mode, setup.placements, 5);
        const auto match = Loaded(record);
        const PlacementChoice chosen = Decide(*match, 1234);
        ASSERT_GE(chosen.slot, 0);

        for (const std::uint32_t shuffle : {1u, 2u, 3u}) {
            const auto moved = Loaded(HiddenMovedAbout(record, shuffle));
            ASSERT_NE(moved->Bag().Tokens(), match->Bag().Tokens());
            EXPECT_EQ(ComputerOpponent::SeatViewOf(*moved), ComputerOpponent::SeatViewOf(*match));
            ExpectSameChoice(Decide(*moved, 1234), chosen,
                             "hidden tokens moved " + std::to_string(shuffle));
            // And through the match: one value of its generator, the same move
            // (at a fixed rollout count: a time budget would make the search depend on
            // the machine's speed).
            ComputerOpponent a;
            ComputerOpponent b;
            a.SetLevelFourLimits({40.0, kRollouts});
            b.SetLevelFourLimits({40.0, kRollouts});
            const ChosenMove left = a.ChooseMove(*Loaded(record), 3);
            const ChosenMove right = b.ChooseMove(*moved, 3);
            EXPECT_EQ(left.slot, right.slot);
            EXPECT_EQ(left.field, right.field);
            EXPECT_EQ(left.direction, right.direction);
        }

        // Its own rack for tokens of other colours: what it places changes.
        SavedGameRecord other = record;
        auto& own = other.seats[static_cast<std::size_t>(record.currentSeat)].slots;
        const Token placed = own[static_cast<std::size_t>(chosen.slot)];
        for (Token& token : own) {
            if (token.IsToken()) {
                std::swap(token, other.bag[static_cast<std::size_t>(&token - own.data())]);
            }
        }
        const auto changed = Loaded(other);
        const PlacementChoice now = Decide(*changed, 1234);
        ASSERT_GE(now.slot, 0);
        const Token placedNow = changed->RackOf(record.currentSeat).SlotAt(now.slot);
        EXPECT_TRUE(placedNow != placed || now.field != chosen.field ||
                    now.direction != chosen.direction);
    }
}

TEST(LevelFourTest, DecisionDependsOnTheSeedAloneAndTakesOneValue) {
    const SavedGameRecord record = Position(2, MatchMode::Normal, 10, 7);
    const auto match = Loaded(record);
    const SeatView view = ComputerOpponent::SeatViewOf(*match);
    LevelFour first({40.0, kRollouts});
    LevelFour second({40.0, kRollouts});
    ExpectSameChoice(first.ChoosePlacement(view, 77), second.ChoosePlacement(view, 77), "seed 77");
    EXPECT_EQ(first.LastReport().rollouts, kRollouts);
    EXPECT_EQ(second.LastReport().rollouts, kRollouts);

    // However long it searches, the match's generator gives one value.
    for (const SearchLimits limits :
         {SearchLimits{40.0, 1}, SearchLimits{40.0, 300}, SearchLimits{5.0, 0}}) {
        const auto again = Loaded(record);
        ComputerOpponent opponent;
        opponent.SetLevelFourLimits(limits);
        const std::uint64_t before = again->Rng().Draws();
        EXPECT_GE(opponent.ChooseMove(*again, 3).slot, 0);
        EXPECT_EQ(again->Rng().Draws(), before + 1) << limits.rollouts << " rollouts";
    }
}

// After a placement that leads to an exchange offer the seat answers as its
// decision chose, drawing nothing more; an offer no decision foresaw (a
// loaded game) is decided anew, with one value.
TEST(LevelFourTest, ExchangeOffersAreAnsweredFromTheDecision) {
    SavedGameRecord record = Position(2, MatchMode::Normal, 10, 7);
    auto& seat = record.seats[static_cast<std::size_t>(record.currentSeat)];
    // No token holds colour 5, the lowest: every placement leads to an offer.
    seat.scores = {6, 6, 6, 6, 6, 2};
    seat.slots = {{3, 4}, {3, 5}, {4, 5}, {5, 6}, {6, 7}, {3, 3}};
    const auto match = Loaded(record);
    ComputerOpponent opponent;
    opponent.SetLevelFourLimits({40.0, kRollouts});
    match->SetComputerPlayer(&opponent);
    PlacementCount count;
    match->SetObserver(&count);
    const int bag = match->Bag().Size();
    const std::uint64_t before = match->Rng().Draws();
    match->Poll();
    ASSERT_EQ(count.placements, 1);
    EXPECT_EQ(match->LastTurnEnd(), TurnEnd::Normal);
    EXPECT_NE(match->CurrentSeat(), record.currentSeat);
    // Exchanged: six tokens drawn, five returned; kept: one drawn.
    const std::uint64_t draws = match->Rng().Draws() - before;
    EXPECT_TRUE((draws == 7 && match->Bag().Size() == bag - 1) ||
                (draws == 2 && match->Bag().Size() == bag - 1))
        << draws << " draws";
    EXPECT_EQ(opponent.Stats().decisions, 1u);

    // A game saved with the offer open: loading it ends that turn, so the
    // seat answers as the record is loaded.
    SavedGameRecord offered = record;
    offered.lastTurnEnd = static_cast<std::int32_t>(TurnEnd::ExchangeOffered);
    offered.seats[static_cast<std::size_t>(record.currentSeat)].slots[2] = {};
    Match open(99);
    ComputerOpponent answering;
    answering.SetLevelFourLimits({40.0, kRollouts});
    open.SetComputerPlayer(&answering);
    const std::uint64_t start = open.Rng().Draws();
    ASSERT_TRUE(open.Load(offered, false));
    EXPECT_EQ(open.LastTurnEnd(), TurnEnd::Normal);
    EXPECT_NE(open.CurrentSeat(), record.currentSeat);
    const std::uint64_t used = open.Rng().Draws() - start;
    EXPECT_TRUE(used == 1 + 6 || used == 1 + 1) << used << " draws";
    EXPECT_EQ(answering.Stats().decisions, 1u);
}

}  // namespace
}  // namespace hexalume
