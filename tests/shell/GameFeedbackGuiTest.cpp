#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "GameGuiTest.h"
#include "dialogs/LoadSaveDialog.h"
#include "dialogs/MainMenu.h"
#include "dialogs/TextField.h"
#include "rules/Board.h"
#include "rules/Match.h"
#include "screen/BoardGeometry.h"
#include "screen/BoardWindow.h"
#include "screen/MainFrame.h"
#include "screen/PlayerWindow.h"
#include "screen/RackWindow.h"
#include "screen/ScreenMatch.h"

namespace hexalume {
namespace {

using gametest::GameTest;
using guitest::ModalDriver;
using guitest::PumpUntil;

wxPoint FieldCentre(int field) {
    const int column = field % Board::kGridWidth;
    const int row = field / Board::kGridWidth;
    return {BoardGeometry::BoxX(column, row) + BoardGeometry::kHalfWidth,
            BoardGeometry::BoxY(row) + BoardGeometry::kFieldHeight / 2};
}

// What the program tells the player while playing, from the menu on: a preview that says
// whether a click would place, whose turn it is, why a save name is refused.
class GameFeedbackTest : public GameTest {
  protected:
    // A new game of the default seats, on the game screen with the board at rest.
    void StartNewGame() {
        StartGame({"-seed", "9"});
        ASSERT_TRUE(StartMatchFromMenu());
    }

    // Waits for a person's turn and takes the first token of the rack by a click.
    int TakeAToken() {
        EXPECT_TRUE(PumpUntil([this] {
            const int seat = Match().CurrentSeat();
            return Match().IsHumanSeat(seat) && Screen().RackWindowOf(seat)->IsAccepting();
        }));
        const int seat = Match().CurrentSeat();
        Pointer().ClickAt(*Screen().RackWindowOf(seat), wxPoint(18, 20));
        EXPECT_TRUE(PumpUntil([this] { return Match().SelectedSlot() >= 0; }));
        return seat;
    }

    // Points at a field and waits until the preview there is painted.
    void Hover(int field) {
        BoardWindow& board = *Screen().BoardWindowOf();
        Pointer().MoveTo(board, FieldCentre(field));
        ASSERT_TRUE(PumpUntil([&board, field] { return board.LastPreview().fieldA == field; }));
    }

    // Clearly red pixels in the box of a field of the board as painted now.
    int RedAround(int field) const {
        BoardWindow& board = *Screen().BoardWindowOf();
        wxBitmap bitmap(board.GetClientSize(), 24);
        {
            wxMemoryDC dc(bitmap);
            board.RenderFrame(dc);
        }
        const wxImage frame = bitmap.ConvertToImage();
        const wxPoint centre = FieldCentre(field);
        int count = 0;
        for (int y = centre.y - 20; y <= centre.y + 20; ++y) {
            for (int x = centre.x - 24; x <= centre.x + 24; ++x) {
                count += frame.GetRed(x, y) > 180 && frame.GetGreen(x, y) < 70 &&
                                 frame.GetBlue(x, y) < 70
                             ? 1
                             : 0;
            }
        }
        return count;
    }
};

TEST_F(GameFeedbackTest, ThePreviewSaysYesOrNoAndTheTurnIsShownWhereItIs) {
    StartNewGame();
    const int human = TakeAToken();
    BoardWindow& board = *Screen().BoardWindowOf();
    int legal = -1;
    for (int field = 0; field < Board::kFieldCount && legal < 0; ++field) {
        if (Match().CanPlaceToken(field, board.Rotation())) {
            legal = field;
        }
    }
    ASSERT_GE(legal, 0);

    // The first round places next to a start field: the middle is refused, and says so.
    Hover(Board::kCentreIndex);
    EXPECT_FALSE(board.LastPreviewAllowed());
    EXPECT_GT(RedAround(Board::kCentreIndex), 20) << "a refused spot has a red rim";
    Hover(legal);
    EXPECT_TRUE(board.LastPreviewAllowed());
    EXPECT_EQ(RedAround(legal), 0);
    EXPECT_TRUE(Screen().PlayerWindowOf(human)->IsActive());
    EXPECT_TRUE(Screen().RackWindowOf(human)->CurrentLook().onTurn);

    // The click does what the preview said; then the lit panel follows the turn.
    Pointer().ClickAt(board, FieldCentre(legal));
    ASSERT_TRUE(PumpUntil([this, human] { return Match().CurrentSeat() != human; }));
    const int next = Match().CurrentSeat();
    ASSERT_TRUE(PumpUntil([this, next] { return Screen().PlayerWindowOf(next)->IsActive(); }));
    EXPECT_FALSE(Screen().PlayerWindowOf(human)->IsActive());
    if (!Match().IsHumanSeat(next)) {
        EXPECT_FALSE(Screen().RackWindowOf(human)->CurrentLook().onTurn)
            << "during a computer turn the person's rack is not shown as on turn";
    }
}

TEST_F(GameFeedbackTest, TheSaveDialogSaysWhyANameIsRefused) {
    StartNewGame();
    ClickButton(*Screen().BackButton());
    ASSERT_TRUE(WaitForMenu());
    ModalDriver driver;
    driver.Add([](wxDialog& dialog) {
        dynamic_cast<LoadSaveDialog&>(dialog).Field()->SetValue("../escape");
        return true;
    });
    driver.Add(guitest::steps::ClickButton("save"));
    driver.Add([](wxDialog& dialog) {
        auto& save = dynamic_cast<LoadSaveDialog&>(dialog);
        EXPECT_EQ(save.Message(), "A name cannot contain / \\ or :");
        EXPECT_TRUE(save.IsModal());
        EXPECT_FALSE(save.Saved());
        return true;
    });
    driver.Add(guitest::steps::ClickButton("break"));
    ClickMenu("mainmenu_savegame");
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(driver.Seen(), std::vector<wxString>{"MainMenuLoadSaveDialog"});
    EXPECT_FALSE(std::filesystem::exists(Folder() / "escape"));
    EXPECT_TRUE(!std::filesystem::exists(Folder() / "Saves") ||
                std::filesystem::is_empty(Folder() / "Saves"));
}

}  // namespace
}  // namespace hexalume
