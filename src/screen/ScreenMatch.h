#pragma once

#include <cstdint>

#include "rules/Match.h"

namespace hexalume {

class MainFrame;

// The match as the program runs it: the engine's match with the game screen attached.
// A new match and a loaded game lay the screen out for their seats; the idle step waits
// while the match end dialog is open.
class ScreenMatch : public Match {
  public:
    explicit ScreenMatch(std::uint32_t seed, const TimeLimitTable& timeLimits = TimeLimitTable{});

    // Attaches the game screen (nullptr detaches); the screen becomes the match's
    // listener for the views and the turn clock.
    void AttachScreen(MainFrame* screen);
    MainFrame* Screen() const { return m_screen; }

    void NewMatch() override;
    void Poll() override;
    // The end of the match also puts out the panel of the seat that was on turn.
    void EndTurn(TurnEnd kind) override;
    bool Load(const SavedGameRecord& record, bool undo) override;

  private:
    MainFrame* m_screen = nullptr;
};

}  // namespace hexalume
