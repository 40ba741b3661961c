#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "GameGuiTest.h"
#include "dialogs/MainMenu.h"
#include "dialogs/PlayerDialog.h"
#include "rules/Match.h"
#include "screen/MainFrame.h"
#include "screen/RackWindow.h"
#include "screen/ScreenMatch.h"

namespace hexalume {
namespace {

using gametest::GameTest;
using guitest::ModalDriver;
using guitest::PumpUntil;

using GameTimeLimitTest = GameTest;

// A fresh installation plays its first match under time limit level 1. The player is told
// so in words before it starts (in the game setup) and as it starts (over the board), and
// the clock waits until that has been read.
TEST_F(GameTimeLimitTest, TheFirstMatchOfAFreshGameTellsItsBudgetBeforeTheClockRuns) {
    ASSERT_FALSE(std::filesystem::exists(Folder() / "Settings.hls"));
    StartGame();
    ASSERT_TRUE(Match().HasTimeLimit());
    ASSERT_EQ(Match().TimeLimitLevel(), 1);

    ModalDriver setup;
    setup.Add([](wxDialog& opened) {
        auto& dialog = dynamic_cast<PlayerDialog&>(opened);
        EXPECT_EQ(dialog.TimeBudgetText(), "You have 3:00 for the whole match");
        return true;
    });
    setup.Add(guitest::steps::ClickButton("break"));
    ClickMenu("mainmenu_player");
    ASSERT_TRUE(PumpUntil([&setup] { return setup.Finished(); }));
    EXPECT_EQ(setup.Seen(), std::vector<wxString>{"PlayerDialog"});

    ModalDriver names;
    names.Add(guitest::steps::ClickButton("ok"));
    ClickMenu("mainmenu_newgame");
    ASSERT_TRUE(PumpUntil([&names] { return names.Finished(); }));
    ASSERT_TRUE(WaitForGameScreen());
    EXPECT_EQ(Screen().Notice().Current(), ScreenNotice::Kind::TimeBudget);
    EXPECT_EQ(Screen().Notice().Text(), "You have 3:00 for the whole match");
    EXPECT_TRUE(Screen().ShowsCounter(0));
    EXPECT_FALSE(Screen().ClockRunning()) << "the clock waits while the budget is told";
    EXPECT_TRUE(Screen().ClockDeferred());

    // Taking the first token means it has been read: the whole budget is still there.
    const int seat = Match().CurrentSeat();
    ASSERT_TRUE(Match().IsHumanSeat(seat));
    Pointer().ClickAt(*Screen().RackWindowOf(seat), wxPoint(18, 20));
    ASSERT_TRUE(PumpUntil([this] { return !Screen().Notice().IsShown(); }));
    EXPECT_TRUE(Screen().ClockRunning());
    EXPECT_EQ(Screen().ClockSeat(), seat);
    EXPECT_EQ(Match().RemainingTime(seat), 180);
}

}  // namespace
}  // namespace hexalume
