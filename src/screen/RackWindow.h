#pragma once

#include <vector>

#include <wx/window.h>

#include "dialogs/ButtonSet.h"
#include "dialogs/ButtonWindow.h"
#include "dialogs/ImageProvider.h"

namespace hexalume {

class Match;
class Rack;

// Shared by the game screen's small windows: draws the parent's background under the
// child's rectangle (black when the parent has none), and shows a mouse event to a
// ButtonOwner parent in its coordinates so that the screen's buttons can un-hover.
void DrawParentBackground(const wxWindow& child, wxDC& dc);
void PassMouseToScreen(const wxWindow& child, const wxMouseEvent& event);

// One seat's rack below the board: shows the seat's tokens, lets the seat on turn pick
// one, and carries the "next_player" button (uncovers a covered rack, starts a waiting
// computer turn) and, on seat 0 of a solo match, the "back" (undo) button. Named
// "RackWindow"; drawn over the parent's background when the parent is a
// PaintedBackground, and every mouse event is shown to a ButtonOwner parent first.
class RackWindow : public wxWindow, public ButtonOwner, public PaintedBackground {
  public:
    // Keeps the toolkit's event binding visible beside Bind(match).
    using wxEvtHandler::Bind;

    static constexpr int kWidth = 232;
    static constexpr int kHeight = 63;
    static constexpr int kSlotSpacing = 39;
    static constexpr int kHalfBOffset = 30;

    RackWindow(wxWindow* parent, const wxPoint& position, int seat);
    ~RackWindow() override;

    // The pictures a rack reads (its buttons, the token halves), to be decoded ahead.
    static std::vector<ImageName> Pictures();

    // The match whose rack of this seat is shown; nullptr unbinds. Rebind whenever the
    // seats change (the window reads the rack through the match at every paint).
    void Bind(Match* match);
    // The bound rack, nullptr when unbound or the seat is not in play.
    const Rack* BoundRack() const;
    int Seat() const { return m_seat; }

    // The cover flag the match hands each rack (Match::SetRacksCovered).
    void SetCovered(bool covered);
    bool IsCovered() const { return m_covered; }
    // Whether clicks on the tokens act (the match enables the rack of the seat on turn).
    void SetAccepting(bool accepting) { m_accepting = accepting; }
    bool IsAccepting() const { return m_accepting; }
    // While the exchange dialog is open a click on the rack only clears the selection.
    void SetExchangeDialogOpen(bool open) { m_exchangeOpen = open; }

    // The seat the game screen shows on turn (its lit panel), -1 for none (the match is
    // over). The rack shown is that seat's, and a rack shown while its seat is not the
    // one lit looks off turn. Until a screen tells it, the match's seat on turn counts.
    static constexpr int kFollowMatch = -2;
    void SetSeatOnTurn(int seat);
    int SeatOnTurn() const { return m_seatOnTurn; }

    ButtonWindow* NextPlayerButton() const { return m_nextPlayer; }
    // Instead of "next_player" on a computer seat's rack: the computer waits for it.
    ButtonWindow* ComputerMoveButton() const { return m_computerMove; }
    ButtonWindow* UndoButton() const { return m_undo; }

    // What the rack shows now, decided as at paint: whether anything is drawn, whether
    // it shows its cover, whether the "next_player" button belongs on it.
    struct Look {
        bool painted = false;
        // The rack belongs to the seat shown on turn; otherwise it is dimmed and says
        // who is playing (or that the match is over).
        bool onTurn = false;
        bool covered = false;
        // The button that uncovers the rack or starts a waiting computer's turn, and
        // whether it is the computer's ("computer_move") rather than "next_player".
        bool nextPlayerShown = false;
        bool computerMove = false;
        bool undoShown = false;
    };
    Look CurrentLook() const;

    // Slot under x for a click (client coordinates), -1 without a bound rack.
    int SlotAt(int x) const;

    // Updates the buttons to the current look and repaints.
    void Redraw();
    // Composes the whole window (background, tokens) into `dc` at (0, 0).
    void Compose(wxDC& dc) const;

    void OnButtonMouse(wxMouseEvent& event) override;
    void DrawBackgroundUnder(wxDC& dc, const wxRect& rect) const override;

  private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void HandleClick(int x);
    void OnNextPlayer();
    void OnUndo();
    void SyncButtons(const Look& look);
    int ShownSeat() const;
    void DrawOffTurn(wxDC& dc) const;

    int m_seat;
    Match* m_match = nullptr;
    bool m_covered = false;
    bool m_accepting = false;
    bool m_exchangeOpen = false;
    int m_seatOnTurn = kFollowMatch;
    ButtonSet m_nextPlayerSet;
    ButtonSet m_computerMoveSet;
    ButtonSet m_undoSet;
    ButtonWindow* m_nextPlayer = nullptr;
    ButtonWindow* m_computerMove = nullptr;
    ButtonWindow* m_undo = nullptr;
};

}  // namespace hexalume
