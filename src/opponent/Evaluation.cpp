/*
 * Values candidate moves and picks among them with controlled randomness. Scores become colour
 * weights, weights turn a move's gains into one number, and AcceptanceTest lets a better move
 * through more readily when it costs opponents their best spots. SelectBest joins these, while
 * LowestFirst, TotalFirst and BonusFirst compare plain gains. AcceptanceTest::Prepare has to run
 * before Accept. The order and number of draws are part of the behaviour: changing either makes
 * the same seed play differently.
 */
#include "opponent/Evaluation.h"

#include <algorithm>

#include "opponent/RandomDraws.h"

namespace hexalume {

namespace {

// Best value of any token of `seat` on the pair, both orientations.
int PairPotential(const SeatSummary& seat, const Weights& weights, const RunTable& runs,
                  const CellPair& pair) {
    int best = 0;
    for (int slot = 0; slot < 6; ++slot) {
        const int a = seat.firstColours[static_cast<std::size_t>(slot)];
        const int b = seat.secondColours[static_cast<std::size_t>(slot)];
        if (a < 0 || b < 0) {
            continue;
        }
        const auto wa = weights[static_cast<std::size_t>(a)];
        const auto wb = weights[static_cast<std::size_t>(b)];
        // Tries the token both ways round. With runs of 3 for a at cell1 and 1 for b at cell2, and
        // weights 2 and 5, ab is 3 * 2 + 1 * 5 = 11.
        const int ab = runs.At(pair.cell1, a) * wa + runs.At(pair.cell2, b) * wb;
        const int ba = runs.At(pair.cell1, b) * wb + runs.At(pair.cell2, a) * wa;
        best = std::max(best, std::max(ab, ba));
    }
    return best;
}

bool IsCellOf(const CandidateMove& move, int cell) {
    return cell == move.cell1 || cell == move.cell2;
}

}  // namespace

int ColourWeight(int score) {
    static constexpr int kLow[8] = {20, 12, 8, 6, 5, 4, 3, 2};
    if (score >= 0 && score < 8) {
        return kLow[score];
    }
    // Scores 8 to 17 weigh 1 and 18 weighs 0. Anything outside 0..18 also weighs 1.
    return score == 18 ? 0 : 1;
}

Weights ColourWeights(const std::array<std::int32_t, 6>& scores) {
    Weights weights{};
    for (std::size_t c = 0; c < weights.size(); ++c) {
        weights[c] = ColourWeight(scores[c]);
    }
    return weights;
}

int MoveValue(const CandidateMove& move, const Weights& weights, int bonusColour) {
    int value = 0;
    for (int c = 0; c < 6; ++c) {
        const int term =
            move.gains[static_cast<std::size_t>(c)] * weights[static_cast<std::size_t>(c)];
        // x 1.75, truncated towards zero like the float product would be.
        value += c == bonusColour ? term * 7 / 4 : term;
    }
    return value;
}

int OpponentPotential(const SeatSummary& seat, std::span<const CellPair> pairs,
                      const RunTable& runs) {
    const Weights weights = ColourWeights(seat.scores);
    int best = 0;
    for (const CellPair& pair : pairs) {
        best = std::max(best, PairPotential(seat, weights, runs, pair));
    }
    return best;
}

void AcceptanceTest::Prepare(const Position& position, std::span<const CellPair> pairs,
                             const RunTable& runs) {
    // Only a pointer is kept, so the position must outlive every Accept call that follows.
    m_grid = &position.grid;
    m_seatCount = position.seatCount;
    m_opponentCount = 0;
    const int mate = position.TeamMate();
    for (int j = 0; j < position.seatCount; ++j) {
        // The deciding seat and its team mate are not opponents, so m_opponentCount can be smaller
        // than m_seatCount - 1.
        if (j == position.seat || j == mate) {
            continue;
        }
        Opponent& opponent = m_opponents[static_cast<std::size_t>(m_opponentCount++)];
        opponent.potential = 0;
        opponent.bestPairs.clear();
        // With every opponent counted once, p reaches 1 whatever is spoilt:
        // then nothing needs evaluating.
        if (m_seatCount - 1 <= 0 || position.mode != kModeTeam) {
            continue;
        }
        const SeatSummary& seat = position.seats[static_cast<std::size_t>(j)];
        const Weights weights = ColourWeights(seat.scores);
        for (const CellPair& pair : pairs) {
            const int value = PairPotential(seat, weights, runs, pair);
            // A higher value makes the pairs collected so far obsolete. Values 4, 6, 6 leave
            // potential 6 with the last two pairs; pairs worth 0 are never stored.
            if (value > opponent.potential) {
                opponent.potential = value;
                opponent.bestPairs.clear();
            }
            if (value == opponent.potential && value > 0) {
                opponent.bestPairs.push_back(pair);
            }
        }
    }
}

bool AcceptanceTest::StillOpening(const CellPair& pair, const CandidateMove& move) const {
    // A start field qualifies while none of its neighbours is coloured; the
    // candidate's halves colour their neighbours.
    const SearchGrid& grid = *m_grid;
    for (const int end : {pair.cell1, pair.cell2}) {
        for (int d = 0; d < kSearchDirections; ++d) {
            const int field = NeighbourCell(end, d);
            // Skips neighbours off the board as well as those that are not occupied cells.
            if (field < 0 || grid.kinds[static_cast<std::size_t>(field)] != kCellOccupied) {
                continue;
            }
            bool untouched = true;
            for (int e = 0; e < kSearchDirections && untouched; ++e) {
                const int next = NeighbourCell(field, e);
                untouched = next < 0 || (grid.colours[static_cast<std::size_t>(next)] == 0 &&
                                         !IsCellOf(move, next));
            }
            // One untouched start field beside either end is enough to keep the pair playable.
            if (untouched) {
                return true;
            }
        }
    }
    return false;
}

bool AcceptanceTest::Spoils(const Opponent& opponent, const CandidateMove& move) const {
    // The opponent's best after the candidate equals its best before unless
    // every pair worth that much is gone: covered by the candidate, or (in
    // the opening) left without an untouched start field. Pairs the
    // candidate newly makes touch a colour touch no occupied cell: worth 0.
    if (opponent.potential <= 0) {
        // An opponent with nothing to gain has nothing to lose, so it adds no extra count in
        // Accept.
        return false;
    }
    for (const CellPair& pair : opponent.bestPairs) {
        if (IsCellOf(move, pair.cell1) || IsCellOf(move, pair.cell2)) {
            continue;
        }
        if (m_grid->opening && !StillOpening(pair, move)) {
            continue;
        }
        // A single surviving best pair leaves the opponent's potential as it was.
        return false;
    }
    return true;
}

bool AcceptanceTest::Accept(const CandidateMove& move, Random& random) const {
    const int others = m_seatCount - 1;
    if (others <= 0) {
        // No seat besides the deciding one: the draw is made and passes.
        return Chance(random, 1.0f);
    }
    int count = 0;
    for (int k = 0; k < m_opponentCount; ++k) {
        ++count;
        // Each opponent counts once, and once more if spoilt, capped so that p stays at most 1. In
        // a four-seat team match two opponents give 2 / 3; spoiling either one raises it to 3 / 3,
        // and spoiling both adds nothing further.
        if (count < others && Spoils(m_opponents[static_cast<std::size_t>(k)], move)) {
            ++count;
        }
    }
    const float p = static_cast<float>(count) / static_cast<float>(others);
    return Chance(random, p);
}

const CandidateMove* SelectBest(std::span<const CandidateMove> moves, int bonusColour,
                                const Weights& weights, const AcceptanceTest& acceptance,
                                Random& random) {
    if (moves.empty()) {
        return nullptr;
    }
    const CandidateMove* best = &moves[0];
    // Starting at 0 with the first move makes worthless moves ties, so a list without any gain
    // still yields a choice.
    int bestValue = 0;
    for (const CandidateMove& move : moves) {
        const int value = MoveValue(move, weights, bonusColour);
        bool contender = false;
        if (value > bestValue) {
            contender = Chance(random, 1.0f);
        } else if (value == bestValue) {
            // Each later equal replaces the current best half the time. If all are accepted, three
            // equal moves end up chosen with 1/4, 1/4 and 1/2.
            contender = Chance(random, 0.5f);
        }
        // Accept draws only for contenders, so the two tests cannot change places. After a refusal
        // bestValue stays put, and a weaker move further on can still win.
        if (contender && acceptance.Accept(move, random)) {
            best = &move;
            bestValue = value;
        }
    }
    return best;
}

// Scores 4, 2, 7, 2, 9, 5 give colours 1 and 3. The result holds at least one colour, since the
// minimum is itself one of the scores.
std::vector<int> LowestColours(const std::array<std::int32_t, 6>& scores) {
    const int lowest = *std::min_element(scores.begin(), scores.end());
    std::vector<int> colours;
    for (int c = 0; c < 6; ++c) {
        if (scores[static_cast<std::size_t>(c)] == lowest) {
            colours.push_back(c);
        }
    }
    return colours;
}

const CandidateMove* LowestFirst(std::span<const CandidateMove> moves,
                                 std::span<const int> lowestColours, Random& random) {
    const CandidateMove* best = nullptr;
    int bestLow = 0;
    int bestTotal = 0;
    for (const CandidateMove& move : moves) {
        int low = 0;
        for (const int c : lowestColours) {
            low += move.gains[static_cast<std::size_t>(c)];
        }
        const int total = move.TotalGain();
        bool take = false;
        if (low > bestLow) {
            // A better gain in the lowest colours passes one time in five; a refusal leaves the
            // old marks standing for the next candidate.
            take = Chance(random, 0.2f);
        } else if (low == bestLow) {
            // The total decides only when the low gains are equal. A higher total is taken without
            // a draw, and only a full tie draws.
            take = total > bestTotal || (total == bestTotal && Chance(random, 0.5f));
        }
        if (take) {
            best = &move;
            bestLow = low;
            // The total follows the move taken and may fall: low 2 with total 3 can replace low 1
            // with total 8.
            bestTotal = total;
        }
    }
    return best;
}

const CandidateMove* TotalFirst(std::span<const CandidateMove> moves, Random& random) {
    if (moves.empty()) {
        return nullptr;
    }
    // Holding the first move from the start means a non-empty list always gives a result, unlike
    // LowestFirst, which may refuse every candidate.
    const CandidateMove* best = &moves[0];
    int bestTotal = 0;
    for (const CandidateMove& move : moves) {
        const int total = move.TotalGain();
        bool take = false;
        if (total > bestTotal) {
            take = Chance(random, 0.2f);
        } else if (total == bestTotal) {
            take = Chance(random, 0.5f);
        }
        if (take) {
            best = &move;
            bestTotal = total;
        }
    }
    return best;
}

const CandidateMove* BonusFirst(std::span<const CandidateMove> moves,
                                std::span<const int> lowestColours,
                                const std::array<std::int32_t, 6>& scores, Random& random,
                                std::vector<CandidateMove>& scratch) {
    scratch.clear();
    for (const CandidateMove& move : moves) {
        for (std::size_t c = 0; c < 6; ++c) {
            // 18 in every kind of match: the bonus turn of a normal match.
            if (scores[c] < 18 && scores[c] + move.gains[c] >= 18) {
                scratch.push_back(move);
                break;
            }
        }
    }
    const int k = RandomUpTo(random, 2);
    // When no move reaches 18 the whole list competes. Otherwise the returned pointer leads into
    // scratch, so the caller has to copy the move before scratch is changed.
    const std::span<const CandidateMove> pool =
        scratch.empty() ? moves : std::span<const CandidateMove>(scratch);
    return k == 1 ? LowestFirst(pool, lowestColours, random) : TotalFirst(pool, random);
}

}  // namespace hexalume
