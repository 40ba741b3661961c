#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "GameGuiTest.h"
#include "GameX11.h"
#include "dialogs/MainMenu.h"
#include "dialogs/MessageDialog.h"
#include "screen/MainFrame.h"
#include "screen/ScreenMatch.h"
#include "shell/GameApp.h"
#include "shell/ShellFrame.h"

namespace hexalume {
namespace {

using gametest::GameTest;
using guitest::ModalDriver;
using guitest::PumpUntil;

class GameCloseTest : public GameTest {
  protected:
    // Closes the window and answers the question that must come: a button, or Escape.
    void CloseAndAnswer(const wxString& answer) {
        ModalDriver driver;
        driver.Add([this](wxDialog& dialog) {
            auto* question = dynamic_cast<MessageDialog*>(&dialog);
            EXPECT_TRUE(question != nullptr && question->Kind() == MessageKind::Exit)
                << dialog.GetName();
            m_asked = true;
            return true;
        });
        if (answer == "Escape") {
            driver.Add([](wxDialog&) {
                wxUIActionSimulator().Char(WXK_ESCAPE);
                return true;
            });
        } else {
            driver.Add(guitest::steps::ClickButton(answer));
        }
        m_asked = false;
        gametest::SendCloseRequest(*Shell());
        ASSERT_TRUE(PumpUntil([&driver, this] { return driver.Finished() || Shell() == nullptr; }));
        EXPECT_TRUE(m_asked) << "the window closed without asking";
        ASSERT_TRUE(PumpUntil([] { return guitest::OpenModal() == nullptr; }));
    }

    bool m_asked = false;
};

TEST_F(GameCloseTest, ClosingTheWindowAsksAndNoOrEscapeKeepTheGame) {
    StartGame({"-seed", "5"});
    CloseAndAnswer("no");
    ASSERT_NE(Shell(), nullptr);
    EXPECT_TRUE(Menu().IsShown());

    // Over a running match: the question lies over it, and the match goes on afterwards.
    ASSERT_TRUE(StartMatchFromMenu());
    const int undo = Match().UndoCounter();
    CloseAndAnswer("Escape");
    ASSERT_NE(Shell(), nullptr);
    EXPECT_TRUE(Screen().IsShown());
    EXPECT_EQ(Match().UndoCounter(), undo);
    EXPECT_TRUE(Match().HasTimeLimit());
    EXPECT_TRUE(Screen().ClockRunning()) << "the seat's clock goes on";

    CloseAndAnswer("yes");
    EXPECT_TRUE(PumpUntil([this] { return Shell() == nullptr; })) << "\"yes\" quits";
}

// The quit sequence may start while a dialog runs (a quit signal, a timer): the dialog,
// a window of its caller, must end before the top-level window goes.
TEST_F(GameCloseTest, QuittingWhileAQuestionIsOpenEndsTheQuestionFirst) {
    StartGame();
    ModalDriver driver;
    driver.Add([this](wxDialog&) {
        App().QuitProgram();
        return true;
    });
    ClickMenu("mainmenu_exit");
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(PumpUntil([this] { return Shell() == nullptr; }));
    EXPECT_EQ(guitest::OpenModal(), nullptr);
}

}  // namespace
}  // namespace hexalume
