/*
 * Checks the startup log in three parts: the text BuildStartupLog makes from arguments and
 * options, the cutting of names by CutToCharacters, and the file WriteStartupLog leaves on disk.
 * The text has the arguments on its first line, each followed by a space, and the options after
 * the line feed. Only the file tests touch the disk, each in a unique folder that is removed
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/StartupLog.h"
#include "support/TempFolder.h"

namespace hexalume {
namespace {

TEST(StartupLogTest, NoArgumentsGiveTheProgramPathASpaceAndALineFeed) {
    EXPECT_EQ(BuildStartupLog({"./hexalume"}, CommandLineOptions{}), "./hexalume \n");
}

TEST(StartupLogTest, EverythingGivenIsRepeatedInOrderWithoutAFinalLineFeed) {
    CommandLineOptions options;
    options.hostRequested = true;
    options.joinRequested = true;
    options.serverAddress = "10.0.0.7";
    options.nameGiven = true;
    options.name = "Ada";
    options.playersGiven = true;
    options.playerCount = 3;
    options.teamRequested = true;
    options.timeLimitGiven = true;
    options.timeLimit = 2;
    // Entry i is printed as ai(i + 1). The middle level is not given, so the expected text goes
    // from ai1 straight to ai3.
    options.computerLevelGiven = {true, false, true};
    options.computerLevels = {1, 0, 3};
    EXPECT_EQ(BuildStartupLog({"hl", "-x"}, options),
              "hl -x \nhost 10.0.0.7 Ada players: 3 team timelimit: 2 ai1: 1 ai3: 3 ");
}

TEST(StartupLogTest, ThePasswordNeverAppears) {
    struct Case {
        std::vector<std::string> arguments;
        const char* firstLine;
    };
    // The value may follow as its own argument or be joined by "=", ":" or nothing. The mask is
    // eight stars for a password of six characters, so it does not give away the length.
    const Case cases[] = {
        {{"hl", "-password", "s3cret", "-host"}, "hl -password ******** -host \n"},
        {{"hl", "-password=s3cret"}, "hl -password=******** \n"},
        {{"hl", "-password:s3cret"}, "hl -password:******** \n"},
        {{"hl", "-passwords3cret"}, "hl -password******** \n"},
        // The value looks like a switch: it is still the password.
        {{"hl", "-password", "-host"}, "hl -password ******** \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        CommandLineOptions options;
        options.password = "s3cret";
        options.hostRequested = true;
        const std::string log = BuildStartupLog(c.arguments, options);
        // Adding 1 keeps the line feed in the compared part. The search below covers the whole
        // log, because the options carry the password as well.
        EXPECT_EQ(log.substr(0, log.find('\n') + 1), c.firstLine);
        EXPECT_EQ(log.find("s3cret"), std::string::npos);
    }
}

TEST(StartupLogTest, NamesAreCutToFourteenCharactersNotBytes) {
    EXPECT_EQ(CutToCharacters("ABCDEFGHIJKLMNOPQ", kMaxNameLength), "ABCDEFGHIJKLMN");
    EXPECT_EQ(CutToCharacters("short", kMaxNameLength), "short");
    // Fourteen two-byte characters stay whole.
    const std::string umlauts =
        "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4"
        "\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6";
    // The input is 15 characters in 30 bytes, and 28 bytes must remain; cutting at 14 bytes would
    // leave only seven characters.
    EXPECT_EQ(CutToCharacters(umlauts + "\xC3\xBC", kMaxNameLength), umlauts);
}

class StartupLogFileTest : public ::testing::Test {
  protected:
    void SetUp() override { m_dir = testing::MakeUniqueTempFolder("hexalume-startup-log"); }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
};

TEST_F(StartupLogFileTest, TheLogIsRewrittenAsPlainBytes) {
    const std::string path = (m_dir / kStartupLogFileName).string();
    std::string error;
    ASSERT_TRUE(WriteStartupLog(path, "a much longer first log\r\n", error));
    // The second text is shorter on purpose: without truncation the tail of the first would still
    // be in the file.
    ASSERT_TRUE(WriteStartupLog(path, "hl \nhost ", error));
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "hl \nhost ");
}

TEST_F(StartupLogFileTest, ALogThatCannotBeCreatedIsReportedWithItsReason) {
    // A folder under the log's name makes opening the file fail whatever rights the user has, even
    // for root.
    std::filesystem::create_directory(m_dir / kStartupLogFileName);
    std::string error;
    EXPECT_FALSE(WriteStartupLog((m_dir / kStartupLogFileName).string(), "x", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace hexalume
