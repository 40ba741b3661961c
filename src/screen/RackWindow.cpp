/*
 * Shows one seat's tokens and turns clicks on them into selections in the match. CurrentLook
 * derives from the match and the window's flags what should be visible; Redraw applies that to the
 * window and its buttons, and Compose paints by it. Clicks reach HandleClick for tokens or the
 * button sets for buttons, change the match, and end in Redraw. The two free functions at the top
 * serve other small windows too, for their background and for passing on mouse events.
 */
#include "screen/RackWindow.h"

#include <algorithm>

#include <wx/dcbuffer.h>

#include "dialogs/Glyphs.h"
#include "dialogs/ImageProvider.h"
#include "dialogs/WidgetHost.h"
#include "rules/Match.h"

namespace hexalume {

namespace {

constexpr int kTutorialSelectStep = 6;
constexpr int kTutorialSlot = 1;
const wxPoint kNextPlayerAt(30, 5);
const wxSize kNextPlayerSize(170, 50);
const wxPoint kUndoAt(58, 7);
const wxSize kUndoSize(160, 50);
const wxSize kHalfSize(37, 33);
constexpr unsigned char kOffTurnVeilAlpha = 150;
constexpr int kOffTurnPoints = 12;

void PlayEffect(int code) {
    if (WidgetHost* host = GetWidgetHost()) {
        host->PlayEffect(code);
    }
}

// Rack images number the colours 1..6.
wxBitmap HalfImage(int colourValue, bool selected) {
    const wxString name =
        wxString::Format(selected ? "%i_sel.png" : "%i.png", colourValue - kFirstColourValue + 1);
    return ImageProvider::Get().Bitmap(ImageFolder::HexFieldsRack, name);
}

}  // namespace

void DrawParentBackground(const wxWindow& child, wxDC& dc) {
    // The child's rectangle is in the parent's coordinates, which tells the parent which piece of
    // its background to draw.
    if (const auto* painted = dynamic_cast<const PaintedBackground*>(child.GetParent())) {
        painted->DrawBackgroundUnder(dc, child.GetRect());
        return;
    }
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
}

void PassMouseToScreen(const wxWindow& child, const wxMouseEvent& event) {
    auto* owner = dynamic_cast<ButtonOwner*>(child.GetParent());
    if (owner == nullptr) {
        // With no ButtonOwner above, the widget host still learns whether the left button is down.
        if (WidgetHost* host = GetWidgetHost()) {
            host->SetPointer(event.LeftIsDown());
        }
        return;
    }
    // Shifts a copy, since the caller goes on reading the event in its own coordinates. For a
    // child at (300, 500), a point (10, 5) becomes (310, 505).
    wxMouseEvent forwarded(event);
    const wxPoint position = child.GetPosition();
    forwarded.m_x += position.x;
    forwarded.m_y += position.y;
    owner->OnButtonMouse(forwarded);
}

std::vector<ImageName> RackWindow::Pictures() {
    std::vector<ImageName> pictures;
    for (const char* button : {"next_player.png", "computer_move.png", "back.png"}) {
        pictures.push_back({ImageFolder::Buttons, button});
    }
    for (int colour = 1; colour <= 6; ++colour) {
        for (const char* format : {"%i.png", "%i_sel.png"}) {
            pictures.push_back({ImageFolder::HexFieldsRack, wxString::Format(format, colour)});
        }
    }
    return pictures;
}

RackWindow::RackWindow(wxWindow* parent, const wxPoint& position, int seat) : m_seat(seat) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, wxSize(kWidth, kHeight), wxBORDER_NONE, "RackWindow");
    // Both buttons take the same place and run the same handler; SyncButtons shows at most one of
    // them.
    m_nextPlayer = m_nextPlayerSet.Add(
        new ButtonWindow(this, kNextPlayerAt, kNextPlayerSize, "next_player", wxNullBitmap, seat),
        [this] { OnNextPlayer(); });
    m_nextPlayer->Hide();
    m_computerMove = m_computerMoveSet.Add(
        new ButtonWindow(this, kNextPlayerAt, kNextPlayerSize, "computer_move", wxNullBitmap, seat),
        [this] { OnNextPlayer(); });
    m_computerMove->Hide();
    // On the other seats m_undo stays null, so each use has to check it.
    if (seat == 0) {
        m_undo =
            m_undoSet.Add(new ButtonWindow(this, kUndoAt, kUndoSize, "back", wxNullBitmap, seat),
                          [this] { OnUndo(); });
        m_undo->Hide();
    }
    Bind(wxEVT_PAINT, &RackWindow::OnPaint, this);
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_MOTION,
          wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) {
        Bind(type, &RackWindow::OnMouse, this);
    }
}

RackWindow::~RackWindow() = default;

void RackWindow::Bind(Match* match) {
    m_match = match;
    Redraw();
}

const Rack* RackWindow::BoundRack() const {
    if (m_match == nullptr || !m_match->IsSeat(m_seat)) {
        return nullptr;
    }
    return &m_match->RackOf(m_seat);
}

// Only stores the flag. The rack's visibility follows at the next Redraw, as it does for
// SetAccepting.
void RackWindow::SetCovered(bool covered) {
    m_covered = covered;
}

void RackWindow::SetSeatOnTurn(int seat) {
    if (seat == m_seatOnTurn) {
        return;
    }
    m_seatOnTurn = seat;
    Redraw();
}

// Both negative values, kFollowMatch and -1 for none, fall back to the match's current seat, so a
// rack stays visible after the match ends. Needs a bound match, which CurrentLook checks first.
int RackWindow::ShownSeat() const {
    return m_seatOnTurn >= 0 ? m_seatOnTurn : m_match->CurrentSeat();
}

// Works through the cases in order and returns early, leaving the remaining fields false. It
// changes nothing, so painting, Redraw and tests can all call it.
RackWindow::Look RackWindow::CurrentLook() const {
    Look look;
    if (BoundRack() == nullptr) {
        return look;
    }
    const Match& match = *m_match;
    const bool network = match.IsNetworkMatch();
    const bool computer = network ? !match.IsHumanSeat(m_seat) : match.SeatKind(m_seat) > 0;
    const bool local = match.IsLocalHumanSeat(m_seat);
    const bool oneHuman = !network && match.CountHumanSeats() == 1;
    const bool waits = match.ComputerWaitsForClick();
    // These racks stay hidden even on their own turn: a computer's that plays by itself against a
    // single human, and in network matches those of the other participants.
    if ((computer && oneHuman && !waits) || (network && !local)) {
        return look;
    }
    // With two humans at one screen, only the shown seat's rack is painted. A single human facing
    // computers that play unprompted, or a local network player, keeps the rack in view during the
    // others' turns.
    look.painted = ShownSeat() == m_seat || (oneHuman && !waits && !computer) || (network && local);
    if (!look.painted) {
        return look;
    }
    // Once a screen has set a seat, that seat decides instead of the match's; -1 equals no seat,
    // so the rack looks off turn.
    look.onTurn =
        !match.IsMatchOver() &&
        (m_seatOnTurn == kFollowMatch ? match.CurrentSeat() == m_seat : m_seatOnTurn == m_seat);
    // Solo play has no cover and no next button, so the rest is skipped.
    if (match.IsSolo()) {
        look.undoShown = m_seat == 0;
        return look;
    }
    // A human's rack is covered when the match says so. A computer's rack in a local match always
    // is, so its tokens are not shown.
    look.covered = (m_covered && !computer) || (computer && !network);
    // The button waits for the seat's activation: a computer turn started during the
    // previous turn's counting animation would overlap it.
    look.nextPlayerShown = look.covered && (waits || m_covered) && m_accepting;
    look.computerMove = look.nextPlayerShown && computer;
    return look;
}

int RackWindow::SlotAt(int x) const {
    const Rack* rack = BoundRack();
    if (rack == nullptr || rack->Capacity() <= 0) {
        return -1;
    }
    const int slots = rack->Capacity();
    // With six slots a slot is 232 / 6 = 38 wide. The division leaves a remainder, so x = 231
    // gives 6 and is clamped to slot 5.
    const int slotWidth = std::max(1, GetClientSize().x / slots);
    return std::clamp(x / slotWidth, 0, slots - 1);
}

// Calls Show only on a difference, because OnPaint comes through here too and a paint that finds
// the buttons right should change nothing.
void RackWindow::SyncButtons(const Look& look) {
    const bool next = look.nextPlayerShown && !look.computerMove;
    const bool computer = look.nextPlayerShown && look.computerMove;
    if (m_nextPlayer->IsShown() != next) {
        m_nextPlayer->Show(next);
    }
    if (m_computerMove->IsShown() != computer) {
        m_computerMove->Show(computer);
    }
    if (m_undo != nullptr && m_undo->IsShown() != look.undoShown) {
        m_undo->Show(look.undoShown);
    }
}

void RackWindow::Redraw() {
    const Look look = CurrentLook();
    // All racks share one place below the board: only the one that is painted may be
    // shown, or its background would hide the rack in use.
    if (IsShown() != look.painted) {
        Show(look.painted);
    }
    SyncButtons(look);
    Refresh(false);
}

void RackWindow::Compose(wxDC& dc) const {
    DrawParentBackground(*this, dc);
    const Look look = CurrentLook();
    const Rack* rack = BoundRack();
    // A covered rack shows just the background, with its button on top as a child window.
    if (!look.painted || look.covered || rack == nullptr) {
        return;
    }
    const bool solo = m_match->IsSolo();
    for (int slot = 0; slot < rack->Capacity(); ++slot) {
        const Token token = rack->SlotAt(slot);
        if (!token.IsToken()) {
            continue;
        }
        const bool selected = slot == rack->SelectedSlot();
        const int x = kSlotSpacing * slot;
        const wxBitmap halfA = HalfImage(token.a, selected);
        if (halfA.IsOk()) {
            dc.DrawBitmap(halfA, x, 0, true);
        } else {
            // Without the picture a plain grey block still marks the slot as taken.
            dc.SetPen(wxPen(wxColour(200, 200, 200), 1));
            dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
            dc.DrawRectangle(wxPoint(x, 0), kHalfSize);
        }
        const wxBitmap halfB = HalfImage(token.b, selected);
        if (halfB.IsOk()) {
            // Drawn second, so it lies over the lower edge of the first half: at 33 pixels tall,
            // it runs from 30 to 63, the window's height.
            dc.DrawBitmap(halfB, x, kHalfBOffset, true);
        }
    }
    // The solo rack keeps its undo button in the lower part; the match ends there anyway.
    if (!look.onTurn && !solo) {
        DrawOffTurn(dc);
    }
}

void RackWindow::DrawOffTurn(wxDC& dc) const {
    // A veil over the tokens, made once: the tokens stay readable, the rack looks idle.
    static const wxBitmap veil = [] {
        wxImage image(kWidth, kHeight);
        image.InitAlpha();
        image.SetRGB(wxRect(0, 0, kWidth, kHeight), 8, 10, 18);
        std::fill_n(image.GetAlpha(), kWidth * kHeight, kOffTurnVeilAlpha);
        return wxBitmap(image);
    }();
    dc.DrawBitmap(veil, 0, 0, true);
    wxString caption;
    // The end of the match takes precedence over a seat's name. If neither applies, the veil
    // stands without a caption.
    if (m_match->IsMatchOver()) {
        caption = "Game over";
    } else if (m_match->IsSeat(m_seatOnTurn)) {
        caption = DrawableText(wxString::FromUTF8(m_match->SeatName(m_seatOnTurn))) + " is playing";
    }
    if (caption.empty()) {
        return;
    }
    dc.SetFont(wxFont(wxFontInfo(kOffTurnPoints).Bold()));
    const wxSize extent = dc.GetTextExtent(caption);
    const wxPoint at((kWidth - extent.x) / 2, (kHeight - extent.y) / 2);
    // A black copy one pixel down and right serves as a shadow behind the light text.
    dc.SetTextForeground(wxColour(0, 0, 0));
    dc.DrawText(caption, at + wxPoint(1, 1));
    dc.SetTextForeground(wxColour(246, 240, 226));
    dc.DrawText(caption, at);
}

void RackWindow::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // The match may have changed without a Redraw, so the buttons are matched to the same look
    // that Compose is about to paint.
    SyncButtons(CurrentLook());
    Compose(dc);
}

void RackWindow::OnMouse(wxMouseEvent& event) {
    PassMouseToScreen(*this, event);
    // The second of two quick presses arrives as a double click, not as another LeftDown; without
    // this test it would be lost.
    if (event.LeftDown() || event.LeftDClick()) {
        HandleClick(event.GetX());
    }
}

void RackWindow::HandleClick(int x) {
    // While a button is shown it has to be used first, so clicks beside it do nothing.
    if (m_match == nullptr || BoundRack() == nullptr || m_nextPlayer->IsShown() ||
        m_computerMove->IsShown() || !m_accepting) {
        return;
    }
    Match& match = *m_match;
    const bool computer = match.SeatKind(m_seat) > 0;
    // In a local match with covered racks, a human's tokens can be picked only after the cover is
    // lifted.
    if (!(match.IsSolo() || match.IsNetworkMatch() || !match.RacksCovered() ||
          match.CoverLifted() || computer)) {
        return;
    }
    const int slot = SlotAt(x);
    // Any click on the rack starts the waiting computer, whichever slot was hit.
    if (match.SeatKind(match.CurrentSeat()) > 0 && match.ComputerWaitsForClick()) {
        match.ComputerTurn();
    } else if (match.IsTutorial() && match.TutorialStep() == kTutorialSelectStep &&
               !match.TutorialFreePlay()) {
        // At this step only slot 1, the second from the left, moves the tutorial on; any other
        // slot clears the selection.
        if (slot == kTutorialSlot && match.SlotHasToken(slot)) {
            PlayEffect(kSoundSelectToken);
            match.SelectRackSlot(slot);
            match.NextTutorialStep();
        } else {
            match.Deselect();
        }
    } else if (m_exchangeOpen || !match.SlotHasToken(slot)) {
        match.Deselect();
    } else {
        PlayEffect(kSoundSelectToken);
        match.SelectRackSlot(slot);
    }
    Redraw();
}

void RackWindow::OnNextPlayer() {
    if (m_match == nullptr) {
        return;
    }
    Match& match = *m_match;
    // The cover is lifted and both buttons are hidden before a computer turn starts, so no button
    // can take another click meanwhile. The closing Redraw shows one again if the new state calls
    // for it.
    match.SetRacksCovered(false, true);
    m_nextPlayer->Hide();
    m_computerMove->Hide();
    if (match.SeatKind(match.CurrentSeat()) > 0 && match.ComputerWaitsForClick()) {
        match.ComputerTurn();
    }
    Redraw();
}

void RackWindow::OnUndo() {
    if (m_match != nullptr && m_match->IsSolo()) {
        m_match->Undo();
    }
    Redraw();
}

void RackWindow::OnButtonMouse(wxMouseEvent& event) {
    // The two buttons overlap and a hidden button still passes the hit test: only the
    // one shown may take the click.
    if (m_nextPlayer->IsShown()) {
        m_nextPlayerSet.HandleMouse(event);
    } else if (m_computerMove->IsShown()) {
        m_computerMoveSet.HandleMouse(event);
    } else if (m_undo != nullptr && m_undo->IsShown()) {
        m_undoSet.HandleMouse(event);
    } else {
        PassMouseToScreen(*this, event);
    }
}

void RackWindow::DrawBackgroundUnder(wxDC& dc, const wxRect& rect) const {
    if (const auto* painted = dynamic_cast<const PaintedBackground*>(GetParent())) {
        // A button asks in the rack's coordinates, and the rack asks its own parent in the
        // parent's. With the rack at (400, 600), a button at (30, 5) gets the background from
        // (430, 605).
        painted->DrawBackgroundUnder(dc,
                                     wxRect(rect.GetPosition() + GetPosition(), rect.GetSize()));
        return;
    }
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
}

}  // namespace hexalume
