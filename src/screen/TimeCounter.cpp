/*
 * Finds the largest bold point size at which a text fits a given width, stepping down from a
 * separate start for labels and times, and leaves the DC set to that font.
 */
#include "screen/TimeCounter.h"

#include <wx/dc.h>
#include <wx/font.h>

namespace hexalume {

namespace {

int FitBold(wxDC& dc, const wxString& text, int maxWidth, int largest) {
    int points = largest;
    wxFont font(wxFontInfo(points).Bold());
    dc.SetFont(font);
    // Both callers share this floor; a text still too wide there keeps it.
    while (dc.GetTextExtent(text).GetWidth() > maxWidth && points > kCounterTimeSmallestPoints) {
        --points;
        font.SetPointSize(points);
        dc.SetFont(font);
    }
    return points;
}

}  // namespace

int FitCounterLabel(wxDC& dc, const wxString& label, int maxWidth) {
    return FitBold(dc, label, maxWidth, kCounterLabelPoints);
}

int FitCounterFont(wxDC& dc, const wxString& text, int maxWidth) {
    return FitBold(dc, text, maxWidth, kCounterTimeLargestPoints);
}

}  // namespace hexalume
