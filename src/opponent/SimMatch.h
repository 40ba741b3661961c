#pragma once

#include <array>
#include <cstdint>

#include "opponent/FastRandom.h"
#include "rules/MatchListeners.h"

namespace hexalume {

// A token as the simulation holds it: colour indices 0..5 of halves A and
// B, -1 for an empty slot.
struct SimToken {
    std::int8_t a = -1;
    std::int8_t b = -1;

    bool IsToken() const { return a >= 0; }
    bool operator==(const SimToken&) const = default;
};

// One placement for the seat on turn: the rack slot, the two cells and the
// colour index that goes on each (the slot's token, either way round).
struct SimMove {
    std::int16_t slot = -1;
    std::int16_t cell1 = 0;
    std::int16_t cell2 = 0;
    std::int8_t colour1 = 0;
    std::int8_t colour2 = 0;
};

// The rules of a match, cut down to what playing it out needs, for the
// rollouts of the strongest level: every placement, turn end, refill,
// exchange and end condition exactly as Match plays them for computer seats
// (tests hold the two together), but on a plain value that is copied for
// each rollout and tells nobody anything. It keeps, besides the fields, what
// the rollout policy asks for at every step, updated by each placement
// instead of rescanning the board: per free cell and colour the points a
// half of that colour would count there, how many coloured neighbours each
// cell has, and how many free pairs are left.
//
// Cells lie on a 17 x 17 grid in axial coordinates, so that each of the six
// directions is one fixed step; a frame of walls surrounds the 169 fields.
class SimMatch {
  public:
    static constexpr int kWidth = 17;
    static constexpr int kCells = kWidth * kWidth;
    // Direction order 0..5 of the board: UpLeft, UpRight, Right, DownRight,
    // DownLeft, Left.
    static constexpr std::array<int, 6> kStep{-kWidth, -kWidth + 1, 1, kWidth, kWidth - 1, -1};
    static constexpr std::uint8_t kFree = 0;  // 1..6: colour index + 1
    static constexpr std::uint8_t kWall = 7;
    static constexpr int kMostBag = 128;

    // Board field index <-> cell; -1 for a grid entry off the board or a
    // cell that is no board field.
    static int CellOfField(int field);
    static int FieldOfCell(int cell);
    // The cell of the start field in direction 0..5.
    static int StartCell(int direction);

    // --- Setting up (a new value is an empty two-seat match) ---------------
    // The board's 225 field states: Free, a colour value, anything else a
    // wall. Recomputes everything kept per cell.
    void SetBoard(const std::array<std::int32_t, 225>& fieldStates);
    // Seat count 1..4 and mode (0 normal, 1 solo, 2 team): rack capacity and
    // track maximum follow. Racks and tracks are emptied.
    void SetSeats(int seatCount, int mode);
    void SetTurn(int currentSeat, int round, int bonusCounter);
    void SetScores(int seat, const std::array<std::int32_t, 6>& scores);
    void SetRackSlot(int seat, int slot, SimToken token);
    void ClearBag() { m_bagSize = 0; }
    void AddToBag(SimToken token);

    // --- State --------------------------------------------------------------
    int SeatCount() const { return m_seatCount; }
    int Mode() const { return m_mode; }
    bool IsSolo() const { return m_mode == 1; }
    bool IsTeam() const { return m_mode == 2; }
    int CurrentSeat() const { return m_current; }
    int Round() const { return m_round; }
    int BonusCounter() const { return m_bonus; }
    int Maximum() const { return m_maximum; }
    int Capacity() const { return m_capacity; }
    TurnEnd LastTurnEnd() const { return m_last; }
    bool IsOver() const { return m_last == TurnEnd::MatchOver; }
    std::uint8_t CellAt(int cell) const { return m_cells[static_cast<std::size_t>(cell)]; }
    bool IsFree(int cell) const { return CellAt(cell) == kFree; }
    // What a half of each colour would count on free cell `cell` (entries
    // 0..5; all 0 on a cell that is not free).
    using CellRuns = std::array<std::uint8_t, 8>;
    const CellRuns& RunsAt(int cell) const { return m_runs[static_cast<std::size_t>(cell)]; }
    int RunAt(int cell, int colour) const {
        return m_runs[static_cast<std::size_t>(cell)][static_cast<std::size_t>(colour)];
    }
    // Coloured neighbours of the cell, and free ones.
    int Touches(int cell) const { return m_touch[static_cast<std::size_t>(cell)]; }
    int FreeAround(int cell) const { return m_freeAround[static_cast<std::size_t>(cell)]; }
    int FreePairs() const { return m_freePairs; }
    const std::array<std::int8_t, 6>& Scores(int seat) const {
        return m_scores[static_cast<std::size_t>(seat)];
    }
    SimToken RackSlot(int seat, int slot) const {
        return m_racks[static_cast<std::size_t>(seat)][static_cast<std::size_t>(slot)];
    }
    int RackTokens(int seat) const;
    int BagSize() const { return m_bagSize; }
    SimToken BagAt(int index) const { return m_bag[static_cast<std::size_t>(index)]; }
    // The board cells in field order (the walls of this match's area
    // excluded), for scans.
    const std::array<std::int16_t, 169>& AreaCells() const { return m_area; }
    int AreaSize() const { return m_areaSize; }

    // --- Placement rules ----------------------------------------------------
    // Round 0 while a start field no token touches is left: each token must
    // touch one of those (the match's first-round rule).
    bool OpeningRule() const;
    // The cell is next to a start field no token touches yet.
    bool NextToOpenStart(int cell) const;
    // Both cells free and adjacent, and the first-round rule kept.
    bool CanPlace(int cell1, int cell2) const;

    // --- Playing ------------------------------------------------------------
    // Places the move for the seat on turn and decides how the turn ends, as
    // Match::PlaceToken: MatchOver, BonusTurn (the seat plays again),
    // ExchangeOffered or Normal; after the last two the turn waits for
    // Refill or Exchange. The move must be legal.
    TurnEnd Place(const SimMove& move);
    // Fills the empty slots of the seat on turn and passes the turn.
    void Refill(DrawSource& draws);
    // Exchanges the whole rack of the seat on turn and passes the turn.
    void Exchange(DrawSource& draws);
    // A placement as a computer seat's turn goes on: an exchange offer is
    // taken at once.
    TurnEnd PlayTurn(const SimMove& move, DrawSource& draws);
    // A computer seat that found nothing to place: its bonus turns lapse, it
    // exchanges and the turn passes.
    void PlaceNothing(DrawSource& draws);

    // 1 + the number of seats ranking better than `seat`.
    int RankOf(int seat) const;
    bool ShouldOfferExchange(int seat) const;

  private:
    void Occupy(int cell, int colour);
    void AddPoints(int seat, int colour, int count, bool& completed);
    bool EndConditionHolds() const;
    SimToken Draw(DrawSource& draws);
    void PassTurn();

    std::array<std::uint8_t, kCells> m_cells{};
    std::array<CellRuns, kCells> m_runs{};
    std::array<std::uint8_t, kCells> m_touch{};
    std::array<std::uint8_t, kCells> m_freeAround{};
    std::array<std::int16_t, 169> m_area{};
    int m_areaSize = 0;
    int m_freePairs = 0;

    int m_seatCount = 2;
    int m_mode = 0;
    int m_capacity = 6;
    int m_maximum = 18;
    int m_current = 0;
    int m_round = 0;
    int m_bonus = 0;
    TurnEnd m_last = TurnEnd::Normal;
    std::array<std::array<std::int8_t, 6>, 4> m_scores{};
    std::array<std::array<SimToken, 6>, 4> m_racks{};
    std::array<SimToken, kMostBag> m_bag{};
    int m_bagSize = 0;
};

}  // namespace hexalume
