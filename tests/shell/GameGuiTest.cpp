/*
 * Runs the real application object inside a test by doing by hand what the toolkit's main function
 * would do: start the toolkit, initialise the application and provide an event loop. That loop is
 * only made active here, and the helpers pump events until a condition holds. Launch builds this
 * state and TearDown takes it apart in reverse order. The accessors for menu, screen and match
 * dereference pointers, so they need a running game.
 */
#include "GameGuiTest.h"

#include <wx/app.h>
#include <wx/init.h>

#include "dialogs/MainMenu.h"
#include "screen/MainFrame.h"
#include "screen/ScreenMatch.h"
#include "shell/GameApp.h"
#include "shell/ShellFrame.h"

namespace hexalume::gametest {

namespace {

// Global rather than a member, because the test framework creates a new fixture object for each
// test.
bool g_toolkitUsed = false;

}  // namespace

void GameTest::SetUp() {
    // The generated data is read-only for the game: links are enough. The writable
    // folders are the game's own, empty at the start of every test.
    for (const char* data : {"Images", "Data", "Sfx", "Music"}) {
        std::filesystem::create_directory_symlink(std::filesystem::path(HEXALUME_GAME_DIR) / data,
                                                  Folder() / data);
    }
    for (const char* folder : {"Player", "Undo", "Highscores", "Saves"}) {
        std::filesystem::create_directory(Folder() / folder);
    }
}

void GameTest::StartGame(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"-nointro"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    Launch(all);
    // A failed ASSERT in Launch returns from Launch alone. Without this check, Menu() would go
    // through a null shell.
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(guitest::WaitUntilViewable(Menu()));
    ASSERT_TRUE(WaitForMenu());
    // A visible menu may still have locked buttons, so wait for each one.
    for (wxWindow* child : Menu().GetChildren()) {
        if (auto* button = dynamic_cast<ButtonWindow*>(child)) {
            ASSERT_TRUE(guitest::PumpUntil([button] { return !button->IsInputLocked(); }));
        }
    }
}

void GameTest::StartGameWithIntro() {
    Launch({});
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(Shell()->IntroRunning()) << "no movie in " << (Folder() / "Movie").string();
}

void GameTest::Launch(std::vector<std::string> arguments) {
    ASSERT_FALSE(g_toolkitUsed) << "one game per process: run each test on its own";
    g_toolkitUsed = true;
    m_arguments = {"hexalume"};
    m_arguments.insert(m_arguments.end(), arguments.begin(), arguments.end());
    // The pointers refer into the strings of m_arguments, so that vector must be complete by now
    // and stay unchanged afterwards.
    for (std::string& argument : m_arguments) {
        m_argv.push_back(argument.data());
    }
    m_argv.push_back(nullptr);
    m_argc = static_cast<int>(m_arguments.size());

    // The application object is the game's own (GameGuiMain.cpp).
    ASSERT_TRUE(wxEntryStart(m_argc, m_argv.data())) << "no X display?";
    // From here on TearDown has a toolkit to shut down, even if a later step fails.
    m_started = true;
    ASSERT_TRUE(wxTheApp->CallOnInit());
    m_loop = std::make_unique<wxGUIEventLoop>();
    m_activeLoop = std::make_unique<wxEventLoopActivator>(m_loop.get());
    guitest::InstallHarness();
    m_pointer = std::make_unique<guitest::Pointer>();

    ASSERT_NE(Shell(), nullptr);
}

void GameTest::TearDown() {
    if (!m_started) {
        return;
    }
    // Quitting finishes through events, so the loop must still be active while the window goes.
    if (Shell() != nullptr) {
        App().QuitProgram();
        EXPECT_TRUE(guitest::PumpUntil([this] { return Shell() == nullptr; }));
    }
    // The activator holds a plain pointer to the loop and must go before it; both must go before
    // the toolkit is cleaned up.
    m_pointer.reset();
    m_activeLoop.reset();
    m_loop.reset();
    wxTheApp->OnExit();
    wxEntryCleanup();
}

GameApp& GameTest::App() const {
    return wxGetApp();
}

ShellFrame* GameTest::Shell() const {
    return App().Shell();
}

MainMenu& GameTest::Menu() const {
    return *Shell()->Menu();
}

MainFrame& GameTest::Screen() const {
    return *Shell()->GameScreen();
}

ScreenMatch& GameTest::Match() const {
    return *App().GetMatch();
}

void GameTest::ClickMenu(const wxString& buttonName) {
    ButtonWindow* button = Menu().Button(buttonName);
    ASSERT_NE(button, nullptr) << buttonName;
    ClickButton(*button);
}

void GameTest::ClickButton(ButtonWindow& button) {
    ASSERT_TRUE(guitest::PumpUntil([&button] { return !button.IsInputLocked(); }));
    Pointer().ClickAt(button, wxPoint(button.GetSize().x / 2, button.GetSize().y / 2));
}

bool GameTest::WaitForGameScreen() {
    // Both conditions are needed, as the two windows may overlap for a moment during the switch.
    return guitest::PumpUntil([this] { return Screen().IsShown() && !Menu().IsShown(); });
}

bool GameTest::WaitForMenu() {
    return guitest::PumpUntil([this] { return Menu().IsShown() && !Screen().IsShown(); });
}

bool GameTest::StartMatchFromMenu() {
    guitest::ModalDriver names;
    // Queued before the click, because the click opens a modal dialog that needs an answer before
    // the test can go on.
    names.Add(guitest::steps::ClickButton("ok"));
    ClickMenu("mainmenu_newgame");
    return names.Finished() && WaitForGameScreen() &&
           guitest::PumpUntil([this] { return !Screen().IsBoardBusy(); });
}

}  // namespace hexalume::gametest
