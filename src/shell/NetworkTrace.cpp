/*
 * Prints what a network game is showing as plain text lines on stdout, with the screen positions
 * at which its buttons, fields and board can be clicked. Step polls the dialogs, the menu, the
 * lobby and the game screen, and compares each text with the one kept from the last print, so a
 * line appears only on a change. Events that polling would miss or date badly, such as placements
 * and board paints, arrive through the match's observer and a paint handler, which the first
 * working Step attaches. Detach takes both back and turns later Steps into no-ops.
 */
#include "shell/NetworkTrace.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/dialog.h>

#include "dialogs/ButtonWindow.h"
#include "dialogs/MainMenu.h"
#include "dialogs/MatchEndDialog.h"
#include "dialogs/TextField.h"
#include "lobby/ChatView.h"
#include "lobby/IngameChat.h"
#include "lobby/NetworkDialog.h"
#include "lobby/StatusLine.h"
#include "net/session/NetworkSession.h"
#include "screen/BoardGeometry.h"
#include "screen/BoardWindow.h"
#include "screen/MainFrame.h"
#include "screen/PlayerWindow.h"
#include "screen/RackWindow.h"
#include "screen/ScreenMatch.h"
#include "screen/TutorialWindows.h"
#include "shell/GameApp.h"
#include "shell/ShellFrame.h"

namespace hexalume {

namespace {

// How soon the trace looks again at a dialog whose buttons are still locked.
constexpr int kLockCheckMs = 50;

// Steady-clock milliseconds: the difference between two stamps is meaningful, but a single value
// is not a time of day.
long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

wxPoint CentreOnScreen(const wxWindow& window) {
    const wxRect rect = window.GetScreenRect();
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

// Every dialog shown now, with what takes input in it. A button still in its input lock
// ignores clicks, so it is listed only once the lock has run out; locked tells of one.
std::string DescribeDialogs(bool& locked) {
    std::string text;
    // Set on every call, so the caller never sees a lock left over from an earlier look.
    locked = false;
    for (wxWindow* top : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(top);
        if (dialog == nullptr || !dialog->IsShown()) {
            continue;
        }
        const std::string name = dialog->GetName().utf8_string();
        text += "dialog " + name + "\n";
        // Direct children only: a control nested inside a panel of the dialog is not listed.
        for (wxWindow* child : dialog->GetChildren()) {
            if (!child->IsShown()) {
                continue;
            }
            const wxPoint at = CentreOnScreen(*child);
            if (auto* button = dynamic_cast<ButtonWindow*>(child)) {
                if (!button->IsButtonEnabled() || button->State() == kStateCheckedDisabled) {
                    continue;
                }
                if (button->IsInputLocked()) {
                    // The button stays out of the text for now. When its lock ends the text grows
                    // by its line, and that difference makes the caller print the list again.
                    locked = true;
                } else {
                    text += "button " + name + " " + button->ButtonName().utf8_string() + " " +
                            std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
                }
            } else if (auto* field = dynamic_cast<TextField*>(child)) {
                if (field->IsEditable()) {
                    text += "field " + name + " " + field->GetName().utf8_string() + " " +
                            std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
                }
            }
        }
    }
    return text;
}

}  // namespace

NetworkTrace::NetworkTrace(GameApp& app) : m_app(app) {
    // The handler does no tracing itself; it only wakes idle processing, because the end of an
    // input lock need not bring an event of its own.
    m_lockCheck.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxWakeUpIdle(); });
}

// Only the timer is ended here; giving back the paint handler and the observer is left to Detach,
// which needs the window and the match.
NetworkTrace::~NetworkTrace() {
    m_lockCheck.Stop();
}

// Copes with being called before the first working Step, or when the shell or the match is already
// gone. Nothing here clears m_detached again, so a detached trace does not reattach.
void NetworkTrace::Detach() {
    if (m_boardBound && m_app.Shell()) {
        m_app.Shell()->GameScreen()->BoardWindowOf()->Unbind(wxEVT_PAINT,
                                                             &NetworkTrace::OnBoardPaint, this);
    }
    if (m_app.GetMatch()) {
        m_app.GetMatch()->SetObserver(nullptr);
    }
    m_boardBound = false;
    m_detached = true;
}

void NetworkTrace::Line(const std::string& text) {
    std::printf("%s\n", text.c_str());
    // Stdout is usually fully buffered when it goes to a pipe or a file; without the flush a
    // reader there would get the lines late and in bunches.
    std::fflush(stdout);
}

void NetworkTrace::Step() {
    if (!m_app.GetMatch() || !m_app.Shell() || m_detached) {
        return;
    }
    // Attached once only: a second Bind would run OnBoardPaint twice for each paint.
    if (!m_boardBound) {
        m_boardBound = true;
        m_app.GetMatch()->SetObserver(this);
        m_app.Shell()->GameScreen()->BoardWindowOf()->Bind(wxEVT_PAINT, &NetworkTrace::OnBoardPaint,
                                                           this);
    }
    TraceDialogs();
    TraceMenu();
    TraceLobby();
    TracePanels();
    TraceHint();
}

void NetworkTrace::TraceDialogs() {
    bool locked = false;
    const std::string dialogs = DescribeDialogs(locked);
    // Comes before the comparison below, so a locked button is looked at again even when the text
    // has not changed. StartOnce on a running timer would restart it, and frequent Steps could
    // then put off the check again and again.
    if (locked && !m_lockCheck.IsRunning()) {
        m_lockCheck.StartOnce(kLockCheckMs);
    }
    if (dialogs == m_dialogs) {
        return;
    }
    m_dialogs = dialogs;
    const bool matchEnd = dialogs.find("dialog MatchEndDialog") != std::string::npos;
    // One dialog can change its text several times, for instance when its buttons unlock. The flag
    // keeps the result and the picture to one print per showing.
    if (matchEnd && !m_resultShown) {
        m_resultShown = true;
        const ScreenMatch& match = *m_app.GetMatch();
        std::string result = "result";
        for (int seat = 0; seat < match.SeatCount(); ++seat) {
            result += " " + match.SeatName(seat) + "=" + std::to_string(match.RankOf(seat));
        }
        Line(result);
        TracePicture();
    } else if (!matchEnd) {
        // The next match end dialog tells its result again.
        m_resultShown = false;
    }
    // The list is printed whole rather than as a difference, and the closing line tells a reader
    // that it is complete. With no dialog left, the closing line stands alone.
    std::printf("%sdialogs end\n", dialogs.c_str());
    std::fflush(stdout);
}

// Reports the first match end dialog that is shown and prints nothing if there is none. Variants
// other than Win and Solo count as plain.
void NetworkTrace::TracePicture() {
    for (wxWindow* top : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<MatchEndDialog*>(top); dialog && dialog->IsShown()) {
            const MatchEndVariant variant = dialog->Result().variant;
            Line(std::string("picture ") + (variant == MatchEndVariant::Win    ? "win"
                                            : variant == MatchEndVariant::Solo ? "solo"
                                                                               : "plain"));
            return;
        }
    }
}

// The main menu's buttons that take a click now, while the menu is in front.
void NetworkTrace::TraceMenu() {
    const MainMenu* menu = m_app.Shell()->Menu();
    std::string text;
    bool locked = false;
    // Once the game screen is shown the text stays empty, so the buttons listed before are
    // withdrawn by a bare "menu end".
    if (menu->IsShown() && !m_app.Shell()->GameScreen()->IsShown()) {
        for (wxWindow* child : menu->GetChildren()) {
            auto* button = dynamic_cast<ButtonWindow*>(child);
            if (button == nullptr || !button->IsShown() || !button->IsButtonEnabled()) {
                continue;
            }
            if (button->IsInputLocked()) {
                locked = true;
                continue;
            }
            const wxPoint at = CentreOnScreen(*button);
            text += "menubutton " + button->ButtonName().utf8_string() + " " +
                    std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
        }
    }
    if (locked && !m_lockCheck.IsRunning()) {
        m_lockCheck.StartOnce(kLockCheckMs);
    }
    // A key not used before reads as empty text, so nothing is printed until the menu has offered
    // its first button.
    if (m_shown["menu"] != text) {
        m_shown["menu"] = text;
        std::printf("%smenu end\n", text.c_str());
        std::fflush(stdout);
    }
}

// The remembered texts outlive the dialog: a lobby opened later prints only what differs from the
// last one traced.
void NetworkTrace::TraceLobby() {
    const NetworkDialog* lobby = m_app.Lobby();
    if (lobby == nullptr) {
        return;
    }
    for (int row = 0; row < 4; ++row) {
        const std::string key = "seat " + std::to_string(row);
        const std::string name = lobby->SeatNameField(row)->GetValue().utf8_string();
        if (m_shown[key] != name) {
            m_shown[key] = name;
            Line(key + " " + name);
        }
    }
    const ChatView* chat = lobby->Chat();
    std::string all;
    for (int line = 0; line < chat->LineCount(); ++line) {
        all += chat->LineText(line) + "\n";
    }
    // The whole chat is compared but only its newest line is printed, so of several lines arriving
    // between two Steps just the last appears. The count check keeps the index from becoming -1 on
    // an empty chat.
    if (m_shown["chat"] != all && chat->LineCount() > 0) {
        m_shown["chat"] = all;
        Line("chat " + chat->LineText(chat->LineCount() - 1));
    }
    const std::string& status = lobby->Status()->Text();
    if (m_shown["status"] != status) {
        m_shown["status"] = status;
        Line("status " + status);
    }
    const std::string state = std::to_string(static_cast<int>(m_app.Session()->State()));
    if (m_shown["state"] != state) {
        m_shown["state"] = state;
        Line("state " + state);
        // Leaving the match state rearms "boardshown", so the next match reports its first board
        // paint again.
        if (!m_app.Session()->IsMatchState()) {
            m_boardShown = false;
        }
    }
    // The count decides, not the reason, so two disconnections with the same reason still give two
    // lines if a Step runs between them.
    const std::string left = std::to_string(lobby->Disconnections());
    if (m_shown["left"] != left) {
        m_shown["left"] = left;
        Line("left " + left + " " + lobby->LastDisconnectReason());
    }
    const TextTable* servers = lobby->ServerList();
    std::string rows;
    for (int row = 0; row < servers->RowCount(); ++row) {
        rows += "server";
        for (int column = 0; column < 5; ++column) {
            rows += ' ';
            rows += servers->RowText(row, column).utf8_string();
        }
        rows += "\n";
    }
    if (m_shown["servers"] != rows) {
        m_shown["servers"] = rows;
        std::printf("%sservers end\n", rows.c_str());
        std::fflush(stdout);
    }
}

void NetworkTrace::TracePanels() {
    MainFrame* screen = m_app.Shell()->GameScreen();
    const std::string shown = screen->IsShown() ? "game" : "menu";
    if (m_shown["screen"] != shown) {
        m_shown["screen"] = shown;
        Line("screen " + shown);
    }
    const std::string page = std::to_string(screen->Tutorial()->PageNumber());
    if (m_shown["page"] != page) {
        m_shown["page"] = page;
        Line("page " + page);
    }
    const ScreenNotice& notice = screen->Notice();
    const std::string noticeText = notice.IsShown() ? notice.Text().utf8_string() : "none";
    if (m_shown["notice"] != noticeText) {
        m_shown["notice"] = noticeText;
        Line("notice " + noticeText);
    }
    for (int seat = 0; seat < 4; ++seat) {
        const PlayerWindow* panel = screen->PlayerWindowOf(seat);
        const std::string key = "panel " + std::to_string(seat);
        const wxPoint at = CentreOnScreen(*panel);
        const std::string value = std::string(panel->IsMessagePending() ? "pending" : "quiet") +
                                  " " + std::to_string(at.x) + " " + std::to_string(at.y) +
                                  (panel->IsShown() ? " shown" : " hidden") +
                                  (panel->IsActive() ? " lit" : " dark") + " " +
                                  panel->PlayerName().utf8_string();
        if (m_shown[key] != value) {
            m_shown[key] = value;
            Line(key + " " + value);
        }
        const std::string clockKey = "clock " + std::to_string(seat);
        const std::string seconds =
            screen->ShowsCounter(seat) ? std::to_string(m_app.GetMatch()->RemainingTime(seat)) : "";
        // A hidden counter gives empty text, which is neither printed nor stored. If it comes back
        // with the value last printed, no line follows.
        if (m_shown[clockKey] != seconds && !seconds.empty()) {
            m_shown[clockKey] = seconds;
            Line(clockKey + " " + seconds);
        }
        const std::string chatKey = "ingame " + std::to_string(seat);
        const std::string& history = m_app.Chat()->History(seat);
        if (m_shown[chatKey] != history && !history.empty()) {
            m_shown[chatKey] = history;
            // Cuts out the last message, leaving off the history's final character, its line end.
            // For "Hi\nYo\n" end is 5, the search back from 4 finds the break at 2, and the two
            // characters from 3 on give "Yo". With a single message no earlier break is found and
            // the cut starts at 0.
            const std::size_t end = history.size() - 1;
            const std::size_t begin = history.rfind('\n', end - 1);
            Line(chatKey + " " +
                 history.substr(begin == std::string::npos ? 0 : begin + 1,
                                end - (begin == std::string::npos ? 0 : begin + 1)));
        }
    }
}

// A placement the rules allow, at the board's present rotation when one
// exists there, and the clicks that make it: a rack slot, right clicks, a
// field.
void NetworkTrace::TraceHint() {
    ScreenMatch& match = *m_app.GetMatch();
    MainFrame* screen = m_app.Shell()->GameScreen();
    BoardWindow* board = screen->BoardWindowOf();
    net::NetworkSession* session = m_app.Session();
    const int seat = match.CurrentSeat();
    // A hint is given only while a click could count: the own seat's turn in a running network
    // match, no exchange on offer, and a board that is neither busy nor waiting for the server.
    if (!screen->IsShown() || !match.IsNetworkMatch() || match.IsMatchOver() ||
        seat != session->OwnSeat() || match.LastTurnEnd() == TurnEnd::ExchangeOffered ||
        board->IsBusy() || board->AwaitingServer()) {
        return;
    }
    for (wxWindow* top : wxTopLevelWindows) {
        // A modal dialog takes the input, so clicks on the rack or the board would not arrive.
        if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal()) {
            return;
        }
    }
    const RackWindow* rack = screen->RackWindowOf(seat);
    if (rack == nullptr || !rack->IsAccepting() || !rack->IsShown()) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Names the turn: with seats 0 to 3, every pair of placement count and seat has its own
    // number, such as 5 * 4 + 2 = 22. The same turn is hinted again only after three seconds, in
    // case the first clicks had no effect; a new placement changes the key and allows a hint at
    // once.
    const int key = m_placements * 4 + seat;
    if (key == m_hintKey && now - m_hintTime < std::chrono::seconds(3)) {
        return;
    }
    const Rack& tokens = match.RackOf(seat);
    int slot = -1;
    // The first filled slot will do, since the placement tests below ask only for a field and a
    // direction, not for a token.
    for (int each = 0; each < tokens.Capacity(); ++each) {
        if (tokens.HasToken(each)) {
            slot = each;
            break;
        }
    }
    if (slot < 0) {
        return;
    }
    const Board& grid = match.GetBoard();
    const bool firstRound = match.Round() == 0 && grid.OpenStartFieldCount() > 0;
    for (int turn = 0; turn < 6; ++turn) {
        // Turn 0 is the present rotation, so turn is also the number of right clicks needed. From
        // rotation 4, turn 3 gives (4 + 3) % 6 = 1. Another rotation is tried only when none of
        // the 225 fields fits the one before.
        const int direction = (board->Rotation() + turn) % 6;
        for (int field = 0; field < 225; ++field) {
            const bool allowed = firstRound ? grid.CanPlaceFirstRound(field, direction)
                                            : grid.CanPlace(field, direction);
            if (!allowed) {
                continue;
            }
            // Noted only when a placement was found; otherwise the next Step searches again
            // without waiting.
            m_hintKey = key;
            m_hintTime = now;
            // The rack's width is shared evenly among its slots and the click goes to the middle
            // of one: at 40 pixels a slot, slot 2 is hit at 40 * 2 + 20 = 100.
            const int width = RackWindow::kWidth / tokens.Capacity();
            const wxPoint rackAt =
                rack->GetScreenPosition() + wxPoint(width * slot + width / 2, 20);
            // Fields are numbered row by row, 15 to a row: field 47 is column 2, row 3.
            const int column = field % 15;
            const int row = field / 15;
            const wxPoint fieldAt =
                board->GetScreenPosition() +
                wxPoint(BoardGeometry::BoxX(column, row) + BoardGeometry::kHalfWidth,
                        BoardGeometry::BoxY(row) + BoardGeometry::kFieldHeight / 2);
            Line("hint " + std::to_string(key) + " " + std::to_string(rackAt.x) + " " +
                 std::to_string(rackAt.y) + " " + std::to_string(fieldAt.x) + " " +
                 std::to_string(fieldAt.y) + " " + std::to_string(turn));
            return;
        }
    }
}

void NetworkTrace::OnBoardPaint(wxPaintEvent& event) {
    // Lets the board's own paint handler run as well; without it the board would not be drawn.
    event.Skip();
    if (!m_boardShown && m_app.Session()->IsMatchState() &&
        m_app.Shell()->GameScreen()->IsShown()) {
        m_boardShown = true;
        Line("boardshown " + std::to_string(NowMs()));
    }
    // Field 0 is a real field, so -1 stands for nothing pending. If two placements come before one
    // paint, only the later is reported as drawn.
    if (m_pendingDrawn >= 0) {
        Line("drawn " + std::to_string(m_pendingDrawn) + " " + std::to_string(NowMs()));
        m_pendingDrawn = -1;
    }
}

// Drawn and returned tokens leave no line in the trace; the empty bodies only complete the
// observer.
void NetworkTrace::OnTokenDrawn(int, int, const Token&) {}

void NetworkTrace::OnTokenReturned(const Token&) {}

void NetworkTrace::OnPlacement(const PlacementRecord& placement) {
    // The count is not reset here for a new match, so hint keys keep rising and do not repeat from
    // one match to the next.
    ++m_placements;
    m_resultShown = false;
    m_pendingDrawn = placement.field;
    Line("placed " + std::to_string(placement.field) + " seat " + std::to_string(placement.seat) +
         " " + std::to_string(NowMs()));
}

// Told by the match itself; the names and ranks come separately, once TraceDialogs sees the match
// end dialog.
void NetworkTrace::OnMatchOver(int round) {
    Line("matchover " + std::to_string(round));
}

}  // namespace hexalume
