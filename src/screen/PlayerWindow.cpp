/*
 * Draws one seat's name panel and blinks an icon on it while a chat message is pending. State
 * changes arrive through Bind and the setters, which store a flag or the name and ask for a
 * repaint; Compose then builds the picture from those fields, the match and one set of bitmaps
 * shared by the panels. The blink timer flips a flag between paints. Mouse events go to the parent
 * first and act on the panel itself only when TakesHover allows it.
 */
#include "screen/PlayerWindow.h"

#include <wx/dcbuffer.h>

#include "dialogs/Glyphs.h"
#include "dialogs/ImageProvider.h"
#include "rules/Match.h"
#include "screen/RackWindow.h"

namespace hexalume {

namespace {

constexpr int kNamePoints = 11;
constexpr int kNameY = 6;
constexpr int kNameMargin = 25;
const wxPoint kIconAt(8, 6);
const wxColour kInactiveName(173, 173, 173);
const wxColour kActiveName(243, 243, 243);

// The plates and icons of the design in use, shared by every panel.
struct PanelImages {
    // 0 means nothing has been loaded yet; the constructor tests for it.
    int design = 0;
    int generation = 0;  // the image provider's, when they were loaded
    wxBitmap inactive;
    wxBitmap active;
    wxBitmap message;
    wxBitmap teamEven;
    wxBitmap teamOdd;
};

PanelImages& Images() {
    static PanelImages images;
    return images;
}

}  // namespace

PlayerWindow::PlayerWindow(wxWindow* parent, const wxPoint& position, int seat)
    : m_seat(seat), m_blink(this) {
    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, wxSize(kWidth, kHeight), wxBORDER_NONE, "PlayerWindow");
    // Only the first panel loads the default design; later panels keep whichever design is already
    // in use.
    if (Images().design == 0) {
        LoadImages(1);
    }
    Bind(wxEVT_PAINT, &PlayerWindow::OnPaint, this);
    Bind(wxEVT_TIMER, &PlayerWindow::OnBlink, this);
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) {
        Bind(type, &PlayerWindow::OnMouse, this);
    }
}

PlayerWindow::~PlayerWindow() {
    m_blink.Stop();
}

// Names the same five files as LoadImages, so a change to one list must be made in the other too.
std::vector<ImageName> PlayerWindow::Pictures(int design) {
    std::vector<ImageName> pictures;
    for (const char* format : {"inactive_%i.png", "active_%i.png", "message_%i.png",
                               "teamicon_1_%i.png", "teamicon_2_%i.png"}) {
        pictures.push_back({ImageFolder::Player, wxString::Format(format, design)});
    }
    return pictures;
}

void PlayerWindow::LoadImages(int design) {
    PanelImages& images = Images();
    ImageProvider& provider = ImageProvider::Get();
    // Both must match: with design 2 loaded at generation 5, a provider now at generation 6 causes
    // a reload.
    if (images.design == design && images.generation == provider.Generation()) {
        return;  // reading them again would give the same
    }
    images.design = design;
    images.generation = provider.Generation();
    const auto load = [&](const char* format) {
        return provider.Bitmap(ImageFolder::Player, wxString::Format(format, design));
    };
    images.inactive = load("inactive_%i.png");
    images.active = load("active_%i.png");
    images.message = load("message_%i.png");
    images.teamEven = load("teamicon_1_%i.png");
    images.teamOdd = load("teamicon_2_%i.png");
}

// Keeps a plain pointer that painting and hover read later, so the match must outlive the binding
// or be unbound with nullptr. The name is stored here, and a later change in the match shows only
// after NameFromProfile runs again.
void PlayerWindow::Bind(const Match* match) {
    m_match = match;
    NameFromProfile();
}

void PlayerWindow::SetActive(bool active) {
    if (active == m_active) {
        return;
    }
    m_active = active;
    if (active) {
        // Otherwise the plate would stay lit by an old hover once the turn ends.
        m_hovered = false;
    }
    Refresh(false);
}

void PlayerWindow::SetPlayerName(const wxString& name) {
    m_name = DrawableText(name);
    Refresh(false);
}

void PlayerWindow::NameFromProfile() {
    if (m_match != nullptr && m_match->IsSeat(m_seat)) {
        SetPlayerName(wxString::FromUTF8(m_match->SeatName(m_seat)));
    } else {
        SetPlayerName(wxString());
    }
}

void PlayerWindow::SetMessagePending(bool pending) {
    m_message = pending;
    m_blinkOn = pending;
    // A further message while blinking leaves the running timer's rhythm alone. The icon starts
    // visible, goes off after 500 ms and returns at 1000 ms.
    if (pending && !m_blink.IsRunning()) {
        m_blink.Start(kBlinkMs);
    } else if (!pending) {
        m_blink.Stop();
    }
    Refresh(false);
}

void PlayerWindow::OnBlink(wxTimerEvent&) {
    if (!m_message) {
        m_blink.Stop();
        return;
    }
    m_blinkOn = !m_blinkOn;
    Refresh(false);
}

bool PlayerWindow::TakesHover() const {
    return m_networkPerson && m_match != nullptr && m_match->IsNetworkMatch() && IsShown();
}

void PlayerWindow::Compose(wxDC& dc) const {
    DrawParentBackground(*this, dc);
    const PanelImages& images = Images();
    const bool lit = m_active || m_hovered;
    const wxBitmap& plate = lit && images.active.IsOk() ? images.active : images.inactive;
    if (plate.IsOk()) {
        dc.DrawBitmap(plate, 0, 0, true);
    }
    const wxBitmap* icon = nullptr;
    // In the blink's off phase a team match falls through to its emblem, so the two pictures
    // alternate; elsewhere the icon just disappears.
    if (m_message && m_blinkOn) {
        icon = &images.message;
    } else if (m_match != nullptr && m_match->IsTeam()) {
        icon = m_seat % 2 == 0 ? &images.teamEven : &images.teamOdd;
    }
    if (icon != nullptr && icon->IsOk()) {
        dc.DrawBitmap(*icon, kIconAt, true);
    }
    dc.SetFont(wxFont(wxFontInfo(kNamePoints).Family(wxFONTFAMILY_DEFAULT).Bold()));
    dc.SetTextForeground(lit ? kActiveName : kInactiveName);
    const int textWidth = dc.GetTextExtent(m_name).x;
    // The margin shifts the name left of centre: a text 100 wide starts at (190 - 100 - 25) / 2 =
    // 32. Above 165 the start turns negative and the left end is cut off.
    dc.DrawText(m_name, (GetClientSize().x - textWidth - kNameMargin) / 2, kNameY);
}

void PlayerWindow::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Compose(dc);
}

void PlayerWindow::OnMouse(wxMouseEvent& event) {
    PassMouseToScreen(*this, event);
    if (!TakesHover()) {
        return;
    }
    if (event.Entering()) {
        m_hovered = true;
        Refresh(false);
    } else if (event.Leaving()) {
        m_hovered = false;
        Refresh(false);
    } else if (event.LeftDown()) {
        m_message = false;
        m_blinkOn = false;
        m_blink.Stop();
        m_hovered = false;
        Refresh(false);
        // Called last, so a state the handler sets on this panel is not overwritten here.
        if (m_onChat) {
            m_onChat(m_seat);
        }
    }
}

}  // namespace hexalume
