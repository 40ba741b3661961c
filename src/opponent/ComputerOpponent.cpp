#include "opponent/ComputerOpponent.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "rules/Match.h"

namespace hexalume {

namespace {

// Fills the seat's slots; a solo rack's one token stands in all six.
SeatSummary SummaryOf(const Match& match, int seat) {
    SeatSummary summary;
    summary.scores = match.TrackOf(seat).Scores();
    const Rack& rack = match.RackOf(seat);
    for (int slot = 0; slot < 6; ++slot) {
        const Token token = rack.SlotAt(rack.Capacity() == 1 ? 0 : slot);
        const auto index = static_cast<std::size_t>(slot);
        summary.firstColours[index] = token.IsToken() ? token.a - 3 : -3;
        summary.secondColours[index] = token.IsToken() ? token.b - 3 : -3;
    }
    return summary;
}

// A candidate list is never empty under the rules; should it be, the seat
// lays its first token on the first free pair the board allows (the round-0
// rule first, then the general rule).
ChosenMove AnyPlacement(const Match& match) {
    const Rack& rack = match.RackOf(match.CurrentSeat());
    int slot = 0;
    while (slot < rack.Capacity() && !rack.HasToken(slot)) {
        ++slot;
    }
    if (slot == rack.Capacity()) {
        return {};
    }
    const Board& board = match.GetBoard();
    for (const bool opening : {match.Round() == 0, false}) {
        for (int field = 0; field < Board::kFieldCount; ++field) {
            for (int d = 0; d < kDirectionCount; ++d) {
                if (opening ? board.CanPlaceFirstRound(field, d) : board.CanPlace(field, d)) {
                    return {slot, field, d};
                }
            }
        }
    }
    return {};
}

}  // namespace

BoardPlacement PlacementOf(const CandidateMove& decision, const Token& token) {
    int first = FieldOfCell(decision.cell1);
    int second = FieldOfCell(decision.cell2);
    if (token.a - 3 != decision.colour1) {
        std::swap(first, second);
    }
    return {first, Board::DirectionTo(first, second)};
}

Position ComputerOpponent::PositionOf(const Match& match) {
    Position position;
    position.seatCount = match.SeatCount();
    position.mode = static_cast<int>(match.Mode());
    position.round = match.Round();
    position.seat = match.CurrentSeat();
    for (int seat = 0; seat < position.seatCount; ++seat) {
        position.seats[static_cast<std::size_t>(seat)] = SummaryOf(match, seat);
    }
    std::array<std::int32_t, Board::kFieldCount> states{};
    for (int field = 0; field < Board::kFieldCount; ++field) {
        states[static_cast<std::size_t>(field)] = match.GetBoard().StateAt(field);
    }
    position.grid = BuildSearchGrid(states, position.round == 0);
    return position;
}

ChosenMove ComputerOpponent::ChooseMove(Match& match, int levelIndex) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const int seat = match.CurrentSeat();
    if (!match.IsSeat(seat)) {
        return {};
    }
    const Position position = PositionOf(match);
    const std::optional<CandidateMove> decision =
        m_decisions.DecideTurn(std::clamp(levelIndex + 1, 1, 3), position, match.Rng());
    const auto stop = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(stop - start).count();
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    ++m_stats.decisions;
    m_stats.totalMs += ms;
    m_stats.maxMs = std::max(m_stats.maxMs, ms);
    m_stats.totalCpuMs += cpuMs;
    m_stats.maxCpuMs = std::max(m_stats.maxCpuMs, cpuMs);
    if (!decision) {
        return AnyPlacement(match);
    }
    const int slot = match.IsSolo() ? 0 : decision->slot;
    const BoardPlacement placement = PlacementOf(*decision, match.RackOf(seat).SlotAt(slot));
    return {slot, placement.field, placement.direction};
}

void ComputerOpponent::PlayTurn(Match& match, int levelIndex) {
    const ChosenMove move = ChooseMove(match, levelIndex);
    if (move.slot < 0) {
        return;
    }
    match.SelectRackSlot(move.slot);
    // A candidate is legal by the board's rules even where the tutorial
    // would refuse it; only checked moves are announced.
    if (match.CanPlaceToken(move.field, move.direction) && match.IsHostingNetworkMatch()) {
        match.AnnounceMove(move.slot, move.field, move.direction);
    }
    match.PlaceToken(move.field, move.direction);
}

}  // namespace hexalume
