/*
 * Turns the facts of a finished match into what its end dialog draws: a picture variant, up to
 * four ranked lines with the scores that settled each place, and a sentence for the reason.
 * ComputeMatchEndResult gathers these pieces, and lines and scores end up side by side because
 * both take their slot from LineSlots. FitResultLine is a separate step that needs pixel widths;
 * it measures text through a callback, so no window or font is used here. Nothing is kept between
 * calls.
 */
#include "dialogs/MatchEndResult.h"

#include <algorithm>

namespace hexalume {

namespace {

// A seat outside `ranks`, such as -1 for no local seat, counts as not first instead of being used
// as an index.
bool RanksFirst(const MatchEndFacts& facts, int seat) {
    return seat >= 0 && static_cast<size_t>(seat) < facts.ranks.size() &&
           facts.ranks[static_cast<size_t>(seat)] == 1;
}

// The seat, or in a team match either seat of its team, ranks first.
bool SideRanksFirst(const MatchEndFacts& facts, int seat) {
    if (!facts.team) {
        return RanksFirst(facts, seat);
    }
    // Partners sit two apart, so seats 0 and 2 form one team and 1 and 3 the other: seat 3 asks
    // about seats 1 and 3.
    return RanksFirst(facts, seat % 2) || RanksFirst(facts, seat % 2 + 2);
}

// A seat's scores weakest first; equal scores keep colour order.
std::vector<ColourScore> Sorted(const std::array<int, 6>& scores) {
    // The colour index travels with its value, because after sorting the position no longer tells
    // the colour.
    std::vector<ColourScore> sorted;
    for (int colour = 0; colour < 6; ++colour) {
        sorted.push_back({colour, scores[static_cast<size_t>(colour)]});
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ColourScore& a, const ColourScore& b) { return a.value < b.value; });
    return sorted;
}

}  // namespace

// Walks this seat's sorted values beside those of every seat and keeps the longest prefix needed
// to reach a difference. With 3, 5, 6 against 3, 5, 8 the first difference is at index 2, so three
// scores are shown. Only values are compared; the same value in another colour is still equal.
std::vector<ColourScore> DecidingScores(const MatchEndFacts& facts, int seat) {
    if (seat < 0 || static_cast<size_t>(seat) >= facts.scores.size()) {
        return {};
    }
    const std::vector<ColourScore> own = Sorted(facts.scores[static_cast<size_t>(seat)]);
    // The weakest score is shown even if no other seat differs. The loop also meets the seat
    // itself, which matches all through and so adds nothing.
    size_t shown = 1;
    for (size_t other = 0; other < facts.scores.size(); ++other) {
        const std::vector<ColourScore> theirs = Sorted(facts.scores[other]);
        size_t first = 0;
        while (first < own.size() && own[first].value == theirs[first].value) {
            ++first;
        }
        // Equal tracks (a partner, a tie) are told apart by nothing.
        if (first < own.size()) {
            shown = std::max(shown, first + 1);
        }
    }
    return {own.begin(), own.begin() + static_cast<std::ptrdiff_t>(shown)};
}

// The order of the tests matters: solo comes before everything, and a finish on time gives the
// plain picture before any rank is looked at, even to a winner.
MatchEndVariant ChooseMatchEndVariant(const MatchEndFacts& facts) {
    if (facts.solo) {
        return MatchEndVariant::Solo;
    }
    if (facts.endedByTime && facts.timeLimitOn) {
        return MatchEndVariant::Plain;
    }
    // In a network match only this machine's seat counts; the `human` flags are not consulted.
    if (facts.network) {
        return SideRanksFirst(facts, facts.localSeat) ? MatchEndVariant::Win
                                                      : MatchEndVariant::Plain;
    }
    int humans = 0;
    // Holds the last human seat found, so it names the one person only when `humans` is 1. With
    // several people at one machine there is no single winner to greet, and the picture stays
    // plain.
    int human = -1;
    for (size_t seat = 0; seat < facts.human.size(); ++seat) {
        if (facts.human[seat]) {
            ++humans;
            human = static_cast<int>(seat);
        }
    }
    if (humans == 1 && SideRanksFirst(facts, human)) {
        return MatchEndVariant::Win;
    }
    return MatchEndVariant::Plain;
}

namespace {

// The slot of every seat's line: rank - 1, or the next free one after it.
std::vector<size_t> LineSlots(const MatchEndFacts& facts) {
    // kSlots marks a seat without a line. Seats with a rank below 1 and seats past the fourth keep
    // it, and callers must test for it before indexing.
    std::vector<size_t> slots(facts.ranks.size(), MatchEndResult::kSlots);
    std::array<bool, MatchEndResult::kSlots> taken{};
    const size_t seats = std::min<size_t>(facts.ranks.size(), MatchEndResult::kSlots);
    for (size_t seat = 0; seat < seats; ++seat) {
        const int rank = facts.ranks[seat];
        if (rank < 1) {
            continue;
        }
        // Equal ranks take the next free slot; a line never gets lost for want of one.
        size_t slot = std::min<size_t>(static_cast<size_t>(rank - 1), MatchEndResult::kSlots - 1);
        while (slot < MatchEndResult::kSlots && taken[slot]) {
            ++slot;
        }
        // Everything from the wanted slot down is taken, so the search starts again at the top:
        // with ranks 4 and 4 the second seat gets slot 0. At most four seats are placed, so a free
        // slot is left and the loop below ends.
        if (slot == MatchEndResult::kSlots) {
            slot = 0;
            while (taken[slot]) {
                ++slot;
            }
        }
        taken[slot] = true;
        slots[seat] = slot;
    }
    return slots;
}

}  // namespace

std::array<std::string, MatchEndResult::kSlots> MatchEndLines(const MatchEndFacts& facts) {
    std::array<std::string, MatchEndResult::kSlots> lines;
    const std::vector<size_t> slots = LineSlots(facts);
    for (size_t seat = 0; seat < slots.size(); ++seat) {
        if (slots[seat] >= MatchEndResult::kSlots) {
            continue;
        }
        // `slots` has one entry per rank, so this index is in range; `names` may be shorter and is
        // checked on its own.
        const int rank = facts.ranks[seat];
        // Partners share their track and their rank: the second team is shown as 2nd.
        const int shown = facts.team && rank == 3 ? 2 : rank;
        const std::string name = seat < facts.names.size() ? facts.names[seat] : std::string();
        lines[slots[seat]] = std::to_string(shown) + ".  " + name;
    }
    return lines;
}

namespace {

std::string NameOf(const MatchEndFacts& facts, int seat) {
    return seat >= 0 && static_cast<size_t>(seat) < facts.names.size()
               ? facts.names[static_cast<size_t>(seat)]
               : std::string();
}

bool IsPerson(const MatchEndFacts& facts, size_t seat) {
    return seat < facts.human.size() && facts.human[seat];
}

bool OutOfTime(const MatchEndFacts& facts, size_t seat) {
    return seat < facts.outOfTime.size() && facts.outOfTime[seat];
}

// Only people count, as computer seats have no budget. The order of the tests matters: a lone
// person who still has time is caught by the first, so the second is reached only once that
// person's time is gone.
std::string TimeReason(const MatchEndFacts& facts) {
    std::vector<size_t> people;
    std::vector<size_t> withTime;
    for (size_t seat = 0; seat < facts.names.size(); ++seat) {
        if (IsPerson(facts, seat)) {
            people.push_back(seat);
            if (!OutOfTime(facts, seat)) {
                withTime.push_back(seat);
            }
        }
    }
    if (withTime.size() == 1) {
        return "Only " + facts.names[withTime[0]] + " has time left";
    }
    if (people.size() == 1) {
        return facts.names[people[0]] + "'s time ran out";
    }
    return "Nobody has time left";
}

}  // namespace

// Gives an empty string while there is no reason, and falls back to a sentence without a name when
// the seat has none.
std::string MatchEndReasonLine(const MatchEndFacts& facts) {
    switch (facts.end.reason) {
        case MatchEndReason::None:
            break;
        case MatchEndReason::NoRoom:
            return "No token fits on the board any more";
        case MatchEndReason::AllColours: {
            const int seat = facts.end.seat;
            std::string who = NameOf(facts, seat);
            if (who.empty()) {
                return "Every colour reached the top";
            }
            // Partners share their track: the team brought its colours up together.
            if (facts.team && !NameOf(facts, (seat + 2) % 4).empty()) {
                // Names the lower seat first, whichever partner ended the match: seats 1 and 3
                // read the same for either.
                who = NameOf(facts, seat % 2) + " and " + NameOf(facts, seat % 2 + 2);
            }
            return who + " brought every colour to the top";
        }
        case MatchEndReason::Time:
            return TimeReason(facts);
    }
    return {};
}

namespace {

// The byte offsets at which the characters of `text` from `from` on begin, and its end.
std::vector<size_t> CharacterStarts(const std::string& text, size_t from) {
    std::vector<size_t> starts;
    for (size_t at = from; at < text.size(); ++at) {
        // Continuation bytes of UTF-8 are 10xxxxxx.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            starts.push_back(at);
        }
    }
    starts.push_back(text.size());
    return starts;
}

// Which deciding scores are drawn, most first: all; the weakest ones and the last, the
// ones between them leaving one by one; the weakest alone; none.
std::vector<std::vector<int>> ScoreChoices(size_t count) {
    std::vector<std::vector<int>> choices;
    std::vector<int> all;
    for (size_t i = 0; i < count; ++i) {
        all.push_back(static_cast<int>(i));
    }
    choices.push_back(all);
    // For five scores this adds 0 1 2 _ 4, then 0 1 _ 4, then 0 _ 4, where _ is kLeftOut. The test
    // on `count` also stops the unsigned `count - 1` from being used when it has wrapped at zero.
    for (size_t kept = count - 1; count >= 3 && kept >= 2; --kept) {
        std::vector<int> choice(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept - 1));
        choice.push_back(ResultLineFit::kLeftOut);
        choice.push_back(static_cast<int>(count - 1));
        choices.push_back(choice);
    }
    if (count >= 2) {
        choices.push_back({0, ResultLineFit::kLeftOut});
    }
    return choices;
}

int ChoiceWidth(const std::vector<int>& choice, const std::vector<int>& widths,
                const ResultLineMetrics& metrics) {
    int width = 0;
    for (size_t i = 0; i < choice.size(); ++i) {
        width += choice[i] == ResultLineFit::kLeftOut ? metrics.leftOutWidth
                                                      : widths[static_cast<size_t>(choice[i])];
        // Gaps lie only between entries, and the left-out mark counts as an entry: 0 _ 4 has two
        // gaps.
        if (i > 0) {
            width += metrics.scoreGap;
        }
    }
    return width;
}

}  // namespace

// Tries all score choices with the whole name before cutting anything, then tries them again with
// a cut name. In that second pass more scores win over a longer name, since the choices run from
// most to fewest.
ResultLineFit FitResultLine(const std::string& line, size_t nameStart,
                            const std::vector<int>& scoreWidths, const ResultLineMetrics& metrics,
                            const std::function<int(const std::string&)>& textWidth) {
    const std::string ellipsis = "\u2026";
    const std::vector<size_t> starts = CharacterStarts(line, std::min(nameStart, line.size()));
    const size_t nameChars = starts.size() - 1;
    const size_t readable = std::min(nameChars, ResultLineFit::kReadableNameChars);
    const int fullWidth = textWidth(line);
    // The longest cut of the name, of at least `readable` characters, that fits `room`;
    // a name no longer than that is never cut.
    auto cutToFit = [&](int room, std::string& text) {
        // The test comes before the decrement, so twelve characters are tried as 11, 10, 9 and 8.
        // With `readable` equal to the whole name the loop never runs.
        for (size_t chars = nameChars; chars-- > readable;) {
            text = line.substr(0, starts[chars]) + ellipsis;
            if (textWidth(text) <= room) {
                return true;
            }
        }
        return false;
    };
    std::vector<std::vector<int>> choices;
    if (!scoreWidths.empty()) {
        choices = ScoreChoices(scoreWidths.size());
    }
    auto nameRoom = [&](const std::vector<int>& choice) {
        // With room 300, three scores of 20, score gaps of 5 and a name gap of 10, the name gets
        // 300 - 70 - 10 = 220.
        return metrics.room - ChoiceWidth(choice, scoreWidths, metrics) - metrics.nameGap;
    };
    for (const std::vector<int>& choice : choices) {
        if (fullWidth <= nameRoom(choice)) {
            return {line, choice};
        }
    }
    for (const std::vector<int>& choice : choices) {
        std::string text;
        if (cutToFit(nameRoom(choice), text)) {
            return {text, choice};
        }
    }
    // Without scores no name gap is needed, so a name that failed above can still fit whole here.
    if (fullWidth <= metrics.room) {
        return {line, {}};
    }
    std::string text;
    if (!cutToFit(metrics.room, text)) {
        // Not even the readable part fits: it is drawn all the same, clipped by the window.
        text = readable == nameChars ? line : line.substr(0, starts[readable]) + ellipsis;
    }
    return {text, {}};
}

MatchEndResult ComputeMatchEndResult(const MatchEndFacts& facts) {
    MatchEndResult result;
    result.variant = ChooseMatchEndVariant(facts);
    result.network = facts.network;
    result.seatCount = static_cast<int>(facts.ranks.size());
    result.soloScores = facts.soloScores;
    result.reason = MatchEndReasonLine(facts);
    if (result.variant != MatchEndVariant::Solo) {
        result.lines = MatchEndLines(facts);
        for (size_t slot = 0; slot < result.lines.size(); ++slot) {
            const size_t rankEnd = result.lines[slot].find(".  ");
            // Skips the three bytes of ".  ": in "2.  Ada" it is found at 1 and the name starts at
            // 4. The first match is the right one, as only digits stand before it.
            result.nameStart[slot] = rankEnd == std::string::npos ? 0 : rankEnd + 3;
        }
        // The same facts give the same slots as in MatchEndLines, which keeps the scores beside
        // their own line.
        const std::vector<size_t> slots = LineSlots(facts);
        for (size_t seat = 0; seat < slots.size(); ++seat) {
            if (slots[seat] < MatchEndResult::kSlots) {
                result.deciding[slots[seat]] = DecidingScores(facts, static_cast<int>(seat));
            }
        }
    }
    for (size_t seat = 0; seat < facts.outOfTime.size(); ++seat) {
        if (facts.outOfTime[seat] && seat < facts.names.size()) {
            result.outOfTime.push_back(facts.names[seat]);
        }
    }
    return result;
}

const char* MatchEndPicture(MatchEndVariant variant) {
    switch (variant) {
        case MatchEndVariant::Solo:
            return "dlg_endmatch_solo.png";
        case MatchEndVariant::Win:
            return "dlg_endmatch_win.png";
        case MatchEndVariant::Plain:
            break;
    }
    return "dlg_endmatch.png";
}

// Fewer lines start lower, 15 pixels for each seat short of four.
int MatchEndFirstLineY(int seatCount) {
    switch (seatCount) {
        case 2:
            return 155;
        case 3:
            return 140;
        default:
            return 125;
    }
}

}  // namespace hexalume
