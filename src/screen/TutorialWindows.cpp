#include "screen/TutorialWindows.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/window.h>

#include "dialogs/ButtonSet.h"
#include "dialogs/ButtonWindow.h"
#include "dialogs/ImageProvider.h"
#include "rules/Board.h"
#include "rules/Match.h"

namespace hexalume {

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The scripted computer move lays its token on these two fields.
constexpr int kComputerFieldA = 36;
constexpr int kComputerFieldB = 50;
constexpr int kComputerSeat = 1;

}  // namespace

TutorialWindows::TutorialWindows(wxWindow& screen, ButtonSet& buttons)
    : m_screen(screen), m_buttons(buttons) {}

TutorialWindows::~TutorialWindows() {
    // The screen destroys its children itself; only the handler forgets them.
    if (m_back != nullptr) {
        m_buttons.Remove(m_back);
    }
    if (m_next != nullptr) {
        m_buttons.Remove(m_next);
    }
}

void TutorialWindows::ShowTutorialWindows(int step) {
    if (m_back == nullptr) {
        m_back = m_buttons.Add(
            new ButtonWindow(&m_screen, kBackRect.GetPosition(), kBackRect.GetSize(), "small_back"),
            [this] {
                if (m_match != nullptr) {
                    m_match->PreviousTutorialStep();
                }
            });
        m_next = m_buttons.Add(
            new ButtonWindow(&m_screen, kNextRect.GetPosition(), kNextRect.GetSize(), "small_next"),
            [this] {
                if (m_match != nullptr) {
                    m_match->NextTutorialStep();
                }
            });
    } else {
        // A tutorial started again while the old one's buttons were hidden for a
        // move: the new one starts with both in view.
        for (ButtonWindow* button : {m_back, m_next}) {
            button->Show();
            button->SetNormal();
        }
    }
    LoadPage(step);
    UpdateButtons();
}

void TutorialWindows::HideTutorialWindows() {
    DestroyButtons();
    LoadPage(0);
}

void TutorialWindows::ShowTutorialPage(int step) {
    LoadPage(step);
}

void TutorialWindows::HideTutorialButtons() {
    for (ButtonWindow* button : {m_back, m_next}) {
        if (button != nullptr) {
            button->SetDisabled();
            button->Hide();
        }
    }
}

void TutorialWindows::DestroyButtons() {
    for (ButtonWindow** button : {&m_back, &m_next}) {
        if (*button != nullptr) {
            m_buttons.Remove(*button);
            (*button)->Destroy();
            *button = nullptr;
        }
    }
}

wxRect TutorialWindows::PageRect() const {
    if (!m_page.IsOk()) {
        return wxRect();
    }
    return wxRect(kScreenWidth - m_page.GetWidth(), kScreenHeight - m_page.GetHeight(),
                  m_page.GetWidth(), m_page.GetHeight());
}

bool TutorialWindows::LoadPage(int step) {
    const wxRect before = PageRect();
    m_page = wxNullBitmap;
    m_pageNumber = 0;
    if (step == 0) {
        // The tutorial is over: the whole screen without a page.
        m_screen.Refresh(false);
        for (wxWindow* child : m_screen.GetChildren()) {
            child->Refresh(false);
        }
        return true;
    }
    // Pages are read when shown, not kept: there are many and each is large.
    const wxString path = ImageProvider::Get().PathOf(ImageFolder::Tutorial,
                                                      wxString::Format("tutorial_%i.png", step));
    wxImage image;
    if (wxFileName::FileExists(path)) {
        wxLogNull quiet;
        image.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    if (image.IsOk()) {
        m_page = wxBitmap(image);
        m_pageNumber = step;
    }
    // The buttons' rows stay as they are; whatever the old page covered is repainted
    // too, in case the pages differ in size.
    wxRect changed = PageRect();
    changed = changed.IsEmpty() ? before : before.IsEmpty() ? changed : changed.Union(before);
    changed.SetBottom(std::min(changed.GetBottom(), kScreenHeight - kButtonRows - 1));
    if (!changed.IsEmpty()) {
        m_screen.RefreshRect(changed, false);
    }
    return m_page.IsOk();
}

void TutorialWindows::DrawPage(wxDC& dc, const wxPoint& origin) const {
    if (m_page.IsOk()) {
        dc.DrawBitmap(m_page, origin + PageRect().GetPosition(), true);
    }
}

void TutorialWindows::DrawButtonFaces(wxDC& dc) const {
    for (const ButtonWindow* button : {m_back, m_next}) {
        if (button != nullptr && button->IsShown()) {
            button->DrawFace(dc, button->GetPosition());
        }
    }
}

bool TutorialWindows::NextWaitsForComputer() const {
    // The page of the computer's first move stays until the move is on the board
    // (it waits for the counting of the learner's move to end first).
    if (m_match == nullptr || m_match->TutorialFreePlay() ||
        m_match->TutorialStep() != kComputerMoveStep || m_match->CurrentSeat() != kComputerSeat) {
        return false;
    }
    const Board& board = m_match->GetBoard();
    return board.StateAt(kComputerFieldA) == FieldState::Free &&
           board.StateAt(kComputerFieldB) == FieldState::Free;
}

void TutorialWindows::UpdateButtons() {
    if (m_back == nullptr || m_next == nullptr || m_match == nullptr || !m_match->IsTutorial()) {
        return;
    }
    const int step = m_match->TutorialStep();
    // From the step after the learner's first move on, the buttons are back, even
    // when that step passed without a paint.
    for (ButtonWindow* button : {m_back, m_next}) {
        if (step >= kReturnStep && (!button->IsShown() || step == kReturnStep)) {
            button->Show();
            if (!button->IsButtonEnabled()) {
                button->SetNormal();
            }
        }
    }
    const auto settle = [](ButtonWindow* button, bool disabled) {
        if (disabled) {
            button->SetDisabled();
        } else if (button->IsShown() && !button->IsButtonEnabled()) {
            button->SetNormal();
        }
    };
    settle(m_back, step <= kFirstStep);
    settle(m_next, step >= kLastStep || NextWaitsForComputer());
}

}  // namespace hexalume
