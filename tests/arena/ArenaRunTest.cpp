/*
 * Runs matches through RunArena and judges them by exit status, summary, error text, log and saved
 * games. The fixture's Play parses the arguments, runs the arena and collects those outputs, while
 * CheckLog and CheckContinuation verify the order of the log lines for new and loaded matches.
 * Later tests cut a match part way, edit the saved record and play it on, expecting the arena to
 * agree with SavedGameFault. File names are relative to the fixture's folder, which is the working
 * directory of the whole process, so these tests must not run side by side in one process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "rules/Board.h"
#include "rules/SavedGame.h"
#include "rules/SavedGameCheck.h"
#include "rules/files/SavedGameFiles.h"
#include "support/TempFolder.h"
#include "tools/arena/Arena.h"
#include "tools/arena/ArenaOptions.h"

namespace hexalume::arena {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh folder of its own, so that anything the arena
// writes besides the files it was asked for shows.
struct ArenaRunFixture : ::testing::Test {
    fs::path folder;
    // Working directory from before the test, restored at its end.
    fs::path previous;

    // The old directory has to be read before the change, since TearDown returns to it. After the
    // change a plain name such as "x.log" lands in the new folder.
    void SetUp() override {
        previous = fs::current_path();
        folder = hexalume::testing::MakeUniqueTempFolder("hexalume-arena");
        fs::current_path(folder);
    }
    // Leaves the folder before deleting it. Otherwise the process would stand in a removed
    // directory, and the next SetUp could not read its current path.
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(folder);
    }

    // What one run left behind. The log stays empty when none was asked for or when its path is
    // not a regular file.
    struct Run {
        int status;
        std::string summary;
        std::string log;
        std::string errors;
    };

    // The seed parameter is what RunArena gets as its seed. A --seed among the arguments merely
    // sets options.seed, so a test that wants both has to pass the number twice.
    Run Play(const std::vector<std::string>& args, std::uint32_t seed) {
        ArenaOptions options;
        std::string error;
        EXPECT_TRUE(ParseArenaOptions(args, options, error)) << error;
        std::FILE* summary = std::tmpfile();
        std::FILE* errors = std::tmpfile();
        // The values in a braced list are evaluated from left to right, so RunArena has finished
        // before Read looks at the summary. With the two swapped, the summary would be read while
        // still empty.
        Run run{RunArena(options, seed, summary, errors), Read(summary), "", ""};
        run.errors = Read(errors);
        std::fclose(summary);
        std::fclose(errors);
        // A device such as /dev/full reads back without end.
        if (!options.logPath.empty() && fs::is_regular_file(options.logPath)) {
            // Binary mode keeps the bytes as written, which the comparison of two logs relies on.
            std::ifstream in(options.logPath, std::ios::binary);
            run.log.assign(std::istreambuf_iterator<char>(in), {});
        }
        return run;
    }

    // The rewind moves from the end of what was written back to the start, and C also requires
    // such a repositioning between writing and reading one stream. The character is held in an int
    // so that EOF differs from a byte of value 255.
    static std::string Read(std::FILE* file) {
        std::rewind(file);
        std::string text;
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
            text += static_cast<char>(c);
        }
        return text;
    }
};

// The newlines are dropped and a final one adds no empty entry: "a\nb\n" gives two lines and an
// empty text gives none. The tests that demand a single error line count on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Checks the log's grammar; returns the number of matches.
int CheckLog(const std::string& log, int seats, std::uint32_t seed) {
    const std::vector<std::string> lines = Lines(log);
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log.back(), '\n');
    EXPECT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "hexalume-arena 1");
    EXPECT_EQ(lines[1], "seed " + std::to_string(seed));
    // regex_match has to cover the whole line, so a missing or additional number fails, and so
    // does a minus sign, which no pattern allows.
    const std::regex fill("fill [0-3] [0-5] [3-8] [3-8]");
    const std::regex back("return [3-8] [3-8]");
    const std::regex move("move \\d+ [0-3] [0-5] \\d+ [0-5] [3-8] [3-8] \\d+ \\d+ [0-3]");
    const std::regex result("result [0-3]( \\d+){6} rank [1-4]");
    int matches = 0;
    std::size_t i = 2;
    while (i < lines.size()) {
        ++matches;
        // rfind with position 0 can find the text only at the very start of the line, so a result
        // of 0 means "begins with". Matches must be numbered 1, 2, 3 and so on without gaps.
        EXPECT_EQ(lines[i].rfind("match " + std::to_string(matches) + " seats " +
                                     std::to_string(seats) + " mode ",
                                 0),
                  0u)
            << lines[i];
        ++i;
        int movesSeen = 0;
        // The bound on i matters for a log that breaks off: the loop then ends at the last line,
        // and the check for an over line below reports it.
        while (i < lines.size() && lines[i].rfind("over ", 0) != 0) {
            const bool known = std::regex_match(lines[i], fill) ||
                               std::regex_match(lines[i], back) || std::regex_match(lines[i], move);
            EXPECT_TRUE(known) << "line " << i << ": " << lines[i];
            // Of the three line kinds allowed here just "move" begins with m, so the first letter
            // is enough for counting.
            movesSeen += lines[i][0] == 'm' ? 1 : 0;
            ++i;
        }
        EXPECT_GT(movesSeen, 0) << "match " << matches;
        EXPECT_LT(i, lines.size()) << "match " << matches << " has no over line";
        ++i;
        // Each seat has one result line, in seat order from 0.
        for (int seat = 0; seat < seats; ++seat, ++i) {
            // Returns at once, because the checks below would index past the last line.
            if (i >= lines.size()) {
                ADD_FAILURE() << "match " << matches << " lacks results";
                return matches;
            }
            EXPECT_TRUE(std::regex_match(lines[i], result)) << lines[i];
            EXPECT_EQ(lines[i].rfind("result " + std::to_string(seat) + " ", 0), 0u) << lines[i];
        }
    }
    // The outer loop ends when the lines are used up, so anything after the last result must start
    // another well-formed match.
    return matches;
}

TEST_F(ArenaRunFixture, FourStrongSeatsRepeatByteForByte) {
    const std::vector<std::string> args = {"--seats", "3,3,3,3", "--games", "20", "--log", "x.log"};
    const Run first = Play(args, 1);
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(CheckLog(first.log, 4, 1), 20);
    const Run second = Play(args, 1);
    EXPECT_EQ(second.status, 0);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both logs, each of 20 matches, on
    // a failure.
    EXPECT_TRUE(first.log == second.log);
    // Only the log was written.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);

    const std::vector<std::string> summary = Lines(first.summary);
    ASSERT_FALSE(summary.empty());
    EXPECT_EQ(summary.front(), "matches 20");
    // Timings differ from run to run, so only the shape of this line is checked: a count, then
    // three times with three decimals each.
    EXPECT_TRUE(
        std::regex_match(summary.back(), std::regex("decisions \\d+ mean_ms \\d+\\.\\d{3} max_ms "
                                                    "\\d+\\.\\d{3} p95_ms \\d+\\.\\d{3}")))
        << summary.back();
}

TEST_F(ArenaRunFixture, EveryKindOfMatchEnds) {
    struct Case {
        std::vector<std::string> args;
        int seats;
        // Text expected in the match line: the mode number, then the level of each seat in order.
        const char* mode;
    };
    // In these cases one seat alone gives mode 1, two to four separate seats give mode 0, and
    // --team with four seats gives mode 2.
    const Case cases[] = {
        {{"--seats", "1"}, 1, "mode 1 levels 1"},
        {{"--seats", "3"}, 1, "mode 1 levels 3"},
        {{"--seats", "2,1"}, 2, "mode 0 levels 2 1"},
        {{"--seats", "1,2,3"}, 3, "mode 0 levels 1 2 3"},
        {{"--seats", "3,2,1,3", "--team"}, 4, "mode 2 levels 3 2 1 3"},
        // The strongest level at a small fixed search, which a seed repeats.
        {{"--seats", "4", "--rollouts", "8"}, 1, "mode 1 levels 4"},
        {{"--seats", "3,4", "--rollouts", "8"}, 2, "mode 0 levels 3 4"},
        {{"--seats", "4,2,4", "--rollouts", "8"}, 3, "mode 0 levels 4 2 4"},
        {{"--seats", "4,3,1,4", "--team", "--rollouts", "8"}, 4, "mode 2 levels 4 3 1 4"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The cases share the name run.log, so the count of two matches also shows that a run
        // replaces an older log instead of adding to it.
        args.insert(args.end(), {"--games", "2", "--log", "run.log"});
        const Run run = Play(args, 99);
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(CheckLog(run.log, c.seats, 99), 2) << c.mode;
        EXPECT_NE(run.log.find(c.mode), std::string::npos) << c.mode;
    }
}

TEST_F(ArenaRunFixture, SavesTheLastMatch) {
    // No log is asked for, so last.hls must be the one entry in the folder at the end.
    const Run run = Play({"--seats", "2,3,1", "--save", "last.hls"}, 5);
    ASSERT_EQ(run.status, 0);
    SavedGameRecord record;
    ASSERT_TRUE(LoadGameFile("last.hls", record));
    // A match played to its end is saved with lastTurnEnd 3; the test of damaged games below
    // relies on the same value.
    EXPECT_EQ(record.lastTurnEnd, 3);
    EXPECT_EQ(record.timeLimitOn, 0);
    EXPECT_EQ(record.timeLimitLevel, 0);
    EXPECT_EQ(record.hideRacks, 0);
    EXPECT_EQ(record.computerWaitsForClick, 0);
    ASSERT_EQ(record.seats.size(), 3u);
    const int levels[] = {2, 3, 1};
    for (std::size_t seat = 0; seat < 3; ++seat) {
        // Names count from 1 and seats from 0, so seat 0 is "Computer 1". Its kind holds the level
        // it played at, here 2.
        EXPECT_EQ(record.seats[seat].name, "Computer " + std::to_string(seat + 1));
        EXPECT_EQ(record.seats[seat].kind, levels[seat]);
        EXPECT_EQ(record.seats[seat].remainingTime, 0);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST_F(ArenaRunFixture, UnwritableFilesFailCleanly) {
    // The folders do not exist, and the arena has to report that through its status instead of
    // creating them.
    EXPECT_EQ(Play({"--seats", "1", "--log", "no/such/folder/x.log"}, 1).status, 1);
    EXPECT_EQ(Play({"--seats", "1", "--save", "no/such/folder/x.hls"}, 1).status, 1);
}

// The lines of a continuation: the usual header with every level the one
// asked for, then only fill, return and move lines, the over line and the
// results. Returns the number of moves.
int CheckContinuation(const std::string& log, int seats, const std::string& mode, int level) {
    const std::vector<std::string> lines = Lines(log);
    // The least a log can hold is header, seed, match line, over line and one result for each
    // seat, so 6 lines for two seats. The expectation records a shorter log, and the return keeps
    // the indexing below inside the list.
    EXPECT_GE(lines.size(), 4u + static_cast<std::size_t>(seats));
    if (lines.size() < 4u + static_cast<std::size_t>(seats)) {
        return 0;
    }
    EXPECT_EQ(lines[0], "hexalume-arena 1");
    std::string levels;
    // Each seat is expected at the same level, whatever it played at before the cut: two seats at
    // level 2 give " 2 2".
    for (int seat = 0; seat < seats; ++seat) {
        levels += " " + std::to_string(level);
    }
    EXPECT_EQ(lines[2],
              "match 1 seats " + std::to_string(seats) + " mode " + mode + " levels" + levels);
    const std::regex play("(fill|return|move)( \\d+)+");
    int moves = 0;
    std::size_t i = 3;
    for (; i < lines.size() && lines[i].rfind("over ", 0) != 0; ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], play)) << lines[i];
        moves += lines[i].rfind("move ", 0) == 0 ? 1 : 0;
    }
    // i stands on the over line. With two seats it must be the third line from the end, so neither
    // a missing result nor anything after the results passes.
    EXPECT_EQ(i + 1 + static_cast<std::size_t>(seats), lines.size()) << "over and results last";
    return moves;
}

TEST_F(ArenaRunFixture, MatchesCutAtAnyPointContinueToTheirEnd) {
    struct Case {
        std::vector<std::string> seats;
        const char* mode;
        int count;
    };
    const Case cases[] = {
        {{"--seats", "1"}, "1", 1},
        {{"--seats", "3,1"}, "0", 2},
        {{"--seats", "2,3,1"}, "0", 3},
        {{"--seats", "1,2,3,3"}, "0", 4},
        {{"--seats", "3,3,2,1", "--team"}, "2", 4},
    };
    for (const Case& c : cases) {
        // The cuts run from the first move to far into a match. One that lies beyond the end
        // leaves a finished match in the file, and the checks below allow for that.
        for (const int cut : {1, 2, 3, 7, 16, 29, 45}) {
            const std::string what = c.seats[1] + " cut after " + std::to_string(cut);
            std::vector<std::string> args = c.seats;
            args.insert(args.end(), {"--stop-after", std::to_string(cut), "--save", "cut.hls",
                                     "--log", "a.log"});
            const Run first = Play(args, 11);
            ASSERT_EQ(first.status, 0) << what << first.errors;
            // The newline in front ties the search to the start of a line.
            const bool finished = first.log.find("\nover ") != std::string::npos;

            // No --level is given, so the seats continue at the default level 2, which is what
            // CheckContinuation is told to expect.
            const Run rest = Play({"--load", "cut.hls", "--log", "b.log"}, 12);
            ASSERT_EQ(rest.status, 0) << what << ": " << rest.errors;
            const int moves = CheckContinuation(rest.log, c.count, c.mode, 2);
            // A finished match must load and end without another move, and an unfinished one must
            // get at least one.
            EXPECT_EQ(moves == 0, finished) << what;

            // Cut the continuation again and go on from there: save, load, continue.
            const Run again = Play(
                {"--load", "cut.hls", "--level", "1", "--stop-after", "3", "--save", "again.hls"},
                13);
            ASSERT_EQ(again.status, 0) << what << ": " << again.errors;
            const Run end = Play({"--load", "again.hls", "--level", "3", "--log", "c.log"}, 14);
            ASSERT_EQ(end.status, 0) << what << ": " << end.errors;
            // The number of moves is not checked, because the three moves before the second cut
            // may already have ended the match.
            CheckContinuation(end.log, c.count, c.mode, 3);
        }
    }
}

// A saved game of a two-seat match in progress, as the arena writes it.
SavedGameRecord CutMatch(ArenaRunFixture& fixture, int placements) {
    // The seed is fixed, so the same number of placements gives the same match. Each call
    // overwrites base.hls, but the record is returned by value, so records from earlier calls stay
    // usable.
    const auto run = fixture.Play(
        {"--seats", "2,3", "--stop-after", std::to_string(placements), "--save", "base.hls"}, 21);
    EXPECT_EQ(run.status, 0);
    SavedGameRecord record;
    EXPECT_TRUE(LoadGameFile("base.hls", record));
    return record;
}

TEST_F(ArenaRunFixture, DamagedSavedGamesEndPlayedOrRefusedNeverStuck) {
    using Edit = std::function<void(SavedGameRecord&)>;
    // Status 0 means that the edited game must be played to its end, and 1 that it must be
    // refused.
    struct Case {
        const char* what;
        Edit edit;
        int status;
    };
    // Adding 1 to this value would overflow a 32-bit counter.
    const int top = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {"finished match that says bonus turn",
         [](SavedGameRecord& r) {
             // Fills each free field, so that no placement is left although the next two values
             // claim a bonus turn.
             for (std::int32_t& state : r.fields) {
                 state = state == FieldState::Free ? 7 : state;
             }
             r.lastTurnEnd = 1;
             r.bonusCounter = 1;
         },
         0},
        {"seat on turn with an empty rack",
         [](SavedGameRecord& r) { r.seats[r.currentSeat].slots.assign(6, Token{}); }, 1},
        {"bonus counter beyond the tokens at hand",
         [](SavedGameRecord& r) {
             // Claims five bonus placements while the rack holds a single token, in slot 3.
             r.lastTurnEnd = 1;
             r.bonusCounter = 5;
             r.seats[r.currentSeat].slots.assign(6, Token{});
             r.seats[r.currentSeat].slots[3] = {4, 8};
         },
         0},
        {"tokens lost from the bag", [](SavedGameRecord& r) { r.bag.resize(3); }, 1},
        {"playing radius of three seats",
         [](SavedGameRecord& r) {
             r.playingRadius = 6;
             // Opens the ring at distance 6 as well, so that the fields agree with the larger
             // radius and the conflict left is with a two-seat match.
             for (int field = 0; field < Board::kFieldCount; ++field) {
                 if (Board::DistanceFromCentre(field) == 6) {
                     r.fields[static_cast<std::size_t>(field)] = FieldState::Free;
                 }
             }
         },
         1},
        {"round at the top of the range", [top](SavedGameRecord& r) { r.round = top; }, 1},
        {"round one past the most placements", [](SavedGameRecord& r) { r.round = 43; }, 0},
        {"round past any match", [](SavedGameRecord& r) { r.round = kMostRounds + 1; }, 1},
        {"undo counter at the top of the range", [top](SavedGameRecord& r) { r.undoCounter = top; },
         0},
        {"names that are not UTF-8",
         [](SavedGameRecord& r) {
             // Byte 0xF6 is ö in Latin-1 but begins no valid UTF-8 sequence, and 0xFF occurs in
             // none. The hex escape ends before the r, which is not a hex digit.
             r.seats[0].name = "J\xf6rg";
             r.seats[1].name = std::string(99, '\xff');
         },
         0},
        {"people at the seats, one of them offered an exchange",
         [](SavedGameRecord& r) {
             // Kind 0 marks a person. The arena still has to finish the match by itself, so
             // CheckContinuation expects both seats at level 2.
             r.seats[0].kind = 0;
             r.seats[1].kind = 0;
             r.lastTurnEnd = 2;
             r.seats[r.currentSeat].slots[0] = {};
         },
         0},
        {"round 0 without an open start field",
         [](SavedGameRecord& r) {
             r.round = 0;
             for (int direction = 0; direction < 6; ++direction) {
                 // Occupies the neighbour of each start field in the opposite direction: direction
                 // 1 uses neighbour 4, and direction 4 uses neighbour 1. The values run from 3 to
                 // 8.
                 const int start = r.startFields[static_cast<std::size_t>(direction)];
                 r.fields[static_cast<std::size_t>(Board::Neighbour(start, (direction + 3) % 6))] =
                     3 + direction;
             }
         },
         0},
    };
    // Played once, 14 placements deep. Each case edits its own copy, so the damage does not add
    // up.
    const SavedGameRecord base = CutMatch(*this, 14);
    for (const Case& c : cases) {
        SavedGameRecord record = base;
        c.edit(record);
        ASSERT_TRUE(SaveGameFile("damaged.hls", record)) << c.what;
        const Run run = Play({"--load", "damaged.hls", "--log", "d.log", "--save", "end.hls"}, 3);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.errors;
        if (run.status == 0) {
            CheckContinuation(run.log, 2, "0", 2);
            SavedGameRecord end;
            ASSERT_TRUE(LoadGameFile("end.hls", end)) << c.what;
            EXPECT_EQ(end.lastTurnEnd, 3) << c.what;
            EXPECT_EQ(SavedGameFault(end), "") << c.what << ": what it saves loads again";
        } else {
            // A refusal is a single line containing "refused", so a run that fails for some other
            // reason does not pass as one.
            EXPECT_EQ(Lines(run.errors).size(), 1u) << c.what;
            EXPECT_NE(run.errors.find("refused"), std::string::npos) << c.what;
        }
    }

    // Bytes that are no saved game at all.
    std::ofstream("text.hls") << "not a saved game";
    ASSERT_TRUE(SaveGameFile("trailing.hls", base));
    // The temporary stream closes at the end of the statement, so the added byte is in the file
    // before the arena loads it. One byte too many has to spoil an otherwise good file.
    std::ofstream("trailing.hls", std::ios::app) << 'x';
    for (const char* file : {"text.hls", "trailing.hls", "missing.hls"}) {
        const Run run = Play({"--load", file}, 3);
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_EQ(Lines(run.errors).size(), 1u) << file;
    }
}

// Whatever the check lets through is played to its end; whatever it refuses
// the arena refuses too. Records from the middle of real matches, damaged in
// the fields that decide whether a match can go on.
TEST_F(ArenaRunFixture, EveryRecordTheCheckAcceptsIsPlayedToItsEnd) {
    // The standard fixes the output of mt19937 for a given seed, so each run tests the same
    // records. Reducing it by a remainder keeps that true, while the results of the standard
    // distributions may differ between libraries.
    std::mt19937 random(20261216);
    const auto pick = [&random](int low, int high) {
        // Both ends are included: pick(0, 10) has 11 outcomes, so the default branch of the switch
        // takes just the value 10.
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    const SavedGameRecord bases[] = {CutMatch(*this, 5), CutMatch(*this, 20), CutMatch(*this, 31)};
    int accepted = 0;
    int refused = 0;
    for (int round = 0; round < 240; ++round) {
        SavedGameRecord r = bases[round % 3];
        // Up to four edits hit the same record, and a later one may overwrite an earlier one.
        for (int edits = pick(1, 4); edits > 0; --edits) {
            SavedSeat& seat = r.seats[static_cast<std::size_t>(pick(0, 1))];
            switch (pick(0, 10)) {
                case 0:
                    r.lastTurnEnd = pick(0, 3);
                    break;
                case 1:
                    r.bonusCounter = pick(0, 6);
                    break;
                case 2:
                    r.round = pick(0, 44);
                    break;
                case 3:
                    r.currentSeat = pick(0, 1);
                    break;
                case 4:
                    seat.slots[static_cast<std::size_t>(pick(0, 5))] = Token{};
                    break;
                case 5:
                    // The new size is at most the old one, so the bag loses tokens or stays as it
                    // is but gains none.
                    r.bag.resize(static_cast<std::size_t>(pick(0, static_cast<int>(r.bag.size()))));
                    break;
                case 6:
                    seat.scores[static_cast<std::size_t>(pick(0, 5))] = pick(15, 18);
                    break;
                case 7:
                    seat.kind = pick(0, 3);
                    break;
                case 8: {
                    const int field = pick(0, Board::kFieldCount - 1);
                    // Changes just those fields whose value is at least Free and leaves lower
                    // values alone.
                    if (r.fields[static_cast<std::size_t>(field)] >= FieldState::Free) {
                        r.fields[static_cast<std::size_t>(field)] = pick(2, 8);
                    }
                    break;
                }
                case 9:
                    seat.slots.assign(seat.slots.size(), Token{});
                    break;
                default:
                    // pick is called once, so the six scores become equal.
                    seat.scores.fill(pick(16, 18));
                    break;
            }
        }
        // An empty fault text means the record is acceptable. The verdict comes from the record in
        // memory, and the arena has to reach the same one from the file.
        const bool acceptable = SavedGameFault(r).empty();
        ASSERT_TRUE(SaveGameFile("random.hls", r));
        // Level and base record change together: round 4 uses the second base and level 2, since 4
        // % 3 is 1. The round number is also the seed, so a failing round can be repeated from its
        // message.
        const Run run = Play({"--load", "random.hls", "--level", std::to_string(1 + round % 3)},
                             static_cast<std::uint32_t>(round));
        ASSERT_EQ(run.status, acceptable ? 0 : 1) << "round " << round << ": " << run.errors;
        (acceptable ? accepted : refused) += 1;
    }
    // Guards the test itself: if nearly all 240 records fell on one side, the other half of the
    // rule would go unchecked.
    EXPECT_GT(accepted, 60);
    EXPECT_GT(refused, 5);
}

// A log that cannot be opened or written ends the run with status 1 and one
// line naming it; a lost line must not pass for a finished log.
TEST_F(ArenaRunFixture, ALogThatCannotBeWrittenEndsTheRunWithAMessage) {
    struct Case {
        const char* what;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"folder missing", "no-such-folder/match.log"},
        {"device full", "/dev/full"},
    };
    for (const Case& c : cases) {
        // Linux has this device, which can be opened but fails each write for lack of space. Where
        // it is missing the case is skipped.
        if (c.path == "/dev/full" && !fs::exists(c.path)) {
            continue;
        }
        // The seed is given on the command line because a chosen one would be told on stderr too,
        // and the comparison below wants nothing there but the failure.
        const Run run = Play({"--seats", "1,1", "--log", c.path, "--seed", "5"}, 5);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.errors, "hexalume-arena: cannot write log '" + c.path + "'\n") << c.what;
        EXPECT_TRUE(run.summary.empty()) << c.what;
    }
}

// A seed the arena chose itself is told on stderr, so that the run can be
// repeated; a seed given on the command line is not repeated back.
TEST_F(ArenaRunFixture, OnlyAChosenSeedIsTold) {
    // Both runs get 4242 from Play and differ in the --seed argument, so the error text may differ
    // but the logs must not.
    const Run chosen = Play({"--seats", "1,1", "--log", "chosen.log"}, 4242);
    ASSERT_EQ(chosen.status, 0) << chosen.errors;
    EXPECT_EQ(chosen.errors, "seed 4242\n");
    EXPECT_EQ(Lines(chosen.log).at(1), "seed 4242");
    const Run given = Play({"--seats", "1,1", "--log", "given.log", "--seed", "4242"}, 4242);
    ASSERT_EQ(given.status, 0) << given.errors;
    EXPECT_EQ(given.errors, "");
    EXPECT_EQ(given.log, chosen.log);
}

}  // namespace
}  // namespace hexalume::arena
