#include "opponent/RolloutPolicy.h"

#include "opponent/Evaluation.h"

namespace hexalume {

PolicyWeights WeightsFor(const SimMatch& match, int seat) {
    PolicyWeights w;
    const auto& scores = match.Scores(seat);
    for (std::size_t c = 0; c < 6; ++c) {
        const int score = scores[c];
        w.room[c] = match.Maximum() - score;
        w.weight[c] = score >= match.Maximum() ? 0 : ColourWeight(score);
    }
    return w;
}

int DistinctTokens(const SimMatch& match, std::array<RackToken, 6>& tokens) {
    const int seat = match.CurrentSeat();
    int count = 0;
    for (int slot = 0; slot < match.Capacity(); ++slot) {
        const SimToken token = match.RackSlot(seat, slot);
        if (!token.IsToken()) {
            continue;
        }
        bool seen = false;
        for (int t = 0; t < count && !seen; ++t) {
            const RackToken& other = tokens[static_cast<std::size_t>(t)];
            seen = (other.a == token.a && other.b == token.b) ||
                   (other.a == token.b && other.b == token.a);
        }
        if (!seen) {
            tokens[static_cast<std::size_t>(count++)] = {slot, token.a, token.b};
        }
    }
    return count;
}

bool ChooseRolloutMove(const SimMatch& match, FastRandom& random, SimMove& move) {
    const PolicyWeights weights = WeightsFor(match, match.CurrentSeat());
    std::int32_t best = -1;
    std::uint32_t ties = 0;
    ForEachCandidate(match, weights, [&](const SimMove& candidate, std::int32_t value) {
        if (value > best) {
            best = value;
            ties = 1;
            move = candidate;
        } else if (value == best && random.Below(++ties) == 0) {
            move = candidate;
        }
    });
    return best >= 0;
}

}  // namespace hexalume
