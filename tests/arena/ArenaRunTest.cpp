#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "rules/SavedGame.h"
#include "tools/arena/Arena.h"
#include "tools/arena/ArenaOptions.h"

namespace hexalume::arena {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh folder of its own, so that anything the arena
// writes besides the files it was asked for shows.
struct ArenaRunFixture : ::testing::Test {
    fs::path folder;
    fs::path previous;

    void SetUp() override {
        previous = fs::current_path();
        folder = fs::temp_directory_path() /
                 ("hexalume-arena-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(folder);
    }

    struct Run {
        int status;
        std::string summary;
        std::string log;
    };

    Run Play(const std::vector<std::string>& args, std::uint32_t seed) {
        ArenaOptions options;
        std::string error;
        EXPECT_TRUE(ParseArenaOptions(args, options, error)) << error;
        std::FILE* summary = std::tmpfile();
        std::FILE* errors = std::tmpfile();
        Run run{RunArena(options, seed, summary, errors), Read(summary), ""};
        std::fclose(summary);
        std::fclose(errors);
        if (!options.logPath.empty()) {
            std::ifstream in(options.logPath, std::ios::binary);
            run.log.assign(std::istreambuf_iterator<char>(in), {});
        }
        return run;
    }

    static std::string Read(std::FILE* file) {
        std::rewind(file);
        std::string text;
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
            text += static_cast<char>(c);
        }
        return text;
    }
};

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
    const std::regex fill("fill [0-3] [0-5] [3-8] [3-8]");
    const std::regex back("return [3-8] [3-8]");
    const std::regex move("move \\d+ [0-3] [0-5] \\d+ [0-5] [3-8] [3-8] \\d+ \\d+ [0-3]");
    const std::regex result("result [0-3]( \\d+){6} rank [1-4]");
    int matches = 0;
    std::size_t i = 2;
    while (i < lines.size()) {
        ++matches;
        EXPECT_EQ(lines[i].rfind("match " + std::to_string(matches) + " seats " +
                                     std::to_string(seats) + " mode ",
                                 0),
                  0u)
            << lines[i];
        ++i;
        int movesSeen = 0;
        while (i < lines.size() && lines[i].rfind("over ", 0) != 0) {
            const bool known = std::regex_match(lines[i], fill) ||
                               std::regex_match(lines[i], back) || std::regex_match(lines[i], move);
            EXPECT_TRUE(known) << "line " << i << ": " << lines[i];
            movesSeen += lines[i][0] == 'm' ? 1 : 0;
            ++i;
        }
        EXPECT_GT(movesSeen, 0) << "match " << matches;
        EXPECT_LT(i, lines.size()) << "match " << matches << " has no over line";
        ++i;
        for (int seat = 0; seat < seats; ++seat, ++i) {
            if (i >= lines.size()) {
                ADD_FAILURE() << "match " << matches << " lacks results";
                return matches;
            }
            EXPECT_TRUE(std::regex_match(lines[i], result)) << lines[i];
            EXPECT_EQ(lines[i].rfind("result " + std::to_string(seat) + " ", 0), 0u) << lines[i];
        }
    }
    return matches;
}

TEST_F(ArenaRunFixture, FourStrongSeatsRepeatByteForByte) {
    const std::vector<std::string> args = {"--seats", "3,3,3,3", "--games", "20", "--log", "x.log"};
    const Run first = Play(args, 1);
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(CheckLog(first.log, 4, 1), 20);
    const Run second = Play(args, 1);
    EXPECT_EQ(second.status, 0);
    EXPECT_TRUE(first.log == second.log);
    // Only the log was written.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);

    const std::vector<std::string> summary = Lines(first.summary);
    ASSERT_FALSE(summary.empty());
    EXPECT_EQ(summary.front(), "matches 20");
    EXPECT_TRUE(std::regex_match(
        summary.back(), std::regex("decisions \\d+ mean_ms \\d+\\.\\d{3} max_ms \\d+\\.\\d{3}")))
        << summary.back();
}

TEST_F(ArenaRunFixture, EveryKindOfMatchEnds) {
    struct Case {
        std::vector<std::string> args;
        int seats;
        const char* mode;
    };
    const Case cases[] = {
        {{"--seats", "1"}, 1, "mode 1 levels 1"},
        {{"--seats", "3"}, 1, "mode 1 levels 3"},
        {{"--seats", "2,1"}, 2, "mode 0 levels 2 1"},
        {{"--seats", "1,2,3"}, 3, "mode 0 levels 1 2 3"},
        {{"--seats", "3,2,1,3", "--team"}, 4, "mode 2 levels 3 2 1 3"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--games", "2", "--log", "run.log"});
        const Run run = Play(args, 99);
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(CheckLog(run.log, c.seats, 99), 2) << c.mode;
        EXPECT_NE(run.log.find(c.mode), std::string::npos) << c.mode;
    }
}

TEST_F(ArenaRunFixture, SavesTheLastMatch) {
    const Run run = Play({"--seats", "2,3,1", "--save", "last.hls"}, 5);
    ASSERT_EQ(run.status, 0);
    SavedGameRecord record;
    ASSERT_TRUE(LoadGameFile("last.hls", record));
    EXPECT_EQ(record.lastTurnEnd, 3);
    EXPECT_EQ(record.timeLimitOn, 0);
    EXPECT_EQ(record.timeLimitLevel, 0);
    EXPECT_EQ(record.hideRacks, 0);
    EXPECT_EQ(record.computerWaitsForClick, 0);
    ASSERT_EQ(record.seats.size(), 3u);
    const int levels[] = {2, 3, 1};
    for (std::size_t seat = 0; seat < 3; ++seat) {
        EXPECT_EQ(record.seats[seat].name, "Computer " + std::to_string(seat + 1));
        EXPECT_EQ(record.seats[seat].kind, levels[seat]);
        EXPECT_EQ(record.seats[seat].remainingTime, 0);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST_F(ArenaRunFixture, UnwritableFilesFailCleanly) {
    EXPECT_EQ(Play({"--seats", "1", "--log", "no/such/folder/x.log"}, 1).status, 1);
    EXPECT_EQ(Play({"--seats", "1", "--save", "no/such/folder/x.hls"}, 1).status, 1);
}

}  // namespace
}  // namespace hexalume::arena
