#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "dialogs/ExchangeDialog.h"
#include "dialogs/MatchEndDialog.h"
#include "rules/FakeListeners.h"
#include "rules/SavedGame.h"

namespace hexalume {
namespace {

using guitest::ModalDriver;
using guitest::PumpUntil;

// The background of the game screen is blue (0, 0, 255): darkened, its grey is
// (0 + 0 + 255) / 3 - 50.
const wxColour kDimmedBackground(35, 35, 35);

// The exchange question and the match end dialog of the game screen, as they open after
// the board window's counting animation.
class GameScreenDialogsTest : public MainFrameFixture {
  protected:
    void SetUp() override {
        MainFrameFixture::SetUp();
        m_images.WriteBackground(ExchangeDialog::kPicture, 386, 235, wxColour(40, 40, 60));
        m_images.WriteBackground("dlg_endmatch.png", 420, 340, wxColour(60, 40, 40));
        UseBackground();
    }

    // Two people; seat 0's weakest colour (8) is on none of its tokens, so its placement
    // on the centre row ends with the exchange question.
    void OfferAnExchange() {
        StartMatch({0, 0});
        SavedGameRecord record;
        m_match->Save(record);
        record.round = 1;
        record.seats[0].slots = {{3, 4}, {3, 5}, {4, 5}, {5, 6}, {6, 7}, {3, 3}};
        record.seats[0].scores = {5, 5, 5, 5, 5, 0};
        ASSERT_TRUE(m_match->Load(record, false));
        m_kept = m_match->RackOf(0).Slots();
        ASSERT_TRUE(m_match->SelectRackSlot(0));
        ASSERT_TRUE(m_match->SubmitMove(112, Direction::Right));
        ASSERT_EQ(m_match->LastTurnEnd(), TurnEnd::ExchangeOffered);
    }

    // A step that notes the colour the dialog paints at (5, 5), outside its picture.
    static ModalDriver::Step NoteCorner(wxColour& corner, wxString& name) {
        return [&corner, &name](wxDialog& dialog) {
            name = dialog.GetName();
            wxBitmap pixel(1, 1, 24);
            wxMemoryDC dc(pixel);
            static_cast<ImageDialog&>(dialog).DrawBackgroundUnder(dc, wxRect(5, 5, 1, 1));
            dc.GetPixel(0, 0, &corner);
            return true;
        };
    }

    // The two-seat match loaded as finished: `winner`'s track is complete.
    void EndMatchWonBy(int winner) {
        SavedGameRecord record;
        m_match->Save(record);
        record.round = 9;
        record.seats[static_cast<std::size_t>(winner)].scores = {18, 18, 18, 18, 18, 18};
        record.seats[static_cast<std::size_t>(1 - winner)].scores = {9, 9, 9, 9, 9, 9};
        ASSERT_TRUE(m_match->Load(record, false));
        ASSERT_TRUE(m_match->IsMatchOver());
    }

    std::vector<Token> m_kept;
};

TEST_F(GameScreenDialogsTest, EscapeOnTheExchangeQuestionKeepsAndRefillsTheRack) {
    ModalDriver driver;
    wxColour corner;
    wxString name;
    driver.Add(NoteCorner(corner, name));
    driver.Add([](wxDialog&) {
        // The dialog is gone before the key comes up: no waiting for the release here.
        wxUIActionSimulator().Char(WXK_ESCAPE);
        return true;
    });
    OfferAnExchange();
    ASSERT_TRUE(PumpUntil([&driver] { return driver.Finished(); }, 10000));
    ASSERT_TRUE(PumpUntil([this] { return !m_screen->ExchangeDialogOpen(); }));
    EXPECT_EQ(name, "ExchangeDialog");

    EXPECT_EQ(m_match->CurrentSeat(), 1);
    EXPECT_EQ(m_match->LastTurnEnd(), TurnEnd::Normal);
    const std::vector<Token> after = m_match->RackOf(0).Slots();
    EXPECT_EQ(std::vector<Token>(after.begin() + 1, after.end()),
              std::vector<Token>(m_kept.begin() + 1, m_kept.end()))
        << "the five tokens not played stay";
    EXPECT_TRUE(after[0].IsToken()) << "the played slot is refilled";
}

TEST_F(GameScreenDialogsTest, BothDialogsLieOverTheDimmedGameScreen) {
    {
        ModalDriver driver;
        wxColour corner;
        wxString name;
        driver.Add(NoteCorner(corner, name));
        driver.Add(guitest::steps::ClickButton("refill"));
        OfferAnExchange();
        ASSERT_TRUE(PumpUntil([&driver] { return driver.Finished(); }, 10000));
        EXPECT_EQ(name, "ExchangeDialog");
        EXPECT_EQ(corner, kDimmedBackground) << corner.GetAsString().utf8_string();
    }
    ASSERT_TRUE(PumpUntil([this] { return !m_screen->ExchangeDialogOpen(); }));
    {
        ModalDriver driver;
        wxColour corner;
        wxString name;
        driver.Add(NoteCorner(corner, name));
        driver.Add(guitest::steps::ClickButton("back"));
        m_screen->ShowMatchEndDialog();
        ASSERT_TRUE(driver.Finished());
        EXPECT_EQ(name, "MatchEndDialog");
        EXPECT_EQ(corner, kDimmedBackground) << corner.GetAsString().utf8_string();
    }
}

// A new match begins while the result of the last one is open or waiting for the screen
// (a network host starts the next match while this machine still shows the result): the
// result goes, and the new match is not answered as if it were over.
TEST_F(GameScreenDialogsTest, ANewMatchEndsTheResultOfTheOldOne) {
    StartMatch({0, 0});
    EndMatchWonBy(0);
    {
        ModalDriver driver;
        bool stillOpen = false;
        driver.Add([this](wxDialog&) {
            m_match->NewMatch();
            return true;
        });
        driver.Add([&stillOpen](wxDialog& dialog) {
            stillOpen = true;
            static_cast<ImageDialog&>(dialog).Dismiss();
            return true;
        });
        m_screen->ShowMatchEndDialog();
        EXPECT_FALSE(stillOpen) << "the result of the old match stayed over the new one";
        EXPECT_FALSE(m_screen->MatchEndDialogOpen());
        EXPECT_FALSE(m_match->IsMatchOver());
    }

    EndMatchWonBy(1);
    m_screen->Hide();
    m_screen->ShowMatchEndDialog();
    ASSERT_TRUE(m_screen->DialogWaiting());
    m_match->NewMatch();
    EXPECT_FALSE(m_screen->DialogWaiting());
    ModalDriver driver;
    driver.Add([](wxDialog& dialog) {
        ADD_FAILURE() << dialog.GetName() << " opened over the new match";
        static_cast<ImageDialog&>(dialog).Dismiss();
        return true;
    });
    ShowScreen();
    guitest::PumpUntil([] { return false; }, 300);
}

// A network match of two people that seat `winner` has won, as this machine of the given
// role and seat sees it: the game screen's own match end dialog shows the win picture to
// the winner only.
TEST_F(GameScreenDialogsTest, TheWinnerOfANetworkMatchSeesTheWinPicture) {
    struct Case {
        const char* what;
        fakes::FakeNetwork::Role role;
        int ownSeat;
        int winner;
        MatchEndVariant variant;
    };
    const Case cases[] = {
        {"the host wins", fakes::FakeNetwork::Host, 0, 0, MatchEndVariant::Win},
        {"the host loses", fakes::FakeNetwork::Host, 0, 1, MatchEndVariant::Plain},
        {"the client wins", fakes::FakeNetwork::Client, 1, 1, MatchEndVariant::Win},
        {"the client loses", fakes::FakeNetwork::Client, 1, 0, MatchEndVariant::Plain},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        StartMatch({0, 0});
        fakes::FakeNetwork network;
        network.role = each.role;
        network.ownSeat = each.ownSeat;
        m_match->SetNetwork(&network);
        EndMatchWonBy(each.winner);

        ModalDriver driver;
        MatchEndVariant shown = MatchEndVariant::Solo;
        driver.Add([&shown](wxDialog& dialog) {
            auto& end = static_cast<MatchEndDialog&>(dialog);
            shown = end.Result().variant;
            end.Dismiss();
            return true;
        });
        m_screen->ShowMatchEndDialog();
        ASSERT_TRUE(driver.Finished());
        EXPECT_EQ(shown, each.variant);
        m_match->SetNetwork(nullptr);
    }
}

}  // namespace
}  // namespace hexalume
