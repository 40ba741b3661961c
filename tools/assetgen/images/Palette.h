#pragma once

#include <array>
#include <string>

#include "tools/assetgen/images/Canvas.h"

namespace hexalume::assets {

constexpr int kColourCount = 6;
constexpr int kDesignCount = 4;

// The normal shade of colour k = 1..6 from the board window's colour table.
Rgba TokenColour(int k);
// English colour name of k, for labels.
const char* ColourName(int k);

// Each colour's own symbol, so that colour is never the only cue.
enum class Symbol { Disc, Star, Ring, Sun, Triangle, Diamond };
Symbol SymbolOf(int k);

// Pattern laid over a design's background gradient.
enum class Texture { Stars, Paper, Stone, Waves };

// The mood of one board design: everything the game screen draws around the
// board, the shared board itself excepted.
struct Design {
    std::string name;
    Rgba backgroundTop;
    Rgba backgroundBottom;
    Rgba glow;  // soft light from the upper left
    Texture texture;
    Rgba plate;  // panels, counters, score boards
    Rgba plateDark;
    Rgba metal;  // rims and trims
    Rgba label;  // text drawn into the pictures
    Rgba lit;    // glow of active and highlighted states
};

// Design d = 1..4.
const Design& DesignOf(int d);

// The house style of the menu, buttons and dialogs, shared by all designs.
struct House {
    Rgba panel;
    Rgba panelDark;
    Rgba well;  // recessed areas where the program draws its own text
    Rgba gold;
    Rgba goldDark;
    Rgba title;
    Rgba text;
    Rgba muted;
};
const House& HouseStyle();

}  // namespace hexalume::assets
