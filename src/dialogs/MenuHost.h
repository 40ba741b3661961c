#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

#include "dialogs/SetupLogic.h"
#include "dialogs/WidgetHost.h"

namespace hexalume {

// What the main menu asks of the shell: the match behind the menu, the game screen's
// clocks and the switch between the two screens. GameApp implements it; tests use a fake.
class MenuHost : public WidgetHost, public RackButtonTarget {
  public:
    // Switches to the game screen (GameApp::ShowMainMenu to game).
    virtual void ShowGameScreen() = 0;

    // The last turn of the match ended it (turn end kind 3).
    virtual bool IsMatchOver() const = 0;
    // The match is played with a time budget per seat.
    virtual bool HasTimeLimit() const = 0;
    // Game screen clocks: start the clock of the seat on turn, reset all of them, and stop
    // the clock timers without charging a second.
    virtual void StartTurnClock() = 0;
    virtual void ResetTurnClocks() = 0;
    virtual void StopTurnClocks() = 0;

    // The ask-names setting: a name dialog for every human seat before a new match.
    virtual bool AskNamesSetting() const = 0;
    // The human seats of the current seat set, in seat order.
    virtual std::vector<int> HumanSeats() const = 0;
    // The name shown in a seat's player panel.
    virtual wxString SeatName(int seat) const = 0;
    // The seat's player panel takes the name and loads or creates that player's profile.
    virtual void SetSeatName(int seat, const wxString& name) = 0;

    // Tutorial off, a new match with the current seats (solo: rack 0 gets its undo button).
    virtual void StartNewMatch() = 0;
    // Starts the tutorial match.
    virtual void StartTutorial() = 0;

    // Saved games (paths below "./Saves/", already checked). Writes the running match;
    // false when nothing was written. A host without a match writes nothing.
    virtual bool SaveMatchTo(const std::string& path) {
        static_cast<void>(path);
        return false;
    }
    // Tutorial off, then the match replaced by the saved one (a solo match without covered
    // racks or waiting computers); false (the running match, tutorial included, left as it
    // was) for a file that cannot be loaded.
    virtual bool LoadMatchFrom(const std::string& path) {
        static_cast<void>(path);
        return false;
    }

    // Game setup dialog: the match whose seats it rebuilds (nullptr before the shell made
    // one), and the news that the seats were rebuilt, so the game screen lays itself out
    // for them (player panels with the new names, all inactive; the solo undo button).
    virtual Match* SetupMatch() { return nullptr; }
    virtual void SeatsChanged() {}

    // Settings dialog: the options as they are now. Music and sound switches and the
    // loudness (kept within 10..100 by the host) apply at once; the rest on "ok2".
    virtual GameOptions CurrentOptions() const { return {}; }
    virtual void SetMusicOn(bool) {}
    virtual void SetEffectsOn(bool) {}
    virtual void ChangeMusicVolume(int) {}
    virtual void ChangeEffectsVolume(int) {}
    virtual void SetDesign(int) {}
    virtual void SetSpeed(int) {}
    virtual void SetAskNames(bool) {}
    virtual void SetFullScreen(bool) {}

    // "mainmenu_network": the network lobby, or back to it while a network game runs.
    virtual void OpenNetworkDialog() {}
    // A network match (running or just finished) is played at this machine, as host or
    // client: the match behind the menu belongs to every machine in it.
    virtual bool InNetworkGame() const { return false; }

    // The end of the quit sequence: stop the game screen's wake-up timer, shut the network
    // session down, close the screens and destroy the top-level window.
    virtual void QuitProgram() = 0;
};

}  // namespace hexalume
