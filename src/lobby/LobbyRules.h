#pragma once

#include <array>
#include <string>
#include <vector>

namespace hexalume::lobby {

// The rules of the lobby's controls, without any window: what the fields
// accept, how the host's seat rows look, how chat lines are coloured.

inline constexpr int kSeats = 4;
inline constexpr std::size_t kPlayerNameLength = 10;
inline constexpr std::size_t kGameNameLength = 14;
inline constexpr std::size_t kPasswordLength = 14;
inline constexpr std::size_t kAddressLength = 15;
inline constexpr std::size_t kSeatNameLength = 10;
inline constexpr int kLobbyChatLines = 6;
inline constexpr int kIngameChatLines = 8;
inline constexpr const char* kDefaultGameName = "Hexalume";
inline constexpr const char* kComputerName = "Computer %i";

// ";" and "=" separate the fields of a discovery answer: a name holding them
// could not be listed, so the name fields refuse them.
bool IsRefusedNameCharacter(char32_t character);
// `text` without refused characters, cut to `limit` characters.
std::u32string CleanName(const std::u32string& text, std::size_t limit);

// The maximum-players field after a key: a digit 2..4 that leaves room for
// the host and the computer rows is taken, anything else gives the least
// value that does.
int MaxPlayersAfterKey(char32_t key, int computerRows);
// The field's value when the server opens: 2..4, anything else is 2.
int MaxPlayersWhenOpening(const std::string& fieldText);

// Computer levels of seat rows 0..3 (row 0, the host, always 0): 0 a person, else
// 1..kMostLevel.
using SeatLevels = std::array<int, kSeats>;
inline constexpr int kMostLevel = 4;
// A seat row's kind icons: the person and one per level.
inline constexpr int kKindIcons = 1 + kMostLevel;

int ComputerRows(const SeatLevels& levels);
// A kind icon clicked in row 1..3 (level 0 = human): the new levels, or the
// old ones when the change is not allowed (a row switched on while as many
// rows are on as players may play).
SeatLevels ClickKindIcon(const SeatLevels& levels, int row, int level, int maxPlayers);
// "Computer N" for every computer row, N counting them from 1 in seat order;
// empty for the other rows.
std::array<std::string, kSeats> ComputerNames(const SeatLevels& levels);

// What a seat row's lamp shows.
enum class Lamp { Off, Waiting, Lit };
// The rows of the open server: the host and every computer row lit, as many
// further rows waiting as there are free seats, the rest off.
std::array<Lamp, kSeats> OpenServerLamps(const SeatLevels& levels, int maxPlayers);

// "(occupied/maximum)" of a server row; false when it is not of that form.
bool ParsePlayersColumn(const std::string& text, int& occupied, int& maximum);
// The "Teams" column means team play ("yes", or "ja" from older hosts).
bool IsTeamsYes(const std::string& text);

// The seat whose name equals `name` (the first one), or -1.
int SeatOfName(const std::array<std::string, kSeats>& seatNames, const std::string& name);

// A piece of a chat line and its colour: -1 the text colour, else one of
// the four seat colours.
struct ChatPiece {
    std::string text;
    int colour = -1;
};
// An in-game line with every occurrence of a person's name coloured: the
// names in seat order, colour k for the k-th of them; at equal positions the
// earlier name wins.
std::vector<ChatPiece> ColourNames(const std::string& text, const std::vector<std::string>& names);

}  // namespace hexalume::lobby
