#pragma once

#include <array>

#include "opponent/FastRandom.h"
#include "opponent/SimMatch.h"

namespace hexalume {

// The strongest of the three levels' rules (colours to push, liberties to
// cut, colours to close), as the rollouts of the strongest level play them
// for the other seats: the same rules and picks, on the simulation's own
// bookkeeping and with draws of its own. Colours are colour indices 0..5.

// A token can still be laid against the colour: a free cell next to it has
// a free neighbour (the levels' "open").
bool ColourOpen(const SimMatch& match, int colour);

// The free cells next to the colour, and how many there are after a move.
class ColourLiberties {
  public:
    ColourLiberties(const SimMatch& match, int colour);
    int Before() const { return m_count; }
    // The move's cells are no liberties any more; its halves of the colour
    // add their own free neighbours.
    int After(const SimMove& move) const;

  private:
    const SimMatch& m_match;
    int m_colour;
    std::array<bool, SimMatch::kCells> m_is{};
    int m_count = 0;
};

// Whether one token could close the colour, and whether a move does.
class ColourClosure {
  public:
    ColourClosure(const SimMatch& match, int colour);
    // Closed already, or every end of its open pairs lies on one pair of
    // them.
    bool Closable() const { return m_closable; }
    // The move covers every end and its own halves of the colour open no
    // pair.
    bool ClosedAfter(const SimMove& move) const;

  private:
    const SimMatch& m_match;
    int m_colour;
    bool m_closable = true;
    std::array<int, 2> m_ends{};
    int m_endCount = 0;
};

// The move the rules choose for the seat on turn; false when it has none.
bool ChooseStrategicMove(const SimMatch& match, FastRandom& random, SimMove& move);

}  // namespace hexalume
