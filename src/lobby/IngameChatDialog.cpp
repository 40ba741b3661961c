/*
 * Builds the chat window of one panel from an output view, an input field and image buttons. Enter
 * and "hex_send" both lead to SendInput, which hands the text to the callback given at
 * construction; the line appears only when the owner passes it to AppendLine. Closing merely hides
 * the window, so its lines remain.
 */
#include "lobby/IngameChatDialog.h"

#include "dialogs/TextField.h"
#include "lobby/ChatView.h"
#include "lobby/LobbyRules.h"

namespace hexalume {

namespace {

const wxSize kHexSize(110, 66);
const wxSize kArrowSize(15, 15);

}  // namespace

IngameChatDialog::IngameChatDialog(wxWindow* parent, int partner, bool everybody, Sender send,
                                   const wxBitmap& backdrop)
    : ImageDialog(parent, "IngameChatDialog",
                  everybody ? "dlg_chat_public.png" : "dlg_chat_private.png", backdrop),
      m_partner(partner),
      m_everybody(everybody),
      m_send(std::move(send)) {
    m_output = new ChatView(this, Origin() + wxPoint(19, 18), wxSize(282, 156),
                            lobby::kIngameChatLines, "IngameChat");
    AddButton("scrollbar_up", wxPoint(304, 19), kArrowSize, [this] { m_output->ScrollUp(); });
    AddButton("scrollbar_down", wxPoint(304, 160), kArrowSize, [this] { m_output->ScrollDown(); });
    // Without wxTE_PROCESS_ENTER the field would not send the text-enter event bound below.
    m_input = new TextField(this, Origin() + wxPoint(19, 192), wxSize(298, 20), {},
                            "IngameChatInput", wxTE_PROCESS_ENTER);
    m_input->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { SendInput(); });
    AddButton("hex_close", wxPoint(16, 224), kHexSize, [this] { Hide(); });
    AddButton("hex_send", wxPoint(210, 224), kHexSize, [this] { SendInput(); });
    // The char hook sees keys before the focused child does, so Escape works while typing.
    Bind(wxEVT_CHAR_HOOK, &IngameChatDialog::OnKey, this);
}

void IngameChatDialog::AppendLine(const std::string& text, const std::vector<std::string>& names) {
    m_output->AppendLine(lobby::ColourNames(text, names));
}

void IngameChatDialog::SendInput() {
    // Converted to UTF-8, the encoding ChatView decodes when painting.
    const std::string text = m_input->GetValue().utf8_string();
    if (text.empty() || !m_send) {
        return;
    }
    m_send(m_partner, text);
    m_input->Clear();
}

void IngameChatDialog::OnKey(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
        Hide();
        return;
    }
    // Passes other keys on; without it typing would not reach the input field.
    event.Skip();
}

}  // namespace hexalume
