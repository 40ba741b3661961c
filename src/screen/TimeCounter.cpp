#include "screen/TimeCounter.h"

#include <wx/dc.h>
#include <wx/font.h>

namespace hexalume {

CounterUrgency UrgencyOf(int seconds) {
    if (seconds <= 0) {
        return {wxColour(150, 50, 45), wxColour()};
    }
    if (seconds % 2 == 0) {
        return {wxColour(255, 70, 55), wxColour(255, 60, 45)};
    }
    return {wxColour(235, 45, 35), wxColour()};
}

int FitCounterFont(wxDC& dc, const wxString& text, int maxWidth) {
    int points = kCounterTimeLargestPoints;
    wxFont font(wxFontInfo(points).Bold());
    dc.SetFont(font);
    while (dc.GetTextExtent(text).GetWidth() > maxWidth && points > kCounterTimeSmallestPoints) {
        --points;
        font.SetPointSize(points);
        dc.SetFont(font);
    }
    return points;
}

}  // namespace hexalume
