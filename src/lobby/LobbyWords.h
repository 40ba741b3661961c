#pragma once

#include <string>

#include "net/session/LobbyView.h"

namespace hexalume::lobby {

// What the lobby tells the player in words, without any window: the status
// line under the server list says what the lobby waits for; the chat takes
// a line for each thing that happened to the network game.

// What the status line is made from.
struct StatusFacts {
    enum class View { Search, Joined, Host };
    View view = View::Search;
    // A network match runs behind the lobby ("continue_net" is shown).
    bool matchRunning = false;

    // Search view.
    bool searching = false;       // the newest search still waits for answers
    bool searchedInVain = false;  // a search since the player's last click found nothing
    bool joinPending = false;     // the command line asked to join `address` once it answers
    std::string address;          // the one address searched, empty for the local network
    int gamesFound = 0;
    std::string selectedGame;  // the name of the selected game, empty while none is

    // Joined and host views.
    bool serverOpen = false;  // host: the game is open
    std::string hostName;     // joined: the host's player
    int maxPlayers = 0;       // joined: 0 until the first seat list came
    int players = 0;          // seats holding an introduced player or a computer
};

std::string StatusText(const StatusFacts& facts);

// A failure the session reported. `address` is the host's (joining), the
// ports those of this copy (hosting). Lines are kept short enough for the
// chat; a longer text comes as two, separated by a line feed.
std::string FailureText(net::ConnectionFailure failure, const std::string& address, int gamePort,
                        int discoveryPort);

// Why the host let this client go (its reason identifier, empty when the
// connection ended without one); empty when there is nothing to add: no
// reason, or a wrong password, which has its own dialog.
std::string LeaveReasonText(const std::string& reason, const std::string& hostName);

// A player left the lobby, or the running match, which ends it.
std::string PlayerLeftText(const std::string& name, bool matchEnded);

}  // namespace hexalume::lobby
