#pragma once

#include <array>
#include <vector>

#include "tools/assetgen/audio/Signal.h"
#include "tools/assetgen/audio/Synth.h"

namespace hexalume::assets {

// One sound of a spoken word: how long it lasts and what the throat and
// mouth aim for during it. The voice glides from one target to the next.
struct Phone {
    double seconds = 0.1;
    std::array<double, 3> formantsHz{500.0, 1500.0, 2500.0};
    double loudness = 1.0;
    double pitchHz = 150.0;  // reached at the end of the phone
};

// Vowel and consonant targets of the voice.
namespace phones {
inline constexpr std::array<double, 3> kL{360.0, 1050.0, 2700.0};
inline constexpr std::array<double, 3> kU{320.0, 800.0, 2300.0};
inline constexpr std::array<double, 3> kM{260.0, 1100.0, 2200.0};
inline constexpr std::array<double, 3> kO{480.0, 860.0, 2500.0};
inline constexpr std::array<double, 3> kR{420.0, 1300.0, 1700.0};
inline constexpr std::array<double, 3> kA{780.0, 1250.0, 2600.0};
inline constexpr std::array<double, 3> kAw{640.0, 980.0, 2450.0};
inline constexpr std::array<double, 3> kSchwa{520.0, 1400.0, 2500.0};
}  // namespace phones

// How the voice sounds apart from what it says.
struct VoiceStyle {
    double startPitchHz = 150.0;
    double brightness = 1.0;  // more than 1: a pressed, shouting voice
    double breath = 0.04;     // share of breath noise in the source
    double vibratoHz = 5.5;
    double vibratoDepth = 0.01;
};

// Formant synthesis: a glottal pulse train through three gliding resonators.
Signal Speak(int rate, const std::vector<Phone>& phones, const VoiceStyle& style, Noise& noise);

}  // namespace hexalume::assets
