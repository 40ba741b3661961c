// The network lobby on a real window with the game's pictures, driven by the
// pointer and the keyboard; its session hosts on loopback ports of the
// system's choice.
#include <functional>

#include <gtest/gtest.h>

#include "GuiTest.h"
#include "dialogs/ButtonStrip.h"
#include "dialogs/ImageProvider.h"
#include "dialogs/TextField.h"
#include "lobby/ChatView.h"
#include "lobby/NetworkDialog.h"
#include "net/session/NetworkSession.h"
#include "rules/Match.h"

namespace hexalume {
namespace {

class NetworkDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_previousRoot = ImageProvider::Get().Root();
        ImageProvider::Get().SetRoot(HEXALUME_GAME_FOLDER "/Images");
        LobbyRequest request;
        request.broadcastAddress = "127.255.255.255";
        request.searchPort = 9;
        m_dialog = new NetworkDialog(nullptr, m_session, m_match, "Tester", request, {});
        m_dialog->Show();
        ASSERT_TRUE(guitest::WaitUntilViewable(*m_dialog));
    }

    void TearDown() override {
        m_dialog->Break();
        m_dialog->Destroy();
        guitest::PumpPending();
        ImageProvider::Get().SetRoot(m_previousRoot);
    }

    void Click(wxWindow& control) {
        ASSERT_TRUE(guitest::PumpUntil([&] {
            auto* button = dynamic_cast<ButtonWindow*>(&control);
            return button == nullptr || !button->IsInputLocked();
        }));
        const wxSize size = control.GetSize();
        m_pointer.ClickAt(control, wxPoint(size.x / 2, size.y / 2));
        guitest::PumpPending();
    }

    void Type(TextField& field, const char* text) {
        Click(field);
        ASSERT_TRUE(guitest::PumpUntil([&] { return field.HasFocus(); }));
        field.SetInsertionPointEnd();
        guitest::TypeText(text);
        guitest::PumpPending();
    }

    Match m_match{7};
    net::NetworkSession m_session{m_match, net::SessionPorts{0, 0, "127.0.0.1"}};
    NetworkDialog* m_dialog = nullptr;
    guitest::Pointer m_pointer;
    wxString m_previousRoot;
};

TEST_F(NetworkDialogTest, NameFieldsRefuseTheSeparatorsOfAnAnnouncementTypedOrPasted) {
    TextField& name = *m_dialog->PlayerNameField();
    name.Clear();
    Type(name, "a;b=c");
    EXPECT_EQ(name.GetValue(), "abc");
    // Pasted text is cleaned and never longer than the ten characters of a name.
    name.WriteText("x=y;zz");
    guitest::PumpPending();
    EXPECT_EQ(name.GetValue(), "abcxyzz");
    name.WriteText("zzzzzzzzzzzzzzzzz;");
    guitest::PumpPending();
    EXPECT_LE(name.GetValue().length(), 10u);
    EXPECT_EQ(name.GetValue().Find(';'), wxNOT_FOUND);
    TextField& game = *m_dialog->GameNameField();
    game.ChangeValue("");
    game.WriteText("Big;Game=Night");
    EXPECT_EQ(game.GetValue(), "BigGameNight");
}

TEST_F(NetworkDialogTest, MaximumPlayersFieldTakesTwoToFourOnly) {
    Click(*m_dialog->Button("host"));
    ASSERT_TRUE(m_dialog->IsHostView());
    TextField& players = *m_dialog->MaxPlayersField();
    Type(players, "7");
    EXPECT_EQ(players.GetValue(), "2");
    Type(players, "4");
    EXPECT_EQ(players.GetValue(), "4");
    Type(players, "x");
    EXPECT_EQ(players.GetValue(), "2");
}

TEST_F(NetworkDialogTest, ComputerSeatsAreNamedInSeatOrderWhateverOrderTheyWereSet) {
    Click(*m_dialog->Button("host"));
    Type(*m_dialog->MaxPlayersField(), "4");
    Click(*m_dialog->KindIcon(2, 3));
    Click(*m_dialog->KindIcon(1, 1));
    EXPECT_EQ(m_dialog->SeatNameField(1)->GetValue(), "Computer 1");
    EXPECT_EQ(m_dialog->SeatNameField(2)->GetValue(), "Computer 2");
    EXPECT_EQ(m_session.Seat(1).name, "Computer 1");
    EXPECT_EQ(m_session.Seat(2).skillLevel, 3);
    EXPECT_TRUE(m_dialog->KindIcon(2, 2)->IsChecked());
    // Seat 1 becomes a waiting seat again: the computer behind it moves up.
    Click(*m_dialog->KindIcon(1, 0));
    EXPECT_EQ(m_dialog->SeatNameField(1)->GetValue(), "Computer 1");
    EXPECT_EQ(m_session.Seat(1).skillLevel, 3);
    EXPECT_EQ(m_dialog->SeatNameField(2)->GetValue(), "");
    // A game of two has room for one computer only.
    Type(*m_dialog->MaxPlayersField(), "2");
    Click(*m_dialog->KindIcon(2, 1));
    EXPECT_EQ(m_session.Seat(2).skillLevel, 0);
    // The strongest level's icon, the fifth, lights all four level icons.
    Click(*m_dialog->KindIcon(1, 4));
    EXPECT_EQ(m_session.Seat(1).skillLevel, 4);
    EXPECT_EQ(m_dialog->Levels()[1], 4);
    for (int level = 1; level <= 4; ++level) {
        EXPECT_TRUE(m_dialog->KindIcon(1, level)->IsChecked()) << level;
    }
    EXPECT_FALSE(m_dialog->KindIcon(1, 0)->IsChecked());
}

TEST_F(NetworkDialogTest, OpeningWithoutAGameNameAnnouncesTheGamesOwn) {
    Click(*m_dialog->Button("host"));
    m_dialog->GameNameField()->ChangeValue("");
    m_dialog->PasswordField()->ChangeValue("pw");
    Click(*m_dialog->Button("server_open"));
    EXPECT_EQ(m_session.State(), net::SessionState::HostingLobby);
    EXPECT_EQ(m_session.GameName(), "Hexalume");
    EXPECT_TRUE(m_dialog->Button("server_close")->IsShown());
    EXPECT_FALSE(m_dialog->Button("server_open")->IsShown());
    EXPECT_EQ(m_dialog->SeatNameField(0)->GetValue(), "Tester");
    // The kind icons no longer react while the game is open.
    Click(*m_dialog->KindIcon(1, 2));
    EXPECT_EQ(m_session.Seat(1).skillLevel, 0);
    Click(*m_dialog->Button("server_close"));
    EXPECT_EQ(m_session.State(), net::SessionState::HostView);
}

TEST_F(NetworkDialogTest, TheHostViewOpensWithTheMatchsTimeLimitAndAnnouncesIt) {
    // The level asked for on the command line, or the last match's.
    m_match.SetTimeLimit(2, 3);
    Click(*m_dialog->Button("host"));
    EXPECT_TRUE(m_dialog->TimeLimitIcon(3)->IsChecked());
    EXPECT_FALSE(m_dialog->TimeLimitIcon(0)->IsChecked());
    Click(*m_dialog->Button("server_open"));
    EXPECT_EQ(m_match.TimeLimitLevel(), 3);
    EXPECT_EQ(m_dialog->TimeLimitIcon(3)->State(), kStateCheckedDisabled);
    // A choice made in the host view is what the game is opened with.
    Click(*m_dialog->Button("server_close"));
    Click(*m_dialog->TimeLimitIcon(1));
    Click(*m_dialog->Button("server_open"));
    EXPECT_EQ(m_match.TimeLimitLevel(), 1);
}

TEST_F(NetworkDialogTest, TheLobbyChatKeepsTheLastSixLines) {
    Click(*m_dialog->Button("host"));
    Click(*m_dialog->Button("server_open"));
    ASSERT_EQ(m_session.State(), net::SessionState::HostingLobby);
    for (const char* line : {"one", "two", "three", "four", "five", "six", "seven"}) {
        Type(*m_dialog->ChatInput(), line);
        guitest::PressKey(WXK_RETURN);
        EXPECT_EQ(m_dialog->ChatInput()->GetValue(), "");
    }
    const ChatView& chat = *m_dialog->Chat();
    ASSERT_EQ(chat.LineCount(), 6);
    EXPECT_EQ(chat.LineText(0), "Tester: two");
    EXPECT_EQ(chat.LineText(5), "Tester: seven");
    // The writer's name in the colour of the seat that has it.
    EXPECT_EQ(chat.Line(5)[0].colour, 0);
    // An empty line sends nothing.
    guitest::PressKey(WXK_RETURN);
    EXPECT_EQ(chat.LineText(5), "Tester: seven");
}

// A listed game, selected by a click, joined and left again: the host is a
// session of its own in this process.
TEST_F(NetworkDialogTest, AListedGameIsShownJoinedAndLeft) {
    Match hostMatch{9};
    net::NetworkSession host{hostMatch, net::SessionPorts{0, 0, "127.0.0.1"}};
    hostMatch.SetNetworkMode(true);
    host.SetMaxPlayers(3);
    host.SetTeamPlay(false);
    ASSERT_TRUE(host.Host("Hoster"));
    m_session.SetPorts(net::SessionPorts{host.ServerPort(), 0, "127.0.0.1"});
    const auto pump = [&](const std::function<bool()>& done) {
        return guitest::PumpUntil([&] {
            host.Tick();
            return done();
        });
    };

    net::ServerListRow row;
    row.name = "Evening";
    row.address = "127.0.0.1";
    row.players = "(1/3)";
    row.teams = "no";
    row.password = "no";
    row.details.seats[0] = {0, 0, "Hoster"};
    row.details.maxPlayers = 3;
    row.details.occupied = 1;
    row.details.timeLimit = 2;
    m_dialog->AddServerRow(row);
    guitest::PumpPending();
    EXPECT_FALSE(m_dialog->Button("join_netgame")->IsButtonEnabled());
    TextTable& list = *m_dialog->ServerList();
    m_pointer.ClickAt(list, wxPoint(60, list.Layout().RowTop(0) + 8));
    guitest::PumpPending();
    EXPECT_EQ(m_dialog->GameNameField()->GetValue(), "Evening");
    EXPECT_FALSE(m_dialog->GameNameField()->IsEditable());
    EXPECT_EQ(m_dialog->SeatNameField(0)->GetValue(), "Hoster");
    EXPECT_EQ(m_dialog->TimeLimitIcon(2)->State(), kStateCheckedDisabled);
    EXPECT_EQ(m_dialog->Lamp(0)->State(), kStatePressed);
    EXPECT_EQ(m_dialog->Lamp(2)->State(), kStateNormal);
    EXPECT_EQ(m_dialog->Lamp(3)->State(), kStateDisabled);
    EXPECT_EQ(m_dialog->MaxPlayersField()->GetValue(), "3");

    Click(*m_dialog->Button("join_netgame"));
    EXPECT_EQ(m_session.State(), net::SessionState::JoinedLobby);
    EXPECT_EQ(hostMatch.TimeLimitLevel(), 0);
    EXPECT_EQ(m_match.TimeLimitLevel(), 2);
    ASSERT_TRUE(pump([&] { return host.Seat(1).name == "Tester"; }));
    ASSERT_TRUE(pump([&] { return m_dialog->SeatNameField(1)->GetValue() == "Tester"; }));
    EXPECT_TRUE(m_dialog->Button("leave_netgame")->IsShown());
    EXPECT_FALSE(m_dialog->Button("join_netgame")->IsShown());

    Click(*m_dialog->Button("leave_netgame"));
    EXPECT_EQ(m_session.State(), net::SessionState::Idle);
    EXPECT_TRUE(m_dialog->Button("join_netgame")->IsShown());
    EXPECT_EQ(m_dialog->SeatNameField(1)->GetValue(), "");
    EXPECT_TRUE(pump([&] { return !host.Seat(1).occupied; }));
    host.CloseServer();
}

// "networklobby" answered after the host had started the next match: the client stays in
// that match, and the lobby offers the way back to it.
TEST_F(NetworkDialogTest, AClientWhoseNextMatchRunsStaysInItOnReturningToTheLobby) {
    m_session.SetState(net::SessionState::ClientMatch);
    ASSERT_FALSE(m_match.IsMatchOver());
    m_dialog->ReturnFromMatch();
    guitest::PumpPending();
    EXPECT_EQ(m_session.State(), net::SessionState::ClientMatch);
    EXPECT_TRUE(m_dialog->Button("continue_net")->IsShown());
    m_session.SetState(net::SessionState::Idle);
}

}  // namespace
}  // namespace hexalume
