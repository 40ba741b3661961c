/*
 * Tests the guided tutorial, a match of one learner against a scripted computer seat, driven by a
 * step counter that runs from 2 to 43. The current step decides which placements are allowed and
 * when the computer may move, and moving on from certain steps opens the rack, hides a button or
 * highlights something on the board. Tests start the tutorial, advance it with StepTo and then
 * compare the match state with what the fake views recorded.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "FakeListeners.h"
#include "rules/Match.h"

namespace hexalume {
namespace {

class MatchTutorialTest : public fakes::MatchFixture {
  protected:
    // The time limit is set first on purpose: StartTutorial has to switch it off again, which a
    // later test checks. NewMatch comes last, since it deals the racks for the tutorial set up
    // before it.
    void StartTutorial() {
        Attach();
        match.SetBoardView(&view);
        match.SetTimeLimit(2, 2);
        match.StartTutorial("learner");
        match.NewMatch();
    }

    // Goes forward one step at a time, so the effects of each step passed are triggered on the
    // way. A target at or below the current step does nothing; a target above 43 would never be
    // reached, because the counter stays at 43.
    void StepTo(int step) {
        while (match.TutorialStep() < step) {
            match.NextTutorialStep();
        }
    }

    // Every placement the match allows for the learner's selected token.
    std::set<std::pair<int, int>> AllowedPlacements() {
        std::set<std::pair<int, int>> allowed;
        for (int field = 0; field < Board::kFieldCount; ++field) {
            for (int direction = 0; direction < kDirectionCount; ++direction) {
                // The answer depends on the selected rack slot as well as on the step, so a test
                // selects a slot before it calls this.
                if (match.CanPlaceToken(field, direction)) {
                    allowed.insert({field, direction});
                }
            }
        }
        return allowed;
    }

    // Records the highlights asked of the board. Tests clear it when they want to see just what
    // the next call adds.
    fakes::FakeBoardView view;
};

// On the steps that restrict the first move, asking never flashes anything and always
// answers as the attempt does; the tutorial's own refusals flash nothing either.
TEST_F(MatchTutorialTest, AllowsPlacementAgreesWithCanPlaceTokenOnEveryStep) {
    StartTutorial();
    StepTo(6);
    ASSERT_TRUE(match.SelectRackSlot(1));
    // Covers two steps that allow nothing and step 9, which allows two placements, so both answers
    // are compared.
    for (const int step : {7, 8, 9}) {
        StepTo(step);
        for (int field = 0; field < Board::kFieldCount; ++field) {
            for (int direction = 0; direction < kDirectionCount; ++direction) {
                // Moving between steps can highlight too, so the list is emptied before each
                // question to catch a flash caused by the question itself.
                view.highlights.clear();
                const bool allowed = match.AllowsPlacement(field, direction);
                EXPECT_TRUE(view.highlights.empty());
                EXPECT_EQ(match.CanPlaceToken(field, direction), allowed)
                    << "step " << step << " field " << field << " direction " << direction;
                EXPECT_TRUE(view.highlights.empty()) << "the tutorial refuses without a flash";
            }
        }
    }
}

TEST_F(MatchTutorialTest, StartSetsUpTheLearnerAgainstALevelOneComputer) {
    StartTutorial();
    EXPECT_TRUE(match.IsTutorial());
    EXPECT_TRUE(tutorial.shown);
    EXPECT_EQ(tutorial.page, 2);
    EXPECT_EQ(match.TutorialStep(), 2);
    EXPECT_FALSE(match.HasTimeLimit());
    ASSERT_EQ(match.SeatCount(), 2);
    EXPECT_EQ(match.SeatKind(0), 0);
    EXPECT_EQ(match.SeatKind(1), 1);
    EXPECT_EQ(match.SeatName(0), "learner");
    EXPECT_EQ(match.SeatName(1), "Computer 1");
    EXPECT_TRUE(screen.enabledRacks.empty()) << "the step table opens the rack";

    match.SetTutorial(false);
    EXPECT_FALSE(tutorial.shown);
}

TEST_F(MatchTutorialTest, DealGivesTheTwoDoublesOutsideTheBagForAnySeed) {
    // Forty seeds make it unlikely that the fixed tokens turn up by the luck of one shuffle.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Match tutorialMatch(seed);
        tutorialMatch.StartTutorial("learner");
        tutorialMatch.NewMatch();
        const Rack& learner = tutorialMatch.RackOf(0);
        EXPECT_EQ(learner.SlotAt(1), (Token{4, 4})) << "seed " << seed;
        for (int slot : {0, 2, 3, 4, 5}) {
            EXPECT_TRUE(learner.HasToken(slot));
            EXPECT_NE(learner.SlotAt(slot), (Token{4, 4})) << "seed " << seed << " slot " << slot;
        }
        EXPECT_EQ(tutorialMatch.RackOf(1).SlotAt(0), (Token{3, 3}));
        EXPECT_EQ(tutorialMatch.RackOf(1).TokenCount(), 6);
        // Twelve tokens are dealt, six to each seat, but the two doubles are not drawn from the
        // bag. Ten draws leave 110, so the bag began with 120.
        EXPECT_EQ(tutorialMatch.Bag().Size(), 110);
    }
}

TEST_F(MatchTutorialTest, PlacementsAreRestrictedStepByStep) {
    StartTutorial();
    ASSERT_TRUE(match.SelectRackSlot(1));
    EXPECT_TRUE(AllowedPlacements().empty()) << "before board play";
    StepTo(7);
    EXPECT_TRUE(AllowedPlacements().empty());
    StepTo(8);
    EXPECT_TRUE(AllowedPlacements().empty());
    StepTo(9);
    // Both entries cover the same two fields, 54 and 55, once from each end.
    EXPECT_EQ(AllowedPlacements(),
              (std::set<std::pair<int, int>>{{54, Direction::Right}, {55, Direction::Left}}));

    StepTo(10);  // the board window advances before it places
    EXPECT_TRUE(match.TutorialBoardPlay());
    ASSERT_TRUE(match.SubmitMove(55, Direction::Left));
    // The selected slot 1 holds the double 4, so both covered fields take the value 4.
    EXPECT_EQ(match.GetBoard().StateAt(55), 4);
    EXPECT_EQ(match.GetBoard().StateAt(54), 4);
    EXPECT_EQ(match.CurrentSeat(), 1);
}

TEST_F(MatchTutorialTest, LeavingAStepTriggersItsEffectsOnce) {
    StartTutorial();
    StepTo(43);
    // The order matters here: it is the order in which the highlights appeared on the way from
    // step 2 to 43.
    EXPECT_EQ(view.highlights, (std::vector<int>{3, 4, 2, 1, 5, 6}));
    EXPECT_EQ(screen.enabledRacks, (std::vector<int>{0, 0})) << "left 5 and 42";
    EXPECT_EQ(tutorial.buttonHides, 3) << "left 5, 7 and 8";
    EXPECT_TRUE(match.TutorialFreePlay());
    EXPECT_EQ(tutorial.page, 43);
    match.NextTutorialStep();
    EXPECT_EQ(match.TutorialStep(), 43) << "the last page";
}

TEST_F(MatchTutorialTest, RevisitingStepFiveOpensTheRackOnlyOnce) {
    StartTutorial();
    StepTo(6);
    ASSERT_EQ(screen.enabledRacks, std::vector<int>{0});
    match.PreviousTutorialStep();
    EXPECT_EQ(match.TutorialStep(), 5);
    match.NextTutorialStep();
    EXPECT_EQ(match.TutorialStep(), 6);
    // The furthest step stays at 6 during the step back, which tells a repeated visit to step 5
    // from a first one.
    EXPECT_EQ(match.TutorialFurthestStep(), 6);
    EXPECT_EQ(screen.enabledRacks, std::vector<int>{0});
}

TEST_F(MatchTutorialTest, GoingBackStopsAtTwoAndRestartsTheHighlightOfStepEight) {
    StartTutorial();
    StepTo(9);
    view.highlights.clear();
    match.PreviousTutorialStep();
    EXPECT_EQ(match.TutorialStep(), 8);
    EXPECT_EQ(view.highlights, std::vector<int>{3});
    // Six steps lead from 8 back to 2; the four further calls must change nothing.
    for (int i = 0; i < 10; ++i) {
        match.PreviousTutorialStep();
    }
    EXPECT_EQ(match.TutorialStep(), 2);
    EXPECT_EQ(tutorial.page, 2);
}

TEST_F(MatchTutorialTest, ComputerMakesItsScriptedMoveOnlyAtStep28) {
    StartTutorial();
    StepTo(10);
    ASSERT_TRUE(match.SelectRackSlot(1));
    ASSERT_TRUE(match.SubmitMove(55, Direction::Left));
    ASSERT_EQ(match.CurrentSeat(), 1);

    // The seat is activated just once. Its move stays pending through the Poll at step 10 and is
    // made by the first Poll at step 28.
    match.ActivateCurrentSeat();
    match.Poll();
    EXPECT_EQ(match.CurrentSeat(), 1) << "the computer waits for step 28";
    StepTo(28);
    match.Poll();
    // Fields 36 and 50 take the two halves of the double 3 that the tutorial dealt to the
    // computer's slot 0.
    EXPECT_EQ(match.GetBoard().StateAt(36), 3);
    EXPECT_EQ(match.GetBoard().StateAt(50), 3);
    EXPECT_EQ(match.CurrentSeat(), 0);
    EXPECT_TRUE(computer.levels.empty()) << "the computer player is not asked";
    EXPECT_EQ(screen.enabledRacks, std::vector<int>{0}) << "activation opens no rack";
}

}  // namespace
}  // namespace hexalume
