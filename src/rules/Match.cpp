/*
 * Keeps the seats of a game, deals and refills their racks, and carries a turn from its end to the
 * next seat. NewMatch settles the mode, resets the state, deals, and ends an opening turn so that
 * the first undo snapshot exists. Later turns close through RefillRack or ExchangeRack, which pass
 * the turn and then call EndTurn. EndTurn records how the turn ended in m_lastTurnEnd, and the
 * exchange methods act only while that value is an open offer. m_activationDue marks that the next
 * seat still has to be activated, which Poll does when no board view is attached. A network client
 * draws no tokens itself and reports its exchange answers to the host.
 */
#include "rules/Match.h"

#include <limits>
#include <string>

#include "rules/ComputerPlayer.h"
#include "rules/TurnClock.h"

namespace hexalume {

Match::Match(std::uint32_t seed, const TimeLimitTable& timeLimits)
    : m_random(std::make_unique<Random>(seed)), m_timeLimits(timeLimits) {
    // Room for all four seats up front means that AddSeat never reallocates the vector, so
    // references from RackOf and TrackOf survive added seats.
    m_seats.reserve(kMaxSeats);
}

Match::~Match() {
    // m_storage still exists here, because members are destroyed only after this body has run.
    DeleteUndoFiles();
}

void Match::SetBoardView(BoardViewListener* view) {
    // The match and its board both hold the view, so attaching and detaching must change the two
    // together.
    m_boardView = view;
    m_board.SetListener(view);
}

// --- Seats -------------------------------------------------------------------

Match::Seat* Match::SeatAt(int seat) {
    // The pointer goes stale when seats are removed, because later seats move down in the vector.
    return IsSeat(seat) ? &m_seats[seat] : nullptr;
}

const Match::Seat* Match::SeatAt(int seat) const {
    return IsSeat(seat) ? &m_seats[seat] : nullptr;
}

Rack* Match::CurrentRack() {
    Seat* seat = SeatAt(m_currentSeat);
    return seat ? &seat->rack : nullptr;
}

const Rack* Match::CurrentRack() const {
    const Seat* seat = SeatAt(m_currentSeat);
    return seat ? &seat->rack : nullptr;
}

int Match::RackCapacityForMode() const {
    return m_mode == MatchMode::Solo ? Rack::kSoloCapacity : Rack::kCapacity;
}

// Solo and team play share the long track; Normal mode alone uses the shorter maximum.
int Match::TrackMaximumForMode() const {
    return m_mode == MatchMode::Normal ? ScoreTrack::kNormalMaximum : ScoreTrack::kLongMaximum;
}

// Pairs 0 with 2 and 1 with 3. The seat is not checked, so this makes sense only with four seats.
int Match::PartnerOf(int seat) const {
    return seat < 2 ? seat + 2 : seat - 2;
}

bool Match::AddSeat() {
    if (SeatCount() >= kMaxSeats) {
        return false;
    }
    // Sizes follow the mode set at this moment; if the mode changes later, NormaliseMode rebuilds
    // them in NewMatch.
    m_seats.push_back(Seat{Rack(RackCapacityForMode()), ScoreTrack(TrackMaximumForMode()), 0,
                           std::string(), PlayerProfile{}});
    return true;
}

bool Match::RemoveSeat(int seat) {
    if (!IsSeat(seat)) {
        return false;
    }
    m_seats.erase(m_seats.begin() + seat);
    // Keeps both seat numbers inside the shorter list: with three seats and seat 2 on turn,
    // removing a seat leaves two, so the turn goes to seat 0.
    if (m_currentSeat >= SeatCount()) {
        m_currentSeat = 0;
    }
    if (m_previousSeat >= SeatCount()) {
        m_previousSeat = 0;
    }
    return true;
}

void Match::RemoveAllSeats() {
    // Removing from the back means that no remaining seat has to move.
    while (SeatCount() > 0) {
        RemoveSeat(SeatCount() - 1);
    }
}

bool Match::SetSeatKind(int seat, int kind) {
    Seat* target = SeatAt(seat);
    if (!target || kind < 0 || kind > kMostSeatKind) {
        return false;
    }
    target->kind = kind;
    // A person keeps the name; only computer seats get the standard one.
    if (kind > 0 && !IsNetworkClient()) {
        // Goes through SetSeatName, so choosing a computer level also loads or creates a profile
        // when storage is attached, and redraws the panel.
        SetSeatName(seat, "Computer " + std::to_string(seat));
    }
    return true;
}

int Match::SeatKind(int seat) const {
    const Seat* target = SeatAt(seat);
    return target ? target->kind : 0;
}

bool Match::IsHumanSeat(int seat) const {
    if (!IsSeat(seat)) {
        return false;
    }
    // In a network match the lobby decides who is a person, and the seat's own kind is not
    // consulted.
    if (IsNetworkMatch()) {
        return m_network->IsLobbySeatHuman(seat);
    }
    return m_seats[seat].kind == 0;
}

int Match::CountHumanSeats() const {
    int count = 0;
    for (int seat = 0; seat < SeatCount(); ++seat) {
        count += IsHumanSeat(seat) ? 1 : 0;
    }
    return count;
}

bool Match::SetSeatName(int seat, const std::string& name) {
    Seat* target = SeatAt(seat);
    if (!target) {
        return false;
    }
    // Compared before the name is overwritten. Without storage, setting the same name again keeps
    // the results counted so far, while a new name starts from an empty profile.
    const bool renamed = target->name != name;
    target->name = name;
    // The tutorial's seats keep no results; in a network match only the
    // player at this machine has a profile here.
    if (m_tutorial) {
        target->profile = PlayerProfile{};
    } else if (!IsNetworkMatch() || seat == m_network->OwnSeat()) {
        if (m_storage) {
            target->profile = m_storage->LoadOrCreateProfile(name);
        } else if (renamed) {
            target->profile = PlayerProfile{};
        }
    }
    if (m_screen) {
        m_screen->RedrawPlayerPanel(seat);
    }
    return true;
}

std::string Match::NameForSeat(int seat, std::string_view userName) const {
    std::string name;
    // A remembered name wins over the default; nothing is stored until the name is set.
    if (m_storage && m_storage->ReadLastPlayer(seat, name)) {
        return name;
    }
    return DefaultSeatName(seat, userName);
}

bool Match::InitSeatProfile(int seat, std::string_view userName) {
    return IsSeat(seat) && SetSeatName(seat, NameForSeat(seat, userName));
}

bool Match::RememberLastPlayer(int seat) {
    const Seat* target = SeatAt(seat);
    return target && m_storage && m_storage->WriteLastPlayer(seat, target->name);
}

const std::string& Match::SeatName(int seat) const {
    // The method returns a reference, so a seat out of range needs an object that outlives the
    // call. RackOf and TrackOf use the same pattern.
    static const std::string kNoName;
    const Seat* target = SeatAt(seat);
    return target ? target->name : kNoName;
}

int Match::SeatWins(int seat) const {
    const Seat* target = SeatAt(seat);
    return target ? target->profile.wins : 0;
}

int Match::SeatOtherResults(int seat) const {
    const Seat* target = SeatAt(seat);
    return target ? target->profile.otherResults : 0;
}

const Rack& Match::RackOf(int seat) const {
    static const Rack kNoRack;
    const Seat* target = SeatAt(seat);
    return target ? target->rack : kNoRack;
}

const ScoreTrack& Match::TrackOf(int seat) const {
    static const ScoreTrack kNoTrack;
    const Seat* target = SeatAt(seat);
    return target ? target->track : kNoTrack;
}

// Solo needs exactly one seat and team play four; the racks and tracks are
// rebuilt where a mode change left them the wrong size.
void Match::NormaliseMode() {
    // One seat forces Solo whatever was chosen. Solo with more seats, or Team with two or three,
    // falls back to Normal.
    if (SeatCount() == 1) {
        m_mode = MatchMode::Solo;
    } else if (m_mode == MatchMode::Solo || (m_mode == MatchMode::Team && SeatCount() != 4)) {
        m_mode = MatchMode::Normal;
    }
    // Comes after the mode is settled, since both sizes depend on it. A replaced rack or track
    // loses its contents, and NewMatch deals afresh afterwards.
    for (Seat& seat : m_seats) {
        if (seat.rack.Capacity() != RackCapacityForMode()) {
            seat.rack = Rack(RackCapacityForMode());
        }
        if (seat.track.Maximum() != TrackMaximumForMode()) {
            seat.track = ScoreTrack(TrackMaximumForMode());
        }
    }
}

// --- The virtual slots ---------------------------------------------------------

void Match::NewMatch() {
    if (SeatCount() == 0) {
        return;
    }
    // Remembered for ReturnSetup, which brings the player's setup back with a new match only if
    // one was dealt during the borrow.
    if (IsSetupBorrowed()) {
        m_dealtWhileBorrowed = true;
    }
    // Must come before DealRacks, which fills as many slots as each rack's capacity.
    NormaliseMode();
    m_round = 0;
    m_undoCounter = 0;
    m_currentSeat = 0;
    m_previousSeat = 0;
    m_end = MatchEnd{};
    m_bonusCounter = 0;
    m_activationDue = false;
    m_seats[0].rack.Deselect();

    if (m_screen) {
        m_screen->ShowBonusBanner(false);
    }
    if (m_boardView) {
        m_boardView->StopHighlight();
    }
    HaltTurnClock();

    m_board.Reset(SeatCount());
    m_bag.Fill();
    if (m_screen) {
        m_screen->ClearScoreBoardHighlights();
        m_screen->HighlightPlayerPanel(-1);
    }

    DealRacks();

    if (m_screen) {
        m_screen->HighlightPlayerPanel(0);
    }
    // Old snapshots go before EndTurn writes the first one of this match; the other way round, the
    // new one would be deleted as well. That snapshot is written while the undo counter is 0, and
    // the counter then moves to 1.
    DeleteUndoFiles();
    EndTurn(TurnEnd::Normal);
    if (m_screen) {
        m_screen->MatchStarted();
    }
}

void Match::Poll() {
    const bool busy = m_boardView && m_boardView->IsBusy();
    // The request stays set while the board view is busy, so an animation finishes first.
    // Returning at once keeps a computer seat from moving after the menu was asked for.
    if (m_quitRequest && !busy) {
        m_quitRequest = false;
        if (m_screen) {
            m_screen->ReturnToMenu();
        }
        return;
    }
    // Without a board view no animation ends a turn, so the activation the
    // view would make happens here.
    if (!m_boardView && m_activationDue) {
        ActivateCurrentSeat(false);
    }
    // Runs in the same call as the activation above, so without a board view one Poll can both
    // activate a seat and let it move.
    if (!WaitsForClick() && !busy) {
        ComputerTurn();
    }
}

void Match::EndTurn(TurnEnd kind) {
    // Racks are locked between turns, except in solo play, where the one rack stays usable.
    if (!IsSolo() && m_screen) {
        for (int seat = 0; seat < SeatCount(); ++seat) {
            m_screen->EnableRack(seat, false);
        }
    }
    // A bonus turn or an exchange offer takes neither branch, so the rack covers stay as they
    // were.
    if (kind == TurnEnd::Normal) {
        if (HidesRacks()) {
            SetRacksCovered(true, false);
        }
        if (m_screen) {
            m_screen->ShowRound(m_round);
        }
    } else if (kind == TurnEnd::MatchOver) {
        if (HidesRacks()) {
            SetRacksCovered(false, false);
        }
        if (IsHostingNetworkMatch()) {
            m_network->AnnounceMatchOver();
        }
        if (m_observer) {
            m_observer->OnMatchOver(m_round);
        }
    }
    if (m_screen) {
        m_screen->RedrawRack(m_currentSeat);
    }
    if (m_boardView) {
        m_boardView->Redraw();
    }

    // The kind is recorded before the snapshot, so every snapshot holds the
    // turn end of the state it stands for.
    m_lastTurnEnd = kind;
    if (kind == TurnEnd::Normal || kind == TurnEnd::BonusTurn) {
        WriteUndoSnapshot();
        // A loaded counter may stand anywhere. It changes with every such turn
        // end (the game screen takes that for a move made); at the top of the
        // range it goes on just past the managed snapshots, where undo and
        // redo find none, as they find none anywhere beyond them.
        m_undoCounter = m_undoCounter < std::numeric_limits<int>::max() ? m_undoCounter + 1
                                                                        : kUndoSnapshotCount + 2;
    }
    // Must stay last and come after m_lastTurnEnd is set: the answer refuses to exchange without a
    // recorded offer, and it calls EndTurn again for the next seat.
    if (kind == TurnEnd::ExchangeOffered && SeatKind(m_currentSeat) > 0) {
        ComputerAnswersExchange();
    }
}

// Seat kinds 1..4 are passed to the player as levels 0..3. With no computer player attached, the
// seat exchanges.
void Match::ComputerAnswersExchange() {
    // A seat that placed nothing exchanges without being asked: keeping the
    // rack would find nothing again.
    const bool exchange = m_computerPlacedNothing || !m_computer ||
                          m_computer->WantsExchange(*this, SeatKind(m_currentSeat) - 1);
    if (exchange) {
        ExchangeRack();
        return;
    }
    // Unlike ExchangeRack, RefillRack neither announces the seat nor marks the activation as due,
    // so both follow here.
    RefillRack();
    if (IsHostingNetworkMatch()) {
        m_network->SendSetActivePlayer(m_currentSeat);
    }
    m_activationDue = true;
}

// --- Racks -----------------------------------------------------------------------

bool Match::SelectRackSlot(int slot) {
    // With no seats there is no current rack; the methods below then answer false, a default token
    // or slot -1.
    Rack* rack = CurrentRack();
    return rack && rack->Select(slot);
}

void Match::Deselect() {
    if (Rack* rack = CurrentRack()) {
        rack->Deselect();
    }
}

bool Match::SlotHasToken(int slot) const {
    const Rack* rack = CurrentRack();
    return rack && rack->HasToken(slot);
}

bool Match::HasSelection() const {
    const Rack* rack = CurrentRack();
    return rack && rack->HasSelection();
}

Token Match::SelectedToken() const {
    const Rack* rack = CurrentRack();
    return rack ? rack->SelectedToken() : Token{};
}

int Match::SelectedSlot() const {
    const Rack* rack = CurrentRack();
    return rack ? rack->SelectedSlot() : -1;
}

bool Match::SetRackSlot(int seat, int slot, int a, int b) {
    Seat* target = SeatAt(seat);
    const Token token{a, b};
    if (!target || slot < 0 || slot >= target->rack.Capacity() ||
        !(token.IsToken() || token.IsEmpty())) {
        return false;
    }
    // Writes the slot directly: the bag is not changed, and neither the observer nor the clients
    // are told, unlike in DrawInto.
    target->rack.SetSlot(slot, token);
    if (m_screen) {
        m_screen->RedrawRack(seat);
    }
    return true;
}

// Draws one token into a slot; false when the bag is empty, which the rules
// never allow: the slot is then left as it was.
bool Match::DrawInto(int seat, int slot) {
    if (m_bag.IsEmpty()) {
        return false;
    }
    const Token token = m_bag.Draw(*m_random);
    // The token already in the slot is overwritten, not returned to the bag, so a caller that
    // wants it back must copy it first. The seat is not checked here.
    m_seats[seat].rack.SetSlot(slot, token);
    if (m_observer) {
        m_observer->OnTokenDrawn(seat, slot, token);
    }
    if (IsHostingNetworkMatch()) {
        m_network->SendFillRack(seat, slot, token.a, token.b);
    }
    return true;
}

void Match::DealRacks() {
    for (Seat& seat : m_seats) {
        seat.track.ResetScores();
        seat.rack.Deselect();
    }
    if (IsNetworkClient()) {
        // The host's fills replace every slot.
        for (Seat& seat : m_seats) {
            seat.rack.Clear();
        }
        return;
    }
    // The scripted deal needs exactly two seats; with another number the tutorial is dealt from
    // the bag like other matches.
    if (m_tutorial && SeatCount() == 2) {
        DealTutorial();
        return;
    }
    for (int seat = 0; seat < SeatCount(); ++seat) {
        for (int slot = 0; slot < m_seats[seat].rack.Capacity(); ++slot) {
            if (!DrawInto(seat, slot)) {
                // DrawInto leaves the slot untouched when it fails, so it is emptied here;
                // otherwise a token of the previous match would stay in the rack.
                m_seats[seat].rack.SetSlot(slot, Token{});
            }
        }
    }
}

void Match::FillEmptySlots(int seat) {
    Rack& rack = m_seats[seat].rack;
    for (int slot = 0; slot < rack.Capacity(); ++slot) {
        // The first failed draw ends the loop, because a bag that is empty now cannot fill later
        // slots either.
        if (!rack.HasToken(slot) && !DrawInto(seat, slot)) {
            return;
        }
    }
}

// New tokens for every slot first, then the old ones back to the bag, so no
// returned token can come straight back. A bag too small for that (never under
// the rules) only fills the empty slots.
void Match::ExchangeSlots(int seat) {
    Rack& rack = m_seats[seat].rack;
    // Checked before the first draw so that no draw can fail halfway. A slot that kept its old
    // token would otherwise also have that token returned to the bag, and it would exist twice.
    if (m_bag.Size() < rack.Capacity()) {
        FillEmptySlots(seat);
        return;
    }
    // A copy, because the draws below overwrite the slots.
    const std::vector<Token> old = rack.Slots();
    for (int slot = 0; slot < rack.Capacity(); ++slot) {
        DrawInto(seat, slot);
    }
    for (const Token& token : old) {
        // Empty slots have nothing to return, so a rack with one empty slot draws one token more
        // than it gives back and ends up full.
        if (token.IsToken() && m_bag.Return(token) && m_observer) {
            m_observer->OnTokenReturned(token);
        }
    }
}

void Match::RefillRack() {
    if (!IsSeat(m_currentSeat) || IsMatchOver()) {
        return;
    }
    // A client draws nothing: the host's fills arrive as messages.
    if (!IsNetworkClient()) {
        FillEmptySlots(m_currentSeat);
    }
    if (m_screen) {
        m_screen->RedrawRack(m_currentSeat);
    }
    // The turn passes before EndTurn, so the undo snapshot and the redrawn rack belong to the seat
    // that plays next.
    PassTurn();
    EndTurn(TurnEnd::Normal);
}

void Match::ExchangeRack() {
    // EndTurn(Normal) below closes the offer, so a second call for the same offer does nothing.
    if (!IsSeat(m_currentSeat) || m_lastTurnEnd != TurnEnd::ExchangeOffered) {
        return;
    }
    // A client only reports its wish; its rack and turn stay as they are until the host's messages
    // arrive.
    if (IsNetworkClient()) {
        m_network->SendReportExchange(true);
        return;
    }
    ExchangeSlots(m_currentSeat);
    if (IsHostingNetworkMatch()) {
        m_network->SendSetActivePlayer(m_currentSeat);
    }
    if (m_screen) {
        m_screen->RedrawRack(m_currentSeat);
    }
    PassTurn();
    EndTurn(TurnEnd::Normal);
    m_activationDue = true;
}

void Match::AnswerExchange(bool exchange) {
    if (!IsSeat(m_currentSeat) || m_lastTurnEnd != TurnEnd::ExchangeOffered) {
        return;
    }
    // For a computer seat that waits for a click, the answer counts only as that click: the
    // exchange argument is ignored and the computer takes its turn.
    if (SeatKind(m_currentSeat) > 0 && WaitsForClick()) {
        ComputerTurn();
        return;
    }
    if (exchange) {
        ExchangeRack();
        return;
    }
    if (IsNetworkClient()) {
        m_network->SendReportExchange(false);
        return;
    }
    RefillRack();
    // RefillRack has already passed the turn, so m_currentSeat names the next seat here.
    if (IsHostingNetworkMatch()) {
        m_network->SendSetActivePlayer(m_currentSeat);
    }
    m_activationDue = true;
}

void Match::SetRacksCovered(bool covered, bool lifted) {
    m_racksCovered = covered;
    m_coverLifted = lifted;
    if (!m_screen) {
        return;
    }
    for (int seat = 0; seat < SeatCount(); ++seat) {
        // Lifting affects only the seat on turn: with covered and lifted both true, its rack shows
        // while the others stay hidden. The two flags are kept even without a screen, for views
        // that ask later.
        const bool seatCovered = seat == m_currentSeat ? covered && !lifted : covered;
        m_screen->SetRackCovered(seat, seatCovered);
        m_screen->RedrawRack(seat);
    }
}

void Match::PlaySound(int code) {
    if (m_sound) {
        m_sound->PlayEffect(code);
    }
}

}  // namespace hexalume
