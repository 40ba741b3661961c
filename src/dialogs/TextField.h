#pragma once

#include <functional>

#include <wx/textctrl.h>
#include <wx/timer.h>

namespace hexalume {

// The text entry of every dialog: no border and no box of its own, so the dialog's
// picture shows through; bold roman font in (163, 156, 156), (120, 120, 120) while
// read-only. A click into an editable field selects all its text.
class TextField : public wxTextCtrl {
  public:
    static const wxColour kTextColour;
    static const wxColour kReadOnlyColour;
    // The text's colour for a moment when typing runs into the field's length limit.
    static const wxColour kCutColour;
    static constexpr int kCutShownMs = 700;

    TextField(wxWindow* parent, const wxPoint& position, const wxSize& size,
              const wxString& value = wxString(), const wxString& windowName = "TextField",
              long extraStyle = 0);

    // Font and colour of the field (the player name dialog uses a lighter font).
    void SetLook(const wxFont& font, const wxColour& colour);
    void SetReadOnly(bool readOnly);
    // True while the field shows that a typed character did not fit.
    bool ShowsCut() const { return m_cutShown; }
    // The colour the text is drawn in now.
    const wxColour& TextColour() const { return m_shownColour; }

    // Called after every change of the text (the network lobby's player count).
    void SetChangeListener(std::function<void()> listener) {
        m_changeListener = std::move(listener);
    }

  private:
    void ApplyStyle();
    void OnText(wxCommandEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMaxLength(wxCommandEvent& event);

    wxColour m_colour;
    wxColour m_shownColour;
    bool m_cutShown = false;
    wxTimer m_cutTimer;
    std::function<void()> m_changeListener;
};

}  // namespace hexalume
