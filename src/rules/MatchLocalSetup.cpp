/*
 * Moves the local setup in and out of a match and lends it to borrowers for a while. The first
 * BorrowSetup saves the whole match in m_keptMatch, and the last ReturnSetup either lets that
 * match go on or deals a new one from its setup. m_setupBorrowers holds one bit per borrower.
 */
#include <string>

#include "rules/Match.h"
#include "rules/SavedGame.h"

namespace hexalume {

void Match::SetHideRacks(bool on) {
    m_hideRacks = on;
    // The kept record must follow, or ReturnSetup would see a difference and bring the old value
    // back.
    if (m_keptMatch) {
        m_keptMatch->hideRacks = on ? 1 : 0;
    }
}

void Match::SetComputerWaitsForClick(bool on) {
    m_computerWaitsForClick = on;
    if (m_keptMatch) {
        m_keptMatch->computerWaitsForClick = on ? 1 : 0;
    }
}

// Fills the same fields as CurrentSetup, since ReturnSetup compares the two results.
LocalSetup Match::SetupOf(const SavedGameRecord& record) {
    LocalSetup setup;
    for (const SavedSeat& seat : record.seats) {
        setup.seats.push_back({seat.kind, seat.name});
    }
    setup.mode = static_cast<MatchMode>(record.mode);
    setup.timeLimitLevel = record.timeLimitLevel;
    setup.hideRacks = record.hideRacks != 0;
    setup.computerWaitsForClick = record.computerWaitsForClick != 0;
    return setup;
}

LocalSetup Match::CurrentSetup() const {
    LocalSetup setup;
    for (const Seat& seat : m_seats) {
        setup.seats.push_back({seat.kind, seat.name});
    }
    setup.mode = m_mode;
    setup.timeLimitLevel = m_timeLimitLevel;
    setup.hideRacks = m_hideRacks;
    setup.computerWaitsForClick = m_computerWaitsForClick;
    return setup;
}

void Match::ApplyLocalSetup(const LocalSetup& setup) {
    RemoveAllSeats();
    m_mode = setup.mode;
    for (const LocalSetup::SeatSetup& seat : setup.seats) {
        if (!AddSeat()) {
            break;
        }
        const int index = SeatCount() - 1;
        SetSeatKind(index, seat.kind);
        SetSeatName(index, seat.name);
    }
    NormaliseMode();
    SetTimeLimit(SeatCount(), setup.timeLimitLevel);
    m_hideRacks = setup.hideRacks;
    m_computerWaitsForClick = setup.computerWaitsForClick;
    SetRacksCovered(false, false);
}

void Match::BorrowSetup(SetupBorrower borrower) {
    // Only the first borrower saves; a second one would overwrite the player's match with the
    // borrowed state.
    if (m_setupBorrowers == 0) {
        m_keptMatch.emplace();
        Save(*m_keptMatch);
        m_dealtWhileBorrowed = false;
    }
    m_setupBorrowers |= static_cast<std::uint8_t>(borrower);
}

// True only when a new match was dealt. With bits 1 and 2 set, returning 1 leaves 2 and changes
// nothing else; returning 2 then settles the kept match.
bool Match::ReturnSetup(SetupBorrower borrower) {
    const auto bit = static_cast<std::uint8_t>(borrower);
    if ((m_setupBorrowers & bit) == 0) {
        return false;
    }
    m_setupBorrowers &= static_cast<std::uint8_t>(~bit);
    if (m_setupBorrowers != 0 || !m_keptMatch) {
        return false;
    }
    const SavedGameRecord kept = std::move(*m_keptMatch);
    // Emptied before Load, which would otherwise write the record back into m_keptMatch.
    m_keptMatch.reset();
    if (!m_dealtWhileBorrowed) {
        // The match the player left is still the one in play and goes on; a
        // setup changed meanwhile (a lobby's time limit) takes it back to how
        // it stood, clocks included.
        if (CurrentSetup() == SetupOf(kept) || Load(kept, false)) {
            return false;
        }
    }
    ApplyLocalSetup(SetupOf(kept));
    NewMatch();
    return true;
}

LocalSetup Match::OwnSetup() const {
    return m_keptMatch ? SetupOf(*m_keptMatch) : CurrentSetup();
}

}  // namespace hexalume
