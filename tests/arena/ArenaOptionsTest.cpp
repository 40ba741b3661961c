/*
 * Feeds argument lists to ParseArenaOptions and checks the verdict, the filled options and the
 * error text, without running a match. Each test goes through Parse, which starts from fresh
 * options, so a field the arguments leave out shows its default. The tests for good lines assert
 * the verdict before they read most fields, and print the parser's message if it refuses. The
 * table of bad lines checks the verdict and the form of the message, not its wording.
 */
#include <gtest/gtest.h>

#include "tools/arena/ArenaOptions.h"

namespace hexalume::arena {
namespace {

// Keeps the return value beside both output arguments, so that a test can print error when ok is
// unexpectedly false.
struct Parsed {
    bool ok;
    ArenaOptions options;
    std::string error;
};

// The list holds just the arguments, with no program name in front. An empty list is therefore a
// valid call, and UsageErrors uses it as its first case.
Parsed Parse(std::vector<std::string> args) {
    Parsed parsed;
    parsed.ok = ParseArenaOptions(args, parsed.options, parsed.error);
    return parsed;
}

TEST(ArenaOptionsTest, AcceptsTheFullCommandLine) {
    const Parsed p = Parse({"--seats", "3,1,2,3", "--team", "--seed", "007", "--games", "20",
                            "--log", "-", "--save", "x.hls", "--data", "/d"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.levels, (std::vector<int>{3, 1, 2, 3}));
    EXPECT_TRUE(p.options.team);
    // Leading zeros are accepted: "007" gives the number 7.
    EXPECT_EQ(p.options.seed, 7u);
    EXPECT_EQ(p.options.games, 20);
    EXPECT_EQ(p.options.logPath, "-");
    EXPECT_EQ(p.options.savePath, "x.hls");
    EXPECT_EQ(p.options.dataDir, "/d");
}

TEST(ArenaOptionsTest, Defaults) {
    const Parsed p = Parse({"--seats", "2"});
    ASSERT_TRUE(p.ok) << p.error;
    // The seed is optional, so "not given" stays distinct from any number, 0 included.
    EXPECT_FALSE(p.options.seed.has_value());
    EXPECT_EQ(p.options.games, 1);
    EXPECT_TRUE(p.options.logPath.empty());
    EXPECT_EQ(p.options.dataDir, ".");
}

TEST(ArenaOptionsTest, SeedRange) {
    // 4294967295 is the largest 32-bit unsigned value. One more must be refused instead of
    // wrapping round to seed 0.
    EXPECT_EQ(Parse({"--seats", "1", "--seed", "4294967295"}).options.seed, 4294967295u);
    EXPECT_FALSE(Parse({"--seats", "1", "--seed", "4294967296"}).ok);
    // This number does not fit in 64 bits either, so overflow in a wider conversion has to be
    // caught as well.
    EXPECT_FALSE(Parse({"--seats", "1", "--seed", "99999999999999999999999"}).ok);
    EXPECT_FALSE(Parse({"--seats", "1", "--seed", "-1"}).ok);
}

TEST(ArenaOptionsTest, TheStrongestLevelAndItsSearchLimits) {
    const Parsed p = Parse({"--seats", "4,3,4", "--rollouts", "200", "--budget", "75"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.levels, (std::vector<int>{4, 3, 4}));
    EXPECT_EQ(p.options.rollouts, 200);
    EXPECT_EQ(p.options.budgetMs, 75);
    const Parsed plain = Parse({"--seats", "4"});
    ASSERT_TRUE(plain.ok) << plain.error;
    // 0 stands for a limit that was not given. UsageErrors has an explicit 0 refused for both
    // options, so the two cannot be confused.
    EXPECT_EQ(plain.options.rollouts, 0);
    EXPECT_EQ(plain.options.budgetMs, 0);
    // The same --level option fills loadLevel after --load and joinLevel after --join.
    EXPECT_EQ(Parse({"--load", "a.hls", "--level", "4"}).options.loadLevel, 4);
    EXPECT_EQ(Parse({"--join", "10.0.0.2", "--name", "Ann", "--level", "4"}).options.joinLevel, 4);
}

TEST(ArenaOptionsTest, LoadContinuesASavedGameAtOneLevel) {
    const Parsed p = Parse({"--load", "a.hls", "--level", "3", "--seed", "4", "--log", "c.log",
                            "--save", "b.hls", "--stop-after", "7"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.loadPath, "a.hls");
    EXPECT_EQ(p.options.loadLevel, 3);
    EXPECT_EQ(p.options.stopAfter, 7);
    // The saved game brings its own seats, so levels stays empty here and --seats beside --load is
    // a usage error.
    EXPECT_TRUE(p.options.levels.empty());
    const Parsed plain = Parse({"--load", "a.hls"});
    ASSERT_TRUE(plain.ok) << plain.error;
    // Without --level a loaded game is played at level 2, and stopAfter 0 means that no stop was
    // asked for.
    EXPECT_EQ(plain.options.loadLevel, 2);
    EXPECT_EQ(plain.options.stopAfter, 0);
    EXPECT_EQ(Parse({"--seats", "1,2", "--stop-after", "3"}).options.stopAfter, 3);
}

TEST(ArenaOptionsTest, HostsANetworkMatch) {
    const Parsed p = Parse({"--host", "--seats", "2,R,3,R", "--team", "--password", "pw", "--name",
                            "Table", "--port", "31000", "--think", "250", "--bind", "127.0.0.1",
                            "--seed", "5", "--log", "h.log"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.role, ArenaRole::Host);
    // An R seat is stored as level 0. That value is free for it because "--seats 0" is refused.
    EXPECT_EQ(p.options.levels, (std::vector<int>{2, 0, 3, 0}));
    EXPECT_TRUE(p.options.team);
    EXPECT_EQ(p.options.password, "pw");
    EXPECT_EQ(p.options.name, "Table");
    EXPECT_EQ(p.options.port, 31000);
    EXPECT_EQ(p.options.thinkMs, 250);
    EXPECT_EQ(p.options.bindAddress, "127.0.0.1");
    const Parsed plain = Parse({"--host", "--seats", "1,R"});
    ASSERT_TRUE(plain.ok) << plain.error;
    EXPECT_EQ(plain.options.port, 29000) << "the game's own port by default";
    EXPECT_EQ(plain.options.bindAddress, "0.0.0.0") << "all addresses by default";
    EXPECT_EQ(plain.options.thinkMs, 0);
}

TEST(ArenaOptionsTest, JoinsANetworkMatch) {
    const Parsed p = Parse({"--join", "192.168.1.20", "--name", "Ann", "--level", "3"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.role, ArenaRole::Join);
    EXPECT_EQ(p.options.joinAddress, "192.168.1.20");
    EXPECT_EQ(p.options.name, "Ann");
    EXPECT_EQ(p.options.joinLevel, 3);
    EXPECT_TRUE(p.options.password.empty());
}

TEST(ArenaOptionsTest, UsageErrors) {
    // Many rows are an otherwise good line with one fault, so accepting a row points at the rule
    // that was lost. Some mark a limit: a budget of 600001, port 0 and port 65535 are refused.
    // Others mix options of different modes, such as --port without --host.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--seats"},
        {"--seats", "0"},
        {"--seats", "5"},
        {"--seats", "1,,2"},
        {"--seats", "1,2,3,1,2"},
        {"--seats", "1,2", "--team"},
        {"--seats", "1", "--games", "0"},
        {"--seats", "1", "--games", "two"},
        {"--seats", "1", "--seed", ""},
        {"--seats", "1", "--unknown"},
        {"1"},
        {"--load"},
        {"--load", ""},
        {"--load", "a.hls", "--seats", "2,2"},
        {"--load", "a.hls", "--team"},
        {"--load", "a.hls", "--games", "2"},
        {"--load", "a.hls", "--level", "5"},
        {"--load", "a.hls", "--level", "0"},
        {"--seats", "2", "--level", "2"},
        {"--seats", "2", "--stop-after", "0"},
        {"--seats", "2", "--stop-after", "x"},
        {"--seats", "4,3", "--rollouts", "0"},
        {"--seats", "4,3", "--rollouts", "many"},
        {"--seats", "4,3", "--budget", "0"},
        {"--seats", "4,3", "--budget", "600001"},
        {"--seats", "1,R"},
        {"--seats", "2", "--port", "31000"},
        {"--seats", "2", "--think", "10"},
        {"--seats", "2", "--password", "pw"},
        {"--host"},
        {"--host", "--seats", "2"},
        {"--host", "--seats", "R,2"},
        {"--host", "--seats", "2,X"},
        {"--host", "--seats", "2,r"},
        {"--host", "--seats", "2,R", "--team"},
        {"--host", "--seats", "2,R", "--games", "2"},
        {"--host", "--seats", "2,R", "--save", "x.hls"},
        {"--host", "--seats", "2,R", "--port", "0"},
        {"--host", "--seats", "2,R", "--port", "65535"},
        {"--host", "--seats", "2,R", "--think", "-1"},
        {"--host", "--seats", "2,R", "--bind", "localhost"},
        {"--host", "--seats", "2,R", "--bind", "1.2.3"},
        {"--host", "--seats", "2,R", "--level", "2"},
        {"--join", "127.0.0.1", "--level", "2"},
        {"--join", "127.0.0.1", "--name", "Ann"},
        {"--join", "127.0.0.1", "--name", "", "--level", "2"},
        {"--join", "127.0.0.1", "--name", "Ann", "--level", "2", "--seats", "2"},
        {"--join", "127.0.0.1", "--name", "Ann", "--level", "2", "--team"},
        {"--join", "127.0.0.1", "--name", "Ann", "--level", "2", "--load", "a.hls"},
        {"--join", "", "--name", "Ann", "--level", "2"},
    };
    for (const auto& args : cases) {
        const Parsed p = Parse(args);
        // The rows have no names, so the message prints the arguments to show which one was
        // accepted.
        EXPECT_FALSE(p.ok) << ::testing::PrintToString(args);
        EXPECT_FALSE(p.error.empty());
        // The error has to fit on one line.
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace hexalume::arena
