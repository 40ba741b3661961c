/*
 * Runs a turn from the chosen field to the next seat's activation, for people and computer seats
 * alike. SubmitMove checks a move and hands it to PlaceToken, which scores it, tests for the end
 * of the match and settles how the turn ends: normally, with a bonus turn, with an exchange offer
 * or with the match over. That outcome, kept in m_lastTurnEnd, governs what may follow, so
 * PlaceToken refuses moves while an exchange is open. PassTurn only advances seat and round;
 * ActivateCurrentSeat then opens the rack and starts the clock.
 */
#include <array>
#include <vector>

#include "rules/ComputerPlayer.h"
#include "rules/Match.h"
#include "rules/SavedGameCheck.h"
#include "rules/TurnClock.h"

namespace hexalume {

// The silent test of a move; CanPlaceToken asks the same but may also highlight the start fields.
bool Match::AllowsPlacement(int field, int direction) const {
    if (m_tutorial && !CanPlaceInTutorial(field, direction)) {
        return false;
    }
    // Round 0 asks for a start field of one's own; with none left (never under
    // the rules) the general rule applies, as the computer opponent has it.
    if (m_round == 0 && m_board.OpenStartFieldCount() > 0) {
        return m_board.CanPlaceFirstRound(field, direction);
    }
    return m_board.CanPlace(field, direction);
}

bool Match::CanPlaceToken(int field, int direction) {
    if (AllowsPlacement(field, direction)) {
        return true;
    }
    // A first move refused by the board (not by the tutorial) shows where the
    // start fields are.
    const bool tutorialRefuses = m_tutorial && !CanPlaceInTutorial(field, direction);
    if (m_round == 0 && m_board.OpenStartFieldCount() > 0 && !tutorialRefuses && m_boardView) {
        m_boardView->StartHighlight(1, false);
    }
    return false;
}

// Places the selected token and carries the turn through to its outcome. Only the general board
// rule is tested here, so callers ask CanPlaceToken first for the first-round and tutorial rules.
bool Match::PlaceToken(int field, int direction) {
    Rack* rack = CurrentRack();
    // Nothing to place, the turn is not awaiting a move, or the fields are
    // taken: refused before anything changes.
    if (!rack || !rack->HasToken(rack->SelectedSlot()) || IsMatchOver() ||
        m_lastTurnEnd == TurnEnd::ExchangeOffered || !m_board.CanPlace(field, direction)) {
        return false;
    }
    const int seat = m_currentSeat;
    // In a solo match the clock runs on between placements and stops in the branch for the end of
    // the match below.
    if (m_timeLimitOn && !IsSolo()) {
        StopTurnClock();
    }
    // This move uses up one owed turn before new ones are added. With the counter at 1, a bonus
    // move that completes another colour goes from 1 to 0 and back to 1, so the seat plays again.
    if (m_bonusCounter > 0) {
        --m_bonusCounter;
    }

    const int slot = rack->SelectedSlot();
    // Copied before the slot is emptied, since the board and the placement record still need the
    // token.
    const Token token = rack->SlotAt(slot);
    rack->SetSlot(slot, Token{});
    rack->Deselect();
    // ComputerTurn compares this count before and after to learn whether anything was placed.
    ++m_placements;

    m_board.Place(field, token.a, token.b, direction);
    const PlacementScore score = m_board.ScorePlacement(field, direction, seat);
    ApplyPoints(seat, score);

    PlacementRecord placement{m_round, seat,         slot,         field,          direction,
                              token,   score.countA, score.countB, TurnEnd::Normal};
    // Tested after the points are applied, because this very placement may complete the last
    // colour.
    const MatchEnd end = EndFromState(seat);
    if (end.reason != MatchEndReason::None) {
        m_end = end;
        if (m_timeLimitOn && IsSolo()) {
            StopTurnClock();
        }
        placement.end = TurnEnd::MatchOver;
        if (m_observer) {
            m_observer->OnPlacement(placement);
        }
        ReportPlacement(score.countA, score.countB, TurnEnd::MatchOver, seat);
        RecordResults(-1, true);
        DisableAllRacks();
        WriteHighscores();
        EndTurn(TurnEnd::MatchOver);
        m_activationDue = false;
        return true;
    }
    if (m_bonusCounter > 0 && rack->TokenCount() == 0) {
        // Owed turns the seat has no token for lapse and the turn ends as any
        // other; under the rules a full rack covers every bonus turn.
        m_bonusCounter = 0;
    }
    // Owed bonus turns come before an exchange offer, so the rack is examined for one only when
    // none is left. Solo play has neither and ends each placement normally.
    if (m_bonusCounter > 0 && !IsSolo()) {
        placement.end = TurnEnd::BonusTurn;
    } else if (!IsSolo() && ShouldOfferExchange(seat)) {
        placement.end = TurnEnd::ExchangeOffered;
    }
    if (m_observer) {
        m_observer->OnPlacement(placement);
    }
    ReportPlacement(score.countA, score.countB, placement.end, seat);
    if (placement.end == TurnEnd::Normal) {
        RefillRack();
    } else {
        m_previousSeat = seat;
        EndTurn(placement.end);
    }
    // A computer seat has exchanged at once; a person answers the offer first.
    m_activationDue = m_lastTurnEnd != TurnEnd::ExchangeOffered;
    return true;
}

// Entry point for a move with the selected token. True means accepted, which on a client is not
// yet placed: the move is only reported, and the board changes when the host's announcement
// reaches OnMoveMessage.
bool Match::SubmitMove(int field, int direction) {
    if (!HasSelection() || !SlotHasToken(SelectedSlot()) || IsMatchOver() ||
        m_lastTurnEnd == TurnEnd::ExchangeOffered || !CanPlaceToken(field, direction)) {
        return false;
    }
    const int slot = SelectedSlot();
    if (IsNetworkClient()) {
        m_network->SendReportMove(slot, field, direction);
        return true;
    }
    // Announced while the slot is still selected and the seat still on turn; PlaceToken changes
    // both kinds of state.
    AnnounceMove(slot, field, direction);
    return PlaceToken(field, direction);
}

void Match::AnnounceMove(int slot, int field, int direction) {
    if (IsHostingNetworkMatch()) {
        m_network->SendMove(m_currentSeat, slot, field, direction);
    }
}

// Adds both colour counts to the seat's track and, in team play, the same to the partner's. A
// positive result from AddPoints counts as completing the colour, which earns a bonus turn except
// in solo play.
void Match::ApplyPoints(int seat, const PlacementScore& score) {
    ScoreTrack& track = m_seats[seat].track;
    ScoreTrack* partner = IsTeam() ? &m_seats[PartnerOf(seat)].track : nullptr;
    bool bonus = false;
    const auto apply = [&](int colour, int count, bool sameAsEarlierBonus) {
        if (!IsColourValue(colour) || count <= 0) {
            return;
        }
        bool completed = false;
        if (track.AddPoints(colour, count) > 0 && !IsSolo()) {
            if (!sameAsEarlierBonus) {
                ++m_bonusCounter;
            }
            track.SetCompleted(colour, true);
            completed = true;
            bonus = true;
        }
        if (partner) {
            partner->AddPoints(colour, count);
            if (completed) {
                partner->SetCompleted(colour, true);
            }
        }
    };
    apply(score.colourA, score.countA, false);
    // The bonus flag is read after the first call has run. If both colours are 4 and the first
    // count completes it, the second adds no further bonus turn for the same colour.
    apply(score.colourB, score.countB, score.colourB == score.colourA && bonus);
    RedrawScoreBoardsOf(seat);
}

// In team play seats 0 and 2 share board 0, and seats 1 and 3 share board 3; otherwise each seat
// has its own.
int Match::ScoreBoardOf(int seat) const {
    if (IsTeam()) {
        return seat % 2 == 0 ? 0 : 3;
    }
    return seat;
}

void Match::RedrawScoreBoardsOf(int seat) {
    if (!m_screen) {
        return;
    }
    if (IsTeam() || IsSolo()) {
        // Team and solo play use a pair of boards two apart: seat 3 redraws 1 and 3, seat 0
        // redraws 0 and 2.
        m_screen->RedrawScoreBoard(seat % 2);
        m_screen->RedrawScoreBoard(seat % 2 + 2);
    } else {
        m_screen->RedrawScoreBoard(seat);
    }
}

// Gives the placement its counting display, score animation and sounds. It changes no match state,
// only what is seen and heard.
void Match::ReportPlacement(int countA, int countB, TurnEnd kind, int seat) {
    if (!IsSeat(seat)) {
        return;
    }
    // The exchange dialog is for a person at this machine; other seats get no follow-up for an
    // offer, while the end dialog follows for any seat.
    int followUp = kFollowUpNone;
    if (kind == TurnEnd::ExchangeOffered && IsLocalHumanSeat(seat)) {
        followUp = kFollowUpExchangeDialog;
    } else if (kind == TurnEnd::MatchOver) {
        followUp = kFollowUpMatchEndDialog;
    }
    if (m_boardView) {
        m_boardView->StartCounting(seat, followUp);
    }
    const int total = countA + countB;
    if (m_screen) {
        m_screen->AnimateScoreBoard(ScoreBoardOf(seat), total != 0, kind == TurnEnd::BonusTurn);
        if (kind != TurnEnd::BonusTurn) {
            m_screen->ShowBonusBanner(false);
        }
    }

    switch (kind) {
        case TurnEnd::BonusTurn:
            PlaySound(kSoundShout);
            PlaySound(kSoundApplause);
            if (m_screen) {
                m_screen->ShowBonusBanner(true);
            }
            break;
        // Over a network the sound follows this machine's own seat. Locally it is played only when
        // exactly one person takes part, as with several no single result would fit.
        case TurnEnd::MatchOver:
            if (IsNetworkMatch()) {
                PlaySound(RankOf(m_network->OwnSeat()) == 1 ? kSoundApplause
                                                            : kSoundDisappointment);
            } else if (CountHumanSeats() == 1) {
                for (int human = 0; human < SeatCount(); ++human) {
                    if (IsHumanSeat(human)) {
                        PlaySound(RankOf(human) == 1 ? kSoundApplause : kSoundDisappointment);
                    }
                }
            }
            break;
        case TurnEnd::Normal:
        case TurnEnd::ExchangeOffered:
            PlaySound(kSoundSetToken);
            break;
    }

    // The praise goes by both counts together: 1 + 3 = 4 is normal, 3 + 4 = 7 is good and 8 or
    // more is very good. Zero disappoints, except on the placement that ends the match.
    if (total == 0) {
        PlaySound(kind == TurnEnd::MatchOver ? kSoundPraiseNormal : kSoundDisappointment);
    } else if (total <= 4) {
        PlaySound(kSoundPraiseNormal);
    } else if (total <= 7) {
        PlaySound(kSoundPraiseGood);
    } else {
        PlaySound(kSoundPraiseVeryGood);
    }
}

// Derived afresh from board and tracks, so an end by time-out does not show here.
bool Match::IsOver() const {
    return EndFromState(-1).reason != MatchEndReason::None;
}

bool Match::EndConditionHolds(const Board& board, std::span<const ScoreTrack* const> tracks,
                              bool team) {
    return EndReasonOf(board, tracks, team) != MatchEndReason::None;
}

// Complete tracks are tested before the board, so AllColours wins when both reasons hold. Without
// teams one complete track is enough; in team play seats 1 and 3 both raise completeInTeam[1], and
// the match ends when it reaches 2.
MatchEndReason Match::EndReasonOf(const Board& board, std::span<const ScoreTrack* const> tracks,
                                  bool team) {
    int completeInTeam[2] = {0, 0};
    for (std::size_t seat = 0; seat < tracks.size(); ++seat) {
        if (!tracks[seat]->AllAtMaximum()) {
            continue;
        }
        if (!team || ++completeInTeam[seat % 2] == 2) {
            return MatchEndReason::AllColours;
        }
    }
    for (int field = 0; field < Board::kFieldCount; ++field) {
        // A token covers two adjoining fields, so a free field counts as room only beside another
        // free one.
        if (board.StateAt(field) == FieldState::Free &&
            board.HasNeighbourInState(field, FieldState::Free)) {
            return MatchEndReason::None;
        }
    }
    return MatchEndReason::NoRoom;
}

// Finds the reason and the seat tied to it. The argument is the seat that placed last, or -1 when
// there is none, in which case NoRoom names no seat.
MatchEnd Match::EndFromState(int seat) const {
    std::array<const ScoreTrack*, kMaxSeats> tracks{};
    for (int each = 0; each < SeatCount(); ++each) {
        tracks[static_cast<std::size_t>(each)] = &m_seats[each].track;
    }
    MatchEnd end{
        EndReasonOf(m_board, std::span(tracks.data(), static_cast<std::size_t>(SeatCount())),
                    IsTeam()),
        -1};
    if (end.reason == MatchEndReason::NoRoom) {
        end.seat = IsSeat(seat) ? seat : -1;
    } else if (end.reason == MatchEndReason::AllColours) {
        // The seat whose track (and in team play its partner's) is complete: the one
        // that placed last when it is, else the first in seat order.
        auto complete = [this](int each) {
            return m_seats[each].track.AllAtMaximum() &&
                   (!IsTeam() || m_seats[PartnerOf(each)].track.AllAtMaximum());
        };
        if (IsSeat(seat) && complete(seat)) {
            end.seat = seat;
        }
        for (int each = 0; each < SeatCount() && end.seat < 0; ++each) {
            if (complete(each)) {
                end.seat = each;
            }
        }
    }
    return end;
}

// True when no token shows a colour on which the seat scores lowest. If colours 2 and 5 share the
// lowest score, one token with a 2 or a 5 rules the offer out. An empty rack has no such token and
// yields true.
bool Match::ShouldOfferExchange(int seat) const {
    const Seat* target = SeatAt(seat);
    if (!target) {
        return false;
    }
    const int lowest = target->track.Lowest();
    for (const Token& token : target->rack.Slots()) {
        if (token.IsToken() && (target->track.ScoreOf(token.a) == lowest ||
                                target->track.ScoreOf(token.b) == lowest)) {
            return false;
        }
    }
    return true;
}

int Match::RankOf(int seat) const {
    std::vector<const ScoreTrack*> tracks;
    for (const Seat& each : m_seats) {
        tracks.push_back(&each.track);
    }
    return RankAmong(tracks, seat);
}

// Moves to the next seat in order and counts a round on wrapping: with four seats, 3 is followed
// by 0 and the round goes up by one. Without seats it does nothing.
void Match::PassTurn() {
    if (SeatCount() == 0) {
        return;
    }
    m_previousSeat = m_currentSeat;
    if (++m_currentSeat >= SeatCount()) {
        m_currentSeat = 0;
        // The count stops at the most rounds a record may hold, so that the
        // match always saves what it loads again; no real match comes near.
        if (m_round < kMostRounds) {
            ++m_round;
        }
    }
}

// Opens play for the seat on turn. A client acts only when forced, that is on the host's message,
// but the pending activation is cleared either way.
void Match::ActivateCurrentSeat(bool force) {
    m_activationDue = false;
    if ((IsNetworkClient() && !force) || !IsSeat(m_currentSeat)) {
        return;
    }
    if (m_screen) {
        m_screen->HighlightPlayerPanel(m_currentSeat);
    }
    EnableCurrentRack(m_lastTurnEnd);
    if (m_timeLimitOn) {
        // A computer seat uses no time, so the clock left from the previous seat is halted rather
        // than started.
        if (!IsHumanSeat(m_currentSeat) || IsMatchOver()) {
            HaltTurnClock();
        } else {
            StartTurnClock(m_currentSeat);
        }
    }
    if (IsHostingNetworkMatch()) {
        m_network->SendEnableNextPlayer();
    }
}

// In a network match the machine's own seat is the only local one, whatever kind the seats have.
bool Match::IsLocalHumanSeat(int seat) const {
    if (!IsSeat(seat)) {
        return false;
    }
    if (IsNetworkMatch()) {
        return seat == m_network->OwnSeat();
    }
    return m_seats[seat].kind == 0;
}

void Match::EnableCurrentRack(TurnEnd kind) {
    // The scripted tutorial opens and closes the learner's rack itself, in TutorialStepLeft.
    if (!IsSeat(m_currentSeat) || kind == TurnEnd::MatchOver || kind == TurnEnd::ExchangeOffered ||
        InScriptedTutorial()) {
        return;
    }
    // A computer seat's rack is enabled only where its move waits for a click.
    const bool computerByClick = m_seats[m_currentSeat].kind > 0 && WaitsForClick();
    if ((IsLocalHumanSeat(m_currentSeat) || computerByClick) && m_screen) {
        m_screen->EnableRack(m_currentSeat, true);
    }
}

void Match::DisableAllRacks() {
    if (!m_screen) {
        return;
    }
    for (int seat = 0; seat < SeatCount(); ++seat) {
        m_screen->EnableRack(seat, false);
    }
}

// Plays the computer seat on turn according to how the last turn ended. In the scripted tutorial
// it moves at a single step and otherwise stays idle.
void Match::ComputerTurn() {
    if (!IsSeat(m_currentSeat) || m_seats[m_currentSeat].kind == 0) {
        return;
    }
    if (InScriptedTutorial()) {
        if (m_tutorialStep == 28) {
            ComputerTutorialMove();
        }
        return;
    }
    switch (m_lastTurnEnd) {
        case TurnEnd::Normal:
        case TurnEnd::BonusTurn:
            if (m_computer) {
                const std::uint64_t placements = m_placements;
                // Kinds above 0 are computer seats, and the player receives the kind less one:
                // kind 1 is passed as 0.
                m_computer->PlayTurn(*this, m_seats[m_currentSeat].kind - 1);
                // PlayTurn's success is judged by the placement count; an unchanged count means
                // the turn would otherwise stay with this seat.
                if (m_placements == placements) {
                    ComputerPlacedNothing();
                }
            }
            break;
        case TurnEnd::ExchangeOffered:
            ComputerAnswersExchange();
            break;
        case TurnEnd::MatchOver:
            break;
    }
}

// A computer seat whose turn placed nothing exchanges its rack as after an
// exchange offer, and the turn passes: asked again it would find nothing again,
// and the match would stand still. The bonus turns it is owed lapse. A network
// client only mirrors the host, where the seat is played.
void Match::ComputerPlacedNothing() {
    if (IsNetworkClient() || IsMatchOver() ||
        (m_lastTurnEnd != TurnEnd::Normal && m_lastTurnEnd != TurnEnd::BonusTurn)) {
        return;
    }
    ++m_stalledComputerTurns;
    m_bonusCounter = 0;
    Deselect();
    // Raised only around EndTurn, so that an exchange forced by a missing move can be told from an
    // ordinary offer.
    m_computerPlacedNothing = true;
    EndTurn(TurnEnd::ExchangeOffered);
    m_computerPlacedNothing = false;
    ActivateCurrentSeat(false);
}

// Win for rank 1 (or, after a time-out, for every seat but the one that ran
// out); nothing is recorded in network matches and the tutorial's rigged one.
void Match::RecordResults(int timedOutSeat, bool byPlacement) {
    if (IsNetworkMatch() || m_tutorial) {
        return;
    }
    for (int seat = 0; seat < SeatCount(); ++seat) {
        // Several seats can win: those sharing rank 1 after a placement, or everyone but the seat
        // that ran out. Computer seats are recorded too.
        const bool won = byPlacement ? RankOf(seat) == 1 : seat != timedOutSeat;
        Seat& each = m_seats[seat];
        each.profile.RecordResult(won);
        if (m_storage) {
            m_storage->WriteProfile(each.name, each.profile);
        }
    }
}

}  // namespace hexalume
