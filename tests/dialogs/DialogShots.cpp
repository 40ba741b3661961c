/*
 * Opens the dialogs one after another over the main menu and saves a picture of the whole screen
 * for each. A match, its host and the menu screen are set up first; a scripted driver then acts
 * inside each modal loop, waits for the dialog to settle, captures it and closes it. The pictures
 * come from a folder named in the environment, so the shared image provider is redirected for the
 * run and put back afterwards. The match-end dialogs are fed hand-made facts instead of a played
 * match.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "GuiTest.h"
#include "MenuOnScreen.h"
#include "RealMatchHost.h"
#include "dialogs/ExchangeDialog.h"
#include "dialogs/HighscoreDialog.h"
#include "dialogs/ImageProvider.h"
#include "dialogs/LoadSaveDialog.h"
#include "dialogs/MainMenu.h"
#include "dialogs/MatchEndDialog.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/PlayerDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/TextField.h"
#include "rules/Highscores.h"
#include "rules/files/HighscoreFiles.h"

namespace hexalume {
namespace {

using guitest::ModalDriver;
using testing_support::RealMatchHost;

// The backdrop is made from the menu at the size of the display, and a fresh one is made for each
// dialog.
wxBitmap Dark(const MainMenu& menu) {
    return MakeDarkBackdrop(menu, wxGetDisplaySize());
}

// A tool, not a test (scripts/screenshots runs it): captures the dialogs with the real
// pictures, as a player sees them. HEXALUME_IMAGE_ROOT names the game folder's "Images/",
// HEXALUME_SCREENSHOT_DIR the folder the pictures go to.
class DialogShots : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* root = std::getenv("HEXALUME_IMAGE_ROOT");
        const char* folder = std::getenv("HEXALUME_SCREENSHOT_DIR");
        // A failed assertion leaves SetUp here, before the image provider is touched and while
        // m_folder is still empty; TearDown relies on both.
        ASSERT_TRUE(root != nullptr && folder != nullptr)
            << "set HEXALUME_IMAGE_ROOT and HEXALUME_SCREENSHOT_DIR";
        m_previousRoot = ImageProvider::Get().Root();
        ImageProvider::Get().SetRoot(root);
        // The cache is emptied along with the change of root, so that pictures loaded from the
        // earlier folder are not used again under the same names.
        ImageProvider::Get().ClearCache();
        m_folder = folder;
        m_match.AddSeat();
        m_match.AddSeat();
        // The second seat gets a kind other than the first one's, before the match starts.
        m_match.SetSeatKind(1, 2);
        m_match.NewMatch();
        ASSERT_TRUE(m_screen.Show(m_host));
    }

    void TearDown() override {
        // TearDown runs even when SetUp failed. An empty folder name means that the root was not
        // replaced, and restoring it would then set an empty one.
        if (!m_folder.empty()) {
            ImageProvider::Get().SetRoot(m_previousRoot);
            ImageProvider::Get().ClearCache();
        }
    }

    // The whole X screen into <folder>/<name>; the arguments go to the tool as a list.
    bool Capture(const std::string& name) const {
        const std::string path = m_folder + "/" + name;
        // The path is one entry of its own, so blanks in the folder name need no quoting. The list
        // has to end with a null pointer.
        const char* argv[] = {"import", "-silent", "-window", "root", path.c_str(), nullptr};
        // Waits for the tool without handling events, so the dialog cannot change while it is
        // being captured. A synchronous call returns the exit code, and 0 means success.
        return wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NOEVENTS) == 0;
    }

    // A step that lets the dialog settle (button locks end, paints are done) and captures it.
    ModalDriver::Step Shoot(const std::string& name) {
        // The name is captured by value because the step runs later, when the argument of Shoot is
        // gone.
        return [this, name](wxDialog& dialog) {
            dialog.Refresh();
            wxStopWatch watch;
            // Events are handled during the wait, so repaints and timers go on; 400 ms is the
            // pause aimed at and 1000 ms the upper limit.
            guitest::PumpUntil([&watch] { return watch.Time() > 400; }, 1000);
            // A failed capture is only recorded: the steps after this one must still run, or the
            // dialog would stay open and ShowModal would not return.
            EXPECT_TRUE(Capture(name)) << name;
            return true;
        };
    }

    static bool Close(wxDialog& dialog) {
        // The cast is unchecked, so this step is only for dialogs derived from ImageDialog.
        static_cast<ImageDialog&>(dialog).Dismiss();
        return true;
    }

    // The steps are queued before ShowModal, which blocks until the last of them closes the
    // dialog.
    void Run(wxDialog& dialog, const std::string& name) {
        ModalDriver driver;
        driver.Add(Shoot(name));
        driver.Add(Close);
        dialog.ShowModal();
        EXPECT_TRUE(driver.Finished()) << name;
    }

    // Members are destroyed from the last to the first: the screen goes before the host it shows,
    // the host before the match it refers to, and the temporary folder after them.
    testing_support::InTempFolder m_temp;
    Match m_match{7};
    RealMatchHost m_host{m_match};
    testing_support::MenuOnScreen m_screen;
    std::string m_folder;
    wxString m_previousRoot;
};

TEST_F(DialogShots, MenuDialogs) {
    MainMenu& menu = *m_screen.menu;
    {
        MessageDialog dialog(&menu, MessageKind::Exit, "MainMenuMessageDialog", Dark(menu));
        Run(dialog, "dialog_exit.png");
    }
    {
        LoadSaveDialog dialog(&menu, LoadSaveDialog::Mode::Save, m_host, Dark(menu));
        Run(dialog, "dialog_save.png");
    }
    {
        LoadSaveDialog dialog(&menu, LoadSaveDialog::Mode::Save, m_host, Dark(menu));
        ModalDriver driver;
        driver.Add([](wxDialog& shown) {
            // A name that would lead out of the folder. The dialog has to stay open after the
            // click on "save", since the next step captures it there.
            static_cast<LoadSaveDialog&>(shown).Field()->SetValue("../evening");
            return true;
        });
        driver.Add(guitest::steps::ClickButton("save"));
        driver.Add(Shoot("dialog_save_refused.png"));
        driver.Add(Close);
        dialog.ShowModal();
        EXPECT_TRUE(driver.Finished());
    }
    {
        // Written before the dialog opens, to the list for two seats, mode 0, no network and no
        // time limit, which the click on the two-player button then shows.
        ASSERT_TRUE(AppendHighscores(
            HighscoreFileName(2, 0, false, 0),
            {MakeHighscoreRecord("Anna", {7, 9, 12, 18, 18, 15}, {0, 0, 0, 1, 1, 0}),
             MakeHighscoreRecord("Computer 1", {5, 8, 9, 11, 14, 16}, {0, 0, 0, 0, 0, 0})}));
        HighscoreDialog dialog(&menu, Dark(menu));
        ModalDriver driver;
        driver.Add(guitest::steps::ClickButton("highscore_2player"));
        // The pointer on the first row's scores, long enough for their tooltip to show.
        driver.Add([](wxDialog& shown) {
            guitest::Pointer().MoveTo(*static_cast<HighscoreDialog&>(shown).Table(),
                                      wxPoint(300, 8));
            wxStopWatch watch;
            guitest::PumpUntil([&watch] { return watch.Time() > 1500; }, 2000);
            return true;
        });
        driver.Add(Shoot("dialog_highscore.png"));
        driver.Add(Close);
        dialog.ShowModal();
        EXPECT_TRUE(driver.Finished());
    }
    {
        ExchangeDialog dialog(&menu, Dark(menu));
        Run(dialog, "dialog_exchange.png");
    }
    {
        SettingsDialog dialog(&menu, m_host, Dark(menu));
        Run(dialog, "dialog_settings.png");
    }
    {
        // Every kind of seat, the strongest level's four pips among them, and a time
        // limit told in words.
        m_match.AddSeat();
        m_match.AddSeat();
        m_match.SetSeatKind(2, 4);
        m_match.SetSeatKind(3, 3);
        // Comes after the two seats are added, because the limit is stored for a given number of
        // seats, here four.
        m_match.SetTimeLimit(m_match.SeatCount(), 1);
        PlayerDialog dialog(&menu, m_match, Dark(menu));
        Run(dialog, "dialog_setup.png");
    }
}

TEST_F(DialogShots, MatchEndDialogs) {
    MainMenu& menu = *m_screen.menu;
    // The lists run in parallel, one entry per seat. The ranks are given by hand and must fit the
    // scores, compared from the lowest up: Anna's lowest is 7 and the computer's 9, so Anna is
    // second.
    MatchEndFacts facts;
    facts.ranks = {2, 1};
    facts.human = {true, false};
    facts.names = {"Anna", "Computer 1"};
    facts.scores = {{7, 9, 12, 18, 18, 15}, {9, 10, 12, 11, 14, 16}};
    facts.end = {MatchEndReason::NoRoom, 0};
    {
        MatchEndDialog dialog(&menu, ComputeMatchEndResult(facts), Dark(menu));
        Run(dialog, "matchend_plain.png");
    }
    // Early in a timed match the scores are low and alike: every one of them decides.
    MatchEndFacts early;
    early.ranks = {2, 1};
    early.human = {true, false};
    early.names = {"Maximilian", "Computer 1"};
    // Sorted, the two differ only in the sixth score, 3 against 4, so the comparison has to go
    // through to the end.
    early.scores = {{0, 1, 1, 2, 2, 3}, {0, 1, 1, 2, 2, 4}};
    early.timeLimitOn = true;
    early.endedByTime = true;
    early.outOfTime = {true, false};
    early.end = {MatchEndReason::Time, 0};
    {
        MatchEndDialog dialog(&menu, ComputeMatchEndResult(early), Dark(menu));
        Run(dialog, "matchend_timeout.png");
    }
    MatchEndFacts tie;
    tie.ranks = {1, 1, 3};
    tie.human = {true, true, false};
    tie.names = {"Alexandrin", "Bartholome", "Computer 1"};
    // The first two hold the same six scores in different colours and share rank 1. The third has
    // 8 where they have a second 9 and comes next, with rank 3 because rank 2 is used up by the
    // tie.
    tie.scores = {{3, 5, 6, 6, 9, 9}, {5, 3, 6, 9, 6, 9}, {3, 5, 6, 6, 9, 8}};
    tie.end = {MatchEndReason::NoRoom, 1};
    {
        MatchEndDialog dialog(&menu, ComputeMatchEndResult(tie), Dark(menu));
        Run(dialog, "matchend_tie.png");
    }
    // Reuses the first facts, so what is not set again carries over; endedByTime stays false
    // although a time limit is on. Seats 0 and 2 are partners, as are 1 and 3: partners have the
    // same rank and scores. Both teams have 17 as their lowest score, and the next one, 20 against
    // 17, decides.
    facts.team = true;
    facts.ranks = {1, 3, 1, 3};
    facts.human = {true, false, false, false};
    facts.names = {"Anna", "Computer 1", "Computer 2", "Computer 3"};
    facts.scores = {{20, 21, 17, 25, 22, 30},
                    {17, 19, 24, 20, 17, 26},
                    {20, 21, 17, 25, 22, 30},
                    {17, 19, 24, 20, 17, 26}};
    facts.timeLimitOn = true;
    facts.outOfTime = {true, false, false, false};
    facts.end = {MatchEndReason::AllColours, 2};
    {
        MatchEndDialog dialog(&menu, ComputeMatchEndResult(facts), Dark(menu));
        Run(dialog, "matchend_team.png");
    }
    MatchEndFacts solo;
    solo.solo = true;
    solo.ranks = {1};
    solo.human = {true};
    solo.names = {"Anna"};
    // A solo result uses this list of its own; the list of scores per seat stays empty.
    solo.soloScores = {36, 21, 8, 30, 17, 36};
    solo.end = {MatchEndReason::NoRoom, 0};
    {
        MatchEndDialog dialog(&menu, ComputeMatchEndResult(solo), Dark(menu));
        Run(dialog, "matchend_solo.png");
    }
}

}  // namespace
}  // namespace hexalume
