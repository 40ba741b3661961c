/*
 * Shows one image button as a child window and keeps its look in step with its state. The
 * constructor cuts the strip into one bitmap per state, plus a normal image that serves as the
 * click shape. Mouse events are not acted on here: OnMouse passes them to the parent, which can
 * call HitTestAt and the setters on any of its buttons. Those end in ChangeState, which repaints
 * this window and the siblings it overlaps. One widget host, shared by all buttons, plays the
 * mouse-over sound.
 */
#include "dialogs/ButtonWindow.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

#include "dialogs/ImageProvider.h"
#include "dialogs/WidgetHost.h"

namespace hexalume {

namespace {
// Not owned here, and null until SetWidgetHost is called, so users of GetWidgetHost test it first.
WidgetHost* g_widgetHost = nullptr;
}  // namespace

void SetWidgetHost(WidgetHost* host) {
    g_widgetHost = host;
}

WidgetHost* GetWidgetHost() {
    return g_widgetHost;
}

// The whole name must match; any other name gives an empty string, for which the constructor sets
// no tooltip.
wxString TooltipForButton(const wxString& buttonName) {
    static const struct {
        const char* name;
        const char* tooltip;
    } kTips[] = {
        {"icon_ailevel1", "Computer skill level: 1"},
        {"icon_ailevel2", "Computer skill level: 2"},
        {"icon_ailevel3", "Computer skill level: 3"},
        {"icon_ailevel4", "Computer skill level: 4"},
        {"icon_ai", "Computer opponent"},
        {"icon_human", "Human opponent"},
        {"icon_noplayer", "No player"},
        {"icon_timelimit_0", "No time limit"},
        {"icon_timelimit_1", "Time limit: easy"},
        {"icon_timelimit_2", "Time limit: medium"},
        {"icon_timelimit_3", "Time limit: difficult"},
    };
    for (const auto& tip : kTips) {
        if (buttonName == tip.name) {
            return tip.tooltip;
        }
    }
    return wxString();
}

ButtonWindow::ButtonWindow(wxWindow* parent, const wxPoint& position, const wxSize& size,
                           const wxString& buttonName, const wxBitmap& backgroundPiece,
                           int ownerValue)
    : m_buttonName(buttonName), m_backgroundPiece(backgroundPiece), m_ownerValue(ownerValue) {
    // OnPaint uses wxAutoBufferedPaintDC, which requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE,
           "ButtonWindow");
    CutStrip();
    const wxString tip = TooltipForButton(buttonName);
    if (!tip.empty()) {
        SetToolTip(tip);
    }
    Bind(wxEVT_PAINT, &ButtonWindow::OnPaint, this);
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
          wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) {
        Bind(type, &ButtonWindow::OnMouse, this);
    }
    // OnMouse drops events while this timer runs, so a new button does not react to the click that
    // may have opened its window.
    m_inputLock.StartOnce(kInputLockMs);
}

ButtonWindow::~ButtonWindow() {
    m_inputLock.Stop();
}

// Leaving early keeps the images empty: such a button draws no face and HitTestAt never reports a
// hit.
void ButtonWindow::CutStrip() {
    const wxImage strip = ImageProvider::Get().ButtonStrip(m_buttonName);
    if (!strip.IsOk()) {
        return;
    }
    m_layout = LayoutForStrip(strip.GetWidth(), strip.GetHeight());
    m_silent = m_layout.silent;
    if (m_layout.kind == ButtonKind::None) {
        return;
    }
    const int width = strip.GetWidth();
    for (int state = 0; state < kButtonStateCount; ++state) {
        const int frame = FrameForState(m_layout, state);
        // The state's bitmap stays empty, and DrawFace then draws nothing for it.
        if (frame < 0 || frame >= m_layout.frames) {
            continue;
        }
        const wxImage piece =
            strip.GetSubImage(wxRect(0, frame * m_layout.frameHeight, width, m_layout.frameHeight));
        m_stateImages[state] = wxBitmap(piece);
    }
    // Kept as a wxImage because HitTestAt reads single pixels from it. The normal state is frame 0
    // in every known layout, so the index cannot be -1 here.
    m_normalImage =
        strip.GetSubImage(wxRect(0, FrameForState(m_layout, kStateNormal) * m_layout.frameHeight,
                                 width, m_layout.frameHeight));
}

void ButtonWindow::ChangeState(int state) {
    // Owners may set the same state on every mouse move; this avoids repainting the button and its
    // neighbours each time.
    if (m_state == state) {
        return;
    }
    m_state = state;
    Refresh(false);
    // Neighbours on a honeycomb overlap this window with their transparent corners and
    // show this button's look there.
    ForEachOverlappingSibling([](ButtonWindow& sibling) { sibling.Refresh(false); });
}

template <typename Visit>
void ButtonWindow::ForEachOverlappingSibling(Visit visit) const {
    if (GetParent() == nullptr) {
        return;
    }
    // GetRect is relative to the parent, so siblings' rectangles compare directly.
    const wxRect rect = GetRect();
    for (wxWindow* child : GetParent()->GetChildren()) {
        auto* sibling = dynamic_cast<ButtonWindow*>(child);
        if (sibling != nullptr && sibling != this && sibling->IsShown() &&
            sibling->GetRect().Intersects(rect)) {
            visit(*sibling);
        }
    }
}

void ButtonWindow::SetNormal() {
    Enable(true);
    m_selectedLatch = false;
    ChangeState(kStateNormal);
}

void ButtonWindow::SetDisabled() {
    // The state alone blocks clicks, since HitTestAt refuses disabled buttons.
    ChangeState(kStateDisabled);
}

void ButtonWindow::SetHover() {
    // Toggles have no hover or selected frame and would turn blank, so both setters skip them.
    if (IsPush()) {
        ChangeState(kStateHover);
    }
}

void ButtonWindow::SetPressed() {
    ChangeState(kStatePressed);
}

void ButtonWindow::SetSelected() {
    if (IsPush()) {
        m_selectedLatch = true;
        ChangeState(kStateSelected);
    }
}

void ButtonWindow::SetCheckedDisabled() {
    if (IsToggleButton()) {
        ChangeState(kStateCheckedDisabled);
    }
}

void ButtonWindow::SetBackgroundPiece(const wxBitmap& piece) {
    m_backgroundPiece = piece;
    Refresh(false);
}

// Takes the parent's coordinates. This is more than a query: it also moves a push button into or
// out of hover, so it must be called for every button on each move, not just until one hits.
bool ButtonWindow::HitTestAt(int x, int y) {
    if (m_state == kStateDisabled || m_state == kStateCheckedDisabled) {
        return false;
    }
    const wxRect rect = GetRect();
    bool hit = false;
    if (rect.Contains(x, y) && m_normalImage.IsOk()) {
        const int px = x - rect.x;
        const int py = y - rect.y;
        if (px < m_normalImage.GetWidth() && py < m_normalImage.GetHeight()) {
            // An alpha of 128 counts as solid and 127 as a miss, so clicks in the transparent
            // corners fall through to the neighbour there.
            const bool opaque = !m_normalImage.HasAlpha() || m_normalImage.GetAlpha(px, py) >= 128;
            const bool masked = m_normalImage.HasMask() &&
                                m_normalImage.GetRed(px, py) == m_normalImage.GetMaskRed() &&
                                m_normalImage.GetGreen(px, py) == m_normalImage.GetMaskGreen() &&
                                m_normalImage.GetBlue(px, py) == m_normalImage.GetMaskBlue();
            hit = opaque && !masked;
        }
    }
    // Only the step from normal to hover plays the sound, so moving about inside the button does
    // not repeat it. A selected button matches neither branch and keeps its look.
    if (hit && m_state == kStateNormal && IsPush()) {
        if (!m_silent && GetWidgetHost() != nullptr) {
            GetWidgetHost()->PlayEffect(kMouseOverSound);
        }
        ChangeState(kStateHover);
    } else if (!hit && IsPush() && (m_state == kStateHover || m_state == kStatePressed)) {
        m_selectedLatch = false;
        ChangeState(kStateNormal);
    }
    return hit;
}

void ButtonWindow::DrawFace(wxDC& dc, const wxPoint& at) const {
    const wxBitmap& face = m_stateImages[m_state];
    if (face.IsOk()) {
        dc.DrawBitmap(face, at, true);
    }
}

void ButtonWindow::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

void ButtonWindow::Render(wxDC& dc) const {
    // The background comes first, from the given piece, else from the parent's own painting, else
    // as its plain colour. Overlapping siblings follow and this button's face goes on top.
    if (m_backgroundPiece.IsOk()) {
        dc.DrawBitmap(m_backgroundPiece, 0, 0, true);
    } else if (auto* painted = dynamic_cast<PaintedBackground*>(GetParent())) {
        painted->DrawBackgroundUnder(dc, GetRect());
    } else {
        dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
        dc.Clear();
    }
    const wxPoint origin = GetPosition();
    // Positions are turned into this window's coordinates: a sibling at (150, 40) is drawn at (50,
    // 20) when this button sits at (100, 20).
    ForEachOverlappingSibling([&dc, origin](const ButtonWindow& sibling) {
        sibling.DrawFace(dc, sibling.GetPosition() - origin);
    });
    DrawFace(dc, wxPoint(0, 0));
}

void ButtonWindow::OnMouse(wxMouseEvent& event) {
    if (m_inputLock.IsRunning()) {
        return;
    }
    auto* owner = dynamic_cast<ButtonOwner*>(GetParent());
    if (owner == nullptr) {
        return;
    }
    // The owner expects its own coordinates, so a copy is shifted: (5, 7) in a button at (100, 20)
    // becomes (105, 27). The original event stays as it was.
    wxMouseEvent forwarded(event);
    const wxPoint position = GetPosition();
    forwarded.m_x += position.x;
    forwarded.m_y += position.y;
    owner->OnButtonMouse(forwarded);
}

}  // namespace hexalume
