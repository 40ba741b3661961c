/*
 * Keeps the board as an off-screen cache picture and serves as the host of the BoardAnimation it
 * owns. Loading a design fetches the half, strip and background images; the cache then gets the
 * background first and the placed halves over it, since the background covers the whole window.
 * Board events either add one token to the cache or redraw it completely. The window's timers
 * drive the animation, which calls back here to start timers, open dialogs through the
 * BoardWindowHost and activate the match's current seat.
 */
#include "screen/BoardWindow.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/pen.h>

#include "dialogs/ImageProvider.h"
#include "rules/Match.h"
#include "screen/BoardColours.h"
#include "screen/BoardGeometry.h"
#include "screen/PreviewLook.h"

namespace hexalume {

namespace {

using G = BoardGeometry;

constexpr int kFrameCount = 4;
constexpr int kArrowFrames = 3;
constexpr int kArrowWidth = 137;
constexpr int kArrowHeight = 79;
const wxPoint kArrowScreenPosition{563, 136};
const wxColour kFallbackFill{44, 48, 62};
const wxColour kFallbackField{70, 76, 96};
const wxColour kFallbackEdge{120, 128, 150};

// Board picture and design background share this rectangle of the screen.
wxRect WindowRect() {
    return {G::kWindowX, G::kWindowY, G::kWindowWidth, G::kWindowHeight};
}

// The window's piece of a 1024 x 768 picture, opaque; invalid when the
// picture is missing or too small.
wxImage WindowPiece(const wxImage& picture) {
    // The picture must reach the rectangle's far corner: 128 + 780 = 908 pixels wide and 21 + 645
    // = 666 high. Checking first keeps GetSubImage inside the picture.
    if (!picture.IsOk() || picture.GetWidth() < G::kWindowX + G::kWindowWidth ||
        picture.GetHeight() < G::kWindowY + G::kWindowHeight) {
        return wxImage();
    }
    wxImage piece = picture.GetSubImage(WindowRect());
    if (piece.HasAlpha()) {
        piece.ClearAlpha();
    }
    return piece;
}

// Frame `frame` of a strip of 48 x 56 frames stacked vertically.
wxBitmap StripFrame(const wxImage& strip, int frame, int width, int height) {
    // Checked per frame, so a short strip still yields the frames it holds. Frame 3 at a height of
    // 56 needs a strip of at least 224 pixels.
    if (!strip.IsOk() || strip.GetWidth() < width || strip.GetHeight() < (frame + 1) * height) {
        return wxBitmap();
    }
    return wxBitmap(strip.GetSubImage(wxRect(0, frame * height, width, height)));
}

// The hexagon of a field box, inset by `inset` pixels where the outline is
// drawn with a thick pen.
void HexagonPoints(int x, int y, int inset, wxPoint (&points)[6]) {
    // The corners run clockwise from the top. For a box at (0, 0) without inset they are (24, 0),
    // (48, 14), (48, 42), (24, 56), (0, 42) and (0, 14).
    constexpr int r = G::kHalfWidth, h = G::kSlope, s = G::kSide, w = G::kFieldWidth,
                  hh = G::kFieldHeight;
    points[0] = wxPoint(x + r + (inset > 0 ? 2 : 0), y + inset);
    points[1] = wxPoint(x + w - inset, y + h);
    points[2] = wxPoint(x + w - inset, y + h + s);
    points[3] = wxPoint(x + r, y + hh - inset);
    points[4] = wxPoint(x + inset, y + h + s);
    points[5] = wxPoint(x + inset, y + h);
}

wxPoint BoxOf(int field) {
    const GridPosition position = Board::ColumnRowOf(field);
    return {G::BoxX(position.column, position.row), G::BoxY(position.row)};
}

bool IsGridField(int field) {
    return field >= 0 && field < Board::kFieldCount;
}

}  // namespace

// Only the address of this window goes to m_animation here. The order in the body matters: the
// cache bitmap must be selected into its DC before LoadFieldImages, which draws into it.
BoardWindow::BoardWindow(wxWindow* parent, BoardWindowHost& host, int design)
    : m_host(host), m_animation(*this) {
    // With this style the system does not erase the background before a paint event, which avoids
    // flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, Origin(), wxSize(G::kWindowWidth, G::kWindowHeight),
           wxBORDER_NONE | wxTRANSPARENT_WINDOW, "BoardWindow");
    m_cache.Create(G::kWindowWidth, G::kWindowHeight, 24);
    m_cacheDC.SelectObject(m_cache);
    m_frame.Create(G::kWindowWidth, G::kWindowHeight, 24);
    m_frameDC.SelectObject(m_frame);
    for (wxTimer& timer : m_timers) {
        // Makes the timers send their events to this window, where OnTimer receives them.
        timer.SetOwner(this);
    }
    Bind(wxEVT_PAINT, &BoardWindow::OnPaint, this);
    Bind(wxEVT_TIMER, &BoardWindow::OnTimer, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
                             wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                             wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) {
        Bind(type, &BoardWindow::OnMouse, this);
    }
    LoadFieldImages(design);
}

BoardWindow::~BoardWindow() {
    // A timer must not fire for a window that is being destroyed.
    for (wxTimer& timer : m_timers) {
        timer.Stop();
    }
    // A bitmap has to be released from its DC before it is destroyed.
    m_cacheDC.SelectObject(wxNullBitmap);
    m_frameDC.SelectObject(wxNullBitmap);
}

wxPoint BoardWindow::Origin() {
    return {G::kWindowX, G::kWindowY};
}

// The pointer is only kept, not owned. A null match is accepted: CurrentBoard then returns the
// shown board or null, and the cache may hold the background alone.
void BoardWindow::SetMatch(Match* match) {
    m_match = match;
    m_awaitingServer = false;
    RebuildCache();
}

// A board set here takes precedence over the match's board until null is passed, which brings the
// match's board back.
void BoardWindow::SetBoard(const Board* board) {
    m_shownBoard = board;
    RebuildCache();
}

const Board* BoardWindow::CurrentBoard() const {
    if (m_shownBoard) {
        return m_shownBoard;
    }
    return m_match ? &m_match->GetBoard() : nullptr;
}

// --- Images and cache -----------------------------------------------------------

std::vector<ImageName> BoardWindow::Pictures(int design) {
    // These names must stay in step with the ones LoadFieldImages asks for. For colour 3, design 2
    // gives 3.png, 3_sel.png and 3_counted.png, while design 7 gives 3_7.png, 3_7_sel.png and
    // 3_7_counted.png.
    std::vector<ImageName> pictures;
    for (int k = 1; k <= kColourCount; ++k) {
        const wxString stem =
            design > 5 ? wxString::Format("%i_%i", k, design) : wxString::Format("%i", k);
        for (const char* suffix : {".png", "_sel.png", "_counted.png"}) {
            pictures.push_back({ImageFolder::HexFields, stem + suffix});
        }
    }
    pictures.push_back({ImageFolder::HexFields, "allowedfields.png"});
    pictures.push_back({ImageFolder::HexFields, "disabled.png"});
    // board.png only stands in for a missing background.
    pictures.push_back({ImageFolder::Backgrounds, wxString::Format("background_%i.bmp", design)});
    return pictures;
}

void BoardWindow::LoadFieldImages(int design) {
    ImageProvider& images = ImageProvider::Get();
    // The same design from the same cache would give the images the window holds.
    if (design == m_loadedDesign && images.Generation() == m_loadedGeneration) {
        // The images are kept, but the cache is still drawn again from the current board.
        RebuildCache();
        return;
    }
    m_loadedDesign = design;
    m_loadedGeneration = images.Generation();
    // Designs above 5 carry their own half images.
    const bool ownHalves = design > 5;
    // Starts true and is cleared by the first missing frame of a colour's strip. One missing frame
    // therefore turns off the lit counting for all colours, and StartCounting runs just the pause.
    m_countedLoaded = true;
    for (int index = 0; index < kColourCount; ++index) {
        const int k = index + 1;
        const wxString stem =
            ownHalves ? wxString::Format("%i_%i", k, design) : wxString::Format("%i", k);
        HalfImages& half = m_halves[index];
        half.normal = images.Bitmap(ImageFolder::HexFields, stem + ".png");
        half.selected = images.Bitmap(ImageFolder::HexFields, stem + "_sel.png");
        // The ghost is derived from the selected image, so it has to be made again whenever that
        // image is loaded.
        half.ghost = previewlook::Ghost(half.selected);
        const wxImage strip = images.Image(ImageFolder::HexFields, stem + "_counted.png");
        for (int frame = 0; frame < kFrameCount; ++frame) {
            half.counted[frame] = StripFrame(strip, frame, G::kFieldWidth, G::kFieldHeight);
            m_countedLoaded = m_countedLoaded && half.counted[frame].IsOk();
        }
    }
    const wxImage allowed = images.Image(ImageFolder::HexFields, "allowedfields.png");
    for (int frame = 0; frame < kFrameCount; ++frame) {
        m_allowed[frame] = StripFrame(allowed, frame, G::kFieldWidth, G::kFieldHeight);
    }
    m_disabled = images.Bitmap(ImageFolder::HexFields, "disabled.png");
    // The rim does not depend on the design, so it is made once and kept across later loads.
    if (!m_refusedRim.IsOk()) {
        m_refusedRim = previewlook::RefusedRim();
    }

    // Each design draws a board of its own into its background, so the free fields show
    // the design's board; board.png (the first design's) stands in when that is missing.
    wxImage picture = WindowPiece(
        images.Image(ImageFolder::Backgrounds, wxString::Format("background_%i.bmp", design)));
    if (!picture.IsOk()) {
        picture = WindowPiece(images.Image(ImageFolder::Backgrounds, "board.png"));
    }
    m_boardPicture = picture.IsOk() ? wxBitmap(picture) : wxBitmap();
    if (!m_boardPicture.IsOk()) {
        // Without any picture the fields are drawn plainly, so the board stays playable.
        m_boardPicture.Create(G::kWindowWidth, G::kWindowHeight, 24);
        wxMemoryDC dc(m_boardPicture);
        dc.SetBackground(wxBrush(kFallbackFill));
        dc.Clear();
        dc.SetPen(wxPen(kFallbackEdge, 1));
        dc.SetBrush(wxBrush(kFallbackField));
        for (int field = 0; field < Board::kFieldCount; ++field) {
            // The grid has more fields than the board. Those beyond the radius get no hexagon and
            // keep the plain fill.
            if (Board::DistanceFromCentre(field) <= Board::kBoardRadius) {
                wxPoint points[6];
                const wxPoint box = BoxOf(field);
                HexagonPoints(box.x, box.y, 0, points);
                dc.DrawPolygon(6, points);
            }
        }
    }
    RebuildCache();
}

void BoardWindow::DrawCacheBackground() {
    m_cacheDC.DrawBitmap(m_boardPicture, 0, 0, false);
    const Board* board = CurrentBoard();
    // Without a board there are no states to read, and without the image fields outside the
    // playing area look like free ones.
    if (!board || !m_disabled.IsOk()) {
        return;
    }
    for (int field = 0; field < Board::kFieldCount; ++field) {
        if (board->StateAt(field) == FieldState::OutsideArea) {
            DrawBitmapAtField(m_cacheDC, m_disabled, field);
        }
    }
}

// Paints one half over whatever the cache shows at that field. Fields outside the grid and values
// that are no colour are skipped, so callers may pass a neighbour that lies off the grid or a
// state that is no token.
void BoardWindow::DrawCacheHalf(int field, int colour) {
    if (!IsGridField(field) || !IsColourValue(colour)) {
        return;
    }
    // The images are stored from index 0, so the first colour value is subtracted; the check above
    // keeps the index in range.
    const wxBitmap& normal = m_halves[colour - kFirstColourValue].normal;
    if (normal.IsOk()) {
        DrawBitmapAtField(m_cacheDC, normal, field);
        return;
    }
    // A missing half image still shows the token, in its colour's shade.
    wxPoint points[6];
    const wxPoint box = BoxOf(field);
    HexagonPoints(box.x, box.y, 0, points);
    m_cacheDC.SetPen(wxPen(FallbackShade(colour, Shade::Dark), 1));
    m_cacheDC.SetBrush(wxBrush(FallbackShade(colour, Shade::Normal)));
    m_cacheDC.DrawPolygon(6, points);
}

// Draws the cache afresh from the current board, which also removes halves that are no longer
// there. Running animations and the last placed token are left alone; ResetCache clears those.
void BoardWindow::RebuildCache() {
    DrawCacheBackground();
    DrawCacheHalves();
    RequestRedraw();
}

void BoardWindow::DrawCacheHalves() {
    if (const Board* board = CurrentBoard()) {
        for (int field = 0; field < Board::kFieldCount; ++field) {
            // A field's state is either one of the FieldState values or the colour of the half on
            // it, so the colour test picks out the occupied fields.
            const int state = board->StateAt(field);
            if (IsColourValue(state)) {
                DrawCacheHalf(field, state);
            }
        }
    }
}

void BoardWindow::ResetCache() {
    // Stops the timers of all seats and drops due dialogs, so nothing of the previous match runs
    // on over the new board.
    m_animation.ResetCounting();
    // -1 stands for no field and 0 for no colour, so no token counts as placed last.
    m_lastPlacedField = {-1, -1};
    m_lastPlacedColour = {0, 0};
    DrawCacheBackground();
    // A new board already carries its six start fields.
    DrawCacheHalves();
    RequestRedraw();
}

void BoardWindow::DrawPlacedToken(int field, int a, int b, int direction) {
    // Cleared before the early return, so a token with an empty half ends the wait as well.
    m_awaitingServer = false;
    if (a == 0 || b == 0) {
        return;
    }
    // The second half lies next to `field` in the given direction. Just these two halves are added
    // to the cache, which is enough because placing a token changes no other field's picture.
    const int fieldB = Board::Neighbour(field, direction);
    DrawCacheHalf(field, a);
    DrawCacheHalf(fieldB, b);
    m_lastPlacedField = {field, fieldB};
    m_lastPlacedColour = {a, b};
    RequestRedraw();
}

// --- Board view -----------------------------------------------------------------

void BoardWindow::OnBoardReset(std::int32_t playingRadius) {
    // The radius is not needed here: the redraw reads each field's state from the board, including
    // those outside the playing area.
    static_cast<void>(playingRadius);
    ResetCache();
}

void BoardWindow::OnTokenPlaced(std::int32_t index, std::int32_t a, std::int32_t b,
                                std::int32_t direction) {
    DrawPlacedToken(index, a, b, direction);
}

void BoardWindow::OnBoardLoaded() {
    RebuildCache();
}

void BoardWindow::StartHighlight(int kind, bool loop) {
    // The arrow frames are loaded just for kind 4, when it starts, and StopHighlight releases them
    // again.
    if (kind == 4) {
        const wxImage arrows = ImageProvider::Get().Image(ImageFolder::Tutorial, "arrows.png");
        for (int frame = 0; frame < kArrowFrames; ++frame) {
            m_arrows[frame] = StripFrame(arrows, frame, kArrowWidth, kArrowHeight);
        }
    }
    m_animation.StartHighlight(kind, loop);
}

void BoardWindow::StopHighlight() {
    for (wxBitmap& arrow : m_arrows) {
        arrow = wxNullBitmap;
    }
    m_animation.StopHighlight();
}

void BoardWindow::StartCounting(int seat, int followUp) {
    const Board* board = CurrentBoard();
    // Without the counted strips nothing could be lit: only the pause runs.
    const int steps = board && m_countedLoaded ? BoardAnimation::CountSteps(*board, seat) : 0;
    m_animation.StartCounting(seat, followUp, steps);
    RequestRedraw();
}

void BoardWindow::Redraw() {
    RequestRedraw();
}

bool BoardWindow::IsBusy() {
    // Checked first: a dialog that falls due waits until the screen lets play go on.
    if (m_host.HoldsPlay()) {
        return true;
    }
    // Not a plain query: this call may open a due dialog and return only after it has closed.
    return m_animation.IsBusy();
}

void BoardWindow::RequestRedraw() {
    // Marks the window for repainting without erasing it. The painting follows with the next paint
    // event, so several requests in a row can end in one repaint.
    Refresh(false);
}

// --- Animation host -------------------------------------------------------------

void BoardWindow::StartTimer(int id, int ms) {
    if (id >= 0 && id < static_cast<int>(m_timers.size())) {
        // Starting a timer that is already running restarts it, which gives the host's promise
        // that a new run replaces the pending one. The interval is kept at 1 ms or more.
        m_timers[id].StartOnce(ms > 0 ? ms : 1);
    }
}

void BoardWindow::StopTimer(int id) {
    if (id >= 0 && id < static_cast<int>(m_timers.size())) {
        m_timers[id].Stop();
    }
}

bool BoardWindow::CanShowDialog() const {
    // False also when a parent window is hidden. The animation then stays busy and keeps the
    // dialog due.
    return IsShownOnScreen();
}

void BoardWindow::ShowExchangeDialog() {
    m_host.ShowExchangeDialog(true);
}

void BoardWindow::ShowMatchEndDialog() {
    m_host.ShowMatchEndDialog();
}

int BoardWindow::CurrentSeat() const {
    // -1 is not a seat, so after a dialog without a match the animation starts no further pause.
    return m_match ? m_match->CurrentSeat() : -1;
}

bool BoardWindow::ExchangeOffered() const {
    // While this is true the animation does not activate a seat, even when nothing else is
    // running.
    return m_match && m_match->LastTurnEnd() == TurnEnd::ExchangeOffered;
}

void BoardWindow::ActivateCurrentSeat() {
    if (m_match) {
        m_match->ActivateCurrentSeat(false);
    }
}

void BoardWindow::OnTimer(wxTimerEvent& event) {
    for (size_t id = 0; id < m_timers.size(); ++id) {
        // The timers are told apart by address, and the position in m_timers is the id the
        // animation uses: the timer at index 5 reports the counting of seat 1.
        if (&event.GetTimer() == &m_timers[id]) {
            m_animation.OnTimer(static_cast<int>(id));
            return;
        }
    }
}

}  // namespace hexalume
