/*
 * Checks what the player finds after loading a saved game: the game screen, clock, racks, notice
 * and the seats in the setup dialog. Each test first writes a save file straight from the rules,
 * with no window involved, then starts the program and loads that file through the menu by
 * simulated clicks. Modal dialogs are answered by steps queued in a driver before the click that
 * opens them. The last test also compares complete match records to prove that looking at the
 * setup leaves the match alone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameGuiTest.h"
#include "dialogs/LoadSaveDialog.h"
#include "dialogs/MainMenu.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/PlayerDialog.h"
#include "dialogs/TextField.h"
#include "dialogs/TextTable.h"
#include "rules/Match.h"
#include "rules/files/SavedGameFiles.h"
#include "screen/MainFrame.h"
#include "screen/RackWindow.h"
#include "screen/ScreenMatch.h"

namespace hexalume {
namespace {

using gametest::GameTest;
using guitest::ModalDriver;

// SaveGame needs only the game folder from SetUp, so it can run before StartGame.
// LoadFirstGameFromTheMenu needs the main menu showing and expects the wanted file to be first in
// the list.
class GameLoadTest : public GameTest {
  protected:
    // Writes "Saves/<name>": a new match of these seats after its first placement.
    void SaveGame(const std::string& name, const std::vector<int>& kinds, int timeLimitLevel,
                  bool hideRacks, bool computerWaits, MatchMode mode = MatchMode::Normal) {
        hexalume::Match match(7);
        match.SetMode(mode);
        // Kind 0 is a person; 1 to 3 are computers of rising skill. {0, 2, 3, 1} is thus one
        // person against three computers.
        for (size_t seat = 0; seat < kinds.size(); ++seat) {
            match.AddSeat();
            match.SetSeatKind(static_cast<int>(seat), kinds[seat]);
        }
        match.SetSeatName(0, "Ann");
        // Takes the seat count, so it has to follow the loop that adds the seats.
        match.SetTimeLimit(match.SeatCount(), timeLimitLevel);
        match.SetHideRacks(hideRacks);
        match.SetComputerWaitsForClick(computerWaits);
        match.NewMatch();
        // The placement below uses the selected token, so a slot must be chosen first.
        ASSERT_TRUE(match.SelectRackSlot(0));
        bool placed = false;
        // Tries fields in index order, in one direction only, and stops at the first legal
        // placement. The && keeps PlaceToken from being called on a refused field.
        for (int field = 0; field < Board::kFieldCount && !placed; ++field) {
            placed = match.CanPlaceToken(field, Direction::Right) &&
                     match.PlaceToken(field, Direction::Right);
        }
        ASSERT_TRUE(placed);
        // The placement may leave an exchange offer open. Declining it settles the turn before the
        // match is saved.
        if (match.LastTurnEnd() == TurnEnd::ExchangeOffered) {
            match.AnswerExchange(false);
        }
        ASSERT_TRUE(SaveMatchToPath(match, (Folder() / "Saves" / name).string()));
    }

    // "mainmenu_loadgame", the first saved game of the list, "load".
    void LoadFirstGameFromTheMenu() {
        ModalDriver driver;
        driver.Add([](wxDialog& opened) {
            auto& dialog = dynamic_cast<LoadSaveDialog&>(opened);
            guitest::Pointer().ClickAt(*dialog.Table(), wxPoint(100, 10));
            // The step succeeds only if the click on the first row put a name into the field.
            return !dialog.Field()->GetValue().empty();
        });
        driver.Add(guitest::steps::ClickButton("load"));
        ClickMenu("mainmenu_loadgame");
        ASSERT_TRUE(driver.Finished());
        // Exactly one dialog may have appeared; a further question or error message would add its
        // name here.
        EXPECT_EQ(driver.Seen(), std::vector<wxString>{"MainMenuLoadSaveDialog"});
    }
};

TEST_F(GameLoadTest, ALoadedGameIsShownAndTheClockOfTheSeatOnTurnRuns) {
    SaveGame("timed", {0, 0}, 2, false, false);
    StartGame();
    LoadFirstGameFromTheMenu();

    ASSERT_TRUE(WaitForGameScreen()) << "the game screen follows the load";
    // Seat 0 made the one placement before saving, so the second person is on turn.
    EXPECT_EQ(Match().CurrentSeat(), 1);
    EXPECT_TRUE(Match().HasTimeLimit());
    EXPECT_TRUE(Screen().ClockRunning());
    EXPECT_EQ(Screen().ClockSeat(), 1);
    EXPECT_TRUE(Screen().RackWindowOf(1)->IsShownOnScreen());
    EXPECT_TRUE(Menu().Button("mainmenu_continue")->IsButtonEnabled());
    EXPECT_TRUE(Menu().Button("mainmenu_savegame")->IsButtonEnabled());
    // A short note over the board tells the game was loaded, then goes by itself.
    EXPECT_EQ(Screen().Notice().Current(), ScreenNotice::Kind::Loaded);
    EXPECT_EQ(Screen().Notice().Text(), "Game loaded");
    EXPECT_FALSE(Screen().Notice().Rect().IsEmpty());
    // The note must vanish without input; the extra 3000 ms allow for a slow machine.
    EXPECT_TRUE(guitest::PumpUntil([this] { return !Screen().Notice().IsShown(); },
                                   MainFrame::kLoadedNoticeMs + 3000));
    EXPECT_TRUE(Screen().ClockRunning()) << "the note holds nothing";
}

TEST_F(GameLoadTest, ALoadedSoloGameShowsItsRackAndWaitsForNobody) {
    // Covered racks and waiting computers have no place in a solo match.
    SaveGame("solo", {0}, 0, true, true);
    StartGame();
    LoadFirstGameFromTheMenu();

    ASSERT_TRUE(WaitForGameScreen());
    EXPECT_TRUE(Match().IsSolo());
    // The save was made with both options switched on, yet the loaded solo match must report them
    // off.
    EXPECT_FALSE(Match().HideRacks());
    EXPECT_FALSE(Match().ComputerWaitsForClick());
    EXPECT_FALSE(Match().ShowsRackCover());
    const RackWindow* rack = Screen().RackWindowOf(0);
    EXPECT_TRUE(rack->IsShownOnScreen());
    EXPECT_FALSE(rack->CurrentLook().covered);
    EXPECT_TRUE(rack->CurrentLook().undoShown) << "a solo rack carries its undo button";
    EXPECT_FALSE(Screen().ClockRunning()) << "no time limit";
}

TEST_F(GameLoadTest, GameSetupAfterALoadShowsTheSeatsOfTheLoadedMatch) {
    // A team match under the difficult limit; the settings' seats are a person and a
    // computer without teams or limit, and a match of them is played first.
    SaveGame("teams", {0, 2, 3, 1}, 3, false, false, MatchMode::Team);
    StartGame();
    // Playing a match with other seats first makes the check meaningful: a dialog still showing
    // the settings or the previous match would have two seats and no teams.
    ASSERT_TRUE(StartMatchFromMenu());
    ClickButton(*Screen().BackButton());
    ASSERT_TRUE(WaitForMenu());
    LoadFirstGameFromTheMenu();
    ASSERT_TRUE(WaitForGameScreen());
    // The computers play on until the person is on turn; then the match waits.
    ASSERT_TRUE(guitest::PumpUntil(
        [this] { return Match().CurrentSeat() == 0 && !Screen().IsBoardBusy(); }, 20000));
    ClickButton(*Screen().BackButton());
    ASSERT_TRUE(WaitForMenu());
    // Taken only once the person is on turn and the board is at rest, so no computer move can
    // change the match between this record and the one compared at the end.
    const SavedGameRecord loaded = [this] {
        SavedGameRecord record;
        Match().Save(record);
        return record;
    }();

    // What the dialog's icons show: the kind checked per seat, the skill icons lit.
    struct Shown {
        // Stays -1 if no kind icon is checked, so an empty row cannot pass for a person, which is
        // 0.
        int kind = -1;
        int skills = 0;
    };
    std::vector<Shown> seats;
    bool teamsOn = false;
    int timeLimit = -1;
    ModalDriver driver;
    // Reads the icons without touching them, so that confirming afterwards hands back exactly the
    // seats the dialog showed.
    driver.Add([&](wxDialog& opened) {
        auto& dialog = dynamic_cast<PlayerDialog&>(opened);
        for (int seat = 0; seat < 4; ++seat) {
            Shown each;
            for (int kind = 0; kind < 3; ++kind) {
                // Keeps the index of the checked icon, while the next line counts the lit ones. A
                // computer of kind 2 therefore gives kind 1 and skills 2.
                each.kind = dialog.KindIcon(seat, kind)->IsChecked() ? kind : each.kind;
                each.skills += dialog.SkillIcon(seat, kind)->IsChecked() ? 1 : 0;
            }
            seats.push_back(each);
        }
        teamsOn = dialog.TeamsOn()->IsChecked();
        for (int level = 0; level < 4; ++level) {
            timeLimit = dialog.TimeLimitIcon(level)->IsChecked() ? level : timeLimit;
        }
        EXPECT_EQ(dialog.NameField(0)->GetValue(), "Ann");
        return true;
    });
    driver.Add(guitest::steps::ClickButton("ok2"));
    // Other seats would ask before the loaded match is given up: "no", then "break".
    bool asked = false;
    // These steps are for a question that should not come. If it does, they close it and the setup
    // dialog, so the test fails on the flag instead of waiting in an open dialog.
    ModalDriver question;
    question.Add([&asked](wxDialog& dialog) {
        auto* message = dynamic_cast<MessageDialog*>(&dialog);
        asked = message != nullptr && message->Kind() == MessageKind::NewGame;
        return asked && guitest::steps::ClickButton("no")(dialog);
    });
    question.Add(guitest::steps::ClickButton("break"));
    ClickMenu("mainmenu_player");
    ASSERT_TRUE(driver.Finished());
    EXPECT_FALSE(asked) << "the dialog's seats differ from the loaded match's";

    constexpr int kHuman = 0;
    constexpr int kComputer = 1;
    // Pairs of kind icon and number of lit skill icons, from the saved kinds 0, 2, 3, 1: zero
    // gives a person with none lit, any other number a computer with that many.
    const std::vector<std::pair<int, int>> expected = {
        {kHuman, 0}, {kComputer, 2}, {kComputer, 3}, {kComputer, 1}};
    // Fatal on a mismatch, because the loop indexes both lists by the same seat.
    ASSERT_EQ(seats.size(), expected.size());
    for (size_t seat = 0; seat < seats.size(); ++seat) {
        EXPECT_EQ(seats[seat].kind, expected[seat].first) << "seat " << seat;
        EXPECT_EQ(seats[seat].skills, expected[seat].second) << "seat " << seat;
    }
    EXPECT_TRUE(teamsOn);
    EXPECT_EQ(timeLimit, 3);
    EXPECT_TRUE(Menu().Button("mainmenu_continue")->IsButtonEnabled());
    SavedGameRecord after;
    Match().Save(after);
    // Comparing whole records also catches a new match started with the same seats, which the icon
    // checks above could not tell apart.
    EXPECT_TRUE(after == loaded) << "the loaded match is the one in play";
}

}  // namespace
}  // namespace hexalume
