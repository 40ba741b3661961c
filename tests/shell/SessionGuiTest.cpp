// The program's one network session: created with the match, idle until the
// lobby uses it, and given its tick by the game screen's idle step even while
// the main menu is shown. Runs inside the program of TutorialGuiTest.cpp.
#include <gtest/gtest.h>

#include "GuiTest.h"
#include "dialogs/MainMenu.h"
#include "net/TransportTestSupport.h"
#include "net/session/NetworkSession.h"
#include "screen/MainFrame.h"
#include "screen/ScreenMatch.h"
#include "shell/GameApp.h"
#include "shell/ShellFrame.h"

namespace hexalume {
namespace {

TEST(ShellSessionTest, TheGameScreensIdleStepTicksTheOneSession) {
    GameApp& app = wxGetApp();
    net::NetworkSession* session = app.Session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->State(), net::SessionState::Idle);
    EXPECT_EQ(session->GameName(), "Hexalume_Server");
    EXPECT_FALSE(app.GetMatch()->IsNetworkMatch());
    // From wherever an earlier test left the program to the main menu (a
    // running tutorial asks first).
    guitest::ModalDriver driver;
    driver.Add(guitest::steps::ClickButton("yes"));
    ASSERT_TRUE(app.ShowMainMenu(true));
    ASSERT_TRUE(guitest::PumpUntil([&] { return app.Shell()->Menu()->IsShown(); }));
    ASSERT_FALSE(app.Shell()->GameScreen()->IsShown());

    // As the lobby will: network mode on, hosting on this machine only.
    const net::SessionPorts ports = session->Ports();
    session->SetPorts({0, 0, "127.0.0.1"});
    app.GetMatch()->SetNetworkMode(true);
    session->SetMaxPlayers(2);
    ASSERT_TRUE(session->Host("Tester"));
    net::testing::RawPeer peer;
    ASSERT_TRUE(peer.Connect(session->ServerPort()));
    // Nothing but the idle step's tick takes the newcomer in and sends it its
    // seat number.
    EXPECT_TRUE(guitest::PumpUntil([&] { return session->OccupiedSeats() == 2; }));
    EXPECT_EQ(peer.Receive(16).size(), 16u);

    session->CloseServer();
    app.GetMatch()->SetNetworkMode(false);
    session->SetPorts(ports);
    EXPECT_TRUE(peer.WaitForEnd());
    EXPECT_FALSE(app.GetMatch()->IsNetworkMatch());
}

}  // namespace
}  // namespace hexalume
