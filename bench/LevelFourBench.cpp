#include <benchmark/benchmark.h>

#include <vector>

#include "opponent/ComputerOpponent.h"
#include "opponent/LevelFour.h"
#include "opponent/RolloutPolicy.h"
#include "opponent/RolloutRules.h"
#include "opponent/SimMatch.h"
#include "rules/Match.h"

namespace {

using namespace hexalume;

// What the seats of seeded level-3 matches could know at each of their
// decisions from round `fromRound` on.
class ViewRecorder : public ComputerPlayer {
  public:
    ViewRecorder(std::vector<SeatView>& out, int fromRound) : m_out(out), m_from(fromRound) {}
    void PlayTurn(Match& match, int levelIndex) override {
        if (match.Round() >= m_from) {
            m_out.push_back(ComputerOpponent::SeatViewOf(match));
        }
        m_opponent.PlayTurn(match, levelIndex);
    }

  private:
    std::vector<SeatView>& m_out;
    int m_from;
    ComputerOpponent m_opponent;
};

std::vector<SeatView> Views(int seats, MatchMode mode, int fromRound, int toRound) {
    std::vector<SeatView> views;
    ViewRecorder recorder(views, fromRound);
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        Match match(seed);
        match.SetMode(mode);
        for (int seat = 0; seat < seats; ++seat) {
            match.AddSeat();
            match.SetSeatKind(seat, 3);
        }
        match.SetComputerPlayer(&recorder);
        match.NewMatch();
        while (!match.IsMatchOver() && match.Round() <= toRound) {
            match.Poll();
        }
    }
    return views;
}

// Whole rollouts from the first decision of a match: a world dealt from
// what seat 0 knows, played to the end by the rollout policy for every
// seat. items_per_second is rollouts per second.
void RolloutsFromTheStart(benchmark::State& state, int seats, MatchMode mode) {
    const std::vector<SeatView> views = Views(seats, mode, 0, 0);
    const SeatView& view = views.front();
    const SimMatch known = LevelFour::KnownPart(view);
    FastRandom random(1);
    for (auto _ : state) {
        SimMatch world = known;
        LevelFour::DealWorld(view, world, random);
        benchmark::DoNotOptimize(PlayOut(world, view.seat, random, [] { return true; }));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_LevelFourRolloutTwoSeats(benchmark::State& state) {
    RolloutsFromTheStart(state, 2, MatchMode::Normal);
}
BENCHMARK(BM_LevelFourRolloutTwoSeats)->Unit(benchmark::kMicrosecond);

void BM_LevelFourRolloutFourSeats(benchmark::State& state) {
    RolloutsFromTheStart(state, 4, MatchMode::Normal);
}
BENCHMARK(BM_LevelFourRolloutFourSeats)->Unit(benchmark::kMicrosecond);

void BM_LevelFourRolloutTeam(benchmark::State& state) {
    RolloutsFromTheStart(state, 4, MatchMode::Team);
}
BENCHMARK(BM_LevelFourRolloutTeam)->Unit(benchmark::kMicrosecond);

// One move of the rollout policy, over the positions of whole matches.
void BM_LevelFourPolicyMove(benchmark::State& state) {
    static const std::vector<SeatView> views = Views(2, MatchMode::Normal, 0, 99);
    std::vector<SimMatch> positions;
    for (const SeatView& view : views) {
        positions.push_back(LevelFour::KnownPart(view));
    }
    FastRandom random(2);
    std::size_t next = 0;
    for (auto _ : state) {
        SimMove move;
        benchmark::DoNotOptimize(ChooseRolloutMove(positions[next], random, move));
        next = (next + 1) % positions.size();
    }
    state.counters["positions"] = static_cast<double>(positions.size());
}
BENCHMARK(BM_LevelFourPolicyMove);

// One move of the other seats' rollout policy, the strongest level's rules, over the
// same positions (compare BM_LateDecision*: a whole level-3 decision).
void BM_LevelFourStrategicMove(benchmark::State& state) {
    static const std::vector<SeatView> views = Views(2, MatchMode::Normal, 0, 99);
    std::vector<SimMatch> positions;
    for (const SeatView& view : views) {
        positions.push_back(LevelFour::KnownPart(view));
    }
    FastRandom random(3);
    std::size_t next = 0;
    for (auto _ : state) {
        SimMove move;
        benchmark::DoNotOptimize(ChooseStrategicMove(positions[next], random, move));
        next = (next + 1) % positions.size();
    }
    state.counters["positions"] = static_cast<double>(positions.size());
}
BENCHMARK(BM_LevelFourStrategicMove);

// Whole level-4 decisions of 1000 rollouts each, over the positions of
// two-seat matches from their start.
void BM_LevelFourDecisionOf1000Rollouts(benchmark::State& state) {
    static const std::vector<SeatView> views = Views(2, MatchMode::Normal, 0, 99);
    LevelFour level({40.0, 1000});
    std::size_t next = 0;
    std::int64_t rollouts = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.ChoosePlacement(views[next], next));
        rollouts += level.LastReport().rollouts;
        next = (next + 1) % views.size();
    }
    state.counters["rollouts_per_second"] =
        benchmark::Counter(static_cast<double>(rollouts), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelFourDecisionOf1000Rollouts)->Unit(benchmark::kMillisecond);

}  // namespace
