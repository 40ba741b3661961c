/*
 * Checks the lobby's rules as plain functions with fixed inputs and results, so no window or
 * session is needed. Seat levels travel as a SeatLevels value with one number per seat:
 * ClickKindIcon returns the levels after a click, and the tests pass that result on to the next
 * click or to ComputerNames. The remaining tests compare single calls and share no state.
 */
#include <gtest/gtest.h>

#include "lobby/LobbyRules.h"

namespace hexalume::lobby {
namespace {

TEST(LobbyRulesTest, NameFieldsRefuseTheAnnouncementSeparatorsAndKeepTheirLimit) {
    EXPECT_EQ(CleanName(U"a;b=c", 10), U"abc");
    EXPECT_EQ(CleanName(U"==;;", 10), U"");
    // A pasted long text is cut after the characters that are kept.
    EXPECT_EQ(CleanName(U";abcdefghijklmnop", 10), U"abcdefghij");
    EXPECT_EQ(CleanName(U"Jörg;Ü", 14), U"JörgÜ");
}

// A refused key gives the smallest game that seats the host and the computers, but never less than
// two. With two computers the key 2 gives 3, because 1 + 2 seats are already needed; with three
// computers only 4 is left, so even a letter gives 4.
TEST(LobbyRulesTest, MaximumPlayersFieldTakesOnlyWhatLeavesRoom) {
    struct Case {
        char32_t key;
        int computers;
        int expected;
    } const cases[] = {
        {U'3', 0, 3}, {U'4', 0, 4}, {U'2', 0, 2}, {U'5', 0, 2}, {U'1', 0, 2}, {U'x', 0, 2},
        {U'2', 2, 3}, {U'3', 2, 3}, {U'4', 3, 4}, {U'a', 3, 4}, {U'2', 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaxPlayersAfterKey(c.key, c.computers), c.expected)
            << "key " << static_cast<int>(c.key) << " with " << c.computers << " computers";
    }
    EXPECT_EQ(MaxPlayersWhenOpening("3"), 3);
    EXPECT_EQ(MaxPlayersWhenOpening("5"), 2);
    EXPECT_EQ(MaxPlayersWhenOpening(""), 2);
    // The whole text has to be one valid digit: 34 is not read as 3.
    EXPECT_EQ(MaxPlayersWhenOpening("34"), 2);
}

TEST(LobbyRulesTest, ComputerRowsAreNamedInSeatOrder) {
    SeatLevels levels{};
    // The arguments are the levels, the row, the level clicked and the maximum of players. Row 2
    // is set before row 1, so numbering by the order of clicks would give the wrong names.
    levels = ClickKindIcon(levels, 2, 3, 4);
    levels = ClickKindIcon(levels, 1, 1, 4);
    const auto names = ComputerNames(levels);
    EXPECT_EQ(names[1], "Computer 1");
    EXPECT_EQ(names[2], "Computer 2");
    EXPECT_EQ(names[3], "");
    EXPECT_EQ(levels, (SeatLevels{0, 1, 3, 0}));
}

TEST(LobbyRulesTest, ARowIsSwitchedOnOnlyWhileThereIsRoomAndHumanRowsCloseUp) {
    SeatLevels levels{};
    levels = ClickKindIcon(levels, 1, 2, 2);
    EXPECT_EQ(levels, (SeatLevels{0, 2, 0, 0}));
    // Host and one computer fill a game of two.
    EXPECT_EQ(ClickKindIcon(levels, 2, 1, 2), levels);
    // Another level for a row that is on is always allowed.
    EXPECT_EQ(ClickKindIcon(levels, 1, 3, 2), (SeatLevels{0, 3, 0, 0}));
    levels = SeatLevels{0, 1, 2, 3};
    // Switching row 1 off moves levels 2 and 3 down one row, so no gap stays between the
    // computers.
    EXPECT_EQ(ClickKindIcon(levels, 1, 0, 4), (SeatLevels{0, 2, 3, 0}));
    EXPECT_EQ(ClickKindIcon(levels, 0, 1, 4), levels);
    // Four levels: the strongest is a level like the others, a fifth none.
    EXPECT_EQ(ClickKindIcon(levels, 3, 4, 4), (SeatLevels{0, 1, 2, 4}));
    EXPECT_EQ(ClickKindIcon(levels, 3, 5, 4), levels);
    EXPECT_EQ(ClickKindIcon(levels, 3, -1, 4), levels);
}

TEST(LobbyRulesTest, OpenServerLampsShowTheFreeSeatsWaiting) {
    EXPECT_EQ(OpenServerLamps(SeatLevels{0, 0, 0, 0}, 2),
              (std::array<Lamp, 4>{Lamp::Lit, Lamp::Waiting, Lamp::Off, Lamp::Off}));
    // The host and one computer take two of four seats, so two wait; seats past the maximum are
    // Off instead.
    EXPECT_EQ(OpenServerLamps(SeatLevels{0, 2, 0, 0}, 4),
              (std::array<Lamp, 4>{Lamp::Lit, Lamp::Lit, Lamp::Waiting, Lamp::Waiting}));
    EXPECT_EQ(OpenServerLamps(SeatLevels{0, 1, 0, 0}, 2),
              (std::array<Lamp, 4>{Lamp::Lit, Lamp::Lit, Lamp::Off, Lamp::Off}));
}

TEST(LobbyRulesTest, ServerRowColumnsAreRead) {
    int occupied = 0;
    int maximum = 0;
    EXPECT_TRUE(ParsePlayersColumn("(2/4)", occupied, maximum));
    EXPECT_EQ(occupied, 2);
    EXPECT_EQ(maximum, 4);
    EXPECT_FALSE(ParsePlayersColumn("(2/4", occupied, maximum));
    EXPECT_FALSE(ParsePlayersColumn("(x/4)", occupied, maximum));
    EXPECT_TRUE(IsTeamsYes("yes"));
    EXPECT_TRUE(IsTeamsYes("ja"));
    EXPECT_FALSE(IsTeamsYes("no"));
}

TEST(LobbyRulesTest, ChatNamesTakeTheColourOfTheirFirstSeat) {
    const std::array<std::string, 4> seats{"Ann", "Bo", "Ann", ""};
    EXPECT_EQ(SeatOfName(seats, "Ann"), 0);
    EXPECT_EQ(SeatOfName(seats, "Bo"), 1);
    EXPECT_EQ(SeatOfName(seats, "Cy"), -1);
    // Seat 3 has an empty name, yet an empty name must not match it.
    EXPECT_EQ(SeatOfName(seats, ""), -1);
}

TEST(LobbyRulesTest, EveryOccurrenceOfAPersonsNameIsColoured) {
    const std::vector<std::string> names{"Ann", "Bo", "Annika"};
    // A piece's colour is the index of the matched name in the list, or -1 for the plain text
    // between names.
    const std::vector<ChatPiece> pieces = ColourNames("Ann: Bo, Annika and Bo", names);
    std::vector<std::pair<std::string, int>> seen;
    for (const ChatPiece& piece : pieces) {
        seen.emplace_back(piece.text, piece.colour);
    }
    // At equal positions the earlier name wins ("Ann" before "Annika").
    const std::vector<std::pair<std::string, int>> expected{
        {"Ann", 0}, {": ", -1}, {"Bo", 1}, {", ", -1}, {"Ann", 0}, {"ika and ", -1}, {"Bo", 1}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(ColourNames("nobody here", names).size(), 1u);
    EXPECT_TRUE(ColourNames("", names).empty());
}

}  // namespace
}  // namespace hexalume::lobby
