#pragma once

#include <array>
#include <vector>

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/window.h>

#include "dialogs/ButtonSet.h"
#include "dialogs/ButtonWindow.h"
#include "dialogs/TableLayout.h"

namespace hexalume {

class TextTable;

// Told when a press selects a row, or clears a selection (row -1).
class TextTableOwner {
  public:
    virtual ~TextTableOwner() = default;
    virtual void OnTableSelection(TextTable& table, int row) = 0;
};

// What a table draws beyond plain text.
struct TextTableStyle {
    // "scrollbar_up" / "scrollbar_down" at the right edge while the rows do not fit.
    bool scrollButtons = false;
    // The column whose first row decides the font size (-1: the font stays as it is).
    int fitColumn = -1;
    // Column 2 holds score texts: the lowest score in the weakest colour (column 3) and
    // the completed-colour ornaments (column 4) behind it.
    bool highscores = false;
};

// A scrollable list of rows of up to five columns over a background, with an optional
// header row, selection by click and scrolling in steps of 15 pixels.
class TextTable : public wxWindow, public ButtonOwner, public PaintedBackground {
  public:
    static constexpr int kMaxColumns = 5;
    static constexpr int kDefaultColumnWidth = 80;
    static constexpr int kFontPoints = 14;
    static const wxColour kTextColour;
    static const wxColour kSelectedColour;
    static const wxColour kHeaderColour;
    // The area of the colour marks a highscore table draws behind its scores; the areas
    // 0..kMaxColumns - 1 are the columns.
    static constexpr int kColourMarksArea = kMaxColumns;

    // The background is the parent's picture under the table when the parent paints one.
    TextTable(wxWindow* parent, const wxPoint& position, const wxSize& size,
              const wxString& windowName, TextTableOwner* owner,
              const TextTableStyle& style = TextTableStyle());

    // Columns emptied, no selection, scroll buttons hidden.
    void Clear();
    // Appends a cell to a column 0..LastColumn(); false (ignored) for any other column.
    bool AddCell(int column, const wxString& text);
    void SetColumnWidth(int column, int width);
    void SetColumnHidden(int column, bool hidden);
    // Cells are accepted up to this column (1 until set).
    void SetLastColumn(int column);
    int LastColumn() const { return m_lastColumn; }
    void SetHeader(const std::vector<wxString>& titles);
    void SetBackground(const wxBitmap& background);
    // What an area shows, as the tooltip while the pointer is over it (empty: none).
    void SetAreaToolTip(int area, const wxString& tip);
    // The tooltip of the area under `point` (table pixels); empty where none is set.
    wxString ToolTipAt(const wxPoint& point) const;

    int RowCount() const;
    wxString RowText(int row, int column = 0) const;
    int Selection() const { return m_selected; }
    void SelectNone();
    int FontPoints() const { return m_fontPoints; }
    const TableLayout& Layout() const { return m_layout; }

    bool ScrollUp();
    bool ScrollDown();
    ButtonWindow* UpButton() const { return m_up; }
    ButtonWindow* DownButton() const { return m_down; }

    // Draws the table as it is painted (background, header, rows) at (0, 0) of `dc`.
    void Render(wxDC& dc) const;

    void OnButtonMouse(wxMouseEvent& event) override;
    void DrawBackgroundUnder(wxDC& dc, const wxRect& rect) const override;

  private:
    struct Column {
        std::vector<wxString> cells;
        int width = kDefaultColumnWidth;
        bool hidden = false;
    };

    void Changed();
    void UpdateScrollButtons();
    void FitFont();
    int ColumnX(int column) const;
    // The column or colour marks area under table x, -1 for none.
    int AreaAt(int x) const;
    void ShowToolTipAt(const wxPoint& point);
    wxFont TableFont() const;
    void DrawHighscoreExtras(wxDC& dc, int row, int y) const;
    void HandleMouse(wxMouseEvent& event);
    void PressAt(const wxPoint& point);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);

    TextTableOwner* m_owner;
    TextTableStyle m_style;
    std::array<Column, kMaxColumns> m_columns;
    int m_lastColumn = 1;
    std::vector<wxString> m_header;
    std::array<wxString, kMaxColumns + 1> m_areaTips;
    wxString m_shownTip;
    TableLayout m_layout;
    int m_selected = -1;
    int m_fontPoints = kFontPoints;
    wxBitmap m_background;
    wxBitmap m_ornaments;
    ButtonSet m_buttons;
    ButtonWindow* m_up = nullptr;
    ButtonWindow* m_down = nullptr;
};

}  // namespace hexalume
