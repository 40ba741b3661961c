#pragma once

#include <string>

#include <wx/window.h>

namespace hexalume {

// One line of text drawn over the parent's picture, in the colour of the
// dialogs' captions: the lobby's word on what it waits for.
class StatusLine : public wxWindow {
  public:
    static const wxColour kColour;

    StatusLine(wxWindow* parent, const wxPoint& position, const wxSize& size,
               const wxString& windowName);

    // Redraws only when the text changed.
    void SetText(const std::string& text);
    const std::string& Text() const { return m_text; }

  private:
    void OnPaint(wxPaintEvent& event);

    std::string m_text;
};

}  // namespace hexalume
