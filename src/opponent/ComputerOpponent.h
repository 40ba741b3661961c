#pragma once

#include <cstdint>

#include "opponent/Decision.h"
#include "opponent/MoveSearch.h"
#include "rules/ComputerPlayer.h"
#include "rules/Token.h"

namespace hexalume {

class Match;

// Time spent in decisions, from the start of PlayTurn to the placement call:
// wall-clock time, and the processor time, which a busy machine does not
// inflate.
struct DecisionStats {
    std::uint64_t decisions = 0;
    double totalMs = 0.0;
    double maxMs = 0.0;
    double totalCpuMs = 0.0;
    double maxCpuMs = 0.0;
};

// Where a decision puts a token on the board: the field of half A and the
// direction to half B.
struct BoardPlacement {
    int field = -1;
    int direction = 0;
};

// Half A always lands on the first field: the token is turned round when the
// decision put A's colour on the second cell.
BoardPlacement PlacementOf(const CandidateMove& decision, const Token& token);

// A placement of the seat on turn: the rack slot, the field of half A and
// the direction to half B; slot -1 when there is none.
struct ChosenMove {
    int slot = -1;
    int field = -1;
    int direction = 0;
};

// Plays computer seats at skill levels 1..3: takes a private picture of the
// match, lets the DecisionMaker choose, and plays the token through the
// match's ordinary placement path as if a user had picked and dropped it.
class ComputerOpponent : public ComputerPlayer {
  public:
    void PlayTurn(Match& match, int levelIndex) override;

    // The move PlayTurn would make for the seat on turn, drawing the same
    // values, without making it: for a player whose moves go another way
    // (a network client reports its move to the host).
    ChosenMove ChooseMove(Match& match, int levelIndex);

    // What the seat on turn sees: standings, racks, round and grid.
    static Position PositionOf(const Match& match);

    const DecisionStats& Stats() const { return m_stats; }

  private:
    DecisionMaker m_decisions;
    DecisionStats m_stats;
};

}  // namespace hexalume
