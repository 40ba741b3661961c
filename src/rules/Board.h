#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/BoardListener.h"
#include "rules/Token.h"

namespace hexalume {

// States of a grid entry. Values 3..8 are the colour value of the token half
// (or start field) on it.
struct FieldState {
    enum : std::int32_t { OffBoard = 0, OutsideArea = 1, Free = 2 };
};

// Directions 0..5 clockwise from the upper-left neighbour; the opposite of d
// is (d + 3) % 6. A token's orientation is the direction from half A to B.
struct Direction {
    enum : std::int32_t {
        UpLeft = 0,
        UpRight = 1,
        Right = 2,
        DownRight = 3,
        DownLeft = 4,
        Left = 5
    };
};

inline constexpr int kDirectionCount = 6;

inline constexpr bool IsDirection(int direction) {
    return direction >= 0 && direction < 6;
}

inline constexpr int OppositeDirection(int direction) {
    return (direction + 3) % 6;
}

// The next direction clockwise: a token turned once. Three turns give the
// opposite direction.
inline constexpr int TurnClockwise(int direction) {
    return (direction + 1) % 6;
}

// A position on the 15 x 15 grid; not necessarily inside it.
struct GridPosition {
    int column = 0;
    int row = 0;

    bool operator==(const GridPosition&) const = default;
};

// What one placement scored: the colour values on the two fields and the
// same-coloured fields counted from each half.
struct PlacementScore {
    std::int32_t colourA = 0;
    std::int32_t countA = 0;
    std::int32_t colourB = 0;
    std::int32_t countB = 0;

    bool operator==(const PlacementScore&) const = default;
};

// The stored form of the board, in the order of the saved-game board block.
// Counts are implied by the vector sizes.
struct BoardBlock {
    std::vector<std::int32_t> fields;
    std::int32_t gridWidth = 0;
    std::int32_t boardRadius = 0;
    std::int32_t playingRadius = 0;
    std::vector<std::int32_t> startFields;
};

// The hexagonal playing surface: field states on a 15 x 15 grid in odd-row
// offset layout (odd rows drawn half a field to the right), the hex geometry,
// the placement rules and the line counting that scoring is built on.
// Every index argument may come from outside: an index outside 0..224 is no
// field (state OffBoard, neighbour -1) and never touches memory.
class Board {
  public:
    static constexpr int kGridWidth = 15;
    static constexpr int kFieldCount = kGridWidth * kGridWidth;
    static constexpr int kBoardRadius = 7;
    static constexpr int kCentreIndex = kFieldCount / 2;
    static constexpr int kStartDistance = 5;
    static constexpr int kStartFieldCount = 6;
    static constexpr int kSeats = 4;
    static constexpr int kLineSlots = 10;
    static constexpr int kLineLength = 14;
    static constexpr int kLineRecordSize = kLineSlots * kLineLength;

    // The two-seat layout, as the program starts with.
    Board();

    // The listener is not owned; nullptr detaches. Copies of a board start
    // without one and assignment keeps the target's, so a snapshot played on
    // by a search never reaches the view.
    void SetListener(BoardListener* listener) { m_listener.target = listener; }

    // New-match layout for `seats` seats: playing radius 5 for fewer than
    // three, 6 for three, 7 for four or more; the six start fields carry
    // their colours. Line records are kept.
    void Reset(int seats);

    // The playing radius of a match of `seats` seats, as Reset lays it out.
    static int PlayingRadiusFor(int seats);

    // Field state at `index`; OffBoard for an index outside the grid.
    int StateAt(int index) const;

    // column + row * 15, or -1 when either lies outside 0..14.
    static int IndexOf(int column, int row);
    static GridPosition ColumnRowOf(int index);

    // One step in `direction`; no bounds check. An invalid direction leaves
    // the position where it is.
    static GridPosition Step(int column, int row, int direction);

    // The adjacent field in `direction`; -1 outside the grid or for a
    // direction outside 0..5.
    static int Neighbour(int index, int direction);

    // The field `steps` steps away in `direction`; the index itself for
    // steps <= 0, -1 once the walk leaves the grid (or for an index outside
    // it).
    static int Walk(int index, int direction, int steps);

    // First direction d with Neighbour(from, d) == to; 0 when not adjacent.
    static int DirectionTo(int from, int to);

    // Hex distance between two grid positions (number of single steps).
    static int Distance(int column1, int row1, int column2, int row2);
    static int DistanceFromCentre(int index);

    // Index of the start field in `direction` (carrying colour value
    // direction + 3), or -1 for an invalid direction.
    int StartField(int direction) const;
    // Where that start field lies on every board: five steps from the centre
    // in `direction`; -1 for an invalid direction.
    static int StartFieldOf(int direction);

    // True when any neighbour inside the grid has `state`.
    bool HasNeighbourInState(int index, int state) const;

    // Both the field and its neighbour in `direction` are Free.
    bool CanPlace(int index, int direction) const;

    // The rule of round 0: as CanPlace, and the token touches a start field
    // that no token touches yet, with both halves inside the playing radius.
    bool CanPlaceFirstRound(int index, int direction) const;

    // Number of start fields no token touches yet: each placement of round 0
    // needs one of its own.
    int OpenStartFieldCount() const;

    // Whether a first-round token may start at this single field: it is Free,
    // inside the playing radius and next to a start field no token touches.
    bool TouchesOpenStartField(int index) const;

    // Writes half A at `index` and half B at its neighbour in `direction` and
    // tells the listener. Refused (false, nothing changes) unless both fields
    // are Free and both values are colour values.
    bool Place(int index, int a, int b, int direction);

    // Counts the lines of a just-placed token: for each half the same-coloured
    // fields in the five straight lines leading away from it (never towards
    // its partner). Fills `seat`'s line record; for a seat outside 0..3 the
    // counts are still returned but nothing is recorded. A direction outside
    // 0..5 names no token: the record is cleared and all four values are 0.
    PlacementScore ScorePlacement(int index, int direction, int seat);

    // Counts the consecutive fields of `colour` starting at the neighbour of
    // `start` in `direction`, recording their indices in `seat`'s line record
    // slot `slot` (nothing is recorded for a seat or slot out of range).
    int CountLine(int start, int colour, int direction, int slot, int seat);

    // Entry of a seat's line record (0 = empty, also for arguments out of
    // range): field indices counted by that seat's last placement.
    int LineRecordAt(int seat, int slot, int position) const;

    int PlayingRadius() const { return m_playingRadius; }
    int BoardRadius() const { return kBoardRadius; }

    // Number of fields currently in `state` (a colour value counts one
    // colour).
    int CountState(int state) const;

    // The board in its stored form.
    BoardBlock Export() const;

    // Whether a stored board can stand: 225 fields, grid width 15, board
    // radius 7, playing radius 5..7, OffBoard exactly outside the hexagon,
    // OutsideArea exactly beyond the playing radius, Free or colour values
    // inside it, and the six start fields in place with their colours.
    static bool IsValidBlock(const BoardBlock& block);

    // Replaces the board by a stored one and tells the listener; refused
    // (false, nothing changes) unless IsValidBlock holds.
    bool Restore(const BoardBlock& block);

  private:
    std::array<std::int32_t, kFieldCount> m_fields{};
    std::array<std::array<std::int32_t, kLineRecordSize>, kSeats> m_lineRecords{};
    int m_playingRadius = 5;
    std::array<std::int32_t, kStartFieldCount> m_startFields{};
    // Not copied with the board, see SetListener.
    struct ListenerSlot {
        BoardListener* target = nullptr;

        ListenerSlot() = default;
        ListenerSlot(const ListenerSlot&) {}
        ListenerSlot& operator=(const ListenerSlot&) { return *this; }
    };

    ListenerSlot m_listener;

    // Direction of the first start field (order 0..5) that `index` is
    // adjacent to, or -1 when none.
    int AdjacentStartDirection(int index) const;
    // No token half touches the start field of `direction` yet.
    bool IsStartFieldOpen(int direction) const;
};

}  // namespace hexalume
