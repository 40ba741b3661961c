/*
 * Tests the dialog that offers a new rack at the end of a turn. The fixture brings a match to the
 * point where the exchange is offered; a test then clicks one of the two buttons, and the dialog's
 * result is handed to the match. What counts is the match afterwards: whose turn it is, what the
 * rack holds and how full the bag is.
 */
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "GuiTest.h"
#include "dialogs/ExchangeDialog.h"
#include "rules/Match.h"
#include "rules/SavedGame.h"

namespace hexalume {
namespace {

using guitest::ModalDriver;

// Centre row: the token goes on 112 and 113.
constexpr int kField = 112;

class ExchangeDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_images.WriteBackground(ExchangeDialog::kPicture, 386, 235, wxColour(40, 40, 60));
        m_images.WriteStrip("refill", 170, 250, 5, false);
        m_images.WriteStrip("exchange", 170, 250, 5, false);
        m_frame = new wxFrame(nullptr, wxID_ANY, "screen", wxPoint(0, 0), wxSize(1024, 768),
                              wxBORDER_NONE);
        m_frame->Show();
        ASSERT_TRUE(guitest::WaitUntilViewable(*m_frame));

        for (int seat = 0; seat < 2; ++seat) {
            m_match.AddSeat();
        }
        m_match.NewMatch();
        // Seat 0's weakest colour (8) is on none of its tokens: placing one offers the
        // exchange.
        SavedGameRecord record;
        // The position is reached by saving the new match, editing the record and loading it
        // again, since the dealt tokens and scores would not reliably lead to an offer.
        m_match.Save(record);
        record.round = 1;
        record.seats[0].slots = {{3, 4}, {3, 5}, {4, 5}, {5, 6}, {6, 7}, {3, 3}};
        // The scores stand in colour order from 3 to 8, so the zero at the end makes 8 the weakest
        // colour.
        record.seats[0].scores = {5, 5, 5, 5, 5, 0};
        ASSERT_TRUE(m_match.Load(record, false));
        ASSERT_TRUE(m_match.SelectRackSlot(0));
        ASSERT_TRUE(m_match.PlaceToken(kField, Direction::Right));
        ASSERT_EQ(m_match.LastTurnEnd(), TurnEnd::ExchangeOffered);
    }

    void TearDown() override {
        // Destroy only schedules the deletion of the window; handling the pending events carries
        // it out before the next test makes its frame.
        m_frame->Destroy();
        guitest::PumpPending();
    }

    // Opens the dialog, clicks `button` and hands the answer to the match.
    int Answer(const wxString& button) {
        ModalDriver driver;
        // Queued before ShowModal, which does not return until a button has been clicked.
        driver.Add(guitest::steps::ClickButton(button));
        ExchangeDialog dialog(m_frame);
        EXPECT_EQ(dialog.GetName(), "ExchangeDialog");
        const int result = dialog.ShowModal();
        EXPECT_TRUE(driver.Finished());
        // The dialog itself only reports the choice; the match goes on when the result is applied
        // here.
        ExchangeDialog::ApplyAnswer(m_match, result);
        return result;
    }

    guitest::TestImages m_images;
    wxFrame* m_frame = nullptr;
    Match m_match{5};
};

TEST_F(ExchangeDialogTest, RefillKeepsTheRackAndPassesTheTurn) {
    const std::vector<Token> before = m_match.RackOf(0).Slots();
    EXPECT_EQ(Answer("refill"), wxID_OK);
    EXPECT_EQ(m_match.CurrentSeat(), 1);
    EXPECT_EQ(m_match.LastTurnEnd(), TurnEnd::Normal);
    const std::vector<Token> after = m_match.RackOf(0).Slots();
    // Slot 0 held the token played in SetUp, so it is left out and the other five must be
    // unchanged, in the same order.
    EXPECT_EQ(std::vector<Token>(after.begin() + 1, after.end()),
              std::vector<Token>(before.begin() + 1, before.end()));
    EXPECT_TRUE(after[0].IsToken()) << "the played slot is refilled";
}

TEST_F(ExchangeDialogTest, ExchangeReplacesTheWholeRackAndPassesTheTurn) {
    const std::vector<Token> before = m_match.RackOf(0).Slots();
    const int bagBefore = m_match.Bag().Size();
    EXPECT_EQ(Answer("exchange"), wxID_CANCEL);
    EXPECT_EQ(m_match.CurrentSeat(), 1);
    EXPECT_EQ(m_match.LastTurnEnd(), TurnEnd::Normal);
    EXPECT_EQ(m_match.Bag().Size(), bagBefore - 1) << "six drawn, the five kept go back";
    EXPECT_NE(m_match.RackOf(0).Slots(), before);
    EXPECT_EQ(m_match.RackOf(0).TokenCount(), 6);
}

}  // namespace
}  // namespace hexalume
