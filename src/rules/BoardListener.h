#pragma once

#include <cstdint>

namespace hexalume {

// What the board tells its view. The board calls these only while a listener
// is attached; the defaults do nothing so a listener overrides what it needs.
class BoardListener {
  public:
    virtual ~BoardListener() = default;

    // A new match laid out the board; fields beyond `playingRadius` are now
    // outside the playing area.
    virtual void OnBoardReset(std::int32_t playingRadius) { static_cast<void>(playingRadius); }

    // Half A went to `index`, half B to its neighbour in `direction`.
    virtual void OnTokenPlaced(std::int32_t index, std::int32_t a, std::int32_t b,
                               std::int32_t direction) {
        static_cast<void>(index);
        static_cast<void>(a);
        static_cast<void>(b);
        static_cast<void>(direction);
    }

    // The whole board was replaced from a saved game or an undo snapshot.
    virtual void OnBoardLoaded() {}
};

}  // namespace hexalume
