/*
 * Turns lobby state and session events into the English sentences the player reads. StatusText
 * picks one sentence from a StatusFacts snapshot: it branches on the view, and inside a view the
 * order of the tests decides which fact wins. The other functions word single events, such as a
 * failed connection or a player leaving. They work from their arguments alone and keep no state,
 * so they can be called on every refresh, and an empty result means there is nothing to show.
 */
#include "lobby/LobbyWords.h"

#include "net/session/NetworkSession.h"

namespace hexalume::lobby {

namespace {

std::string Players(int count) {
    return std::to_string(count) + (count == 1 ? " player" : " players");
}

// "All 4 players are here", "Both players are here".
std::string Everybody(int count) {
    return count == 2 ? "Both players are here" : "All " + Players(count) + " are here";
}

// What was found comes first: more answers may still come, but the player
// can choose already.
std::string Searching(const StatusFacts& facts) {
    if (facts.gamesFound > 0) {
        if (!facts.selectedGame.empty()) {
            return "Press Join to take a seat in " + facts.selectedGame + ".";
        }
        return std::to_string(facts.gamesFound) +
               (facts.gamesFound == 1 ? " game found" : " games found") +
               ": click one to see its seats, then press Join.";
    }
    // Tested before `searching`, because a repeated search can have both flags set: the line then
    // stays the same from one attempt to the next instead of flipping back to "Looking for a
    // game".
    if (facts.searchedInVain && facts.joinPending) {
        return "No game open at " + facts.address + " yet: looking again...";
    }
    if (facts.searching) {
        return facts.address.empty() ? "Searching the local network for games..."
                                     : "Looking for a game at " + facts.address + "...";
    }
    // Reached only when no search is running any more, so this sentence is a final result and can
    // offer the next step.
    if (facts.searchedInVain) {
        return (facts.address.empty() ? std::string("No game found on the local network")
                                      : "No game found at " + facts.address) +
               ": Search again, or host one.";
    }
    return "Press Search to look for games.";
}

}  // namespace

std::string StatusText(const StatusFacts& facts) {
    // Seats still to fill: 4 wanted and 3 taken leave 1. In the joined view maxPlayers is 0 until
    // the seat list came, which makes this zero or negative, so that case is caught before
    // `waiting` is used.
    const int waiting = facts.maxPlayers - facts.players;
    switch (facts.view) {
        case StatusFacts::View::Search:
            return Searching(facts);
        case StatusFacts::View::Joined:
            if (facts.matchRunning) {
                return "The match is running: Continue match takes you back to it.";
            }
            if (facts.maxPlayers == 0) {
                return "Joining the game at " + facts.address + "...";
            }
            if (waiting > 0) {
                return facts.hostName + " opened this game for " + Players(facts.maxPlayers) +
                       ": waiting for " + std::to_string(waiting) + " more to join.";
            }
            return Everybody(facts.maxPlayers) + ": waiting for " + facts.hostName +
                   " to start the match.";
        case StatusFacts::View::Host:
            if (!facts.serverOpen) {
                return "Set Players (2-4) and the seats, then Open game: they stay fixed "
                       "while it is open.";
            }
            if (facts.matchRunning) {
                return "The match is running: Continue match takes you back to it.";
            }
            if (waiting > 0) {
                return "Open for " + Players(facts.maxPlayers) + ", " + std::to_string(waiting) +
                       " more to join. To change the number, close the game.";
            }
            return Everybody(facts.maxPlayers) + ": press Start match.";
    }
    // Each view returns inside the switch, so this serves only a value outside the enumerators.
    // Having no default label lets compilers warn when a new view is added without its sentence.
    return {};
}

std::string FailureText(net::ConnectionFailure failure, const std::string& address, int gamePort,
                        int discoveryPort) {
    switch (failure) {
        case net::ConnectionFailure::CannotListen:
            return "Could not open the game: port " + std::to_string(gamePort) + " is taken.";
        case net::ConnectionFailure::CannotAnnounce:
            return "The game is open, but searches cannot find it:\nport " +
                   std::to_string(discoveryPort) + " is taken. Join it by its address.";
        case net::ConnectionFailure::CannotConnect:
            return "Could not connect to " + address + ".";
        case net::ConnectionFailure::ConnectionLost:
            return "The connection to " + address + " was lost.";
    }
    return {};
}

std::string LeaveReasonText(const std::string& reason, const std::string& hostName) {
    if (reason.empty() || reason == net::kReasonWrongPassword) {
        return {};
    }
    if (reason == net::kReasonServerClosed) {
        // Without a known name the sentence still needs a subject: "The host closed the game."
        return (hostName.empty() ? std::string("The host") : hostName) + " closed the game.";
    }
    if (reason == net::kReasonGameFull) {
        return "That game is full: every seat is taken.";
    }
    if (reason == net::kReasonGameBusy) {
        return "That game is in its match: try again later.";
    }
    // Any other identifier ends here, so a reason not listed above still gives the player a
    // sentence.
    return "The host ended the connection.";
}

std::string PlayerLeftText(const std::string& name, bool matchEnded) {
    return matchEnded ? name + " left: the match is over." : name + " left the game.";
}

}  // namespace hexalume::lobby
