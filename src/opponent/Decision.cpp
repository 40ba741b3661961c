/*
 * Turns a position into one candidate move. Decide fills the pair list, the run table and the move
 * list in that order, each feeding the next, then lets the level's method pick and falls back to
 * FallbackMove when the pick is null or unusable. The member buffers are refilled on each call, so
 * one DecisionMaker cannot serve two decisions at once.
 */
#include "opponent/Decision.h"

#include "opponent/RandomDraws.h"

namespace hexalume {

DecisionMaker::DecisionMaker() {
    // Room for the most a board can offer: every field paired with each of
    // its six neighbours, twelve candidates per pair.
    constexpr std::size_t kMostPairs = 169 * 6;
    m_pairs.reserve(kMostPairs);
    m_moves.reserve(kMostPairs * 12);
    m_scratch.reserve(kMostPairs * 12);
    NeighbourTable::Get();
}

std::optional<CandidateMove> DecisionMaker::DecideTurn(int level, const Position& position,
                                                       Random& random) {
    // Drawn at every level, though only level 1 reads it; skipping it for the others would shift
    // all later draws from the same generator.
    const int strategy = RandomRange(random, 3, 0);
    return Decide(level, strategy, position, random);
}

const CandidateMove* DecisionMaker::LevelOne(int strategy, const Position& position,
                                             Random& random) {
    // Strategy 3 means a second draw that settles on one of the three real strategies.
    if (strategy == 3) {
        strategy = RandomRange(random, 3, 1) - 1;
    }
    const std::vector<int> lowest = LowestColours(position.Self().scores);
    switch (strategy) {
        case 0:
            return LowestFirst(m_moves, lowest, random);
        case 1:
            return TotalFirst(m_moves, random);
        default:
            return BonusFirst(m_moves, lowest, position.Self().scores, random, m_scratch);
    }
}

std::optional<CandidateMove> DecisionMaker::Decide(int level, int strategy,
                                                   const Position& position, Random& random) {
    GeneratePlacements(position.grid, position.seatCount, m_pairs);
    m_runs.Build(position.grid, position.seatCount);
    GenerateMoves(position.Self(), position.Cap(), m_pairs, m_runs, m_moves);
    if (m_moves.empty()) {
        return std::nullopt;
    }

    const CandidateMove* chosen = nullptr;
    if (level <= 1) {
        chosen = LevelOne(strategy, position, random);
    } else {
        const Weights weights = ColourWeights(position.Self().scores);
        // Has to precede SelectBest and Choose, whose acceptance checks read the opponents
        // prepared here.
        m_acceptance.Prepare(position, m_pairs, m_runs);
        chosen = level == 2 ? SelectBest(m_moves, -1, weights, m_acceptance, random)
                            : m_rules.Choose(position, m_moves, weights, m_acceptance, random);
    }
    if (chosen != nullptr && position.Playable(chosen->cell1) && position.Playable(chosen->cell2) &&
        position.grid.colours[static_cast<std::size_t>(chosen->cell2)] == 0) {
        // Copied out, because chosen may point into m_moves or m_scratch, which a later decision
        // overwrites.
        return *chosen;
    }
    return m_moves[static_cast<std::size_t>(FallbackMove(m_moves, random))];
}

}  // namespace hexalume
