#pragma once

#include <string>

class wxDC;
class wxString;

namespace hexalume {

// "mm:ss" of a seat's remaining seconds, each part at least two digits (187 -> "03:07");
// a negative count shows as "00:00".
inline std::string FormatRemainingTime(int seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    std::string text;
    auto twoDigits = [&text](int value) {
        if (value < 10) {
            text.push_back('0');
        }
        text.append(std::to_string(value));
    };
    twoDigits(seconds / 60);
    text.push_back(':');
    twoDigits(seconds % 60);
    return text;
}

// Time-counter text sizes, in points.
inline constexpr int kCounterLabelPoints = 14;
inline constexpr int kCounterTimeLargestPoints = 18;
inline constexpr int kCounterTimeSmallestPoints = 8;

// The bold point size the label is drawn in: 14, made one point smaller while it is
// wider than `maxWidth` and the size is above 8. Leaves `dc` with that font.
int FitCounterLabel(wxDC& dc, const wxString& label, int maxWidth);

// The bold point size the time text is drawn in: 18, made one point smaller while the
// text is wider than `maxWidth` and the size is above 8. Leaves `dc` with that font.
int FitCounterFont(wxDC& dc, const wxString& text, int maxWidth);

}  // namespace hexalume
