/*
 * Checks how SettingsDialog reads the options of m_host and m_match, and when it writes them back.
 * Music and loudness act at once, so break does not undo them; the other choices wait for ok2. The
 * tests read the dialog's groups by member index and compare the calls recorded in m_host,
 * including their order. Two of them open the dialog from MainMenu with queued ModalDriver steps,
 * the others build it directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "SetupDialogsGuiSupport.h"
#include "dialogs/MainMenu.h"
#include "dialogs/SettingsDialog.h"

namespace hexalume {
namespace {

using guitest::ModalDriver;
using setuptest::SetupDialogTest;
using Calls = std::vector<std::string>;

using SettingsDialogTest = SetupDialogTest;

// The dialog is never shown here, so the constructor alone must fill in the groups. In the on/off
// groups member 0 means on and member 1 off, which is why music off reads as 1. Music off also
// disables both of its arrows, while those for sound do not depend on it.
TEST_F(SettingsDialogTest, InitialStateShowsTheCurrentOptions) {
    m_host.options.musicOn = false;
    m_host.options.design = 0;
    m_host.options.speed = 80;
    m_host.options.askNames = false;
    m_match.SetComputerWaitsForClick(true);
    SettingsDialog dialog(m_frame, m_host);
    EXPECT_EQ(dialog.Music().Checked(), 1);
    EXPECT_EQ(dialog.Sound().Checked(), 0);
    EXPECT_FALSE(dialog.MusicDown()->IsButtonEnabled());
    EXPECT_FALSE(dialog.MusicUp()->IsButtonEnabled());
    EXPECT_TRUE(dialog.SoundUp()->IsButtonEnabled());
    EXPECT_EQ(dialog.Design().Checked(), 0) << "design 0 means 1";
    EXPECT_EQ(dialog.Speed().Checked(), 1);
    EXPECT_EQ(dialog.AskNames().Checked(), 1);
    EXPECT_EQ(dialog.HideRacks().Checked(), 1);
    EXPECT_EQ(dialog.ComputerMoves().Checked(), 1);
    EXPECT_EQ(dialog.FullScreen().Checked(), 1);
    EXPECT_EQ(dialog.ChosenOptions().speed, 80);
}

TEST_F(SettingsDialogTest, MusicSwitchedOffStaysOffAfterBreak) {
    MainMenu* menu = new MainMenu(m_frame, m_host);
    ASSERT_TRUE(guitest::WaitUntilViewable(*menu));
    ModalDriver driver;
    driver.Add([this](wxDialog& opened) {
        auto& dialog = dynamic_cast<SettingsDialog&>(opened);
        // Member 1 is "off". The host is checked while the dialog is still open, which shows that
        // the switch does not wait for a button.
        Click(dialog.Music().members[1]);
        EXPECT_EQ(dialog.Music().Checked(), 1);
        EXPECT_FALSE(dialog.MusicUp()->IsButtonEnabled());
        EXPECT_FALSE(m_host.options.musicOn) << "music switches at once";
        Click(dialog.Design().members[2]);
        return true;
    });
    driver.Add(guitest::steps::ClickButton("break"));
    Click(menu->Button("mainmenu_options"));
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(driver.Seen(), std::vector<wxString>{"SettingsDialog"});
    EXPECT_FALSE(m_host.options.musicOn);
    // One call in total: the music switch. The click on the third design was dropped by break.
    EXPECT_EQ(m_host.calls, Calls{"SetMusicOn 0"}) << "the design waits for ok2";
}

// The rows build on each other, starting from 60 and 20. An arrow changes only its own volume, and
// 10 is the lowest step: another click down leaves it at 10.
TEST_F(SettingsDialogTest, LoudnessArrowsMoveInStepsOfTen) {
    m_host.options.musicVolume = 60;
    m_host.options.effectsVolume = 20;
    SettingsDialog dialog(m_frame, m_host);
    ShowModeless(dialog);
    const struct {
        const char* what;
        ButtonWindow* arrow;
        int music;
        int effects;
    } clicks[] = {
        {"music up", dialog.MusicUp(), 70, 20},
        {"music up", dialog.MusicUp(), 80, 20},
        {"music down", dialog.MusicDown(), 70, 20},
        {"sound down", dialog.SoundDown(), 70, 10},
        {"sound down at 10", dialog.SoundDown(), 70, 10},
        {"sound up", dialog.SoundUp(), 70, 20},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.what);
        Click(click.arrow);
        EXPECT_EQ(m_host.options.musicVolume, click.music);
        EXPECT_EQ(m_host.options.effectsVolume, click.effects);
    }
    EXPECT_TRUE(m_host.effects.empty()) << "the arrows are silent";

    // The display shows frame volume / 10 of the strip, whose frames are tinted by index.
    wxBitmap painted(dialog.GetClientSize(), 24);
    {
        // The DC lives in its own scope so that the bitmap is free again when it is converted
        // below.
        wxMemoryDC dc(painted);
        dialog.DrawLoudnessDisplays(dc);
    }
    const wxImage strip = wxImage(m_images.Root() + "/Buttons/loudness.png");
    ASSERT_TRUE(strip.IsOk());
    const wxImage shown = painted.ConvertToImage();
    for (const auto& [rect, volume] :
         {std::pair{dialog.MusicDisplay(), 70}, std::pair{dialog.SoundDisplay(), 20}}) {
        const wxPoint centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
        // Frames are 23 pixels high and 11 reaches the middle row: volume 70 is frame 7 at y =
        // 172, volume 20 is frame 2 at y = 57. The colour there tells which frame was painted.
        const int y = volume / 10 * 23 + 11;
        EXPECT_EQ(shown.GetRed(centre.x, centre.y), strip.GetRed(17, y)) << volume;
        EXPECT_EQ(shown.GetGreen(centre.x, centre.y), strip.GetGreen(17, y)) << volume;
    }
    dialog.Hide();
}

TEST_F(SettingsDialogTest, OkAppliesTheRestAndTheTimeLimitRules) {
    // The round without a time limit comes first and leaves covered racks and waiting for a click
    // switched on, so the second round shows that a time limit switches both off even though the
    // same members are clicked.
    for (const int timeLimit : {0, 2}) {
        SCOPED_TRACE(timeLimit);
        SetSeats({0, 1}, {"Ann", "Computer 1"});
        m_match.SetTimeLimit(2, timeLimit);
        m_host.calls.clear();
        MainMenu* menu = new MainMenu(m_frame, m_host);
        ASSERT_TRUE(guitest::WaitUntilViewable(*menu));
        ModalDriver driver;
        driver.Add([this](wxDialog& opened) {
            auto& dialog = dynamic_cast<SettingsDialog&>(opened);
            Click(dialog.HideRacks().members[0]);
            Click(dialog.ComputerMoves().members[1]);
            Click(dialog.Design().members[2]);
            Click(dialog.Speed().members[2]);
            Click(dialog.FullScreen().members[0]);
            Click(dialog.AskNames().members[1]);
            return true;
        });
        driver.Add(guitest::steps::ClickButton("ok2"));
        Click(menu->Button("mainmenu_options"));
        ASSERT_TRUE(driver.Finished());
        // Member indexes turn into values: design member 2 is design 3, speed member 2 is 30, and
        // member 0 of full screen is on. The list is in the order ok2 applies them, not the order
        // of the clicks.
        Calls expected{"SetDesign 3", "SetSpeed 30", "SetAskNames 0", "SetFullScreen 1"};
        if (timeLimit > 0) {
            // With a time limit this call has to come before all the others.
            expected.insert(expected.begin(), "HideNextPlayerButtons");
        }
        EXPECT_EQ(m_host.calls, expected);
        EXPECT_EQ(m_match.HideRacks(), timeLimit == 0);
        EXPECT_EQ(m_match.ComputerWaitsForClick(), timeLimit == 0);
        // The next round puts a new menu into the same m_frame, so this one is destroyed and
        // pending events are handled first.
        menu->Destroy();
        guitest::PumpPending();
    }
}

}  // namespace
}  // namespace hexalume
