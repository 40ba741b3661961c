/*
 * Checks the rules behind the player and settings dialogs without opening a window. The first
 * tests cover pure functions: clicks on skill icons, the match mode, the names of computer seats.
 * The tests on ApplySetupTest then push a SetupChoice into a real match with file storage and read
 * back seats, mode, time limit, rack flags and the remembered names. Two index spaces run through
 * them: the four rows of the choice, which may have gaps, and the packed seats of the match. Most
 * of the tests are tables whose rows state the input and the expected result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/SetupLogic.h"
#include "rules/FakeListeners.h"
#include "rules/PlayerProfile.h"
#include "rules/files/FileMatchStorage.h"
#include "rules/files/ProfileFiles.h"

namespace hexalume {
namespace {

// Clicking icon n gives level n + 1 and checks the icons up to it, unless n is the highest one
// checked; then the level drops to n. From level 3, icon 1 gives level 2, while icon 2, the top
// one, also gives level 2. Rows that start with a gap, such as only icon 1 checked, show that the
// result is filled up from the left again.
TEST(SkillIconsTest, ClicksFollowTheCumulativeRule) {
    const struct {
        SkillIcons before;
        int icon;
        SkillIcons after;
        int level;
    } cases[] = {
        {{false, false, false, false}, 0, {true, false, false, false}, 1},
        {{true, true, true, false}, 0, {true, false, false, false}, 1},
        {{true, false, false, false}, 1, {true, true, false, false}, 2},
        {{true, true, false, false}, 1, {true, false, false, false}, 1},  // level 2 lowered to 1
        {{true, true, true, false}, 1, {true, true, false, false}, 2},
        {{false, true, false, false}, 1, {true, false, false, false}, 1},
        {{true, false, false, false}, 2, {true, true, true, false}, 3},
        {{true, true, true, false}, 2, {true, true, false, false}, 2},
        {{true, true, false, false}, 2, {true, true, true, false}, 3},
        // The strongest level's icon continues the rule.
        {{true, false, false, false}, 3, {true, true, true, true}, 4},
        {{true, true, true, false}, 3, {true, true, true, true}, 4},
        {{true, true, true, true}, 3, {true, true, true, false}, 3},  // level 4 lowered to 3
        {{true, true, true, true}, 2, {true, true, true, false}, 3},
        {{true, true, true, true}, 1, {true, true, false, false}, 2},
        {{true, true, true, true}, 0, {true, false, false, false}, 1},
        {{false, true, true, true}, 3, {true, true, true, false}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "icon " << c.icon << " from level " << SkillLevel(c.before));
        EXPECT_EQ(ClickSkill(c.before, c.icon), c.after);
        EXPECT_EQ(SkillLevel(ClickSkill(c.before, c.icon)), c.level);
    }
    // Turning a level into icons and back has to return the same level for 1 to 4.
    for (const int level : {1, 2, 3, 4}) {
        EXPECT_EQ(SkillLevel(SkillsForLevel(level)), level);
    }
    EXPECT_EQ(SkillsForLevel(2), (SkillIcons{true, true, false, false}));
    EXPECT_EQ(SkillsForLevel(4), (SkillIcons{true, true, true, true}));
    // A level beyond 4 falls back to the icons of level 1.
    EXPECT_EQ(SkillsForLevel(5), SkillsForLevel(1));
}

// Four seats with teams on give Team. With teams on and fewer seats the mode is Normal, even for a
// single seat, so Solo needs one seat and teams off.
TEST(SetupModeTest, TeamsNeedFourSeatsAndOneSeatPlaysSolo) {
    const struct {
        int seats;
        bool teamsOn;
        MatchMode mode;
    } cases[] = {
        {1, false, MatchMode::Solo}, {2, false, MatchMode::Normal}, {4, false, MatchMode::Normal},
        {4, true, MatchMode::Team},  {3, true, MatchMode::Normal},  {1, true, MatchMode::Normal},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModeFor(c.seats, c.teamsOn), c.mode) << c.seats << " seats, teams " << c.teamsOn;
    }
}

// The number counts computer seats, not rows: rows 1 and 3 become "Computer 1" and "Computer 2".
// Whatever was typed there is replaced, including "Computer 7", while human and empty rows keep
// their text.
TEST(SetupNamesTest, ComputerSeatsAreNumberedInSeatOrder) {
    SetupChoice choice;
    choice.seats[0] = {SeatChoice::Human, {}, "Ann"};
    choice.seats[1] = {SeatChoice::Computer, SkillsForLevel(2), "typed"};
    choice.seats[2] = {SeatChoice::NoPlayer, {}, "Cleo"};
    choice.seats[3] = {SeatChoice::Computer, SkillsForLevel(3), "Computer 7"};
    NameComputerSeats(choice);
    EXPECT_EQ(choice.seats[0].name, "Ann");
    EXPECT_EQ(choice.seats[1].name, "Computer 1");
    EXPECT_EQ(choice.seats[2].name, "Cleo");
    EXPECT_EQ(choice.seats[3].name, "Computer 2");
}

// Counts regular files at any depth; folders add nothing, so a newly made folder alone does not
// change the result.
size_t FilesBelow(const std::filesystem::path& folder) {
    size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        count += entry.is_regular_file() ? 1 : 0;
    }
    return count;
}

// The match keeps its files as the game does, in the test's folder.
class ApplySetupTest : public fakes::InTempFolder {
  protected:
    void SetUp() override {
        // The base class comes first, so that the storage is created when the temporary folder is
        // already in place.
        InTempFolder::SetUp();
        m_match.SetStorage(std::make_unique<FileMatchStorage>());
    }
    void TearDown() override {
        // Storage is released before the base class clears up the folder, because m_match itself
        // lives on until the fixture is destroyed.
        m_match.SetStorage(nullptr);
        InTempFolder::TearDown();
    }

    Match m_match{7};
};

// Rows 0 and 2 are taken and become match seats 0 and 1. A computer's kind is its level, here 3,
// and a human's kind is 0. The empty name is filled in from the packed index: seat 1 becomes
// "Player 2", not "Player 3".
TEST_F(ApplySetupTest, SeatsArePackedWithoutGapsAndTakeKindsAndNames) {
    SetupChoice choice;
    choice.seats[0] = {SeatChoice::Computer, SkillsForLevel(3), "Computer 1"};
    choice.seats[2] = {SeatChoice::Human, {}, ""};
    choice.timeLimit = 0;
    ASSERT_TRUE(ApplySetup(m_match, choice));
    ASSERT_EQ(m_match.SeatCount(), 2);
    EXPECT_EQ(m_match.SeatKind(0), 3);
    EXPECT_EQ(m_match.SeatName(0), "Computer 1");
    EXPECT_EQ(m_match.SeatKind(1), 0);
    EXPECT_EQ(m_match.SeatName(1), "Player 2") << "an empty field names the packed seat";
    EXPECT_EQ(m_match.Mode(), MatchMode::Normal);
    EXPECT_FALSE(m_match.HasTimeLimit());

    std::string remembered;
    // Last-player files are numbered by packed seat as well, so the human from row 2 is found
    // under 1.
    ASSERT_TRUE(ReadLastPlayerFile(1, remembered));
    EXPECT_EQ(remembered, "Player 2");
    EXPECT_FALSE(ReadLastPlayerFile(0, remembered)) << "computer seats are not kept";
}

// One match serves all the cases, so each ApplySetup() also has to replace the seats and mode left
// by the case before. The last case has teams switched on with three seats and must fall back to
// Normal.
TEST_F(ApplySetupTest, ModeFollowsTheSeatsInPlay) {
    const struct {
        std::vector<SeatChoice> seats;
        bool teamsOn;
        MatchMode mode;
    } cases[] = {
        {{SeatChoice::Computer, SeatChoice::NoPlayer, SeatChoice::NoPlayer, SeatChoice::NoPlayer},
         false,
         MatchMode::Solo},
        {{SeatChoice::Human, SeatChoice::Human, SeatChoice::Computer, SeatChoice::Computer},
         true,
         MatchMode::Team},
        {{SeatChoice::Human, SeatChoice::Human, SeatChoice::Computer, SeatChoice::NoPlayer},
         true,
         MatchMode::Normal},
    };
    for (const auto& c : cases) {
        SetupChoice choice;
        for (size_t seat = 0; seat < c.seats.size(); ++seat) {
            choice.seats[seat].choice = c.seats[seat];
            choice.seats[seat].skills =
                c.seats[seat] == SeatChoice::Computer ? SkillsForLevel(1) : SkillIcons{};
        }
        choice.teamsOn = c.teamsOn;
        ASSERT_TRUE(ApplySetup(m_match, choice));
        EXPECT_EQ(m_match.SeatCount(), SeatsInPlay(choice));
        EXPECT_EQ(m_match.Mode(), c.mode);
        // Starting a match must not work out a different mode from the one just applied.
        m_match.NewMatch();
        EXPECT_EQ(m_match.Mode(), c.mode) << "the match keeps the mode for its seats";
    }
}

TEST_F(ApplySetupTest, TimeLimitSwitchesCoveredRacksAndWaitingComputersOff) {
    for (const int level : {0, 2}) {
        SCOPED_TRACE(level);
        // Both flags are switched on before each round. Only then does a false afterwards prove
        // that the time limit cleared them, and a true at level 0 that the setup left them alone.
        m_match.SetHideRacks(true);
        m_match.SetComputerWaitsForClick(true);
        SetupChoice choice;
        choice.seats[0] = {SeatChoice::Human, {}, "Ann"};
        choice.seats[1] = {SeatChoice::Computer, SkillsForLevel(2), "Computer 1"};
        choice.seats[2] = {SeatChoice::Computer, SkillsForLevel(3), "Computer 2"};
        choice.timeLimit = level;
        ASSERT_TRUE(ApplySetup(m_match, choice));
        EXPECT_EQ(m_match.HasTimeLimit(), level > 0);
        EXPECT_EQ(m_match.TimeLimitLevel(), level);
        // The expected allowance comes from the table itself, so new values in the table do not
        // break this test; without a limit it has to be 0.
        EXPECT_EQ(m_match.AllowanceMs(), level > 0 ? TimeLimitTable{}.Lookup(3, level) : 0);
        EXPECT_EQ(m_match.HideRacks(), level == 0);
        EXPECT_EQ(m_match.ComputerWaitsForClick(), level == 0);
    }
}

TEST_F(ApplySetupTest, AChoiceWithoutSeatsLeavesTheMatchAlone) {
    m_match.AddSeat();
    m_match.AddSeat();
    m_match.SetSeatName(1, "Ben");
    // A default choice has no seat in play. The time limit of 3 is set to show that a refused
    // choice is dropped as a whole, not just its seats.
    SetupChoice none;
    none.timeLimit = 3;
    EXPECT_FALSE(ApplySetup(m_match, none));
    EXPECT_EQ(m_match.SeatCount(), 2);
    EXPECT_EQ(m_match.SeatName(1), "Ben");
    EXPECT_FALSE(m_match.HasTimeLimit());
}

// Writes a choice into the match and reads it back. All four rows are filled, so packing moves
// nothing and rows can be compared one to one; four seats are also what teams need to survive the
// round trip.
TEST_F(ApplySetupTest, ChoiceFromMatchShowsTheCurrentSeats) {
    SetupChoice choice;
    choice.seats[0] = {SeatChoice::Human, {}, "Ann"};
    choice.seats[1] = {SeatChoice::Computer, SkillsForLevel(2), "Computer 1"};
    choice.seats[2] = {SeatChoice::Human, {}, "Cleo"};
    choice.seats[3] = {SeatChoice::Computer, SkillsForLevel(4), "Computer 2"};
    choice.teamsOn = true;
    choice.timeLimit = 1;
    ASSERT_TRUE(ApplySetup(m_match, choice));
    EXPECT_EQ(m_match.SeatKind(3), 4);
    const SetupChoice shown = ChoiceFromMatch(m_match);
    for (size_t seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(shown.seats[seat].choice, choice.seats[seat].choice) << seat;
        EXPECT_EQ(shown.seats[seat].name, choice.seats[seat].name) << seat;
        EXPECT_EQ(shown.seats[seat].skills, choice.seats[seat].skills) << seat;
    }
    EXPECT_TRUE(shown.teamsOn);
    EXPECT_EQ(shown.timeLimit, 1);
}

// ChangesMatch() compares the packed result with the match, not the rows of the dialog. Names do
// not count, a time limit of -1 means that nothing was picked, and moving a seat from row 2 to row
// 3 still packs to the same three seats.
TEST_F(ApplySetupTest, OnlyOtherSeatsModeOrTimeLimitAskForAnotherMatch) {
    SetupChoice set;
    set.seats[0] = {SeatChoice::Human, {}, "Ann"};
    set.seats[1] = {SeatChoice::Computer, SkillsForLevel(2), "Computer 1"};
    set.seats[2] = {SeatChoice::Human, {}, "Cleo"};
    set.timeLimit = 1;
    ASSERT_TRUE(ApplySetup(m_match, set));

    const struct {
        const char* what;
        std::function<void(SetupChoice&)> change;
        bool changes;
    } cases[] = {
        {"nothing", [](SetupChoice&) {}, false},
        {"a name", [](SetupChoice& c) { c.seats[2].name = "Dan"; }, false},
        {"no time-limit icon checked", [](SetupChoice& c) { c.timeLimit = -1; }, false},
        {"the same seats with a gap",
         [](SetupChoice& c) {
             // The seat is copied before its old row is emptied; the other way round the third
             // seat would be lost and the case would test one seat less.
             c.seats[3] = c.seats[2];
             c.seats[2] = {SeatChoice::NoPlayer, {}, ""};
         },
         false},
        {"a level", [](SetupChoice& c) { c.seats[1].skills = SkillsForLevel(3); }, true},
        {"a kind",
         [](SetupChoice& c) {
             c.seats[2] = {SeatChoice::Computer, SkillsForLevel(1), ""};
         },
         true},
        {"one seat more",
         [](SetupChoice& c) {
             c.seats[3] = {SeatChoice::Human, {}, "Dan"};
         },
         true},
        {"one seat less", [](SetupChoice& c) { c.seats[2].choice = SeatChoice::NoPlayer; }, true},
        {"teams",
         [](SetupChoice& c) {
             // The fourth seat is needed here because teams have no effect on the mode with three.
             c.seats[3] = {SeatChoice::Human, {}, "Dan"};
             c.teamsOn = true;
         },
         true},
        {"the time limit", [](SetupChoice& c) { c.timeLimit = 3; }, true},
    };
    for (const auto& c : cases) {
        // Each case edits a fresh copy of the applied choice, so changes do not add up. The match
        // has to stay as set throughout, as every case is compared with it.
        SetupChoice choice = set;
        c.change(choice);
        EXPECT_EQ(ChangesMatch(m_match, choice), c.changes) << c.what;
    }
}

// ApplyNames() is the way to take over a choice that differs in names alone. It has to map rows to
// packed seats like ApplySetup(): with row 1 empty, the name in row 3 goes to match seat 2.
TEST_F(ApplySetupTest, NamesAloneRenameTheSeatsAndLeaveTheMatchAsItIs) {
    SetupChoice set;
    set.seats[0] = {SeatChoice::Human, {}, "Ann"};
    set.seats[2] = {SeatChoice::Computer, SkillsForLevel(2), "Computer 1"};
    set.seats[3] = {SeatChoice::Human, {}, "Cleo"};
    set.timeLimit = 2;
    ASSERT_TRUE(ApplySetup(m_match, set));
    m_match.NewMatch();
    // 17 is a marker that a restart or a reset of the clocks would overwrite. The undo counter is
    // kept for the same purpose.
    m_match.SetRemainingTime(0, 17);
    const int undo = m_match.UndoCounter();

    SetupChoice renamed = set;
    renamed.seats[3].name = "Dan";
    renamed.seats[0].name = "";
    ApplyNames(m_match, renamed);
    EXPECT_EQ(m_match.SeatName(0), "Player 1") << "an empty field names the seat";
    EXPECT_EQ(m_match.SeatName(1), "Computer 1");
    EXPECT_EQ(m_match.SeatName(2), "Dan");
    std::string remembered;
    ASSERT_TRUE(ReadLastPlayerFile(2, remembered));
    EXPECT_EQ(remembered, "Dan") << "a person's new name is the seat's last player";
    EXPECT_EQ(m_match.RemainingTime(0), 17) << "the clocks go on";
    EXPECT_EQ(m_match.UndoCounter(), undo);
}

// Seat 0 takes the user name, cut to one character less than kUserNameBufferSize, or "Player 1" if
// it is empty. Seats 1 and 2 ignore the user name: seat 2 has a last-player file and gets "Cleo",
// seat 1 has none and gets "Player 2".
TEST_F(ApplySetupTest, HumanSeatNamesComeFromTheLastPlayersWithoutCreatingFiles) {
    const std::string longLogin(80, 'x');
    ASSERT_TRUE(WriteLastPlayerFile(2, "Cleo"));
    // Counted after the one file is written, so a difference at the end can come only from the
    // lookups.
    const size_t filesBefore = FilesBelow(".");
    const struct {
        int seat;
        std::string userName;
        std::string expected;
    } cases[] = {
        {0, "ann", "ann"},
        {0, "", "Player 1"},
        {0, longLogin, longLogin.substr(0, kUserNameBufferSize - 1)},
        {1, "ann", "Player 2"},
        {2, "ann", "Cleo"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameForHumanSeat(m_match, c.seat, c.userName), c.expected) << c.seat;
    }
    EXPECT_EQ(FilesBelow("."), filesBefore);
}

// Stands in for the rack windows. Groups are kept in call order, since the test compares the whole
// list.
class RecordingRacks : public RackButtonTarget {
  public:
    void HideNextPlayerButtons(RackGroup group) override { hidden.push_back(group); }
    void EnableRackOnTurn() override { ++enabled; }
    std::vector<RackGroup> hidden;
    int enabled = 0;
};

// Each row gives the flags before, the flags asked for and the flags that must result. One seat
// refuses the cover but keeps the waiting, and a time limit refuses both. Switching both off hides
// the buttons of the human seats and then of the computer seats, while the time limit hides them
// for all racks in one call.
TEST_F(ApplySetupTest, RackOptionsFollowSoloAndTimeLimitRules) {
    const struct {
        const char* what;
        int seats;
        int timeLimit;
        bool wasHiding;
        bool wasWaiting;
        bool hide;
        bool wait;
        bool hideAfter;
        bool waitAfter;
        std::vector<RackGroup> hidden;
        int enabled;
    } cases[] = {
        {"both switched on", 2, 0, false, false, true, true, true, true, {}, 1},
        {"both switched off",
         2,
         0,
         true,
         true,
         false,
         false,
         false,
         false,
         {RackGroup::HumanSeats, RackGroup::ComputerSeats},
         0},
        {"solo allows no cover", 1, 0, false, false, true, true, false, true, {}, 1},
        {"time limit allows neither",
         2,
         2,
         false,
         false,
         true,
         true,
         false,
         false,
         {RackGroup::All},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetupChoice choice;
        choice.seats[0] = {SeatChoice::Computer, SkillsForLevel(1), "Computer 1"};
        if (c.seats > 1) {
            choice.seats[1] = {SeatChoice::Human, {}, "Ann"};
        }
        choice.timeLimit = c.timeLimit;
        ASSERT_TRUE(ApplySetup(m_match, choice));
        // Set after ApplySetup(), which may itself change both flags and would spoil the starting
        // state of the case.
        m_match.SetHideRacks(c.wasHiding);
        m_match.SetComputerWaitsForClick(c.wasWaiting);
        RecordingRacks racks;
        ApplyRackOptions(m_match, c.hide, c.wait, racks);
        EXPECT_EQ(m_match.HideRacks(), c.hideAfter);
        EXPECT_EQ(m_match.ComputerWaitsForClick(), c.waitAfter);
        // Checks one direction: without hidden racks no cover may show. With hidden racks either
        // state passes.
        EXPECT_FALSE(m_match.ShowsRackCover() && !c.hideAfter);
        EXPECT_EQ(racks.hidden, c.hidden);
        EXPECT_EQ(racks.enabled, c.enabled) << "seat 0 on turn is a computer seat";
    }
}

// The three known speeds map to positions 0, 1 and 2, and a value in between such as 55 is not
// rounded but goes to position 0. Designs outside the known ones, here 0 and 9, become design 1.
TEST(SettingsChoicesTest, StoredValuesMapOntoTheDialogsChoices) {
    EXPECT_EQ(SpeedIndex(130), 0);
    EXPECT_EQ(SpeedIndex(80), 1);
    EXPECT_EQ(SpeedIndex(30), 2);
    EXPECT_EQ(SpeedIndex(55), 0);
    EXPECT_EQ(DesignChoice(0), 1);
    EXPECT_EQ(DesignChoice(4), 4);
    EXPECT_EQ(DesignChoice(9), 1);
}

}  // namespace
}  // namespace hexalume
