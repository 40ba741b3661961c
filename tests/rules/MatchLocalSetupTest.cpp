/*
 * Follows the player's own setup through tutorial and network play, which borrow the match and
 * later give it back. Each test starts an own match, lets a borrower take hold, changes something
 * meanwhile and then returns the setup. If the borrower dealt a new match, the own setup comes
 * back with a fresh match; if it dealt nothing, or a saved game was loaded meanwhile, the match in
 * play goes on. The boolean from the return call tells these outcomes apart: true means that a new
 * match of the own setup was started.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "FakeListeners.h"
#include "rules/Match.h"

// The player's own setup while the tutorial or network play holds the match: what
// comes back when they end, and what the settings keep meanwhile.
namespace hexalume {
namespace {

class OwnSetupTest : public fakes::MatchFixture {
  protected:
    // A person, a level-2 computer and a person under the medium limit, racks hidden at
    // hand-over; one move played.
    void StartOwn() {
        Start({0, 2, 0});
        match.SetSeatName(0, "Ann");
        match.SetSeatName(2, "Ben");
        match.SetTimeLimit(3, 2);
        match.SetHideRacks(true);
        match.NewMatch();
        ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
        // The expected setup is read back only after every setting is made. The move played before
        // it makes this match differ from a new one, so a later fresh deal can be recognised.
        own = match.CurrentSetup();
        ASSERT_EQ(own.seats.size(), 3u);
    }

    // What network play does to the match: other seats and another limit, a new deal.
    void PlayANetworkMatch() {
        LocalSetup network;
        network.seats = {{0, "Alice"}, {0, "Bob"}};
        match.ApplyLocalSetup(network);
        match.NewMatch();
    }

    // Round 0, an undo counter of 1, full racks and full clocks together show that the match was
    // dealt anew and not merely relabelled with the old setup. RemainingTime counts seconds, so
    // the allowance in milliseconds is divided by 1000.
    void ExpectANewMatchOfTheOwnSetup() {
        EXPECT_EQ(match.CurrentSetup(), own);
        EXPECT_FALSE(match.IsSetupBorrowed());
        EXPECT_EQ(match.Round(), 0);
        EXPECT_EQ(match.UndoCounter(), 1);
        for (int seat = 0; seat < match.SeatCount(); ++seat) {
            EXPECT_EQ(match.RackOf(seat).TokenCount(), 6) << seat;
            EXPECT_EQ(match.RemainingTime(seat), match.AllowanceMs() / 1000) << seat;
        }
    }

    // The setup every return is measured against. A test that changes a player's switch while the
    // match is borrowed must change it here too.
    LocalSetup own;
};

TEST_F(OwnSetupTest, LeavingTheTutorialGivesTheSetupBackWithANewMatch) {
    StartOwn();
    match.StartTutorial("learner");
    match.NewMatch();
    // Without this difference the comparison after leaving would hold even if nothing had been
    // given back.
    ASSERT_NE(match.CurrentSetup(), own);
    EXPECT_EQ(match.OwnSetup(), own) << "what the settings keep meanwhile";

    EXPECT_TRUE(match.LeaveTutorial());
    EXPECT_FALSE(match.IsTutorial());
    EXPECT_FALSE(tutorial.shown);
    ExpectANewMatchOfTheOwnSetup();
    EXPECT_FALSE(match.LeaveTutorial()) << "no tutorial runs any more";
    EXPECT_EQ(match.CurrentSetup(), own);
}

TEST_F(OwnSetupTest, NetworkPlayThatDealtNothingLeavesTheMatchInPlay) {
    // `meanwhile` runs between borrowing and returning, and none of the variants calls NewMatch.
    // That is why the return must answer false and leave the match going.
    struct Case {
        const char* name;
        std::function<void(Match&)> meanwhile;
    };
    const Case cases[] = {
        {"nothing touched", [](Match&) {}},
        {"a lobby's time limit", [](Match& m) { m.SetTimeLimit(m.SeatCount(), 0); }},
        {"a lobby's time limit and clocks", [](Match& m) { m.SetTimeLimit(m.SeatCount(), 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match.SetStorage(nullptr);
        match.RemoveAllSeats();
        StartOwn();
        // A value set by hand shows whether the clock is kept or refilled to the allowance. Two of
        // the cases change the time limit meanwhile, and the 77 seconds must survive that too.
        match.SetRemainingTime(0, 77);
        const SavedGameRecord before = Record();

        match.BorrowSetup(SetupBorrower::Network);
        c.meanwhile(match);
        EXPECT_FALSE(match.ReturnSetup(SetupBorrower::Network));
        EXPECT_FALSE(match.IsSetupBorrowed());
        EXPECT_EQ(match.CurrentSetup(), own);
        const SavedGameRecord after = Record();
        EXPECT_EQ(after.fields, before.fields) << "the board of the match in play";
        EXPECT_EQ(after.round, before.round);
        EXPECT_EQ(after.currentSeat, before.currentSeat);
        ASSERT_EQ(after.seats.size(), before.seats.size());
        for (std::size_t seat = 0; seat < after.seats.size(); ++seat) {
            EXPECT_EQ(after.seats[seat].slots, before.seats[seat].slots) << seat;
            EXPECT_EQ(after.seats[seat].scores, before.seats[seat].scores) << seat;
            EXPECT_EQ(after.seats[seat].remainingTime, before.seats[seat].remainingTime) << seat;
        }
    }
}

TEST_F(OwnSetupTest, TheSetupComesBackWhenTheLastBorrowerGivesItBack) {
    StartOwn();
    match.BorrowSetup(SetupBorrower::Network);
    PlayANetworkMatch();
    // The tutorial started while network play holds the match.
    match.StartTutorial("learner");
    match.NewMatch();
    EXPECT_FALSE(match.LeaveTutorial()) << "network play still holds the match";
    EXPECT_TRUE(match.IsSetupBorrowed());
    EXPECT_EQ(match.OwnSetup(), own);

    EXPECT_TRUE(match.ReturnSetup(SetupBorrower::Network));
    ExpectANewMatchOfTheOwnSetup();
    // Once the last borrower has returned the setup, further returns answer false and must not
    // change it.
    EXPECT_FALSE(match.ReturnSetup(SetupBorrower::Network)) << "nothing is held";
    EXPECT_FALSE(match.ReturnSetup(SetupBorrower::Tutorial));
    EXPECT_EQ(match.CurrentSetup(), own);
}

TEST_F(OwnSetupTest, RackSwitchesChosenMeanwhileAreThePlayersChoice) {
    StartOwn();
    match.BorrowSetup(SetupBorrower::Network);
    PlayANetworkMatch();
    // Seats and time limit set by a borrower are temporary, but these two switches also pass into
    // the kept setup. The expected setup is therefore adjusted before the final comparison.
    match.SetHideRacks(false);
    match.SetComputerWaitsForClick(true);
    EXPECT_FALSE(match.OwnSetup().hideRacks);
    EXPECT_TRUE(match.OwnSetup().computerWaitsForClick);

    EXPECT_TRUE(match.ReturnSetup(SetupBorrower::Network));
    own.hideRacks = false;
    own.computerWaitsForClick = true;
    ExpectANewMatchOfTheOwnSetup();
}

TEST_F(OwnSetupTest, AGameLoadedMeanwhileIsWhatComesBack) {
    Start({0, 0, 3, 1}, true);
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    const SavedGameRecord saved = Record();
    const LocalSetup loaded = match.CurrentSetup();
    // StartOwn adds its own three seats, so the four of the saved team match have to be removed
    // first.
    match.RemoveAllSeats();
    StartOwn();

    match.BorrowSetup(SetupBorrower::Network);
    PlayANetworkMatch();
    // Loading replaces both the match in play and the setup kept for the player. The return then
    // has nothing to restore and must not deal over the loaded board.
    ASSERT_TRUE(match.Load(saved, false));
    EXPECT_EQ(match.OwnSetup(), loaded);
    EXPECT_FALSE(match.ReturnSetup(SetupBorrower::Network)) << "the loaded game goes on";
    EXPECT_EQ(match.CurrentSetup(), loaded);
    EXPECT_EQ(Record().fields, saved.fields);
}

TEST_F(OwnSetupTest, ATutorialPlayedToTheEndKeepsNoResult) {
    StartOwn();
    // A copy taken after StartOwn, because naming seats can already create profiles. Only what the
    // tutorial adds or counts would make a difference.
    const std::map<std::string, PlayerProfile> profiles = storage->profiles;
    match.StartTutorial("learner");
    match.NewMatch();
    // The guided steps have to be walked through to 43 before free play begins.
    while (match.TutorialStep() < 43) {
        match.NextTutorialStep();
    }
    ASSERT_TRUE(match.TutorialFreePlay());
    // Seat 0 is played here and the other seats move through Poll. The 500 turns are a ceiling, so
    // a match that never ends fails the assertion below instead of hanging.
    for (int turn = 0; turn < 500 && !match.IsMatchOver(); ++turn) {
        if (match.CurrentSeat() != 0) {
            match.Poll();
        } else if (match.LastTurnEnd() == TurnEnd::ExchangeOffered) {
            match.AnswerExchange(false);
        } else {
            ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
        }
    }
    ASSERT_TRUE(match.IsMatchOver());
    EXPECT_TRUE(storage->highscores.empty());
    EXPECT_EQ(storage->profiles, profiles) << "no profile made or counted";
    EXPECT_EQ(match.SeatWins(0) + match.SeatOtherResults(0), 0);
}

}  // namespace
}  // namespace hexalume
