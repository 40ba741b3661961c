#include <wx/dcclient.h>
#include <wx/pen.h>

#include "rules/Match.h"
#include "screen/BoardColours.h"
#include "screen/BoardGeometry.h"
#include "screen/BoardWindow.h"

// Frame composition and input of the board window.

namespace hexalume {

namespace {

using G = BoardGeometry;

wxPoint BoxOf(int field) {
    const GridPosition position = Board::ColumnRowOf(field);
    return {G::BoxX(position.column, position.row), G::BoxY(position.row)};
}

bool IsGridField(int field) {
    return field >= 0 && field < Board::kFieldCount;
}

// Where the tutorial's first move asks for the preview: half A on 55 turned left,
// or on 54 turned right, i.e. the token on fields 54 and 55 lying level.
bool IsTutorialTarget(int field, int rotation) {
    return (field == 55 && rotation == Direction::Left) ||
           (field == 54 && rotation == Direction::Right);
}

// The preview's outline where a colour has no images: the field's hexagon
// two pixels inside its box.
void DrawOutline(wxDC& dc, int field, int colour) {
    constexpr int r = G::kHalfWidth, h = G::kSlope, s = G::kSide, w = G::kFieldWidth,
                  hh = G::kFieldHeight;
    const wxPoint box = BoxOf(field);
    const wxPoint points[7] = {{r + 2, 2}, {w - 2, h}, {w - 2, h + s}, {r, hh - 2},
                               {2, h + s}, {2, h},     {r + 2, 2}};
    dc.SetPen(wxPen(FallbackShade(colour, Shade::Normal), 3, wxPENSTYLE_SOLID));
    dc.DrawLines(7, points, box.x, box.y);
}

}  // namespace

int BoardWindow::FieldAt(const wxPoint& point) const {
    if (point.x < 0 || point.y < 0) {
        return -1;
    }
    int column = 0, row = 0;
    G::HitTest(point.x, point.y, column, row);
    return Board::IndexOf(column, row);
}

void BoardWindow::DrawBitmapAtField(wxDC& dc, const wxBitmap& bitmap, int field) {
    if (!bitmap.IsOk() || !IsGridField(field)) {
        return;
    }
    const wxPoint box = BoxOf(field);
    dc.DrawBitmap(bitmap, box.x, box.y, true);
}

void BoardWindow::DrawPreviewHalf(wxDC& dc, int field, int colour, bool allowed) {
    const HalfImages& half = m_halves[colour - kFirstColourValue];
    const bool images = half.normal.IsOk() && half.selected.IsOk();
    if (allowed) {
        if (images) {
            DrawBitmapAtField(dc, half.selected, field);
        } else {
            DrawOutline(dc, field, colour);
        }
        return;
    }
    // A refused spot: a token lying there stays in view under the red rim; over a free
    // field the half shows only as a ghost.
    const Board* board = CurrentBoard();
    if (board && !IsColourValue(board->StateAt(field))) {
        if (images && half.ghost.IsOk()) {
            DrawBitmapAtField(dc, half.ghost, field);
        } else {
            DrawOutline(dc, field, colour);
        }
    }
    DrawBitmapAtField(dc, m_refusedRim, field);
}

bool BoardWindow::ClickWouldPlace(int field) const {
    return m_match && !m_awaitingServer && m_match->HasSelection() &&
           m_match->SlotHasToken(m_match->SelectedSlot()) && !m_match->IsMatchOver() &&
           m_match->LastTurnEnd() != TurnEnd::ExchangeOffered &&
           m_match->AllowsPlacement(field, m_preview.Rotation());
}

void BoardWindow::DrawCounting(wxDC& dc, int seat) {
    const Board* board = CurrentBoard();
    const int frame = m_animation.CountingFrame(seat);
    const int step = m_animation.CurrentStep(seat);
    if (!board || frame < 1 || frame > 3 || step >= m_animation.StepCount(seat)) {
        return;
    }
    for (int position = 0; position < Board::kLineLength; ++position) {
        const int field = board->LineRecordAt(seat, step, position);
        if (field == 0) {
            break;
        }
        const int state = board->StateAt(field);
        if (IsColourValue(state)) {
            DrawBitmapAtField(dc, m_halves[state - kFirstColourValue].counted[frame], field);
        }
    }
}

void BoardWindow::DrawHighlight(wxDC& dc) {
    const Board* board = CurrentBoard();
    const int kind = m_animation.HighlightKind();
    const int frame = m_animation.HighlightFrame();
    if (!board || kind == 0 || frame < 1 || frame > 3) {
        return;
    }
    if (kind == 4) {
        const wxPoint at = wxPoint(563, 136) - Origin();
        if (m_arrows[frame - 1].IsOk()) {
            dc.DrawBitmap(m_arrows[frame - 1], at.x, at.y, true);
        }
        return;
    }
    if (kind == 2) {
        DrawBitmapAtField(dc, m_halves[1].counted[frame], 40);
        return;
    }
    for (int field = 0; field < Board::kFieldCount; ++field) {
        const int state = board->StateAt(field);
        const bool open = state == FieldState::Free || state == FieldState::OutsideArea;
        bool marked = false;
        switch (kind) {
            case 1:
                marked = board->TouchesOpenStartField(field);
                break;
            case 3:
                marked = (field == 54 || field == 55) && state == FieldState::Free;
                break;
            case 5:
                marked = open && Board::DistanceFromCentre(field) <= 5;
                break;
            case 6:
            case 7:
                marked = open && Board::DistanceFromCentre(field) == kind;
                break;
            default:
                break;
        }
        if (marked) {
            DrawBitmapAtField(dc, m_allowed[frame], field);
        }
    }
}

void BoardWindow::RenderFrame(wxDC& dc) {
    const Board* board = CurrentBoard();
    // The cache is the board picture with every placed half and the disabled
    // fields already on it.
    dc.Blit(0, 0, G::kWindowWidth, G::kWindowHeight, &m_cacheDC, 0, 0);
    bool counting = false;
    for (int seat = 0; seat < BoardAnimation::kSeats; ++seat) {
        if (m_animation.CountingFrame(seat) != 0) {
            DrawCounting(dc, seat);
            counting = true;
        }
    }
    DrawHighlight(dc);

    if (board && m_match && m_match->HasSelection()) {
        const Token token = m_match->SelectedToken();
        const PreviewHalves halves =
            m_preview.Compose(*board, FieldAt(m_pointer), token.a, token.b);
        // Asked after Compose, which applies a pending turn.
        m_previewAllowed = halves.fieldA >= 0 && ClickWouldPlace(halves.fieldA);
        if (halves.fieldA >= 0) {
            DrawPreviewHalf(dc, halves.fieldA, halves.colourA, m_previewAllowed);
        }
        if (halves.fieldB >= 0) {
            DrawPreviewHalf(dc, halves.fieldB, halves.colourB, m_previewAllowed);
        }
    } else {
        m_preview.Hide();
        m_previewAllowed = false;
    }

    if (counting) {
        for (int half = 0; half < 2; ++half) {
            const int colour = m_lastPlacedColour[half];
            if (IsColourValue(colour)) {
                DrawBitmapAtField(dc, m_halves[colour - kFirstColourValue].counted[0],
                                  m_lastPlacedField[half]);
            }
        }
    }
    m_host.DrawOverBoard(dc, Origin());
    m_repaintPending = false;
}

void BoardWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    RenderFrame(m_frameDC);
    dc.Blit(0, 0, G::kWindowWidth, G::kWindowHeight, &m_frameDC, 0, 0);
    OnFramePainted();
}

// --- Input ----------------------------------------------------------------------

void BoardWindow::PlayEffect(int code) {
    if (m_sound) {
        m_sound->PlayEffect(code);
    }
}

void BoardWindow::OnMouse(wxMouseEvent& event) {
    // The game screen's buttons and panels under the board see the event too.
    wxMouseEvent forwarded(event);
    forwarded.SetPosition(event.GetPosition() + Origin());
    m_host.OnBoardMouse(forwarded);
    event.Skip();
    if (!m_match) {
        return;
    }
    const wxPoint position = event.Leaving() ? wxPoint(-1, -1) : event.GetPosition();
    // A quick second click arrives as a double click.
    PressKind press = PressKind::None;
    if (event.LeftDown() || event.LeftDClick()) {
        press = PressKind::Left;
    } else if (event.RightDown() || event.RightDClick()) {
        press = PressKind::Right;
    }
    // One event per painted frame: a burst of moves cannot outrun the paint.
    // The newest position and a press wait for the frame instead of being lost.
    if (m_repaintPending) {
        m_droppedPointer = position;
        m_pointerDropped = true;
        if (press != PressKind::None) {
            m_droppedPress = press;
        }
        return;
    }
    if (MovePointer(position)) {
        return;
    }
    HandlePress(press);
}

void BoardWindow::HandlePress(PressKind press) {
    if (press == PressKind::Right && m_match->HasSelection()) {
        m_preview.RequestRotate();
        RequestRedraw();
        PlayEffect(kSoundRotateToken);
        // Turning moves the preview as much as moving the pointer does: on the steps
        // that wait for the position, a turn onto it or away from it counts too.
        const bool onTarget =
            IsTutorialTarget(FieldAt(m_pointer), TurnClockwise(m_preview.Rotation()));
        if (InScriptedTutorialStep(7) || (InScriptedTutorialStep(8) && onTarget)) {
            m_match->NextTutorialStep();
        } else if (InScriptedTutorialStep(9) && !onTarget) {
            m_match->PreviousTutorialStep();
        }
        return;
    }
    if (press == PressKind::Left && m_match->HasSelection()) {
        PlaceAt(FieldAt(m_pointer));
    }
    m_repaintPending = false;
}

bool BoardWindow::InScriptedTutorialStep(int step) const {
    return m_match && m_match->IsTutorial() && !m_match->TutorialFreePlay() &&
           m_match->TutorialStep() == step;
}

bool BoardWindow::MovePointer(const wxPoint& position) {
    m_previousPointer = m_pointer;
    m_repaintPending = true;
    m_pointer = position;
    const int field = FieldAt(m_pointer);
    if (field == FieldAt(m_previousPointer) || !m_match->HasSelection()) {
        return false;
    }
    if (InScriptedTutorialStep(8)) {
        if (IsTutorialTarget(field, m_preview.Rotation())) {
            m_match->NextTutorialStep();
        }
    } else if (InScriptedTutorialStep(9)) {
        m_match->PreviousTutorialStep();
    }
    RequestRedraw();
    return true;
}

void BoardWindow::OnFramePainted() {
    if (!m_pointerDropped || !m_match) {
        return;
    }
    // A press that waited for a new field's frame is handled after that frame.
    if (MovePointer(m_droppedPointer)) {
        m_pointerDropped = m_droppedPress != PressKind::None;
        return;
    }
    m_pointerDropped = false;
    const PressKind press = m_droppedPress;
    m_droppedPress = PressKind::None;
    HandlePress(press);
}

void BoardWindow::PlaceAt(int field) {
    const int rotation = m_preview.Rotation();
    // CanPlaceToken answers as ClickWouldPlace does and, on a refused first move, also
    // flashes the start fields.
    if (m_awaitingServer || !m_match->CanPlaceToken(field, rotation)) {
        PlayEffect(kSoundError);
        return;
    }
    if (InScriptedTutorialStep(9)) {
        m_match->NextTutorialStep();
    }
    // A client only reports the move; the host's answer places it.
    const bool client = m_match->IsNetworkClient();
    m_awaitingServer = client;
    if (!m_match->SubmitMove(field, rotation)) {
        m_awaitingServer = false;
        PlayEffect(kSoundError);
    }
}

}  // namespace hexalume
