/*
 * Runs the network lobby window, where a player searches for and joins a game or sets one up and
 * opens it. Button handlers pass the player's choices to the NetworkSession, which reports back
 * through the lobby methods that fill the server list, seats and chat. Idle and timer events drive
 * the session's tick, and UpdateControls then derives the visible buttons and the status line from
 * the current state. The fields also hold the settings, so they must be filled before a game is
 * opened or a search starts. Work that must not run inside the session's tick is deferred with
 * CallAfter.
 */
#include "lobby/NetworkDialog.h"

#include <algorithm>

#include "dialogs/MessageDialog.h"
#include "dialogs/TextField.h"
#include "lobby/ChatView.h"
#include "lobby/StatusLine.h"
#include "net/session/NetworkSession.h"
#include "rules/Match.h"

namespace hexalume {

namespace {

const wxSize kPushSize(160, 50);
const wxSize kTabSize(62, 72);
const wxSize kFieldSize(152, 20);
const wxSize kSeatNameSize(170, 20);
const wxSize kIconSize(39, 45);
const wxSize kCheckboxSize(19, 28);
const wxSize kLampSize(18, 18);
const wxSize kArrowSize(15, 15);
// At least twenty ticks a second are asked for even when no input arrives; idle events add more in
// between.
constexpr int kTickMs = 50;

const char* const kKindIcons[lobby::kKindIcons] = {"icon_human", "icon_ailevel1", "icon_ailevel2",
                                                   "icon_ailevel3", "icon_ailevel4"};

// Row i lies 96 pixels below row i - 1; the last one two pixels lower.
int RowOffset(int row) {
    return row == 3 ? 290 : 96 * row;
}

wxString FromUtf8(const std::string& text) {
    return wxString::FromUTF8(text);
}

}  // namespace

NetworkDialog::NetworkDialog(wxWindow* parent, net::NetworkSession& session, Match& match,
                             const std::string& playerName, const LobbyRequest& request,
                             Hooks hooks, const wxBitmap& backdrop)
    : ImageDialog(parent, "NetworkDialog",
                  request.host || request.join ? "dlg_network_online.png" : "dlg_network.png",
                  backdrop),
      m_session(session),
      m_match(match),
      m_request(request),
      m_hooks(std::move(hooks)),
      m_ticker(this) {
    m_buttonsByName = [this](const wxString& name) { return Buttons().Find(name); };
    CreateControls();
    m_playerName->ChangeValue(
        FromUtf8(playerName).Left(static_cast<long>(lobby::kPlayerNameLength)));

    // The session calls back into the controls, so they exist before it is given this lobby.
    // Connections left from an earlier visit are then closed, and the dialog starts in the client
    // view.
    m_session.SetLobby(this);
    m_match.SetNetworkMode(true);
    m_session.CloseServer();
    m_session.CloseClient();
    m_session.SetState(net::SessionState::Idle);
    SwitchToClient();

    Bind(wxEVT_IDLE, &NetworkDialog::OnIdle, this);
    Bind(wxEVT_TIMER, &NetworkDialog::OnTick, this);
    Bind(wxEVT_CHAR_HOOK, &NetworkDialog::OnKey, this);
    m_ticker.Start(kTickMs);
}

// The session is held by reference and lives on after the dialog, so its pointer to this lobby is
// cleared; otherwise its next report would go to a destroyed object.
NetworkDialog::~NetworkDialog() {
    m_ticker.Stop();
    m_session.SetLobby(nullptr);
}

void NetworkDialog::CreateControls() {
    AddButton("host", wxPoint(298, 182), kTabSize, [this] { SwitchToHost(); });
    AddButton("client", wxPoint(360, 182), kTabSize, [this] { SwitchToClient(); });
    // Three pairs of buttons share one place each: open and close, join and leave, start and
    // continue. UpdateControls shows at most one of each pair.
    AddButton("server_open", wxPoint(21, 182), kPushSize, [this] { OpenServer(); });
    AddButton("server_close", wxPoint(21, 182), kPushSize, [this] { CloseServer(); });
    AddButton("search", wxPoint(534, 182), kPushSize, [this] { Search(); });
    AddButton("join_netgame", wxPoint(534, 232), kPushSize, [this] { JoinSelected(); });
    AddButton("leave_netgame", wxPoint(534, 232), kPushSize, [this] { Leave(); });
    AddButton("start_netgame", wxPoint(312, 292), kPushSize, [this] { Start(); });
    AddButton("continue_net", wxPoint(312, 292), kPushSize, [this] { Continue(); });
    AddButton("break", wxPoint(312, 342), kPushSize, [this] {
        Break();
        Finish(wxID_CANCEL);
    });

    m_servers = new TextTable(this, Origin() + wxPoint(28, 63), wxSize(663, 100), "HLText", this);
    m_servers->SetLastColumn(4);
    const int widths[] = {150, 100, 100, 100, 100};
    for (int column = 0; column < 5; ++column) {
        m_servers->SetColumnWidth(column, widths[column]);
    }
    m_servers->SetHeader({"Name", "IP", "Player", "Teams", "Password"});
    // In the gap between the server list and the buttons below it.
    m_status = new StatusLine(this, Origin() + wxPoint(28, 164), wxSize(663, 18), "LobbyStatus");

    m_playerName = new TextField(this, Origin() + wxPoint(142, 262), kFieldSize, {}, "PlayerName");
    m_playerName->SetMaxLength(lobby::kPlayerNameLength);
    m_playerName->SetChangeListener(
        [this] { CleanNameField(m_playerName, lobby::kPlayerNameLength); });
    m_gameName = new TextField(this, Origin() + wxPoint(142, 292), kFieldSize,
                               lobby::kDefaultGameName, "GameName");
    m_gameName->SetMaxLength(lobby::kGameNameLength);
    m_gameName->SetChangeListener([this] { CleanNameField(m_gameName, lobby::kGameNameLength); });
    m_password = new TextField(this, Origin() + wxPoint(142, 322), kFieldSize, {}, "Password",
                               wxTE_PASSWORD);
    m_password->SetMaxLength(lobby::kPasswordLength);
    m_maxPlayers =
        new TextField(this, Origin() + wxPoint(142, 352), kFieldSize, "2", "NumberPlayerMP");
    m_maxPlayers->SetMaxLength(1);
    m_maxPlayers->Bind(wxEVT_KEY_DOWN, &NetworkDialog::OnMaxPlayersKey, this);
    // Keeps the number from falling below what the computer seats need. MaxPlayersAfterKey is
    // asked with the key '0' to learn the lowest number allowed at present, and a smaller entry is
    // raised to it. An empty field is left alone.
    m_maxPlayers->SetChangeListener([this] {
        const std::string text = FieldText(m_maxPlayers);
        const int least = lobby::MaxPlayersAfterKey(U'0', lobby::ComputerRows(m_levels));
        if (!text.empty() && lobby::MaxPlayersWhenOpening(text) < least) {
            m_maxPlayers->ChangeValue(wxString::Format("%i", least));
        }
    });
    m_address = new TextField(this, Origin() + wxPoint(180, 503), kFieldSize, {}, "Address");
    m_address->SetMaxLength(lobby::kAddressLength);

    m_teamsYes = new ButtonWindow(this, Origin() + wxPoint(146, 380), kCheckboxSize, "checkbox");
    m_teamsNo = new ButtonWindow(this, Origin() + wxPoint(224, 380), kCheckboxSize, "checkbox");
    Buttons().AddGroup({m_teamsYes, m_teamsNo});
    m_teamsNo->SetChecked();
    m_addressCheck =
        new ButtonWindow(this, Origin() + wxPoint(180, 462), kCheckboxSize, "checkbox");
    Buttons().AddGroup({m_addressCheck});

    for (int row = 0; row < lobby::kSeats; ++row) {
        CreateSeatRow(row);
    }

    std::vector<ButtonWindow*> levels;
    for (int level = 0; level < 4; ++level) {
        m_timeLimit[Index(level)] =
            new ButtonWindow(this, Origin() + wxPoint(173 + 39 * level, 413), kIconSize,
                             wxString::Format("icon_timelimit_%i", level));
        levels.push_back(m_timeLimit[Index(level)]);
    }
    Buttons().AddGroup(levels);
    const int level = m_match.TimeLimitLevel();
    // A level outside 0-3 has no icon, so the first one is checked instead and the array is never
    // indexed out of range.
    m_timeLimit[Index(level >= 0 && level <= 3 ? level : 0)]->SetChecked();

    m_chat = new ChatView(this, Origin() + wxPoint(31, 543), wxSize(402, 118),
                          lobby::kLobbyChatLines, "LobbyChat");
    m_chatInput = new TextField(this, Origin() + wxPoint(31, 670), wxSize(419, 20), {},
                                "LobbyChatInput", wxTE_PROCESS_ENTER);
    m_chatInput->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { SendChat(); });
    AddButton("scrollbar_up", wxPoint(436, 543), kArrowSize, [this] { m_chat->ScrollUp(); });
    AddButton("scrollbar_down", wxPoint(436, 648), kArrowSize, [this] { m_chat->ScrollDown(); });
}

// Builds one seat's name field, kind icons and lamp, all moved down by the same row offset. Row 3,
// for example, has its name field at y = 320 + 290 = 610. The name is read-only because ShowRow
// fills it.
void NetworkDialog::CreateSeatRow(int row) {
    SeatRow& controls = m_rows[Index(row)];
    const int r = RowOffset(row);
    controls.name = new TextField(this, Origin() + wxPoint(489, 320 + r), kSeatNameSize, {},
                                  wxString::Format("SeatName%i", row));
    controls.name->SetMaxLength(lobby::kSeatNameLength);
    controls.name->SetReadOnly(true);
    // The strongest level's icon continues the row, past the three before it.
    for (int level = 0; level < lobby::kKindIcons; ++level) {
        controls.kinds[Index(level)] = new ButtonWindow(
            this, Origin() + wxPoint(512 + 39 * level, 349 + r), kIconSize, kKindIcons[level]);
    }
    controls.lamp =
        new ButtonWindow(this, Origin() + wxPoint(665, 321 + r), kLampSize, "ready_lamp");
}

// --- Ticking and the command line's request ------------------------------------------

void NetworkDialog::OnIdle(wxIdleEvent& event) {
    event.Skip();
    Tick();
}

void NetworkDialog::OnTick(wxTimerEvent&) {
    Tick();
}

// One step of the lobby, called from both idle and timer events. The m_ticking flag keeps a nested
// event loop from entering the session's tick a second time. While the dialog is hidden nothing is
// ticked from here.
void NetworkDialog::Tick() {
    if (m_ticking || !IsShown()) {
        return;
    }
    m_ticking = true;
    // The command line's request waits for the first tick of the visible dialog and runs once,
    // before the session's own tick, so its search or open game is already in place there.
    if (!m_firstUpdateDone) {
        m_firstUpdateDone = true;
        FirstUpdate();
    }
    m_session.Tick();
    // Cleared before UpdateControls, which needs no guard: it reads the state and sets controls
    // without ticking the session.
    m_ticking = false;
    UpdateControls();
}

void NetworkDialog::FirstUpdate() {
    if (m_request.host) {
        m_request.host = false;
        SwitchToHost();
        // A number outside 2-4 falls back to 2, so a request for 5 players opens a game for 2.
        const int players =
            m_request.players >= 2 && m_request.players <= 4 ? m_request.players : 2;
        m_maxPlayers->ChangeValue(wxString::Format("%i", players));
        if (!m_request.gameName.empty()) {
            m_gameName->SetValue(FromUtf8(m_request.gameName));
        }
        if (m_request.team) {
            m_teamsYes->SetChecked();
            m_teamsNo->SetNormal();
        }
        // OpenServer reads the fields and boxes, so this comes after they were filled in. It does
        // nothing when the player's name is empty.
        OpenServer();
    } else if (m_request.join) {
        // Set before the search, because AddServerRow looks at this flag when an answer arrives
        // and compares the answer's address with the text of the address field.
        m_joinPending = true;
        m_address->ChangeValue(FromUtf8(m_request.address));
        m_addressCheck->SetChecked();
        Search();
    }
}

void NetworkDialog::OnKey(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
        // Escape does the same as the break button. The event is not skipped, so the key gets no
        // further handling.
        Break();
        Finish(wxID_CANCEL);
        return;
    }
    event.Skip();
}

// --- Buttons -------------------------------------------------------------------------

void NetworkDialog::SwitchToHost() {
    // Whatever ran before is ended first: pressing the host tab closes an open game as well as a
    // joined one. The results and flags of the last search go too, so nothing of the client view
    // shows through.
    m_session.CloseServer();
    m_session.CloseClient();
    m_session.SetState(net::SessionState::HostView);
    m_hostView = true;
    m_serverOpen = false;
    m_joinPending = false;
    m_searching = false;
    m_searchedInVain = false;
    m_servers->Clear();
    m_rowsFound.clear();
    m_selectedRow = -1;
    m_gameName->SetReadOnly(false);
    m_playerName->SetReadOnly(false);
    // The client view switched the time-limit icons off: the host view starts again from
    // the match's level (the last match's, or the one asked for on the command line).
    const int level = m_match.TimeLimitLevel();
    for (int each = 0; each < 4; ++each) {
        if (each == level) {
            m_timeLimit[Index(each)]->SetChecked();
        } else {
            m_timeLimit[Index(each)]->SetNormal();
        }
    }
    // Must follow the loop above, because it reads the checked icon again to decide what stays
    // chosen. If the match's level lies outside 0-3, no icon is checked and CheckedTimeLimit gives
    // 0, so the first one is chosen. With neither team box checked, teams count as "no".
    SetHostControlsFrozen(false);
    m_levels = {};
    ShowHostSetupRows();
    UpdateControls();
}

void NetworkDialog::SwitchToClient() {
    m_session.CloseServer();
    m_session.CloseClient();
    m_session.SetState(net::SessionState::Idle);
    m_hostView = false;
    m_serverOpen = false;
    ShowDisconnected();
    // With a join asked for on the command line no search starts here, since FirstUpdate fills in
    // the address and sends the search for it.
    if (!m_request.join && !m_joinPending) {
        Search();
    }
}

// Opens the game with what the fields hold. All settings and computer seats go to the session
// before Host is called, and the controls are frozen only after it succeeded. Without a player
// name, or with a game already open, nothing happens.
void NetworkDialog::OpenServer() {
    const std::string name = FieldText(m_playerName);
    if (name.empty() || m_serverOpen) {
        return;
    }
    std::string gameName = FieldText(m_gameName);
    if (gameName.empty()) {
        gameName = lobby::kDefaultGameName;
    }
    const int players = lobby::MaxPlayersWhenOpening(FieldText(m_maxPlayers));
    // The number that is really used is written back, so the field agrees with the session even if
    // it was empty or out of range.
    m_maxPlayers->ChangeValue(wxString::Format("%i", players));
    m_session.SetGameName(gameName);
    m_session.SetPassword(m_password->GetValue().utf8_string());
    m_session.SetMaxPlayers(players);
    m_session.SetTeamPlay(m_teamsYes->IsChecked());
    // The seat count is passed back unchanged; only the time limit is meant to change.
    m_match.SetTimeLimit(m_match.SeatCount(), CheckedTimeLimit());
    ApplyComputerSeats();
    // A game port that cannot be had leaves the host view as it was; the
    // session has told why.
    if (!m_session.Host(name)) {
        m_session.SetState(net::SessionState::HostView);
        UpdateControls();
        return;
    }
    // Set before the rows are drawn, because ShowRow reads it to decide whether the kind icons can
    // still be clicked.
    m_serverOpen = true;
    m_playerName->SetReadOnly(true);
    SetHostControlsFrozen(true);
    ShowOpenServerRows();
    UpdateControls();
}

// Closes the game but stays in the host view, ready to open another. The computer seats are
// forgotten and must be chosen again, while the time limit and team choice are kept by
// SetHostControlsFrozen.
void NetworkDialog::CloseServer() {
    m_session.CloseServer();
    m_session.SetState(net::SessionState::HostView);
    m_serverOpen = false;
    m_playerName->SetReadOnly(false);
    SetHostControlsFrozen(false);
    m_levels = {};
    ShowHostSetupRows();
    UpdateControls();
}

// Starts a new search with an empty list. `again` marks an automatic repeat for a pending join: it
// keeps m_searchedInVain, so the status line goes on saying that it looks again. A search begun by
// the player resets that flag.
void NetworkDialog::Search(bool again) {
    m_servers->Clear();
    m_rowsFound.clear();
    m_selectedRow = -1;
    EmptyRows();
    if (m_session.IsClientState()) {
        m_session.CloseClient();
    }
    const bool direct = m_addressCheck->IsChecked();
    const std::string address = direct ? FieldText(m_address) : m_request.broadcastAddress;
    // Kept apart from the address the session gets: for a broadcast it stays empty, which the
    // status line words as the local network.
    m_searchAddress = direct ? address : std::string();
    if (!again) {
        m_searchedInVain = false;
    }
    // A query that cannot be sent (no such address) finds nothing at once.
    m_searching = m_session.Search(address, m_request.searchPort);
    m_searchedInVain = m_searchedInVain || !m_searching;
    UpdateControls();
}

void NetworkDialog::ShowSearchEnded(int answers) {
    // A late end of search says nothing about the present view once the player hosts or has
    // joined, so it is ignored.
    if (m_hostView || m_session.IsClientState()) {
        return;
    }
    m_searching = false;
    if (answers == 0 && m_rowsFound.empty()) {
        m_searchedInVain = true;
        // A join asked for on the command line waits for its host to open.
        if (m_joinPending) {
            // The deferred call tests everything again, because the player may have changed the
            // view or given up in the meantime. Each search that ends without an answer leads to
            // the next one, until the address answers or the pending join is dropped.
            CallAfter([this] {
                if (m_joinPending && !m_hostView && !m_session.IsClientState()) {
                    Search(true);
                }
            });
        }
    }
    UpdateControls();
}

// Joins the selected game, taking its team rule and time limit from the announcement. It needs a
// valid selection and a player name, and can be called deferred, so it checks the row again
// instead of trusting that the list is unchanged.
void NetworkDialog::JoinSelected() {
    const int row = m_selectedRow;
    const std::string name = FieldText(m_playerName);
    if (row < 0 || row >= static_cast<int>(m_rowsFound.size()) || name.empty()) {
        return;
    }
    const net::ServerListRow& chosen = m_rowsFound[Index(row)];
    m_session.SetPlayerName(name);
    m_session.SetPassword(m_password->GetValue().utf8_string());
    m_session.SetTeamPlay(lobby::IsTeamsYes(chosen.teams));
    const int level = chosen.details.timeLimit;
    // The level came over the network, so a value outside 0-3 is replaced by 0 before the match
    // gets it.
    m_match.SetTimeLimit(m_match.SeatCount(), level >= 0 && level <= 3 ? level : 0);
    // Copied now, because `chosen` refers into m_rowsFound and dangles once that list is cleared
    // below.
    const std::string address = chosen.address;
    m_joinAddress = address;
    m_searching = false;
    m_servers->Clear();
    m_rowsFound.clear();
    m_selectedRow = -1;
    // The joined state is set only when the attempt could be started; otherwise the session's
    // state is left as Join left it.
    if (m_session.Join(address)) {
        m_session.SetState(net::SessionState::JoinedLobby);
    }
    UpdateControls();
}

void NetworkDialog::Leave() {
    m_session.CloseClient();
    ShowDisconnected();
    Search();
}

void NetworkDialog::Start() {
    // Checked here as well as in UpdateControls, since the button shows the state of the last
    // refresh and a player may have left after it.
    if (!m_session.ReadyToStart()) {
        return;
    }
    m_session.StartMatch();
}

void NetworkDialog::Continue() {
    if (m_session.IsMatchState() && !m_match.IsMatchOver()) {
        Finish(kToGame);
    }
}

// Ends all networking and takes the match out of network mode. Clearing m_joinPending also stops a
// repeat search that is already queued. The window stays open; callers close it with Finish.
void NetworkDialog::Break() {
    m_joinPending = false;
    m_session.CloseServer();
    m_session.CloseClient();
    m_match.SetNetworkMode(false);
}

void NetworkDialog::ReturnFromMatch() {
    // A client whose host has already started the next match stays in it: in the joined
    // lobby's state it would drop every message of that match.
    if (m_session.IsClientState() &&
        !(m_session.State() == net::SessionState::ClientMatch && !m_match.IsMatchOver())) {
        m_session.SetState(net::SessionState::JoinedLobby);
    }
    // Seats and players may have changed while the match was shown, so the rows are read anew from
    // the session.
    RefreshSeats();
    UpdateControls();
}

// --- Server list -------------------------------------------------------------------------

void NetworkDialog::AddServerRow(const net::ServerListRow& row) {
    // Entry i here belongs to table row i. The two lists grow together, and wherever one is
    // cleared the other is too and the selection is reset to -1; a change to one alone would make
    // the player join the wrong game.
    m_rowsFound.push_back(row);
    m_servers->AddCell(0, FromUtf8(row.name));
    m_servers->AddCell(1, FromUtf8(row.address));
    m_servers->AddCell(2, FromUtf8(row.players));
    m_servers->AddCell(3, FromUtf8(row.teams));
    m_servers->AddCell(4, FromUtf8(row.password));
    if (m_joinPending && row.address == FieldText(m_address)) {
        // Cleared at once, so that a second answer from the same address does not queue another
        // join.
        m_joinPending = false;
        SelectRow(static_cast<int>(m_rowsFound.size()) - 1);
        // Not from inside the session's tick, which brought the answer.
        CallAfter([this] { JoinSelected(); });
    }
}

void NetworkDialog::OnTableSelection(TextTable&, int row) {
    SelectRow(row);
}

// Previews the announced game in the same controls a host uses for setup, but locked. A row
// outside the list changes nothing.
void NetworkDialog::SelectRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_rowsFound.size())) {
        return;
    }
    m_selectedRow = row;
    const net::ServerListRow& chosen = m_rowsFound[Index(row)];
    m_gameName->ChangeValue(FromUtf8(chosen.name));
    m_gameName->SetReadOnly(true);
    int occupied = 0;
    int maximum = 0;
    lobby::ParsePlayersColumn(chosen.players, occupied, maximum);
    // Counts the free seats the announcement promises. With 2 of 3 seats taken, the two named rows
    // are lit, the next empty row is shown as waiting and the last one stays off.
    int waiting = maximum - occupied;
    for (int seat = 0; seat < lobby::kSeats; ++seat) {
        const net::Announcement::Seat& entry = chosen.details.seats[Index(seat)];
        lobby::Lamp lamp = lobby::Lamp::Off;
        if (!entry.name.empty()) {
            lamp = lobby::Lamp::Lit;
        } else if (waiting > 0) {
            lamp = lobby::Lamp::Waiting;
            --waiting;
        }
        ShowRow(seat, entry.name, entry.skillLevel, lamp);
    }
    const int level = chosen.details.timeLimit;
    for (int each = 0; each < 4; ++each) {
        if (each == level) {
            m_timeLimit[Index(each)]->SetCheckedDisabled();
        } else {
            m_timeLimit[Index(each)]->SetDisabled();
        }
    }
    const bool teams = lobby::IsTeamsYes(chosen.teams);
    // Both boxes are first set back to normal, then the announced one is shown checked and the
    // other disabled, so nothing is left over from the row selected before.
    m_teamsYes->SetNormal();
    m_teamsNo->SetNormal();
    (teams ? m_teamsYes : m_teamsNo)->SetCheckedDisabled();
    (teams ? m_teamsNo : m_teamsYes)->SetDisabled();
    m_session.SetTeamPlay(teams);
    m_maxPlayers->ChangeValue(wxString::Format("%i", maximum));
    UpdateControls();
}

// --- Seats -------------------------------------------------------------------------------

void NetworkDialog::OnButtonMouse(wxMouseEvent& event) {
    // The base class handles its own buttons first. Kind icons react only to the left button's
    // release, and only during setup. Row 0 is left out because it is the host's own seat. The
    // search stops at the first hit, as ClickKind redraws the rows.
    ImageDialog::OnButtonMouse(event);
    if (!event.LeftUp() || !m_hostView || m_serverOpen) {
        return;
    }
    for (int row = 1; row < lobby::kSeats; ++row) {
        for (int level = 0; level < lobby::kKindIcons; ++level) {
            ButtonWindow* icon = KindIcon(row, level);
            if (icon->IsShown() && !icon->IsInputLocked() &&
                icon->HitTestAt(event.GetX(), event.GetY())) {
                ClickKind(row, level);
                return;
            }
        }
    }
}

// Lets ClickKindIcon work out the new levels within the present number of players, then brings
// both the session's seats and the rows in line with them.
void NetworkDialog::ClickKind(int row, int level) {
    const int players = lobby::MaxPlayersWhenOpening(FieldText(m_maxPlayers));
    m_levels = lobby::ClickKindIcon(m_levels, row, level, players);
    ApplyComputerSeats();
    ShowHostSetupRows();
}

// Copies m_levels into the session's seats 1-3; seat 0 belongs to the host. Level 0 clears the
// seat, which also removes a computer left from an earlier choice.
void NetworkDialog::ApplyComputerSeats() {
    const std::array<std::string, lobby::kSeats> names = lobby::ComputerNames(m_levels);
    for (int seat = 1; seat < lobby::kSeats; ++seat) {
        const int level = m_levels[Index(seat)];
        if (level > 0) {
            m_session.SetComputerSeat(seat, level, names[Index(seat)]);
        } else {
            m_session.ClearSeat(seat, false);
        }
    }
}

// Draws one seat; the other seat methods all end here. The name field is rewritten only when its
// text differs, which saves repainting on every refresh.
void NetworkDialog::ShowRow(int row, const std::string& name, int level, lobby::Lamp lamp) {
    SeatRow& controls = m_rows[Index(row)];
    const wxString text = FromUtf8(name).Left(static_cast<long>(lobby::kSeatNameLength));
    if (controls.name->GetValue() != text) {
        controls.name->ChangeValue(text);
        controls.name->Refresh();
    }
    const bool editable = m_hostView && !m_serverOpen && row > 0;
    for (int each = 0; each < lobby::kKindIcons; ++each) {
        ButtonWindow* icon = controls.kinds[Index(each)];
        // Level 0 lights icon 0 alone. A computer lights icons 1 up to its level: level 3 lights
        // 1, 2 and 3, but neither 0 nor 4.
        const bool lit = level == 0 ? each == 0 : (each >= 1 && each <= level);
        if (editable) {
            if (lit) {
                icon->SetChecked();
            } else {
                icon->SetNormal();
            }
        } else if (lit) {
            icon->SetCheckedDisabled();
        } else {
            icon->SetDisabled();
        }
    }
    // The lamp is a button used as a picture: pressed is lit, normal is waiting and disabled is
    // off.
    switch (lamp) {
        case lobby::Lamp::Lit:
            controls.lamp->SetPressed();
            break;
        case lobby::Lamp::Waiting:
            controls.lamp->SetNormal();
            break;
        case lobby::Lamp::Off:
            controls.lamp->SetDisabled();
            break;
    }
}

void NetworkDialog::EmptyRows() {
    for (int row = 0; row < lobby::kSeats; ++row) {
        ShowRow(row, {}, 0, lobby::Lamp::Off);
    }
}

void NetworkDialog::ShowHostSetupRows() {
    const std::array<std::string, lobby::kSeats> names = lobby::ComputerNames(m_levels);
    for (int row = 0; row < lobby::kSeats; ++row) {
        const int level = m_levels[Index(row)];
        // Before the game is open nobody can be waited for, so only computer seats have a lit lamp
        // and the others are off.
        ShowRow(row, names[Index(row)], level, level > 0 ? lobby::Lamp::Lit : lobby::Lamp::Off);
    }
}

void NetworkDialog::ShowOpenServerRows() {
    const std::array<lobby::Lamp, lobby::kSeats> lamps =
        lobby::OpenServerLamps(m_levels, m_session.MaxPlayers());
    for (int row = 0; row < lobby::kSeats; ++row) {
        const net::LobbySeat& seat = m_session.Seat(row);
        // A seat with a name is lit whatever the computed lamps say, so a player who has joined
        // never appears as waiting.
        ShowRow(row, seat.name, seat.skillLevel,
                seat.Named() ? lobby::Lamp::Lit : lamps[Index(row)]);
    }
}

void NetworkDialog::ShowSeat(int seat, const std::string& name) {
    if (seat < 0 || seat >= lobby::kSeats) {
        return;
    }
    ShowRow(seat, name, m_session.Seat(seat).skillLevel, lobby::Lamp::Lit);
    UpdateControls();
}

// Redraws all rows from the session. A client has no m_levels to go by, so it derives the lamps
// from the maximum: with 3 players, unnamed rows 0-2 wait and row 3 is off.
void NetworkDialog::RefreshSeats() {
    if (m_session.IsServerState()) {
        ShowOpenServerRows();
    } else {
        const int maximum = m_session.MaxPlayers();
        for (int row = 0; row < lobby::kSeats; ++row) {
            const net::LobbySeat& seat = m_session.Seat(row);
            const lobby::Lamp lamp = seat.Named()    ? lobby::Lamp::Lit
                                     : row < maximum ? lobby::Lamp::Waiting
                                                     : lobby::Lamp::Off;
            ShowRow(row, seat.name, seat.skillLevel, lamp);
        }
        m_maxPlayers->ChangeValue(wxString::Format("%i", maximum));
    }
    UpdateControls();
}

void NetworkDialog::ClearSeat(int seat) {
    if (seat < 0 || seat >= lobby::kSeats) {
        return;
    }
    // The seat is free again in a game that still has room for it, hence waiting and not off.
    ShowRow(seat, {}, 0, lobby::Lamp::Waiting);
    UpdateControls();
}

// --- Views the session returns to ---------------------------------------------------

void NetworkDialog::StartMatch() {
    // wxWidgets allows EndModal only while the dialog runs modally, so a start reported at another
    // time must not reach it.
    if (IsModal()) {
        EndModal(kToGame);
    }
}

void NetworkDialog::ShowHostView() {
    m_hostView = true;
    m_serverOpen = false;
    m_session.SetState(net::SessionState::HostView);
    m_playerName->SetReadOnly(false);
    SetHostControlsFrozen(false);
    m_levels = {};
    ShowHostSetupRows();
    UpdateControls();
    // The lobby may be hidden behind a match when the session returns here; the hook then brings
    // it back, after the controls already show the new state.
    if (!IsShown() && m_hooks.reopen) {
        m_hooks.reopen();
    }
}

void NetworkDialog::ShowDisconnectedView(const std::string& reason) {
    ++m_disconnections;
    m_disconnectReason = reason;
    // The host's name as its row still shows it; the session's seats are gone.
    const std::string said = lobby::LeaveReasonText(reason, FieldText(m_rows[0].name));
    if (!said.empty()) {
        Tell(said);
    }
    ShowDisconnected();
    // The session is inside its tick: the new search goes out with the next one.
    CallAfter([this] {
        // Tested when the deferred call runs, since the player may have gone to the host view or
        // joined a game by then.
        if (!m_hostView && !m_session.IsClientState()) {
            Search();
        }
    });
    if (!IsShown() && m_hooks.reopen) {
        m_hooks.reopen();
    }
}

// Resets the controls to an unconnected client without touching the session, so callers close the
// connection themselves where needed. Afterwards no time limit or team box is checked until a game
// is selected or the host view sets them.
void NetworkDialog::ShowDisconnected() {
    m_hostView = false;
    m_serverOpen = false;
    m_servers->Clear();
    m_rowsFound.clear();
    m_selectedRow = -1;
    m_gameName->SetReadOnly(false);
    m_playerName->SetReadOnly(false);
    EmptyRows();
    for (ButtonWindow* icon : m_timeLimit) {
        icon->SetDisabled();
    }
    m_teamsYes->SetDisabled();
    m_teamsNo->SetDisabled();
    UpdateControls();
}

void NetworkDialog::ShowWrongPassword() {
    // Never a modal run inside the session's tick.
    CallAfter([this] {
        // Asked when the deferred call runs, because the lobby may have been hidden since it was
        // queued.
        if (IsShown()) {
            AskMessage(this, MessageKind::WrongPassword, "WrongPWDialog");
        }
    });
}

void NetworkDialog::ShowConnectionFailure(net::ConnectionFailure failure) {
    const net::SessionPorts& ports = m_session.Ports();
    // Both the address and the ports are passed; FailureText uses the one that fits the failure.
    // The address is the one JoinSelected kept, as the server list is cleared by then.
    Tell(lobby::FailureText(failure, m_joinAddress, ports.game, ports.discovery));
}

void NetworkDialog::ShowPlayerLeft(int, const std::string& name, bool matchEnded) {
    Tell(lobby::PlayerLeftText(name, matchEnded));
}

void NetworkDialog::AppendIngameChat(int seat, const std::string& text) {
    if (m_hooks.ingameChat) {
        m_hooks.ingameChat(seat, text);
    }
}

// --- Chat ----------------------------------------------------------------------------

void NetworkDialog::AppendChat(const std::string& name, const std::string& text) {
    // The name's part of the line carries the seat found for that name, while the message text
    // carries -1, as do the lobby's own lines in Tell.
    const int seat = lobby::SeatOfName(SeatNames(), name);
    m_chat->AppendLine({{name, seat}, {": " + text, -1}});
}

// Appends one chat line per line feed in the text. For "a\nb" the first pass takes 0 to 1, the
// second 2 to 3, and begin = 4 then exceeds the size and ends the loop. An empty text still gives
// one empty line.
void NetworkDialog::Tell(const std::string& text) {
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        m_chat->AppendLine({{text.substr(begin, end - begin), -1}});
        begin = end + 1;
    }
}

void NetworkDialog::SendChat() {
    const std::string text = m_chatInput->GetValue().utf8_string();
    const std::string name = FieldText(m_playerName);
    if (text.empty() || name.empty()) {
        return;
    }
    if (m_session.IsServerState() || m_session.IsClientState()) {
        // A client keeps the name it joined with, whereas the host's name is handed over again
        // before each message.
        if (!m_session.IsClientState()) {
            m_session.SetPlayerName(name);
        }
        m_session.SendChat(text);
    }
    m_chatInput->Clear();
}

std::array<std::string, lobby::kSeats> NetworkDialog::SeatNames() const {
    std::array<std::string, lobby::kSeats> names;
    for (int seat = 0; seat < lobby::kSeats; ++seat) {
        names[Index(seat)] = m_session.Seat(seat).name;
    }
    return names;
}

// --- Fields ----------------------------------------------------------------------------

void NetworkDialog::OnMaxPlayersKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Moving on and modifier keys alone are no input.
    if (key == WXK_TAB || key == WXK_LEFT || key == WXK_RIGHT || key == WXK_HOME ||
        key == WXK_END || key == WXK_SHIFT || key == WXK_CONTROL || key == WXK_ALT ||
        key == WXK_RETURN || key == WXK_ESCAPE || event.HasModifiers() ||
        !m_maxPlayers->IsEditable()) {
        event.Skip();
        return;
    }
    // From here on the key is not skipped, so the typed character never reaches the field.
    // MaxPlayersAfterKey turns it into a permitted number for the present computer seats, and that
    // replaces the whole text.
    const char32_t character = static_cast<char32_t>(event.GetUnicodeKey());
    const int value = lobby::MaxPlayersAfterKey(character, lobby::ComputerRows(m_levels));
    m_maxPlayers->ChangeValue(wxString::Format("%i", value));
    m_maxPlayers->SetInsertionPointEnd();
    m_maxPlayers->Refresh();
}

// Runs on each change of a name field. The text is taken apart into code points, so that the limit
// and the cleaning do not depend on how wxString stores them. It is written back only if cleaning
// changed it, which leaves the cursor alone during normal typing.
void NetworkDialog::CleanNameField(TextField* field, std::size_t limit) {
    const wxString text = field->GetValue();
    std::u32string wide;
    for (const wxUniChar character : text) {
        wide.push_back(static_cast<char32_t>(character.GetValue()));
    }
    const std::u32string clean = lobby::CleanName(wide, limit);
    if (clean != wide) {
        wxString cleaned;
        for (const char32_t character : clean) {
            cleaned += wxUniChar(static_cast<wxUint32>(character));
        }
        field->ChangeValue(cleaned);
        field->SetInsertionPointEnd();
    }
}

std::string NetworkDialog::FieldText(const TextField* field) const {
    return field->GetValue().utf8_string();
}

int NetworkDialog::CheckedTimeLimit() const {
    for (int level = 0; level < 4; ++level) {
        const ButtonWindow* icon = m_timeLimit[Index(level)];
        // A frozen icon shows its choice as checked and disabled, so both states count. Without
        // the second test the chosen level would be lost when an open game is closed.
        if (icon->IsChecked() || icon->State() == kStateCheckedDisabled) {
            return level;
        }
    }
    return 0;
}

// --- What is shown -------------------------------------------------------------------

void NetworkDialog::SetHostControlsFrozen(bool frozen) {
    // Locks or releases the setup controls while keeping the choices made. The chosen level and
    // team rule are read before any button changes, since `freeze` overwrites the very states they
    // are read from.
    const auto freeze = [frozen](ButtonWindow* button, bool chosen) {
        if (frozen) {
            if (chosen) {
                button->SetCheckedDisabled();
            } else {
                button->SetDisabled();
            }
        } else if (chosen) {
            button->SetChecked();
        } else {
            button->SetNormal();
        }
    };
    const int level = CheckedTimeLimit();
    for (int each = 0; each < 4; ++each) {
        freeze(m_timeLimit[Index(each)], each == level);
    }
    const bool teams = m_teamsYes->IsChecked() || m_teamsYes->State() == kStateCheckedDisabled;
    freeze(m_teamsYes, teams);
    freeze(m_teamsNo, !teams);
    m_maxPlayers->SetReadOnly(frozen);
    m_gameName->SetReadOnly(frozen);
    m_password->SetReadOnly(frozen);
}

void NetworkDialog::ShowOnly(ButtonWindow* shown, ButtonWindow* hidden) {
    // Hidden first, so that two buttons in the same place are never visible together.
    hidden->Show(false);
    shown->Show(true);
}

void NetworkDialog::UpdateControls() {
    // Derives everything from the present state and remembers nothing, so it can run after each
    // change and on every tick. A method that changes a flag or the session's state needs only to
    // call it afterwards.
    const net::SessionState state = m_session.State();
    const bool client = !m_hostView;
    const bool joined = m_session.IsClientState();
    const bool inMatch = m_session.IsMatchState() && !m_match.IsMatchOver();

    ButtonWindow* search = Buttons().Find("search");
    ButtonWindow* join = Buttons().Find("join_netgame");
    ButtonWindow* leave = Buttons().Find("leave_netgame");
    search->Show(client);
    if (client) {
        ShowOnly(joined ? leave : join, joined ? join : leave);
        if (!joined) {
            // Set to normal only if it was disabled: this runs on every tick, and resetting an
            // enabled button would wipe out its pressed state in the middle of a click.
            if (m_selectedRow >= 0 && !join->IsButtonEnabled()) {
                join->SetNormal();
            } else if (m_selectedRow < 0) {
                join->SetDisabled();
            }
        }
    } else {
        join->Show(false);
        leave->Show(false);
    }
    m_servers->Show(client);
    m_address->Show(client);
    m_addressCheck->Show(client);

    ButtonWindow* open = Buttons().Find("server_open");
    ButtonWindow* close = Buttons().Find("server_close");
    if (m_hostView) {
        ShowOnly(m_serverOpen ? close : open, m_serverOpen ? open : close);
    } else {
        open->Show(false);
        close->Show(false);
    }
    for (int row = 0; row < lobby::kSeats; ++row) {
        for (ButtonWindow* icon : m_rows[Index(row)].kinds) {
            icon->Show(true);
        }
    }

    ButtonWindow* start = Buttons().Find("start_netgame");
    ButtonWindow* resume = Buttons().Find("continue_net");
    // A running match offers the way back in both views. Otherwise the start button is shown to a
    // host with an open game, and is enabled only while the session is ready.
    if (inMatch) {
        ShowOnly(resume, start);
    } else {
        resume->Show(false);
        const bool hosting =
            state == net::SessionState::HostingLobby || state == net::SessionState::HostingMatch;
        start->Show(m_hostView && hosting);
        if (m_session.ReadyToStart()) {
            if (!start->IsButtonEnabled()) {
                start->SetNormal();
            }
        } else {
            start->SetDisabled();
        }
    }
    Buttons().Find("host")->Show(true);
    Buttons().Find("client")->Show(true);
    m_status->SetText(lobby::StatusText(Facts()));
}

// Takes a snapshot for StatusText, so that the wording needs neither the window nor the session.
lobby::StatusFacts NetworkDialog::Facts() const {
    lobby::StatusFacts facts;
    const bool joined = !m_hostView && m_session.IsClientState();
    facts.view =
        m_hostView ? lobby::StatusFacts::View::Host
                   : (joined ? lobby::StatusFacts::View::Joined : lobby::StatusFacts::View::Search);
    facts.matchRunning = m_session.IsMatchState() && !m_match.IsMatchOver();
    facts.searching = m_searching;
    facts.searchedInVain = m_searchedInVain;
    facts.joinPending = m_joinPending;
    // Once joined, the address of the joined game counts; before that, the address of the search,
    // which is empty for the local network.
    facts.address = joined ? m_joinAddress : m_searchAddress;
    facts.gamesFound = static_cast<int>(m_rowsFound.size());
    if (m_selectedRow >= 0 && m_selectedRow < facts.gamesFound) {
        facts.selectedGame = m_rowsFound[Index(m_selectedRow)].name;
    }
    facts.serverOpen = m_serverOpen;
    // Seat 0 is the host's, so its name stands for the host in the status line.
    facts.hostName = m_session.Seat(0).name;
    // A client knows the number of players once the host's seat list came.
    facts.maxPlayers = !joined || m_session.Seat(0).Named() ? m_session.MaxPlayers() : 0;
    facts.players = m_session.NamedSeats();
    return facts;
}

}  // namespace hexalume
