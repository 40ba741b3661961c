/*
 * Routes chat lines between the network session and one dialog per seat, with a text history
 * beside each. Typed text leaves a dialog through its callback into Send, while incoming lines
 * enter through Receive; both store and show a line through Append, which makes the dialog if
 * needed. The setPending hook marks a seat whose dialog is not showing, and Open and Reset clear
 * the mark.
 */
#include "lobby/IngameChat.h"

#include "lobby/IngameChatDialog.h"
#include "net/session/NetworkSession.h"
#include "rules/Match.h"

namespace hexalume {

namespace {

// What a panel keeps of its lines; older text goes first.
constexpr std::size_t kHistoryLimit = 16 * 1024;

std::size_t Index(int seat) {
    return static_cast<std::size_t>(seat);
}

}  // namespace

IngameChat::IngameChat(wxWindow* parent, net::NetworkSession& session, const Match& match,
                       Hooks hooks)
    : m_parent(parent), m_session(session), m_match(match), m_hooks(std::move(hooks)) {}

IngameChat::~IngameChat() {
    for (wxWeakRef<IngameChatDialog>& dialog : m_dialogs) {
        // The weak reference is null when the dialog has already gone with its parent. A dialog
        // still alive must go now, because its send callback holds a bare pointer to this object.
        if (dialog) {
            dialog->Destroy();
        }
    }
}

void IngameChat::Reset() {
    for (int seat = 0; seat < lobby::kSeats; ++seat) {
        if (IngameChatDialog* dialog = m_dialogs[Index(seat)]) {
            dialog->Destroy();
        }
        // wxWidgets may delay deleting a top-level window, so the reference is dropped at once and
        // the next DialogFor builds a new dialog.
        m_dialogs[Index(seat)] = nullptr;
        m_history[Index(seat)].clear();
        if (m_hooks.setPending) {
            m_hooks.setPending(seat, false);
        }
    }
}

IngameChatDialog* IngameChat::Dialog(int seat) const {
    return seat >= 0 && seat < lobby::kSeats ? m_dialogs[Index(seat)] : nullptr;
}

const std::string& IngameChat::History(int seat) const {
    static const std::string kNone;
    return seat >= 0 && seat < lobby::kSeats ? m_history[Index(seat)] : kNone;
}

// The seat indexes the array unchecked, so callers must pass 0..3. The backdrop is fetched only
// when a dialog is made.
IngameChatDialog* IngameChat::DialogFor(int seat) {
    wxWeakRef<IngameChatDialog>& dialog = m_dialogs[Index(seat)];
    if (!dialog) {
        const wxBitmap backdrop = m_hooks.backdrop ? m_hooks.backdrop() : wxNullBitmap;
        dialog = new IngameChatDialog(
            m_parent, seat, seat == m_session.OwnSeat(),
            [this](int partner, const std::string& text) { Send(partner, text); }, backdrop);
    }
    return dialog;
}

bool IngameChat::Open(int seat) {
    // The order matters: the session is asked about a seat only once it is known to be in range
    // and part of the match.
    if (seat < 0 || seat >= lobby::kSeats || !m_match.IsNetworkMatch() ||
        seat >= m_match.SeatCount() || !m_session.IsLobbySeatHuman(seat)) {
        return false;
    }
    IngameChatDialog* dialog = DialogFor(seat);
    if (m_hooks.setPending) {
        m_hooks.setPending(seat, false);
    }
    dialog->Show();
    dialog->Raise();
    return true;
}

void IngameChat::Receive(int seat, const std::string& text) {
    if (seat < 0 || seat >= lobby::kSeats || text.empty()) {
        return;
    }
    Append(seat, text);
    // Looked up after Append, which may just have made the dialog.
    const IngameChatDialog* dialog = m_dialogs[Index(seat)];
    if ((dialog == nullptr || !dialog->IsShown()) && m_hooks.setPending) {
        m_hooks.setPending(seat, true);
    }
}

void IngameChat::Send(int partner, const std::string& text) {
    const std::string& name = m_session.PlayerName();
    if (name.empty() || text.empty()) {
        return;
    }
    // The name travels inside the text, so the other side receives a finished line such as "Ann:
    // hello".
    const std::string line = name + ": " + text;
    if (!m_session.SendIngameChat(partner, line)) {
        return;
    }
    // The host's own line is shown at once; a client's when the host sends it back.
    if (m_session.IsServerState()) {
        Append(partner, line);
    }
}

void IngameChat::Append(int seat, const std::string& text) {
    std::string& history = m_history[Index(seat)];
    history += text;
    history += '\n';
    if (history.size() > kHistoryLimit) {
        // The cut counts bytes, not lines: at 16400 bytes the first 16 go, and the oldest kept
        // line may begin midway.
        history.erase(0, history.size() - kHistoryLimit);
    }
    DialogFor(seat)->AppendLine(text, PeopleNames());
}

std::vector<std::string> IngameChat::PeopleNames() const {
    std::vector<std::string> names;
    for (int seat = 0; seat < m_match.SeatCount(); ++seat) {
        // Skipping the other seats makes an index the rank among people, not the seat: if seat 1
        // has no person, the one on seat 2 gets index 1 and thus colour 1.
        if (m_session.IsLobbySeatHuman(seat)) {
            names.push_back(m_session.LobbySeatName(seat));
        }
    }
    return names;
}

}  // namespace hexalume
