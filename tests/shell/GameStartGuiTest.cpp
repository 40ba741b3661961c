#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameGuiTest.h"
#include "dialogs/MainMenu.h"
#include "dialogs/PlayerDialog.h"
#include "dialogs/PlayerNameDialog.h"
#include "dialogs/TextField.h"
#include "platform/Platform.h"
#include "rules/PlayerProfile.h"
#include "screen/MainFrame.h"
#include "screen/PlayerWindow.h"
#include "screen/ScreenMatch.h"
#include "shell/ConfigFiles.h"

namespace hexalume {
namespace {

using gametest::GameTest;
using guitest::ModalDriver;

using GameStartTest = GameTest;

// A name as the ten-character name fields show it.
std::string Shown(const std::string& name) {
    return wxString::FromUTF8(name).Left(PlayerDialog::kMaxNameLength).utf8_string();
}

// Four seats, the second a computer; seat 1 remembers its last player, seats 0 and 3 do not.
TEST_F(GameStartTest, HumanSeatsAreNamedFromTheirLastPlayersOrTheUser) {
    Settings settings;
    settings.seatCount = 4;
    settings.seatKinds = {0, 1, 0};
    ASSERT_TRUE(WriteSettings((Folder() / kSettingsFileName).string(), settings));
    ASSERT_TRUE(PlayerProfile().RememberForSeat(1, "Zoe"));
    const std::string user = platform::UserName();
    const std::vector<std::string> expected = {user, "Zoe", "Computer 1", "Player 4"};
    StartGame();

    // The setup dialog shows the names of the seats in play.
    std::vector<std::string> shownInSetup;
    ModalDriver setup;
    setup.Add([&shownInSetup](wxDialog& opened) {
        auto& dialog = dynamic_cast<PlayerDialog&>(opened);
        for (int seat = 0; seat < 4; ++seat) {
            shownInSetup.push_back(dialog.NameField(seat)->GetValue().utf8_string());
        }
        return true;
    });
    setup.Add(guitest::steps::ClickButton("break"));
    ClickMenu("mainmenu_player");
    ASSERT_TRUE(setup.Finished());
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(shownInSetup[seat], Shown(expected[seat])) << "seat " << seat;
    }

    // A new match asks every human seat for its name, starting from the one it has.
    std::vector<std::string> offered;
    ModalDriver names;
    for (int human = 0; human < 3; ++human) {
        names.Add([&offered](wxDialog& opened) {
            auto& dialog = dynamic_cast<PlayerNameDialog&>(opened);
            offered.push_back(dialog.Field()->GetValue().utf8_string());
            return true;
        });
        names.Add(guitest::steps::ClickButton("ok"));
    }
    ClickMenu("mainmenu_newgame");
    ASSERT_TRUE(names.Finished());
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered, (std::vector<std::string>{Shown(user), "Zoe", "Player 4"}));

    // The panels of the game screen carry the names (as confirmed in the name dialogs),
    // and each name has its profile.
    ASSERT_TRUE(WaitForGameScreen());
    for (int seat = 0; seat < 4; ++seat) {
        const PlayerWindow* panel = Screen().PlayerWindowOf(seat);
        EXPECT_TRUE(panel->IsShownOnScreen()) << seat;
        EXPECT_EQ(panel->PlayerName().utf8_string(), Shown(expected[seat])) << "seat " << seat;
        EXPECT_TRUE(
            std::filesystem::exists(Folder() / "Player" / (Match().SeatName(seat) + ".hlp")))
            << seat;
    }
}

}  // namespace
}  // namespace hexalume
