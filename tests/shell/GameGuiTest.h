#pragma once

// The game's own application object under Xvfb, started as the program starts it, in a
// fresh game folder whose data folders link to the generated ones, and driven by simulated
// input. The toolkit starts once per process: each test runs in a process of its own
// (CTest runs every case so; see CMakeLists.txt).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/evtloop.h>

#include "GuiTest.h"
#include "dialogs/ButtonWindow.h"
#include "support/TempFolder.h"

namespace hexalume {

class GameApp;
class MainFrame;
class MainMenu;
class ScreenMatch;
class ShellFrame;

namespace gametest {

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    // Ends a game still running with the quit sequence, then the toolkit.
    void TearDown() override;

    // Files the game finds at start, relative to the game folder.
    const std::filesystem::path& Folder() const { return m_folder.Path(); }

    // Starts the program with "-nointro" and these arguments; returns with the main menu
    // shown and its buttons taking input.
    void StartGame(const std::vector<std::string>& arguments = {});
    // Starts the program with its intro, from the movies in the folder's "Movie/"; returns
    // once the first movie plays.
    void StartGameWithIntro();

    GameApp& App() const;
    // nullptr once the top-level window is gone.
    ShellFrame* Shell() const;
    MainMenu& Menu() const;
    MainFrame& Screen() const;
    ScreenMatch& Match() const;

    // Clicks the middle of a main menu button (once it takes input).
    void ClickMenu(const wxString& buttonName);
    // Clicks the middle of a button of a window.
    void ClickButton(ButtonWindow& button);
    // Waits until the game screen or the main menu is the one shown.
    bool WaitForGameScreen();
    bool WaitForMenu();
    // "New game" from the menu with the settings' seats (one person, one computer):
    // confirms the person's name dialog and waits for the game screen with its board at
    // rest. False when any of that did not happen.
    bool StartMatchFromMenu();
    // The simulated pointer (it needs the toolkit: there is one once the game runs).
    guitest::Pointer& Pointer() const { return *m_pointer; }

  private:
    void Launch(std::vector<std::string> arguments);

    testing::TempWorkingFolder m_folder;
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
    int m_argc = 0;
    bool m_started = false;
    std::unique_ptr<wxGUIEventLoop> m_loop;
    std::unique_ptr<wxEventLoopActivator> m_activeLoop;
    std::unique_ptr<guitest::Pointer> m_pointer;
};

}  // namespace gametest
}  // namespace hexalume
