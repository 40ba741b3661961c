#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/ImageDialog.h"
#include "dialogs/TextTable.h"
#include "lobby/LobbyRules.h"
#include "lobby/LobbyWords.h"
#include "net/session/LobbyView.h"

namespace hexalume {

class ChatView;
class Match;
class StatusLine;
class TextField;

namespace net {
class NetworkSession;
}

// What the command line asked the lobby to do at once, and where searches go.
struct LobbyRequest {
    bool host = false;
    bool join = false;
    std::string address;   // to join
    std::string gameName;  // when hosting
    int players = 4;
    bool team = false;
    // Where a search without an address goes (empty: the broadcast address)
    // and to which port (0: the session's discovery port).
    std::string broadcastAddress;
    std::uint16_t searchPort = 0;
};

// The network lobby, window name "NetworkDialog": host or join, search the
// network, fill the seats, chat, start. It shows what the network session
// tells it and hands every action to the session; it does no networking of
// its own. It lives while the network game does: it gives way to the game
// screen when the match starts (its modal run ends with kToGame) and is shown
// again to return to the lobby.
class NetworkDialog : public ImageDialog, public net::LobbyView, public TextTableOwner {
  public:
    // The modal result when the game screen takes over.
    static constexpr int kToGame = 5200;

    struct Hooks {
        // The lobby must be shown again (a finished or broken network game).
        std::function<void()> reopen;
        // An in-game chat line for the panel of a seat.
        std::function<void(int seat, const std::string& text)> ingameChat;
    };

    NetworkDialog(wxWindow* parent, net::NetworkSession& session, Match& match,
                  const std::string& playerName, const LobbyRequest& request, Hooks hooks,
                  const wxBitmap& backdrop = wxNullBitmap);
    ~NetworkDialog() override;

    // "break": closes server and client and leaves network play.
    void Break();
    // Shown again after a match: the host's lobby, or a client's joined lobby.
    void ReturnFromMatch();

    // --- Controls, for the screen's tests ---
    ButtonWindow* Button(const wxString& name) const { return m_buttonsByName(name); }
    TextField* PlayerNameField() const { return m_playerName; }
    TextField* GameNameField() const { return m_gameName; }
    TextField* PasswordField() const { return m_password; }
    TextField* MaxPlayersField() const { return m_maxPlayers; }
    TextField* AddressField() const { return m_address; }
    TextField* ChatInput() const { return m_chatInput; }
    TextField* SeatNameField(int row) const { return m_rows[Index(row)].name; }
    ButtonWindow* KindIcon(int row, int level) const {
        return m_rows[Index(row)].kinds[Index(level)];
    }
    ButtonWindow* Lamp(int row) const { return m_rows[Index(row)].lamp; }
    ButtonWindow* TimeLimitIcon(int level) const { return m_timeLimit[Index(level)]; }
    ButtonWindow* TeamsYes() const { return m_teamsYes; }
    ButtonWindow* TeamsNo() const { return m_teamsNo; }
    ButtonWindow* AddressCheck() const { return m_addressCheck; }
    TextTable* ServerList() const { return m_servers; }
    ChatView* Chat() const { return m_chat; }
    // The line under the server list that says what the lobby waits for.
    StatusLine* Status() const { return m_status; }
    bool IsHostView() const { return m_hostView; }
    // How often the joined game ended, and the host's reason the last time
    // (empty when the connection ended without one).
    int Disconnections() const { return m_disconnections; }
    const std::string& LastDisconnectReason() const { return m_disconnectReason; }
    const lobby::SeatLevels& Levels() const { return m_levels; }

    // --- net::LobbyView ---
    void ShowSeat(int seat, const std::string& name) override;
    void RefreshSeats() override;
    void ClearSeat(int seat) override;
    void AppendChat(const std::string& name, const std::string& text) override;
    void AddServerRow(const net::ServerListRow& row) override;
    void ShowSearchEnded(int answers) override;
    void ShowPlayerLeft(int seat, const std::string& name, bool matchEnded) override;
    void StartMatch() override;
    void ShowHostView() override;
    void ShowDisconnectedView(const std::string& reason) override;
    void ShowWrongPassword() override;
    void ShowConnectionFailure(net::ConnectionFailure failure) override;
    void AppendIngameChat(int seat, const std::string& text) override;

    void OnTableSelection(TextTable& table, int row) override;
    void OnButtonMouse(wxMouseEvent& event) override;

  private:
    struct SeatRow {
        TextField* name = nullptr;
        std::array<ButtonWindow*, lobby::kKindIcons> kinds{};
        ButtonWindow* lamp = nullptr;
    };

    static std::size_t Index(int value) { return static_cast<std::size_t>(value); }

    void CreateControls();
    void CreateSeatRow(int row);
    void FirstUpdate();
    void OnIdle(wxIdleEvent& event);
    void OnTick(wxTimerEvent& event);
    void OnKey(wxKeyEvent& event);
    void Tick();

    // Button actions.
    void SwitchToHost();
    void SwitchToClient();
    void OpenServer();
    void CloseServer();
    // `again`: the same search once more, for a join that waits for its
    // host; otherwise a new one, which forgets what earlier ones found.
    void Search(bool again = false);
    void JoinSelected();
    void Leave();
    void Start();
    void Continue();

    void SelectRow(int row);
    void SendChat();
    // A line of the lobby's own in the chat: something that happened.
    void Tell(const std::string& text);
    lobby::StatusFacts Facts() const;
    void OnMaxPlayersKey(wxKeyEvent& event);
    void CleanNameField(TextField* field, std::size_t limit);
    void ClickKind(int row, int level);
    void ApplyComputerSeats();

    // Shows one seat row; `level` 0 shows the human icon.
    void ShowRow(int row, const std::string& name, int level, lobby::Lamp lamp);
    void EmptyRows();
    void ShowHostSetupRows();
    void ShowOpenServerRows();
    void ShowDisconnected();
    void SetHostControlsFrozen(bool frozen);
    void UpdateControls();
    void ShowOnly(ButtonWindow* shown, ButtonWindow* hidden);
    int CheckedTimeLimit() const;
    std::array<std::string, lobby::kSeats> SeatNames() const;
    std::string FieldText(const TextField* field) const;

    net::NetworkSession& m_session;
    Match& m_match;
    LobbyRequest m_request;
    Hooks m_hooks;
    std::function<ButtonWindow*(const wxString&)> m_buttonsByName;

    TextTable* m_servers = nullptr;
    std::vector<net::ServerListRow> m_rowsFound;
    TextField* m_playerName = nullptr;
    TextField* m_gameName = nullptr;
    TextField* m_password = nullptr;
    TextField* m_maxPlayers = nullptr;
    TextField* m_address = nullptr;
    ButtonWindow* m_teamsYes = nullptr;
    ButtonWindow* m_teamsNo = nullptr;
    ButtonWindow* m_addressCheck = nullptr;
    std::array<SeatRow, lobby::kSeats> m_rows;
    std::array<ButtonWindow*, 4> m_timeLimit{};
    ChatView* m_chat = nullptr;
    TextField* m_chatInput = nullptr;
    StatusLine* m_status = nullptr;

    wxTimer m_ticker;
    bool m_hostView = false;
    bool m_serverOpen = false;
    bool m_firstUpdateDone = false;
    bool m_joinPending = false;
    // The newest search still waits for answers; one since the player's last
    // search found nothing; where it went (empty: the local network).
    bool m_searching = false;
    bool m_searchedInVain = false;
    std::string m_searchAddress;
    // The host this copy joined, or tried to.
    std::string m_joinAddress;
    bool m_ticking = false;
    lobby::SeatLevels m_levels{};
    int m_selectedRow = -1;
    int m_disconnections = 0;
    std::string m_disconnectReason;
};

}  // namespace hexalume
