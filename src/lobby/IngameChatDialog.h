#pragma once

#include <functional>
#include <string>

#include "dialogs/ImageDialog.h"

namespace hexalume {

class ChatView;
class TextField;

// The chat of a player panel during a network match, window name
// "IngameChatDialog": with everybody when opened on the own seat's panel,
// else privately with that seat. Not modal; "hex_close" hides it and the
// panel keeps it for the next opening.
class IngameChatDialog : public ImageDialog {
  public:
    using Sender = std::function<void(int partner, const std::string& text)>;

    IngameChatDialog(wxWindow* parent, int partner, bool everybody, Sender send,
                     const wxBitmap& backdrop = wxNullBitmap);

    int Partner() const { return m_partner; }
    bool IsPublic() const { return m_everybody; }
    ChatView* Output() const { return m_output; }
    TextField* Input() const { return m_input; }

    // Appends a line with every person's name in its colour (`names`: the
    // people of the match in seat order).
    void AppendLine(const std::string& text, const std::vector<std::string>& names);
    void SendInput();

  private:
    void OnKey(wxKeyEvent& event);

    int m_partner;
    bool m_everybody;
    Sender m_send;
    ChatView* m_output = nullptr;
    TextField* m_input = nullptr;
};

}  // namespace hexalume
