#pragma once

#include <functional>

#include <wx/textctrl.h>

namespace hexalume {

// The text entry of every dialog: no border and no box of its own, so the dialog's
// picture shows through; bold roman font in (163, 156, 156), (120, 120, 120) while
// read-only. A click into an editable field selects all its text.
class TextField : public wxTextCtrl {
  public:
    static const wxColour kTextColour;
    static const wxColour kReadOnlyColour;

    TextField(wxWindow* parent, const wxPoint& position, const wxSize& size,
              const wxString& value = wxString(), const wxString& windowName = "TextField",
              long extraStyle = 0);

    // Font and colour of the field (the player name dialog uses a lighter font).
    void SetLook(const wxFont& font, const wxColour& colour);
    void SetReadOnly(bool readOnly);

    // Called after every change of the text (for the network dialog's player count, #14).
    void SetChangeListener(std::function<void()> listener) {
        m_changeListener = std::move(listener);
    }

  private:
    void ApplyStyle();
    void OnText(wxCommandEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    wxColour m_colour;
    std::function<void()> m_changeListener;
};

}  // namespace hexalume
