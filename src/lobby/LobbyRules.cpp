/*
 * Computes what the lobby's controls accept and show, working only on the values passed in and
 * holding no state. Seat rows are judged from a SeatLevels array whose row 0 is the host, so the
 * loops over computer rows start at 1. The count from ComputerRows is what the click rule and the
 * lamps weigh against the maximum number of players. ColourNames cuts chat text into coloured
 * pieces ready for drawing.
 */
#include "lobby/LobbyRules.h"

#include <cstdio>

namespace hexalume::lobby {

bool IsRefusedNameCharacter(char32_t character) {
    return character == U';' || character == U'=';
}

std::u32string CleanName(const std::u32string& text, std::size_t limit) {
    std::u32string clean;
    for (const char32_t character : text) {
        // Only kept characters count towards the limit: "a;bc" with limit 3 gives "abc". Control
        // characters below the space are dropped too.
        if (clean.size() >= limit) {
            break;
        }
        if (!IsRefusedNameCharacter(character) && character >= U' ') {
            clean.push_back(character);
        }
    }
    return clean;
}

int MaxPlayersAfterKey(char32_t key, int computerRows) {
    // The host plus the computer rows, but at least 2: with two computer rows the least is 3, so
    // key 2 gives 3 and key 4 gives 4.
    const int least = computerRows + 1 > 2 ? computerRows + 1 : 2;
    if (key >= U'2' && key <= U'4') {
        const int value = static_cast<int>(key - U'0');
        if (value >= least) {
            return value;
        }
    }
    return least;
}

int MaxPlayersWhenOpening(const std::string& fieldText) {
    if (fieldText.size() == 1 && fieldText[0] >= '2' && fieldText[0] <= '4') {
        return fieldText[0] - '0';
    }
    return 2;
}

int ComputerRows(const SeatLevels& levels) {
    int rows = 0;
    for (int row = 1; row < kSeats; ++row) {
        rows += levels[static_cast<std::size_t>(row)] > 0 ? 1 : 0;
    }
    return rows;
}

SeatLevels ClickKindIcon(const SeatLevels& levels, int row, int level, int maxPlayers) {
    if (row < 1 || row >= kSeats || level < 0 || level > kMostLevel) {
        return levels;
    }
    SeatLevels next = levels;
    const auto at = [](int index) { return static_cast<std::size_t>(index); };
    if (level == 0) {
        // The row becomes a waiting seat: the computer rows behind it close up.
        for (int each = row; each + 1 < kSeats; ++each) {
            next[at(each)] = next[at(each + 1)];
        }
        next[at(kSeats - 1)] = 0;
        return next;
    }
    // Only switching a row on needs a free place; a computer row may change its level even when
    // full. With a maximum of 3 and two computer rows, 1 + 2 >= 3 refuses a third.
    if (levels[at(row)] == 0 && 1 + ComputerRows(levels) >= maxPlayers) {
        return levels;
    }
    next[at(row)] = level;
    return next;
}

std::array<std::string, kSeats> ComputerNames(const SeatLevels& levels) {
    std::array<std::string, kSeats> names;
    int number = 0;
    for (std::size_t row = 1; row < names.size(); ++row) {
        if (levels[row] > 0) {
            char text[32];
            // The number advances only on computer rows: levels {0, 0, 2, 1} name row 2 "Computer
            // 1" and row 3 "Computer 2".
            std::snprintf(text, sizeof text, kComputerName, ++number);
            names[row] = text;
        }
    }
    return names;
}

std::array<Lamp, kSeats> OpenServerLamps(const SeatLevels& levels, int maxPlayers) {
    std::array<Lamp, kSeats> lamps{};
    lamps.fill(Lamp::Off);
    lamps[0] = Lamp::Lit;
    // With a maximum of 3 and levels {0, 0, 1, 0} one seat is free: row 1 waits, row 2 is lit, row
    // 3 stays off. A result of zero or less leaves no row waiting.
    int free = maxPlayers - 1 - ComputerRows(levels);
    for (std::size_t row = 1; row < lamps.size(); ++row) {
        if (levels[row] > 0) {
            lamps[row] = Lamp::Lit;
        } else if (free > 0) {
            lamps[row] = Lamp::Waiting;
            --free;
        }
    }
    return lamps;
}

bool ParsePlayersColumn(const std::string& text, int& occupied, int& maximum) {
    // The length test comes first so that the fixed indexes are valid. Only single digits fit:
    // "(2/4)" passes, "(2/10)" does not, and a refused text leaves both outputs untouched.
    if (text.size() != 5 || text[0] != '(' || text[2] != '/' || text[4] != ')' || text[1] < '0' ||
        text[1] > '9' || text[3] < '0' || text[3] > '9') {
        return false;
    }
    occupied = text[1] - '0';
    maximum = text[3] - '0';
    return true;
}

bool IsTeamsYes(const std::string& text) {
    return text == "yes" || text == "ja";
}

int SeatOfName(const std::array<std::string, kSeats>& seatNames, const std::string& name) {
    for (std::size_t seat = 0; seat < seatNames.size(); ++seat) {
        // An empty name must not match, or it would find the first unnamed seat.
        if (!name.empty() && seatNames[seat] == name) {
            return static_cast<int>(seat);
        }
    }
    return -1;
}

std::vector<ChatPiece> ColourNames(const std::string& text, const std::vector<std::string>& names) {
    std::vector<ChatPiece> pieces;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t best = std::string::npos;
        int bestName = -1;
        for (std::size_t k = 0; k < names.size(); ++k) {
            // An empty name would match at once with no length, and the outer loop would never
            // advance.
            if (names[k].empty()) {
                continue;
            }
            const std::size_t at = text.find(names[k], from);
            // A missing name gives npos, which is never below best, and the strict comparison
            // keeps the earlier name on a tie. For names {"Al", "Bo"} the text "Bo: hi Al" becomes
            // "Bo" in colour 1, ": hi " in -1 and "Al" in 0.
            if (at < best) {
                best = at;
                bestName = static_cast<int>(k);
            }
        }
        if (bestName < 0) {
            break;
        }
        if (best > from) {
            pieces.push_back({text.substr(from, best - from), -1});
        }
        const std::string& name = names[static_cast<std::size_t>(bestName)];
        // The remainder keeps the colour within the four seat colours even for a longer list of
        // names.
        pieces.push_back({name, bestName % kSeats});
        from = best + name.size();
    }
    if (from < text.size()) {
        pieces.push_back({text.substr(from), -1});
    }
    return pieces;
}

}  // namespace hexalume::lobby
