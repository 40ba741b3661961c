#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include "rules/MatchListeners.h"

class wxDC;
class wxWindow;

namespace hexalume {

class ButtonSet;
class ButtonWindow;
class Match;

// The tutorial on the game screen: the page of the current step, drawn over the
// background in the lower right corner, and the two small buttons that page
// forward and back. The buttons exist only while the tutorial is on. The match
// reaches this through its tutorial listener; the game screen draws the page and
// lets the buttons settle their states whenever it paints or idles.
class TutorialWindows : public TutorialListener {
  public:
    static inline const wxRect kBackRect{770, 708, 96, 40};
    static inline const wxRect kNextRect{903, 708, 96, 40};
    // The page's bottom rows hold the buttons and are not repainted on a page change.
    static constexpr int kButtonRows = 63;
    static constexpr int kFirstStep = 2;
    static constexpr int kLastStep = 43;
    static constexpr int kReturnStep = 10;
    static constexpr int kComputerMoveStep = 28;

    // `screen` is the game screen (1024 x 768) that owns the buttons and runs
    // `buttons` as its button handler.
    TutorialWindows(wxWindow& screen, ButtonSet& buttons);
    ~TutorialWindows() override;
    TutorialWindows(const TutorialWindows&) = delete;
    TutorialWindows& operator=(const TutorialWindows&) = delete;

    // The match whose steps the buttons move; not owned, nullptr detaches.
    void SetMatch(Match* match) { m_match = match; }

    // TutorialListener
    void ShowTutorialWindows(int step) override;
    void HideTutorialWindows() override;
    void ShowTutorialPage(int step) override;
    void HideTutorialButtons() override;

    // The page shown now (0 none) and where it lies on the screen.
    int PageNumber() const { return m_pageNumber; }
    const wxBitmap& Page() const { return m_page; }
    wxRect PageRect() const;

    // Draws the page with its transparency over what `dc` holds; `origin` is where
    // the screen's (0, 0) lies in `dc`. Nothing without a page.
    void DrawPage(wxDC& dc, const wxPoint& origin) const;
    // The faces of the shown buttons, for a picture of the whole screen.
    void DrawButtonFaces(wxDC& dc) const;

    // The buttons' states for the current step: "small_back" disabled on the first
    // page, "small_next" on the last and while the computer's scripted move is still
    // to come; both shown again on the step after the learner's first move.
    void UpdateButtons();

    ButtonWindow* BackButton() const { return m_back; }
    ButtonWindow* NextButton() const { return m_next; }

  private:
    bool LoadPage(int step);
    void DestroyButtons();
    bool NextWaitsForComputer() const;

    wxWindow& m_screen;
    ButtonSet& m_buttons;
    Match* m_match = nullptr;
    ButtonWindow* m_back = nullptr;
    ButtonWindow* m_next = nullptr;
    wxBitmap m_page;
    int m_pageNumber = 0;
};

}  // namespace hexalume
