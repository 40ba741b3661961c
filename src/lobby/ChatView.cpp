/*
 * Keeps a bounded list of coloured lines and paints the stretch of them that begins at m_first.
 * Appending trims the oldest lines and jumps to the newest; the scroll methods move m_first by one
 * within the limits set by the line count and the client height. Each change asks for a repaint,
 * and OnPaint does the drawing, piece by piece from left to right.
 */
#include "lobby/ChatView.h"

#include <wx/dcbuffer.h>

#include "dialogs/ButtonWindow.h"
#include "dialogs/TextField.h"

namespace hexalume {

namespace {

constexpr int kLineHeight = 19;
constexpr int kMargin = 4;

wxFont ChatFont() {
    return wxFont(11, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
}

}  // namespace

const wxColour ChatView::kSeatColours[lobby::kSeats] = {
    wxColour(255, 34, 34), wxColour(0, 213, 1), wxColour(0, 190, 255), wxColour(163, 120, 60)};

ChatView::ChatView(wxWindow* parent, const wxPoint& position, const wxSize& size, int keptLines,
                   const wxString& windowName)
    : m_keptLines(keptLines) {
    // wxAutoBufferedPaintDC in OnPaint relies on this style, which also keeps the system from
    // erasing the background first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, size, wxBORDER_NONE, windowName);
    Bind(wxEVT_PAINT, &ChatView::OnPaint, this);
}

void ChatView::AppendLine(const std::vector<lobby::ChatPiece>& pieces) {
    m_lines.push_back(pieces);
    if (static_cast<int>(m_lines.size()) > m_keptLines) {
        // Erasing shifts the indexes of the remaining lines, so m_first is stale until ShowNewest
        // sets it again.
        m_lines.erase(m_lines.begin(),
                      m_lines.begin() + (static_cast<int>(m_lines.size()) - m_keptLines));
    }
    ShowNewest();
}

void ChatView::Clear() {
    m_lines.clear();
    m_first = 0;
    Refresh(false);
}

int ChatView::VisibleLines() const {
    // A height of 156 gives (156 - 4) / 19 = 8 lines; a window too low for one line still counts
    // as 1.
    const int lines = (GetClientSize().y - kMargin) / kLineHeight;
    return lines > 0 ? lines : 1;
}

void ChatView::ShowNewest() {
    const int first = LineCount() - VisibleLines();
    m_first = first > 0 ? first : 0;
    Refresh(false);
}

bool ChatView::ScrollUp() {
    if (m_first <= 0) {
        return false;
    }
    --m_first;
    Refresh(false);
    return true;
}

bool ChatView::ScrollDown() {
    // With 10 lines and 8 visible, m_first stops at 2, so the last page stays full.
    if (m_first + VisibleLines() >= LineCount()) {
        return false;
    }
    ++m_first;
    Refresh(false);
    return true;
}

std::string ChatView::LineText(int line) const {
    std::string text;
    for (const lobby::ChatPiece& piece : Line(line)) {
        text += piece.text;
    }
    return text;
}

const std::vector<lobby::ChatPiece>& ChatView::Line(int line) const {
    // The reference points into m_lines and holds only until the next append or clear; an index
    // out of range yields this shared empty line.
    static const std::vector<lobby::ChatPiece> kNone;
    return line >= 0 && line < LineCount() ? m_lines[static_cast<std::size_t>(line)] : kNone;
}

void ChatView::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    if (auto* owner = dynamic_cast<PaintedBackground*>(GetParent())) {
        // GetRect is in the parent's coordinates, which tells the parent which part of its picture
        // lies under the view.
        owner->DrawBackgroundUnder(dc, GetRect());
    } else {
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
    dc.SetFont(ChatFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int last = std::min(LineCount(), m_first + VisibleLines());
    for (int line = m_first; line < last; ++line) {
        int x = kMargin;
        const int y = kMargin / 2 + (line - m_first) * kLineHeight;
        for (const lobby::ChatPiece& piece : Line(line)) {
            const wxString text = wxString::FromUTF8(piece.text);
            dc.SetTextForeground(piece.colour >= 0 && piece.colour < lobby::kSeats
                                     ? kSeatColours[piece.colour]
                                     : TextField::kTextColour);
            dc.DrawText(text, x, y);
            x += dc.GetTextExtent(text).x;
        }
    }
}

}  // namespace hexalume
