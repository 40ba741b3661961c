#include "dialogs/MatchEndResult.h"

#include <algorithm>

namespace hexalume {

namespace {

bool RanksFirst(const MatchEndFacts& facts, int seat) {
    return seat >= 0 && static_cast<size_t>(seat) < facts.ranks.size() &&
           facts.ranks[static_cast<size_t>(seat)] == 1;
}

// The seat, or in a team match either seat of its team, ranks first.
bool SideRanksFirst(const MatchEndFacts& facts, int seat) {
    if (!facts.team) {
        return RanksFirst(facts, seat);
    }
    return RanksFirst(facts, seat % 2) || RanksFirst(facts, seat % 2 + 2);
}

// A seat's scores weakest first; equal scores keep colour order.
std::vector<ColourScore> Sorted(const std::array<int, 6>& scores) {
    std::vector<ColourScore> sorted;
    for (int colour = 0; colour < 6; ++colour) {
        sorted.push_back({colour, scores[static_cast<size_t>(colour)]});
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ColourScore& a, const ColourScore& b) { return a.value < b.value; });
    return sorted;
}

}  // namespace

std::vector<ColourScore> DecidingScores(const MatchEndFacts& facts, int seat) {
    if (seat < 0 || static_cast<size_t>(seat) >= facts.scores.size()) {
        return {};
    }
    const std::vector<ColourScore> own = Sorted(facts.scores[static_cast<size_t>(seat)]);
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

MatchEndVariant ChooseMatchEndVariant(const MatchEndFacts& facts) {
    if (facts.solo) {
        return MatchEndVariant::Solo;
    }
    if (facts.endedByTime && facts.timeLimitOn) {
        return MatchEndVariant::Plain;
    }
    if (facts.network) {
        return SideRanksFirst(facts, facts.localSeat) ? MatchEndVariant::Win
                                                      : MatchEndVariant::Plain;
    }
    int humans = 0;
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
        const int rank = facts.ranks[seat];
        // Partners share their track and their rank: the second team is shown as 2nd.
        const int shown = facts.team && rank == 3 ? 2 : rank;
        const std::string name = seat < facts.names.size() ? facts.names[seat] : std::string();
        lines[slots[seat]] = std::to_string(shown) + ".  " + name;
    }
    return lines;
}

MatchEndResult ComputeMatchEndResult(const MatchEndFacts& facts) {
    MatchEndResult result;
    result.variant = ChooseMatchEndVariant(facts);
    result.network = facts.network;
    result.seatCount = static_cast<int>(facts.ranks.size());
    result.soloScores = facts.soloScores;
    if (result.variant != MatchEndVariant::Solo) {
        result.lines = MatchEndLines(facts);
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
