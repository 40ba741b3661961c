#include "rules/SavedGameCheck.h"

#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "rules/Board.h"
#include "rules/Match.h"
#include "rules/Rack.h"
#include "rules/SavedGame.h"
#include "rules/ScoreTrack.h"
#include "rules/TokenBag.h"

namespace hexalume {
namespace {

// The game screen's turn clock counts a seat's remaining time in
// milliseconds in an int.
constexpr std::int32_t kMostRemainingSeconds = std::numeric_limits<int>::max() / 1000;

bool InRange(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

std::string Number(long long value) {
    return std::to_string(value);
}

// The board, racks and tracks a record describes, each one checked by the
// class that keeps it.
std::string SeatFault(const SavedSeat& seat, int index, int mode) {
    const int capacity = mode == 1 ? Rack::kSoloCapacity : Rack::kCapacity;
    const int maximum = mode == 0 ? ScoreTrack::kNormalMaximum : ScoreTrack::kLongMaximum;
    const std::string name = "seat " + Number(index);
    // Rack size and track maximum follow the mode; slots, selection, scores
    // and marks index the views' pictures.
    if (static_cast<int>(seat.slots.size()) != capacity) {
        return name + ": a rack of " + Number(static_cast<long long>(seat.slots.size())) +
               " slots in mode " + Number(mode);
    }
    if (!Rack::IsValidContent(seat.selectedSlot, seat.slots)) {
        return name + ": a rack slot or selection that is no slot or token";
    }
    if (seat.trackMaximum != maximum ||
        !ScoreTrack::IsValidContent(seat.trackMaximum, seat.scores, seat.completed)) {
        return name + ": a score track outside 0.." + Number(maximum);
    }
    // A person or one of the opponent's four levels.
    if (!InRange(seat.kind, 0, Match::kMostSeatKind)) {
        return name + ": kind " + Number(seat.kind) + " outside 0.." + Number(Match::kMostSeatKind);
    }
    if (!InRange(seat.remainingTime, 0, kMostRemainingSeconds)) {
        return name + ": remaining time " + Number(seat.remainingTime) + " outside 0.." +
               Number(kMostRemainingSeconds);
    }
    return {};
}

int TokensIn(const std::vector<Token>& slots) {
    int count = 0;
    for (const Token& slot : slots) {
        count += slot.IsToken() ? 1 : 0;
    }
    return count;
}

// A match that goes on must be able to reach its end: every draw finds a
// token and every seat finds a token when its turn comes. (A place for it
// there always is: the playing area is connected and holds the coloured
// start fields, so while the match is not over some free pair touches a
// coloured field, which the opponent needs too.)
std::string PlayFault(const SavedGameRecord& r, const Board& board) {
    const int seats = static_cast<int>(r.seats.size());
    const bool offered = r.lastTurnEnd == static_cast<std::int32_t>(TurnEnd::ExchangeOffered);

    // Each placement empties a slot and takes two free fields, and every
    // empty slot is filled again; extra tokens (a network client's bag, the
    // tutorial's two doubles) harm nothing, a shortage stalls the match.
    int emptySlots = 0;
    for (const SavedSeat& seat : r.seats) {
        emptySlots += static_cast<int>(seat.slots.size()) - TokensIn(seat.slots);
    }
    const int draws = emptySlots + board.CountState(FieldState::Free) / 2;
    if (static_cast<int>(r.bag.size()) < draws) {
        return "the bag holds " + Number(static_cast<long long>(r.bag.size())) +
               " tokens, the rest of the match may draw " + Number(draws);
    }

    // A rack is only refilled at the end of its own seat's turn; only the
    // seat on turn that has placed and waits for its exchange may be empty.
    for (int seat = 0; seat < seats; ++seat) {
        const bool waitsForExchange = seat == r.currentSeat && offered;
        if (!waitsForExchange && TokensIn(r.seats[static_cast<std::size_t>(seat)].slots) == 0) {
            return "seat " + Number(seat) + " has no token to place";
        }
    }
    return {};
}

}  // namespace

int MostPlacements(int seats) {
    const int radius = Board::PlayingRadiusFor(seats);
    int area = 0;
    for (int field = 0; field < Board::kFieldCount; ++field) {
        area += Board::DistanceFromCentre(field) <= radius ? 1 : 0;
    }
    return (area - Board::kStartFieldCount) / 2;
}

std::string SavedGameFault(const SavedGameRecord& r) {
    // Seats, racks, tracks and views exist for one to four seats.
    const int seats = static_cast<int>(r.seats.size());
    if (!InRange(seats, 1, Match::kMaxSeats)) {
        return "seat count " + Number(seats) + " outside 1.." + Number(Match::kMaxSeats);
    }
    // Solo needs its one seat, team play its two pairs of partners.
    const bool modeFits = r.mode == 0   ? seats > 1
                          : r.mode == 1 ? seats == 1
                          : r.mode == 2 ? seats == Match::kMaxSeats
                                        : false;
    if (!modeFits) {
        return "mode " + Number(r.mode) + " with " + Number(seats) + " seats";
    }
    // The turn flow knows four kinds of turn end.
    if (!InRange(r.lastTurnEnd, 0, 3)) {
        return "turn end " + Number(r.lastTurnEnd) + " outside 0..3";
    }
    // Both name a seat: the match and its callers index by them.
    if (!InRange(r.currentSeat, 0, seats - 1) || !InRange(r.previousSeat, 0, seats - 1)) {
        return "seat on turn " + Number(r.currentSeat) + " or before " + Number(r.previousSeat) +
               " outside the " + Number(seats) + " seats";
    }
    // Undo reads snapshot counter - 2; any other value counts on safely.
    if (r.undoCounter < 0) {
        return "undo counter " + Number(r.undoCounter) + " below 0";
    }
    // Rounds of exchanges alone place nothing, so the placements do not bound the
    // rounds; a round far past any match is damage, and near the top of the range
    // it would overflow at the next pass of the turn.
    if (!InRange(r.round, 0, kMostRounds)) {
        return "round " + Number(r.round) + " outside 0.." + Number(kMostRounds);
    }
    // Whatever is drawn lands in a rack slot: only tokens.
    if (!TokenBag::IsValidContent(r.bag)) {
        return "a bag of more than 120 entries or an entry that is no token";
    }

    // The rules, the opponent's grid and the board window all rely on the
    // board's shape and its six start fields.
    Board board;
    const BoardBlock block{std::vector<std::int32_t>(r.fields.begin(), r.fields.end()), r.gridWidth,
                           r.boardRadius, r.playingRadius,
                           std::vector<std::int32_t>(r.startFields.begin(), r.startFields.end())};
    if (!board.Restore(block)) {
        return "a board that is not laid out as one";
    }
    // The opponent takes the playing area from the seat count and would pick
    // fields the board refuses.
    if (board.PlayingRadius() != Board::PlayingRadiusFor(seats)) {
        return "playing radius " + Number(board.PlayingRadius()) + " with " + Number(seats) +
               " seats";
    }

    std::array<ScoreTrack, Match::kMaxSeats> tracks;
    std::array<const ScoreTrack*, Match::kMaxSeats> trackOf{};
    for (int seat = 0; seat < seats; ++seat) {
        const SavedSeat& saved = r.seats[static_cast<std::size_t>(seat)];
        const std::string fault = SeatFault(saved, seat, r.mode);
        if (!fault.empty()) {
            return fault;
        }
        tracks[static_cast<std::size_t>(seat)].Restore(saved.trackMaximum, saved.scores,
                                                       saved.completed);
        trackOf[static_cast<std::size_t>(seat)] = &tracks[static_cast<std::size_t>(seat)];
    }

    // A finished match needs nothing more; Match::Load makes one whose end
    // condition holds finished whatever its turn end says.
    const bool over =
        r.lastTurnEnd == static_cast<std::int32_t>(TurnEnd::MatchOver) ||
        Match::EndConditionHolds(board, std::span(trackOf.data(), static_cast<std::size_t>(seats)),
                                 r.mode == 2);
    return over ? std::string() : PlayFault(r, board);
}

}  // namespace hexalume
