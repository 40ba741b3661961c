#pragma once

#include <optional>
#include <vector>

#include "opponent/Evaluation.h"
#include "opponent/MoveSearch.h"
#include "opponent/StrategicRules.h"
#include "rules/Random.h"

namespace hexalume {

// One computer decision on a position, apart from any match: builds the
// candidate list and lets the skill level choose. Every random draw comes
// from the generator passed in, so a seed fixes every decision. The working
// buffers are kept between decisions, so a decision allocates next to
// nothing.
class DecisionMaker {
  public:
    DecisionMaker();

    // A whole decision for skill level 1..3: draws the strategy number, then
    // decides. Nothing for an empty candidate list.
    std::optional<CandidateMove> DecideTurn(int level, const Position& position, Random& random);

    // The level's choice, or FallbackMove's; nothing (and no draw) for an
    // empty candidate list.
    std::optional<CandidateMove> Decide(int level, int strategy, const Position& position,
                                        Random& random);

  private:
    const CandidateMove* LevelOne(int strategy, const Position& position, Random& random);

    std::vector<CellPair> m_pairs;
    RunTable m_runs;
    std::vector<CandidateMove> m_moves;
    std::vector<CandidateMove> m_scratch;
    AcceptanceTest m_acceptance;
    StrategicRules m_rules;
};

}  // namespace hexalume
