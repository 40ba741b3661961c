#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/audio/Signal.h"

namespace hexalume::assets {

inline constexpr double kPi = 3.14159265358979323846;

// Frequency of a MIDI note number (69 = A 440 Hz).
double NoteHz(double midi);

// Seeded noise source: the same seed gives the same sounds on every run.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ULL + 1) {}

    double Uniform();  // 0 .. 1
    double White();    // -1 .. 1
    // A value in lo .. hi.
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Below(int n);

  private:
    std::uint64_t m_state;
};

// Second-order filter (the common audio cookbook forms).
class Biquad {
  public:
    static Biquad LowPass(int rate, double hz, double q);
    static Biquad HighPass(int rate, double hz, double q);
    static Biquad BandPass(int rate, double hz, double q);

    double Process(double x);
    // Recomputes the band-pass coefficients for a moving centre (sweeps).
    void SetBandPass(int rate, double hz, double q);

  private:
    double m_b0 = 1.0, m_b1 = 0.0, m_b2 = 0.0, m_a1 = 0.0, m_a2 = 0.0;
    double m_x1 = 0.0, m_x2 = 0.0, m_y1 = 0.0, m_y2 = 0.0;
};

void LowPassInPlace(Signal& signal, double hz, double q = 0.707);
void HighPassInPlace(Signal& signal, double hz, double q = 0.707);

// One sine component of a struck or blown tone: frequency ratio to the
// fundamental, gain, and exponential decay rate per second (0 = sustained).
struct Partial {
    double ratio = 1.0;
    double gain = 1.0;
    double decay = 0.0;
};

// How a tone starts and ends; `hold` is the time until the release begins.
struct ToneShape {
    double attack = 0.005;
    double hold = 0.2;
    double release = 0.1;
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
    double vibratoDelay = 0.0;
    double glideFrom = 1.0;  // starting frequency factor, gliding to 1
    double glideTime = 0.0;
};

// Adds one additive tone into `out` at `start` seconds.
void AddTone(Signal& out, double start, double hz, double gain,
             const std::vector<Partial>& partials, const ToneShape& shape);

// Small room (four damped combs, two all-passes) mixed in at `wet`; the
// signal grows by `decaySeconds` for the echo to die away.
void AddReverb(Signal& signal, double decaySeconds, double wet);

}  // namespace hexalume::assets
