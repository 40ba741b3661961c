/*
 * Times the board's placement checks and line counting on positions that repeat from run to run.
 * PlayedPlacements builds a legal sequence from a fixed seed, and BoardAfter replays it onto a
 * fresh board. The scan and scoring benchmarks then only query that board, while BM_FillBoard
 * times the replay itself. Sequences are built before the timed loops, so the search for legal
 * placements never counts.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "rules/Board.h"
#include "rules/Random.h"
#include "rules/TokenBag.h"

namespace {

using hexalume::Board;

struct Placement {
    int index;
    int direction;
    hexalume::Token token;
};

// A seeded sequence of legal placements on a four-seat board: the first six
// open the start fields, the rest go anywhere two free fields meet.
std::vector<Placement> PlayedPlacements(int count) {
    Board board;
    board.Reset(4);
    hexalume::TokenBag bag;
    bag.Fill();
    hexalume::Random random(2024);
    std::vector<Placement> placements;
    // Illegal draws are thrown away and tried again, so count must be a number of placements the
    // board can reach, or the loop never ends.
    while (static_cast<int>(placements.size()) < count) {
        const bool firstRound = placements.size() < 6;
        const int index = random.Next() % Board::kFieldCount;
        const int direction = random.Next() % hexalume::kDirectionCount;
        const bool allowed = firstRound ? board.CanPlaceFirstRound(index, direction)
                                        : board.CanPlace(index, direction);
        if (allowed) {
            // Drawn only after the check passes, so a rejected field costs no token from the bag.
            const hexalume::Token token = bag.Draw(random);
            board.Place(index, token.a, token.b, direction);
            placements.push_back({index, direction, token});
        }
    }
    return placements;
}

// Place is called without a new legality check, so the placements must come in their original
// order and start from the same four-seat reset.
Board BoardAfter(const std::vector<Placement>& placements) {
    Board board;
    board.Reset(4);
    for (const Placement& p : placements) {
        board.Place(p.index, p.token.a, p.token.b, p.direction);
    }
    return board;
}

// Every (field, direction) pair checked once, as a move search does.
void BM_CanPlaceScan(benchmark::State& state) {
    const Board board = BoardAfter(PlayedPlacements(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        int legal = 0;
        for (int index = 0; index < Board::kFieldCount; ++index) {
            for (int d = 0; d < hexalume::kDirectionCount; ++d) {
                // Summing the answers makes the final value depend on every check, so the compiler
                // cannot drop any of them.
                legal += board.CanPlace(index, d) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(legal);
    }
    state.SetItemsProcessed(state.iterations() * Board::kFieldCount * hexalume::kDirectionCount);
}
BENCHMARK(BM_CanPlaceScan)->Arg(6)->Arg(40)->Arg(70);

void BM_CanPlaceFirstRoundScan(benchmark::State& state) {
    // Three placements stop halfway through the six that PlayedPlacements makes under the
    // first-round rule.
    const Board board = BoardAfter(PlayedPlacements(3));
    for (auto _ : state) {
        int legal = 0;
        for (int index = 0; index < Board::kFieldCount; ++index) {
            for (int d = 0; d < hexalume::kDirectionCount; ++d) {
                legal += board.CanPlaceFirstRound(index, d) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(legal);
    }
    state.SetItemsProcessed(state.iterations() * Board::kFieldCount * hexalume::kDirectionCount);
}
BENCHMARK(BM_CanPlaceFirstRoundScan);

// Line counting for every token of a well-filled board.
void BM_ScorePlacement(benchmark::State& state) {
    const std::vector<Placement> placements = PlayedPlacements(70);
    Board board = BoardAfter(placements);
    for (auto _ : state) {
        int points = 0;
        for (const Placement& p : placements) {
            const hexalume::PlacementScore score = board.ScorePlacement(p.index, p.direction, 0);
            points += score.countA + score.countB;
        }
        benchmark::DoNotOptimize(points);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(placements.size()));
}
BENCHMARK(BM_ScorePlacement);

// A whole board's rule work: reset, then place and score every token.
void BM_FillBoard(benchmark::State& state) {
    const std::vector<Placement> placements = PlayedPlacements(70);
    Board board;
    for (auto _ : state) {
        // Reset belongs to the timed work: without it the second iteration would place onto fields
        // that are already taken.
        board.Reset(4);
        int points = 0;
        for (const Placement& p : placements) {
            board.Place(p.index, p.token.a, p.token.b, p.direction);
            // Scored right after its own placement, so each token meets only the earlier ones,
            // unlike in BM_ScorePlacement, where the board is already full.
            const hexalume::PlacementScore score = board.ScorePlacement(p.index, p.direction, 0);
            points += score.countA + score.countB;
        }
        benchmark::DoNotOptimize(points);
    }
}
BENCHMARK(BM_FillBoard);

}  // namespace
