/*
 * Hosts a match in one window: it creates the board, rack, score, player and round children,
 * paints the design's background, and runs the timers of the turn clock. AttachMatch registers the
 * window and its parts with the match, and LayoutForMatch then decides which children are in view.
 * Idle events drive Match::Poll, and a repeating timer keeps them coming. Banner, counters and
 * notice are drawn both on this window and, through DrawOverBoard, into the board's frame, because
 * the board covers part of the screen. Menu requests end in LeaveNow, which may halt the clock
 * before it calls m_back.
 */
#include "screen/MainFrame.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "dialogs/Glyphs.h"
#include "dialogs/ImageProvider.h"
#include "rules/Match.h"
#include "screen/PlayerWindow.h"
#include "screen/RackWindow.h"
#include "screen/RoundWindow.h"
#include "screen/ScoreWindow.h"
#include "screen/TutorialWindows.h"

namespace hexalume {

namespace {

// Screen coordinates, one entry per seat. The board window spans x 128 to 907, so the counter
// starting at x 880 reaches into it and has to be drawn and refreshed there as well.
const wxPoint kCounterPositions[MainFrame::kSeats] = {
    {222, 680}, {60, 140}, {880, 140}, {714, 680}};
constexpr int kBannerFrameHeight = 40;
constexpr int kBannerNamePoints = 10;
const wxColour kBannerNameColour(255, 226, 140);

}  // namespace

MainFrame::MainFrame(wxWindow* parent, const wxPoint& position, int design)
    : m_timeUp(this, kTimeUpTimerId),
      m_second(this, kSecondTimerId),
      m_wakeUp(this, kWakeUpTimerId),
      m_noticeTimer(this, kNoticeTimerId) {
    // wxAutoBufferedPaintDC in OnPaint requires this style. It also keeps the system from erasing
    // the background before each paint, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, wxSize(kWidth, kHeight), wxBORDER_NONE | wxWANTS_CHARS,
           "MainFrame");
    // The children are made with the design's images at once, so that SetDesign finds
    // them loaded.
    m_design = design > 0 ? design : 1;
    CreateChildren();
    // SetDesign works through the pointers to the board, the round window and both buttons, so it
    // can only run once CreateChildren has filled them.
    SetDesign(design);

    Bind(wxEVT_PAINT, &MainFrame::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &MainFrame::OnCharHook, this);
    Bind(wxEVT_TIMER, &MainFrame::OnTimer, this);
    Bind(wxEVT_IDLE, &MainFrame::OnIdle, this);
    for (const auto& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION, wxEVT_LEAVE_WINDOW}) {
        Bind(type, &MainFrame::OnMouse, this);
    }
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh(false);
        event.Skip();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RequestMenu(true); }, kOptionsButtonId);
    m_wakeUp.Start(kWakeUpMs);
}

MainFrame::~MainFrame() {
    m_wakeUp.Stop();
    m_timeUp.Stop();
    m_second.Stop();
    m_noticeTimer.Stop();
    // The match was handed pointers to this window, its board and its tutorial object, and they
    // end here. An attached match must therefore still be alive at this point, or
    // AttachMatch(nullptr) must have run before it was deleted.
    if (m_match) {
        m_match->SetGameScreen(nullptr);
        m_match->SetTurnClock(nullptr);
        m_match->SetBoardView(nullptr);
        m_match->SetTutorialView(nullptr);
    }
}

void MainFrame::CreateChildren() {
    m_board = new BoardWindow(this, *this, m_design);
    // Score and player pictures belong to the classes, not to single windows, so one load for each
    // class comes before the first window is made.
    ScoreWindow::LoadImages(m_design);
    PlayerWindow::LoadImages(m_design);
    m_round = new RoundWindow(this, kRoundRect.GetPosition());
    m_round->Hide();
    // The plain button is in view only while the design has no background picture; SetDesign
    // switches it.
    m_options = new wxButton(this, kOptionsButtonId, "Optionen", kOptionsPosition);
    // This button leaves at once (false), whereas the plain button and Escape wait until the board
    // has finished its animation.
    m_backButton = m_buttons.Add(new ButtonWindow(this, kBackButtonRect.GetPosition(),
                                                  kBackButtonRect.GetSize(), "backtomainmenu"),
                                 [this] { RequestMenu(false); });
    m_tutorial = std::make_unique<TutorialWindows>(*this, m_buttons);
    for (int seat = 0; seat < kSeats; ++seat) {
        m_racks[seat] = new RackWindow(this, kRackRect.GetPosition(), seat);
        m_racks[seat]->Hide();
    }
    const wxPoint scorePositions[kSeats] = {{6, 445}, {6, 4}, {814, 4}, {814, 445}};
    for (int seat = 0; seat < kSeats; ++seat) {
        m_scores[seat] = new ScoreWindow(this, scorePositions[seat], seat);
        m_scores[seat]->Hide();
        // The banner has no timer of its own: it moves on with the frames that the score windows
        // report.
        m_scores[seat]->SetFrameHandler([this](int frame) { SetBonusFrame(frame); });
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        const wxRect score = m_scores[seat]->GetRect();
        // A panel hangs under its score window, 10 pixels further in and overlapping its last row.
        // The position is read from the finished score window, so the scores must be created in an
        // earlier loop.
        m_panels[seat] =
            new PlayerWindow(this, wxPoint(score.x + 10, score.y + score.height - 1), seat);
        m_panels[seat]->Hide();
    }
}

void MainFrame::AttachMatch(Match* match) {
    // A previous match is released first, so it no longer calls into this screen. Passing the same
    // match again only renews the bindings and the layout; nullptr unbinds the children but leaves
    // the layout as it was.
    if (m_match && m_match != match) {
        m_match->SetGameScreen(nullptr);
        m_match->SetTurnClock(nullptr);
        m_match->SetBoardView(nullptr);
        m_match->SetTutorialView(nullptr);
    }
    m_match = match;
    m_board->SetMatch(match);
    m_tutorial->SetMatch(match);
    for (int seat = 0; seat < kSeats; ++seat) {
        m_racks[seat]->Bind(match);
        m_scores[seat]->Bind(match);
        m_panels[seat]->Bind(match);
    }
    if (m_match) {
        m_match->SetGameScreen(this);
        m_match->SetTurnClock(this);
        m_match->SetBoardView(m_board);
        m_match->SetTutorialView(m_tutorial.get());
        if (m_match->IsTutorial()) {
            m_tutorial->ShowTutorialWindows(m_match->TutorialStep());
        } else {
            m_tutorial->HideTutorialWindows();
        }
        LayoutForMatch();
    }
}

void MainFrame::SetChatHandler(const std::function<void(int seat)>& handler) {
    for (PlayerWindow* panel : m_panels) {
        panel->SetChatHandler(handler);
    }
}

void MainFrame::SetSoundListener(SoundListener* sound) {
    m_board->SetSoundListener(sound);
}

void MainFrame::SetAnimationSpeed(int speed) {
    m_board->SetSpeed(speed);
    for (ScoreWindow* score : m_scores) {
        score->SetBoardSpeed(speed);
    }
}

// --- Design ----------------------------------------------------------------------

bool MainFrame::SetDesign(int design) {
    // Zero or a negative number falls back to design 1, as in the constructor and in Pictures.
    m_design = design > 0 ? design : 1;
    LoadDesignImages();
    if (m_backgroundOk) {
        m_options->Hide();
    } else {
        // Without the skinned art the plain button is the way back to the menu.
        m_background = wxBitmap(kWidth, kHeight);
        // The DC ends with this block and so lets go of the bitmap before GetSubBitmap reads it
        // below.
        wxMemoryDC dc(m_background);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        m_options->Show();
    }
    m_board->LoadFieldImages(m_design);
    ScoreWindow::LoadImages(m_design);
    PlayerWindow::LoadImages(m_design);
    m_round->SetDesign(m_design);
    // m_background is a usable bitmap on either path, loaded or black, so a piece can be cut from
    // it. Only m_backgroundOk still tells the two apart.
    m_backButton->SetBackgroundPiece(m_background.GetSubBitmap(kBackButtonRect));
    for (wxWindow* child : GetChildren()) {
        child->Refresh(false);
    }
    Refresh(false);
    return m_backgroundOk;
}

std::vector<ImageName> MainFrame::Pictures(int design) {
    design = design > 0 ? design : 1;
    // These names have to agree with the ones LoadDesignImages builds. Design 2 gives
    // background_2.bmp, timelimit_counter_2.png and, for the active counter,
    // timelimit_counter_2a.png.
    std::vector<ImageName> pictures = {
        {ImageFolder::Backgrounds, wxString::Format("background_%i.bmp", design)},
        {ImageFolder::Backgrounds, wxString::Format("timelimit_counter_%i.png", design)},
        {ImageFolder::Backgrounds, wxString::Format("timelimit_counter_%ia.png", design)},
        {ImageFolder::Animation, "bonusturn.png"},
        {ImageFolder::Buttons, "backtomainmenu.png"},
    };
    for (const std::vector<ImageName>& part :
         {BoardWindow::Pictures(design), RackWindow::Pictures(), ScoreWindow::Pictures(design),
          PlayerWindow::Pictures(design)}) {
        pictures.insert(pictures.end(), part.begin(), part.end());
    }
    return pictures;
}

void MainFrame::LoadDesignImages() {
    ImageProvider& images = ImageProvider::Get();
    const wxString number = wxString::Format("%i", m_design);
    m_background = images.Bitmap(ImageFolder::Backgrounds, "background_" + number + ".bmp");
    m_backgroundOk = m_background.IsOk();
    m_counter = images.Bitmap(ImageFolder::Backgrounds, "timelimit_counter_" + number + ".png");
    m_activeCounter =
        images.Bitmap(ImageFolder::Backgrounds, "timelimit_counter_" + number + "a.png");
    // The size of the normal picture serves both counter pictures. The default keeps CounterRect
    // from being empty when that picture is absent.
    m_counterSize = m_counter.IsOk() ? m_counter.GetSize() : kDefaultCounterSize;
    const wxImage banner = images.Image(ImageFolder::Animation, "bonusturn.png");
    for (int frame = 0; frame < 4; ++frame) {
        const wxRect piece(0, frame * kBannerFrameHeight, kBannerRect.width, kBannerFrameHeight);
        // The frames are stacked in strips of 40 rows. Frame 3 covers rows 120 to 159, and as
        // GetBottom is inclusive the picture must be at least 160 high. A frame that does not fit
        // becomes a null bitmap, which DrawOverlays skips.
        m_bannerFrames[frame] = banner.IsOk() && banner.GetHeight() >= piece.GetBottom() + 1
                                    ? wxBitmap(banner.GetSubImage(piece))
                                    : wxNullBitmap;
    }
}

// --- Layout -----------------------------------------------------------------------

void MainFrame::LayoutForMatch() {
    if (!m_match) {
        return;
    }
    const int current = m_match->CurrentSeat();
    // At most the rack of the seat on turn accepts; in the tutorial and on a network client none
    // does.
    const bool acceptsHere = !m_match->IsTutorial() && !m_match->IsNetworkClient();
    // Scores, panels and rack buttons are hidden for every seat first, so nothing stays in view
    // from a match with more seats.
    for (int seat = 0; seat < kSeats; ++seat) {
        m_racks[seat]->Bind(m_match);
        m_panels[seat]->Bind(m_match);
        m_scores[seat]->Bind(m_match);
        m_racks[seat]->NextPlayerButton()->Hide();
        m_racks[seat]->ComputerMoveButton()->Hide();
        m_racks[seat]->SetAccepting(acceptsHere && seat == current);
        m_scores[seat]->Hide();
        m_panels[seat]->Hide();
        m_panels[seat]->SetNetworkPerson(m_match->IsNetworkMatch() && m_match->IsHumanSeat(seat));
    }
    const int seats = std::min(kSeats, m_match->SeatCount());
    // A finished match (a loaded one, too) has nobody on turn.
    const int lit = m_match->IsMatchOver() ? -1 : current;
    for (RackWindow* rack : m_racks) {
        rack->SetSeatOnTurn(lit);
    }
    for (int seat = 0; seat < seats; ++seat) {
        if (m_scores[seat]->ShownInMode()) {
            m_scores[seat]->Show();
        }
        m_panels[seat]->Show();
        m_panels[seat]->SetActive(seat == lit);
        // A solo match shows the score and panel of seat 0 and no others, whatever SeatCount says.
        if (m_match->IsSolo()) {
            break;
        }
    }
    // Comes after SetSeatOnTurn, because it asks each rack whether it has something to paint.
    ShowCurrentRack();
    // Each rack settles its buttons (the solo undo button, a waiting computer's
    // "next_player") from its new seat and state.
    for (RackWindow* rack : m_racks) {
        rack->Redraw();
    }
    Refresh(false);
}

void MainFrame::ShowCurrentRack() {
    // All rack windows share one place: only the one with something to show is in view
    // (the rack of the seat shown on turn, or the one person's rack beside computers).
    for (int seat = 0; seat < kSeats; ++seat) {
        const bool shown = m_match && m_match->IsSeat(seat) && m_racks[seat]->CurrentLook().painted;
        if (m_racks[seat]->IsShown() != shown) {
            m_racks[seat]->Show(shown);
        }
    }
}

// --- Turn clock -----------------------------------------------------------------

void MainFrame::StartTurnClock(int seat) {
    // Goes through the match, which holds this window as its turn clock, instead of starting the
    // timers directly.
    if (m_match) {
        m_match->StartTurnClock(seat);
    }
}

void MainFrame::StopTurnClock() {
    if (m_match) {
        m_match->StopTurnClock();
    }
}

void MainFrame::HaltTurnClock() {
    // Stops the timers here without telling the match, unlike StopTurnClock.
    Stop();
}

void MainFrame::ResetTurnClocks() {
    if (m_match) {
        m_match->ResetTurnClocks();
    }
}

void MainFrame::Start(int seat, int seconds) {
    // While the screen holds play, the start is only noted as seat and seconds, and no timer is
    // touched. A deferred seat of -1 means that nothing is waiting.
    if (HoldsPlay()) {
        m_deferredClockSeat = seat;
        m_deferredClockSeconds = seconds;
        RefreshCounters();
        return;
    }
    m_deferredClockSeat = -1;
    m_clockSeat = seat;
    // One shot for the whole turn beside a tick every second: 30 seconds give 30000 ms. Zero or
    // less still gives 1000 ms, so the expiry comes as a timer event and not from within this
    // call.
    m_timeUp.StartOnce(std::max(1, seconds) * 1000);
    m_second.Start(1000);
    RefreshCounters();
}

void MainFrame::Stop() {
    // Drops a held-back start too, so that a stopped clock leaves no seat waiting.
    m_deferredClockSeat = -1;
    m_timeUp.Stop();
    m_second.Stop();
    m_clockSeat = -1;
}

void MainFrame::ShowTimes() {
    RefreshCounters();
}

void MainFrame::OnIdle(wxIdleEvent& event) {
    if (m_idleStep) {
        m_idleStep();
    }
    // The sound check runs in the application's idle step, also while the menu is shown.
    // A hosted network match goes on whatever screen the host looks at: the other
    // machines wait for its computer seats.
    if (m_match && (IsShown() || m_match->IsHostingNetworkMatch())) {
        m_match->Poll();
    }
    m_tutorial->UpdateButtons();
    event.Skip();
}

void MainFrame::OnTimer(wxTimerEvent& event) {
    switch (event.GetId()) {
        case kWakeUpTimerId:
            // Idle events stop without input; the wake-up keeps the music check and the
            // match running.
            wxWakeUpIdle();
            break;
        case kSecondTimerId:
            // A tick counts only while the one-shot is running, so one that arrives after the
            // clock was stopped is ignored.
            if (m_match && m_timeUp.IsRunning()) {
                m_match->OnTurnClockSecond();
            }
            break;
        case kNoticeTimerId:
            EndNotice();
            break;
        case kTimeUpTimerId:
            // The second timer stops before the match hears of the expiry. In the other order, a
            // clock started during OnTurnClockExpired would be stopped again here.
            m_second.Stop();
            m_clockSeat = -1;
            if (m_match) {
                m_match->OnTurnClockExpired();
            }
            break;
        default:
            event.Skip();
    }
}

bool MainFrame::ShowsCounter(int seat) const {
    // Computer seats get no counter, and the black fallback background shows none at all.
    return m_match && m_backgroundOk && m_match->HasTimeLimit() && m_match->IsSeat(seat) &&
           m_match->IsHumanSeat(seat);
}

wxRect MainFrame::CounterRect(int seat) const {
    if (seat < 0 || seat >= kSeats) {
        return wxRect();
    }
    return wxRect(kCounterPositions[seat], m_counterSize);
}

void MainFrame::RefreshCounters() {
    const wxRect board = m_board->GetRect();
    for (int seat = 0; seat < kSeats; ++seat) {
        const wxRect rect = CounterRect(seat);
        // Refreshed for every seat, whether or not it shows a counter now, so that one no longer
        // due disappears.
        RefreshRect(rect, false);
        if (rect.Intersects(board)) {
            // The board needs the area in its own coordinates: with the board at (128, 21), a
            // counter at (880, 140) becomes (752, 119).
            m_board->RefreshRect(wxRect(rect.GetPosition() - board.GetPosition(), rect.GetSize()),
                                 false);
        }
    }
}

// --- Bonus banner -----------------------------------------------------------------

void MainFrame::ShowBonusBanner(bool shown) {
    // Turning the banner on does not choose a frame; the picture appears when SetBonusFrame brings
    // 1 to 3. Turning it off returns to frame 0, which draws nothing.
    m_bannerOn = shown;
    if (!shown) {
        m_bannerFrame = 0;
    }
    RefreshBanner();
}

void MainFrame::SetBonusFrame(int frame) {
    // Frames may still arrive after the banner was turned off; without this check they would bring
    // it back.
    if (!m_bannerOn) {
        return;
    }
    m_bannerFrame = frame >= 0 && frame <= 3 ? frame : 0;
    RefreshBanner();
}

wxString MainFrame::BonusBannerName() const {
    // Tied to the same frames as the picture, so the name comes and goes with the banner.
    if (m_bannerFrame < 1 || m_bannerFrame > 3 || m_match == nullptr ||
        !m_match->IsSeat(m_match->CurrentSeat())) {
        return {};
    }
    return DrawableText(wxString::FromUTF8(m_match->SeatName(m_match->CurrentSeat())));
}

void MainFrame::RefreshBanner() {
    RefreshRect(kBannerRect, false);
    RefreshRect(kBannerNameRect, false);
    const wxRect board = m_board->GetRect();
    m_board->RefreshRect(
        wxRect(kBannerRect.GetPosition() - board.GetPosition(), kBannerRect.GetSize()), false);
}

// --- Painting ---------------------------------------------------------------------

void MainFrame::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    m_tutorial->UpdateButtons();
    Render(dc, wxPoint(0, 0));
}

// `origin` is where the screen's top left corner lands in `dc`. Child windows are not drawn here;
// RenderWithChildren adds them.
void MainFrame::Render(wxDC& dc, const wxPoint& origin) const {
    if (m_background.IsOk()) {
        dc.DrawBitmap(m_background, origin, false);
    }
    m_tutorial->DrawPage(dc, origin);
    DrawOverlays(dc, origin);
}

void MainFrame::DrawOverBoard(wxDC& dc, const wxPoint& origin) {
    // The board passes its own position on the screen, while DrawOverlays wants the screen's
    // position in the target, hence the sign: (128, 21) becomes (-128, -21).
    DrawOverlays(dc, -origin);
}

void MainFrame::DrawOverlays(wxDC& dc, const wxPoint& origin) const {
    // Frame 0 stands for no banner, although LoadDesignImages cuts a picture for it too.
    if (m_bannerFrame >= 1 && m_bannerFrame <= 3 && m_bannerFrames[m_bannerFrame].IsOk()) {
        dc.DrawBitmap(m_bannerFrames[m_bannerFrame], origin + kBannerRect.GetPosition(), true);
    }
    const wxString name = BonusBannerName();
    if (!name.empty()) {
        dc.SetFont(wxFont(wxFontInfo(kBannerNamePoints).Bold()));
        const wxSize extent = dc.GetTextExtent(name);
        // Centres the name. A name wider than the rectangle gives a negative offset and sticks out
        // equally at both ends.
        const wxPoint at = origin + kBannerNameRect.GetPosition() +
                           wxPoint((kBannerNameRect.width - extent.x) / 2,
                                   (kBannerNameRect.height - extent.y) / 2);
        // The dark copy goes first, one pixel right and down, so that it stays visible as a shadow
        // behind the coloured text.
        dc.SetTextForeground(wxColour(20, 10, 10));
        dc.DrawText(name, at + wxPoint(1, 1));
        dc.SetTextForeground(kBannerNameColour);
        dc.DrawText(name, at);
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        if (ShowsCounter(seat)) {
            DrawCounter(dc, seat, origin);
        }
    }
    // Drawn last so that the notice lies over the banner and the counters.
    m_notice.Draw(dc, origin);
}

void MainFrame::DrawBackgroundUnder(wxDC& dc, const wxRect& rect) const {
    if (!m_background.IsOk()) {
        return;
    }
    wxMemoryDC source;
    // This method is const and SelectObject would want a bitmap it may change; the source variant
    // only reads it.
    source.SelectObjectAsSource(m_background);
    dc.Blit(0, 0, rect.width, rect.height, &source, rect.x, rect.y);
    // Children over the tutorial page show the page around them.
    m_tutorial->DrawPage(dc, -rect.GetPosition());
}

void MainFrame::PaintScreen(wxDC& dc, const wxSize&) const {
    // A visible window is placed by its position on the display, a hidden one by its position in
    // its parent. The offset is added to the origin the caller set, which is restored afterwards.
    const wxPoint offset = IsShownOnScreen() ? GetScreenPosition() : GetPosition();
    const wxPoint saved = dc.GetDeviceOrigin();
    dc.SetDeviceOrigin(saved.x + offset.x, saved.y + offset.y);
    RenderWithChildren(dc);
    dc.SetDeviceOrigin(saved.x, saved.y);
}

void MainFrame::RenderWithChildren(wxDC& dc) const {
    Render(dc, wxPoint(0, 0));
    const wxPoint saved = dc.GetDeviceOrigin();
    // Each child composes itself from (0, 0). Counting from the saved origin every time keeps the
    // positions from adding up from child to child.
    auto at = [&dc, saved](const wxWindow* child) {
        dc.SetDeviceOrigin(saved.x + child->GetPosition().x, saved.y + child->GetPosition().y);
    };
    at(m_board);
    // More than drawing: RenderFrame also applies a pending turn of the preview and clears the
    // board's repaint flag. A mouse position or press the board held back still waits for its own
    // paint handler.
    m_board->RenderFrame(dc);
    if (m_round->IsShown()) {
        at(m_round);
        m_round->Compose(dc);
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        if (m_racks[seat]->IsShown()) {
            at(m_racks[seat]);
            m_racks[seat]->Compose(dc);
        }
        if (m_scores[seat]->IsShown()) {
            at(m_scores[seat]);
            m_scores[seat]->Compose(dc);
        }
        if (m_panels[seat]->IsShown()) {
            at(m_panels[seat]);
            m_panels[seat]->Compose(dc);
        }
    }
    // DrawFace is given a position on this window, so the origin has to be back in place first.
    dc.SetDeviceOrigin(saved.x, saved.y);
    if (m_backButton->IsShown()) {
        m_backButton->DrawFace(dc, m_backButton->GetPosition());
    }
    m_tutorial->DrawButtonFaces(dc);
}

// --- Input ------------------------------------------------------------------------

void MainFrame::OnButtonMouse(wxMouseEvent& event) {
    // A left press here ends the time budget notice only, whereas a left or right press on the
    // board ends whichever notice is shown.
    m_buttons.HandleMouse(event);
    // Taking a token from the rack means the budget of the match has been read.
    if (event.LeftDown() && m_notice.Current() == ScreenNotice::Kind::TimeBudget) {
        EndNotice();
    }
}

void MainFrame::OnBoardMouse(wxMouseEvent& event) {
    // The board has already moved the event into screen coordinates. It calls this before handling
    // the press itself, so EndNotice has run by the time the same click tries to place a token.
    m_buttons.HandleMouse(event);
    // A click on the board means the notice has been read.
    if ((event.LeftDown() || event.RightDown()) && m_notice.IsShown()) {
        EndNotice();
    }
}

void MainFrame::OnMouse(wxMouseEvent& event) {
    m_buttons.HandleMouse(event);
    event.Skip();
}

void MainFrame::OnCharHook(wxKeyEvent& event) {
    // While the menu is in front, keys are passed on untouched.
    if (!IsShown()) {
        event.Skip();
        return;
    }
    if (event.GetKeyCode() == WXK_ESCAPE) {
        RequestMenu(true);
        return;
    }
    if (event.GetKeyCode() == WXK_F3 && event.AltDown()) {
        // With a busy board the key is swallowed and nothing is remembered, unlike Escape, which
        // leaves a quit request with the match.
        if (!IsBoardBusy() && m_quit) {
            m_wakeUp.Stop();
            m_quit();
        }
        return;
    }
    event.Skip();
}

bool MainFrame::IsBoardBusy() const {
    return m_board->IsBusy();
}

void MainFrame::RequestMenu(bool waitForBoard) {
    // A busy board turns the wish into a quit request that the match keeps; without a match it is
    // dropped. ReturnToMenu does not ask about the board at all.
    if (waitForBoard && IsBoardBusy()) {
        if (m_match) {
            m_match->SetQuitRequest(true);
        }
        return;
    }
    LeaveNow();
}

void MainFrame::ReturnToMenu() {
    LeaveNow();
}

void MainFrame::LeaveNow() {
    // A network match does not wait for this machine's player: the host's clock goes on
    // deciding time-outs, and a client's goes on showing the host's.
    const bool clock = m_match && m_match->HasTimeLimit() && !m_match->IsNetworkMatch();
    // Halted before m_back runs, so that the seat loses no time while the player is being asked.
    if (clock) {
        StopTurnClock();
    }
    // m_back answers false when the screen stays. `clock` was settled before the call, so only a
    // clock halted above is started again.
    if (m_back && !m_back() && clock) {
        // The player stayed (the tutorial question): the seat's clock goes on.
        StartTurnClock(m_match->CurrentSeat());
    }
}

bool MainFrame::Show(bool show) {
    const bool changed = wxWindow::Show(show);
    // A notice set while the screen was hidden begins its time only now that it can be read.
    if (show && m_noticeWaitingMs > 0) {
        StartNoticeTimer();
    }
    // A notice that holds play keeps the dialog back. CallAfter lets Show return first, so the
    // modal dialog opens from the event loop and not inside this call.
    if (show && DialogWaiting() && !HoldsPlay()) {
        // A dialog that fell due while the menu was in front opens once the screen is back.
        CallAfter([this] { RunWaitingDialog(); });
    }
    return changed;
}

}  // namespace hexalume
