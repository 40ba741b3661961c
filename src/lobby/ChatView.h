#pragma once

#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/window.h>

#include "lobby/LobbyRules.h"

namespace hexalume {

// The output of a chat: lines of coloured pieces drawn over the parent's
// picture, the newest at the bottom, only the last few kept. It has no scroll
// bar of its own; the dialog's arrow buttons move it by a line.
class ChatView : public wxWindow {
  public:
    // The seat colours of names, seats 0..3.
    static const wxColour kSeatColours[lobby::kSeats];

    ChatView(wxWindow* parent, const wxPoint& position, const wxSize& size, int keptLines,
             const wxString& windowName);

    // Appends one line and drops the oldest beyond the kept number; the view
    // then shows the newest lines.
    void AppendLine(const std::vector<lobby::ChatPiece>& pieces);
    void Clear();
    // One line further back or forward; false at the end.
    bool ScrollUp();
    bool ScrollDown();

    int LineCount() const { return static_cast<int>(m_lines.size()); }
    // The plain text of a line.
    std::string LineText(int line) const;
    const std::vector<lobby::ChatPiece>& Line(int line) const;
    int FirstShownLine() const { return m_first; }
    int VisibleLines() const;

  private:
    void ShowNewest();
    void OnPaint(wxPaintEvent& event);

    int m_keptLines;
    std::vector<std::vector<lobby::ChatPiece>> m_lines;
    int m_first = 0;
};

}  // namespace hexalume
