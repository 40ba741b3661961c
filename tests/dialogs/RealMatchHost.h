#pragma once

// A main menu host around a real match, and a temporary working folder: the dialog tests
// save, load and score real matches, and the game's paths are relative.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/MenuHost.h"
#include "rules/Match.h"
#include "rules/SavedGame.h"
#include "rules/files/SavedGameFiles.h"
#include "support/TempFolder.h"

namespace hexalume::testing_support {

class RealMatchHost : public MenuHost {
  public:
    explicit RealMatchHost(Match& match) : m_match(match) {}

    void PlayEffect(int) override {}
    void SetPointer(bool) override {}
    void ShowGameScreen() override { calls.push_back("ShowGameScreen"); }
    bool IsMatchOver() const override { return m_match.IsMatchOver(); }
    bool HasTimeLimit() const override { return m_match.HasTimeLimit(); }
    void StartTurnClock() override {}
    void ResetTurnClocks() override {}
    void StopTurnClocks() override {}
    bool AskNamesSetting() const override { return false; }
    std::vector<int> HumanSeats() const override { return {}; }
    wxString SeatName(int seat) const override {
        return wxString::FromUTF8(m_match.SeatName(seat));
    }
    void SetSeatName(int seat, const wxString& name) override {
        m_match.SetSeatName(seat, name.utf8_string());
    }
    void StartNewMatch() override {
        m_match.SetTutorial(false);
        m_match.NewMatch();
    }
    void StartTutorial() override {}
    void QuitProgram() override {}

    bool SaveMatchTo(const std::string& path) override { return SaveMatchToPath(m_match, path); }
    bool LoadMatchFrom(const std::string& path) override {
        const bool tutorial = m_match.IsTutorial();
        m_match.SetTutorial(false);
        if (LoadMatchFromPath(m_match, path)) {
            return true;
        }
        m_match.SetTutorial(tutorial);
        return false;
    }

    std::vector<std::string> calls;

  private:
    Match& m_match;
};

// Plays the first placement the match allows for the seat on turn (declining an exchange
// offer first) and lets the match continue to the next seat; false when none is left.
inline bool PlayFirstMove(Match& match) {
    if (match.LastTurnEnd() == TurnEnd::ExchangeOffered) {
        match.AnswerExchange(false);
        match.Poll();
    }
    const Rack& rack = match.RackOf(match.CurrentSeat());
    for (int slot = 0; slot < rack.Capacity(); ++slot) {
        if (!rack.HasToken(slot) || !match.SelectRackSlot(slot)) {
            continue;
        }
        for (int field = 0; field < Board::kFieldCount; ++field) {
            for (int direction = 0; direction < kDirectionCount; ++direction) {
                if (match.CanPlaceToken(field, direction)) {
                    const bool placed = match.SubmitMove(field, direction);
                    match.Poll();
                    return placed;
                }
            }
        }
    }
    return false;
}

// The match as a saved game would hold it, without the undo counter that a load moves on.
inline SavedGameRecord StateOf(const Match& match) {
    SavedGameRecord record;
    match.Save(record);
    record.undoCounter = 0;
    return record;
}

// Runs a test inside a fresh temporary working folder.
using InTempFolder = testing::TempWorkingFolder;

}  // namespace hexalume::testing_support
