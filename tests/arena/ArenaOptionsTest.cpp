#include <gtest/gtest.h>

#include "tools/arena/ArenaOptions.h"

namespace hexalume::arena {
namespace {

struct Parsed {
    bool ok;
    ArenaOptions options;
    std::string error;
};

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
    EXPECT_EQ(p.options.seed, 7u);
    EXPECT_EQ(p.options.games, 20);
    EXPECT_EQ(p.options.logPath, "-");
    EXPECT_EQ(p.options.savePath, "x.hls");
    EXPECT_EQ(p.options.dataDir, "/d");
}

TEST(ArenaOptionsTest, Defaults) {
    const Parsed p = Parse({"--seats", "2"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_FALSE(p.options.seed.has_value());
    EXPECT_EQ(p.options.games, 1);
    EXPECT_TRUE(p.options.logPath.empty());
    EXPECT_EQ(p.options.dataDir, ".");
}

TEST(ArenaOptionsTest, SeedRange) {
    EXPECT_EQ(Parse({"--seats", "1", "--seed", "4294967295"}).options.seed, 4294967295u);
    EXPECT_FALSE(Parse({"--seats", "1", "--seed", "4294967296"}).ok);
    EXPECT_FALSE(Parse({"--seats", "1", "--seed", "99999999999999999999999"}).ok);
    EXPECT_FALSE(Parse({"--seats", "1", "--seed", "-1"}).ok);
}

TEST(ArenaOptionsTest, UsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--seats"},
        {"--seats", "0"},
        {"--seats", "4"},
        {"--seats", "1,,2"},
        {"--seats", "1,2,3,1,2"},
        {"--seats", "1,2", "--team"},
        {"--seats", "1", "--games", "0"},
        {"--seats", "1", "--games", "two"},
        {"--seats", "1", "--seed", ""},
        {"--seats", "1", "--unknown"},
        {"1"},
    };
    for (const auto& args : cases) {
        const Parsed p = Parse(args);
        EXPECT_FALSE(p.ok) << ::testing::PrintToString(args);
        EXPECT_FALSE(p.error.empty());
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace hexalume::arena
