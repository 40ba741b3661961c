/*
 * Drives the real main menu and its dialogs with a simulated pointer and keyboard, and checks the
 * outcome against a fake host that logs what the menu asks of the program. A test calls CreateMenu
 * before Click, because Click looks its button up in m_menu. Where a dialog will open, the steps
 * that answer it are queued in a ModalDriver before the click or call that opens it, and the
 * checks that follow expect those steps to be done. Tests that run several cases on one menu clear
 * the host's log at the start of each round, since they compare the whole log and its order.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>

#include "GuiTest.h"
#include "dialogs/CreditsDialog.h"
#include "dialogs/ImageProvider.h"
#include "dialogs/MainMenu.h"
#include "dialogs/MenuHost.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/PlayerNameDialog.h"
#include "dialogs/TextField.h"

namespace hexalume {
namespace {

using guitest::ModalDriver;
using guitest::Pointer;
using guitest::PumpPending;
using guitest::PumpUntil;
using Calls = std::vector<std::string>;

// Commands are logged as strings in call order, while questions are answered from public fields
// that a test sets beforehand. With the defaults (one human seat, no time limit, no name prompts)
// a new game comes down to StartNewMatch and ShowGameScreen.
class FakeMenuHost : public MenuHost {
  public:
    void PlayEffect(int soundCode) override { effects.push_back(soundCode); }
    // Not logged, so the exact comparisons of `calls` do not depend on it.
    void SetPointer(bool) override {}
    void ShowGameScreen() override { calls.push_back("ShowGameScreen"); }
    bool IsMatchOver() const override { return matchOver; }
    bool HasTimeLimit() const override { return timeLimit; }
    void StartTurnClock() override { calls.push_back("StartTurnClock"); }
    void ResetTurnClocks() override { calls.push_back("ResetTurnClocks"); }
    void StopTurnClocks() override { calls.push_back("StopTurnClocks"); }
    bool AskNamesSetting() const override { return askNames; }
    std::vector<int> HumanSeats() const override { return humanSeats; }
    // at() throws for a seat outside the map, so a menu asking for a wrong seat fails the test
    // instead of getting an empty name.
    wxString SeatName(int seat) const override { return names.at(seat); }
    // Logs the call and also stores the name, so a later SeatName returns it: seat 1 with "Bob"
    // logs "SetSeatName 1 Bob" and replaces "Ben".
    void SetSeatName(int seat, const wxString& name) override {
        calls.push_back("SetSeatName " + std::to_string(seat) + " " + name.ToStdString());
        names[seat] = name;
    }
    void StartNewMatch() override { calls.push_back("StartNewMatch"); }
    void StartTutorial() override { calls.push_back("StartTutorial"); }
    void QuitProgram() override { calls.push_back("QuitProgram"); }

    Calls calls;
    // Kept apart from `calls`, so that mouse-over sounds do not disturb the comparisons of the
    // call order.
    std::vector<int> effects;
    bool matchOver = false;
    bool timeLimit = false;
    bool askNames = false;
    std::vector<int> humanSeats = {0};
    std::map<int, wxString> names = {{0, "Ann"}, {1, "Ben"}, {2, "Cleo"}, {3, "Dan"}};
};

class MainMenuTest : public ::testing::Test {
  protected:
    // The strips must exist before the menu is made; buttons created without them end up with
    // ButtonKind::None.
    void SetUp() override { m_images.WriteMenuSet(); }

    void CreateMenu() {
        // Set before any widget exists and taken back in TearDown, because m_host lives only as
        // long as this test.
        SetWidgetHost(&m_host);
        m_frame =
            new wxFrame(nullptr, wxID_ANY, "menu", wxPoint(0, 0), wxSize(1024, 768), wxBORDER_NONE);
        // The frame is the parent and deletes the menu with itself, so m_menu is never deleted
        // here.
        m_menu = new MainMenu(m_frame, m_host);
        ASSERT_TRUE(guitest::WaitUntilViewable(*m_frame));
        // Parks the pointer clear of all buttons, whose rectangles start at y 244 and end at x 848
        // (712 + 136), so that none begins under the mouse.
        m_pointer.MoveTo(*m_menu, wxPoint(1000, 20));
        // Input locks have to run out first, otherwise a test's first click could meet a button
        // that does not take input yet.
        for (const ButtonWindow* button : m_buttonsOf()) {
            ASSERT_TRUE(PumpUntil([button] { return !button->IsInputLocked(); }));
        }
    }

    // m_frame is still null when a test never got as far as creating the menu. Destroy() only
    // schedules the deletion of a top-level window, so the events are pumped here to let it happen
    // while m_host and m_images still exist.
    void TearDown() override {
        SetWidgetHost(nullptr);
        if (m_frame != nullptr) {
            m_frame->Destroy();
        }
        PumpPending();
    }

    // Looks at direct children only and skips those that are not buttons. Needs m_menu, so
    // CreateMenu has to run first.
    std::vector<ButtonWindow*> m_buttonsOf() const {
        std::vector<ButtonWindow*> buttons;
        for (wxWindow* child : m_menu->GetChildren()) {
            if (auto* button = dynamic_cast<ButtonWindow*>(child)) {
                buttons.push_back(button);
            }
        }
        return buttons;
    }

    // Clicks (68, 59), the centre of a 136 x 118 button. The strips are hexagons with transparent
    // corners, so a point near a corner might not hit the button.
    void Click(const wxString& buttonName) {
        ButtonWindow* button = m_menu->Button(buttonName);
        ASSERT_NE(button, nullptr) << buttonName;
        m_pointer.ClickAt(*button, wxPoint(68, 59));
    }

    // Declared first and therefore destroyed last: the previous image root returns only after the
    // other members are gone.
    guitest::TestImages m_images;
    FakeMenuHost m_host;
    wxFrame* m_frame = nullptr;
    MainMenu* m_menu = nullptr;
    Pointer m_pointer;
};

TEST_F(MainMenuTest, HasElevenButtonsAtTheirPlaces) {
    CreateMenu();
    // Neighbouring rectangles overlap: "continue" spans x 302 to 438 and y 244 to 362, while
    // "newgame" starts at (405, 303). Only the transparent hexagon corners keep the two apart.
    const std::map<std::string, wxPoint> expected = {
        {"mainmenu_continue", {302, 244}},  {"mainmenu_newgame", {405, 303}},
        {"mainmenu_player", {610, 303}},    {"mainmenu_savegame", {507, 362}},
        {"mainmenu_highscore", {712, 362}}, {"mainmenu_loadgame", {405, 421}},
        {"mainmenu_tutorial", {302, 480}},  {"mainmenu_credits", {507, 480}},
        {"mainmenu_options", {405, 539}},   {"mainmenu_network", {610, 539}},
        {"mainmenu_exit", {97, 598}},
    };
    const std::vector<ButtonWindow*> buttons = m_buttonsOf();
    // The equal count catches an added or missing button, the lookup below a renamed one.
    ASSERT_EQ(buttons.size(), expected.size());
    for (const ButtonWindow* button : buttons) {
        const auto found = expected.find(button->ButtonName().ToStdString());
        ASSERT_NE(found, expected.end()) << button->ButtonName();
        EXPECT_EQ(button->GetPosition(), found->second) << button->ButtonName();
        EXPECT_EQ(button->GetSize(), wxSize(136, 118));
    }
}

// The start-up decodes the menu's pictures ahead from this list: one it misses would be
// decoded on the GUI thread while the menu is made.
TEST_F(MainMenuTest, ItsPictureListNamesEveryPictureItReads) {
    ImageProvider& images = ImageProvider::Get();
    // Pictures cached earlier would hide a gap in the list.
    images.ClearCache();
    images.Prefetch(MainMenu::Pictures());
    // Read after the prefetch, since only loads caused by making and painting the menu count.
    const int before = images.LoadsNotPrefetched();
    CreateMenu();
    // Refresh only marks the window as dirty; Update paints it at once, so pictures first read
    // while painting are counted too.
    m_menu->Refresh();
    m_menu->Update();
    PumpPending();
    EXPECT_EQ(images.LoadsNotPrefetched(), before);
}

TEST_F(MainMenuTest, ContinueAndSaveDoNotReactAtStartUp) {
    CreateMenu();
    for (const char* name : {"mainmenu_continue", "mainmenu_savegame"}) {
        SCOPED_TRACE(name);
        // Hovering is checked on its own before the click, as either could move the button out of
        // its disabled state.
        m_pointer.MoveTo(*m_menu->Button(name), wxPoint(68, 59));
        EXPECT_EQ(m_menu->Button(name)->State(), kStateDisabled);
        Click(name);
        EXPECT_EQ(m_menu->Button(name)->State(), kStateDisabled);
    }
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_TRUE(m_host.effects.empty()) << "a disabled button plays no mouse-over sound";
}

TEST_F(MainMenuTest, ButtonActionsReachTheShell) {
    const struct {
        const char* button;
        bool timeLimit;
        Calls expected;
        bool resumableAfter;
    } cases[] = {
        {"mainmenu_newgame", false, {"StartNewMatch", "ShowGameScreen"}, true},
        {"mainmenu_newgame", true, {"StartNewMatch", "ShowGameScreen", "ResetTurnClocks"}, true},
        {"mainmenu_tutorial", false, {"StartTutorial", "ShowGameScreen"}, true},
        {"mainmenu_highscore", false, {}, false},
    };
    CreateMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // An earlier case may have left a resumable match. A new game would then open a question
        // that this case has no step to answer.
        m_menu->SetResumeEnabled(false);
        m_host.calls.clear();
        m_host.timeLimit = c.timeLimit;
        // The highscore dialog opens over the menu; "back" closes it.
        ModalDriver driver;
        if (std::string(c.button) == "mainmenu_highscore") {
            m_images.WriteBackground("dlg_highscore.png", 740, 462, wxColour(40, 40, 60));
            driver.Add(guitest::steps::ClickButton("back"));
        }
        Click(c.button);
        // Without queued steps this holds at once (0 >= 0), so it only says something for the
        // highscore case.
        EXPECT_TRUE(driver.Finished());
        EXPECT_EQ(m_host.calls, c.expected);
        EXPECT_EQ(m_menu->Button("mainmenu_continue")->IsButtonEnabled(), c.resumableAfter);
        EXPECT_EQ(m_menu->Button("mainmenu_savegame")->IsButtonEnabled(), c.resumableAfter);
    }

    m_menu->SetResumeEnabled(true);
    for (const bool timeLimit : {false, true}) {
        m_host.calls.clear();
        m_host.timeLimit = timeLimit;
        // Continuing starts the clock before the game screen is shown, whereas a new game resets
        // the clocks after it.
        Click("mainmenu_continue");
        const Calls expected =
            timeLimit ? Calls{"StartTurnClock", "ShowGameScreen"} : Calls{"ShowGameScreen"};
        EXPECT_EQ(m_host.calls, expected);
    }
}

TEST_F(MainMenuTest, ExitAsksFirstAndNoKeepsTheProgramRunning) {
    CreateMenu();
    for (const char* answer : {"no", "yes"}) {
        SCOPED_TRACE(answer);
        m_host.calls.clear();
        // A fresh driver for each answer starts with an empty Seen() list, so the check below
        // proves that exactly one dialog opened in this round.
        ModalDriver driver;
        driver.Add(guitest::steps::ClickButton(answer));
        Click("mainmenu_exit");
        EXPECT_TRUE(driver.Finished());
        EXPECT_EQ(driver.Seen(), std::vector<wxString>{"MainMenuMessageDialog"});
        EXPECT_EQ(m_host.calls, std::string(answer) == "yes" ? Calls{"QuitProgram"} : Calls{});
    }
}

TEST_F(MainMenuTest, EscapeAsksToQuit) {
    CreateMenu();
    m_menu->SetFocus();
    // The X server hands over the focus asynchronously, and PressKey goes to whichever window has
    // it.
    ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == m_menu; }));
    ModalDriver driver;
    driver.Add(guitest::steps::ClickButton("no"));
    guitest::PressKey(WXK_ESCAPE);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(driver.Seen(), std::vector<wxString>{"MainMenuMessageDialog"});
    EXPECT_TRUE(m_host.calls.empty());
}

TEST_F(MainMenuTest, NewGameOverAResumableMatchAsksFirst) {
    const struct {
        const char* answer;
        bool matchOver;
        bool asked;
        bool started;
    } cases[] = {
        {"no", false, true, false},
        {"yes", false, true, true},
        {nullptr, true, false, true},  // a finished match is replaced without asking
    };
    CreateMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer != nullptr ? c.answer : "finished match");
        m_menu->SetResumeEnabled(true);
        m_host.matchOver = c.matchOver;
        m_host.calls.clear();
        ModalDriver driver;
        // For the finished match no step is queued, and Seen() has to stay empty.
        if (c.answer != nullptr) {
            driver.Add(guitest::steps::ClickButton(c.answer));
        }
        Click("mainmenu_newgame");
        EXPECT_EQ(!driver.Seen().empty(), c.asked);
        const Calls expected = c.started ? Calls{"StartNewMatch", "ShowGameScreen"} : Calls{};
        EXPECT_EQ(m_host.calls, expected);
    }
}

TEST_F(MainMenuTest, NameDialogsRunPerHumanSeatAndACancelledOneStartsNoMatch) {
    CreateMenu();
    m_host.askNames = true;
    m_host.humanSeats = {0, 2};
    ModalDriver driver;
    driver.Add(guitest::steps::ClickButton("ok"));
    // The second dialog belongs to seat 2, which shows that seat 1, not a human one, was passed
    // over.
    driver.Add([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetName(), "PlayerNameDialog");
        EXPECT_EQ(static_cast<PlayerNameDialog&>(dialog).Seat(), 2);
        static_cast<ImageDialog&>(dialog).Finish(wxID_CANCEL);
        return true;
    });
    Click("mainmenu_newgame");
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(driver.Seen(), (std::vector<wxString>{"PlayerNameDialog", "PlayerNameDialog"}));
    // Seat 0 was confirmed before seat 2 was asked, so its name is set even though the cancel
    // stops the match. An unchanged name is still sent to the host.
    EXPECT_EQ(m_host.calls, Calls{"SetSeatName 0 Ann"});
}

TEST_F(MainMenuTest, PlayerNameDialogKeepsTheOldNameWhenLeftEmpty) {
    const struct {
        const char* typed;
        Calls expected;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"Bob", {"SetSeatName 1 Bob"}},
    };
    CreateMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "'");
        m_host.calls.clear();
        // The fake stores names, so the old one is put back for each round; the step below expects
        // to find "Ben" in the field.
        m_host.names[1] = "Ben";
        ModalDriver driver;
        driver.Add([&c](wxDialog& dialog) {
            auto& nameDialog = static_cast<PlayerNameDialog&>(dialog);
            EXPECT_EQ(nameDialog.Field()->GetValue(), "Ben");
            nameDialog.Field()->SetValue(c.typed);
            return true;
        });
        driver.Add(guitest::steps::ClickButton("ok"));
        // Returns true for the empty and blank entries as well: "ok" counts as an answer, and only
        // the call to SetSeatName is left out.
        EXPECT_TRUE(m_menu->ShowPlayerNameDialog(1));
        EXPECT_EQ(m_host.calls, c.expected);
    }
}

TEST_F(MainMenuTest, PlayerNameFieldTakesAtMostTenTypedCharactersAndShowsTheCut) {
    CreateMenu();
    ModalDriver driver;
    driver.Add([](wxDialog& dialog) {
        auto& nameDialog = static_cast<PlayerNameDialog&>(dialog);
        EXPECT_EQ(wxWindow::FindFocus(), nameDialog.Field());
        // The whole old name is selected: typing replaces it.
        guitest::TypeText("maximilia");
        EXPECT_FALSE(nameDialog.Field()->ShowsCut()) << "nine characters fit";
        // The "n" is the tenth character and still fits; "1" and "2" are refused.
        guitest::TypeText("n12");
        // The refused characters are seen to be cut: the text turns red for a moment.
        EXPECT_EQ(nameDialog.Field()->GetValue(), "maximilian");
        EXPECT_TRUE(nameDialog.Field()->ShowsCut());
        EXPECT_EQ(nameDialog.Field()->TextColour(), TextField::kCutColour);
        // The wait ends as soon as the red is gone; the extra 2000 ms only leave room for a slow
        // machine.
        EXPECT_TRUE(PumpUntil([&nameDialog] { return !nameDialog.Field()->ShowsCut(); },
                              TextField::kCutShownMs + 2000));
        EXPECT_EQ(nameDialog.Field()->TextColour(), TextField::kTextColour);
        return true;
    });
    driver.Add(guitest::steps::ClickButton("ok"));
    EXPECT_TRUE(m_menu->ShowPlayerNameDialog(3));
    EXPECT_EQ(m_host.calls, Calls{"SetSeatName 3 maximilian"});
}

TEST_F(MainMenuTest, CreditsTextStopsAtItsEnd) {
    m_images.WriteBackground("credits_text.png", 500, 320, wxColour(10, 20, 0), true);
    CreateMenu();
    // Stays -1 if the step never gets to read the dialog, which makes the checks below fail.
    int offsetAtEnd = -1;
    int viewportHeight = -1;
    ModalDriver driver;
    driver.Add([&](wxDialog& dialog) {
        auto& credits = static_cast<CreditsDialog&>(dialog);
        // Returning false has the step called again on the next tick, so the text scrolls on
        // between the checks.
        if (credits.IsScrolling()) {
            return false;
        }
        offsetAtEnd = credits.Scroll().Offset();
        viewportHeight = credits.Viewport().height;
        return true;
    });
    driver.Add(guitest::steps::ClickButton("back"));
    Click("mainmenu_credits");
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(viewportHeight, CreditsDialog::kMaxViewportHeight);
    // The text is 320 pixels high, so at this offset its last row sits on the bottom edge of the
    // viewport.
    EXPECT_EQ(offsetAtEnd, 320 - CreditsDialog::kMaxViewportHeight);
    EXPECT_EQ(driver.Seen(), std::vector<wxString>{"MainMenuCreditsDialog"});
}

TEST_F(MainMenuTest, MenuQuestionsLieOnTheDarkenedMenu) {
    CreateMenu();
    const struct {
        const char* what;
        std::function<bool()> ask;
        wxColour corner;
    } cases[] = {
        // The menu background is (90, 120, 150): mean 120, minus 50.
        {"exit from the menu", [this] { return m_menu->Ask(MessageKind::Exit); },
         wxColour(70, 70, 70)},
        {"tutorialbreak from the menu", [this] { return m_menu->Ask(MessageKind::TutorialBreak); },
         wxColour(70, 70, 70)},
        {"over a screen that stays in view",
         [this] {
             return AskMessage(m_menu, MessageKind::TutorialBreak, "MainMenuMessageDialog", m_menu,
                               false);
         },
         wxColour(90, 120, 150)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxColour corner;
        ModalDriver driver;
        // Draws a single background pixel, the one at (5, 5), into a 1 x 1 bitmap and reads it
        // back. The colour is stored outside the step because the dialog is gone by the time it is
        // compared.
        driver.Add([&corner](wxDialog& dialog) {
            wxBitmap pixel(1, 1, 24);
            wxMemoryDC dc(pixel);
            static_cast<ImageDialog&>(dialog).DrawBackgroundUnder(dc, wxRect(5, 5, 1, 1));
            dc.GetPixel(0, 0, &corner);
            return true;
        });
        driver.Add(guitest::steps::ClickButton("no"));
        EXPECT_FALSE(c.ask());
        EXPECT_EQ(corner, c.corner);
    }
}

TEST_F(MainMenuTest, MessageKindsHaveTheirPicturesAndButtons) {
    const struct {
        MessageKind kind;
        const char* picture;
        wxSize size;
        std::vector<std::pair<std::string, wxPoint>> buttons;
    } cases[] = {
        {MessageKind::Exit, "dlg_exit.png", {370, 170}, {{"yes", {10, 30}}, {"no", {200, 30}}}},
        {MessageKind::NewGame,
         "dlg_breakoldgame.png",
         {370, 170},
         {{"yes", {10, 30}}, {"no", {200, 30}}}},
        {MessageKind::TutorialBreak,
         "dlg_tutorialbreak.png",
         {370, 170},
         {{"yes", {10, 30}}, {"no", {200, 30}}}},
        {MessageKind::Delete, "dlg_delete.png", {370, 170}, {{"yes", {10, 30}}, {"no", {200, 30}}}},
        {MessageKind::Overwrite,
         "dlg_overwrite.png",
         {370, 170},
         {{"yes", {10, 30}}, {"no", {200, 30}}}},
        {MessageKind::WrongPassword, "dlg_wrongpassword.png", {370, 175}, {{"ok", {105, 115}}}},
        {MessageKind::AlreadyRunning, "dlg_alreadyrunning.png", {420, 240}, {{"ok", {130, 176}}}},
        {MessageKind::NoUserFolder, "dlg_nouserfolder.png", {420, 240}, {{"ok", {130, 176}}}},
    };
    CreateMenu();
    const wxSize display = wxGetDisplaySize();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(MessagePicture(c.kind), c.picture);
        // Built but never shown modally, so its layout can be read without a driver.
        MessageDialog dialog(m_menu, c.kind, "MainMenuMessageDialog");
        // On a 1024 x 768 display a 370 x 170 picture starts at (327, 299), which puts "yes" with
        // its offset (10, 30) at (337, 329).
        EXPECT_EQ(dialog.Origin(), wxPoint((display.x - c.size.x) / 2, (display.y - c.size.y) / 2));
        ASSERT_EQ(dialog.Buttons().Buttons().size(), c.buttons.size());
        for (const auto& [name, offset] : c.buttons) {
            ButtonWindow* button = dialog.Buttons().Find(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->GetPosition(), dialog.Origin() + offset) << name;
        }
    }
    // "yes" and "ok" answer true, "no" false.
    for (const auto& [kind, answer, expected] :
         {std::tuple{MessageKind::Delete, "yes", true},
          std::tuple{MessageKind::Delete, "no", false},
          std::tuple{MessageKind::WrongPassword, "ok", true}}) {
        // Here the dialogs do run modally, since the answer comes from the button that closes
        // them.
        ModalDriver driver;
        driver.Add(guitest::steps::ClickButton(answer));
        EXPECT_EQ(AskMessage(m_menu, kind, "DeleteGameDialog"), expected) << answer;
    }
}

TEST_F(MainMenuTest, EmptyImageFolderBuildsDeadButtonsAndCentredDialogs) {
    guitest::TestImages empty;  // replaces the menu set for this test
    CreateMenu();
    for (ButtonWindow* button : m_buttonsOf()) {
        EXPECT_EQ(button->Kind(), ButtonKind::None) << button->ButtonName();
        // Tests the centre of the button, given in the menu's coordinates, where a button with its
        // strip would be hit.
        EXPECT_FALSE(button->HitTestAt(button->GetPosition().x + 68, button->GetPosition().y + 59));
    }
    Click("mainmenu_newgame");
    EXPECT_TRUE(m_host.calls.empty());

    const wxSize display = wxGetDisplaySize();
    MessageDialog dialog(m_menu, MessageKind::Exit, "MainMenuMessageDialog");
    EXPECT_FALSE(dialog.HasPicture());
    // Without a picture there is no size to subtract, so the origin is the middle of the display
    // itself, (512, 384) at 1024 x 768.
    EXPECT_EQ(dialog.Origin(), wxPoint(display.x / 2, display.y / 2));
    CreditsDialog credits(m_menu);
    EXPECT_FALSE(credits.IsScrolling());
}

}  // namespace
}  // namespace hexalume
