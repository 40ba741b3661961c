#pragma once

#include <functional>
#include <vector>

#include <wx/timer.h>
#include <wx/window.h>

#include "dialogs/ImageProvider.h"

namespace hexalume {

class Match;

// A seat's panel below its score board: the name, lit while the seat is on turn, the
// team emblem in team matches and a blinking chat icon in network matches. Named
// "PlayerWindow"; drawn over the parent's background when the parent is a
// PaintedBackground.
class PlayerWindow : public wxWindow {
  public:
    // Keeps the toolkit's event binding visible beside Bind(match).
    using wxEvtHandler::Bind;

    static constexpr int kWidth = 190;
    static constexpr int kHeight = 38;
    static constexpr int kBlinkMs = 500;

    PlayerWindow(wxWindow* parent, const wxPoint& position, int seat);
    ~PlayerWindow() override;

    // The match whose seat this panel shows; takes the name from it. nullptr unbinds.
    void Bind(const Match* match);
    int Seat() const { return m_seat; }

    // The panel images of a design number (1..4), shared by all panels.
    static void LoadImages(int design);
    // Their pictures, to be decoded ahead.
    static std::vector<ImageName> Pictures(int design);

    void SetActive(bool active);
    bool IsActive() const { return m_active; }
    void SetPlayerName(const wxString& name);
    // The seat's name as the match (its player profile) has it.
    void NameFromProfile();
    const wxString& PlayerName() const { return m_name; }

    // An unread chat message from this participant: the icon blinks until clicked.
    void SetMessagePending(bool pending);
    bool IsMessagePending() const { return m_message; }
    // Runs on a click in a network match (opens the chat with that participant).
    void SetChatHandler(std::function<void(int seat)> handler) { m_onChat = std::move(handler); }
    // Whether hover and click act: a network match and a seat played by a person.
    void SetNetworkPerson(bool person) { m_networkPerson = person; }

    void Compose(wxDC& dc) const;

  private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnBlink(wxTimerEvent& event);
    bool TakesHover() const;

    int m_seat;
    const Match* m_match = nullptr;
    wxString m_name;
    bool m_active = false;
    bool m_hovered = false;
    bool m_message = false;
    bool m_blinkOn = false;
    bool m_networkPerson = false;
    wxTimer m_blink;
    std::function<void(int)> m_onChat;
};

}  // namespace hexalume
