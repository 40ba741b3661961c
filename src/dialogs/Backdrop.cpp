/*
 * Greys out pixels for a dialog backdrop and tracks how far a text has scrolled through its
 * viewport.
 */
#include "dialogs/Backdrop.h"

#include <algorithm>

namespace hexalume {

void DarkenToGrey(unsigned char* rgb, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i) {
        unsigned char* pixel = rgb + i * 3;
        const int mean = (pixel[0] + pixel[1] + pixel[2]) / 3;
        // (200, 100, 60) has the mean 120 and becomes 70; a mean of 30 would give -20 and is held
        // at 0.
        const auto grey = static_cast<unsigned char>(std::max(0, mean - 50));
        pixel[0] = grey;
        pixel[1] = grey;
        pixel[2] = grey;
    }
}

ScrollingText::ScrollingText(int textHeight, int maxViewportHeight)
    : m_textHeight(std::max(0, textHeight)),
      m_viewportHeight(std::max(0, std::min(m_textHeight, maxViewportHeight))) {}

bool ScrollingText::Step() {
    // Text that fits its viewport is at the end from the start.
    if (AtEnd()) {
        return false;
    }
    ++m_offset;
    if (m_offset + m_viewportHeight >= m_textHeight) {
        m_offset = m_textHeight - m_viewportHeight;
        return false;
    }
    return true;
}

}  // namespace hexalume
