/*
 * Holds the simulation used by the rollouts to the real Match. Hand-built turn ends and whole
 * seeded matches are played on both sides from one state with the same draws, and the states are
 * compared afterwards. Two further tests change nothing on the simulation's side: they ask both
 * for the allowed placements, and both the levels and the rollouts for their candidates and
 * values. The simulation numbers its cells differently from the board's fields and the levels'
 * search grid, so moves are translated before they are compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "OpponentTestSupport.h"
#include "SimTestSupport.h"
#include "opponent/ComputerOpponent.h"
#include "opponent/Evaluation.h"
#include "opponent/RolloutPolicy.h"
#include "opponent/SimMatch.h"
#include "rules/Match.h"
#include "rules/SavedGame.h"
#include "rules/SavedGameCheck.h"

namespace hexalume {
namespace {

using testing::ExpectSameState;
using testing::MatchDraws;
using testing::SimMoveOf;
using testing::SimOf;

// The centre row: ... 110 111 [112] 113 114 115 ...
constexpr int kCentre = 112;

// `count` fields of `colour` (a colour value) in a line, starting at `from`.
void Line(SavedGameRecord& r, int from, int direction, int count, int colour) {
    // Overwrites whatever the fields held. The line must stay on the board: a step off it would
    // give a negative field and a bad index on the next pass. The step after the last field is
    // taken but not used.
    int field = from;
    for (int i = 0; i < count; ++i) {
        r.fields[static_cast<std::size_t>(field)] = colour;
        field = Board::Neighbour(field, direction);
    }
}

// Scores are indexed by colour index, tokens and fields by colour value, which is three higher:
// scores[2] belongs to value 5.
void Scores(SavedGameRecord& r, int seat, std::array<std::int32_t, 6> scores) {
    r.seats[static_cast<std::size_t>(seat)].scores = scores;
}

void Rack(SavedGameRecord& r, int seat, std::vector<Token> tokens) {
    auto& slots = r.seats[static_cast<std::size_t>(seat)].slots;
    // Slots beyond the given tokens are emptied, not left as dealt. The fixtures with a one-token
    // rack rely on this to run the rack empty.
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        slots[slot] = slot < tokens.size() ? tokens[slot] : Token{};
    }
}

// One turn end, set up on a seeded match through its saved form, played by
// the match and by the simulation from the same state with the same draws.
struct TurnFixture {
    const char* name;
    int seats;
    MatchMode mode;
    // Edits the record saved from a new match, after its round has been set to 3; what it leaves
    // alone, such as the rack or the other seats, stays as dealt.
    std::function<void(SavedGameRecord&)> setUp;
    int slot;
    int field;  // of half A
    // Leads from half A to half B. Field 113 with Left therefore puts the token's first colour on
    // 113 and its second on 112.
    int direction;
    TurnEnd end;           // how the placement ends the turn
    // Read only when the turn ends with an exchange offer.
    bool exchange = true;  // the answer to an exchange offer
};

const std::vector<TurnFixture>& TurnFixtures() {
    // Colour values: 3 colour 0, 4 colour 1, 5 colour 2, 6 colour 3, ...
    static const std::vector<TurnFixture> fixtures = {
        {"a normal turn refills the rack and passes", 2, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // Half A meets the single 5 on 114, so colour 2 rises from 3 to 4. The other five
             // colours stay lowest at 3 and the remaining tokens show them all, so no exchange is
             // due.
             Line(r, 114, Direction::Right, 1, 5);
             Scores(r, 0, {3, 3, 3, 3, 3, 3});
             Rack(r, 0, {{5, 3}, {4, 4}, {6, 7}, {8, 3}, {4, 5}, {6, 6}});
         },
         0, 113, Direction::Left, TurnEnd::Normal},
        {"the last seat's turn starts the next round", 2, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // Seat 1 is the last of two, so the turn must wrap to seat 0 and raise the round. The
             // token comes from slot 1, so a slot other than the first is emptied and refilled.
             r.currentSeat = 1;
             Scores(r, 1, {2, 2, 2, 2, 2, 2});
             Rack(r, 1, {{3, 4}, {5, 6}, {7, 8}, {3, 3}, {4, 4}, {5, 5}});
         },
         1, kCentre, Direction::Right, TurnEnd::Normal},
        {"a completed colour gives a bonus turn", 2, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // Half A at 113 sees two 5s to its right: 16 + 2 = 18, the maximum without teams. The
             // other half, value 3 on 112, has no neighbour of its colour.
             Line(r, 114, Direction::Right, 2, 5);
             Scores(r, 0, {4, 4, 16, 4, 4, 4});
             Rack(r, 0, {{5, 3}, {4, 4}, {6, 7}, {8, 3}, {4, 5}, {6, 6}});
         },
         0, 113, Direction::Left, TurnEnd::BonusTurn},
        {"a double completion gives two bonus turns", 2, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // Both halves score here: colour 2 goes from 16 to 18 through 114 and 115, and colour
             // 0 from 17 past the maximum through 111 and 110.
             Line(r, 114, Direction::Right, 2, 5);
             Line(r, 111, Direction::Left, 2, 3);
             Scores(r, 0, {17, 4, 16, 4, 4, 4});
             Rack(r, 0, {{5, 3}, {4, 4}, {6, 7}, {8, 3}, {4, 5}, {6, 6}});
         },
         0, 113, Direction::Left, TurnEnd::BonusTurn},
        {"a one-colour token completes its colour once", 2, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // Half A alone lifts 16 to 18. Half B adds a run of one on 111 for the same colour,
             // which must neither raise the score further nor earn a second bonus turn.
             Line(r, 114, Direction::Right, 2, 5);
             Line(r, 111, Direction::Left, 1, 5);
             Scores(r, 0, {4, 4, 16, 4, 4, 4});
             Rack(r, 0, {{5, 5}, {4, 4}, {6, 7}, {8, 3}, {4, 5}, {6, 6}});
         },
         0, 113, Direction::Left, TurnEnd::BonusTurn},
        {"a one-colour token completes with its second half", 2, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // One point lower than the fixture before: half A brings 15 to 17, and only half B's
             // single point from 111 reaches 18. Checking for completion after the first half
             // alone would miss it.
             Line(r, 114, Direction::Right, 2, 5);
             Line(r, 111, Direction::Left, 1, 5);
             Scores(r, 0, {4, 4, 15, 4, 4, 4});
             Rack(r, 0, {{5, 5}, {4, 4}, {6, 7}, {8, 3}, {4, 5}, {6, 6}});
         },
         0, 113, Direction::Left, TurnEnd::BonusTurn},
        {"an owed bonus turn is played with the next token", 2, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // The fields around the centre are free, so the placement scores nothing and the
             // bonus turn comes from the counter alone. Two tokens are left to play it with.
             r.bonusCounter = 2;
             Scores(r, 0, {4, 4, 4, 4, 4, 4});
             Rack(r, 0, {{5, 3}, {4, 4}, {6, 7}});
         },
         0, kCentre, Direction::Right, TurnEnd::BonusTurn},
        {"bonus turns lapse when the rack runs empty", 2, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // The same counter, but the only token is played. An empty rack shows no token of a
             // lowest colour, so the turn ends in an exchange offer instead of a bonus turn.
             r.bonusCounter = 2;
             Scores(r, 0, {4, 4, 4, 4, 4, 4});
             Rack(r, 0, {{5, 3}});
         },
         0, kCentre, Direction::Right, TurnEnd::ExchangeOffered},
        {"a completion with the last token lapses at once", 2, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // Colour 2 reaches 18 with the only token, so the bonus turn just earned has nothing
             // to be played with. The offer is declined here, which covers refilling from an empty
             // rack.
             Line(r, 114, Direction::Right, 2, 5);
             Scores(r, 0, {4, 4, 16, 4, 4, 4});
             Rack(r, 0, {{5, 3}});
         },
         0, 113, Direction::Left, TurnEnd::ExchangeOffered, false},
        {"an exchange offer taken swaps the whole rack", 2, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // Colour 1 is lowest with 2 points and no token carries its value 4, which is what
             // brings the offer. The placement scores nothing, so the lowest colour stays the
             // same.
             Scores(r, 0, {5, 2, 5, 5, 5, 5});
             Rack(r, 0, {{5, 3}, {6, 7}, {8, 3}, {5, 6}, {7, 7}, {3, 3}});
         },
         0, kCentre, Direction::Right, TurnEnd::ExchangeOffered, true},
        {"an exchange offer declined refills the rack", 2, MatchMode::Normal,
         [](SavedGameRecord& r) {
             Scores(r, 0, {5, 2, 5, 5, 5, 5});
             Rack(r, 0, {{5, 3}, {6, 7}, {8, 3}, {5, 6}, {7, 7}, {3, 3}});
         },
         0, kCentre, Direction::Right, TurnEnd::ExchangeOffered, false},
        {"every colour at the maximum ends the match", 2, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // Five colours stand at 18 already and the run of two brings the last from 16 to 18.
             // The end of the match must win over the bonus turn that this completion would
             // otherwise give.
             Line(r, 114, Direction::Right, 2, 5);
             Scores(r, 0, {18, 18, 16, 18, 18, 18});
             Rack(r, 0, {{5, 3}, {4, 4}, {6, 7}, {8, 3}, {4, 5}, {6, 6}});
         },
         0, 113, Direction::Left, TurnEnd::MatchOver},
        {"the last free pair ends the match", 2, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // Fills the free fields except 112 and 113 with values 3 to 8, so the placement uses
             // up the last pair. Start fields and fields that are not free keep their state.
             for (std::size_t field = 0; field < r.fields.size(); ++field) {
                 if (r.fields[field] == FieldState::Free && field != 112 && field != 113) {
                     r.fields[field] = 3 + static_cast<std::int32_t>(field % 6);
                 }
             }
             Scores(r, 0, {9, 9, 9, 9, 9, 9});
         },
         0, kCentre, Direction::Right, TurnEnd::MatchOver},
        {"three seats: the third seat's turn starts the next round", 3, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // With three seats, seat 2 is the last one. Colour 2 starts at 1, so even the run of
             // three leaves it far below the maximum.
             r.currentSeat = 2;
             Line(r, 114, Direction::Right, 3, 5);
             Scores(r, 2, {1, 1, 1, 1, 1, 1});
             Rack(r, 2, {{5, 3}, {4, 4}, {6, 7}, {8, 3}, {4, 5}, {6, 6}});
         },
         0, 113, Direction::Left, TurnEnd::Normal},
        {"four seats: the fourth seat's turn starts the next round", 4, MatchMode::Normal,
         [](SavedGameRecord& r) {
             // Uses slot 2 and a slanting direction, where the other fixtures place along the
             // centre row.
             r.currentSeat = 3;
             Scores(r, 3, {1, 1, 1, 1, 1, 1});
             Rack(r, 3, {{5, 3}, {4, 4}, {6, 7}, {8, 3}, {4, 5}, {6, 6}});
         },
         2, kCentre, Direction::DownRight, TurnEnd::Normal},
        {"team play: points also go to the partner", 4, MatchMode::Team,
         [](SavedGameRecord& r) {
             // Seats 1 and 3 are partners and start level, so a gain credited to one alone shows
             // in the comparison. The maximum is 36 in team play: 34 plus a run of at least three
             // completes colour 2.
             r.currentSeat = 1;
             Line(r, 114, Direction::Right, 3, 5);
             Scores(r, 1, {6, 6, 34, 6, 6, 6});
             Scores(r, 3, {6, 6, 34, 6, 6, 6});
             Rack(r, 1, {{5, 3}, {4, 4}, {6, 7}, {8, 3}, {4, 5}, {6, 6}});
         },
         0, 113, Direction::Left, TurnEnd::BonusTurn},
        {"team play: a team's two complete tracks end the match", 4, MatchMode::Team,
         [](SavedGameRecord& r) {
             // Seats 0 and 2 are partners. The run of two lifts colour 2 from 34 to 36 for both,
             // which completes both tracks at once.
             Line(r, 114, Direction::Right, 2, 5);
             Scores(r, 0, {36, 36, 34, 36, 36, 36});
             Scores(r, 2, {36, 36, 34, 36, 36, 36});
             Rack(r, 0, {{5, 3}, {4, 4}, {6, 7}, {8, 3}, {4, 5}, {6, 6}});
         },
         0, 113, Direction::Left, TurnEnd::MatchOver},
        {"solo: the maximum gives no bonus turn and no exchange is offered", 1, MatchMode::Solo,
         [](SavedGameRecord& r) {
             // Completes colour 2 and empties the rack in one placement. With two seats that ends
             // in an exchange offer; solo, the turn must simply end and the rack be refilled.
             Line(r, 114, Direction::Right, 3, 5);
             Scores(r, 0, {0, 0, 34, 0, 0, 0});
             Rack(r, 0, {{5, 3}});
         },
         0, 113, Direction::Left, TurnEnd::Normal},
    };
    // The list is built on the first call and lives until the program ends, so the reference stays
    // valid.
    return fixtures;
}

// A new match of people, who answer exchange offers themselves.
std::unique_ptr<Match> MatchOf(int seats, MatchMode mode, std::uint32_t seed) {
    auto match = std::make_unique<Match>(seed);
    match->SetMode(mode);
    for (int seat = 0; seat < seats; ++seat) {
        match->AddSeat();
    }
    // Comes after the mode and the seats, so that the match starts with them in place.
    match->NewMatch();
    return match;
}

TEST(SimMatchTest, EveryTurnEndAsTheMatchPlaysIt) {
    for (const TurnFixture& fixture : TurnFixtures()) {
        SCOPED_TRACE(fixture.name);
        Match match(31);
        match.SetMode(fixture.mode);
        for (int seat = 0; seat < fixture.seats; ++seat) {
            match.AddSeat();  // people: the match waits for their exchange answers
        }
        match.NewMatch();
        SavedGameRecord record;
        match.Save(record);
        // Round 0 restricts placements, so the fixtures are moved past it to be free to place
        // around the centre. Set before setUp, which could still choose another round.
        record.round = 3;
        fixture.setUp(record);
        ASSERT_TRUE(match.Load(record, false)) << SavedGameFault(record);

        SimMatch sim = SimOf(match);
        // Compared before the move too, so that a wrong conversion is not taken for a wrong turn
        // end.
        ExpectSameState(match, sim, "before");
        // Read before the placement, which takes the token out of its slot.
        const Token token = match.RackOf(match.CurrentSeat()).SlotAt(fixture.slot);
        const SimMove move = SimMoveOf(fixture.slot, token, fixture.field, fixture.direction);
        ASSERT_TRUE(sim.CanPlace(move.cell1, move.cell2));
        // Taken before the match plays, so that the simulation draws from the point in the random
        // sequence at which the match starts its turn.
        MatchDraws draws(match.Rng());

        ASSERT_TRUE(match.SelectRackSlot(fixture.slot));
        ASSERT_TRUE(match.PlaceToken(fixture.field, fixture.direction));
        const TurnEnd end = sim.Place(move);
        EXPECT_EQ(end, fixture.end);
        EXPECT_EQ(end, match.LastTurnEnd());
        // Place stops at the turn end without drawing tokens, so the follow-up is made here: a
        // swap or a refill after an offer, a refill after a normal end. A bonus turn or the
        // match's end draws nothing.
        if (end == TurnEnd::ExchangeOffered) {
            match.AnswerExchange(fixture.exchange);
            if (fixture.exchange) {
                sim.Exchange(draws);
            } else {
                sim.Refill(draws);
            }
        } else if (end == TurnEnd::Normal) {
            sim.Refill(draws);
        }
        ExpectSameState(match, sim, "after");
    }
}

// Plays a seeded match with the given levels and keeps one simulation in
// step with it, compared after every turn.
class MirroringPlayer : public ComputerPlayer {
  public:
    explicit MirroringPlayer(SimMatch& sim) : m_sim(sim) {}

    void PlayTurn(Match& match, int levelIndex) override {
        // Chosen before the draws are taken, so that anything the choice drew from the match's
        // generator is already past when the simulation starts.
        const ChosenMove move = m_opponent.ChooseMove(match, levelIndex);
        // A failed ASSERT leaves only PlayTurn; the test's own loop keeps polling up to its limit.
        ASSERT_GE(move.slot, 0);
        const Token token = match.RackOf(match.CurrentSeat()).SlotAt(move.slot);
        MatchDraws draws(match.Rng());
        // Unlike Place, this plays the turn to its end, including the exchange or refill, so no
        // follow-up call is needed before the states are compared.
        m_sim.PlayTurn(SimMoveOf(move.slot, token, move.field, move.direction), draws);
        match.SelectRackSlot(move.slot);
        match.PlaceToken(move.field, move.direction);
        ++turns;
        ExpectSameState(match, m_sim, "turn " + std::to_string(turns));
    }
    int turns = 0;

  private:
    // Held by reference, so the simulation must outlive the player.
    SimMatch& m_sim;
    ComputerOpponent m_opponent;
};

TEST(SimMatchTest, WholeSeededMatchesStayInStep) {
    const struct {
        const char* name;
        std::vector<int> levels;
        MatchMode mode;
    } setups[] = {
        {"solo", {3}, MatchMode::Solo},
        {"two seats", {3, 1}, MatchMode::Normal},
        {"three seats", {2, 3, 1}, MatchMode::Normal},
        {"four seats", {3, 3, 2, 1}, MatchMode::Normal},
        {"team play", {3, 1, 3, 2}, MatchMode::Team},
    };
    for (const auto& setup : setups) {
        for (const std::uint32_t seed : {5u, 6u}) {
            SCOPED_TRACE(std::string(setup.name) + " seed " + std::to_string(seed));
            Match match(seed);
            match.SetMode(setup.mode);
            for (std::size_t seat = 0; seat < setup.levels.size(); ++seat) {
                match.AddSeat();
                match.SetSeatKind(static_cast<int>(seat), setup.levels[seat]);
            }
            match.NewMatch();
            // Made once, after NewMatch has dealt the racks, and not rebuilt later: an error in
            // one turn would carry on into the following comparisons.
            SimMatch sim = SimOf(match);
            MirroringPlayer player(sim);
            match.SetComputerPlayer(&player);
            // The limit keeps a match that never finishes from hanging the test; the ASSERT after
            // the loop then reports it.
            for (int polls = 0; !match.IsMatchOver() && polls < 2000; ++polls) {
                match.Poll();
            }
            ASSERT_TRUE(match.IsMatchOver());
            // Guards against a match that ends after a handful of turns and so compares next to
            // nothing.
            EXPECT_GT(player.turns, 20);
            for (int seat = 0; seat < match.SeatCount(); ++seat) {
                EXPECT_EQ(sim.RankOf(seat), match.RankOf(seat)) << "seat " << seat;
            }
        }
    }
}

// Positions of round 0 (and one past it) on which the simulation must allow
// exactly the placements the match allows.
TEST(SimMatchTest, PlacementRulesAsTheMatchHasThem) {
    const struct {
        const char* name;
        int seats;
        int round;
        int placed;  // first placements made before looking
    } cases[] = {
        {"two seats, first placement", 2, 0, 0},
        {"two seats, second placement", 2, 0, 1},
        {"four seats, fourth placement", 4, 0, 3},
        {"round 1 allows any free pair", 2, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Match> made = MatchOf(c.seats, MatchMode::Normal, 3);
        Match& match = *made;
        for (int i = 0; i < c.placed; ++i) {
            bool placed = false;
            for (int field = 0; field < Board::kFieldCount && !placed; ++field) {
                for (int d = 0; d < 6 && !placed; ++d) {
                    // The slot is selected before each question, and the first allowed pair is
                    // played, so the position is the same on each run.
                    if (match.SelectRackSlot(0) && match.AllowsPlacement(field, d)) {
                        placed = match.PlaceToken(field, d);
                    }
                }
            }
            ASSERT_TRUE(placed);
            // The seats are people, so an open offer has to be answered before the next placement
            // can go ahead.
            if (match.LastTurnEnd() == TurnEnd::ExchangeOffered) {
                match.AnswerExchange(true);
            }
        }
        ASSERT_EQ(match.Round(), c.round);
        const SimMatch sim = SimOf(match);
        int allowed = 0;
        for (int field = 0; field < Board::kFieldCount; ++field) {
            for (int d = 0; d < 6; ++d) {
                // Asks about each pair from both of its ends. Off the board there is no neighbour,
                // so the cell checks below come first and keep CanPlace from being called with a
                // negative cell.
                const int other = Board::Neighbour(field, d);
                const int cell1 = SimMatch::CellOfField(field);
                const int cell2 = SimMatch::CellOfField(other);
                const bool want = match.AllowsPlacement(field, d);
                allowed += want ? 1 : 0;
                EXPECT_EQ(cell1 >= 0 && cell2 >= 0 && sim.CanPlace(cell1, cell2), want)
                    << "field " << field << " direction " << d;
            }
        }
        // Without this the test would pass if both sides refused everything.
        EXPECT_GT(allowed, 0);
    }
}

// The rollouts weigh the very candidates the levels weigh: the same pairs,
// tokens and ways round, each valued as the levels value it (in quarters,
// so that a bonus colour's 1.75 stays whole).
TEST(SimMatchTest, RolloutCandidatesAreTheLevelsCandidates) {
    for (const int seats : {1, 2, 4}) {
        for (const int placements : {0, 1, 9, 30}) {
            SCOPED_TRACE("seats " + std::to_string(seats) + " after " + std::to_string(placements));
            const std::unique_ptr<Match> made =
                MatchOf(seats, seats == 1 ? MatchMode::Solo : MatchMode::Normal, 8);
            Match& match = *made;
            ComputerOpponent opponent;
            for (int i = 0; i < placements && !match.IsMatchOver(); ++i) {
                opponent.PlayTurn(match, 1);
                // The level 1 opponent only places for these seats of people; the offer is still
                // left to the test to answer.
                if (match.LastTurnEnd() == TurnEnd::ExchangeOffered) {
                    match.AnswerExchange(true);
                }
            }
            const Position position = ComputerOpponent::PositionOf(match);
            const Weights weights = ColourWeights(position.Self().scores);
            std::set<std::tuple<int, int, int, int, int>> levels;
            for (const CandidateMove& m : GenerateMoves(position.Self(), position.grid,
                                                        position.seatCount, position.Cap())) {
                // Goes from search cell to board field to simulation cell, since the two cell
                // numberings differ.
                const int a = SimMatch::CellOfField(FieldOfCell(m.cell1));
                const int b = SimMatch::CellOfField(FieldOfCell(m.cell2));
                // One entry per pair of cells and colours on them.
                levels.insert(
                    a < b ? std::tuple{a, b, m.colour1, m.colour2, 4 * MoveValue(m, weights, -1)}
                          : std::tuple{b, a, m.colour2, m.colour1, 4 * MoveValue(m, weights, -1)});
            }
            const SimMatch sim = SimOf(match);
            std::set<std::tuple<int, int, int, int, int>> rollout;
            ForEachCandidate(
                sim, WeightsFor(sim, sim.CurrentSeat()), [&](const SimMove& m, std::int32_t value) {
                    const bool inOrder = m.cell1 < m.cell2;
                    // Ordered by cell like the levels' entries, with the colours swapped along
                    // with the cells: cells 40, 39 with colours 2, 5 become 39, 40 with 5, 2. The
                    // int tuple widens the move's narrow numbers so both branches have one type.
                    rollout.insert(inOrder ? std::tuple<int, int, int, int, int>{m.cell1, m.cell2,
                                                                                 m.colour1,
                                                                                 m.colour2, value}
                                           : std::tuple<int, int, int, int, int>{
                                                 m.cell2, m.cell1, m.colour2, m.colour1, value});
                });
            // Sets compare which candidates occur and their values, not the order in which they
            // are produced.
            EXPECT_EQ(rollout, levels);
            EXPECT_FALSE(rollout.empty());
        }
    }
}

}  // namespace
}  // namespace hexalume
