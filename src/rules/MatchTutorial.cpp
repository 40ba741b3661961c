/*
 * Drives the tutorial: a two-seat match with a prepared deal and a script of numbered steps.
 * StartTutorial borrows the match setup and LeaveTutorial returns it. NextTutorialStep advances
 * the page and, the first time a step is left, lets TutorialStepLeft change racks, highlights and
 * permissions. CanPlaceInTutorial reads the current step and those permissions to decide which
 * placements the ordinary move code accepts.
 */
#include <string>

#include "rules/Match.h"
#include "rules/Names.h"
#include "rules/PlayerProfile.h"

namespace hexalume {
namespace {

constexpr int kFirstTutorialStep = 2;
constexpr int kLastTutorialStep = 43;
// Up to this step the script controls racks and computer; from 38 on the usual turn handling takes
// over.
constexpr int kLastScriptedStep = 37;
constexpr int kComputerMoveStep = 28;

// The placement the learner is asked for at step 9: fields 54 and 55, in
// either orientation.
bool IsTutorialPlacement(int field, int direction) {
    return (field == 55 && direction == Direction::Left) ||
           (field == 54 && direction == Direction::Right);
}

}  // namespace

// Free play ends the script at once, even if the learner pages back to an earlier step.
bool Match::InScriptedTutorial() const {
    return m_tutorial && !m_tutorialFreePlay && m_tutorialStep <= kLastScriptedStep;
}

void Match::StartTutorial(const std::string& learnerName) {
    // Taken before anything is altered, as the lines below replace time limit, rack covering, mode
    // and seats.
    BorrowSetup(SetupBorrower::Tutorial);
    SetTimeLimit(SeatCount(), 0);
    m_hideRacks = false;
    SetRacksCovered(false, false);
    m_computerWaitsForClick = false;

    m_tutorialStep = kFirstTutorialStep;
    m_tutorialFurthestStep = kFirstTutorialStep;
    m_tutorialFreePlay = false;
    m_tutorialBoardPlay = false;
    // Comes after the steps are reset, because it opens the windows at m_tutorialStep.
    SetTutorial(true);

    RemoveAllSeats();
    m_mode = MatchMode::Normal;
    AddSeat();
    SetSeatKind(0, 0);
    AddSeat();
    SetSeatKind(1, 1);
    SetSeatName(0, CutName(learnerName, kUserNameBufferSize - 1));
    SetSeatName(1, "Computer 1");
    if (m_screen) {
        m_screen->HighlightPlayerPanel(-1);
    }
}

// The flag changes even without a view; the view only follows it.
void Match::SetTutorial(bool on) {
    m_tutorial = on;
    if (!m_tutorialView) {
        return;
    }
    if (on) {
        m_tutorialView->ShowTutorialWindows(m_tutorialStep);
    } else {
        m_tutorialView->HideTutorialWindows();
    }
}

// False when no tutorial is running, so a second call does not return the setup twice.
bool Match::LeaveTutorial() {
    if (!m_tutorial) {
        return false;
    }
    SetTutorial(false);
    return ReturnSetup(SetupBorrower::Tutorial);
}

// The learner's slot 1 gets (4,4) and the computer's slot 0 (3,3), neither
// from the bag; no other slot of the learner may hold (4,4).
void Match::DealTutorial() {
    const Token learnerDouble{4, 4};
    const Token computerDouble{3, 3};
    Rack& learner = m_seats[0].rack;
    for (int slot = 0; slot < learner.Capacity(); ++slot) {
        // Every token of the bag is tried at most once before giving up.
        for (int tries = m_bag.Size(); tries > 0 && !m_bag.IsEmpty(); --tries) {
            const Token drawn = m_bag.Draw(*m_random);
            // Slot 1 also draws but puts the token back and takes the prepared (4,4) instead. Any
            // other slot that draws (4,4) returns it and draws again, and stays as it was if the
            // tries run out.
            if (slot == 1 || drawn == learnerDouble) {
                m_bag.Return(drawn);
                if (m_observer) {
                    m_observer->OnTokenReturned(drawn);
                }
                if (slot != 1) {
                    continue;
                }
                learner.SetSlot(slot, learnerDouble);
            } else {
                learner.SetSlot(slot, drawn);
            }
            if (m_observer) {
                m_observer->OnTokenDrawn(0, slot, learner.SlotAt(slot));
            }
            break;
        }
    }
    m_seats[1].rack.SetSlot(0, computerDouble);
    if (m_observer) {
        m_observer->OnTokenDrawn(1, 0, computerDouble);
    }
    for (int slot = 1; slot < m_seats[1].rack.Capacity(); ++slot) {
        DrawInto(1, slot);
    }
}

// Steps 7 and 8 refuse every placement and step 9 accepts one pair of fields. Elsewhere it depends
// on whether step 9 has been left once; the board's own rules still apply on top.
bool Match::CanPlaceInTutorial(int field, int direction) const {
    if (m_tutorialFreePlay) {
        return true;
    }
    if (m_tutorialStep == 7 || m_tutorialStep == 8) {
        return false;
    }
    if (m_tutorialStep == 9) {
        return IsTutorialPlacement(field, direction);
    }
    return m_tutorialBoardPlay;
}

// Plays slot 0, which DealTutorial filled with (3,3), from field 36 towards field 50.
void Match::ComputerTutorialMove() {
    constexpr int kField = 36;
    const int direction = Board::DirectionTo(kField, 50);
    if (SelectRackSlot(0) && CanPlaceToken(kField, direction)) {
        PlaceToken(kField, direction);
    }
}

// Effects of a step run only on the first pass. At step 9 with 9 as the furthest, the furthest
// becomes 10, page 10 is shown and TutorialStepLeft(9) runs. After paging back to 8, going forward
// merely turns pages until step 10 is reached again.
void Match::NextTutorialStep() {
    if (!m_tutorial || m_tutorialStep >= kLastTutorialStep) {
        return;
    }
    if (m_tutorialStep < m_tutorialFurthestStep || m_tutorialFreePlay) {
        ++m_tutorialStep;
        if (m_tutorialView) {
            m_tutorialView->ShowTutorialPage(m_tutorialStep);
        }
        return;
    }
    ++m_tutorialFurthestStep;
    if (m_tutorialView) {
        // The page is shown before the step's effects, so buttons hidden by TutorialStepLeft are
        // those of the new page.
        m_tutorialView->ShowTutorialPage(m_tutorialStep + 1);
    }
    const int left = m_tutorialStep++;
    TutorialStepLeft(left);
}

// Cases name the step just left, so each effect prepares the one after it: leaving 5 opens the
// learner's rack for step 6, and leaving 6 closes it again.
void Match::TutorialStepLeft(int step) {
    const auto highlight = [this](int kind) {
        if (m_boardView) {
            m_boardView->StartHighlight(kind, true);
        }
    };
    const auto stopHighlight = [this] {
        if (m_boardView) {
            m_boardView->StopHighlight();
        }
    };
    const auto learnerRack = [this](bool accepting) {
        if (m_screen) {
            m_screen->EnableRack(0, accepting);
        }
    };
    const auto hideButtons = [this] {
        if (m_tutorialView) {
            m_tutorialView->HideTutorialButtons();
        }
    };
    switch (step) {
        case 5:
            learnerRack(true);
            hideButtons();
            break;
        case 6:
            learnerRack(false);
            break;
        case 7:
            highlight(3);
            hideButtons();
            break;
        case 8:
            hideButtons();
            break;
        case 9:
            // Stays set for the rest of the tutorial, so later steps accept ordinary placements.
            m_tutorialBoardPlay = true;
            stopHighlight();
            break;
        case 13:
            highlight(4);
            break;
        case 14:
        case 21:
        case 29:
        case 32:
            stopHighlight();
            break;
        case 19:
            highlight(2);
            break;
        case kComputerMoveStep:
            highlight(1);
            break;
        case 30:
            highlight(5);
            break;
        case 31:
            stopHighlight();
            highlight(6);
            break;
        case 42:
            // Lifts the step restrictions on reaching the last step, 43.
            m_tutorialFreePlay = true;
            learnerRack(true);
            break;
        default:
            break;
    }
}

// Goes back one page, but not below step 2. The furthest step and the permissions already granted
// stay as they are.
void Match::PreviousTutorialStep() {
    if (!m_tutorial) {
        return;
    }
    if (m_boardView) {
        m_boardView->StopHighlight();
    }
    if (m_tutorialStep > kFirstTutorialStep) {
        --m_tutorialStep;
    }
    // Highlight 3 was started on leaving step 7 and belongs to step 8, so it is put back after the
    // general stop above.
    if (m_tutorialStep == 8 && m_boardView) {
        m_boardView->StartHighlight(3, true);
    }
    if (m_tutorialView) {
        m_tutorialView->ShowTutorialPage(m_tutorialStep);
    }
}

}  // namespace hexalume
