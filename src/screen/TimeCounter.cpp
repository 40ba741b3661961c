#include "screen/TimeCounter.h"

#include <wx/dc.h>
#include <wx/font.h>

namespace hexalume {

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
