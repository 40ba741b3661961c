/*
 * Copies a match into a SavedGameRecord and rebuilds it from one; undo and redo are built on that
 * pair. WriteUndoSnapshot files a record under m_undoCounter, while Undo and Redo pick a number
 * relative to that counter and reach Load through LoadSnapshot. The record carries the counter
 * too, so a load also moves the place in the undo sequence. Highscore records bypass all this and
 * are built straight from the seats.
 */
#include <string>
#include <vector>

#include "rules/Highscores.h"
#include "rules/Match.h"
#include "rules/MatchStorage.h"
#include "rules/SavedGame.h"
#include "rules/SavedGameCheck.h"

namespace hexalume {
namespace {

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

void Match::Save(SavedGameRecord& record) const {
    record.lastTurnEnd = static_cast<std::int32_t>(m_lastTurnEnd);
    record.mode = static_cast<std::int32_t>(m_mode);
    record.round = m_round;
    record.undoCounter = m_undoCounter;
    record.currentSeat = m_currentSeat;
    record.previousSeat = m_previousSeat;
    record.bag = m_bag.Tokens();
    const BoardBlock board = m_board.Export();
    // The shorter of the two lengths ends the copy; when the board exports fewer fields, the rest
    // of record.fields keeps what the caller passed in.
    for (std::size_t i = 0; i < record.fields.size() && i < board.fields.size(); ++i) {
        record.fields[i] = board.fields[i];
    }
    record.gridWidth = board.gridWidth;
    record.boardRadius = board.boardRadius;
    record.playingRadius = board.playingRadius;
    for (std::size_t i = 0; i < record.startFields.size() && i < board.startFields.size(); ++i) {
        record.startFields[i] = board.startFields[i];
    }
    record.timeLimitOn = m_timeLimitOn ? 1 : 0;
    record.timeLimitLevel = m_timeLimitLevel;
    // A reused record would otherwise keep its old seats in front of the new ones.
    record.seats.clear();
    for (int seat = 0; seat < SeatCount(); ++seat) {
        const Seat& each = m_seats[seat];
        SavedSeat saved;
        saved.name = each.name;
        saved.selectedSlot = each.rack.SelectedSlot();
        saved.slots = each.rack.Slots();
        saved.trackMaximum = each.track.Maximum();
        saved.scores = each.track.Scores();
        saved.completed = each.track.CompletedMarks();
        saved.kind = each.kind;
        saved.remainingTime = m_remainingTime[seat];
        record.seats.push_back(saved);
    }
    record.hideRacks = m_hideRacks ? 1 : 0;
    record.computerWaitsForClick = m_computerWaitsForClick ? 1 : 0;
    record.bonusCounter = m_bonusCounter;
}

bool Match::Load(const SavedGameRecord& record, bool undo) {
    // Checked before the first assignment, so a refused record leaves the running match as it was.
    if (!SavedGameFault(record).empty()) {
        return false;
    }
    // Taken before the seat loop overwrites m_remainingTime. An undo gives this one value to every
    // seat in place of the saved times: with 40 left here and 55 in the snapshot, the loop writes
    // 40.
    const int keptTime = m_remainingTime[0];

    m_lastTurnEnd = static_cast<TurnEnd>(record.lastTurnEnd);
    m_mode = static_cast<MatchMode>(record.mode);
    m_round = record.round;
    m_undoCounter = record.undoCounter;
    m_currentSeat = record.currentSeat;
    m_previousSeat = record.previousSeat;
    m_bag.Restore(record.bag);
    m_board.Restore(BoardBlock{
        std::vector<std::int32_t>(record.fields.begin(), record.fields.end()), record.gridWidth,
        record.boardRadius, record.playingRadius,
        std::vector<std::int32_t>(record.startFields.begin(), record.startFields.end())});
    if (m_boardView) {
        m_boardView->Redraw();
    }

    m_seats.clear();
    const int seats = static_cast<int>(record.seats.size());
    SetTimeLimit(seats, record.timeLimitLevel);
    for (int seat = 0; seat < seats; ++seat) {
        const SavedSeat& saved = record.seats[static_cast<std::size_t>(seat)];
        AddSeat();
        SetSeatName(seat, saved.name);
        Seat& each = m_seats[static_cast<std::size_t>(seat)];
        each.rack.Restore(saved.selectedSlot, saved.slots);
        each.track.Restore(saved.trackMaximum, saved.scores, saved.completed);
        each.kind = saved.kind;
        m_remainingTime[static_cast<std::size_t>(seat)] = undo ? keptTime : saved.remainingTime;
    }
    m_hideRacks = record.hideRacks != 0;
    m_computerWaitsForClick = record.computerWaitsForClick != 0;
    // An out-of-range counter does not refuse the record; it is replaced by 0.
    m_bonusCounter = InRange(record.bonusCounter, 0, kMaxBonusCounter) ? record.bonusCounter : 0;
    m_activationDue = false;

    // A record whose end condition holds is a finished match, whatever turn
    // end it names: nobody could end it otherwise. One that is finished
    // without it can only have ended by time.
    m_end = EndFromState(m_currentSeat);
    if (m_end.reason != MatchEndReason::None) {
        m_lastTurnEnd = TurnEnd::MatchOver;
    } else if (m_lastTurnEnd == TurnEnd::MatchOver) {
        m_end = {MatchEndReason::Time, -1};
    }
    // Has to follow the correction above, because the turn end it is given may just have become
    // MatchOver.
    EndTurn(m_lastTurnEnd);
    Deselect();
    EnableCurrentRack(m_lastTurnEnd);
    // While the setup is lent out, a normal load also replaces the match that ReturnSetup goes
    // back to, and clearing the flag lets that match go on instead of a new deal. An undo leaves
    // the kept record alone.
    if (m_keptMatch && !undo) {
        *m_keptMatch = record;
        m_dealtWhileBorrowed = false;
    }
    if (m_screen) {
        m_screen->RedrawRack(m_currentSeat);
        m_screen->ShowBonusBanner(false);
    }
    if (m_boardView) {
        m_boardView->StopHighlight();
    }
    return true;
}

// A network match is never taken back, so it leaves no snapshots.
void Match::WriteUndoSnapshot() {
    if (!m_storage || IsNetworkMatch() || m_undoCounter < 0 ||
        m_undoCounter >= kUndoSnapshotCount) {
        return;
    }
    SavedGameRecord record;
    Save(record);
    m_storage->WriteSnapshot(m_undoCounter, record);
}

bool Match::LoadSnapshot(int number, bool undo) {
    if (!m_storage || IsNetworkMatch() || number < 0 || number >= kUndoSnapshotCount) {
        return false;
    }
    SavedGameRecord record;
    // The read fills a local record and Load runs only if it succeeds, so a failed read changes
    // nothing in the match.
    return m_storage->ReadSnapshot(number, record) && Load(record, undo);
}

bool Match::Undo() {
    // With the counter at 5 this asks for snapshot 3, while Redo asks for 5. At 0 or 1 the number
    // is negative and LoadSnapshot answers false.
    return LoadSnapshot(m_undoCounter - 2, true);
}

bool Match::Redo() {
    return LoadSnapshot(m_undoCounter, false);
}

void Match::DeleteUndoFiles() {
    if (m_storage) {
        m_storage->DeleteSnapshots();
    }
}

void Match::WriteHighscores() {
    // The tutorial's deal is rigged: its result is no score.
    if (!m_storage || m_tutorial) {
        return;
    }
    std::vector<HighscoreRecord> records;
    const bool network = IsNetworkMatch();
    for (int seat = 0; seat < SeatCount(); ++seat) {
        // A network match enters only the player at this machine.
        if (network ? seat != m_network->OwnSeat() : !IsHumanSeat(seat)) {
            continue;
        }
        const std::string name = network ? m_network->LobbySeatName(seat) : m_seats[seat].name;
        records.push_back(MakeHighscoreRecord(name, m_seats[seat].track.Scores(),
                                              m_seats[seat].track.CompletedMarks()));
    }
    if (!records.empty()) {
        // The seat count takes in computer seats, though they get no record: a local match of two
        // people and one computer adds two records to a three-seat table.
        m_storage->AppendHighscores(
            HighscoreTableKind{SeatCount(), static_cast<int>(m_mode), network, m_timeLimitLevel},
            records);
    }
}

}  // namespace hexalume
