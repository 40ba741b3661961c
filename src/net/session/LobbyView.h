#pragma once

#include <string>

#include "net/discovery/Announcement.h"

namespace hexalume::net {

// One row of the lobby's server list, made from a host's answer: the five
// column texts, and behind them the details the lobby keeps.
struct ServerListRow {
    std::string name;      // the game name
    std::string address;   // the host's address, as the answer came from it
    std::string players;   // "(occupied/maximum)"
    std::string teams;     // "yes" or "no"
    std::string password;  // "yes" or "no"
    Announcement details;
};

// Why the network game could not go on, told to the lobby at once.
enum class ConnectionFailure {
    CannotListen,    // hosting: the game port could not be opened
    CannotConnect,   // joining: the address is unusable or nobody answers there
    ConnectionLost,  // joined: the host vanished, fell silent or was out of step
    CannotAnnounce,  // hosting: the discovery port could not be had, so no search finds it
};

// What the session shows through the lobby screen. Called on the owner's
// thread from inside the session's operations and its Tick; an
// implementation may query the session, search and chat from here, but must
// not host, join, close or leave from inside a call.
class LobbyView {
  public:
    virtual ~LobbyView() = default;

    // A seat's player introduced itself (or the host took seat 0).
    virtual void ShowSeat(int seat, const std::string& name) = 0;
    // The seats changed as a whole: every row is shown again from the
    // session's seats.
    virtual void RefreshSeats() = 0;
    // A seat's player left: its row is emptied.
    virtual void ClearSeat(int seat) = 0;
    // An introduced player left the lobby, or the running match, which ends
    // it for everybody; told before the seats change.
    virtual void ShowPlayerLeft(int seat, const std::string& name, bool matchEnded) {
        static_cast<void>(seat);
        static_cast<void>(name);
        static_cast<void>(matchEnded);
    }
    virtual void AppendChat(const std::string& name, const std::string& text) = 0;
    // An answer to the newest search.
    virtual void AddServerRow(const ServerListRow& row) = 0;
    // The newest search has waited long enough: `answers` games answered it
    // (a late answer still comes as a row).
    virtual void ShowSearchEnded(int answers) { static_cast<void>(answers); }
    // The match of the lobby's seats has started (it is dealt; the game
    // screen follows).
    virtual void StartMatch() = 0;
    // The hosted game ended: back to the host controls.
    virtual void ShowHostView() = 0;
    // The joined game ended: back to the search controls, with a new search.
    // `reason` is the host's reason identifier, or empty when the connection
    // ended without one.
    virtual void ShowDisconnectedView(const std::string& reason) = 0;
    // The host refused the password; follows ShowDisconnectedView.
    virtual void ShowWrongPassword() = 0;
    virtual void ShowConnectionFailure(ConnectionFailure failure) = 0;
    // An in-game chat line for the panel of `seat` (a public line comes to
    // the own seat's panel).
    virtual void AppendIngameChat(int seat, const std::string& text) = 0;
};

// What the session asks of the program's shell.
class ShellView {
  public:
    virtual ~ShellView() = default;

    // From the game screen back to the menu side.
    virtual void ShowMainMenu() = 0;
    virtual void ShowGameScreen() = 0;
};

}  // namespace hexalume::net
