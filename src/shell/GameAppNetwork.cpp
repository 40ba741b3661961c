// The shell's side of network play: the one network session, the lobby that
// shows it, and the in-game chat of the player panels.
#include "dialogs/MainMenu.h"
#include "lobby/IngameChat.h"
#include "lobby/NetworkDialog.h"
#include "net/session/NetworkSession.h"
#include "platform/Platform.h"
#include "rules/files/ProfileFiles.h"
#include "screen/MainFrame.h"
#include "screen/PlayerWindow.h"
#include "screen/ScreenMatch.h"
#include "shell/GameApp.h"
#include "shell/ShellFrame.h"

namespace hexalume {

namespace {

// What the network session asks of the shell.
class SessionShell : public net::ShellView {
  public:
    explicit SessionShell(GameApp& app) : m_app(app) {}
    void ShowMainMenu() override { m_app.ShowMainMenu(true); }
    void ShowGameScreen() override { m_app.ShowMainMenu(false); }

  private:
    GameApp& m_app;
};

}  // namespace

void GameApp::CreateNetworkSession() {
    // Idle until the lobby uses it; the game screen's idle step gives it its
    // tick, and its workers wake the event loop so a frame is handled at once.
    net::SessionPorts ports;
    if (m_options.gamePort) {
        ports.game = *m_options.gamePort;
    }
    if (m_options.discoveryPort) {
        ports.discovery = *m_options.discoveryPort;
    }
    if (m_options.loopback) {
        ports.bindAddress = "127.0.0.1";
    }
    m_sessionShell = std::make_unique<SessionShell>(*this);
    m_session = std::make_unique<net::NetworkSession>(*m_match, ports);
    m_session->SetShell(m_sessionShell.get());
    m_session->SetWakeUp([] { wxWakeUpIdle(); });
}

void GameApp::ConnectSessionToScreen(MainFrame& screen) {
    screen.SetIdleStep([this] { m_session->Tick(); });

    IngameChat::Hooks hooks;
    hooks.setPending = [&screen](int seat, bool pending) {
        if (PlayerWindow* panel = screen.PlayerWindowOf(seat)) {
            panel->SetMessagePending(pending);
        }
    };
    hooks.backdrop = [&screen] { return MakeBackdrop(screen, wxGetDisplaySize(), false); };
    m_ingameChat = std::make_unique<IngameChat>(&screen, *m_session, *m_match, hooks);
    screen.SetChatHandler([this](int seat) { m_ingameChat->Open(seat); });
    screen.SetNetworkLobbyHandler([this] { ReturnToLobby(); });
}

void GameApp::OpenNetworkDialog() {
    RunLobby();
}

bool GameApp::InNetworkGame() const {
    return m_session && m_session->IsMatchState();
}

void GameApp::RunLobby() {
    if (m_lobbyRunning || !m_session || !m_shell) {
        return;
    }
    m_shell->GameScreen();  // the in-game chat and the session's tick live there
    m_lobbyRunning = true;
    if (m_lobby == nullptr) {
        LobbyRequest request;
        request.host = m_options.hostRequested;
        request.join = m_options.joinRequested;
        request.address = m_options.serverAddress;
        request.gameName = m_options.name;
        request.players = static_cast<int>(m_options.playerCount);
        request.team = m_options.teamRequested;
        request.broadcastAddress = m_options.loopback ? "127.255.255.255" : "";
        request.searchPort = m_options.searchPort.value_or(0);
        // Handed over once: a later opening is the player's own.
        m_options.hostRequested = false;
        m_options.joinRequested = false;

        NetworkDialog::Hooks hooks;
        hooks.reopen = [this] { ReturnToLobby(); };
        hooks.ingameChat = [this](int seat, const std::string& text) {
            m_ingameChat->Receive(seat, text);
        };
        // The first seat's name, as its player panel shows it; before any match
        // asked for it, the name that sat there last, or the user's.
        std::string name = m_match->SeatName(0);
        if (name.empty() && !ReadLastPlayerFile(0, name)) {
            name = platform::UserName();
        }
        m_ingameChat->Reset();
        // Network play sets the match up its own way until the lobby is left.
        m_match->BorrowSetup(SetupBorrower::Network);
        m_lobby = new NetworkDialog(m_shell->Menu(), *m_session, *m_match, name, request, hooks,
                                    MakeDarkBackdrop(*m_shell->Menu(), wxGetDisplaySize()));
    }
    const int result = m_lobby->ShowModal();
    m_lobbyRunning = false;
    if (result == NetworkDialog::kToGame) {
        m_ingameChat->Reset();
        m_shell->GameScreen()->LayoutForMatch();
        ShowMainMenu(false);
        return;
    }
    m_lobby->Break();
    m_lobby->Destroy();
    m_lobby = nullptr;
    m_ingameChat->Reset();
    // Out of network play: the player's own seats are back, and a network match
    // cannot be continued.
    if (m_match->ReturnSetup(SetupBorrower::Network)) {
        m_shell->Menu()->SetResumeEnabled(false);
    }
    m_shell->Menu()->UpdateForNetworkGame();
}

void GameApp::ReturnToLobby() {
    if (m_lobby == nullptr || m_reopenPending) {
        return;
    }
    // Never from inside the session's tick or a dialog's handler: the lobby
    // runs modally.
    m_reopenPending = true;
    CallAfter([this] {
        m_reopenPending = false;
        if (m_lobby == nullptr || m_lobbyRunning) {
            return;
        }
        ShowMainMenu(true);
        m_lobby->ReturnFromMatch();
        RunLobby();
    });
}

bool GameApp::CloseLobbyForQuit() {
    if (m_lobby != nullptr && m_lobbyRunning) {
        m_lobby->Break();
        m_lobby->EndModal(wxID_CANCEL);
        return true;
    }
    return false;
}

}  // namespace hexalume
