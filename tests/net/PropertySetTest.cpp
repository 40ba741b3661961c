/*
 * Checks the key=value text used to find games on the network, layer by layer: first the set of
 * pairs and its parser, then the datagram that puts that text behind an identifier and a length,
 * then the announcement that turns a lobby into keys and back. Later tests lean on the earlier
 * layers, since announcements are sent through the datagram code and read by the same parser. Each
 * test builds its own values, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/discovery/Announcement.h"
#include "net/discovery/Datagram.h"
#include "net/discovery/PropertySet.h"

namespace hexalume::net {
namespace {

// Insertion order must not show: 'P' (0x50) comes before 'g' (0x67) and 'n' (0x6E). The last key
// catches a comparison by signed char, which would put 0xC3 first.
TEST(PropertySetTest, TextFormIsSortedByKeyBytes) {
    PropertySet set;
    EXPECT_EQ(set.ToText(), "");
    set.Set("numpl", "2");
    set.Set("PlayerAI0", "0");
    set.Set("game", "HL1");
    set.Set("\xC3\xA9", "x");  // bytes above 0x7F sort last
    EXPECT_EQ(set.ToText(), "PlayerAI0=0;game=HL1;numpl=2;\xC3\xA9=x");
}

TEST(PropertySetTest, ParsingFollowsTheStateMachine) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<std::pair<std::string, std::string>> pairs;
    };
    const Case cases[] = {
        {"game=HL1", true, {{"game", "HL1"}}},
        {"a=1;b=2", true, {{"a", "1"}, {"b", "2"}}},
        {"b=2;a=1;b=3", true, {{"a", "1"}, {"b", "3"}}},  // a repeated key overwrites
        {"a=", true, {{"a", ""}}},
        {"a=1;", false, {}},  // a trailing ";"
        {"", false, {}},
        {"=1", false, {}},      // an empty key
        {"a=1;=2", false, {}},  // an empty key later
        {"a=b=c", false, {}},   // "=" in a value
        {"abc", false, {}},     // no "="
        {"a=1;b", false, {}},   // a pair without "=" at the end
        {";", false, {}},
        {"a;b=1", false, {}},  // ";" inside a key
        {"a b=c d", true, {{"a b", "c d"}}},
    };
    for (const Case& c : cases) {
        PropertySet set;
        // This leftover pair is in none of the expected lists, so Parse must replace the old
        // contents, and a refused text must leave the set empty rather than half filled.
        set.Set("old", "kept?");
        EXPECT_EQ(set.Parse(c.text), c.ok) << '"' << c.text << '"';
        // Copied into the table's own type so the two compare directly; the copy keeps the
        // iteration order, so the key order is checked too.
        std::vector<std::pair<std::string, std::string>> pairs(set.Pairs().begin(),
                                                               set.Pairs().end());
        EXPECT_EQ(pairs, c.pairs) << '"' << c.text << '"';
    }
}

TEST(PropertySetTest, TextFormReadsBackEqual) {
    PropertySet set;
    set.Set("server_name", "Friday games");
    set.Set("maxpl", "4");
    PropertySet back;
    ASSERT_TRUE(back.Parse(set.ToText()));
    EXPECT_EQ(back, set);
}

TEST(PropertySetTest, SetGetRemoveAndCount) {
    PropertySet set;
    // Set refuses an empty value, although the parser accepts "a=" and stores one.
    EXPECT_FALSE(set.Set("", "v"));
    EXPECT_FALSE(set.Set("k", ""));
    EXPECT_EQ(set.Count(), 0u);
    EXPECT_TRUE(set.Set("k", "v"));
    // A lookup that fails must leave the caller's string alone, so callers can preload a default.
    std::string value = "untouched";
    EXPECT_FALSE(set.Get("K", value));  // keys are case sensitive
    EXPECT_EQ(value, "untouched");
    EXPECT_TRUE(set.Get("k", value));
    EXPECT_EQ(value, "v");
    EXPECT_FALSE(set.Remove("x"));
    EXPECT_TRUE(set.Remove("k"));
    EXPECT_EQ(set.Count(), 0u);
    set.Set("a", "1");
    set.Clear();
    EXPECT_EQ(set.Count(), 0u);
}

TEST(PropertySetTest, EqualityMergeAndDifference) {
    PropertySet base;
    base.Set("a", "1");
    base.Set("b", "2");
    PropertySet copy = base;
    EXPECT_EQ(copy, base);

    PropertySet other;
    other.Set("b", "2");
    other.Set("c", "3");
    other.Set("a", "9");
    // The result holds what the argument has and the base lacks or has with another value: a
    // changes from 1 to 9 and c is new, while b=2 is equal and stays out.
    const auto difference = base.Difference(other);
    ASSERT_TRUE(difference.has_value());
    EXPECT_EQ(difference->ToText(), "a=9;c=3");
    // Equal sets give no value at all, not an empty set.
    EXPECT_FALSE(base.Difference(base).has_value());

    // On a shared key the argument wins; keys found on one side only are kept.
    copy.Merge(other);
    EXPECT_EQ(copy.ToText(), "a=9;b=2;c=3");
    EXPECT_NE(copy, base);
}

TEST(DatagramTest, AQueryIsItsIdentifierLengthAndText) {
    const auto bytes = EncodeDatagram(0x1234, false, GameQuery().ToText());
    // Identifier and length are two bytes each, high byte first; the length 8 counts the text
    // "game=HL1" without the four header bytes.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x12, 0x34, 0x00, 0x08, 'g', 'a', 'm', 'e', '=',
                                                'H', 'L', '1'}));
    const auto answer = EncodeDatagram(7, true, "a=1");
    // The top bit of the length field marks an answer: 3 + 32768 is 0x8003, sent as 0x80 0x03.
    EXPECT_EQ(answer[2] << 8 | answer[3], 3 + 32768);
}

TEST(DatagramTest, PayloadLengthsAreBoundedByKind) {
    // An empty result stands for a refusal. 2048 bytes are too many for a query but still allowed
    // for an answer.
    EXPECT_TRUE(EncodeDatagram(1, false, "").empty());
    EXPECT_TRUE(EncodeDatagram(1, false, std::string(2048, 'a')).empty());
    EXPECT_EQ(EncodeDatagram(1, true, std::string(2048, 'a')).size(), 4u + 2048);
}

TEST(DatagramTest, OnlyDatagramsOfExactlyTheAnnouncedLengthAreRead) {
    const auto valid = EncodeDatagram(99, true, "game=HL1");
    const auto read = DecodeDatagram(valid);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->id, 99);
    EXPECT_TRUE(read->answer);
    EXPECT_EQ(read->set, GameQuery());

    const std::vector<std::uint8_t> shorter(valid.begin(), valid.end() - 1);
    EXPECT_FALSE(DecodeDatagram(shorter).has_value());
    auto longer = valid;
    longer.push_back('x');
    EXPECT_FALSE(DecodeDatagram(longer).has_value());
    // Three bytes cannot hold the header; the next case has a whole header but announces no text.
    EXPECT_FALSE(DecodeDatagram(std::vector<std::uint8_t>{0, 1, 0}).has_value());
    EXPECT_FALSE(DecodeDatagram(std::vector<std::uint8_t>{0, 1, 0, 0}).has_value());

    // A length field over 2048 is refused even when the bytes are there.
    std::vector<std::uint8_t> huge{0, 1, 0x08, 0x01};
    // 0x0801 is 2049, matching the bytes present. The "=" at index 5 makes the text a readable
    // pair, "a=aaa...", so only the length can cause the refusal.
    huge.resize(4 + 2049, 'a');
    huge[5] = '=';
    EXPECT_FALSE(DecodeDatagram(huge).has_value());

    // The length is right here, but the trailing ";" makes the parser refuse the text, and the
    // datagram with it.
    EXPECT_FALSE(DecodeDatagram(EncodeDatagram(1, false, "game=HL1;")).has_value());
}

TEST(AnnouncementTest, TheHostsSeatsAndSettingsBecomeTheKeys) {
    Announcement lobby;
    // The order is computer level, seat index, name. Seat 3 keeps its defaults, which go out as
    // level 0 and index -1, with no PlayerName3 key because its name is empty.
    lobby.seats[0] = {0, 0, "Host"};
    lobby.seats[1] = {0, 1, "Ann"};
    lobby.seats[2] = {2, 2, "Computer 1"};
    lobby.maxPlayers = 4;
    lobby.occupied = 3;
    lobby.passwordProtected = true;
    lobby.serverName = "Friday";
    lobby.teamPlay = false;
    lobby.timeLimit = 2;
    const PropertySet set = BuildAnnouncement(lobby);
    EXPECT_EQ(set.ToText(),
              "PlayerAI0=0;PlayerAI1=0;PlayerAI2=2;PlayerAI3=0;"
              "PlayerIndex0=0;PlayerIndex1=1;PlayerIndex2=2;PlayerIndex3=-1;"
              "PlayerName0=Host;PlayerName1=Ann;PlayerName2=Computer 1;"
              "maxpl=4;numpl=3;pwd_protect=1;server_name=Friday;server_port=29000;"
              "teamplay=0;timelimit=2");
    EXPECT_EQ(ReadAnnouncement(set), lobby);
}

// Each separator becomes one space. Sent as it is, "a=b;c" would put a "=" inside a value, the
// parser would refuse the whole text, and searchers would never list the game.
TEST(AnnouncementTest, SeparatorsInNamesBecomeSpacesSoTheHostStaysVisible) {
    Announcement lobby;
    lobby.seats[0] = {0, 0, "a=b;c"};
    lobby.serverName = "x;y=z";
    const auto bytes = EncodeDatagram(1, true, BuildAnnouncement(lobby).ToText());
    const auto read = DecodeDatagram(bytes);
    ASSERT_TRUE(read.has_value());
    const Announcement back = ReadAnnouncement(read->set);
    EXPECT_EQ(back.seats[0].name, "a b c");
    EXPECT_EQ(back.serverName, "x y z");
}

// Leading spaces are skipped and reading stops at the first character that is no digit, so " 3
// players" gives 3 and "x1" gives 0; a number too large ends at the largest 32-bit int. The game
// name is cut to 14 characters and a player name to 10.
TEST(AnnouncementTest, ASearcherReadsNumbersLikeAtoiAndCutsNames) {
    PropertySet set;
    set.Set("maxpl", " 3 players");
    set.Set("numpl", "-2");
    set.Set("server_port", "99999999999");
    set.Set("timelimit", "x1");
    set.Set("server_name", "A game name that is long");
    set.Set("PlayerName1", "Somebody with a long name\xFF");
    const Announcement read = ReadAnnouncement(set);
    EXPECT_EQ(read.maxPlayers, 3);
    EXPECT_EQ(read.occupied, -2);
    EXPECT_EQ(read.serverPort, 2147483647);
    EXPECT_EQ(read.timeLimit, 0);
    EXPECT_EQ(read.seats[0].seatIndex, 0);  // missing: 0
    EXPECT_EQ(read.seats[0].name, "");
    EXPECT_EQ(read.serverName, "A game name th");
    EXPECT_EQ(read.seats[1].name, "Somebody w");
}

// Further keys do not matter, but the case of both the key and the value does.
TEST(AnnouncementTest, OnlyTheExactGameValueIsAQuery) {
    PropertySet query = GameQuery();
    EXPECT_TRUE(IsGameQuery(query));
    query.Set("extra", "1");
    EXPECT_TRUE(IsGameQuery(query));
    PropertySet upper;
    upper.Set("GAME", "HL1");
    EXPECT_FALSE(IsGameQuery(upper));
    PropertySet other;
    other.Set("game", "hl1");
    EXPECT_FALSE(IsGameQuery(other));
}

}  // namespace
}  // namespace hexalume::net
