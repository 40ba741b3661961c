/*
 * Connects the running match to the decision code and plays the move that comes back. ChooseMove
 * splits by level index: below 3 it copies the match into a Position for DecisionMaker, from 3 up
 * it builds a SeatView for LevelFour and passes one generator value as seed. PlayTurn then selects
 * the slot, announces the move when hosting and places the token. m_foreseen carries the exchange
 * answer from the choice to WantsExchange, so it has to stay set until the placement returns. Both
 * branches book their time through Count.
 */
#include "opponent/ComputerOpponent.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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
        // Token values lie 3 above colour indexes, so a half of value 5 becomes colour 2. An empty
        // slot gets -3, and PairPotential skips any slot with a negative colour.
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
    // In round 0 the passes are {true, false}: the opening rule over the whole board first, then
    // the general rule. In later rounds both entries are false, so only CanPlace is asked.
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

double ElapsedMs(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double CpuMs(std::clock_t start) {
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

}  // namespace

void DecisionStats::Add(double ms, double cpuMs) {
    ++decisions;
    totalMs += ms;
    maxMs = std::max(maxMs, ms);
    totalCpuMs += cpuMs;
    maxCpuMs = std::max(maxCpuMs, cpuMs);
    if (keepTimes) {
        times.push_back(ms);
    }
}

double DecisionStats::Percentile(double fraction) const {
    if (times.empty()) {
        return 0.0;
    }
    // Sorts a copy, because times keeps the decisions in the order they were made.
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // With 10 times and fraction 0.95 the rank is ceil(9.5) = 10, which is index 9, the largest.
    // Fraction 0 gives rank 0, which is mapped to the smallest time instead of running below index
    // 0.
    const auto rank = static_cast<std::size_t>(
        std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size())));
    return sorted[rank == 0 ? 0 : rank - 1];
}

BoardPlacement PlacementOf(const CandidateMove& decision, const Token& token) {
    int first = FieldOfCell(decision.cell1);
    int second = FieldOfCell(decision.cell2);
    // Half A of value 5 is colour 2: if colour1 is 2 the cells keep their order, otherwise A
    // belongs on cell2 and the ends change places. The direction is taken after the swap, so it
    // runs from A to B.
    if (token.a - 3 != decision.colour1) {
        std::swap(first, second);
    }
    return {first, Board::DirectionTo(first, second)};
}

// Copies the real rack of every seat, opponents included, which the acceptance test needs to value
// their placements. SeatViewOf is the counterpart that keeps other racks hidden.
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

SeatView ComputerOpponent::SeatViewOf(const Match& match) {
    SeatView view;
    view.seatCount = match.SeatCount();
    view.mode = static_cast<int>(match.Mode());
    view.round = match.Round();
    view.seat = match.CurrentSeat();
    view.bonusCounter = match.BonusCounter();
    view.exchangeOffered = match.LastTurnEnd() == TurnEnd::ExchangeOffered;
    for (int field = 0; field < Board::kFieldCount; ++field) {
        view.fields[static_cast<std::size_t>(field)] = match.GetBoard().StateAt(field);
    }
    // Adds a token to the tally of its kind and passes over empty slots. Other racks and the bag
    // go through the same tally, so the view cannot tell which of them holds a token.
    const auto count = [&view](const Token& token) {
        if (token.IsToken()) {
            ++view.unseen[static_cast<std::size_t>(
                TokenKindOf(token.a - kFirstColourValue, token.b - kFirstColourValue))];
        }
    };
    for (int seat = 0; seat < view.seatCount; ++seat) {
        const auto index = static_cast<std::size_t>(seat);
        view.scores[index] = match.TrackOf(seat).Scores();
        const Rack& rack = match.RackOf(seat);
        view.rackTokens[index] = rack.TokenCount();
        if (seat == view.seat) {
            view.rackCapacity = rack.Capacity();
            // The second bound keeps the index within six slots even if a rack reports a larger
            // capacity.
            for (int slot = 0; slot < rack.Capacity() && slot < 6; ++slot) {
                view.rack[static_cast<std::size_t>(slot)] = rack.SlotAt(slot);
            }
        } else {
            // Only as counts, merged with the bag: what every player can
            // tell from the full set, the board and its own rack.
            for (const Token& token : rack.Slots()) {
                count(token);
            }
        }
    }
    for (const Token& token : match.Bag().Tokens()) {
        count(token);
    }
    return view;
}

ChosenMove ComputerOpponent::ChooseLevelFour(Match& match, bool& exchange) {
    // One value of the program's generator per decision, whatever the search
    // does with it.
    const auto seed = static_cast<std::uint64_t>(match.Rng().Next());
    const PlacementChoice choice = m_levelFour.ChoosePlacement(SeatViewOf(match), seed);
    // Set before the slot is checked, so the caller gets the search's answer even when
    // AnyPlacement supplies the move.
    exchange = choice.exchange;
    if (choice.slot < 0) {
        return AnyPlacement(match);
    }
    return {choice.slot, choice.field, choice.direction};
}

ChosenMove ComputerOpponent::ChooseMove(Match& match, int levelIndex) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const int seat = match.CurrentSeat();
    // With no seat on turn the result has slot -1, and nothing has been drawn or counted.
    if (!match.IsSeat(seat)) {
        return {};
    }
    // The index starts at 0, so 3 and above mean level 4.
    if (levelIndex >= 3) {
        bool exchange = true;
        const ChosenMove move = ChooseLevelFour(match, exchange);
        // Valid only when there is a move to place, since the exchange offer arises from that
        // placement. The seat is stored so that WantsExchange can reject an answer meant for
        // another seat.
        m_foreseen = {move.slot >= 0, seat, exchange};
        Count(4, ElapsedMs(start), CpuMs(cpuStart), m_levelFour.LastReport());
        return move;
    }
    const Position position = PositionOf(match);
    const std::optional<CandidateMove> decision =
        m_decisions.DecideTurn(std::clamp(levelIndex + 1, 1, 3), position, match.Rng());
    Count(std::clamp(levelIndex + 1, 1, 3), ElapsedMs(start), CpuMs(cpuStart), {});
    if (!decision) {
        return AnyPlacement(match);
    }
    // SummaryOf repeats a solo rack's token in all six slots, so the decision may name any of
    // them; only slot 0 exists in the match.
    const int slot = match.IsSolo() ? 0 : decision->slot;
    const BoardPlacement placement = PlacementOf(*decision, match.RackOf(seat).SlotAt(slot));
    return {slot, placement.field, placement.direction};
}

void ComputerOpponent::PlayTurn(Match& match, int levelIndex) {
    const ChosenMove move = ChooseMove(match, levelIndex);
    // Nothing can be placed, so the stored answer is dropped rather than left for a later offer.
    if (move.slot < 0) {
        m_foreseen = {};
        return;
    }
    // CanPlaceToken and PlaceToken take no slot, so the selection has to come before both.
    match.SelectRackSlot(move.slot);
    // A candidate is legal by the board's rules even where the tutorial
    // would refuse it; only checked moves are announced.
    if (match.CanPlaceToken(move.field, move.direction) && match.IsHostingNetworkMatch()) {
        match.AnnounceMove(move.slot, move.field, move.direction);
    }
    // The match may call WantsExchange from inside this call; m_foreseen is therefore cleared only
    // afterwards.
    match.PlaceToken(move.field, move.direction);
    m_foreseen = {};
}

void ComputerOpponent::KeepDecisionTimes() {
    m_stats.keepTimes = true;
    for (DecisionStats& each : m_levelStats) {
        each.keepTimes = true;
    }
}

// Books one decision twice, in the overall figures and in those of its level. The level must be
// 1..4, as level - 1 is used as an index unchecked.
void ComputerOpponent::Count(int level, double ms, double cpuMs, const SearchReport& search) {
    for (DecisionStats* stats : {&m_stats, &m_levelStats[static_cast<std::size_t>(level - 1)]}) {
        stats->Add(ms, cpuMs);
        stats->rollouts += static_cast<std::uint64_t>(search.rollouts);
        stats->rolloutMs += search.ms;
    }
}

bool ComputerOpponent::WantsExchange(Match& match, int levelIndex) {
    if (levelIndex < 3) {
        return true;
    }
    // The foreseen answer serves once: reading it clears valid, so a second offer during the same
    // placement is decided by a new search.
    if (m_foreseen.valid && m_foreseen.seat == match.CurrentSeat()) {
        m_foreseen.valid = false;
        return m_foreseen.exchange;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    // An unforeseen offer costs one more generator value and counts as a separate level 4
    // decision.
    const auto seed = static_cast<std::uint64_t>(match.Rng().Next());
    const bool exchange = m_levelFour.ChooseExchange(SeatViewOf(match), seed);
    Count(4, ElapsedMs(start), CpuMs(cpuStart), m_levelFour.LastReport());
    return exchange;
}

}  // namespace hexalume
