/*
 * Gives the tests of the setup dialogs a recording menu host and a fixture that builds the world
 * those dialogs need. The host forwards seat names, match state and restarts to a real match, and
 * notes the other requests as strings or sound codes that a test compares afterwards. The fixture
 * moves into a temporary folder, writes the pictures, registers the host and opens a frame, and
 * takes these down in an order that matters. A test sets the seats first, then shows the dialog
 * without a modal loop, then clicks its buttons.
 */
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "GuiTest.h"
#include "dialogs/ButtonWindow.h"
#include "dialogs/MenuHost.h"
#include "rules/Match.h"
#include "rules/files/FileMatchStorage.h"

namespace hexalume::setuptest {

// A menu host over a real match, recording what the dialogs ask of the shell.
class RecordingHost : public MenuHost {
  public:
    // Holds a reference, so the match has to outlive the host.
    explicit RecordingHost(Match& match) : m_match(match) {}

    void PlayEffect(int soundCode) override { effects.push_back(soundCode); }
    void SetPointer(bool) override {}
    void ShowGameScreen() override { calls.push_back("ShowGameScreen"); }
    bool IsMatchOver() const override { return m_match.IsMatchOver(); }
    bool HasTimeLimit() const override { return m_match.HasTimeLimit(); }
    void StartTurnClock() override {}
    void ResetTurnClocks() override { calls.push_back("ResetTurnClocks"); }
    void StopTurnClocks() override { calls.push_back("StopTurnClocks"); }
    bool AskNamesSetting() const override { return false; }
    std::vector<int> HumanSeats() const override { return {}; }
    wxString SeatName(int seat) const override { return m_match.SeatName(seat); }
    void SetSeatName(int seat, const wxString& name) override {
        // The match takes names as std::string, so the wxString is passed on as UTF-8 and keeps
        // letters outside ASCII.
        m_match.SetSeatName(seat, name.utf8_string());
    }
    void StartNewMatch() override {
        calls.push_back("StartNewMatch");
        m_match.NewMatch();
    }
    void StartTutorial() override {}
    void QuitProgram() override {}

    Match* SetupMatch() override { return &m_match; }
    void SeatsChanged() override { calls.push_back("SeatsChanged"); }
    // Starts from the stored options, then takes the two rack flags from the match, because the
    // match can change them itself: applying a time limit, for instance, switches both off.
    GameOptions CurrentOptions() const override {
        GameOptions now = options;
        now.hideRacks = m_match.HideRacks();
        now.computerWaitsForClick = m_match.ComputerWaitsForClick();
        return now;
    }
    // Stored as well as recorded, so a later CurrentOptions() reports the new state.
    void SetMusicOn(bool on) override {
        options.musicOn = on;
        calls.push_back(on ? "SetMusicOn 1" : "SetMusicOn 0");
    }
    void SetEffectsOn(bool on) override {
        options.effectsOn = on;
        calls.push_back(on ? "SetEffectsOn 1" : "SetEffectsOn 0");
    }
    // Keeps the volume within 10 to 100, so 0 becomes 10 and 130 becomes 100. The result shows in
    // options and leaves no entry in calls.
    void ChangeMusicVolume(int volume) override {
        options.musicVolume = std::clamp(volume, 10, 100);
    }
    void ChangeEffectsVolume(int volume) override {
        options.effectsVolume = std::clamp(volume, 10, 100);
    }
    // Recorded but not stored: after this call CurrentOptions() still returns the earlier design.
    // The same holds for speed, name asking and full screen below.
    void SetDesign(int design) override { calls.push_back("SetDesign " + std::to_string(design)); }
    void SetSpeed(int speed) override { calls.push_back("SetSpeed " + std::to_string(speed)); }
    void SetAskNames(bool on) override { calls.push_back(on ? "SetAskNames 1" : "SetAskNames 0"); }
    void SetFullScreen(bool on) override {
        calls.push_back(on ? "SetFullScreen 1" : "SetFullScreen 0");
    }
    void HideNextPlayerButtons(RackGroup) override { calls.push_back("HideNextPlayerButtons"); }
    void EnableRackOnTurn() override { calls.push_back("EnableRackOnTurn"); }

    GameOptions options;
    // Requests in the order they came in, arguments included, so a test can check the sequence as
    // well as the content.
    std::vector<std::string> calls;
    std::vector<int> effects;

  private:
    Match& m_match;
};

// Runs the test in a fresh folder (the match writes last-player names and profiles) with
// the pictures and strips of both dialogs, a frame to open them from and a real match.
class SetupDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Read before the folder changes, since TearDown() has to return here.
        m_previous = std::filesystem::current_path();
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the path, so leftovers are removed first.
        m_folder = std::filesystem::temp_directory_path() /
                   ("hexalume-setup-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        std::filesystem::current_path(m_folder);
        m_match.SetStorage(std::make_unique<FileMatchStorage>());

        for (const char* name :
             {"icon_human", "icon_ai", "icon_noplayer", "icon_ailevel1", "icon_ailevel2",
              "icon_ailevel3", "icon_ailevel4", "icon_timelimit_0", "icon_timelimit_1",
              "icon_timelimit_2", "icon_timelimit_3"}) {
            m_images.WriteStrip(name, 39, 135, 3, false);
        }
        m_images.WriteStrip("checkbox", 19, 112, 4, false);
        m_images.WriteStrip("ok2", 160, 250, 5, false);
        m_images.WriteStrip("break", 160, 250, 5, false);
        m_images.WriteStrip("scrollbar_left", 15, 75, 5, false);
        m_images.WriteStrip("scrollbar_right", 15, 75, 5, false);
        m_images.WriteStrip("loudness", 34, 253, 11, false);
        m_images.WriteMenuSet();
        m_images.WriteBackground("dlg_player.png", 624, 624, wxColour(70, 60, 50));
        m_images.WriteBackground("dlg_settings.png", 526, 624, wxColour(50, 60, 70));

        // Registered before a test can open a dialog, and taken back first in TearDown(), so no
        // widget reaches the host while the frame goes away.
        SetWidgetHost(&m_host);
        m_frame = new wxFrame(nullptr, wxID_ANY, "setup", wxPoint(0, 0), wxSize(1024, 768),
                              wxBORDER_NONE);
        m_frame->Show();
    }

    void TearDown() override {
        SetWidgetHost(nullptr);
        // wxWidgets deletes a top-level window later, from its pending list, so events are pumped
        // once more to let that happen inside this test.
        m_frame->Destroy();
        guitest::PumpPending();
        m_match.SetStorage(nullptr);
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed clean-up does not fail the
        // test.
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Seats of the match before the dialog opens: 0 human, 1..3 computer level.
    void SetSeats(const std::vector<int>& kinds, const std::vector<std::string>& names) {
        // Old seats go first so that the new ones are numbered from 0 and match the indices used
        // below. names needs at least as many entries as kinds.
        m_match.RemoveAllSeats();
        for (size_t seat = 0; seat < kinds.size(); ++seat) {
            m_match.AddSeat();
            m_match.SetSeatKind(static_cast<int>(seat), kinds[seat]);
            m_match.SetSeatName(static_cast<int>(seat), names[seat]);
        }
    }

    // Shows a dialog without a modal loop and waits until every button takes input.
    void ShowModeless(wxDialog& dialog) {
        // A fatal assertion in here ends this helper but not the calling test, which has to check
        // for the failure itself if it must stop.
        dialog.Show();
        ASSERT_TRUE(guitest::WaitUntilViewable(dialog));
        for (wxWindow* child : dialog.GetChildren()) {
            if (auto* button = dynamic_cast<ButtonWindow*>(child)) {
                ASSERT_TRUE(guitest::PumpUntil([button] { return !button->IsInputLocked(); }));
            }
        }
    }

    void Click(ButtonWindow* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(guitest::PumpUntil([button] { return !button->IsInputLocked(); }));
        // Aims at the middle of the button: one of 160 by 50 pixels is clicked at 80, 25.
        m_pointer.ClickAt(*button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    }

    guitest::TestImages m_images;
    // Declared before m_host, which binds to it: members are built in this order and destroyed in
    // reverse.
    Match m_match{11};
    RecordingHost m_host{m_match};
    wxFrame* m_frame = nullptr;
    guitest::Pointer m_pointer;

  private:
    std::filesystem::path m_previous;
    std::filesystem::path m_folder;
};

}  // namespace hexalume::setuptest
