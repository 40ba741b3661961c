/*
 * Feeds argument lists through the toolkit's parser and checks the options read from them, the
 * defaults and the startup log. Parse joins the three steps in their order: describe the entries,
 * let the parser accept or refuse the line, then read the options.
 */
#include <gtest/gtest.h>

#include <wx/init.h>

#include <vector>

#include "shell/CommandLine.h"

namespace hexalume {
namespace {

// Parses like the game does: true when the toolkit accepted the line.
bool Parse(std::vector<const char*> arguments, CommandLineOptions& options) {
    // The parser takes the first entry for the program's name and does not read it as an option.
    arguments.insert(arguments.begin(), "hexalume");
    std::vector<char*> argv;
    for (const char* argument : arguments) {
        argv.push_back(const_cast<char*>(argument));
    }
    wxCmdLineParser parser(static_cast<int>(argv.size()), argv.data());
    DescribeCommandLine(parser);
    // Zero means accepted; false keeps the usage text from being shown. On refusal the caller's
    // options stay as they were.
    if (parser.Parse(false) != 0) {
        return false;
    }
    options = ReadCommandLine(parser);
    return true;
}

class CommandLineTest : public ::testing::Test {
  protected:
    // Starts the toolkit for each test and shuts it down afterwards.
    wxInitializer m_toolkit;
};

TEST_F(CommandLineTest, EveryEntryIsReadUnderItsName) {
    CommandLineOptions o;
    ASSERT_TRUE(
        Parse({"-host", "-name", "ABCDEFGHIJKLMNOPQ", "-players", "3", "-team", "-password", "pw",
               "-join", "192.168.1.5", "-timelimit", "2", "-ai1", "1", "-ai2", "2", "-ai3", "3"},
              o));
    EXPECT_TRUE(o.hostRequested);
    EXPECT_TRUE(o.joinRequested);
    EXPECT_EQ(o.serverAddress, "192.168.1.5");
    // 17 letters were given and the first 14 are kept.
    EXPECT_EQ(o.name, "ABCDEFGHIJKLMN");
    EXPECT_EQ(o.playerCount, 3);
    EXPECT_TRUE(o.teamRequested);
    EXPECT_EQ(o.password, "pw");
    EXPECT_EQ(o.timeLimit, 2);
    EXPECT_EQ(o.computerLevels, (std::array<long, 3>{1, 2, 3}));
    const std::string log = BuildStartupLog({"hexalume", "-host"}, o);
    // The first line of the log is cut off, so only the part built from the options is compared.
    EXPECT_EQ(log.substr(log.find('\n') + 1),
              "host 192.168.1.5 ABCDEFGHIJKLMN players: 3 team timelimit: 2 ai1: 1 ai2: 2 "
              "ai3: 3 ");
}

TEST_F(CommandLineTest, NothingGivenKeepsTheDefaults) {
    CommandLineOptions o;
    ASSERT_TRUE(Parse({}, o));
    EXPECT_FALSE(o.hostRequested || o.joinRequested || o.teamRequested || o.nameGiven ||
                 o.playersGiven || o.timeLimitGiven);
    EXPECT_EQ(o.playerCount, 4);
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.noIntro);
}

TEST_F(CommandLineTest, TestAidsAreAcceptedButStayOutOfTheLogsSecondPart) {
    CommandLineOptions o;
    ASSERT_TRUE(Parse({"-seed", "77", "-nointro", "-autoquit", "500", "-timing"}, o));
    EXPECT_EQ(o.seed, 77u);
    EXPECT_TRUE(o.noIntro);
    EXPECT_EQ(o.autoQuitMs, 500);
    EXPECT_TRUE(o.reportTiming);
    EXPECT_EQ(BuildStartupLog({"hl"}, o), "hl \n");
}

TEST_F(CommandLineTest, BadLinesAreRefused) {
    // In order: not a number, a missing value, an unknown name, a fraction where a whole number is
    // needed, and a slash in place of the dash.
    const std::vector<std::vector<const char*>> bad = {
        {"-players", "many"}, {"-timelimit"}, {"-unknown"}, {"-ai1", "1.5"}, {"/host"},
    };
    for (const auto& arguments : bad) {
        SCOPED_TRACE(arguments.front());
        CommandLineOptions o;
        EXPECT_FALSE(Parse(arguments, o));
    }
}

}  // namespace
}  // namespace hexalume
