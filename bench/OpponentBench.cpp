#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "opponent/ComputerOpponent.h"
#include "opponent/Decision.h"
#include "rules/Match.h"

namespace {

using namespace hexalume;

// A decision as a seeded match met it, with the generator at that moment.
struct Recorded {
    Position position;
    Random random;
};

class Recorder : public ComputerPlayer {
  public:
    explicit Recorder(std::vector<Recorded>& out) : m_out(out) {}
    void PlayTurn(Match& match, int levelIndex) override {
        if (match.Round() >= 12) {
            m_out.push_back({ComputerOpponent::PositionOf(match), match.Rng()});
        }
        m_opponent.PlayTurn(match, levelIndex);
    }

  private:
    std::vector<Recorded>& m_out;
    ComputerOpponent m_opponent;
};

// Late positions (round 12 on) of four level-3 seats over several seeds.
std::vector<Recorded> LatePositions(MatchMode mode) {
    std::vector<Recorded> positions;
    Recorder recorder(positions);
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        Match match(seed);
        match.SetMode(mode);
        for (int seat = 0; seat < 4; ++seat) {
            match.AddSeat();
            match.SetSeatKind(seat, 3);
        }
        match.SetComputerPlayer(&recorder);
        match.NewMatch();
        while (!match.IsMatchOver()) {
            match.Poll();
        }
    }
    return positions;
}

// One level-3 decision per iteration, cycling through the positions; the
// counter max_cpu_us is the most processor time a single decision took (a
// busy machine inflates wall-clock times, not this).
void RunDecisions(benchmark::State& state, const std::vector<Recorded>& positions) {
    DecisionMaker maker;
    std::size_t next = 0;
    double slowest = 0.0;
    for (auto _ : state) {
        const Recorded& recorded = positions[next];
        next = (next + 1) % positions.size();
        Random random = recorded.random;
        const std::clock_t start = std::clock();
        benchmark::DoNotOptimize(maker.DecideTurn(3, recorded.position, random));
        slowest =
            std::max(slowest, 1e6 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    }
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["max_cpu_us"] = slowest;
}

void BM_LateDecisionFourSeats(benchmark::State& state) {
    static const std::vector<Recorded> positions = LatePositions(MatchMode::Normal);
    RunDecisions(state, positions);
}
BENCHMARK(BM_LateDecisionFourSeats)->Unit(benchmark::kMicrosecond);

void BM_LateDecisionTeam(benchmark::State& state) {
    static const std::vector<Recorded> positions = LatePositions(MatchMode::Team);
    RunDecisions(state, positions);
}
BENCHMARK(BM_LateDecisionTeam)->Unit(benchmark::kMicrosecond);

}  // namespace
