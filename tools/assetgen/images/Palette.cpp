/*
 * Holds the fixed colour tables that the picture generators draw from. The token functions and
 * DesignOf turn a number counted from 1 into a table index, while HouseStyle has a single set. The
 * tables are static, so the returned references and pointers stay valid while the program runs.
 */
#include "tools/assetgen/images/Palette.h"

namespace hexalume::assets {

// Numbers above 6 wrap around, so 7 is red again. k must be at least 1: 0 would give index -1,
// outside the table.
Rgba TokenColour(int k) {
    static const std::array<Rgba, kColourCount> kColours = {
        FromBytes(200, 0, 0),   FromBytes(0, 200, 0),   FromBytes(0, 0, 200),
        FromBytes(224, 112, 0), FromBytes(220, 220, 0), FromBytes(200, 0, 200)};
    return kColours[static_cast<std::size_t>((k - 1) % kColourCount)];
}

// The order must match the colours in TokenColour, as nothing else ties a name to its shade.
const char* ColourName(int k) {
    static const std::array<const char*, kColourCount> kNames = {"red",    "green",  "blue",
                                                                 "orange", "yellow", "magenta"};
    return kNames[static_cast<std::size_t>((k - 1) % kColourCount)];
}

Symbol SymbolOf(int k) {
    static const std::array<Symbol, kColourCount> kSymbols = {
        Symbol::Disc, Symbol::Star, Symbol::Ring, Symbol::Sun, Symbol::Triangle, Symbol::Diamond};
    return kSymbols[static_cast<std::size_t>((k - 1) % kColourCount)];
}

// Values are matched to the fields of Design by position. Many neighbours are plain Rgba, so a
// swapped pair would still compile and just show the wrong colour.
const Design& DesignOf(int d) {
    static const std::array<Design, kDesignCount> kDesigns = {
        Design{"Night", FromBytes(22, 34, 72), FromBytes(6, 9, 24), FromBytes(90, 120, 200, 0.35),
               Texture::Stars, FromBytes(30, 40, 74), FromBytes(12, 16, 34),
               FromBytes(214, 178, 96), FromBytes(232, 228, 220), FromBytes(120, 180, 255)},
        Design{"Parchment", FromBytes(226, 208, 166), FromBytes(168, 134, 86),
               FromBytes(255, 244, 214, 0.55), Texture::Paper, FromBytes(78, 50, 30),
               FromBytes(40, 24, 14), FromBytes(196, 144, 72), FromBytes(244, 232, 208),
               FromBytes(255, 196, 96)},
        Design{"Slate", FromBytes(82, 90, 100), FromBytes(30, 34, 40),
               FromBytes(200, 215, 230, 0.25), Texture::Stone, FromBytes(44, 50, 58),
               FromBytes(20, 23, 28), FromBytes(190, 200, 212), FromBytes(233, 236, 240),
               FromBytes(160, 220, 255)},
        Design{"Jade", FromBytes(20, 92, 74), FromBytes(4, 30, 24), FromBytes(140, 230, 190, 0.3),
               Texture::Waves, FromBytes(16, 64, 52), FromBytes(6, 28, 22),
               FromBytes(222, 200, 120), FromBytes(233, 240, 226), FromBytes(140, 255, 200)},
    };
    return kDesigns[static_cast<std::size_t>((d - 1) % kDesignCount)];
}

// Filled by position as well: the eight colours follow the field order of House, from panel to
// muted.
const House& HouseStyle() {
    static const House kHouse{FromBytes(34, 40, 66),    FromBytes(16, 19, 34),
                              FromBytes(14, 16, 26),    FromBytes(226, 188, 102),
                              FromBytes(140, 100, 40),  FromBytes(248, 226, 170),
                              FromBytes(226, 222, 214), FromBytes(150, 150, 165)};
    return kHouse;
}

}  // namespace hexalume::assets
