#pragma once

// A game screen in a frame of its own, with a match and the computer opponent attached,
// as the program puts them together; the back handler only counts and hides the screen.

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "GuiTest.h"
#include "dialogs/ImageProvider.h"
#include "opponent/ComputerOpponent.h"
#include "rules/Board.h"
#include "rules/MatchStorage.h"
#include "screen/BoardGeometry.h"
#include "screen/MainFrame.h"
#include "screen/RackWindow.h"
#include "screen/ScreenMatch.h"

namespace hexalume {

class MainFrameFixture : public ::testing::Test {
  protected:
    static constexpr std::uint32_t kSeed = 20261215;

    void SetUp() override {
        m_images.WriteStrip("backtomainmenu", 100, 435, 5, false);
        for (const char* name : {"refill", "exchange", "next_player", "computer_move"}) {
            m_images.WriteStrip(name, 170, 250, 5, false);
        }
        for (const char* name : {"back", "new_game"}) {
            m_images.WriteStrip(name, 160, 250, 5, false);
        }
        m_frame = new wxFrame(nullptr, wxID_ANY, "screen", wxPoint(0, 0), wxSize(1024, 768),
                              wxBORDER_NONE);
        m_screen = new MainFrame(m_frame, wxPoint(0, 0), 1);
        m_screen->SetAnimationSpeed(1);
        m_screen->SetBackHandler([this] {
            ++m_backCalls;
            m_screen->Hide();
            return true;
        });
        m_screen->SetQuitHandler([this] { ++m_quitCalls; });
        ASSERT_TRUE(guitest::WaitUntilViewable(*m_frame));
        for (const ButtonWindow* button : {m_screen->BackButton()}) {
            ASSERT_TRUE(guitest::PumpUntil([button] { return !button->IsInputLocked(); }));
        }
    }

    void TearDown() override {
        if (m_frame == nullptr) {
            return;
        }
        if (m_match) {
            m_match->AttachScreen(nullptr);
        }
        m_frame->Destroy();
        guitest::PumpPending();
        m_match.reset();
    }

    // A new match of these seat kinds (0 human, 1..3 computer level), time-limit level and
    // mode, laid out on the shown screen.
    void StartMatch(const std::vector<int>& kinds, int timeLevel = 0,
                    MatchMode mode = MatchMode::Normal) {
        if (m_match) {
            m_match->AttachScreen(nullptr);
        }
        m_match = std::make_unique<ScreenMatch>(kSeed);
        if (m_keepUndo) {
            m_match->SetStorage(std::make_unique<MemoryMatchStorage>());
        }
        m_match->SetComputerPlayer(m_player);
        m_match->SetComputerWaitsForClick(m_computerWaits);
        m_match->SetHideRacks(m_hideRacks);
        m_match->SetMode(mode);
        for (std::size_t seat = 0; seat < kinds.size(); ++seat) {
            m_match->AddSeat();
            m_match->SetSeatKind(static_cast<int>(seat), kinds[seat]);
        }
        m_match->SetTimeLimit(static_cast<int>(kinds.size()), timeLevel);
        m_match->AttachScreen(m_screen);
        m_match->NewMatch();
        ShowScreen();
    }

    // Design 1 with a background picture, so that the time counters are drawn.
    void UseBackground() {
        m_images.WriteBackground("background_1.bmp", 1024, 768, *wxBLUE);
        ImageProvider::Get().ClearCache();
        m_screen->SetDesign(1);
    }

    void ShowScreen() {
        m_screen->Show();
        guitest::PumpPending();
    }

    // A timed match starts by telling its budget and holds the clock until that has been
    // read: reads it.
    void ReadTimeBudget() {
        ASSERT_EQ(m_screen->Notice().Current(), ScreenNotice::Kind::TimeBudget);
        m_screen->EndNotice();
    }

    // The first placement the match allows for the selected token and direction.
    static int LegalField(Match& match, int direction) {
        const Board& board = match.GetBoard();
        for (int field = 0; field < Board::kFieldCount; ++field) {
            const bool fits = match.Round() == 0 ? board.CanPlaceFirstRound(field, direction)
                                                 : board.CanPlace(field, direction);
            if (fits) {
                return field;
            }
        }
        return -1;
    }

    // A placement of the seat on turn through the match itself (no mouse).
    void PlaceByMatch() {
        const int seat = m_match->CurrentSeat();
        for (int slot = 0; slot < m_match->RackOf(seat).Capacity(); ++slot) {
            if (m_match->SlotHasToken(slot)) {
                m_match->SelectRackSlot(slot);
                break;
            }
        }
        for (int direction = 0; direction < 6; ++direction) {
            const int field = LegalField(*m_match, direction);
            if (field >= 0) {
                ASSERT_TRUE(m_match->SubmitMove(field, direction));
                return;
            }
        }
        FAIL() << "no legal placement";
    }

    // The centre of a field's box, in board-window coordinates.
    static wxPoint FieldCentre(int field) {
        const int column = field % Board::kGridWidth;
        const int row = field / Board::kGridWidth;
        return wxPoint(BoardGeometry::BoxX(column, row) + BoardGeometry::kHalfWidth,
                       BoardGeometry::BoxY(row) + BoardGeometry::kFieldHeight / 2);
    }

    guitest::TestImages m_images;
    guitest::Pointer m_pointer;
    wxFrame* m_frame = nullptr;
    MainFrame* m_screen = nullptr;
    ComputerOpponent m_opponent;
    ComputerPlayer* m_player = &m_opponent;
    std::unique_ptr<ScreenMatch> m_match;
    bool m_computerWaits = false;
    // The match gets an in-memory storage, so that it keeps undo snapshots.
    bool m_keepUndo = false;
    bool m_hideRacks = false;
    int m_backCalls = 0;
    int m_quitCalls = 0;
};

}  // namespace hexalume
