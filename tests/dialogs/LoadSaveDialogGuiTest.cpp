/*
 * Drives the load/save dialog with real clicks and keys and checks its effects on the match, the
 * menu and the files in Saves. Each test queues steps in a ModalDriver and then opens the dialog,
 * from a menu button or with ShowLoadSaveDialog; that call returns only when the dialog has
 * closed, so the steps must be queued beforehand. A step returns true when it is done and false to
 * be tried again later. A question opened on top of the dialog is answered by a second driver.
 * Paths are relative, and the fixture's temporary folder is where they lead.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "GuiTest.h"
#include "MenuOnScreen.h"
#include "RealMatchHost.h"
#include "dialogs/LoadSaveDialog.h"
#include "dialogs/MainMenu.h"
#include "dialogs/TextField.h"

namespace hexalume {
namespace {

namespace fs = std::filesystem;
using guitest::ModalDriver;
using guitest::Pointer;
using guitest::PumpPending;
using guitest::PumpUntil;
using testing_support::PlayFirstMove;
using testing_support::RealMatchHost;
using testing_support::StateOf;

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the folder first, since a stream does not create one, and replaces a file that is
// already there.
void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Pixels in the reddish colour of a refusal, under the name field of a rendered dialog.
int ReasonPixels(LoadSaveDialog& dialog) {
    // Draws the dialog into a bitmap instead of reading the screen, so other windows cannot
    // disturb the count.
    const wxSize size = dialog.GetClientSize();
    wxBitmap shot(size, 24);
    {
        // The inner block ends the DC, which releases the bitmap before it is converted to an
        // image.
        wxMemoryDC dc(shot);
        dialog.Render(dc);
    }
    const wxImage image = shot.ConvertToImage();
    // The band is relative to the dialog's origin and covers x 36 to 335 and y 302 to 327.
    // GetBottom() and GetRight() lie inside the rectangle, hence the <= in the loops.
    const wxRect line(dialog.Origin() + wxPoint(36, 302), wxSize(300, 26));
    int count = 0;
    for (int y = line.GetTop(); y <= line.GetBottom(); ++y) {
        for (int x = line.GetLeft(); x <= line.GetRight(); ++x) {
            // Strong red with weaker green and blue. The test backgrounds, (50, 60, 70) and (70,
            // 60, 50), stay far below the red limit and count as nothing.
            count +=
                image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 160 && image.GetBlue(x, y) < 140
                    ? 1
                    : 0;
        }
    }
    return count;
}

// Steps on the load/save dialog.
LoadSaveDialog& AsLoadSave(wxDialog& dialog) {
    auto* loadSave = dynamic_cast<LoadSaveDialog*>(&dialog);
    EXPECT_NE(loadSave, nullptr) << dialog.GetName();
    return *loadSave;
}

// Types through the keyboard, so the field must hold the focus first; that can take some events to
// arrive, hence the wait. Only the pointer is captured, so the text must outlive the step, as
// string literals do.
ModalDriver::Step TypeName(const char* text) {
    return [text](wxDialog& dialog) {
        TextField* field = AsLoadSave(dialog).Field();
        field->SetFocus();
        EXPECT_TRUE(PumpUntil([field] { return wxWindow::FindFocus() == field; }));
        guitest::TypeText(text);
        return true;
    };
}

// Puts text into the field that the keyboard could not type (separators, long names).
ModalDriver::Step SetName(const std::string& text) {
    // The text is captured by value because the step runs later, when the argument may be gone.
    return [text](wxDialog& dialog) {
        AsLoadSave(dialog).Field()->ChangeValue(wxString::FromUTF8(text));
        return true;
    };
}

// Aims at the middle of a 20-pixel row: row 0 is clicked at y = 10, row 1 at y = 30. The row
// counts from the top of the visible table, so this fits a table that has not been scrolled.
ModalDriver::Step ClickRow(int row) {
    return [row](wxDialog& dialog) {
        Pointer pointer;
        pointer.ClickAt(*AsLoadSave(dialog).Table(), wxPoint(100, 20 * row + 10));
        return true;
    };
}

// Runs the check once and reports the step as done even if an expectation failed, so the later
// steps still close the dialog. The check returns nothing, which lets it use ASSERT.
ModalDriver::Step Check(std::function<void(LoadSaveDialog&)> check) {
    return [check](wxDialog& dialog) {
        check(AsLoadSave(dialog));
        return true;
    };
}

// A step for a question opened from inside the dialog: it waits until that one is on top.
ModalDriver::Step Answer(const wxString& answer) {
    const ModalDriver::Step click = guitest::steps::ClickButton(answer);
    return [click](wxDialog& dialog) {
        // The name is tested first, so nothing is clicked while another dialog is on top; the
        // false result makes the driver try again.
        return dialog.GetName() == "DeleteGameDialog" && click(dialog);
    };
}

class LoadSaveDialogTest : public ::testing::Test {
  protected:
    // Writes the pictures before anything is shown, then sets up a match for Ann and Ben and opens
    // the menu on it.
    void SetUp() override {
        m_images.WriteMenuSet();
        for (const char* name : {"break", "save", "load", "delete"}) {
            m_images.WriteStrip(name, 160, 250, 5, false);
        }
        for (const char* name : {"scrollbar_up", "scrollbar_down"}) {
            m_images.WriteStrip(name, 15, 75, 5, false);
        }
        m_images.WriteBackground("dlg_save.png", 532, 450, wxColour(50, 60, 70));
        m_images.WriteBackground("dlg_load.png", 532, 450, wxColour(70, 60, 50));

        for (int seat = 0; seat < 2; ++seat) {
            m_match.AddSeat();
            m_match.SetSeatKind(seat, 0);
            m_match.SetSeatName(seat, seat == 0 ? "Ann" : "Ben");
        }
        m_match.NewMatch();

        ASSERT_TRUE(m_screen.Show(m_host));
        // Borrowed from m_screen. If Show fails, the ASSERT above ends SetUp and the test body is
        // not run, so tests use this pointer without checking it.
        m_menu = m_screen.menu;
    }

    // When the button opens a modal dialog, this returns only after that dialog has closed, so the
    // driver has to be ready before the call.
    void ClickMenu(const char* buttonName) {
        m_pointer.ClickAt(*m_menu->Button(buttonName), wxPoint(68, 59));
    }

    bool ContinueEnabled() const { return m_menu->Button("mainmenu_continue")->IsButtonEnabled(); }

    testing_support::InTempFolder m_folder;  // first in, last out: the match cleans up in it
    guitest::TestImages m_images;
    Match m_match{11};
    // Takes m_match, so it must be declared after it: members are built in this order and
    // destroyed in reverse.
    RealMatchHost m_host{m_match};
    MainMenu* m_menu = nullptr;
    testing_support::MenuOnScreen m_screen;  // last in: closed before the host and match
    Pointer m_pointer;
};

// Saves a match two moves in, replaces it by another, loads the first one back and plays on. The
// states are compared as whole records, not by single values.
TEST_F(LoadSaveDialogTest, SavedMatchLoadsBackAfterAnotherAndContinues) {
    ASSERT_TRUE(PlayFirstMove(m_match));
    ASSERT_TRUE(PlayFirstMove(m_match));
    const SavedGameRecord saved = StateOf(m_match);
    m_menu->SetResumeEnabled(true);
    {
        ModalDriver driver;
        driver.Add(TypeName("first"));
        driver.Add(guitest::steps::ClickButton("save"));
        ClickMenu("mainmenu_savegame");
        EXPECT_TRUE(driver.Finished());
        // A single dialog was seen, so a new name is saved without a question.
        EXPECT_EQ(driver.Seen(), std::vector<wxString>{"MainMenuLoadSaveDialog"});
    }
    ASSERT_TRUE(fs::is_regular_file("Saves/first"));

    m_host.StartNewMatch();
    ASSERT_TRUE(PlayFirstMove(m_match));
    // Without this difference the comparison after loading would also pass if loading did nothing.
    ASSERT_FALSE(StateOf(m_match) == saved);
    // Turned off so that Continue being enabled further down can only be the work of the load.
    m_menu->SetResumeEnabled(false);
    {
        ModalDriver driver;
        driver.Add(ClickRow(0));
        driver.Add(Check([](LoadSaveDialog& dialog) {
            EXPECT_EQ(dialog.Field()->GetValue(), "first") << "a chosen row fills the field";
        }));
        driver.Add(guitest::steps::ClickButton("load"));
        ClickMenu("mainmenu_loadgame");
        EXPECT_TRUE(driver.Finished());
    }
    EXPECT_TRUE(StateOf(m_match) == saved) << "the loaded match is the saved one";
    EXPECT_TRUE(ContinueEnabled());
    EXPECT_TRUE(m_menu->Button("mainmenu_savegame")->IsButtonEnabled());

    EXPECT_EQ(m_host.calls, std::vector<std::string>{"ShowGameScreen"})
        << "the loaded match goes on at once";
    // Read before the move, as the move must pass the turn to the other seat.
    const int seat = m_match.CurrentSeat();
    EXPECT_TRUE(PlayFirstMove(m_match)) << "the loaded match plays on";
    EXPECT_NE(m_match.CurrentSeat(), seat);
}

// Each name is refused with its own reason, the dialog stays open, and nothing is written. Blanks
// count as an empty name, and a separator is reported before anything else about the name, as
// "../escape" shows.
TEST_F(LoadSaveDialogTest, SaveWithoutAUsableNameDoesNothingAndSaysWhy) {
    const struct {
        const char* what;
        std::string name;
        const char* reason;
    } cases[] = {
        {"empty", "", "Type a name first."},
        {"blanks", "   ", "Type a name first."},
        {"parent folder", "..", "\"..\" is not a name."},
        {"parent folder path", "../escape", "A name cannot contain / \\ or :"},
        {"sub-folder", "sub/escape", "A name cannot contain / \\ or :"},
        {"hidden", ".escape", "A name cannot start with a dot."},
    };
    m_menu->SetResumeEnabled(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModalDriver driver;
        driver.Add(SetName(c.name));
        driver.Add(Check([](LoadSaveDialog& dialog) {
            // The count before the click shows that the red pixels found afterwards belong to the
            // reason and not to the picture.
            EXPECT_EQ(ReasonPixels(dialog), 0) << "nothing refused yet";
        }));
        driver.Add(guitest::steps::ClickButton("save"));
        driver.Add(Check([&c](LoadSaveDialog& dialog) {
            EXPECT_TRUE(dialog.IsModal());
            EXPECT_EQ(dialog.Message(), c.reason);
            EXPECT_GT(ReasonPixels(dialog), 30) << "the reason is drawn under the field";
        }));
        driver.Add(guitest::steps::ClickButton("break"));
        // The argument true opens the dialog for saving, and the result tells whether a save took
        // place.
        EXPECT_FALSE(m_menu->ShowLoadSaveDialog(true)) << "only break ended the dialog";
        EXPECT_TRUE(driver.Finished());
        // The folder itself may have been created, but it must be empty.
        EXPECT_FALSE(fs::exists("Saves") && !fs::is_empty("Saves"));
        // Joined to the folder, "../escape" would be Saves/../escape, which is this path beside
        // Saves.
        EXPECT_FALSE(fs::exists("escape"));
    }
}

// A save is confirmed in the dialog, under the name the list now shows, before it closes.
TEST_F(LoadSaveDialogTest, ASaveIsConfirmedBeforeTheDialogCloses) {
    // The step below waits for Saved() by returning false, reads the confirmation while the dialog
    // is still open, and clicks nothing. The dialog then has to close by itself for
    // ShowLoadSaveDialog to return true.
    m_menu->SetResumeEnabled(true);
    ModalDriver driver;
    driver.Add(SetName("evening"));
    driver.Add(guitest::steps::ClickButton("save"));
    driver.Add([](wxDialog& dialog) {
        LoadSaveDialog& loadSave = AsLoadSave(dialog);
        if (!loadSave.Saved()) {
            return false;
        }
        EXPECT_EQ(loadSave.Message(), wxString::FromUTF8("Game saved as \u201cevening\u201d"));
        EXPECT_EQ(loadSave.Table()->RowText(0), "evening");
        EXPECT_EQ(ReasonPixels(loadSave), 0) << "a confirmation is not drawn as a refusal";
        EXPECT_TRUE(loadSave.IsModal()) << "still shown for the player to read";
        return true;
    });
    EXPECT_TRUE(m_menu->ShowLoadSaveDialog(true));
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(fs::is_regular_file("Saves/evening"));
}

// 300 characters go in and 99 arrive in the file name. The save goes through with the shortened
// name instead of being refused.
TEST_F(LoadSaveDialogTest, LongNamesAreCutToTheNameField) {
    ModalDriver driver;
    driver.Add(SetName(std::string(300, 'n')));
    driver.Add(guitest::steps::ClickButton("save"));
    EXPECT_TRUE(m_menu->ShowLoadSaveDialog(true));
    EXPECT_TRUE(fs::is_regular_file("Saves/" + std::string(99, 'n')));
}

// Answering no leaves the old file and the open dialog; answering yes replaces the file and ends
// the dialog.
TEST_F(LoadSaveDialogTest, SavingOverAnExistingNameAsksFirst) {
    const struct {
        const char* answer;
        bool saved;
    } cases[] = {{"no", false}, {"yes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Written anew in each round, so both answers start from the same three bytes.
        WriteFile("Saves/first", "old");
        ModalDriver driver;
        driver.Add(TypeName("first"));
        driver.Add(guitest::steps::ClickButton("save"));
        // After a no the dialog is still open and needs break to end; after a yes a further step
        // would be left over.
        if (!c.saved) {
            driver.Add(guitest::steps::ClickButton("break"));
        }
        ModalDriver question;
        question.Add(Answer(c.answer));
        EXPECT_EQ(m_menu->ShowLoadSaveDialog(true), c.saved);
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(question.Finished());
        // The question about overwriting carries the same window name as the one about deleting.
        EXPECT_EQ(question.Seen().back(), "DeleteGameDialog");
        // The old content has three bytes, so a longer file can only be the new save.
        EXPECT_EQ(Contents("Saves/first").size() > 3, c.saved);
    }
}

// The load step is the last one, so the dialog must end by itself after the failure. Both settings
// of Continue are tried, because a failed load must neither enable nor disable it.
TEST_F(LoadSaveDialogTest, DamagedFileIsListedButEndsWithCancelAndChangesNothing) {
    WriteFile("Saves/broken", std::string(700, '\x7f'));
    ASSERT_TRUE(PlayFirstMove(m_match));
    const SavedGameRecord before = StateOf(m_match);
    for (const bool resumable : {false, true}) {
        SCOPED_TRACE(resumable);
        m_menu->SetResumeEnabled(resumable);
        ModalDriver driver;
        driver.Add(Check([](LoadSaveDialog& dialog) {
            // RowText(0) needs a row, so a wrong count ends this check at once.
            ASSERT_EQ(dialog.Table()->RowCount(), 1);
            EXPECT_EQ(dialog.Table()->RowText(0), "broken");
        }));
        driver.Add(ClickRow(0));
        driver.Add(guitest::steps::ClickButton("load"));
        ClickMenu("mainmenu_loadgame");
        EXPECT_TRUE(driver.Finished());
        EXPECT_EQ(ContinueEnabled(), resumable);
        EXPECT_TRUE(StateOf(m_match) == before);
    }
}

// A no keeps both rows and both files. A yes removes the row and its file, leaves the neighbour,
// and empties the name field that the click on the row had filled.
TEST_F(LoadSaveDialogTest, DeleteAsksAndRemovesTheRow) {
    const struct {
        const char* answer;
        std::vector<wxString> rows;
    } cases[] = {{"no", {"a", "b"}}, {"yes", {"b"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        WriteFile("Saves/a", "x");
        WriteFile("Saves/b", "x");
        ModalDriver driver;
        // Row 0 is "a" in both rounds, as the files are written again each time.
        driver.Add(ClickRow(0));
        driver.Add(guitest::steps::ClickButton("delete"));
        driver.Add(Check([&c](LoadSaveDialog& dialog) {
            std::vector<wxString> rows;
            for (int row = 0; row < dialog.Table()->RowCount(); ++row) {
                rows.push_back(dialog.Table()->RowText(row));
            }
            EXPECT_EQ(rows, c.rows);
            if (c.rows.size() == 1) {
                EXPECT_TRUE(dialog.Field()->IsEmpty());
            }
        }));
        driver.Add(guitest::steps::ClickButton("break"));
        ModalDriver question;
        question.Add(Answer(c.answer));
        EXPECT_FALSE(m_menu->ShowLoadSaveDialog(false));
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(question.Finished());
        EXPECT_EQ(fs::exists("Saves/a"), c.rows.size() == 2);
        EXPECT_TRUE(fs::exists("Saves/b"));
    }
}

// The numbers run from 100 to 399, so they all have three digits and the order of the names is the
// order of the numbers: row 0 is game100 and row 299 is game399.
TEST_F(LoadSaveDialogTest, HundredsOfSavesAreListedAndScroll) {
    for (int i = 0; i < 300; ++i) {
        WriteFile("Saves/game" + std::to_string(100 + i), "x");
    }
    // Neither this dot file nor the folder below may be listed, so the count must stay at 300.
    WriteFile("Saves/.game100.AbC123", "torn");
    fs::create_directories("Saves/folder");
    ModalDriver driver;
    driver.Add(Check([](LoadSaveDialog& dialog) {
        TextTable& table = *dialog.Table();
        ASSERT_EQ(table.RowCount(), 300);
        EXPECT_EQ(table.RowText(0), "game100");
        EXPECT_EQ(table.RowText(299), "game399");
        ASSERT_TRUE(table.DownButton()->IsShown());
        EXPECT_TRUE(table.UpButton()->IsShown());
        EXPECT_FALSE(table.UpButton()->IsButtonEnabled());
        ButtonWindow* down = table.DownButton();
        // The button ignores input while it is locked, so the click waits for the lock to end.
        ASSERT_TRUE(PumpUntil([down] { return !down->IsInputLocked(); }));
        Pointer pointer;
        pointer.ClickAt(*down, wxPoint(7, 7));
        EXPECT_EQ(table.Layout().Offset(), 15);
        // ScrollDown() answers false once the end is reached, which ends the loop; the button must
        // then be disabled.
        while (table.ScrollDown()) {
        }
        EXPECT_FALSE(down->IsButtonEnabled());
        // Near the lower edge of the table, where the last row stands after scrolling to the end.
        pointer.ClickAt(table, wxPoint(100, 155));
        EXPECT_EQ(dialog.Field()->GetValue(), "game399") << "the last row can be chosen";
    }));
    driver.Add(guitest::steps::ClickButton("break"));
    EXPECT_FALSE(m_menu->ShowLoadSaveDialog(false));
    EXPECT_TRUE(driver.Finished());
}

}  // namespace
}  // namespace hexalume
