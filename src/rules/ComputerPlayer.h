#pragma once

namespace hexalume {

class Match;

// Plays a computer seat. The match calls PlayTurn for the seat on turn when
// it is a computer seat awaiting a move; the player reads the match through
// its const accessors, draws from Match::Rng, and performs exactly one move
// through Match::SelectRackSlot and Match::PlaceToken (announcing it with
// Match::AnnounceMove when Match::CanPlaceToken allows it). A turn that
// places nothing costs the seat its rack: the match exchanges it and passes
// the turn.
class ComputerPlayer {
  public:
    virtual ~ComputerPlayer() = default;

    // `levelIndex` is the skill level minus one: 0..3.
    virtual void PlayTurn(Match& match, int levelIndex) = 0;

    // The seat on turn, a computer seat, was offered an exchange after its
    // placement: true to exchange its rack, false to keep it (the empty
    // slots are then filled). Called from inside the placement; draws from
    // Match::Rng only where a decision needs it.
    virtual bool WantsExchange(Match& /*match*/, int /*levelIndex*/) { return true; }
};

}  // namespace hexalume
