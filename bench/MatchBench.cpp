#include <benchmark/benchmark.h>

#include "rules/ComputerPlayer.h"
#include "rules/Match.h"

namespace {

using hexalume::Board;
using hexalume::Match;

// Places the first token of the rack at the first field and direction the
// match allows: the cheapest possible decision, so that the benchmark
// measures the rules' own work.
class FirstLegalPlayer : public hexalume::ComputerPlayer {
  public:
    void PlayTurn(Match& match, int) override {
        const hexalume::Rack& rack = match.RackOf(match.CurrentSeat());
        for (int slot = 0; slot < rack.Capacity(); ++slot) {
            if (!rack.HasToken(slot)) {
                continue;
            }
            for (int field = 0; field < Board::kFieldCount; ++field) {
                for (int direction = 0; direction < hexalume::kDirectionCount; ++direction) {
                    if (match.GetBoard().CanPlace(field, direction) &&
                        match.CanPlaceToken(field, direction)) {
                        match.SelectRackSlot(slot);
                        match.PlaceToken(field, direction);
                        ++placements;
                        return;
                    }
                }
            }
        }
    }

    std::int64_t placements = 0;
};

// A whole match of computer seats without the opponent: deal, placements,
// scoring, exchanges, refills and turn flow, driven by Poll as the arena does.
void BM_WholeMatch(benchmark::State& state) {
    const int seats = static_cast<int>(state.range(0));
    Match match(12345);
    FirstLegalPlayer player;
    match.SetComputerPlayer(&player);
    for (int seat = 0; seat < seats; ++seat) {
        match.AddSeat();
        match.SetSeatKind(seat, 1);
    }
    std::int64_t matches = 0;
    for (auto _ : state) {
        match.NewMatch();
        while (!match.IsMatchOver()) {
            match.Poll();
        }
        ++matches;
    }
    state.counters["placements_per_match"] =
        benchmark::Counter(static_cast<double>(player.placements) / static_cast<double>(matches));
}
BENCHMARK(BM_WholeMatch)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
