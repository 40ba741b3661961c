/*
 * Builds saved-game records by hand, turns them into bytes and back, and checks at which stage bad
 * data is stopped. ParseSavedGame refuses broken counts and framing and must then leave its output
 * as it was; SavedGameFault names values that are framed well but that a match cannot take, and
 * Match::Load refuses those too. The record builders return a fresh record on each call, so a test
 * can change its copy freely. Byte offsets written as numbers belong to the new two-seat record
 * and move with its bag size and rack capacity.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "rules/Match.h"
#include "rules/SavedGame.h"
#include "rules/SavedGameCheck.h"
#include "rules/files/FileNames.h"
#include "rules/files/SavedGameFiles.h"
#include "support/TempFolder.h"

namespace hexalume {
namespace {

constexpr int kGrid = 15;
// Fields are numbered row by row, index = column + row * 15, which gives 225 of them. The centre
// is column 7 of row 7: 7 + 7 * 15 = 112.
constexpr int kCentreIndex = 112;

// Neighbour steps (column, row) by direction, for even and odd rows.
constexpr int kEvenSteps[6][2] = {{-1, -1}, {0, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}};
// The same direction needs another column step on odd rows, because these lie half a field further
// right. Direction 0 from the centre runs through (7,7), (7,6), (6,5), (6,4), (5,3), (5,2): the
// column falls only on leaving an even row.
constexpr int kOddSteps[6][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 0}};

// Returns -1 past an edge. Column and row are tested apart because the index alone would wrap: one
// step left of field 15 (column 0, row 1) would otherwise give 14, the far end of row 0.
int Neighbour(int index, int direction) {
    const int column = index % kGrid;
    const int row = index / kGrid;
    const auto& step = (row % 2 == 1) ? kOddSteps[direction] : kEvenSteps[direction];
    const int c = column + step[0];
    const int r = row + step[1];
    return (c < 0 || c >= kGrid || r < 0 || r >= kGrid) ? -1 : c + r * kGrid;
}

// A new board, laid out by walking neighbour steps out from the centre: a
// check of the parser's distance formula that does not share its arithmetic.
void LayOutNewBoard(SavedGameRecord& r, int playingRadius) {
    // A breadth-first walk: the frontier holds the fields of one distance, and the first visit to
    // a field fixes its distance. The walk reaches the whole grid, so no -1 is left at the end;
    // one left over would be laid out as a free field below.
    std::array<int, 225> distance;
    distance.fill(-1);
    distance[kCentreIndex] = 0;
    std::vector<int> frontier{kCentreIndex};
    while (!frontier.empty()) {
        std::vector<int> next;
        for (const int index : frontier) {
            for (int d = 0; d < 6; ++d) {
                const int n = Neighbour(index, d);
                // The edge test has to come first, since -1 is no index into the distances.
                if (n >= 0 && distance[n] < 0) {
                    distance[n] = distance[index] + 1;
                    next.push_back(n);
                }
            }
        }
        frontier = next;
    }
    for (int i = 0; i < 225; ++i) {
        // 0 is off the board, 1 on the board but outside the area in play, 2 free. Field 7, in the
        // top row above the centre, has distance 7: it gets 1 with a playing radius of 5 and 2
        // with a radius of 7.
        r.fields[i] = distance[i] > 7 ? 0 : distance[i] > playingRadius ? 1 : 2;
    }
    // The start fields lie five steps out in each direction for every playing radius, and
    // direction d carries colour d + 3. This gives fields 35, 40, 117, 190, 185 and 107. It must
    // follow the loop above, which would overwrite the colours with 2.
    for (int d = 0; d < 6; ++d) {
        int index = kCentreIndex;
        for (int step = 0; step < 5; ++step) {
            index = Neighbour(index, d);
        }
        r.startFields[d] = index;
        r.fields[index] = d + 3;
    }
    r.playingRadius = playingRadius;
}

// 5 copies of 6 doubles and 6 copies of 15 mixed pairs make 30 + 90 = 120 tokens. The doubles come
// first, in runs from 3 to 8, so after two seats have taken 12 tokens the bag starts with 3/3
// again; the layout test counts on that order.
std::vector<Token> FullBag() {
    std::vector<Token> bag;
    for (int copy = 0; copy < 5; ++copy) {
        for (int c = 3; c <= 8; ++c) {
            bag.push_back({c, c});
        }
    }
    for (int copy = 0; copy < 6; ++copy) {
        for (int a = 3; a <= 8; ++a) {
            for (int b = a + 1; b <= 8; ++b) {
                bag.push_back({a, b});
            }
        }
    }
    return bag;
}

// The record of a match just started; racks dealt from the front of the bag.
SavedGameRecord NewMatch(int seatCount, int mode) {
    SavedGameRecord r;
    r.mode = mode;
    r.bag = FullBag();
    // One or two seats play on radius 5, three on 6 and four on 7. The check ties the radius to
    // the seat count, so a record with another pairing is refused.
    LayOutNewBoard(r, seatCount < 3 ? 5 : seatCount == 3 ? 6 : 7);
    for (int s = 0; s < seatCount; ++s) {
        SavedSeat seat;
        seat.name = s == 0 ? "Anna" : "Computer " + std::to_string(s);
        seat.kind = s == 0 ? 0 : s;
        // Mode 0 is the normal match with tracks up to 18; solo (1) and team (2) go up to 36. Only
        // solo has a rack of one slot.
        seat.trackMaximum = mode == 0 ? 18 : 36;
        seat.slots.resize(mode == 1 ? 1 : 6);
        for (Token& slot : seat.slots) {
            slot = r.bag.front();
            // Dealt tokens leave the bag, so 120 shrinks to 119 in solo, 108 with two seats and 96
            // with four.
            r.bag.erase(r.bag.begin());
        }
        r.seats.push_back(seat);
    }
    r.undoCounter = 0;
    return r;
}

SavedGameRecord TwoSeats() {
    return NewMatch(2, 0);
}
SavedGameRecord Solo() {
    return NewMatch(1, 1);
}
SavedGameRecord Team() {
    return NewMatch(4, 2);
}

// A record from the middle of a timed match, with every field away from its
// default so that a field lost or swapped in the layout shows.
SavedGameRecord MidGame() {
    SavedGameRecord r = NewMatch(2, 0);
    // A fixed seed makes each call build the same record. The bag is out of its sorted order here,
    // so a parser that reorders tokens would be noticed.
    std::mt19937 shuffle(7);
    std::shuffle(r.bag.begin(), r.bag.end(), shuffle);
    r.bag.resize(90);
    r.lastTurnEnd = 1;
    r.round = 3;
    r.undoCounter = 7;
    r.currentSeat = 1;
    r.previousSeat = 0;
    // The centre, its right-hand neighbour and a field next to start field 35 are coloured. All
    // three lie within five steps of the centre, so the record still passes the check and can
    // serve as the base of the damaged ones.
    r.fields[112] = 5;
    r.fields[113] = 6;
    r.fields[36] = 3;
    r.timeLimitOn = 1;
    r.timeLimitLevel = 2;
    // A two-byte UTF-8 letter inside the name. The "l" after it is no hex digit, so it ends the
    // escape.
    r.seats[0].name = "M\xc3\xbcller";
    r.seats[0].selectedSlot = -1;
    // A gap in the middle of a rack. The check accepts an empty slot here, while an empty entry in
    // the bag is a fault.
    r.seats[0].slots[2] = {};
    r.seats[0].scores = {18, 4, 0, 7, 12, 1};
    r.seats[0].completed = {1, 0, 0, 0, 0, 0};
    r.seats[0].remainingTime = 95;
    r.seats[1].selectedSlot = 5;
    r.seats[1].scores = {3, 3, 9, 0, 17, 2};
    r.seats[1].remainingTime = 140;
    r.hideRacks = 1;
    r.computerWaitsForClick = 1;
    r.bonusCounter = 2;
    return r;
}

// Reads the low byte first. The bytes are joined in an unsigned value, so that shifting into the
// top bit is well defined; four bytes of 0xff come back as -1.
std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

// The inverse of Int32At. The cast turns a negative value into its two's complement pattern, so -1
// is stored as four bytes of 0xff.
void PutInt32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// A record that differs from every test record, to see that a refused parse
// leaves its output alone.
const SavedGameRecord& Sentinel() {
    // Built once and handed out by reference, because the truncation and random tests compare
    // against it thousands of times.
    static const SavedGameRecord sentinel = [] {
        SavedGameRecord r = Solo();
        r.seats[0].name = "untouched";
        r.round = 99;
        return r;
    }();
    return sentinel;
}

TEST(SavedGameTest, NewTwoSeatMatchHasTheExactLayout) {
    const std::vector<std::uint8_t> bytes = SerializeSavedGame(TwoSeats());
    // The terms follow the order in the file: 28 bytes, then the bag at 28, the board at 1328, the
    // seat count at 2276, the first seat at 2285 and the tail at 2781, 2787 bytes in all. Each
    // seat takes 248 bytes, of which 6 * 12 are rack tokens and 100 the name.
    const std::size_t expected = 28 + (4 + 108 * 12) + (4 + 4 + 900 + 16 + 24) + (4 + 1 + 4) +
                                 2 * (100 + 12 + 6 * 12 + 56 + 8) + (1 + 1 + 4);
    ASSERT_EQ(bytes.size(), expected);
    EXPECT_EQ(SavedGameSize(108, {6, 6}), expected);

    struct Field {
        const char* what;
        std::size_t offset;
        std::int32_t value;
    };
    // Offsets are sums of the sizes above. The last 8 bytes of seat 1 start at 2285 + 2 * 248 - 8
    // = 2773, which is 2533 + 248 - 8. A change to one block moves every offset behind it.
    const Field fields[] = {
        {"version", 0, 1},
        {"bag size", 28, 108},
        {"first bag token version", 32, 1},
        {"first bag token A", 36, 3},  // the deal took the first twelve tokens
        {"board version", 1328, 1},
        {"field count", 1332, 225},
        {"field 0 off board", 1336, 0},
        {"centre free", 1336 + 112 * 4, 2},
        {"start field 0 colour", 1336 + 35 * 4, 3},
        {"grid width", 2236, 15},
        {"board radius", 2240, 7},
        {"playing radius", 2244, 5},
        {"start field count", 2248, 6},
        {"start field 5", 2252 + 5 * 4, 107},
        {"seat count", 2276, 2},
        {"rack version", 2385, 1},
        {"selected slot", 2389, -1},
        {"capacity", 2393, 6},
        {"track version", 2469, 1},
        {"track maximum", 2473, 18},
        {"seat 1 kind", 2533 + 248 - 8, 1},
        {"bonus counter", 2783, 0},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(Int32At(bytes, f.offset), f.value) << f.what;
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[2285])), "Anna");
    // The name is followed by zeros up to the end of its 100 bytes; the first and the last of them
    // are looked at.
    EXPECT_EQ(bytes[2285 + 4], 0);
    EXPECT_EQ(bytes[2285 + 99], 0);
}

TEST(SavedGameTest, ValidRecordsRoundTripExactly) {
    SavedGameRecord emptyBag = MidGame();
    emptyBag.bag.clear();
    // Saved and loaded many times: the counter runs past the managed snapshots.
    SavedGameRecord longHistory = MidGame();
    // A count of 300 has to come back unchanged and must not be folded into the range of the
    // snapshots.
    longHistory.undoCounter = 300;
    const std::pair<const char*, SavedGameRecord> records[] = {
        {"solo", Solo()},
        {"two seats", TwoSeats()},
        {"three seats", NewMatch(3, 0)},
        {"four seats", NewMatch(4, 0)},
        {"team", Team()},
        {"mid game", MidGame()},
        {"empty bag", emptyBag},
        {"long undo history", longHistory},
    };
    for (const auto& [what, record] : records) {
        const std::vector<std::uint8_t> bytes = SerializeSavedGame(record);
        // SavedGameSize takes one rack capacity per seat, since a solo rack of 1 and a rack of 6
        // differ by 60 bytes.
        std::vector<std::size_t> capacities;
        for (const SavedSeat& seat : record.seats) {
            capacities.push_back(seat.slots.size());
        }
        EXPECT_EQ(bytes.size(), SavedGameSize(record.bag.size(), capacities)) << what;
        SavedGameRecord back;
        ASSERT_TRUE(ParseSavedGame(bytes, back)) << what;
        EXPECT_EQ(back, record) << what;  // bag order included
        // Writing the parsed record again must give the same bytes, which would also show a value
        // that the comparison of records does not cover.
        EXPECT_EQ(SerializeSavedGame(back), bytes) << what;
    }
}

// A field of 100 bytes keeps one for the terminator, so 99 are left for the name. The second name
// is 98 + 2 = 100 bytes long; a plain cut at 99 would leave half a letter, so the whole letter
// goes.
TEST(SavedGameTest, NamesAreCutToTheirField) {
    SavedGameRecord r = TwoSeats();
    r.seats[0].name = std::string(150, 'n');
    r.seats[1].name = std::string(98, 'a') + "\xc3\xa9";  // the two-byte letter would not fit
    SavedGameRecord back;
    ASSERT_TRUE(ParseSavedGame(SerializeSavedGame(r), back));
    EXPECT_EQ(back.seats[0].name, std::string(99, 'n'));
    EXPECT_EQ(back.seats[1].name, std::string(98, 'a'));
}

TEST(SavedGameTest, NamesThatAreNotUtf8AreRepairedOnReading) {
    const std::string r = "\xef\xbf\xbd";  // U+FFFD
    std::string cut;
    // U+FFFD takes three bytes, so 33 of them fill the 99 bytes exactly.
    for (int i = 0; i < 33; ++i) {
        cut += r;
    }
    SavedGameRecord record = TwoSeats();
    record.seats[0].name = "M\xfcller";
    // Each of the 99 bytes opens a sequence that the next one does not continue, so each is
    // replaced by itself. That makes 297 bytes, of which the first 99 remain. Cutting before
    // repairing would not show whether the longer result still fits.
    record.seats[1].name = std::string(99, '\xe9');
    std::vector<std::uint8_t> bytes = SerializeSavedGame(record);
    SavedGameRecord back;
    ASSERT_TRUE(ParseSavedGame(bytes, back));
    EXPECT_EQ(back.seats[0].name, "M" + r + "ller");
    EXPECT_EQ(back.seats[1].name, cut) << "repaired, then cut to the field on a boundary";

    // A field without its terminator holds a name of 100 bytes: cut to 99.
    std::memset(&bytes[2285], 'x', 100);
    ASSERT_TRUE(ParseSavedGame(bytes, back));
    EXPECT_EQ(back.seats[0].name, std::string(99, 'x'));
}

TEST(SavedGameTest, BonusCounterIsReadAsStored) {
    // The parser neither clamps nor refuses this counter, and the check finds no fault in it
    // either, not even for negative or huge values.
    for (const std::int32_t stored : {0, 5, 6, -1, 1 << 30}) {
        SavedGameRecord r = MidGame();
        r.bonusCounter = stored;
        SavedGameRecord back;
        ASSERT_TRUE(ParseSavedGame(SerializeSavedGame(r), back)) << stored;
        EXPECT_EQ(back.bonusCounter, stored) << "the match reads it its own way";
        EXPECT_EQ(SavedGameFault(back), "") << stored;
    }
}

// A start field elsewhere, even one holding its colour, cannot come from a new board.
void MoveStartFieldZero(SavedGameRecord& r) {
    // Field 36 is the neighbour of the true start field 35, which keeps its colour. The new place
    // is in play and has the right colour, so its position is the only thing wrong.
    r.startFields[0] = 36;
    r.fields[36] = 3;
}

// A board laid out for another seat count, as a match of that many seats
// would have it.
void LayOutForThreeSeats(SavedGameRecord& r) {
    // Board and radius agree with each other here; they only disagree with the two seats. The case
    // that sets playingRadius alone covers the opposite, a radius that does not match its own
    // board.
    LayOutNewBoard(r, 6);
}

TEST(SavedGameTest, RecordsTheMatchCouldNotStandAreNamedByTheCheck) {
    using Mutation = std::function<void(SavedGameRecord&)>;
    // The base is a function, so each case starts from a new record and carries no damage over
    // from the one before.
    struct Case {
        const char* what;
        SavedGameRecord (*base)();
        Mutation mutate;
    };
    // Many cases sit just outside a limit: 121 tokens where 120 is a full bag, score 19 on a track
    // of 18, slot 6 on a rack numbered 0 to 5. Field 7 stands for the ring at distance 7, which
    // must hold 1 with two seats. Cases that need scores, clocks or a played board start from
    // MidGame, where seat 1 is on turn.
    const Case cases[] = {
        {"no seat", TwoSeats, [](auto& r) { r.seats.clear(); }},
        {"five seats", Team, [](auto& r) { r.seats.push_back(r.seats[1]); }},
        {"turn end -1", TwoSeats, [](auto& r) { r.lastTurnEnd = -1; }},
        {"turn end 4", TwoSeats, [](auto& r) { r.lastTurnEnd = 4; }},
        {"mode 3", TwoSeats, [](auto& r) { r.mode = 3; }},
        {"mode -1", TwoSeats, [](auto& r) { r.mode = -1; }},
        {"solo with two seats", TwoSeats, [](auto& r) { r.mode = 1; }},
        {"team with two seats", TwoSeats, [](auto& r) { r.mode = 2; }},
        {"normal with one seat", Solo, [](auto& r) { r.mode = 0; }},
        {"round -1", TwoSeats, [](auto& r) { r.round = -1; }},
        {"undo counter -1", TwoSeats, [](auto& r) { r.undoCounter = -1; }},
        {"current seat 2 of 2", TwoSeats, [](auto& r) { r.currentSeat = 2; }},
        {"current seat -1", TwoSeats, [](auto& r) { r.currentSeat = -1; }},
        {"previous seat 2 of 2", TwoSeats, [](auto& r) { r.previousSeat = 2; }},
        {"121 bag tokens", TwoSeats, [](auto& r) { r.bag.resize(121, r.bag.front()); }},
        {"bag value 2", TwoSeats, [](auto& r) { r.bag[5].a = 2; }},
        {"bag value 9", TwoSeats, [](auto& r) { r.bag.back().b = 9; }},
        {"empty bag entry", TwoSeats, [](auto& r) { r.bag[0] = {}; }},
        {"field state 9", MidGame, [](auto& r) { r.fields[60] = 9; }},
        {"field state -1", MidGame, [](auto& r) { r.fields[60] = -1; }},
        {"off board at the centre", TwoSeats, [](auto& r) { r.fields[112] = 0; }},
        {"corner on the board", TwoSeats, [](auto& r) { r.fields[0] = 2; }},
        {"outside area in play", TwoSeats, [](auto& r) { r.fields[113] = 1; }},
        {"free beyond the playing radius", TwoSeats, [](auto& r) { r.fields[7] = 2; }},
        {"colour beyond the playing radius", TwoSeats, [](auto& r) { r.fields[7] = 4; }},
        {"off board in the outer ring", TwoSeats, [](auto& r) { r.fields[7] = 0; }},
        {"start field moved", TwoSeats, MoveStartFieldZero},
        {"start field off the grid", TwoSeats, [](auto& r) { r.startFields[3] = 225; }},
        {"start field negative", TwoSeats, [](auto& r) { r.startFields[3] = -1; }},
        {"start field wrong colour", TwoSeats, [](auto& r) { r.fields[40] = 3; }},
        {"start field free", TwoSeats, [](auto& r) { r.fields[117] = 2; }},
        {"grid width 14", TwoSeats, [](auto& r) { r.gridWidth = 14; }},
        {"board radius 6", TwoSeats, [](auto& r) { r.boardRadius = 6; }},
        {"playing radius 4", TwoSeats, [](auto& r) { r.playingRadius = 4; }},
        {"playing radius 8", TwoSeats, [](auto& r) { r.playingRadius = 8; }},
        {"playing radius not the layout", TwoSeats, [](auto& r) { r.playingRadius = 6; }},
        {"capacity 1 outside solo", TwoSeats, [](auto& r) { r.seats[1].slots.resize(1); }},
        {"capacity 6 in solo", Solo, [](auto& r) { r.seats[0].slots.resize(6); }},
        {"capacity 2", TwoSeats, [](auto& r) { r.seats[0].slots.resize(2); }},
        {"capacity 0", TwoSeats, [](auto& r) { r.seats[0].slots.clear(); }},
        {"selected slot 6", TwoSeats, [](auto& r) { r.seats[0].selectedSlot = 6; }},
        {"selected slot 1 in solo", Solo, [](auto& r) { r.seats[0].selectedSlot = 1; }},
        {"selected slot -2", TwoSeats, [](auto& r) { r.seats[0].selectedSlot = -2; }},
        {"rack half empty", TwoSeats, [](auto& r) { r.seats[1].slots[4].b = 0; }},
        {"rack value 9", TwoSeats, [](auto& r) { r.seats[1].slots[4].a = 9; }},
        {"rack value 1", TwoSeats, [](auto& r) { r.seats[1].slots[0].a = 1; }},
        {"maximum 20", TwoSeats, [](auto& r) { r.seats[0].trackMaximum = 20; }},
        {"maximum 36 in a normal match", TwoSeats, [](auto& r) { r.seats[0].trackMaximum = 36; }},
        {"maximum 18 in a team match", Team, [](auto& r) { r.seats[3].trackMaximum = 18; }},
        {"score -1", MidGame, [](auto& r) { r.seats[1].scores[2] = -1; }},
        {"score above maximum", MidGame, [](auto& r) { r.seats[1].scores[5] = 19; }},
        {"mark 2", MidGame, [](auto& r) { r.seats[0].completed[0] = 2; }},
        {"mark -1", MidGame, [](auto& r) { r.seats[0].completed[4] = -1; }},
        {"seat kind 5", TwoSeats, [](auto& r) { r.seats[1].kind = 5; }},
        {"seat kind -1", TwoSeats, [](auto& r) { r.seats[0].kind = -1; }},
        {"remaining time -1", MidGame, [](auto& r) { r.seats[0].remainingTime = -1; }},
        {"remaining time beyond the clock", MidGame,
         [](auto& r) { r.seats[0].remainingTime = 2147484; }},
        {"round beyond reach", MidGame, [](auto& r) { r.round = kMostRounds + 1; }},
        {"radius of three seats with two", TwoSeats, LayOutForThreeSeats},
        {"seat on turn without a token", MidGame, [](auto& r) { r.seats[1].slots.assign(6, {}); }},
        {"bag short", MidGame, [](auto& r) { r.bag.resize(41); }},
    };
    // The match refuses exactly these and stays as it was.
    Match match(1);
    match.AddSeat();
    match.AddSeat();
    match.NewMatch();
    SavedGameRecord before;
    match.Save(before);
    for (const Case& c : cases) {
        SavedGameRecord record = c.base();
        // The base must be free of faults, or the case would pass without its mutation being
        // noticed.
        ASSERT_EQ(SavedGameFault(record), "") << "base of " << c.what;
        c.mutate(record);
        EXPECT_NE(SavedGameFault(record), "") << c.what;
        EXPECT_FALSE(match.Load(record, false)) << c.what;
        SavedGameRecord after;
        match.Save(after);
        EXPECT_EQ(after, before) << c.what;
    }
}

// Values the match reads its own way, or that this program writes itself.
TEST(SavedGameTest, RecordsTheMatchCanStandPassTheCheck) {
    using Mutation = std::function<void(SavedGameRecord&)>;
    // The other side of the limits above: 120 tokens in the bag pass and 121 do not, a remaining
    // time of 2147483 passes and 2147484 does not. Each change is made to MidGame, with two seats
    // and seat 1 on turn.
    const std::pair<const char*, Mutation> cases[] = {
        {"undo counter far beyond the snapshots", [](auto& r) { r.undoCounter = 0x7fffffff; }},
        {"time-limit flag 2", [](auto& r) { r.timeLimitOn = 2; }},
        {"time-limit level 4 reads as none", [](auto& r) { r.timeLimitLevel = 4; }},
        {"time-limit level -1 reads as none", [](auto& r) { r.timeLimitLevel = -1; }},
        {"hide-racks flag 2", [](auto& r) { r.hideRacks = 2; }},
        {"wait flag 255", [](auto& r) { r.computerWaitsForClick = 255; }},
        {"bonus counter 9 reads as 0", [](auto& r) { r.bonusCounter = 9; }},
        {"a full bag beside the racks, as a network client keeps it",
         [](auto& r) { r.bag = FullBag(); }},
        {"remaining time the clock can hold", [](auto& r) { r.seats[0].remainingTime = 2147483; }},
        {"the last round two seats can reach", [](auto& r) { r.round = 42; }},
        {"a computer seat of the strongest level", [](auto& r) { r.seats[1].kind = 4; }},
        {"other seat with one token left",
         [](auto& r) {
             // Seat 0 is not on turn. Its only token lies in slot 1, so the check must not expect
             // tokens to fill the rack from the front. Emptying the rack of seat 1 instead is a
             // fault.
             r.seats[0].slots.assign(6, {});
             r.seats[0].slots[1] = {4, 4};
         }},
    };
    for (const auto& [what, mutate] : cases) {
        SavedGameRecord record = MidGame();
        mutate(record);
        EXPECT_EQ(SavedGameFault(record), "") << what;
    }
}

TEST(SavedGameTest, DamagedCountsAndFramingAreRefused) {
    struct Case {
        const char* what;
        std::size_t offset;
        std::int32_t value;
    };
    // Offsets in the new two-seat record.
    const Case cases[] = {
        {"bag size -1", 28, -1},           {"bag size 121", 28, 121},
        {"bag size one more", 28, 109},    {"bag size one less", 28, 107},
        {"bag size huge", 28, 0x7fffffff}, {"field count 224", 1332, 224},
        {"field count 226", 1332, 226},    {"field count huge", 1332, 1 << 30},
        {"start count 5", 2248, 5},        {"start count 7", 2248, 7},
        {"seat count 0", 2276, 0},         {"seat count 3", 2276, 3},
        {"seat count 5", 2276, 5},         {"seat count -1", 2276, -1},
        {"capacity 1", 2393, 1},           {"capacity 0", 2393, 0},
        {"capacity 7", 2393, 7},           {"capacity -6", 2393, -6},
    };
    const std::vector<std::uint8_t> good = SerializeSavedGame(TwoSeats());
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        PutInt32(bytes, c.offset, c.value);
        // The output starts as the sentinel, so a parser that writes into it before it has seen
        // the whole input is caught.
        SavedGameRecord out = Sentinel();
        EXPECT_FALSE(ParseSavedGame(bytes, out)) << c.what;
        EXPECT_EQ(out, Sentinel()) << c.what;
    }

    std::vector<std::uint8_t> trailing = good;
    // A single byte too many is refused as well: the record has to end where the input ends.
    trailing.push_back(0);
    SavedGameRecord out = Sentinel();
    EXPECT_FALSE(ParseSavedGame(trailing, out));
    EXPECT_EQ(out, Sentinel());
}

TEST(SavedGameTest, BlockVersionsAreIgnoredOnReading) {
    std::vector<std::uint8_t> bytes = SerializeSavedGame(TwoSeats());
    // These are the versions of the file, the first bag token, the board, the first rack and the
    // first track. The record compares equal afterwards, so the changed versions are not kept in
    // it, and writing it again would not bring back the 7.
    for (const std::size_t offset : {0u, 32u, 1328u, 2385u, 2469u}) {
        PutInt32(bytes, offset, 7);
    }
    SavedGameRecord back;
    ASSERT_TRUE(ParseSavedGame(bytes, back));
    EXPECT_EQ(back, TwoSeats());
}

TEST(SavedGameTest, EveryTruncationIsRefused) {
    for (const auto& record : {TwoSeats(), MidGame(), Team()}) {
        const std::vector<std::uint8_t> bytes = SerializeSavedGame(record);
        // Stops one short of the full size, which is the only length that may parse. Length 0
        // covers empty input.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const std::vector<std::uint8_t> cut(
                bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            SavedGameRecord out = Sentinel();
            ASSERT_FALSE(ParseSavedGame(cut, out)) << length;
            ASSERT_EQ(out, Sentinel()) << length;
        }
    }
}

// Random and mutated byte strings: no crash, a refusal leaves the output
// alone, and whatever is accepted is valid enough to write and read again.
TEST(SavedGameTest, ArbitraryBytesNeverCrashTheParser) {
    // The fixed seed repeats the same draws in each run, so the round printed by a failure leads
    // back to its input.
    std::mt19937 random(20261215);
    const std::vector<std::vector<std::uint8_t>> seeds = {
        SerializeSavedGame(TwoSeats()), SerializeSavedGame(MidGame()), SerializeSavedGame(Solo()),
        SerializeSavedGame(Team())};
    // Mostly limits of counts and values and their neighbours, such as 120 and 121 for the bag,
    // which random bytes would seldom hit.
    const std::int32_t interesting[] = {-1, 0, 1, 2, 3, 5, 6, 7, 8, 9, 18, 36, 120, 121, 225};
    // Takes a number from 0 to n - 1; n must not be 0, as the remainder would be undefined.
    const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        std::vector<std::uint8_t> bytes;
        // A round uses one kind of input: pure noise, changed bytes, changed integers or a changed
        // length. Since only the last kind changes the length, the byte and integer edits never
        // meet an empty buffer, where pick would divide by zero.
        if (round % 4 == 0) {
            bytes.resize(pick(MaxSavedGameSize() + 16));
            for (auto& b : bytes) {
                b = static_cast<std::uint8_t>(random());
            }
        } else {
            bytes = seeds[pick(seeds.size())];
            const std::size_t edits = 1 + pick(4);
            for (std::size_t e = 0; e < edits; ++e) {
                if (round % 4 == 1) {
                    bytes[pick(bytes.size())] = static_cast<std::uint8_t>(random());
                } else if (round % 4 == 2) {
                    // Multiples of four meet whole integers up to the seat count. Behind it comes
                    // a single byte, so later edits straddle two values.
                    const std::size_t offset = pick(bytes.size() / 4) * 4;
                    PutInt32(bytes, offset, interesting[pick(std::size(interesting))]);
                } else {
                    // Can cut to nothing or add up to 7 zero bytes.
                    bytes.resize(pick(bytes.size() + 8));
                }
            }
        }
        SavedGameRecord out = Sentinel();
        if (ParseSavedGame(bytes, out)) {
            ++accepted;
            // An accepted record may still hold values a match would refuse. The answer does not
            // matter; the check just has to get through any such record.
            SavedGameFault(out);
            SavedGameRecord again;
            ASSERT_TRUE(ParseSavedGame(SerializeSavedGame(out), again)) << round;
            ASSERT_EQ(again, out) << round;
        } else {
            ASSERT_EQ(out, Sentinel()) << round;
        }
    }
    EXPECT_GT(accepted, 0);  // the mutations reach past the first checks
}

// These tests use relative paths such as Saves/game1, so they need a working folder of their own,
// or they would touch saves that are already there.
class SavedGameFilesTest : public testing::InTempFolder {};

TEST_F(SavedGameFilesTest, SavesAndSnapshotsAreWrittenIntoTheirFoldersAndReadBack) {
    const SavedGameRecord record = MidGame();
    for (const std::string& path : {SavedGamePath("game1"), UndoSnapshotPath(3)}) {
        ASSERT_TRUE(SaveGameFile(path, record)) << path;
        SavedGameRecord back;
        ASSERT_TRUE(LoadGameFile(path, back)) << path;
        EXPECT_EQ(back, record);
    }
    // The literal paths pin the names on disk: a save has no extension, and a snapshot carries its
    // number.
    EXPECT_TRUE(std::filesystem::is_regular_file("Saves/game1"));
    EXPECT_TRUE(std::filesystem::is_regular_file("Undo/UNDO3.hl"));
    EXPECT_EQ(std::filesystem::file_size("Saves/game1"), SerializeSavedGame(record).size());
}

TEST_F(SavedGameFilesTest, UnusablePathsAndFilesAreRefused) {
    // This file must exist so that the refusal of "../Saves/good" below comes from its name and
    // not from a missing file.
    ASSERT_TRUE(SaveGameFile(SavedGamePath("good"), TwoSeats()));
    std::filesystem::create_directories("Saves");
    // One byte over the largest size. The stream is a temporary, so the file is flushed and closed
    // at the end of the statement, before it is loaded.
    std::ofstream("Saves/huge", std::ios::binary) << std::string(MaxSavedGameSize() + 1, '\0');
    std::ofstream("Saves/text", std::ios::binary) << "not a saved game";

    for (const std::string& path : {std::string(), SavedGamePath("missing"), SavedGamePath("huge"),
                                    SavedGamePath("text"), SavedGamePath("../Saves/good")}) {
        SavedGameRecord out = Sentinel();
        EXPECT_FALSE(LoadGameFile(path, out)) << path;
        EXPECT_EQ(out, Sentinel()) << path;
    }
    EXPECT_FALSE(SaveGameFile("", TwoSeats()));
    EXPECT_FALSE(SaveGameFile(SavedGamePath("a/b"), TwoSeats()));
}

TEST_F(SavedGameFilesTest, FailedSaveKeepsTheGameAlreadyThere) {
    const std::string path = SavedGamePath("kept");
    ASSERT_TRUE(SaveGameFile(path, TwoSeats()));
    // A file-size limit below the record's size fails the write halfway, as
    // a full disk would.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; with the hard limit untouched, the old value can be set
    // again.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveGameFile(path, MidGame());
    // Limit and handler go back before anything is checked, so that test output is not cut at 100
    // bytes. The limit comes first: with the default handler back and the limit still low, a write
    // could end the process.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    SavedGameRecord back;
    ASSERT_TRUE(LoadGameFile(path, back));
    // The failed save used another record, so the content shows which of the two survived.
    EXPECT_EQ(back, TwoSeats());
}

}  // namespace
}  // namespace hexalume
