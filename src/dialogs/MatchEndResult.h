#pragma once

#include <array>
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
    std::array<std::vector<ColourScore>, kSlots> deciding;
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
