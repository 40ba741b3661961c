#pragma once

#include <cstddef>

namespace hexalume {

// Turns packed RGB pixels into the dark grey of a dialog backdrop, in place:
// g = max(0, (red + green + blue) / 3 - 50), stored as (g, g, g).
void DarkenToGrey(unsigned char* rgb, std::size_t pixelCount);

// Scroll position of a text image moving up through a viewport one row per step; it stops
// at the text's last row and never wraps around.
class ScrollingText {
  public:
    ScrollingText(int textHeight, int maxViewportHeight);

    int ViewportHeight() const { return m_viewportHeight; }
    int Offset() const { return m_offset; }
    bool AtEnd() const { return m_offset + m_viewportHeight >= m_textHeight; }
    // Moves one row on; returns false once the end is reached (the timer then stops).
    bool Step();

  private:
    int m_textHeight;
    int m_viewportHeight;
    int m_offset = 0;
};

}  // namespace hexalume
