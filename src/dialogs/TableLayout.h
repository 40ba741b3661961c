#pragma once

#include <array>
#include <functional>
#include <string>

namespace hexalume {

struct HighscoreEntry;

// Rows, header and scrolling of a text table, in pixels of the table window.
class TableLayout {
  public:
    static constexpr int kRowHeight = 20;
    static constexpr int kScrollStep = 15;
    static constexpr int kHeaderGap = 3;
    // Width of the strip at the right edge that carries the scroll buttons.
    static constexpr int kScrollStrip = 15;

    explicit TableLayout(int height) : m_height(height) {}

    void SetHeaderShown(bool shown);
    void SetRowCount(int rows);
    int RowCount() const { return m_rows; }
    int Height() const { return m_height; }

    // Where the data rows start: below the header and its gap when it is shown.
    int DataTop() const { return m_header ? kRowHeight + kHeaderGap : 0; }
    // Top of `row` in the window at the current offset.
    int RowTop(int row) const { return DataTop() + row * kRowHeight - m_offset; }
    // The rows are taller than the table: scrolling is possible and its buttons show.
    bool Overflows() const { return ContentHeight() > m_height; }

    int Offset() const { return m_offset; }
    bool CanScrollUp() const { return m_offset > 0; }
    // Down stops once the last row is wholly visible.
    bool CanScrollDown() const { return ContentHeight() > m_offset + m_height; }
    bool ScrollUp();
    bool ScrollDown();
    void ResetOffset() { m_offset = 0; }

    // The data row under `y`, or -1 on the header or below the last row.
    int RowAt(int y) const;

  private:
    int ContentHeight() const { return DataTop() + m_rows * kRowHeight; }
    void ClampOffset();

    int m_height;
    int m_rows = 0;
    bool m_header = false;
    int m_offset = 0;
};

// The point size that lets `text` fit `width`: one point smaller at a time while it is
// wider and above 6 points. `measure` gives the text's width at a point size.
int FitFontPoints(int points, int width, const std::function<int(int points)>& measure);

// The five cells of a highscore row: rank "n.", name, score text, weakest colour index
// "0".."5" and the six completed marks "010011".
std::array<std::string, 5> HighscoreRowCells(const HighscoreEntry& entry, int rank);

struct Rgb {
    int red;
    int green;
    int blue;
};

// The normal shade of colour index 0..5 (colour value index + 3), as tokens are drawn
// without their pictures; index 0 for anything out of range.
Rgb ColourShade(int colourIndex);

}  // namespace hexalume
