/*
 * Draws a scrolling text table with an optional header and highscore marks, and turns presses into
 * a row selection. Cells are stored by column; a change of cells, widths or header ends in
 * Changed, which updates the layout, the font size, the scroll buttons and the picture. The layout
 * holds the scroll offset, and both Render and PressAt ask it for positions, so the row drawn
 * under the pointer is the row selected. Mouse events come in through OnMouse or OnButtonMouse and
 * meet in HandleMouse.
 */
#include "dialogs/TextTable.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include "dialogs/ImageProvider.h"

namespace hexalume {

const wxColour TextTable::kTextColour(163, 156, 156);
const wxColour TextTable::kSelectedColour(155, 132, 91);
const wxColour TextTable::kHeaderColour(255, 255, 255);

namespace {

const wxSize kScrollButtonSize(TableLayout::kScrollStrip, TableLayout::kScrollStrip);
// These positions match the order of the cells from HighscoreRowCells; the drawing code reads the
// weakest colour and the marks back from their columns as text.
constexpr int kScoreColumn = 2;
constexpr int kWeakestColumn = 3;
constexpr int kMarksColumn = 4;
// The ornament picture is read as a single column of icons, one for each colour index from top to
// bottom. On screen they stand side by side, one step apart.
constexpr int kOrnamentWidth = 18;
constexpr int kOrnamentHeight = 22;
constexpr int kOrnamentGap = 4;
constexpr int kOrnamentStep = 19;
// The chip and the underline are placed from the row's top: the chip takes pixels 4 to 15 and the
// underline 18 and 19, which just fits a row height of 20.
constexpr int kChipInset = 3;
constexpr int kChipTop = 4;
constexpr int kChipSize = 12;
constexpr int kUnderlineTop = 18;

}  // namespace

TextTable::TextTable(wxWindow* parent, const wxPoint& position, const wxSize& size,
                     const wxString& windowName, TextTableOwner* owner, const TextTableStyle& style)
    : m_owner(owner), m_style(style), m_layout(size.y) {
    // wxAutoBufferedPaintDC in OnPaint requires this style. Setting it before Create puts it in
    // force from the first paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, size, wxBORDER_NONE, windowName);

    // The parent's picture is copied once, so the table looks transparent without asking the
    // parent at each paint. With any other parent the bitmap stays unset, and Render fills with
    // black until SetBackground supplies one.
    if (const auto* painted = dynamic_cast<const PaintedBackground*>(parent)) {
        wxBitmap background(size, 24);
        wxMemoryDC dc(background);
        painted->DrawBackgroundUnder(dc, wxRect(position, size));
        // The bitmap has to leave the memory DC before it is shared and drawn elsewhere.
        dc.SelectObject(wxNullBitmap);
        m_background = background;
    }
    if (m_style.highscores) {
        m_ornaments = ImageProvider::Get().Bitmap(ImageFolder::Buttons, "highscore_ornaments.png");
    }
    // Tables without this style have no buttons, hence the null tests in UpdateScrollButtons and
    // PressAt; the wheel still scrolls them.
    if (m_style.scrollButtons) {
        const int x = size.x - TableLayout::kScrollStrip;
        m_up =
            m_buttons.Add(new ButtonWindow(this, wxPoint(x, 0), kScrollButtonSize, "scrollbar_up"),
                          [this] { ScrollUp(); });
        m_down =
            m_buttons.Add(new ButtonWindow(this, wxPoint(x, size.y - TableLayout::kScrollStrip),
                                           kScrollButtonSize, "scrollbar_down"),
                          [this] { ScrollDown(); });
        m_up->SetSilent(true);
        m_down->SetSilent(true);
    }
    UpdateScrollButtons();

    Bind(wxEVT_PAINT, &TextTable::OnPaint, this);
    Bind(wxEVT_MOUSEWHEEL, &TextTable::OnWheel, this);
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION, wxEVT_ENTER_WINDOW,
          wxEVT_LEAVE_WINDOW}) {
        Bind(type, &TextTable::OnMouse, this);
    }
}

// Widths, hidden flags and the header survive, and the owner is not told that the selection is
// gone. The font size is reset here because FitFont can only shrink it.
void TextTable::Clear() {
    for (Column& column : m_columns) {
        column.cells.clear();
    }
    m_selected = -1;
    m_fontPoints = kFontPoints;
    m_layout.ResetOffset();
    Changed();
}

// Each column grows on its own, so a row is just the cells at the same position. Three cells in
// column 0 and two in column 1 make three rows, and RowText(2, 1) is empty.
bool TextTable::AddCell(int column, const wxString& text) {
    if (column < 0 || column > m_lastColumn) {
        return false;
    }
    m_columns[static_cast<size_t>(column)].cells.push_back(text);
    Changed();
    return true;
}

void TextTable::SetColumnWidth(int column, int width) {
    if (column >= 0 && column < kMaxColumns) {
        m_columns[static_cast<size_t>(column)].width = std::max(0, width);
        Changed();
    }
}

void TextTable::SetColumnHidden(int column, bool hidden) {
    if (column >= 0 && column < kMaxColumns) {
        m_columns[static_cast<size_t>(column)].hidden = hidden;
        // Hiding changes neither the row count nor the fitted font, so a repaint is enough.
        Refresh(false);
    }
}

void TextTable::SetLastColumn(int column) {
    // This limits later AddCell calls only; cells already stored in higher columns stay and are
    // still drawn.
    m_lastColumn = std::clamp(column, 0, kMaxColumns - 1);
}

void TextTable::SetHeader(const std::vector<wxString>& titles) {
    m_header = titles;
    // An empty list removes the header. The layout has to know before Changed runs, because the
    // header's height counts towards the overflow that decides on the buttons.
    m_layout.SetHeaderShown(!m_header.empty());
    Changed();
}

void TextTable::SetBackground(const wxBitmap& background) {
    m_background = background;
    Refresh(false);
}

void TextTable::SetAreaToolTip(int area, const wxString& tip) {
    // Column numbers and kColourMarksArea share this one index range, the same values that AreaAt
    // returns.
    if (area >= 0 && area <= kColourMarksArea) {
        m_areaTips[static_cast<size_t>(area)] = tip;
    }
}

wxString TextTable::ToolTipAt(const wxPoint& point) const {
    // AreaAt looks at x alone, so the height is tested here.
    const int area = point.y >= 0 && point.y < GetClientSize().y ? AreaAt(point.x) : -1;
    return area >= 0 ? m_areaTips[static_cast<size_t>(area)] : wxString();
}

int TextTable::RowCount() const {
    size_t rows = 0;
    for (const Column& column : m_columns) {
        rows = std::max(rows, column.cells.size());
    }
    return static_cast<int>(rows);
}

wxString TextTable::RowText(int row, int column) const {
    if (column < 0 || column >= kMaxColumns || row < 0) {
        return wxString();
    }
    const std::vector<wxString>& cells = m_columns[static_cast<size_t>(column)].cells;
    return static_cast<size_t>(row) < cells.size() ? cells[static_cast<size_t>(row)] : wxString();
}

// Unlike a press on empty space, this does not notify the owner.
void TextTable::SelectNone() {
    if (m_selected != -1) {
        m_selected = -1;
        Refresh(false);
    }
}

bool TextTable::ScrollUp() {
    if (!m_layout.ScrollUp()) {
        return false;
    }
    UpdateScrollButtons();
    Refresh(false);
    return true;
}

bool TextTable::ScrollDown() {
    if (!m_layout.ScrollDown()) {
        return false;
    }
    UpdateScrollButtons();
    Refresh(false);
    return true;
}

void TextTable::Changed() {
    // The row count goes first: it may pull the offset back, and the button states depend on both.
    m_layout.SetRowCount(RowCount());
    FitFont();
    UpdateScrollButtons();
    Refresh(false);
}

void TextTable::UpdateScrollButtons() {
    if (m_up == nullptr || m_down == nullptr) {
        return;
    }
    const bool shown = m_layout.Overflows();
    const auto apply = [shown](ButtonWindow* button, bool enabled) {
        if (!shown || !enabled) {
            button->SetDisabled();
        } else if (!button->IsButtonEnabled()) {
            button->SetNormal();
        }
        button->Show(shown);
    };
    apply(m_up, m_layout.CanScrollUp());
    apply(m_down, m_layout.CanScrollDown());
}

// Only the first cell of the fit column is measured, yet the size applies to the whole table. The
// search starts from the current size, so set the column's width before adding its first cell: too
// small a width shrinks the font, and widening the column later does not enlarge it again.
void TextTable::FitFont() {
    const int column = m_style.fitColumn;
    if (column < 0 || column >= kMaxColumns) {
        return;
    }
    const std::vector<wxString>& cells = m_columns[static_cast<size_t>(column)].cells;
    if (cells.empty()) {
        return;
    }
    const wxString& text = cells.front();
    m_fontPoints = FitFontPoints(
        m_fontPoints, m_columns[static_cast<size_t>(column)].width, [this, &text](int points) {
            const wxFont font(points, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT);
            int width = 0;
            int height = 0;
            GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
            return width;
        });
}

wxFont TextTable::TableFont() const {
    return wxFont(m_fontPoints, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT);
}

// Hidden columns take no room: with widths 30, 100 and 50 and column 1 hidden, column 2 starts at
// 30.
int TextTable::ColumnX(int column) const {
    int x = 0;
    for (int c = 0; c < column && c < kMaxColumns; ++c) {
        const Column& before = m_columns[static_cast<size_t>(c)];
        if (!before.hidden) {
            x += before.width;
        }
    }
    return x;
}

int TextTable::AreaAt(int x) const {
    if (m_style.highscores) {
        // The marks are tested before the columns, so they win where a column would cover the same
        // pixels. A score column at 200 with width 60 puts them at x 260 to 377.
        const int left = ColumnX(kScoreColumn) + m_columns[kScoreColumn].width;
        if (x >= left && x < left + kOrnamentGap + kOrnamentStep * 6) {
            return kColourMarksArea;
        }
    }
    for (int c = 0; c < kMaxColumns; ++c) {
        const Column& column = m_columns[static_cast<size_t>(c)];
        if (!column.hidden && x >= ColumnX(c) && x < ColumnX(c) + column.width) {
            return c;
        }
    }
    return -1;
}

void TextTable::ShowToolTipAt(const wxPoint& point) {
    const wxString tip = ToolTipAt(point);
    // Moving within one area leaves the tooltip alone; it is set again only when its text changes.
    if (tip == m_shownTip) {
        return;
    }
    m_shownTip = tip;
    if (tip.empty()) {
        UnsetToolTip();
    } else {
        SetToolTip(tip);
    }
}

void TextTable::OnButtonMouse(wxMouseEvent& event) {
    HandleMouse(event);
}

// The rectangle is in the table's coordinates, while the copy lands at the origin of dc. That
// suits a child window that paints the piece of picture beneath itself.
void TextTable::DrawBackgroundUnder(wxDC& dc, const wxRect& rect) const {
    if (!m_background.IsOk()) {
        return;
    }
    wxMemoryDC source;
    // Selecting as a source only reads the bitmap, which is what allows this in a const method.
    source.SelectObjectAsSource(m_background);
    dc.Blit(0, 0, rect.width, rect.height, &source, rect.x, rect.y);
}

void TextTable::HandleMouse(wxMouseEvent& event) {
    m_buttons.HandleMouse(event);
    if (event.Moving() || event.Entering()) {
        ShowToolTipAt(event.GetPosition());
    }
    // The second press of a quick pair arrives as a double click instead of a left down, so both
    // must count, or fast clicks on different rows would be lost.
    if (event.LeftDown() || event.LeftDClick()) {
        PressAt(event.GetPosition());
    }
}

void TextTable::PressAt(const wxPoint& point) {
    // While the buttons show, the full height of the strip is excluded, so a press between them
    // selects nothing. Once they are hidden, the strip belongs to the rows again.
    const bool inScrollStrip = m_up != nullptr && m_up->IsShown() &&
                               point.x >= GetClientSize().x - TableLayout::kScrollStrip;
    if (inScrollStrip) {
        return;
    }
    const int row = m_layout.RowAt(point.y);
    if (row >= 0) {
        // The selection is stored before the owner is called, so the owner already sees the new
        // state. Pressing the selected row again notifies once more, whereas a press on empty
        // space notifies only if a row was selected.
        m_selected = row;
        Refresh(false);
        if (m_owner != nullptr) {
            m_owner->OnTableSelection(*this, row);
        }
        return;
    }
    if (m_selected != -1) {
        m_selected = -1;
        Refresh(false);
        if (m_owner != nullptr) {
            m_owner->OnTableSelection(*this, -1);
        }
    }
}

void TextTable::DrawHighscoreExtras(wxDC& dc, int row, int y) const {
    const Column& scores = m_columns[kScoreColumn];
    const int x = ColumnX(kScoreColumn);
    const wxString scoreText = RowText(row, kScoreColumn);
    // Render has already drawn the whole score; its first two characters are painted over at the
    // same spot in the weakest colour's shade. The selected row keeps its single colour.
    if (row != m_selected && scoreText.length() >= 2) {
        long weakest = 0;
        RowText(row, kWeakestColumn).ToLong(&weakest);
        const Rgb shade = ColourShade(static_cast<int>(weakest));
        dc.SetTextForeground(wxColour(static_cast<unsigned char>(shade.red),
                                      static_cast<unsigned char>(shade.green),
                                      static_cast<unsigned char>(shade.blue)));
        dc.DrawText(scoreText.Left(2), x, y);
    }
    // Each of the six colours shows in its own place: a completed colour by its ornament,
    // the others by a chip of the colour's shade. The weakest colour is underlined.
    long weakest = -1;
    // The default of -1 matches no place, so a row with an empty cell here gets no underline,
    // while the score text above falls back to index 0.
    RowText(row, kWeakestColumn).ToLong(&weakest);
    const wxString marks = RowText(row, kMarksColumn);
    // Marks of "010011" count as completed at places 1, 4 and 5 and leave chips at 0, 2 and 3.
    // Place 4 starts 80 pixels right of the score column's end, and a shorter text draws fewer
    // places.
    for (int n = 0; n < 6 && static_cast<size_t>(n) < marks.length(); ++n) {
        const int left = x + scores.width + kOrnamentGap + kOrnamentStep * n;
        const int bottom = (n + 1) * kOrnamentHeight;
        // The picture may be missing or too small, and a sub-bitmap must lie inside it: place 2
        // needs a height of 66. Otherwise even a completed colour gets a chip.
        const bool ornament = marks[static_cast<size_t>(n)] != '0' && m_ornaments.IsOk() &&
                              m_ornaments.GetWidth() >= kOrnamentWidth &&
                              m_ornaments.GetHeight() >= bottom;
        if (ornament) {
            const wxBitmap icon = m_ornaments.GetSubBitmap(
                wxRect(0, n * kOrnamentHeight, kOrnamentWidth, kOrnamentHeight));
            dc.DrawBitmap(icon, left, y, true);
        } else {
            const Rgb shade = ColourShade(n);
            const wxColour fill(static_cast<unsigned char>(shade.red),
                                static_cast<unsigned char>(shade.green),
                                static_cast<unsigned char>(shade.blue));
            dc.SetPen(wxPen(fill.ChangeLightness(60)));
            dc.SetBrush(wxBrush(fill));
            dc.DrawRoundedRectangle(left + kChipInset, y + kChipTop, kChipSize, kChipSize, 3);
        }
        if (n == weakest) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(left + 2, y + kUnderlineTop, kOrnamentWidth - 4, 2);
        }
    }
}

void TextTable::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

void TextTable::Render(wxDC& dc) const {
    const wxSize size = GetClientSize();
    if (m_background.IsOk()) {
        dc.DrawBitmap(m_background, 0, 0, false);
    } else {
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
    dc.SetFont(TableFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (!m_header.empty()) {
        dc.SetTextForeground(kHeaderColour);
        for (int c = 0; c < kMaxColumns && static_cast<size_t>(c) < m_header.size(); ++c) {
            if (!m_columns[static_cast<size_t>(c)].hidden) {
                dc.DrawText(m_header[static_cast<size_t>(c)], ColumnX(c), 0);
            }
        }
    }
    const int top = m_layout.DataTop();
    // The header is drawn before the clip is set and does not scroll; rows pushed up are cut off
    // beneath it. The maximum keeps the clip height from going negative in a very low window.
    wxDCClipper clip(dc, wxRect(0, top, size.x, std::max(0, size.y - top)));
    const int rows = RowCount();
    for (int row = 0; row < rows; ++row) {
        const int y = m_layout.RowTop(row);
        // With a header and an offset of 30, row 0 ends at 13, above the top at 23, and is
        // skipped; row 1 spans 13 to 33 and is drawn clipped.
        if (y + TableLayout::kRowHeight <= top || y >= size.y) {
            continue;
        }
        const wxColour colour = row == m_selected ? kSelectedColour : kTextColour;
        for (int c = 0; c < kMaxColumns; ++c) {
            const Column& column = m_columns[static_cast<size_t>(c)];
            if (column.hidden || static_cast<size_t>(row) >= column.cells.size()) {
                continue;
            }
            // DrawHighscoreExtras leaves its own text colour behind, so the row's colour must be
            // set again.
            dc.SetTextForeground(colour);
            dc.DrawText(column.cells[static_cast<size_t>(row)], ColumnX(c), y);
        }
        if (m_style.highscores) {
            DrawHighscoreExtras(dc, row, y);
        }
    }
}

void TextTable::OnMouse(wxMouseEvent& event) {
    HandleMouse(event);
    // Skipping lets the toolkit's own mouse handling run as well.
    event.Skip();
}

void TextTable::OnWheel(wxMouseEvent& event) {
    // Each wheel event moves one step, however large its rotation; at the end of the travel
    // nothing happens.
    if (event.GetWheelRotation() > 0) {
        ScrollUp();
    } else if (event.GetWheelRotation() < 0) {
        ScrollDown();
    }
}

}  // namespace hexalume
