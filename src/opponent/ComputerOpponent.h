#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "opponent/Decision.h"
#include "opponent/LevelFour.h"
#include "opponent/MoveSearch.h"
#include "opponent/SeatView.h"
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
    // Every decision's wall-clock time, in order, for percentiles; kept only
    // when asked (the arena does), so that a long game does not pile them up.
    bool keepTimes = false;
    std::vector<double> times;
    // Rollouts played by decisions of the strongest level.
    std::uint64_t rollouts = 0;
    double rolloutMs = 0.0;

    void Add(double ms, double cpuMs);
    // The smallest time that at least `fraction` of the decisions took no
    // longer than (nearest rank); 0 without decisions.
    double Percentile(double fraction) const;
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

// Plays computer seats at skill levels 1..4: takes a private picture of the
// match, lets the DecisionMaker (levels 1..3) or LevelFour choose, and plays
// the token through the match's ordinary placement path as if a user had
// picked and dropped it. This is the one place where the strongest level
// meets the match: it hands LevelFour a SeatView and one value of the
// program's generator per decision, and plays what comes back.
class ComputerOpponent : public ComputerPlayer {
  public:
    void PlayTurn(Match& match, int levelIndex) override;
    // Levels 1..3 always exchange and draw nothing; level 4 answers as its
    // placement decision chose, or decides anew for an offer it did not
    // foresee.
    bool WantsExchange(Match& match, int levelIndex) override;

    // The move PlayTurn would make for the seat on turn, drawing the same
    // values, without making it: for a player whose moves go another way
    // (a network client reports its move to the host).
    ChosenMove ChooseMove(Match& match, int levelIndex);

    // What the seat on turn sees: standings, racks, round and grid.
    static Position PositionOf(const Match& match);
    // What the seat on turn can know, for the strongest level.
    static SeatView SeatViewOf(const Match& match);

    // The strongest level's search limits (40 ms a decision by default).
    void SetLevelFourLimits(const SearchLimits& limits) { m_levelFour.SetLimits(limits); }

    // Keeps every decision's time from now on, for DecisionStats::Percentile.
    void KeepDecisionTimes();

    // Every decision, and those of one skill level 1..4.
    const DecisionStats& Stats() const { return m_stats; }
    const DecisionStats& LevelStats(int level) const {
        return m_levelStats[static_cast<std::size_t>(std::clamp(level, 1, 4) - 1)];
    }

  private:
    // The answer a level-4 placement chose for the exchange offer it leads
    // to, held while PlayTurn places it (the match asks from inside the
    // placement).
    struct ForeseenAnswer {
        bool valid = false;
        int seat = -1;
        bool exchange = true;
    };

    ChosenMove ChooseLevelFour(Match& match, bool& exchange);
    void Count(int level, double ms, double cpuMs, const SearchReport& search);

    DecisionMaker m_decisions;
    LevelFour m_levelFour;
    ForeseenAnswer m_foreseen;
    DecisionStats m_stats;
    std::array<DecisionStats, 4> m_levelStats;
};

}  // namespace hexalume
