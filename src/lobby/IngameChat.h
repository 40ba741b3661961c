#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "lobby/IngameChatDialog.h"
#include "lobby/LobbyRules.h"

namespace hexalume {

class Match;

namespace net {
class NetworkSession;
}

// The in-game chats of the four player panels: each panel keeps every line
// it received and its dialog, made on first use; a line for a panel whose
// dialog is hidden marks the panel, whose icon then blinks until opened.
class IngameChat {
  public:
    struct Hooks {
        // Marks or clears the pending message of a seat's panel.
        std::function<void(int seat, bool pending)> setPending;
        // The picture the dialog lies on (the game screen as it is).
        std::function<wxBitmap()> backdrop;
    };

    IngameChat(wxWindow* parent, net::NetworkSession& session, const Match& match, Hooks hooks);
    ~IngameChat();

    // A click on a seat's panel: only during a network match and for a
    // person's seat.
    bool Open(int seat);
    // A line the session received for the panel of `seat`.
    void Receive(int seat, const std::string& text);
    // Sends a line typed in the dialog of `partner`'s panel.
    void Send(int partner, const std::string& text);
    // A new match: the dialogs go, the lines with them.
    void Reset();

    IngameChatDialog* Dialog(int seat) const;
    const std::string& History(int seat) const;

  private:
    IngameChatDialog* DialogFor(int seat);
    void Append(int seat, const std::string& text);
    std::vector<std::string> PeopleNames() const;

    wxWindow* m_parent;
    net::NetworkSession& m_session;
    const Match& m_match;
    Hooks m_hooks;
    // Weak: the dialogs are children of the game screen and may go with it.
    std::array<wxWeakRef<IngameChatDialog>, lobby::kSeats> m_dialogs{};
    std::array<std::string, lobby::kSeats> m_history;
};

}  // namespace hexalume
