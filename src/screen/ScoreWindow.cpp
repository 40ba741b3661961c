/*
 * Paints one score board and runs its highlight pulse. Bind keeps a match pointer, and BoundTrack
 * turns the board number into the track to show; Compose reads the scores from it at each paint,
 * draws the laid-out pieces and then the figures on top. Animate starts or stops the pulse, whose
 * one-shot timer leads through OnTimer to StepHighlight, which changes the frame and asks for a
 * repaint. The cut frames live in one static store, so LoadImages switches the design of all
 * boards, each from its next paint on.
 */
#include "screen/ScoreWindow.h"

#include <algorithm>
#include <array>
#include <memory>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "dialogs/ImageProvider.h"
#include "rules/Match.h"
#include "screen/RackWindow.h"
#include "screen/ScoreBoardLayout.h"

namespace hexalume {

namespace {

// In the picture of the normal frames each one is 88 rows tall but starts 90 below the one before,
// 2 pixels in from the left edge.
constexpr int kFrameWidth = 198;
constexpr int kFrameHeight = 88;
constexpr int kFrameX = 2;
constexpr int kFrameStep = 90;
constexpr int kTeamFrameWidth = 182;
constexpr int kTeamFrameHeight = 279;
// The pulse rests on its last frame for this many intervals before it falls.
constexpr int kHoldSteps = 4;
const wxColour kValueColour(250, 248, 240);
const wxColour kValuePlate(12, 12, 20, 215);
constexpr int kPlateCorner = 3;
const char* const kValueFace = "DejaVu Sans Condensed";
const char* const kAllDigits = "0123456789";

// The rows of `image` in which any pixel is brighter than its background of black.
int InkHeight(const wxImage& image) {
    // -1 stands for no bright row yet, so an empty picture gives 0. The text is white on black, so
    // the red channel alone tells the brightness. Ink in rows 5 to 18 gives 18 - 5 + 1 = 14.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetRed(x, y) > 100) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// The bold face whose figures are at most `digitHeight` pixels tall as drawn here, found by
// drawing them: point sizes and hinting differ between displays and font set-ups.
wxFont ValueFontFor(int digitHeight) {
    // Kept when even the smallest size tried draws figures taller than the limit.
    wxFont chosen(wxFontInfo(6.0).FaceName(kValueFace).Bold());
    // Sizes fall in half points, so the first one that fits is also the largest.
    for (double points = 20; points >= 6; points -= 0.5) {
        const wxFont font(wxFontInfo(points).FaceName(kValueFace).Bold());
        wxBitmap scratch(160, 64, 24);
        {
            // The inner block ends the DC, which lets go of the bitmap before it is converted and
            // read.
            wxMemoryDC dc(scratch);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            dc.SetFont(font);
            dc.SetTextForeground(*wxWHITE);
            dc.DrawText(kAllDigits, 2, 2);
        }
        if (InkHeight(scratch.ConvertToImage()) <= digitHeight) {
            chosen = font;
            break;
        }
    }
    return chosen;
}

// The frames of the design in use, shared by every board.
struct BoardImages {
    // 0 means that nothing has been loaded yet; the ScoreWindow constructor tests for it.
    int design = 0;
    int generation = 0;  // the image provider's, when they were loaded
    std::array<wxBitmap, ScoreWindow::kHighlightFrames> normal;
    std::array<wxBitmap, ScoreWindow::kHighlightFrames> teamLeft;
    std::array<wxBitmap, ScoreWindow::kHighlightFrames> teamRight;
};

BoardImages& Images() {
    static BoardImages images;
    return images;
}

// A piece of `image`, cut to what the image holds; invalid when nothing is left.
wxBitmap Cut(const wxImage& image, const wxRect& wanted) {
    if (!image.IsOk()) {
        return wxBitmap();
    }
    // GetSubImage needs a rectangle inside the image. For example, 88 rows wanted from y = 270 of
    // an image 300 tall are cut down to 30.
    const wxRect cut = wanted.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    if (cut.IsEmpty()) {
        return wxBitmap();
    }
    return wxBitmap(image.GetSubImage(cut));
}

wxBitmap CounterImage(const wxString& name) {
    return ImageProvider::Get().Bitmap(ImageFolder::Counter, name);
}

// Marker and bar images number the colours 1..6.
wxString ColourFile(const char* format, int colour) {
    return wxString::Format(format, colour + 1);
}

}  // namespace

wxSize ScoreWindow::SizeOfBoard(int board) {
    return wxSize(kWidth, (board == 1 || board == 2) ? kShortHeight : kTallHeight);
}

ScoreWindow::ScoreWindow(wxWindow* parent, const wxPoint& position, int board)
    : m_board(board), m_timer(this) {
    // Set before Create so that the window is made with it; the buffered paint DC in OnPaint
    // relies on this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, SizeOfBoard(board), wxBORDER_NONE, "ScoreWindow");
    // The first board made loads design 1; later boards keep whatever design is in use.
    if (Images().design == 0) {
        LoadImages(1);
    }
    Bind(wxEVT_PAINT, &ScoreWindow::OnPaint, this);
    Bind(wxEVT_TIMER, &ScoreWindow::OnTimer, this);
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) {
        Bind(type, &ScoreWindow::OnMouse, this);
    }
}

ScoreWindow::~ScoreWindow() {
    // m_onFrame is destroyed before m_timer, so the timer is stopped while both still exist.
    m_timer.Stop();
}

std::vector<ImageName> ScoreWindow::Pictures(int design) {
    // The names must stay in step with those that LoadImages and Compose ask for. One design gives
    // 3 + 6 * 4 + 3 = 30 pictures.
    std::vector<ImageName> pictures;
    for (const char* format :
         {"highlighted_%i.png", "highlighted_team_%il.png", "highlighted_team_%ir.png"}) {
        pictures.push_back({ImageFolder::Scoreboards, wxString::Format(format, design)});
    }
    for (int colour = 0; colour < 6; ++colour) {
        for (const char* format :
             {"back_%i.png", "back_%i_team.png", "marker_%i.png", "marker_%i_team.png"}) {
            pictures.push_back({ImageFolder::Counter, ColourFile(format, colour)});
        }
    }
    for (const char* arrow : {"arrow_down.png", "arrow_left.png", "arrow_right.png"}) {
        pictures.push_back({ImageFolder::Counter, arrow});
    }
    return pictures;
}

void ScoreWindow::LoadImages(int design) {
    BoardImages& images = Images();
    ImageProvider& provider = ImageProvider::Get();
    // The generation is compared too, so the same design is cut again once the provider's count
    // has changed.
    if (images.design == design && images.generation == provider.Generation()) {
        return;  // reading them again would give the same
    }
    images.design = design;
    images.generation = provider.Generation();
    const wxImage normal =
        provider.Image(ImageFolder::Scoreboards, wxString::Format("highlighted_%i.png", design));
    const wxImage left = provider.Image(ImageFolder::Scoreboards,
                                        wxString::Format("highlighted_team_%il.png", design));
    const wxImage right = provider.Image(ImageFolder::Scoreboards,
                                         wxString::Format("highlighted_team_%ir.png", design));
    // Normal frame 3 starts at y = 270, team frame 3 at 3 * 279 = 837. A frame outside its picture
    // becomes an invalid bitmap, which Compose skips.
    for (int frame = 0; frame < kHighlightFrames; ++frame) {
        const auto at = static_cast<size_t>(frame);
        images.normal[at] =
            Cut(normal, wxRect(kFrameX, kFrameStep * frame, kFrameWidth, kFrameHeight));
        const wxRect team(0, kTeamFrameHeight * frame, kTeamFrameWidth, kTeamFrameHeight);
        images.teamLeft[at] = Cut(left, team);
        images.teamRight[at] = Cut(right, team);
    }
}

int ScoreWindow::Design() {
    return Images().design;
}

void ScoreWindow::Bind(const Match* match) {
    // Only the pointer is kept, so the match must outlive the binding or be unbound with nullptr
    // first.
    m_match = match;
    const bool shown = ShownInMode();
    if (IsShown() != shown) {
        Show(shown);
    }
    // Needed even when the visibility stays the same, as the new match may have other scores.
    Refresh(false);
}

bool ScoreWindow::ShownInMode() const {
    if (m_match == nullptr) {
        return false;
    }
    if (m_match->IsSolo()) {
        return m_board == 0;
    }
    if (m_match->IsTeam()) {
        return m_board == 0 || m_board == 3;
    }
    return m_match->IsSeat(m_board);
}

const ScoreTrack* ScoreWindow::BoundTrack() const {
    if (!ShownInMode()) {
        return nullptr;
    }
    // Partners score on both their tracks: board 3 shows the odd seats' team.
    const int seat = m_match->IsTeam() && m_board == 3 ? 1 : m_board;
    // TrackOf is asked only for a seat that the match has; otherwise the caller gets nullptr and
    // draws no track.
    return m_match->IsSeat(seat) ? &m_match->TrackOf(seat) : nullptr;
}

void ScoreWindow::Animate(bool scored, bool bonus) {
    if (scored) {
        StartHighlight(bonus);
    } else {
        StopHighlight();
    }
}

void ScoreWindow::StartHighlight(bool loop) {
    // A pulse already running starts over from frame 0. The first wait is kStartIntervalMs
    // whatever the board speed; IntervalMs counts from the first step on.
    m_looping = loop;
    m_rising = true;
    m_frame = 0;
    m_timer.StartOnce(kStartIntervalMs);
}

void ScoreWindow::StopHighlight() {
    // The frame handler is not called here, so whoever follows the frames does not hear of this
    // return to 0.
    m_timer.Stop();
    m_looping = false;
    m_rising = false;
    m_frame = 0;
    Refresh(false);
}

int ScoreWindow::IntervalMs() const {
    // A speed of 30 gives 30 ms, 31 already gives 80 ms.
    return m_speed <= 30 ? kFastIntervalMs : kStartIntervalMs;
}

void ScoreWindow::StepHighlight() {
    // At 80 ms, frames 1, 2 and 3 appear after 80, 160 and 240 ms; the hold of 4 * 80 = 320 ms
    // follows, then 2, 1 and 0 at 560, 640 and 720 ms.
    const int interval = IntervalMs();
    int next = interval;
    if (m_rising) {
        if (m_frame < kHighlightFrames - 1) {
            ++m_frame;
        }
        // Tested after the increment, so the step that reaches the last frame also turns the
        // direction and sets the long wait.
        if (m_frame == kHighlightFrames - 1) {
            m_rising = false;
            next = kHoldSteps * interval;
        }
    } else {
        if (m_frame > 0) {
            --m_frame;
        }
        if (m_frame == 0) {
            if (m_looping) {
                m_rising = true;
            } else {
                // 0 means no further step: a pulse that does not loop ends here on frame 0.
                next = 0;
            }
        }
    }
    // The timer is one-shot because the wait varies. Stopping it first also drops a pending tick
    // when the step was called directly.
    m_timer.Stop();
    if (next > 0) {
        m_timer.StartOnce(next);
    }
    Refresh(false);
    // Called last, when frame and timer are settled, so the handler may start or stop the
    // highlight without this step undoing it.
    if (m_onFrame) {
        m_onFrame(m_frame);
    }
}

void ScoreWindow::OnTimer(wxTimerEvent&) {
    StepHighlight();
}

void ScoreWindow::Compose(wxDC& dc) const {
    DrawParentBackground(*this, dc);
    const ScoreTrack* track = BoundTrack();
    if (track == nullptr) {
        return;
    }
    ScoreValues scores{};
    for (int colour = 0; colour < 6; ++colour) {
        // The array counts colours from 0, the track from kFirstColourValue.
        scores[static_cast<size_t>(colour)] = track->ScoreOf(colour + kFirstColourValue);
    }
    // A solo match uses the team layout on board 0.
    const bool team = m_match->IsTeam() || m_match->IsSolo();
    const std::vector<ScorePiece> pieces =
        team ? TeamBoardLayout(m_board == 3, scores) : NormalBoardLayout(m_board, scores);
    const BoardImages& images = Images();
    // Keeps the index inside the four loaded frames.
    const auto frame = static_cast<size_t>(std::clamp(m_frame, 0, kHighlightFrames - 1));
    ImageProvider& provider = ImageProvider::Get();
    // The layout's order is the drawing order: later pieces cover earlier ones.
    for (const ScorePiece& piece : pieces) {
        wxBitmap bitmap;
        switch (piece.kind) {
            case ScorePiece::Kind::Frame:
                bitmap = images.normal[frame];
                break;
            case ScorePiece::Kind::TeamFrame:
                bitmap = m_board == 3 ? images.teamRight[frame] : images.teamLeft[frame];
                break;
            case ScorePiece::Kind::Bar:
            case ScorePiece::Kind::TeamBar: {
                const char* format =
                    piece.kind == ScorePiece::Kind::Bar ? "back_%i.png" : "back_%i_team.png";
                // A bar is the top left part of its full picture, cut to the size the layout
                // worked out, so its pattern is cropped and not squeezed.
                bitmap = Cut(provider.Image(ImageFolder::Counter, ColourFile(format, piece.colour)),
                             wxRect(0, 0, piece.width, piece.height));
                break;
            }
            case ScorePiece::Kind::Marker:
                bitmap = CounterImage(ColourFile("marker_%i.png", piece.colour));
                break;
            case ScorePiece::Kind::TeamMarker:
                bitmap = CounterImage(ColourFile("marker_%i_team.png", piece.colour));
                break;
            case ScorePiece::Kind::ArrowDown:
                bitmap = CounterImage("arrow_down.png");
                break;
            case ScorePiece::Kind::ArrowLeft:
                bitmap = CounterImage("arrow_left.png");
                break;
            case ScorePiece::Kind::ArrowRight:
                bitmap = CounterImage("arrow_right.png");
                break;
        }
        if (bitmap.IsOk()) {
            dc.DrawBitmap(bitmap, piece.x, piece.y, true);
        }
    }
    DrawValues(dc, scores, team);
}

const wxFont& ScoreWindow::ValueFont(bool team) {
    // Measuring draws many sizes, so each font is found once and kept. The first call measures
    // both, whichever is asked for.
    static const wxFont normal = ValueFontFor(scorelayout::kNormalDigitHeight);
    static const wxFont tall = ValueFontFor(scorelayout::kTeamDigitHeight);
    return team ? tall : normal;
}

void ScoreWindow::DrawValues(wxDC& dc, const std::array<int, 6>& scores, bool team) const {
    dc.SetFont(ValueFont(team));
    const wxSize digits = dc.GetTextExtent(kAllDigits);
    // The average width of a figure, rounded up so that the layout does not reserve too little: 73
    // pixels for ten figures give (73 + 9) / 10 = 8.
    const int digitWidth = (digits.x + 9) / 10;
    const std::vector<ScoreLabel> labels = team ? TeamValueLabels(m_board == 3, scores, digitWidth)
                                                : NormalValueLabels(m_board, scores, digitWidth);
    {
        // Plates and signs first, all of them: the graphics context draws when it ends.
        std::unique_ptr<wxGraphicsContext> gc(team ? nullptr
                                                   : wxGraphicsContext::CreateFromUnknownDC(dc));
        // Without a graphics context a normal board loses its plates but still gets its figures.
        for (const ScoreLabel& label : labels) {
            if (team) {
                const wxBitmap sign = CounterImage(ColourFile("marker_%i_team.png", label.colour));
                if (sign.IsOk()) {
                    dc.DrawBitmap(sign, label.signX, label.signY, true);
                }
            } else if (gc) {
                // The plate keeps the figures readable over a bright bar as over the track.
                gc->SetPen(*wxTRANSPARENT_PEN);
                gc->SetBrush(wxBrush(kValuePlate));
                gc->DrawRoundedRectangle(label.x, label.y, label.width, label.height, kPlateCorner);
            }
        }
    }
    dc.SetTextForeground(kValueColour);
    for (const ScoreLabel& label : labels) {
        const wxString text = wxString::Format("%i", label.value);
        // Each number is centred by its own extent: a text 14 wide in a label 30 wide starts 8
        // pixels in.
        const wxSize extent = dc.GetTextExtent(text);
        dc.DrawText(text, label.x + (label.width - extent.x) / 2,
                    label.y + (label.height - extent.y) / 2);
    }
}

void ScoreWindow::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Compose(dc);
}

void ScoreWindow::OnMouse(wxMouseEvent& event) {
    PassMouseToScreen(*this, event);
    // Skipping lets the window's default mouse handling run as well.
    event.Skip();
}

}  // namespace hexalume
