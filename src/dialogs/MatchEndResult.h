#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rules/Match.h"

namespace hexalume {

// Which picture the match end dialog shows.
enum class MatchEndVariant { Plain, Win, Solo };

// What decides the match end dialog, taken from the match (or set up by tests).
struct MatchEndFacts {
    bool solo = false;
    bool team = false;
    bool network = false;
    // This machine's seat in a network match.
    int localSeat = -1;
    bool endedByTime = false;
    bool timeLimitOn = false;
    // Why the match ended, and the seat whose placement or time-out ended it.
    MatchEnd end;
    // Per seat: played by a person at this machine (hot seat), its rank, its name, its
    // six scores by colour index, and whether its time budget ran out.
    std::vector<bool> human;
    std::vector<int> ranks;
    std::vector<std::string> names;
    std::vector<std::array<int, 6>> scores;
    std::vector<bool> outOfTime;
    // Seat 0's six scores, colour values 3..8 (solo).
    std::array<int, 6> soloScores{};
};

// One score of a track: its colour index 0..5 and its value.
struct ColourScore {
    int colour = 0;
    int value = 0;

    bool operator==(const ColourScore&) const = default;
};

// What the dialog shows: picture, up to four result lines in their slots with the scores
// that decide each line's place, solo scores, and who ran out of time.
struct MatchEndResult {
    static constexpr int kSlots = 4;
    MatchEndVariant variant = MatchEndVariant::Plain;
    bool network = false;
    int seatCount = 0;
    std::array<std::string, kSlots> lines;
    // Where the name begins in each line, after "rank.  ".
    std::array<size_t, kSlots> nameStart{};
    std::array<std::vector<ColourScore>, kSlots> deciding;
    // One line that says why the match ended; empty when it is not over.
    std::string reason;
    std::array<int, 6> soloScores{};
    // Names of the seats whose time ran out, in seat order.
    std::vector<std::string> outOfTime;
};

MatchEndVariant ChooseMatchEndVariant(const MatchEndFacts& facts);
// The scores that decide a seat's place, weakest first as the ranking compares them: the
// weakest colour, and the next ones as far as needed to tell this seat from every seat
// whose scores differ (equal scores keep colour order).
std::vector<ColourScore> DecidingScores(const MatchEndFacts& facts, int seat);
// Lines "rank.  name" by seat, placed at slot rank - 1 or the next free slot after it.
std::array<std::string, MatchEndResult::kSlots> MatchEndLines(const MatchEndFacts& facts);
MatchEndResult ComputeMatchEndResult(const MatchEndFacts& facts);

// Why the match ended, in words: the room on the board ran out, a seat (or a team)
// brought every colour to the top, or the people ran out of time.
std::string MatchEndReasonLine(const MatchEndFacts& facts);

// How a result line fits the result window: the name stays readable, the scores give way.
struct ResultLineFit {
    // Every name keeps at least this many characters (all of a shorter one).
    static constexpr size_t kReadableNameChars = 8;
    // Stands in `scores` for deciding scores left out.
    static constexpr int kLeftOut = -1;

    // "rank.  name", its name cut with an ellipsis when it had to be.
    std::string text;
    // The deciding scores drawn, by index, in order; kLeftOut where some were left out.
    std::vector<int> scores;

    bool operator==(const ResultLineFit&) const = default;
};

// Widths the fitting needs, in pixels: the room from the line's start to the window's
// right edge, the gap between name and scores, the gap between two scores, and the mark
// that stands for scores left out.
struct ResultLineMetrics {
    int room = 0;
    int nameGap = 0;
    int scoreGap = 0;
    int leftOutWidth = 0;
};

// Fits `line` (its name from byte `nameStart` on, UTF-8) with deciding scores of the given
// widths. Preferred in this order: the whole name with as many scores as fit, where the
// scores between the weakest and the last give way first, then the weakest alone; the
// name cut, never below kReadableNameChars characters, with the most scores that then
// fit; the name without scores. `textWidth` measures a text in the line's font.
ResultLineFit FitResultLine(const std::string& line, size_t nameStart,
                            const std::vector<int>& scoreWidths, const ResultLineMetrics& metrics,
                            const std::function<int(const std::string&)>& textWidth);

// The picture file of a variant and the y of the first result line in it.
const char* MatchEndPicture(MatchEndVariant variant);
int MatchEndFirstLineY(int seatCount);

// The facts of a finished match; `localSeat` is this machine's seat in a network match.
// (Inline: the widget library itself does not link the engine.)
inline MatchEndFacts MatchEndFactsOf(const Match& match, int localSeat) {
    MatchEndFacts facts;
    facts.solo = match.IsSolo();
    facts.team = match.IsTeam();
    facts.network = match.IsNetworkMatch();
    facts.localSeat = localSeat;
    facts.endedByTime = match.EndedByTime();
    facts.timeLimitOn = match.HasTimeLimit();
    facts.end = match.End();
    for (int seat = 0; seat < match.SeatCount(); ++seat) {
        facts.human.push_back(match.IsHumanSeat(seat));
        facts.ranks.push_back(match.RankOf(seat));
        facts.names.push_back(match.SeatName(seat));
        std::array<int, 6> scores{};
        for (int colour = 0; colour < 6; ++colour) {
            scores[static_cast<size_t>(colour)] = match.TrackOf(seat).ScoreOf(colour + 3);
        }
        facts.scores.push_back(scores);
        // Computer seats have no budget; a person's that is used up shows as 0.
        facts.outOfTime.push_back(match.HasTimeLimit() && match.IsHumanSeat(seat) &&
                                  match.RemainingTime(seat) == 0);
    }
    for (int colour = 0; colour < 6; ++colour) {
        facts.soloScores[static_cast<size_t>(colour)] = match.TrackOf(0).ScoreOf(colour + 3);
    }
    return facts;
}

}  // namespace hexalume
