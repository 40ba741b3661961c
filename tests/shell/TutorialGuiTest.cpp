// The tutorial as a learner meets it: the real program (its application object, main
// menu and game screen) with the generated pictures, driven by mouse only through the
// X server. The program runs in a fresh working folder that links to the game folder's
// data; every test starts and ends at the main menu.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "dialogs/LoadSaveDialog.h"
#include "dialogs/MainMenu.h"
#include "dialogs/SetupLogic.h"
#include "rules/Match.h"
#include "screen/BoardGeometry.h"
#include "screen/BoardWindow.h"
#include "screen/MainFrame.h"
#include "screen/RackWindow.h"
#include "screen/ScreenMatch.h"
#include "screen/TutorialWindows.h"
#include "shell/GameApp.h"
#include "shell/MatchSetup.h"
#include "shell/ShellFrame.h"

wxIMPLEMENT_APP_NO_MAIN(hexalume::GameApp);

namespace hexalume {
namespace {

namespace fs = std::filesystem;
using guitest::ModalDriver;
using guitest::PumpPending;
using guitest::PumpUntil;

constexpr int kLongWaitMs = 20000;

GameApp& App() {
    return wxGetApp();
}
MainMenu& Menu() {
    return *App().Shell()->Menu();
}
MainFrame& Screen() {
    return *App().Shell()->GameScreen();
}
ScreenMatch& TheMatch() {
    return *App().GetMatch();
}
TutorialWindows& Tutorial() {
    return *Screen().Tutorial();
}

// Field centres in board-window coordinates.
wxPoint FieldCentre(int field) {
    const int column = field % Board::kGridWidth;
    const int row = field / Board::kGridWidth;
    return {BoardGeometry::BoxX(column, row) + BoardGeometry::kHalfWidth,
            BoardGeometry::BoxY(row) + BoardGeometry::kFieldHeight / 2};
}

wxImage Capture() {
    wxBitmap shot(MainFrame::kWidth, MainFrame::kHeight);
    {
        wxMemoryDC dc(shot);
        Screen().RenderWithChildren(dc);
    }
    return shot.ConvertToImage();
}

// The colour a field shows on the board, from a picture of the whole screen:
// (red, green, blue) of the middle of its face, left of the symbol.
wxColour FieldColour(const wxImage& screen, int field) {
    const wxPoint at = FieldCentre(field) + BoardWindow::Origin() + wxPoint(-14, 0);
    return wxColour(screen.GetRed(at.x, at.y), screen.GetGreen(at.x, at.y),
                    screen.GetBlue(at.x, at.y));
}

bool Reddish(const wxColour& c) {
    return c.Red() > c.Green() + 60 && c.Red() > c.Blue() + 60;
}

bool Greenish(const wxColour& c) {
    return c.Green() > c.Red() + 60 && c.Green() > c.Blue() + 60;
}

class LearnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ModalDriver driver;
        AnswerQuestions(driver);
        // Whatever a test left behind: back to the menu, leaving the tutorial.
        if (Screen().IsShown()) {
            m_answer = "yes";
            ClickAndWait(*Screen().BackButton(), [] { return Menu().IsShown(); });
        }
        ASSERT_TRUE(PumpUntil([] { return Menu().IsShown(); }));
        m_questions = 0;
        // The quickest animation keeps the waits short.
        App().SetSpeed(30);
    }

    // Answers every dialog the program opens: the tutorial question with m_answer,
    // an exchange offer by keeping the rack, the end of a match by staying, a name
    // asked for a new match with the name it has.
    void AnswerQuestions(ModalDriver& driver) {
        for (int each = 0; each < 100; ++each) {
            driver.Add([this](wxDialog& dialog) {
                const wxString name = dialog.GetName();
                if (name == "MainMenuMessageDialog") {
                    // Not answered while its buttons still ignore clicks.
                    const bool answered = guitest::steps::ClickButton(m_answer)(dialog);
                    m_questions += answered ? 1 : 0;
                    return answered;
                }
                if (name == "ExchangeDialog") {
                    return guitest::steps::ClickButton("refill")(dialog);
                }
                if (name == "MatchEndDialog") {
                    return guitest::steps::ClickButton(m_matchEndAnswer)(dialog);
                }
                if (name == "PlayerNameDialog") {
                    return guitest::steps::ClickButton("ok")(dialog);
                }
                return false;  // another driver's dialog
            });
        }
    }

    // Clicks the middle of a button once it takes input and waits for `done`.
    void ClickAndWait(ButtonWindow& button, const std::function<bool()>& done) {
        ASSERT_TRUE(PumpUntil([&button] { return !button.IsInputLocked(); }));
        m_pointer.ClickAt(button, wxPoint(button.GetSize().x / 2, button.GetSize().y / 2));
        ASSERT_TRUE(PumpUntil(done, kLongWaitMs));
    }

    void ClickMenu(const char* name, const std::function<bool()>& done) {
        ButtonWindow* button = Menu().Button(name);
        ASSERT_NE(button, nullptr) << name;
        ClickAndWait(*button, done);
    }

    void StartTutorialFromTheMenu() {
        ClickMenu("mainmenu_tutorial", [] {
            return Screen().IsShown() && TheMatch().IsTutorial() && TheMatch().TutorialStep() == 2;
        });
    }

    // One click on "small_next" or "small_back"; the step it leads to.
    void Page(ButtonWindow* button, int expected) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsShown());
        ASSERT_TRUE(PumpUntil([button] { return button->IsButtonEnabled(); }, kLongWaitMs))
            << "the button stays disabled on step " << TheMatch().TutorialStep();
        ClickAndWait(*button, [expected] { return TheMatch().TutorialStep() == expected; });
    }
    void Next() { Page(Tutorial().NextButton(), TheMatch().TutorialStep() + 1); }
    void Back() { Page(Tutorial().BackButton(), TheMatch().TutorialStep() - 1); }

    // The page of the step is what the learner sees in the column at the right.
    void ExpectPageOnScreen(int step) {
        const std::string path = std::string(HEXALUME_GAME_FOLDER) + "/Images/Tutorial/tutorial_" +
                                 std::to_string(step) + ".png";
        wxImage page;
        {
            wxLogNull quiet;
            ASSERT_TRUE(page.LoadFile(path, wxBITMAP_TYPE_PNG)) << path;
        }
        PumpPending();
        EXPECT_EQ(Tutorial().PageNumber(), step);
        const wxImage screen = Capture();
        const int left = MainFrame::kWidth - page.GetWidth();
        const int top = MainFrame::kHeight - page.GetHeight();
        int differing = 0;
        for (int y = 8; y < 690; ++y) {
            for (int x = 918; x < 1018; ++x) {
                differing += screen.GetRed(x, y) != page.GetRed(x - left, y - top) ||
                             screen.GetGreen(x, y) != page.GetGreen(x - left, y - top) ||
                             screen.GetBlue(x, y) != page.GetBlue(x - left, y - top);
            }
        }
        EXPECT_EQ(differing, 0) << "the screen does not show page " << step;
    }

    int ButtonsNamed(const char* name) const {
        int count = 0;
        for (const wxWindow* child : Screen().GetChildren()) {
            const auto* button = dynamic_cast<const ButtonWindow*>(child);
            count += button != nullptr && button->ButtonName() == name ? 1 : 0;
        }
        return count;
    }

    BoardWindow& Board() { return *Screen().BoardWindowOf(); }

    void MovePointerTo(int field) {
        m_pointer.MoveTo(Board(), FieldCentre(field));
        ASSERT_TRUE(PumpUntil([this, field] { return Board().LastPreview().fieldA == field; }))
            << "the token never followed the pointer to field " << field;
    }

    void RightClick() {
        const int before = Board().Rotation();
        const int step = TheMatch().TutorialStep();
        wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(PumpUntil([this, before, step] {
            return Board().Rotation() != before || TheMatch().TutorialStep() != step;
        }));
        Board().Update();
        PumpPending();
    }

    // A right click where the pointer is, on a step that waits for no turn.
    void StrayRightClick() {
        guitest::InputLog log;
        wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(PumpUntil([&log] { return log.Count(wxEVT_RIGHT_UP) > 0; }));
        PumpPending();
    }

    void ClickRackSlot(int slot) {
        RackWindow& rack = *Screen().RackWindowOf(0);
        m_pointer.ClickAt(rack, wxPoint(slot * RackWindow::kSlotSpacing + 18, 20));
        PumpPending();
    }

    // A move of the learner in free play, by mouse: a token, turns as needed, a field.
    void PlayAMove() {
        Match& match = TheMatch();
        RackWindow& rack = *Screen().RackWindowOf(0);
        ASSERT_TRUE(PumpUntil(
            [&] {
                return match.CurrentSeat() == 0 && rack.IsAccepting() && !Screen().IsBoardBusy();
            },
            kLongWaitMs));
        int slot = 0;
        while (!match.SlotHasToken(slot)) {
            ++slot;
        }
        ClickRackSlot(slot);
        ASSERT_EQ(match.SelectedSlot(), slot);
        const auto legal = [&match](int direction) {
            for (int field = 0; field < Board::kFieldCount; ++field) {
                if (match.GetBoard().CanPlace(field, direction)) {
                    return field;
                }
            }
            return -1;
        };
        int field = legal(Board().Rotation());
        for (int turns = 0; field < 0 && turns < 6; ++turns) {
            RightClick();
            field = legal(Board().Rotation());
        }
        ASSERT_GE(field, 0);
        const int undo = match.UndoCounter();
        MovePointerTo(field);
        m_pointer.Press();
        m_pointer.Release();
        ASSERT_TRUE(PumpUntil([&match, undo] { return match.UndoCounter() != undo; }))
            << "the click on field " << field << " laid no token";
    }

    // The learner's part of the scripted pages, by mouse, up to the last page.
    void ThroughTheScriptedPages() {
        Match& match = TheMatch();
        while (match.TutorialStep() < 6) {
            Next();
        }
        ClickRackSlot(1);
        ASSERT_EQ(match.TutorialStep(), 7);
        MovePointerTo(Board::kCentreIndex);
        while (match.TutorialStep() == 7 || Board().Rotation() != Direction::Right) {
            RightClick();
        }
        MovePointerTo(54);
        ASSERT_EQ(match.TutorialStep(), 9);
        m_pointer.Press();
        m_pointer.Release();
        ASSERT_TRUE(PumpUntil([] { return Tutorial().NextButton()->IsShown(); }, kLongWaitMs));
        while (match.TutorialStep() < 43) {
            Next();
        }
        ASSERT_TRUE(match.TutorialFreePlay());
    }

    guitest::Pointer m_pointer;
    const char* m_answer = "no";
    const char* m_matchEndAnswer = "back";
    int m_questions = 0;
};

TEST_F(LearnerTest, FromTheMenuThroughEveryPageToAFreeMatch) {
    ModalDriver driver;
    AnswerQuestions(driver);
    StartTutorialFromTheMenu();
    Match& match = TheMatch();
    ASSERT_EQ(ButtonsNamed("small_next"), 1);
    ASSERT_EQ(ButtonsNamed("small_back"), 1);
    ExpectPageOnScreen(2);
    EXPECT_FALSE(Tutorial().BackButton()->IsButtonEnabled()) << "nothing before the first page";
    while (match.TutorialStep() < 6) {
        Next();
        ExpectPageOnScreen(match.TutorialStep());
    }

    // Page 6: pick the green double, the second token of the rack. The buttons are away.
    EXPECT_FALSE(Tutorial().NextButton()->IsShown());
    EXPECT_FALSE(Tutorial().BackButton()->IsShown());
    ClickRackSlot(0);
    EXPECT_EQ(match.TutorialStep(), 6) << "another token does not count";
    EXPECT_FALSE(match.HasSelection());
    m_pointer.ClickAt(Board(), FieldCentre(Board::kCentreIndex));
    StrayRightClick();
    EXPECT_EQ(match.TutorialStep(), 6);
    ClickRackSlot(1);
    ASSERT_EQ(match.TutorialStep(), 7);
    EXPECT_EQ(match.SelectedToken(), (Token{4, 4}));
    ExpectPageOnScreen(7);

    // Page 7: a right click over the board turns it; a left click lays nothing yet.
    MovePointerTo(Board::kCentreIndex);
    m_pointer.Press();
    m_pointer.Release();
    EXPECT_EQ(match.TutorialStep(), 7);
    EXPECT_EQ(match.GetBoard().StateAt(Board::kCentreIndex), FieldState::Free);
    RightClick();
    ASSERT_EQ(match.TutorialStep(), 8);
    ExpectPageOnScreen(8);

    // Page 8: level (turned right), then onto the two flashing fields.
    while (Board().Rotation() != Direction::Right) {
        RightClick();
    }
    ASSERT_EQ(match.TutorialStep(), 8);
    EXPECT_EQ(Board().Animation().HighlightKind(), 3) << "fields 54 and 55 flash";
    MovePointerTo(54);
    ASSERT_EQ(match.TutorialStep(), 9);
    ExpectPageOnScreen(9);
    // Away again: page 8 asks for the position once more, and the fields flash again.
    MovePointerTo(Board::kCentreIndex);
    ASSERT_EQ(match.TutorialStep(), 8);
    EXPECT_EQ(Board().Animation().HighlightKind(), 3);
    ExpectPageOnScreen(8);
    MovePointerTo(54);
    ASSERT_EQ(match.TutorialStep(), 9);

    // Page 9: the left click lays it.
    m_pointer.Press();
    m_pointer.Release();
    ASSERT_TRUE(PumpUntil([&match] { return match.TutorialStep() == 10; }));
    EXPECT_EQ(match.GetBoard().StateAt(54), 4);
    EXPECT_EQ(match.GetBoard().StateAt(55), 4);
    EXPECT_EQ(match.TrackOf(0).ScoreOf(4), 2) << "page 10 speaks of 2 points for green";
    ASSERT_TRUE(PumpUntil([] { return Tutorial().NextButton()->IsShown(); }));
    const wxImage placed = Capture();
    EXPECT_TRUE(Greenish(FieldColour(placed, 54)));
    EXPECT_TRUE(Greenish(FieldColour(placed, 55)));
    ExpectPageOnScreen(10);

    // Forward to 12, back past the learner's move to page 5 and forward again: nothing
    // of the first move happens twice.
    while (match.TutorialStep() < 12) {
        Next();
    }
    m_pointer.MoveTo(Board(), FieldCentre(Board::kCentreIndex));
    StrayRightClick();
    EXPECT_EQ(match.TutorialStep(), 12);
    while (match.TutorialStep() > 5) {
        Back();
        ExpectPageOnScreen(match.TutorialStep());
    }
    Next();
    EXPECT_EQ(match.TutorialStep(), 6);
    EXPECT_FALSE(Screen().RackWindowOf(0)->IsAccepting()) << "the rack opened a second time";
    EXPECT_TRUE(Tutorial().NextButton()->IsShown());
    EXPECT_EQ(ButtonsNamed("small_next"), 1);
    while (match.TutorialStep() < 27) {
        Next();
        ExpectPageOnScreen(match.TutorialStep());
    }
    EXPECT_EQ(match.GetBoard().StateAt(36), FieldState::Free);

    // Page 28: the computer lays its red double next to the red start field.
    Next();
    ASSERT_TRUE(
        PumpUntil([&match] { return match.GetBoard().StateAt(36) == 3 && !Screen().IsBoardBusy(); },
                  kLongWaitMs));
    EXPECT_EQ(match.GetBoard().StateAt(50), 3);
    const wxImage moved = Capture();
    EXPECT_TRUE(Reddish(FieldColour(moved, 36))) << "the computer's token is not on the board";
    EXPECT_TRUE(Reddish(FieldColour(moved, 50)));
    ExpectPageOnScreen(28);
    while (match.TutorialStep() < 43) {
        Next();
        ExpectPageOnScreen(match.TutorialStep());
    }
    PumpPending();
    EXPECT_FALSE(Tutorial().NextButton()->IsButtonEnabled()) << "nothing after the last page";
    EXPECT_TRUE(match.TutorialFreePlay());

    // Free play: a normal match against the computer.
    for (int move = 0; move < 3; ++move) {
        PlayAMove();
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_TRUE(PumpUntil([&match] { return match.CurrentSeat() == 0; }, kLongWaitMs))
        << "the computer answers in free play";
    EXPECT_EQ(m_questions, 0);
}

// Every file of the folders that keep results beyond a match, with its content.
std::map<std::string, std::string> ResultFiles() {
    std::map<std::string, std::string> files;
    for (const char* folder : {"Player", "Highscores"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return files;
}

TEST_F(LearnerTest, AFinishedTutorialRecordsNothingAndTheNextMatchIsThePlayersOwn) {
    ModalDriver driver;
    AnswerQuestions(driver);
    const SetupChoice earlier = ChoiceFromMatch(TheMatch());
    // The player's own setup: a person, a level-2 computer and a person, medium time limit.
    SetupChoice own;
    own.seats[0] = {SeatChoice::Human, {}, "Ann"};
    own.seats[1] = {SeatChoice::Computer, SkillsForLevel(2), "Computer 1"};
    own.seats[2] = {SeatChoice::Human, {}, "Ben"};
    own.timeLimit = 2;
    ASSERT_TRUE(ApplySetup(TheMatch(), own));
    TheMatch().NewMatch();
    const Settings before = LiveSettings(App().LiveSettings(), TheMatch());
    const auto files = ResultFiles();

    StartTutorialFromTheMenu();
    ThroughTheScriptedPages();
    ASSERT_FALSE(HasFatalFailure());
    // Free play to the end; the result's "new_game" starts the next match.
    m_matchEndAnswer = "new_game";
    Match& match = TheMatch();
    while (match.IsTutorial()) {
        ASSERT_TRUE(PumpUntil(
            [&match] {
                return !match.IsTutorial() ||
                       (match.CurrentSeat() == 0 && Screen().RackWindowOf(0)->IsAccepting() &&
                        !Screen().IsBoardBusy());
            },
            kLongWaitMs));
        if (match.IsTutorial()) {
            PlayAMove();
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    EXPECT_EQ(ResultFiles(), files) << "the tutorial kept profiles or highscores";
    ASSERT_TRUE(PumpUntil([] { return Screen().IsShown(); }));
    EXPECT_EQ(Tutorial().PageNumber(), 0);
    ASSERT_EQ(match.SeatCount(), 3);
    EXPECT_EQ(match.SeatName(0), "Ann");
    EXPECT_EQ(match.SeatKind(1), 2);
    EXPECT_EQ(match.SeatName(2), "Ben");
    EXPECT_EQ(match.TimeLimitLevel(), 2);
    EXPECT_EQ(match.Round(), 0) << "a new match of the player's seats";
    const Settings after = LiveSettings(App().LiveSettings(), match);
    EXPECT_EQ(SerializeSettings(after), SerializeSettings(before));

    m_answer = "yes";
    ClickAndWait(*Screen().BackButton(), [] { return Menu().IsShown(); });
    EXPECT_EQ(m_questions, 0) << "the tutorial is over: nothing to ask";
    ApplySetup(TheMatch(), earlier);
    TheMatch().NewMatch();
}

TEST_F(LearnerTest, LeavingAsksFirstNoStaysAndYesGoesToTheMenu) {
    ModalDriver driver;
    AnswerQuestions(driver);
    StartTutorialFromTheMenu();
    Next();
    Next();
    ASSERT_EQ(TheMatch().TutorialStep(), 4);

    m_answer = "no";
    ButtonWindow& menuButton = *Screen().BackButton();
    ClickAndWait(menuButton, [this] { return m_questions == 1; });
    PumpPending();
    EXPECT_TRUE(Screen().IsShown()) << "\"no\" keeps the game screen";
    EXPECT_TRUE(TheMatch().IsTutorial());
    EXPECT_EQ(TheMatch().TutorialStep(), 4);
    EXPECT_EQ(Tutorial().PageNumber(), 4);
    EXPECT_EQ(ButtonsNamed("small_next"), 1);

    m_answer = "yes";
    ClickAndWait(menuButton, [] { return Menu().IsShown(); });
    EXPECT_EQ(m_questions, 2);
    EXPECT_FALSE(Screen().IsShown());
    EXPECT_FALSE(TheMatch().IsTutorial());
    EXPECT_FALSE(Menu().Button("mainmenu_continue")->IsButtonEnabled());
    EXPECT_FALSE(Menu().Button("mainmenu_savegame")->IsButtonEnabled());
    EXPECT_EQ(ButtonsNamed("small_next") + ButtonsNamed("small_back"), 0);
    EXPECT_EQ(Tutorial().PageNumber(), 0);
}

TEST_F(LearnerTest, LeftDuringAMoveTheNextMatchAndTutorialStartClean) {
    ModalDriver driver;
    AnswerQuestions(driver);
    // A saved game to load later, from a normal match.
    ClickMenu("mainmenu_newgame", [] { return Screen().IsShown(); });
    ASSERT_FALSE(TheMatch().IsTutorial());
    ASSERT_TRUE(App().SaveMatchTo("./Saves/plain"));
    ClickAndWait(*Screen().BackButton(), [] { return Menu().IsShown(); });

    // Into the tutorial and out of it while the page waits for a turn of the token.
    StartTutorialFromTheMenu();
    while (TheMatch().TutorialStep() < 6) {
        Next();
    }
    ClickRackSlot(1);
    ASSERT_EQ(TheMatch().TutorialStep(), 7);
    ASSERT_FALSE(Tutorial().NextButton()->IsShown());
    m_answer = "yes";
    ClickAndWait(*Screen().BackButton(), [] { return Menu().IsShown(); });
    ASSERT_FALSE(TheMatch().IsTutorial());

    // A new match: the plain game screen, no page and no page buttons.
    ClickMenu("mainmenu_newgame", [] { return Screen().IsShown(); });
    EXPECT_FALSE(TheMatch().IsTutorial());
    EXPECT_EQ(Tutorial().PageNumber(), 0);
    EXPECT_EQ(ButtonsNamed("small_next") + ButtonsNamed("small_back"), 0);
    EXPECT_TRUE(PumpUntil([] { return Screen().RackWindowOf(0)->IsAccepting(); }));
    ClickAndWait(*Screen().BackButton(), [] { return Menu().IsShown(); });

    // The tutorial again: it starts on its first page with its buttons in view.
    StartTutorialFromTheMenu();
    PumpPending();
    EXPECT_EQ(ButtonsNamed("small_next"), 1);
    EXPECT_TRUE(Tutorial().NextButton()->IsShown());
    EXPECT_TRUE(Tutorial().NextButton()->IsButtonEnabled());
    ExpectPageOnScreen(2);
    Next();
    m_answer = "yes";
    ClickAndWait(*Screen().BackButton(), [] { return Menu().IsShown(); });

    // A saved game loaded after leaving: again a plain match.
    ModalDriver load;
    load.Add([](wxDialog& dialog) {
        auto* loadSave = dynamic_cast<LoadSaveDialog*>(&dialog);
        EXPECT_NE(loadSave, nullptr) << dialog.GetName();
        if (loadSave != nullptr) {
            guitest::Pointer pointer;
            pointer.ClickAt(*loadSave->Table(), wxPoint(100, 10));
        }
        return true;
    });
    load.Add(guitest::steps::ClickButton("load"));
    ClickMenu("mainmenu_loadgame", [&load] { return load.Finished(); });
    ASSERT_TRUE(PumpUntil([] { return Menu().Button("mainmenu_continue")->IsButtonEnabled(); }));
    ClickMenu("mainmenu_continue", [] { return Screen().IsShown(); });
    EXPECT_FALSE(TheMatch().IsTutorial());
    EXPECT_EQ(Tutorial().PageNumber(), 0);
    EXPECT_EQ(ButtonsNamed("small_next") + ButtonsNamed("small_back"), 0);
}

}  // namespace
}  // namespace hexalume

namespace {

namespace fs = std::filesystem;

// A working folder of the game's shape: the generated data linked in, the folders the
// program writes into empty.
std::string MakeWorkingFolder() {
    char pattern[] = "/tmp/hexalume-learner-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        return std::string();
    }
    const fs::path folder = made;
    const fs::path game = HEXALUME_GAME_FOLDER;
    for (const char* data : {"Images", "Sfx", "Music", "Data"}) {
        fs::create_directory_symlink(game / data, folder / data);
    }
    for (const char* written : {"Saves", "Undo", "Highscores", "Player"}) {
        fs::create_directory(folder / written);
    }
    return folder.string();
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::string folder = MakeWorkingFolder();
    if (folder.empty() || chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "cannot make a working folder\n");
        return 1;
    }
    setenv("GDK_SCALE", "1", 1);
    setenv("GDK_DPI_SCALE", "1", 1);
    hexalume::guitest::FailOnWxAsserts();
    // The program itself starts, without its movies and with a fixed deal.
    char* arguments[] = {argv[0], const_cast<char*>("-nointro"), const_cast<char*>("-seed"),
                         const_cast<char*>("20261215"), nullptr};
    int count = 4;
    int status = 1;
    if (wxEntryStart(count, arguments) && wxTheApp->CallOnInit()) {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        hexalume::guitest::InstallHarness();
        {
            wxGUIEventLoop loop;
            wxEventLoopActivator activate(&loop);
            status = RUN_ALL_TESTS();
            hexalume::App().QuitProgram();
            hexalume::guitest::PumpPending();
        }
        wxTheApp->OnExit();
    } else {
        std::fprintf(stderr, "the program did not start: is there an X display?\n");
    }
    wxEntryCleanup();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}
