#include "dialogs/MatchEndResult.h"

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

}  // namespace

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

std::array<std::string, MatchEndResult::kSlots> MatchEndLines(const MatchEndFacts& facts) {
    std::array<std::string, MatchEndResult::kSlots> lines;
    std::array<bool, MatchEndResult::kSlots> taken{};
    const size_t seats = std::min<size_t>(facts.ranks.size(), MatchEndResult::kSlots);
    for (size_t seat = 0; seat < seats; ++seat) {
        const int rank = facts.ranks[seat];
        if (rank < 1) {
            continue;
        }
        // Partners share their track and their rank: the second team is shown as 2nd.
        const int shown = facts.team && rank == 3 ? 2 : rank;
        const std::string name = seat < facts.names.size() ? facts.names[seat] : std::string();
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
        lines[slot] = std::to_string(shown) + ".  " + name;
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
