#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "GameGuiTest.h"
#include "dialogs/LoadSaveDialog.h"
#include "dialogs/MatchEndDialog.h"
#include "dialogs/TextField.h"
#include "dialogs/TextTable.h"
#include "rules/Match.h"
#include "rules/SavedGame.h"
#include "rules/files/SavedGameFiles.h"
#include "screen/MainFrame.h"
#include "screen/ScreenMatch.h"

namespace hexalume {
namespace {

using gametest::GameTest;
using guitest::ModalDriver;

// The result of a timed match as the player meets it: a saved game is loaded from the menu,
// the clock of the person on turn runs out, and the result follows the out-of-time notice.
class GameResultTest : public GameTest {
  protected:
    // Writes "Saves/early": Maximilian against Computer 1 at time limit 1, early in the match
    // (the scores low and alike), with one second left for Maximilian, who is on turn.
    void SaveEarlyTimedGame() {
        hexalume::Match match(7);
        match.AddSeat();
        match.AddSeat();
        match.SetSeatKind(1, 1);
        match.SetSeatName(0, "Maximilian");
        match.SetTimeLimit(2, 1);
        match.NewMatch();
        SavedGameRecord record;
        match.Save(record);
        record.round = 2;
        record.seats[0].scores = {0, 1, 1, 2, 2, 3};
        record.seats[1].scores = {0, 1, 1, 2, 2, 4};
        record.seats[0].remainingTime = 1;
        ASSERT_TRUE(match.Load(record, false));
        ASSERT_TRUE(SaveMatchToPath(match, (Folder() / "Saves" / "early").string()));
    }

    // Loads that game from the menu and runs `check` on the match end dialog once it is
    // open, then leaves it with "back".
    void PlayToTheResult(const std::function<void(MatchEndDialog&)>& check) {
        SaveEarlyTimedGame();
        StartGame();
        ModalDriver driver;
        driver.Add([](wxDialog& opened) {
            auto& dialog = dynamic_cast<LoadSaveDialog&>(opened);
            guitest::Pointer().ClickAt(*dialog.Table(), wxPoint(100, 10));
            return !dialog.Field()->GetValue().empty();
        });
        driver.Add(guitest::steps::ClickButton("load"));
        driver.Add([&check](wxDialog& opened) {
            auto* result = dynamic_cast<MatchEndDialog*>(&opened);
            EXPECT_NE(result, nullptr) << opened.GetName();
            if (result != nullptr) {
                check(*result);
            }
            return true;
        });
        driver.Add(guitest::steps::ClickButton("back"));
        ClickMenu("mainmenu_loadgame");
        ASSERT_TRUE(guitest::PumpUntil([&driver] { return driver.Finished(); }, 20000));
        EXPECT_EQ(driver.Seen(),
                  (std::vector<wxString>{"MainMenuLoadSaveDialog", "MatchEndDialog"}));
        EXPECT_TRUE(Match().EndedByTime());
    }
};

// Pixels in the gold of the line under the title.
int ReasonPixels(MatchEndDialog& dialog) {
    wxBitmap shot(dialog.GetClientSize(), 24);
    {
        wxMemoryDC dc(shot);
        dialog.Render(dc);
    }
    const wxImage image = shot.ConvertToImage();
    int count = 0;
    for (int y = 62; y <= 82; ++y) {
        for (int x = 20; x < 390; ++x) {
            const wxPoint at = dialog.Origin() + wxPoint(x, y);
            count += image.GetRed(at.x, at.y) > 200 && image.GetGreen(at.x, at.y) > 180 &&
                             image.GetBlue(at.x, at.y) > 120
                         ? 1
                         : 0;
        }
    }
    return count;
}

TEST_F(GameResultTest, AMatchLostOnTimeSaysSoUnderTheTitle) {
    PlayToTheResult([](MatchEndDialog& dialog) {
        EXPECT_EQ(dialog.Result().reason, "Maximilian's time ran out");
        EXPECT_GT(ReasonPixels(dialog), 200) << "the line is drawn under the title";
    });
}

// Every score of these two tracks decides the order; the names stay whole beside them.
TEST_F(GameResultTest, TheNamesStayWholeWhenEveryScoreDecides) {
    PlayToTheResult([](MatchEndDialog& dialog) {
        const MatchEndResult& result = dialog.Result();
        EXPECT_EQ(result.lines[0], "1.  Computer 1");
        EXPECT_EQ(result.lines[1], "2.  Maximilian");
        EXPECT_EQ(result.deciding[0].size(), 6U);
        const auto& fits = dialog.LineFits();
        for (size_t slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(fits[slot].text, result.lines[slot]) << "slot " << slot;
            EXPECT_FALSE(fits[slot].scores.empty()) << "slot " << slot;
        }
    });
}

}  // namespace
}  // namespace hexalume
