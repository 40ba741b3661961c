/*
 * Plays seeded matches with a computer in every seat and holds the fast decision code against a
 * literal reference implementation. RecordingPlayer keeps the position and generator state of each
 * decision before the opponent plays it, and PlayMatch hands the list over. CompareDecisions
 * replays a selection of them through both methods from equal generator states, then compares the
 * choice, the draws, the candidate lists, the colour checks and the seat ranking. Team acceptance
 * is also compared candidate by candidate with a fixed random value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ReferenceDecision.h"
#include "opponent/ComputerOpponent.h"
#include "opponent/Decision.h"
#include "opponent/RandomDraws.h"
#include "opponent/StrategicRules.h"
#include "rules/Match.h"

namespace hexalume {
namespace {

// One decision as a seeded match asked for it: what the seat saw and the
// generator's state at that moment.
struct RecordedDecision {
    // Counts from 1, unlike the level index that PlayTurn receives.
    int level;
    Position position;
    // A copy, so a replay can draw from it without disturbing the match that was recorded.
    Random random;
};

// Records every decision, then lets the real opponent play it.
class RecordingPlayer : public ComputerPlayer {
  public:
    void PlayTurn(Match& match, int levelIndex) override {
        // Must come before the opponent plays, since its turn changes the board and uses up draws.
        m_decisions.push_back({levelIndex + 1, ComputerOpponent::PositionOf(match), match.Rng()});
        m_opponent.PlayTurn(match, levelIndex);
    }
    std::vector<RecordedDecision>& Decisions() { return m_decisions; }

  private:
    ComputerOpponent m_opponent;
    std::vector<RecordedDecision> m_decisions;
};

struct Setup {
    std::vector<int> levels;
    bool team;
    std::uint32_t seed;
};

std::string Name(const Setup& setup) {
    std::ostringstream name;
    name << (setup.team ? "team" : "levels");
    for (const int level : setup.levels) {
        name << ' ' << level;
    }
    name << " seed " << setup.seed;
    return name.str();
}

std::vector<RecordedDecision> PlayMatch(const Setup& setup) {
    RecordingPlayer player;
    Match match(setup.seed);
    const int seats = static_cast<int>(setup.levels.size());
    match.SetMode(setup.team ? MatchMode::Team
                             : (seats == 1 ? MatchMode::Solo : MatchMode::Normal));
    for (int seat = 0; seat < seats; ++seat) {
        match.AddSeat();
        match.SetSeatKind(seat, setup.levels[static_cast<std::size_t>(seat)]);
    }
    match.SetComputerPlayer(&player);
    match.NewMatch();
    for (int polls = 0; !match.IsMatchOver() && polls < 2000; ++polls) {
        match.Poll();
    }
    // The ASSERT macros need a function returning void, so this one only notes the failure and the
    // decisions played so far are still returned.
    EXPECT_TRUE(match.IsMatchOver()) << Name(setup);
    // Decisions() returns a reference to a member; without the move the whole vector would be
    // copied before the player is destroyed.
    return std::move(player.Decisions());
}

void ExpectSameMove(const std::optional<CandidateMove>& fast,
                    const std::optional<CandidateMove>& literal, const std::string& where) {
    // Leaves this helper on a mismatch, so an empty move is not dereferenced below. Two empty
    // results count as agreement.
    ASSERT_EQ(fast.has_value(), literal.has_value()) << where;
    if (!fast) {
        return;
    }
    EXPECT_EQ(fast->slot, literal->slot) << where;
    EXPECT_EQ(fast->cell1, literal->cell1) << where;
    EXPECT_EQ(fast->cell2, literal->cell2) << where;
    EXPECT_EQ(fast->colour1, literal->colour1) << where;
    EXPECT_EQ(fast->colour2, literal->colour2) << where;
    EXPECT_EQ(fast->gains, literal->gains) << where;
}

// The strongest level's rule that chooses in this decision (0: none).
int RuleOf(const RecordedDecision& d) {
    if (d.level != 3) {
        return 0;
    }
    const Position& position = d.position;
    std::vector<CellPair> pairs;
    GeneratePlacements(position.grid, position.seatCount, pairs);
    RunTable runs;
    runs.Build(position.grid, position.seatCount);
    std::vector<CandidateMove> moves;
    GenerateMoves(position.Self(), position.Cap(), pairs, runs, moves);
    AcceptanceTest acceptance;
    acceptance.Prepare(position, pairs, runs);
    Random random = d.random;
    // Uses up the strategy number, which is drawn ahead of the rules. Without this, Choose would
    // read each draw one place early and could report another rule than the one that decided.
    RandomRange(random, 3, 0);
    StrategicRules rules;
    rules.Choose(position, moves, ColourWeights(position.Self().scores), acceptance, random);
    return rules.LastRule();
}

// Runs the literal method on `every` n-th decision, on all of the first
// rounds and on every decision of the strongest level's rarer rules (2, 4
// and 5), comparing choice and draws with the fast one. Adds the rules of
// the compared decisions to `rules`.
void CompareDecisions(const Setup& setup, int every, std::set<int>* rules = nullptr) {
    std::vector<RecordedDecision> decisions = PlayMatch(setup);
    ASSERT_FALSE(decisions.empty());
    DecisionMaker maker;
    for (std::size_t i = 0; i < decisions.size(); ++i) {
        RecordedDecision& d = decisions[i];
        // Worked out before the skip because a rare rule exempts its decision from the sampling.
        // With every = 9, rounds 0 and 1 are compared in full, later rounds at indexes divisible
        // by 9 and wherever rule 2, 4 or 5 chose.
        const int rule = RuleOf(d);
        const bool rare = rule == 2 || rule == 4 || rule == 5;
        if (d.position.round > 1 && i % static_cast<std::size_t>(every) != 0 && !rare) {
            continue;
        }
        if (rules != nullptr) {
            rules->insert(rule);
        }
        std::ostringstream label;
        label << Name(setup) << ", decision " << i << ", round " << d.position.round;
        const std::string where = label.str();
        Random fastRandom = d.random;
        Random literalRandom = d.random;
        const auto fast = maker.DecideTurn(d.level, d.position, fastRandom);
        const auto literal = reference::DecideTurn(d.level, d.position, literalRandom);
        ExpectSameMove(fast, literal, where);
        EXPECT_EQ(fastRandom.Draws(), literalRandom.Draws()) << where;
        // A match goes on from the state a decision leaves behind, so besides the number of draws
        // the next value has to agree as well.
        EXPECT_EQ(fastRandom.Next(), literalRandom.Next()) << where;

        const SearchGrid& grid = d.position.grid;
        const int seats = d.position.seatCount;
        const auto moves = GenerateMoves(d.position.Self(), grid, seats, d.position.Cap());
        const auto literalMoves =
            reference::GenerateMoves(d.position.Self(), grid, seats, d.position.Cap());
        // The lists must match in order too, not just as sets: ties are settled while walking the
        // candidates, so another order would change draws and choice.
        ASSERT_EQ(moves.size(), literalMoves.size()) << where;
        for (std::size_t m = 0; m < moves.size(); ++m) {
            ExpectSameMove(moves[m], literalMoves[m], where);
        }
        for (int colour = 1; colour <= 6; ++colour) {
            EXPECT_EQ(ColourClosed(grid, seats, colour),
                      reference::ColourClosed(grid, seats, colour))
                << where << ", colour " << colour;
            EXPECT_EQ(ColourClosableByOneToken(grid, seats, colour),
                      reference::ColourClosableByOneToken(grid, seats, colour))
                << where << ", colour " << colour;
            EXPECT_EQ(Liberties(grid, seats, colour), reference::Liberties(grid, seats, colour))
                << where << ", colour " << colour;
        }
        EXPECT_EQ(RankSeats(d.position), reference::RankSeats(d.position)) << where;
    }
}

// Hands out one value forever: 20 mod 101 fails p = 2/3 and passes p >= 1,
// so each acceptance shows whether the candidate spoilt an opponent's best.
class FixedRandom : public Random {
  public:
    std::int32_t Next() override {
        // An override of Next has to count its own draw, or the checks for exactly one draw would
        // fail.
        CountDraw();
        return 20;
    }
};

TEST(EquivalenceTest, TeamAcceptanceCandidateByCandidate) {
    std::vector<RecordedDecision> decisions = PlayMatch({{3, 3, 3, 3}, true, 12});
    int spoilt = 0;
    int kept = 0;
    for (std::size_t i = 0; i < decisions.size(); i += 7) {
        const Position& position = decisions[i].position;
        std::vector<CellPair> pairs;
        GeneratePlacements(position.grid, position.seatCount, pairs);
        RunTable runs;
        runs.Build(position.grid, position.seatCount);
        AcceptanceTest acceptance;
        acceptance.Prepare(position, pairs, runs);
        const auto moves =
            GenerateMoves(position.Self(), position.grid, position.seatCount, position.Cap());
        // Samples at most 40 candidates of a position: 100 moves give a stride of 3 and 34
        // candidates. The added 1 keeps the stride above zero for short lists, so the loop moves
        // on.
        const std::size_t stride = moves.size() / 40 + 1;
        for (std::size_t m = 0; m < moves.size(); m += stride) {
            // Fresh generators for each candidate, so the draw counts below belong to a single
            // acceptance.
            FixedRandom fast;
            FixedRandom literal;
            const bool accepted = acceptance.Accept(moves[m], fast);
            EXPECT_EQ(accepted, reference::AcceptMove(position, moves[m], literal))
                << "decision " << i << ", candidate " << m;
            EXPECT_EQ(fast.Draws(), 1u);
            EXPECT_EQ(literal.Draws(), 1u);
            (accepted ? spoilt : kept) += 1;
        }
    }
    // Both outcomes occur, so the comparison means something.
    EXPECT_GT(spoilt, 0);
    EXPECT_GT(kept, 0);
}

TEST(EquivalenceTest, StrongestLevelFourSeats) {
    // All seats play level 3 here, so the expected set has no 0; a decision without a rule would
    // fail the test as much as a missing rule.
    std::set<int> rules;
    CompareDecisions({{3, 3, 3, 3}, false, 1}, 9, &rules);
    CompareDecisions({{3, 3, 3, 3}, false, 2}, 9, &rules);
    // Every rule of the strongest level was compared.
    EXPECT_EQ(rules, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(EquivalenceTest, TeamMatches) {
    // Seats of level 1 and 2 add the 0 to this set, because RuleOf gives them no rule; rules 1 to
    // 6 come from the seats of level 3.
    std::set<int> rules;
    CompareDecisions({{3, 3, 3, 3}, true, 2}, 5, &rules);
    CompareDecisions({{2, 3, 2, 3}, true, 3}, 5, &rules);
    CompareDecisions({{1, 2, 3, 1}, true, 4}, 5, &rules);
    EXPECT_EQ(rules, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(EquivalenceTest, MixedLevelsAndSeatCounts) {
    CompareDecisions({{1, 2, 3}, false, 5}, 4);
    CompareDecisions({{3, 2}, false, 6}, 3);
    CompareDecisions({{1, 1}, false, 7}, 1);
    CompareDecisions({{2, 1, 3, 2}, false, 8}, 6);
}

TEST(EquivalenceTest, SoloMatches) {
    CompareDecisions({{3}, false, 9}, 3);
    CompareDecisions({{1}, false, 10}, 1);
    CompareDecisions({{2}, false, 11}, 3);
}

}  // namespace
}  // namespace hexalume
