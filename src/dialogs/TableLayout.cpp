/*
 * Keeps a table's scroll offset in step with its content, finds the row under a pixel and prepares
 * highscore values for display. A change of header or row count goes through ClampOffset. ScrollUp
 * and ScrollDown test their own limits and report whether the view moved.
 */
#include "dialogs/TableLayout.h"

#include <algorithm>
#include <cstdio>

#include "rules/Highscores.h"

namespace hexalume {

void TableLayout::SetHeaderShown(bool shown) {
    m_header = shown;
    ClampOffset();
}

void TableLayout::SetRowCount(int rows) {
    m_rows = std::max(0, rows);
    ClampOffset();
}

bool TableLayout::ScrollUp() {
    if (!CanScrollUp()) {
        return false;
    }
    m_offset = std::max(0, m_offset - kScrollStep);
    return true;
}

bool TableLayout::ScrollDown() {
    if (!CanScrollDown()) {
        return false;
    }
    // The last step may pass the end by less than one step, which matches the limit in
    // ClampOffset.
    m_offset += kScrollStep;
    return true;
}

int TableLayout::RowAt(int y) const {
    if (y < DataTop()) {
        return -1;
    }
    // With no header and an offset of 15, y = 10 gives 25 / 20, row 1.
    const int row = (y + m_offset - DataTop()) / kRowHeight;
    return row < m_rows ? row : -1;
}

// Fewer rows (a deleted file) must not leave the view scrolled past the end: the offset
// is at most the first whole step that shows the last row.
void TableLayout::ClampOffset() {
    const int hidden = ContentHeight() - m_height;
    // Six rows without a header in a height of 100 hide 20 pixels, rounded up to two steps, 30.
    const int maxOffset = hidden > 0 ? (hidden + kScrollStep - 1) / kScrollStep * kScrollStep : 0;
    m_offset = std::min(m_offset, maxOffset);
}

int FitFontPoints(int points, int width, const std::function<int(int)>& measure) {
    // A start size of 6 or less comes back unmeasured.
    while (points > 6 && measure(points) > width) {
        --points;
    }
    return points;
}

std::array<std::string, 5> HighscoreRowCells(const HighscoreEntry& entry, int rank) {
    const HighscoreRecord& record = entry.record;
    const int weakest = std::clamp(record.weakestColourCode - 100, 0, 5);
    std::string marks;
    for (const std::int32_t mark : record.completed) {
        marks += mark != 0 ? '1' : '0';
    }
    return {std::to_string(rank) + ".", record.name, entry.scoreText, std::to_string(weakest),
            marks};
}

Rgb ColourShade(int colourIndex) {
    static constexpr Rgb kShades[] = {{200, 0, 0},   {0, 200, 0},   {0, 0, 200},
                                      {224, 112, 0}, {220, 220, 0}, {200, 0, 200}};
    if (colourIndex < 0 || colourIndex >= 6) {
        colourIndex = 0;
    }
    return kShades[colourIndex];
}

}  // namespace hexalume
