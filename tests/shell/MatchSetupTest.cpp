/*
 * Checks how Settings and command line options shape a new Match through ConfigureNewMatch, and
 * how LiveSettings reads the match's state back into Settings. Most tests configure a match and
 * query it directly; one plays a whole match on in-memory storage and then looks at the highscores
 * and profiles left there. The last test covers the limits of ApplyVolume and needs neither a
 * match nor a folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rules/Highscores.h"
#include "rules/Match.h"
#include "rules/MatchStorage.h"
#include "rules/PlayerProfile.h"
#include "shell/MatchSetup.h"
#include "support/TempFolder.h"

namespace hexalume {
namespace {

// Seat names create player profiles: every test runs in a fresh folder.
class MatchSetupTest : public testing::InTempFolder {
  protected:
    // The base class goes first: the folder names below are relative and have to land in the fresh
    // folder.
    void SetUp() override {
        InTempFolder::SetUp();
        for (const char* folder : {"Player", "Undo", "Highscores", "Saves"}) {
            std::filesystem::create_directories(folder);
        }
    }
};

TEST_F(MatchSetupTest, SeatsModeAndComputerNamesFollowTheSettings) {
    struct Case {
        const char* name;
        int seatCount;
        // Entry 0 belongs to seat 1, since seat 0 has no setting and must come out as kind 0.
        std::array<std::int32_t, 3> kinds;
        bool team;
        MatchMode mode;
        std::array<const char*, 4> names;  // nullptr: not a computer seat
    };
    // Computers are numbered among themselves, not by seat: in "team" the only computer sits on
    // seat 2 and is still "Computer 1". One seat means Solo even with the team flag set, and the
    // flag counts only with four seats.
    const Case cases[] = {
        {"defaults", 2, {1, 0, 0}, false, MatchMode::Normal, {nullptr, "Computer 1"}},
        {"solo", 1, {2, 3, 1}, true, MatchMode::Solo, {nullptr}},
        {"team", 4, {0, 3, 0}, true, MatchMode::Team, {nullptr, nullptr, "Computer 1", nullptr}},
        {"four without team",
         4,
         {2, 0, 1},
         false,
         MatchMode::Normal,
         {nullptr, "Computer 1", nullptr, "Computer 2"}},
        {"team flag needs four",
         3,
         {1, 1, 0},
         true,
         MatchMode::Normal,
         {nullptr, "Computer 1", "Computer 2"}},
        {"hand-edited count", 9, {0, 0, 0}, false, MatchMode::Normal, {}},
        {"zero count", 0, {0, 0, 0}, false, MatchMode::Solo, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings.seatCount = c.seatCount;
        settings.seatKinds = c.kinds;
        settings.team = c.team;
        Match match(1);
        ConfigureNewMatch(match, settings, CommandLineOptions{}, "ann");
        match.NewMatch();
        // A count of 9 becomes 4 and 0 becomes 1, which also keeps the indexes into kinds and
        // names below within their arrays.
        const int expectedSeats = std::clamp(c.seatCount, 1, 4);
        // An assertion that stops the test, because the loop below asks about each of these seats.
        ASSERT_EQ(match.SeatCount(), expectedSeats);
        EXPECT_EQ(match.Mode(), c.mode);
        EXPECT_EQ(match.SeatKind(0), 0);
        for (int seat = 1; seat < expectedSeats; ++seat) {
            EXPECT_EQ(match.SeatKind(seat), c.kinds[seat - 1]) << "seat " << seat;
            if (c.names[seat]) {
                EXPECT_EQ(match.SeatName(seat), c.names[seat]);
            }
        }
    }
}

TEST_F(MatchSetupTest, TheCommandLineTimeLimitCountsOnlyWhenHosting) {
    struct Case {
        bool host;
        long commandLineLevel;
        std::int32_t settingsLevel;
        int expectedLevel;
    };
    // When hosting, the command line level wins even if it is 0, and a level out of range turns
    // into no limit instead of falling back to the settings: {true, 4, 2} expects 0, not 2.
    // Without hosting the settings level is taken as it is.
    const Case cases[] = {
        {true, 4, 2, 0},  {true, 2, 0, 2},  {true, 0, 3, 0},  {true, -7, 1, 0},
        {false, 2, 3, 3}, {false, 4, 0, 0}, {false, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.host << " " << c.commandLineLevel << " " << c.settingsLevel);
        Settings settings;
        settings.timeLimitLevel = c.settingsLevel;
        CommandLineOptions options;
        options.hostRequested = c.host;
        options.timeLimit = c.commandLineLevel;
        Match match(1);
        ConfigureNewMatch(match, settings, options, "ann");
        EXPECT_EQ(match.TimeLimitLevel(), c.expectedLevel);
        EXPECT_EQ(match.HasTimeLimit(), c.expectedLevel != 0);
        // The command line names the network game's limit; the player's stays.
        EXPECT_EQ(LiveSettings(settings, match).timeLimitLevel, c.settingsLevel);
    }
}

TEST_F(MatchSetupTest, TheMatchTakesTheSwitchesAndGivesThemBackAtExit) {
    Settings settings;
    settings.hideRacks = true;
    settings.computerWaitsForClick = true;
    settings.askNames = false;
    settings.seatCount = 3;
    settings.seatKinds = {0, 2, 3};  // the third kind lies beyond the seats
    settings.timeLimitLevel = 2;
    settings.musicVolume = 30;
    settings.design = 4;
    Match match(1);
    ConfigureNewMatch(match, settings, CommandLineOptions{}, "ann");
    EXPECT_TRUE(match.HideRacks());
    EXPECT_TRUE(match.ComputerWaitsForClick());
    EXPECT_FALSE(match.AskNames());

    Settings expected = settings;
    // With three seats only the first two kinds have a seat, so the 3 in the last entry comes back
    // as 0. Comparing whole Settings also catches a change to a field that the match has no part
    // in.
    expected.seatKinds = {0, 2, 0};
    EXPECT_EQ(LiveSettings(settings, match), expected);

    // Changes made in the match must show in the live settings, while volume and design come
    // through from the settings passed in. Seat 1 is read back from entry 0.
    match.SetHideRacks(false);
    match.SetSeatKind(1, 1);
    const Settings live = LiveSettings(settings, match);
    EXPECT_FALSE(live.hideRacks);
    EXPECT_EQ(live.seatKinds[0], 1);
    EXPECT_EQ(live.musicVolume, 30);
    EXPECT_EQ(live.design, 4);
}

// The first placement the match allows for the seat on turn; an exchange offer is declined.
bool PlayFirstMove(Match& match) {
    // An open exchange offer is answered before the rack is read for a move.
    if (match.LastTurnEnd() == TurnEnd::ExchangeOffered) {
        match.AnswerExchange(false);
    }
    const Rack& rack = match.RackOf(match.CurrentSeat());
    for (int slot = 0; slot < rack.Capacity(); ++slot) {
        // Selecting comes before the search because CanPlaceToken takes no token and judges the
        // selected one. If a token fits nowhere, the next filled slot is selected in its place.
        if (!rack.HasToken(slot) || !match.SelectRackSlot(slot)) {
            continue;
        }
        for (int field = 0; field < Board::kFieldCount; ++field) {
            for (int direction = 0; direction < kDirectionCount; ++direction) {
                if (match.CanPlaceToken(field, direction)) {
                    return match.PlaceToken(field, direction);
                }
            }
        }
    }
    // No token of the rack fits; the caller treats this as a failure, as it asks only while the
    // match is not over.
    return false;
}

TEST_F(MatchSetupTest, HumanSeatsAreNamedByTheirProfilesAndScoredUnderTheirNames) {
    auto kept = std::make_unique<MemoryMatchStorage>();
    // The reference is taken before the pointer moves into the match. Moving a unique_ptr leaves
    // the object where it is, so the test can still inspect the storage afterwards.
    MemoryMatchStorage& storage = *kept;
    ASSERT_TRUE(storage.WriteLastPlayer(1, "Zoe"));
    Settings settings;
    settings.seatCount = 4;
    settings.seatKinds = {0, 1, 0};
    settings.timeLimitLevel = 0;
    Match match(3);
    // The storage has to be in place before the match is configured, since seat 1 gets its name
    // from the last player written there.
    match.SetStorage(std::move(kept));
    ConfigureNewMatch(match, settings, CommandLineOptions{}, "ann");
    EXPECT_EQ(match.SeatName(0), "ann");
    EXPECT_EQ(match.SeatName(1), "Zoe") << "the seat's last player";
    EXPECT_EQ(match.SeatName(2), "Computer 1");
    // Seat 3 has no last player, so its name is built from the seat number counted from one.
    EXPECT_EQ(match.SeatName(3), "Player 4");

    // Every seat moves as a person would (the computer seat included), to the end.
    match.NewMatch();
    // The bound of 500 turns makes a match that never ends fail at the assertion below instead of
    // hanging the test.
    for (int turn = 0; turn < 500 && !match.IsMatchOver(); ++turn) {
        ASSERT_TRUE(PlayFirstMove(match)) << "turn " << turn;
    }
    ASSERT_TRUE(match.IsMatchOver());
    std::vector<std::string> scored;
    for (const auto& [kind, record] : storage.highscores) {
        EXPECT_EQ(kind, (HighscoreTableKind{4, 0, false, 0}));
        scored.push_back(record.name);
    }
    // Sorting makes the comparison independent of table order; capitals sort before small letters,
    // so "ann" is last. "Computer 1" must be absent although its moves were made the same way.
    std::sort(scored.begin(), scored.end());
    EXPECT_EQ(scored, (std::vector<std::string>{"Player 4", "Zoe", "ann"}));
    for (const char* name : {"ann", "Zoe", "Player 4", "Computer 1"}) {
        const PlayerProfile& profile = storage.profiles.at(name);
        // One finished match counts once per profile, as a win or as another result. The computer
        // has a profile too, though no highscore.
        EXPECT_EQ(profile.wins + profile.otherResults, 1) << name;
    }
}

TEST(VolumeTest, VolumesStayWithinTenAndAHundredInAnyNumberOfSteps) {
    std::int32_t volume = 60;
    // Five steps lead from 60 to 10, and the remaining seven must change nothing. On the way up
    // nine steps reach 100 and three are left over.
    for (int i = 0; i < 12; ++i) {
        ApplyVolume(volume - 10, volume);
    }
    EXPECT_EQ(volume, 10);
    // The return value tells whether the volume changed: 0 is held at 10, where it already stands,
    // so the answer is false.
    EXPECT_FALSE(ApplyVolume(0, volume));
    for (int i = 0; i < 12; ++i) {
        ApplyVolume(volume + 10, volume);
    }
    EXPECT_EQ(volume, 100);
    EXPECT_FALSE(ApplyVolume(110, volume));
    EXPECT_TRUE(ApplyVolume(90, volume));
    EXPECT_EQ(volume, 90);
    // A hand-edited settings file may hold anything; the next step mends it.
    volume = -500;
    // The step asks for -490, which is raised to 10; that differs from -500, so it counts as a
    // change.
    EXPECT_TRUE(ApplyVolume(volume + 10, volume));
    EXPECT_EQ(volume, 10);
}

}  // namespace
}  // namespace hexalume
