/*
 * Shows the program's options as check box groups and passes changes to the MenuHost. There are
 * two paths: the music and sound switches and the loudness arrows call the host at the click,
 * while the other groups only hold their state until Confirm() reads them through ChosenOptions().
 * The loudness displays are painted from the host's current options, not from a copy kept here, so
 * they follow each arrow click.
 */
#include "dialogs/SettingsDialog.h"

#include <wx/dc.h>

#include "dialogs/ImageProvider.h"
#include "dialogs/MenuHost.h"

namespace hexalume {

namespace {

const wxSize kCheckboxSize(19, 28);
const wxSize kArrowSize(15, 15);
const wxSize kPushSize(160, 50);
// Each display fits between its arrows: the left music arrow ends at 310 + 15 = 325, the display
// covers 326 to 360 and the right arrow starts at 362.
const wxPoint kMusicDisplay(326, 123);
const wxPoint kSoundDisplay(350, 217);

// Yes/no pairs list "on" first, so index 0 means the option is on.
int OnOff(bool on) {
    return on ? 0 : 1;
}

}  // namespace

const wxSize SettingsDialog::kLoudnessFrame(34, 23);

// Callers must allow for -1: a yes/no option compared with 0 then reads as off, and
// ChosenOptions() falls back to the first speed.
int SettingsDialog::Choice::Checked() const {
    for (size_t index = 0; index < members.size(); ++index) {
        if (members[index]->IsChecked()) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Unchecks all other members; an index outside the group leaves none checked.
void SettingsDialog::Choice::Check(int index) {
    for (size_t member = 0; member < members.size(); ++member) {
        if (static_cast<int>(member) == index) {
            members[member]->SetChecked();
        } else {
            members[member]->SetNormal();
        }
    }
}

SettingsDialog::SettingsDialog(wxWindow* parent, MenuHost& host, const wxBitmap& backdrop)
    : ImageDialog(parent, "SettingsDialog", "dlg_settings.png", backdrop),
      m_host(host),
      m_initial(host.CurrentOptions()) {
    m_loudness = ImageProvider::Get().Bitmap(ImageFolder::Buttons, "loudness.png");

    m_hideRacks = AddChoice({{191, 88}, {191, 118}}, OnOff(m_initial.hideRacks));
    m_music =
        AddChoice({{396, 88}, {396, 118}}, OnOff(m_initial.musicOn), [this](ButtonWindow* checked) {
            const bool on = checked == m_music.members[0];
            m_host.SetMusicOn(on);
            EnableArrows(true, on);
        });
    // This pair is not in on/off order: index 1 means that the computer waits for a click, so
    // OnOff() does not apply.
    m_computerMoves = AddChoice({{155, 182}, {155, 212}}, m_initial.computerWaitsForClick ? 1 : 0);
    m_sound = AddChoice({{407, 182}, {407, 212}}, OnOff(m_initial.effectsOn),
                        [this](ButtonWindow* checked) {
                            const bool on = checked == m_sound.members[0];
                            m_host.SetEffectsOn(on);
                            EnableArrows(false, on);
                        });
    // Designs count from 1 and members from 0: design 3 checks member 2, and ChosenOptions() adds
    // the 1 back.
    m_design = AddChoice({{192, 275}, {267, 275}, {340, 275}, {400, 275}},
                         DesignChoice(m_initial.design) - 1);
    m_speed = AddChoice({{113, 375}, {113, 405}, {113, 435}}, SpeedIndex(m_initial.speed));
    m_fullScreen = AddChoice({{325, 375}, {325, 405}}, OnOff(m_initial.fullScreen));
    m_askNames = AddChoice({{220, 498}, {331, 498}}, OnOff(m_initial.askNames));

    m_musicDown = AddArrow("scrollbar_left", {310, 126}, true, -kLoudnessStep);
    m_musicUp = AddArrow("scrollbar_right", {362, 126}, true, kLoudnessStep);
    m_soundDown = AddArrow("scrollbar_left", {334, 220}, false, -kLoudnessStep);
    m_soundUp = AddArrow("scrollbar_right", {386, 220}, false, kLoudnessStep);
    // The arrows exist only from here on, so their first state is set now; later the switch
    // actions above keep it in step.
    EnableArrows(true, m_initial.musicOn);
    EnableArrows(false, m_initial.effectsOn);

    AddButton("break", wxPoint(50, 554), kPushSize, [this] { Finish(wxID_CANCEL); });
    AddButton("ok2", wxPoint(316, 554), kPushSize, [this] { Confirm(); });
}

// The order of the offsets fixes the index of each box, and with it the value that Checked()
// stands for.
SettingsDialog::Choice SettingsDialog::AddChoice(const std::vector<wxPoint>& offsets, int checked,
                                                 ButtonSet::GroupAction onChecked) {
    Choice choice;
    for (const wxPoint& offset : offsets) {
        choice.members.push_back(
            new ButtonWindow(this, Origin() + offset, kCheckboxSize, "checkbox"));
    }
    Buttons().AddGroup(choice.members, std::move(onChecked));
    choice.Check(checked);
    return choice;
}

ButtonWindow* SettingsDialog::AddArrow(const char* buttonName, const wxPoint& offset, bool music,
                                       int step) {
    ButtonWindow* arrow = AddButton(buttonName, offset, kArrowSize, [this, music, step] {
        // The volume is read at each click rather than captured, so clicks add up: from 40, two
        // steps up ask for 50 and then 60.
        const GameOptions now = m_host.CurrentOptions();
        if (music) {
            m_host.ChangeMusicVolume(now.musicVolume + step);
        } else {
            m_host.ChangeEffectsVolume(now.effectsVolume + step);
        }
        RefreshRect(music ? MusicDisplay() : SoundDisplay(), false);
    });
    arrow->SetSilent(true);
    return arrow;
}

void SettingsDialog::EnableArrows(bool music, bool on) {
    for (ButtonWindow* arrow :
         music ? std::vector{m_musicDown, m_musicUp} : std::vector{m_soundDown, m_soundUp}) {
        // The arrow pointers are null until the constructor has built them, which happens after
        // the music and sound groups.
        if (arrow == nullptr) {
            continue;
        }
        if (on) {
            arrow->SetNormal();
        } else {
            arrow->SetDisabled();
        }
    }
}

wxRect SettingsDialog::MusicDisplay() const {
    return wxRect(Origin() + kMusicDisplay, kLoudnessFrame);
}

wxRect SettingsDialog::SoundDisplay() const {
    return wxRect(Origin() + kSoundDisplay, kLoudnessFrame);
}

void SettingsDialog::PaintOver(wxDC& dc) {
    DrawLoudnessDisplays(dc);
}

void SettingsDialog::DrawLoudnessDisplays(wxDC& dc) const {
    const GameOptions now = m_host.CurrentOptions();
    DrawLoudness(dc, MusicDisplay(), now.musicVolume);
    DrawLoudness(dc, SoundDisplay(), now.effectsVolume);
}

// The strip holds its frames one below the other, one for each loudness step. Volume 70 gives
// frame 7 at top 7 * 23 = 161, so the strip must be at least 184 high; 75 shows the same frame, as
// the division drops the rest.
void SettingsDialog::DrawLoudness(wxDC& dc, const wxRect& display, int volume) const {
    const int frame = volume / kLoudnessStep;
    const int top = frame * kLoudnessFrame.y;
    // A volume the strip has no frame for (or a missing strip) shows nothing.
    if (!m_loudness.IsOk() || frame < 0 || m_loudness.GetWidth() < kLoudnessFrame.x ||
        top + kLoudnessFrame.y > m_loudness.GetHeight()) {
        return;
    }
    const wxBitmap piece = m_loudness.GetSubBitmap(wxRect(wxPoint(0, top), kLoudnessFrame));
    dc.DrawBitmap(piece, display.GetPosition(), true);
}

// Starts from the host's options, so values without a group here, such as the two volumes, are
// carried over unchanged.
GameOptions SettingsDialog::ChosenOptions() const {
    GameOptions chosen = m_host.CurrentOptions();
    chosen.hideRacks = m_hideRacks.Checked() == 0;
    chosen.musicOn = m_music.Checked() == 0;
    chosen.computerWaitsForClick = m_computerMoves.Checked() == 1;
    chosen.effectsOn = m_sound.Checked() == 0;
    chosen.design = m_design.Checked() + 1;
    const int speed = m_speed.Checked();
    chosen.speed = kAnimationSpeeds[static_cast<size_t>(speed < 0 ? 0 : speed)];
    chosen.fullScreen = m_fullScreen.Checked() == 0;
    chosen.askNames = m_askNames.Checked() == 0;
    return chosen;
}

// Applies what the clicks have not already applied; the music and sound switches are therefore
// absent here. The options are copied first, so the comparisons below use the state before any
// change.
void SettingsDialog::Confirm() {
    const GameOptions before = m_host.CurrentOptions();
    const GameOptions chosen = ChosenOptions();
    // The rack options are applied to a match, so this step is skipped when the host returns none.
    if (Match* match = m_host.SetupMatch()) {
        ApplyRackOptions(*match, chosen.hideRacks, chosen.computerWaitsForClick, m_host);
    }
    // Both sides use the numbering that preselected the group, so an untouched design does not
    // call SetDesign().
    if (chosen.design != DesignChoice(before.design)) {
        m_host.SetDesign(chosen.design);
    }
    m_host.SetSpeed(chosen.speed);
    m_host.SetAskNames(chosen.askNames);
    if (chosen.fullScreen != before.fullScreen) {
        m_host.SetFullScreen(chosen.fullScreen);
    }
    Finish(wxID_OK);
}

}  // namespace hexalume
