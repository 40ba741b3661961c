#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/assetgen/audio/Signal.h"
#include "tools/assetgen/audio/Synth.h"

namespace hexalume::assets {

// A playable sound: its partials and how each note starts and ends.
struct Instrument {
    std::vector<Partial> partials;
    double attack = 0.005;
    double release = 0.3;
    double gain = 1.0;
    double vibratoDepth = 0.0;
    double detune = 0.0;  // a second copy this many cents sharp: a wider, softer sound
};

// What makes one piece of music itself: key, mode, pace, harmony and band.
struct PieceStyle {
    std::uint32_t seed = 1;
    int tonic = 60;             // MIDI note of the key's root
    std::array<int, 7> mode{};  // semitones of the seven scale steps
    double beatsPerMinute = 76.0;
    // Four bars each, one chord per bar, given as the scale step of its root.
    std::vector<int> verseChords;
    std::vector<int> bridgeChords;
    Instrument melody;
    Instrument arpeggio;
    Instrument pad;
    Instrument bass;
    // Eighth notes of the broken chord: 0 root, 1 third, 2 fifth, 3 octave.
    std::vector<int> arpeggioOrder;
    bool brushes = false;  // soft off-beat shaker
};

// Writes a whole calm piece: intro, verse, bridge, verse again and an ending
// that dies away before the file ends, so the piece restarts without a jump.
Signal ComposePiece(const PieceStyle& style, int rate);

}  // namespace hexalume::assets
