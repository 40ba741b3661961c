/*
 * Shows the menu and carries out its buttons. The ornaments are drawn once into the background
 * bitmap, which then serves the paint handler, the areas under the buttons and the backdrops of
 * the dialogs. Mouse events from the buttons and from the menu window meet in HandleMouse() and go
 * on to the button set, which holds the action of each button. The actions run dialogs modally and
 * pass the outcome to the host. Whether "mainmenu_continue" is enabled is also the menu's record
 * that a match could be resumed.
 */
#include "dialogs/MainMenu.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/toplevel.h>

#include "dialogs/CreditsDialog.h"
#include "dialogs/HighscoreDialog.h"
#include "dialogs/ImageProvider.h"
#include "dialogs/LoadSaveDialog.h"
#include "dialogs/MenuHost.h"
#include "dialogs/PlayerDialog.h"
#include "dialogs/PlayerNameDialog.h"
#include "dialogs/SettingsDialog.h"

namespace hexalume {

namespace {

const wxSize kMenuButtonSize(136, 118);

// In creation order, which is the screen's tab and paint order.
const char* const kButtonNames[] = {"mainmenu_player",  "mainmenu_highscore", "mainmenu_continue",
                                    "mainmenu_newgame", "mainmenu_savegame",  "mainmenu_loadgame",
                                    "mainmenu_credits", "mainmenu_network",   "mainmenu_tutorial",
                                    "mainmenu_options", "mainmenu_exit"};

// Entry i places mainmenu_ornament(i+1).png, so the first file goes to (97, 716). A negative
// value, as in (815, -51), starts the picture outside the window, which cuts that part off.
constexpr struct {
    int x;
    int y;
} kOrnaments[] = {{97, 716}, {917, 480}, {97, 244}, {-5, 185}, {917, 8}, {815, -51}};

}  // namespace

MainMenu::MainMenu(wxWindow* parent, MenuHost& host, const wxPoint& position) : m_host(host) {
    // Set before Create(), which is why the window is made in two steps: OnPaint() covers the
    // whole area, so a separate erase would only flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, wxSize(kWidth, kHeight), wxBORDER_NONE | wxWANTS_CHARS,
           "MainMenu");
    LoadBackground();
    m_host.SetPointer(false);
    CreateButtons();
    // Looks up two buttons by name and uses them at once, so it has to follow CreateButtons().
    SetResumeEnabled(false);

    Bind(wxEVT_PAINT, &MainMenu::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &MainMenu::OnCharHook, this);
    // These are the events of the menu window itself; OnButtonMouse() feeds the same
    // HandleMouse().
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
          wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) {
        Bind(type, &MainMenu::OnMouse, this);
    }
}

std::vector<ImageName> MainMenu::Pictures() {
    // Gives 18 names: the background, six ornaments and eleven button strips. They must be spelled
    // as LoadBackground() and the button strips spell them, or the prefetched picture is not the
    // one asked for later.
    std::vector<ImageName> pictures = {{ImageFolder::Backgrounds, "mainmenu.bmp"}};
    for (size_t i = 0; i < std::size(kOrnaments); ++i) {
        pictures.push_back(
            {ImageFolder::Buttons, wxString::Format("mainmenu_ornament%i.png", int(i) + 1)});
    }
    for (const char* name : kButtonNames) {
        pictures.push_back({ImageFolder::Buttons, wxString(name) + ".png"});
    }
    return pictures;
}

void MainMenu::LoadBackground() {
    ImageProvider& images = ImageProvider::Get();
    const wxImage picture = images.Image(ImageFolder::Backgrounds, "mainmenu.bmp");
    // A bitmap of its own: the ornaments are drawn into it, never into the cached picture.
    m_background = picture.IsOk() ? wxBitmap(picture) : wxBitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(m_background);
    if (!picture.IsOk()) {
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
    for (size_t i = 0; i < std::size(kOrnaments); ++i) {
        const wxBitmap ornament = images.Bitmap(
            ImageFolder::Buttons, wxString::Format("mainmenu_ornament%i.png", int(i) + 1));
        if (ornament.IsOk()) {
            dc.DrawBitmap(ornament, kOrnaments[i].x, kOrnaments[i].y, true);
        }
    }
}

void MainMenu::CreateButtons() {
    struct Row {
        int x;
        int y;
        ButtonSet::Action action;
    };
    // One row per name of kButtonNames, in its order.
    const Row rows[] = {
        {610, 303, [this] { ShowPlayerDialog(); }},
        {712, 362, [this] { ShowHighscores(); }},
        {302, 244, [this] { Continue(); }},
        {405, 303, [this] { NewGame(); }},
        {507, 362, [this] { ShowLoadSaveDialog(true); }},
        {405, 421, [this] { ShowLoadSaveDialog(false); }},
        {507, 480, [this] { ShowCredits(); }},
        {610, 539, [this] { m_host.OpenNetworkDialog(); }},
        {302, 480, [this] { StartTutorial(); }},
        {405, 539, [this] { ShowSettings(); }},
        {97, 598, [this] { Quit(true); }},
    };
    // Compares only the counts: two rows in swapped order would still compile and give the buttons
    // each other's place and action.
    static_assert(std::size(rows) == std::size(kButtonNames));
    for (size_t i = 0; i < std::size(rows); ++i) {
        m_buttons.Add(
            new ButtonWindow(this, wxPoint(rows[i].x, rows[i].y), kMenuButtonSize, kButtonNames[i]),
            rows[i].action);
    }
}

void MainMenu::SetResumeEnabled(bool enabled) {
    for (const char* name : {"mainmenu_continue", "mainmenu_savegame"}) {
        ButtonWindow* button = Button(name);
        if (enabled) {
            button->SetNormal();
        } else {
            button->SetDisabled();
        }
    }
}

void MainMenu::DisableSaveGame() {
    // "mainmenu_continue" keeps its state, so the way back to the game screen is not closed by
    // this.
    Button("mainmenu_savegame")->SetDisabled();
}

void MainMenu::UpdateForNetworkGame() {
    const bool network = m_host.InNetworkGame();
    // Acts on a change only. Without this test a call outside network play would reach
    // SetResumeEnabled(false) below and take a running local match away from the player.
    if (network == m_networkGame) {
        return;
    }
    m_networkGame = network;
    for (const char* name :
         {"mainmenu_newgame", "mainmenu_loadgame", "mainmenu_tutorial", "mainmenu_player"}) {
        if (network) {
            Button(name)->SetDisabled();
        } else {
            Button(name)->SetNormal();
        }
    }
    if (network) {
        Button("mainmenu_continue")->SetNormal();
    } else {
        // Its seats were other machines' players.
        SetResumeEnabled(false);
    }
}

wxBitmap MainMenu::DarkBackdrop() const {
    // Drawn anew for each dialog, as the buttons may have changed their look since the last one.
    return MakeDarkBackdrop(*this, wxGetDisplaySize());
}

bool MainMenu::Ask(MessageKind kind) {
    return AskMessage(this, kind, "MainMenuMessageDialog", this);
}

void MainMenu::Quit(bool confirm) {
    if (confirm && !Ask(MessageKind::Exit)) {
        return;
    }
    m_host.QuitProgram();
}

bool MainMenu::ShowPlayerNameDialog(int seat) {
    PlayerNameDialog dialog(this, seat, m_host.SeatName(seat), DarkBackdrop());
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    const wxString name = dialog.EnteredName();
    // An empty entry keeps the seat's present name but still counts as ok, so NewGame() goes on to
    // the next seat.
    if (!name.empty()) {
        m_host.SetSeatName(seat, name);
    }
    return true;
}

void MainMenu::ShowCredits() {
    CreditsDialog dialog(this, DarkBackdrop());
    dialog.ShowModal();
}

bool MainMenu::ShowLoadSaveDialog(bool save) {
    LoadSaveDialog dialog(this, save ? LoadSaveDialog::Mode::Save : LoadSaveDialog::Mode::Load,
                          m_host, DarkBackdrop());
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    // After a save the menu stays as it is, and the player goes on from there.
    if (!save) {
        // The loaded match goes on at once, its seat on turn on the clock.
        SetResumeEnabled(true);
        Continue();
    }
    return true;
}

void MainMenu::ShowHighscores() {
    HighscoreDialog dialog(this, DarkBackdrop());
    // The list of the match just played (or set up) is the one a player looks for first.
    if (const Match* match = m_host.SetupMatch(); match != nullptr && match->SeatCount() > 0) {
        // The lists are numbered from zero by seat count: a match of three seats selects list 2,
        // and a team match the team tab whatever its seat count. Level 0 stands for a match
        // without a time limit.
        dialog.SelectList(match->IsTeam() ? HighscoreDialog::kTeamTab : match->SeatCount() - 1);
        dialog.SelectTimeLimit(match->HasTimeLimit() ? match->TimeLimitLevel() : 0);
    }
    dialog.ShowModal();
}

bool MainMenu::ShowPlayerDialog() {
    Match* match = m_host.SetupMatch();
    if (match == nullptr) {
        return false;
    }
    PlayerDialog dialog(this, *match, DarkBackdrop());
    // Other seats end a match that could go on: the same question as "mainmenu_newgame".
    dialog.SetReplaceQuestion([this] {
        // True lets the dialog replace the seats. The tests run from left to right, so the player
        // is asked only when a match can be resumed and is not over.
        return !Button("mainmenu_continue")->IsButtonEnabled() || m_host.IsMatchOver() ||
               Ask(MessageKind::NewGame);
    });
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    // An ok that leaves the seats alone keeps the running match and its buttons as they were.
    if (dialog.SeatsRebuilt()) {
        // The old match cannot be resumed with other seats.
        SetResumeEnabled(false);
        m_host.StopTurnClocks();
        m_host.SeatsChanged();
    }
    return true;
}

void MainMenu::ShowSettings() {
    SettingsDialog dialog(this, m_host, DarkBackdrop());
    dialog.ShowModal();
}

void MainMenu::Continue() {
    // Also the last step of a load. The clock is started here, while NewGame() resets the clocks.
    if (m_host.HasTimeLimit()) {
        m_host.StartTurnClock();
    }
    m_host.ShowGameScreen();
}

void MainMenu::NewGame() {
    if (Button("mainmenu_continue")->IsButtonEnabled() && !m_host.IsMatchOver() &&
        !Ask(MessageKind::NewGame)) {
        return;
    }
    if (m_host.AskNamesSetting()) {
        for (const int seat : m_host.HumanSeats()) {
            // Cancelling one name gives up the whole new game, with the old match still untouched.
            // Names entered before that stay: with two human seats, a cancel at the second leaves
            // the first one's new name set.
            if (!ShowPlayerNameDialog(seat)) {
                return;
            }
        }
    }
    // The point of no return: up to here each way out leaves the old match in place.
    m_host.StartNewMatch();
    m_host.ShowGameScreen();
    SetResumeEnabled(true);
    if (m_host.HasTimeLimit()) {
        m_host.ResetTurnClocks();
    }
}

void MainMenu::StartTutorial() {
    m_host.StartTutorial();
    m_host.ShowGameScreen();
    SetResumeEnabled(true);
}

void MainMenu::OnButtonMouse(wxMouseEvent& event) {
    HandleMouse(event);
}

void MainMenu::HandleMouse(wxMouseEvent& event) {
    // Done for motion too, so moving the pointer over the menu is enough to bring its window to
    // the front.
    if (wxWindow* top = wxGetTopLevelParent(this)) {
        top->Raise();
    }
    m_buttons.HandleMouse(event);
}

void MainMenu::DrawBackgroundUnder(wxDC& dc, const wxRect& rect) const {
    wxMemoryDC source;
    // Selecting as a source suits a bitmap that is only read, as this const method needs.
    source.SelectObjectAsSource(m_background);
    // The rectangle is in the menu's coordinates and the target starts at its own corner: a button
    // at (610, 303) gets the background from there drawn at (0, 0).
    dc.Blit(0, 0, rect.width, rect.height, &source, rect.x, rect.y);
}

void MainMenu::PaintScreen(wxDC& dc, const wxSize&) const {
    // The picture of the screen uses display coordinates. A menu that is not on screen falls back
    // to its position in the parent.
    const wxPoint offset = IsShownOnScreen() ? GetScreenPosition() : GetPosition();
    dc.DrawBitmap(m_background, offset, false);
    for (const ButtonWindow* button : m_buttons.Buttons()) {
        // The buttons are windows of their own and not part of the background bitmap, so their
        // faces are added one by one.
        button->DrawFace(dc, offset + button->GetPosition());
    }
}

void MainMenu::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.DrawBitmap(m_background, 0, 0, false);
}

void MainMenu::OnMouse(wxMouseEvent& event) {
    HandleMouse(event);
    // Skipping lets the toolkit's default handling of the event go on.
    event.Skip();
}

void MainMenu::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
        // Escape asks the same question as "mainmenu_exit". The event is not skipped, so the key
        // goes no further.
        Quit(true);
        return;
    }
    event.Skip();
}

}  // namespace hexalume
