#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameGuiTest.h"
#include "dialogs/MainMenu.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/PlayerDialog.h"
#include "dialogs/TextField.h"
#include "rules/SavedGame.h"
#include "screen/MainFrame.h"
#include "screen/PlayerWindow.h"
#include "screen/ScreenMatch.h"

namespace hexalume {
namespace {

using gametest::GameTest;
using guitest::ModalDriver;

constexpr int kComputer = 1;

// The game setup dialog opened from the menu while a match runs behind it.
class GameSetupTest : public GameTest {
  protected:
    // A new match of the settings' seats (a person and a computer), then back to the menu.
    void StartAMatchAndLeaveIt() {
        StartGame({"-seed", "9"});
        ASSERT_TRUE(StartMatchFromMenu());
        ClickButton(*Screen().BackButton());
        ASSERT_TRUE(WaitForMenu());
        m_before = State();
    }

    // The match as a saved game holds it.
    SavedGameRecord State() const {
        SavedGameRecord record;
        Match().Save(record);
        return record;
    }

    bool MatchGoesOn() const {
        return Menu().Button("mainmenu_continue")->IsButtonEnabled() &&
               Menu().Button("mainmenu_savegame")->IsButtonEnabled();
    }

    SavedGameRecord m_before;
};

PlayerDialog& AsSetup(wxDialog& dialog) {
    return dynamic_cast<PlayerDialog&>(dialog);
}

// A step that makes dialog seat 2 a computer seat (once its icon takes input).
ModalDriver::Step AddAComputerSeat() {
    return [](wxDialog& dialog) {
        ButtonWindow* icon = AsSetup(dialog).KindIcon(2, kComputer);
        if (icon->IsInputLocked()) {
            return false;
        }
        guitest::Pointer().ClickAt(*icon, wxPoint(19, 22));
        EXPECT_TRUE(icon->IsChecked());
        return true;
    };
}

// A step that waits for the "newgame" question over the setup dialog and answers it.
ModalDriver::Step AnswerNewGame(const wxString& answer, bool& asked) {
    const ModalDriver::Step click = guitest::steps::ClickButton(answer);
    return [click, &asked](wxDialog& dialog) {
        auto* question = dynamic_cast<MessageDialog*>(&dialog);
        if (question == nullptr || question->Kind() != MessageKind::NewGame) {
            return false;
        }
        asked = true;
        return click(dialog);
    };
}

TEST_F(GameSetupTest, OkWithTheSameSeatsKeepsTheRunningMatch) {
    StartAMatchAndLeaveIt();
    ModalDriver driver;
    driver.Add(guitest::steps::ClickButton("ok2"));
    ClickMenu("mainmenu_player");
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(driver.Seen(), std::vector<wxString>{"PlayerDialog"}) << "nothing to ask";
    EXPECT_TRUE(MatchGoesOn());
    EXPECT_TRUE(State() == m_before) << "the match is the one that ran";

    // A new name alone is no new match either: the running one takes it.
    ModalDriver rename;
    rename.Add([](wxDialog& dialog) {
        AsSetup(dialog).NameField(0)->SetValue("Ann");
        return true;
    });
    rename.Add(guitest::steps::ClickButton("ok2"));
    ClickMenu("mainmenu_player");
    ASSERT_TRUE(rename.Finished());
    EXPECT_TRUE(MatchGoesOn());
    EXPECT_EQ(Match().SeatName(0), "Ann");
    EXPECT_EQ(Match().UndoCounter(), m_before.undoCounter);

    ClickMenu("mainmenu_continue");
    ASSERT_TRUE(WaitForGameScreen());
    EXPECT_EQ(Screen().PlayerWindowOf(0)->PlayerName(), "Ann");
}

TEST_F(GameSetupTest, OtherSeatsAskBeforeTheRunningMatchIsGiven) {
    StartAMatchAndLeaveIt();
    bool asked = false;
    {
        // "no": the question goes, the dialog stays for another choice; "break" leaves it.
        ModalDriver driver;
        driver.Add(AddAComputerSeat());
        driver.Add(guitest::steps::ClickButton("ok2"));
        driver.Add(guitest::steps::ClickButton("break"));
        // The question opens inside the click on "ok2": a driver of its own answers it.
        ModalDriver question;
        question.Add(AnswerNewGame("no", asked));
        ClickMenu("mainmenu_player");
        ASSERT_TRUE(driver.Finished());
        ASSERT_TRUE(question.Finished());
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(MatchGoesOn());
    EXPECT_TRUE(State() == m_before) << "\"no\" keeps the match as it was";

    asked = false;
    {
        ModalDriver driver;
        driver.Add(AddAComputerSeat());
        driver.Add(guitest::steps::ClickButton("ok2"));
        ModalDriver question;
        question.Add(AnswerNewGame("yes", asked));
        ClickMenu("mainmenu_player");
        ASSERT_TRUE(driver.Finished());
        ASSERT_TRUE(question.Finished());
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(Match().SeatCount(), 3);
    EXPECT_FALSE(Menu().Button("mainmenu_continue")->IsButtonEnabled());
    EXPECT_FALSE(Menu().Button("mainmenu_savegame")->IsButtonEnabled());
}

// The strongest level is chosen with its icon in the setup dialog and plays in the
// game's idle time: two level-4 seats play a match on their own.
TEST_F(GameSetupTest, TheStrongestLevelIsChosenInTheSetupAndPlaysItsSeat) {
    StartGame({"-seed", "9"});
    const auto chooseStrongest = [](int seat) {
        return [seat](wxDialog& dialog) {
            PlayerDialog& setup = AsSetup(dialog);
            ButtonWindow* computer = setup.KindIcon(seat, kComputer);
            ButtonWindow* skill = setup.SkillIcon(seat, 3);
            if (computer->IsInputLocked() || skill->IsInputLocked()) {
                return false;
            }
            if (!computer->IsChecked()) {
                guitest::Pointer().ClickAt(*computer, wxPoint(19, 22));
            }
            guitest::Pointer().ClickAt(*skill, wxPoint(19, 22));
            EXPECT_EQ(setup.ShownLevel(seat), 4) << "seat " << seat;
            return true;
        };
    };
    ModalDriver driver;
    driver.Add(chooseStrongest(0));
    driver.Add(chooseStrongest(1));
    driver.Add(guitest::steps::ClickButton("ok2"));
    ClickMenu("mainmenu_player");
    ASSERT_TRUE(driver.Finished());
    ASSERT_EQ(Match().SeatCount(), 2);
    EXPECT_EQ(Match().SeatKind(0), 4);
    EXPECT_EQ(Match().SeatKind(1), 4);

    ClickMenu("mainmenu_newgame");
    ASSERT_TRUE(WaitForGameScreen());
    // Both seats place in turn, the board animating each placement between them.
    EXPECT_TRUE(guitest::PumpUntil([this] { return Match().Round() >= 3; }, 60000))
        << "round " << Match().Round();
    EXPECT_FALSE(Match().IsMatchOver());
}

}  // namespace
}  // namespace hexalume
