/*
 * Checks the sentences the lobby shows, word for word, so a changed text has to be changed here
 * too. The status line is computed from a StatusFacts value alone: the two helpers fill in the
 * facts of a search or of a seat list, and a test then sets the single flag its case is about. The
 * lines for failures, leave reasons and departed players come from functions that take their
 * details as arguments, and the failure lines are also measured for width.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "lobby/LobbyWords.h"
#include "net/session/NetworkSession.h"

namespace hexalume::lobby {
namespace {

using View = StatusFacts::View;

// Leaves the view and the seats at their defaults. The count of games stays 0 unless a case lists
// some, as the cases of a vain search need.
StatusFacts Searching(bool searching, bool inVain, const std::string& address, int found = 0) {
    StatusFacts facts;
    facts.searching = searching;
    facts.searchedInVain = inVain;
    facts.address = address;
    facts.gamesFound = found;
    return facts;
}

// Only a host gets serverOpen, so a Host case means an opened game until a test clears the flag.
// The text counts the free seats as maxPlayers minus players: 4 and 1 give "3 more to join".
StatusFacts Seats(View view, int maxPlayers, int players) {
    StatusFacts facts;
    facts.view = view;
    facts.serverOpen = view == View::Host;
    facts.hostName = "Alice";
    facts.address = "10.0.0.7";
    facts.maxPlayers = maxPlayers;
    facts.players = players;
    return facts;
}

TEST(LobbyWordsTest, StatusSaysWhatTheLobbyWaitsFor) {
    // Both search flags are set on purpose: a pending join has to win over the plain search line
    // and over the line for a vain search.
    StatusFacts pending = Searching(true, true, "10.0.0.7");
    pending.joinPending = true;
    // Two games are listed, but once one is selected its name replaces the count.
    StatusFacts chosen = Searching(false, false, "", 2);
    chosen.selectedGame = "Evening";
    StatusFacts closedHost = Seats(View::Host, 4, 1);
    closedHost.serverOpen = false;
    // Every seat is taken in both running cases, so matchRunning has to win over the seat count;
    // otherwise the host would still be told to press Start match.
    StatusFacts hostPlaying = Seats(View::Host, 2, 2);
    hostPlaying.matchRunning = true;
    StatusFacts clientPlaying = Seats(View::Joined, 2, 2);
    clientPlaying.matchRunning = true;
    // A joined view with a maximum of 0 means that the seat list has not arrived yet, so the
    // expected line names the address and not the host.
    const struct Case {
        const char* name;
        StatusFacts facts;
        const char* expected;
    } cases[] = {
        {"NothingAskedYet", StatusFacts{}, "Press Search to look for games."},
        {"SearchingTheNetwork", Searching(true, false, ""),
         "Searching the local network for games..."},
        {"SearchingOneAddress", Searching(true, false, "10.0.0.7"),
         "Looking for a game at 10.0.0.7..."},
        {"NothingOnTheNetwork", Searching(false, true, ""),
         "No game found on the local network: Search again, or host one."},
        {"NothingAtTheAddress", Searching(false, true, "10.0.0.7"),
         "No game found at 10.0.0.7: Search again, or host one."},
        {"JoinWaitingForItsHost", pending, "No game open at 10.0.0.7 yet: looking again..."},
        {"FoundWhileStillSearching", Searching(true, false, "", 1),
         "1 game found: click one to see its seats, then press Join."},
        {"FoundSeveral", Searching(false, false, "", 3),
         "3 games found: click one to see its seats, then press Join."},
        {"OneChosen", chosen, "Press Join to take a seat in Evening."},
        {"JoiningBeforeTheSeatList", Seats(View::Joined, 0, 0), "Joining the game at 10.0.0.7..."},
        {"JoinedWaitingForTwo", Seats(View::Joined, 4, 2),
         "Alice opened this game for 4 players: waiting for 2 more to join."},
        {"JoinedWaitingForOne", Seats(View::Joined, 2, 1),
         "Alice opened this game for 2 players: waiting for 1 more to join."},
        {"JoinedBothHere", Seats(View::Joined, 2, 2),
         "Both players are here: waiting for Alice to start the match."},
        {"JoinedAllHere", Seats(View::Joined, 3, 3),
         "All 3 players are here: waiting for Alice to start the match."},
        {"JoinedMatchRunning", clientPlaying,
         "The match is running: Continue match takes you back to it."},
        {"HostSettingUp", closedHost,
         "Set Players (2-4) and the seats, then Open game: they stay fixed while it is open."},
        {"HostWaitingForThree", Seats(View::Host, 4, 1),
         "Open for 4 players, 3 more to join. To change the number, close the game."},
        {"HostWaitingForOne", Seats(View::Host, 2, 1),
         "Open for 2 players, 1 more to join. To change the number, close the game."},
        {"HostAllHere", Seats(View::Host, 4, 4), "All 4 players are here: press Start match."},
        {"HostMatchRunning", hostPlaying,
         "The match is running: Continue match takes you back to it."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusText(c.facts), c.expected) << c.name;
    }
}

// Every line fits the lobby chat (about 50 characters) with the longest
// address and port.
TEST(LobbyWordsTest, WhatHappenedIsToldInLinesThatFitTheChat) {
    using net::ConnectionFailure;
    // FailureText takes the failure, the address, the game's port and the port for searches:
    // CannotListen names 29000, CannotAnnounce 29001. LeaveReasonText has a general line for a
    // reason it does not know, but gives an empty text for a wrong password and for no reason, so
    // its caller must expect nothing to show.
    const struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {FailureText(ConnectionFailure::CannotListen, "", 29000, 29001),
         "Could not open the game: port 29000 is taken."},
        {FailureText(ConnectionFailure::CannotAnnounce, "", 29000, 29001),
         "The game is open, but searches cannot find it:\n"
         "port 29001 is taken. Join it by its address."},
        {FailureText(ConnectionFailure::CannotConnect, "10.0.0.7", 29000, 29001),
         "Could not connect to 10.0.0.7."},
        {FailureText(ConnectionFailure::ConnectionLost, "10.0.0.7", 29000, 29001),
         "The connection to 10.0.0.7 was lost."},
        {LeaveReasonText(net::kReasonServerClosed, "Alice"), "Alice closed the game."},
        {LeaveReasonText(net::kReasonServerClosed, ""), "The host closed the game."},
        {LeaveReasonText(net::kReasonGameFull, "Alice"), "That game is full: every seat is taken."},
        {LeaveReasonText(net::kReasonGameBusy, "Alice"),
         "That game is in its match: try again later."},
        {LeaveReasonText(net::kReasonConnectionBroken, "Alice"), "The host ended the connection."},
        {LeaveReasonText("ID_SOMETHING_NEW", "Alice"), "The host ended the connection."},
        {LeaveReasonText(net::kReasonWrongPassword, "Alice"), ""},
        {LeaveReasonText("", "Alice"), ""},
        {PlayerLeftText("Bob", false), "Bob left the game."},
        {PlayerLeftText("Bob", true), "Bob left: the match is over."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
    // The text for CannotAnnounce has a line break, so each line is measured alone. A dotted
    // address has at most 15 characters and a port five digits; the line for a lost connection
    // then takes 18 + 15 + 10 = 43 characters.
    for (const ConnectionFailure failure :
         {ConnectionFailure::CannotListen, ConnectionFailure::CannotAnnounce,
          ConnectionFailure::CannotConnect, ConnectionFailure::ConnectionLost}) {
        std::istringstream lines(FailureText(failure, "255.255.255.255", 65535, 65535));
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 50u) << line;
        }
    }
}

}  // namespace
}  // namespace hexalume::lobby
