#pragma once

#include <vector>

#include "dialogs/ImageDialog.h"
#include "dialogs/SetupLogic.h"

namespace hexalume {

class MenuHost;

// The settings dialog: check box groups for every option and loudness arrows. Music and
// sound switches and the loudness take effect at once and stay even on "break"; the rest
// is applied by "ok2".
class SettingsDialog : public ImageDialog {
  public:
    static constexpr int kLoudnessStep = 10;
    static const wxSize kLoudnessFrame;

    SettingsDialog(wxWindow* parent, MenuHost& host, const wxBitmap& backdrop = wxNullBitmap);

    // A group of check boxes of which one is checked; members in the order of its values.
    struct Choice {
        std::vector<ButtonWindow*> members;
        // The checked member's index, or -1.
        int Checked() const;
        void Check(int index);
    };

    const Choice& HideRacks() const { return m_hideRacks; }
    const Choice& Music() const { return m_music; }
    const Choice& ComputerMoves() const { return m_computerMoves; }
    const Choice& Sound() const { return m_sound; }
    const Choice& Design() const { return m_design; }
    const Choice& Speed() const { return m_speed; }
    const Choice& FullScreen() const { return m_fullScreen; }
    const Choice& AskNames() const { return m_askNames; }
    ButtonWindow* MusicDown() const { return m_musicDown; }
    ButtonWindow* MusicUp() const { return m_musicUp; }
    ButtonWindow* SoundDown() const { return m_soundDown; }
    ButtonWindow* SoundUp() const { return m_soundUp; }
    // Where the loudness displays are drawn, in dialog coordinates.
    wxRect MusicDisplay() const;
    wxRect SoundDisplay() const;

    // Both loudness displays as every paint draws them.
    void DrawLoudnessDisplays(wxDC& dc) const;

    // The options the dialog's groups show now.
    GameOptions ChosenOptions() const;

  protected:
    void PaintOver(wxDC& dc) override;

  private:
    Choice AddChoice(const std::vector<wxPoint>& offsets, int checked,
                     ButtonSet::GroupAction onChecked = {});
    ButtonWindow* AddArrow(const char* buttonName, const wxPoint& offset, bool music, int step);
    void EnableArrows(bool music, bool on);
    void DrawLoudness(wxDC& dc, const wxRect& display, int volume) const;
    void Confirm();

    MenuHost& m_host;
    GameOptions m_initial;
    Choice m_hideRacks;
    Choice m_music;
    Choice m_computerMoves;
    Choice m_sound;
    Choice m_design;
    Choice m_speed;
    Choice m_fullScreen;
    Choice m_askNames;
    ButtonWindow* m_musicDown = nullptr;
    ButtonWindow* m_musicUp = nullptr;
    ButtonWindow* m_soundDown = nullptr;
    ButtonWindow* m_soundUp = nullptr;
    wxBitmap m_loudness;
};

}  // namespace hexalume
