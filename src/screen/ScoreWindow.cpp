#include "screen/ScoreWindow.h"

#include <algorithm>
#include <array>

#include <wx/dcbuffer.h>

#include "dialogs/ImageProvider.h"
#include "rules/Match.h"
#include "screen/RackWindow.h"
#include "screen/ScoreBoardLayout.h"

namespace hexalume {

namespace {

constexpr int kFrameWidth = 198;
constexpr int kFrameHeight = 88;
constexpr int kFrameX = 2;
constexpr int kFrameStep = 90;
constexpr int kTeamFrameWidth = 182;
constexpr int kTeamFrameHeight = 279;
constexpr int kHoldSteps = 4;
constexpr int kValuePoints = 7;
const wxColour kValueColour(250, 248, 240);
const wxColour kValueShadow(12, 12, 20);

// The frames of the design in use, shared by every board.
struct BoardImages {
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
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, SizeOfBoard(board), wxBORDER_NONE, "ScoreWindow");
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
    m_timer.Stop();
}

std::vector<ImageName> ScoreWindow::Pictures(int design) {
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
    m_match = match;
    const bool shown = ShownInMode();
    if (IsShown() != shown) {
        Show(shown);
    }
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
    m_looping = loop;
    m_rising = true;
    m_frame = 0;
    m_timer.StartOnce(kStartIntervalMs);
}

void ScoreWindow::StopHighlight() {
    m_timer.Stop();
    m_looping = false;
    m_rising = false;
    m_frame = 0;
    Refresh(false);
}

int ScoreWindow::IntervalMs() const {
    return m_speed <= 30 ? kFastIntervalMs : kStartIntervalMs;
}

void ScoreWindow::StepHighlight() {
    const int interval = IntervalMs();
    int next = interval;
    if (m_rising) {
        if (m_frame < kHighlightFrames - 1) {
            ++m_frame;
        }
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
                next = 0;
            }
        }
    }
    m_timer.Stop();
    if (next > 0) {
        m_timer.StartOnce(next);
    }
    Refresh(false);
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
        scores[static_cast<size_t>(colour)] = track->ScoreOf(colour + kFirstColourValue);
    }
    const bool team = m_match->IsTeam() || m_match->IsSolo();
    const std::vector<ScorePiece> pieces =
        team ? TeamBoardLayout(m_board == 3, scores) : NormalBoardLayout(m_board, scores);
    const BoardImages& images = Images();
    const auto frame = static_cast<size_t>(std::clamp(m_frame, 0, kHighlightFrames - 1));
    ImageProvider& provider = ImageProvider::Get();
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

void ScoreWindow::DrawValues(wxDC& dc, const std::array<int, 6>& scores, bool team) const {
    dc.SetFont(wxFont(wxFontInfo(kValuePoints).FaceName("DejaVu Sans Condensed").Bold()));
    const std::vector<ScoreLabel> labels =
        team ? TeamValueLabels(m_board == 3, scores) : NormalValueLabels(m_board, scores);
    for (const ScoreLabel& label : labels) {
        const wxString text = wxString::Format("%i", label.value);
        const wxSize extent = dc.GetTextExtent(text);
        int x = label.x;
        if (label.anchor == ScoreLabel::Anchor::Right) {
            x -= extent.x;
        } else if (label.anchor == ScoreLabel::Anchor::Centre) {
            x -= extent.x / 2;
        }
        const int y = label.centreY - extent.y / 2;
        // A dark edge keeps the digits readable over a bright bar as over the dark track.
        dc.SetTextForeground(kValueShadow);
        for (const wxPoint& offset :
             {wxPoint(1, 0), wxPoint(-1, 0), wxPoint(0, 1), wxPoint(0, -1)}) {
            dc.DrawText(text, x + offset.x, y + offset.y);
        }
        dc.SetTextForeground(kValueColour);
        dc.DrawText(text, x, y);
    }
}

void ScoreWindow::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Compose(dc);
}

void ScoreWindow::OnMouse(wxMouseEvent& event) {
    PassMouseToScreen(*this, event);
    event.Skip();
}

}  // namespace hexalume
