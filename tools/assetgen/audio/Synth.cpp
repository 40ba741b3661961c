/*
 * Supplies the building blocks for synthesised sounds: a repeatable noise source, second-order
 * filters, decaying sine tones and a room echo. The filter designs turn a frequency and q into
 * normalised coefficients, and Process then runs samples through them. A filter remembers its last
 * two inputs and outputs, so samples must arrive in time order and separate streams need separate
 * filters. AddTone sums into a Signal and lengthens it as needed, while the filters and AddReverb
 * rewrite the samples already there, so tones added after them stay dry and unfiltered.
 */
#include "tools/assetgen/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hexalume::assets {

// Each twelve notes double the frequency: note 81 gives 440 * 2 = 880 Hz, note 57 gives 220 Hz.
// Fractions of a note are allowed.
double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double Noise::Uniform() {
    // splitmix64: small, fast and identical on every platform.
    m_state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits fill a double's precision exactly, and the factor is 1 / 2^53, so the result
    // can be 0 but stays below 1.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

double Noise::White() {
    return 2.0 * Uniform() - 1.0;
}

// Scales and truncates to 0 .. n - 1: with n = 6, a draw of 0.5 gives 3. The cap covers a product
// that rounds up to n. Needs n of at least 1, since n = 0 would yield -1.
int Noise::Below(int n) {
    return std::min(n - 1, static_cast<int>(Uniform() * n));
}

namespace {

struct Cookbook {
    double cosw;
    double alpha;
};

// Capping the frequency at 45% of the rate (19845 Hz at 44100) keeps w below pi, so the sine and
// with it alpha stay positive for a positive hz and q. That is what keeps the filters from running
// away.
Cookbook Prepare(int rate, double hz, double q) {
    const double nyquistSafe = std::min(hz, rate * 0.45);
    const double w = 2.0 * kPi * nyquistSafe / rate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

// Dividing by a0 here spares Process a division per sample. The three b terms add up to the same
// value as 1 + a1 + a2, so a constant input passes at gain 1.
Biquad Biquad::LowPass(int rate, double hz, double q) {
    const Cookbook c = Prepare(rate, hz, q);
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.m_b0 = (1.0 - c.cosw) / 2.0 / a0;
    f.m_b1 = (1.0 - c.cosw) / a0;
    f.m_b2 = f.m_b0;
    f.m_a1 = -2.0 * c.cosw / a0;
    f.m_a2 = (1.0 - c.alpha) / a0;
    return f;
}

// The b terms add up to zero, so a constant offset in the input dies away completely.
Biquad Biquad::HighPass(int rate, double hz, double q) {
    const Cookbook c = Prepare(rate, hz, q);
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.m_b0 = (1.0 + c.cosw) / 2.0 / a0;
    f.m_b1 = -(1.0 + c.cosw) / a0;
    f.m_b2 = f.m_b0;
    f.m_a1 = -2.0 * c.cosw / a0;
    f.m_a2 = (1.0 - c.alpha) / a0;
    return f;
}

Biquad Biquad::BandPass(int rate, double hz, double q) {
    Biquad f;
    f.SetBandPass(rate, hz, q);
    return f;
}

// Only the coefficients change; the remembered samples stay, so a sweep can call this between
// samples without restarting the filter. The gain at the centre is 1 whatever q is.
void Biquad::SetBandPass(int rate, double hz, double q) {
    const Cookbook c = Prepare(rate, hz, q);
    const double a0 = 1.0 + c.alpha;
    m_b0 = c.alpha / a0;
    m_b1 = 0.0;
    m_b2 = -c.alpha / a0;
    m_a1 = -2.0 * c.cosw / a0;
    m_a2 = (1.0 - c.alpha) / a0;
}

double Biquad::Process(double x) {
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    // The older value must move on before the newer one is overwritten, or both slots would hold
    // the same sample.
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return y;
}

void LowPassInPlace(Signal& signal, double hz, double q) {
    Biquad f = Biquad::LowPass(signal.rate, hz, q);
    for (double& s : signal.samples) {
        s = f.Process(s);
    }
}

void HighPassInPlace(Signal& signal, double hz, double q) {
    Biquad f = Biquad::HighPass(signal.rate, hz, q);
    for (double& s : signal.samples) {
        s = f.Process(s);
    }
}

namespace {

double Envelope(const ToneShape& shape, double t) {
    if (t < shape.attack) {
        return t / shape.attack;
    }
    if (t > shape.hold) {
        const double r = std::max(0.0, 1.0 - (t - shape.hold) / shape.release);
        return r * r;
    }
    return 1.0;
}

}  // namespace

void AddTone(Signal& out, double start, double hz, double gain,
             const std::vector<Partial>& partials, const ToneShape& shape) {
    const double rate = out.rate;
    const double total = shape.hold + shape.release;
    out.EnsureLength(start + total);
    const std::size_t first = out.IndexAt(start);
    // Index and length are rounded down separately, so the count is also held to what the buffer
    // has left after `first`.
    const std::size_t count =
        std::min(static_cast<std::size_t>(total * rate), out.samples.size() - first);
    const double dt = 1.0 / rate;
    const bool steady = shape.glideTime <= 0.0 && shape.vibratoDepth <= 0.0;
    // Below this a partial can no longer change a 16-bit sample.
    constexpr double kInaudible = 1e-6;

    for (const Partial& p : partials) {
        if (hz * p.ratio >= rate * 0.45) {
            continue;  // above what the file can hold: it would fold back as noise
        }
        // The per-sample factor replaces an exp call in the loops; a decay of 0 gives 1 and the
        // level stays constant.
        const double decayStep = std::exp(-p.decay * dt);
        double level = gain * p.gain;
        if (steady) {
            // A rotating phasor: two multiplications per sample instead of a sine.
            const double w = 2.0 * kPi * hz * p.ratio * dt;
            const double cw = std::cos(w);
            const double sw = std::sin(w);
            double re = 1.0;
            double im = 0.0;
            for (std::size_t i = 0; i < count && level > kInaudible; ++i) {
                out.samples[first + i] += level * Envelope(shape, static_cast<double>(i) * dt) * im;
                // The new im still needs the old re, so the new re waits in a temporary until im
                // is done. im starts at 0, so the tone begins at a zero crossing.
                const double nextRe = re * cw - im * sw;
                im = re * sw + im * cw;
                re = nextRe;
                level *= decayStep;
            }
            continue;
        }
        // The phase is summed step by step because the frequency moves; computing it as frequency
        // times t would make it jump whenever the frequency changes.
        double phase = 0.0;
        for (std::size_t i = 0; i < count && level > kInaudible; ++i) {
            const double t = static_cast<double>(i) * dt;
            double f = hz * p.ratio;
            if (shape.glideTime > 0.0 && t < shape.glideTime) {
                const double k = t / shape.glideTime;
                // Eases out towards factor 1: with glideFrom 0.5 and k = 0.5 the factor is 0.5 +
                // 0.5 * 0.75 = 0.875, so most of the glide happens early.
                f *= shape.glideFrom + (1.0 - shape.glideFrom) * (1.0 - (1.0 - k) * (1.0 - k));
            }
            if (shape.vibratoDepth > 0.0 && t > shape.vibratoDelay) {
                // The vibrato reaches full depth 0.3 s after its delay, and its sine starts at
                // zero, so the pitch does not jump when it sets in.
                const double ramp = std::min(1.0, (t - shape.vibratoDelay) / 0.3);
                f *= 1.0 + ramp * shape.vibratoDepth *
                               std::sin(2.0 * kPi * shape.vibratoHz * (t - shape.vibratoDelay));
            }
            phase += 2.0 * kPi * f * dt;
            if (phase > 2.0 * kPi) {
                phase -= 2.0 * kPi;
            }
            out.samples[first + i] += level * Envelope(shape, t) * std::sin(phase);
            level *= decayStep;
        }
    }
}

void AddReverb(Signal& signal, double decaySeconds, double wet) {
    const int rate = signal.rate;
    const std::array<double, 4> combMs{29.7, 37.1, 41.1, 43.7};
    const std::array<double, 2> allpassMs{5.0, 1.7};
    const std::size_t n = signal.samples.size();
    const std::size_t total = n + static_cast<std::size_t>(decaySeconds * rate);

    std::array<std::vector<double>, 4> combs;
    std::array<std::size_t, 4> combPos{};
    std::array<double, 4> combGain{};
    std::array<double, 4> damp{};
    for (std::size_t c = 0; c < combs.size(); ++c) {
        // Each delay line is a ring of whole samples: 29.7 ms at 44100 gives 1309. The rate must
        // be high enough that none comes out empty, because the positions wrap by the ring's size.
        combs[c].assign(static_cast<std::size_t>(combMs[c] * rate / 1000.0), 0.0);
        // Feedback for a 60 dB decay over decaySeconds.
        combGain[c] = std::pow(10.0, -3.0 * (combMs[c] / 1000.0) / decaySeconds);
    }
    std::array<std::vector<double>, 2> allpasses;
    std::array<std::size_t, 2> allpassPos{};
    for (std::size_t a = 0; a < allpasses.size(); ++a) {
        allpasses[a].assign(static_cast<std::size_t>(allpassMs[a] * rate / 1000.0), 0.0);
    }

    // The added silence lets the loop run on after the input ends, so that the echoes still in the
    // rings are written out.
    signal.samples.resize(total, 0.0);
    for (std::size_t i = 0; i < total; ++i) {
        const double x = signal.samples[i];
        double y = 0.0;
        for (std::size_t c = 0; c < combs.size(); ++c) {
            // The cell holds what was stored one full ring ago, so it has to be read before it is
            // overwritten.
            double& cell = combs[c][combPos[c]];
            const double delayed = cell;
            damp[c] = delayed * 0.7 + damp[c] * 0.3;  // darker echoes, like a real room
            cell = x + damp[c] * combGain[c];
            combPos[c] = (combPos[c] + 1) % combs[c].size();
            y += delayed;
        }
        y *= 0.25;
        for (std::size_t a = 0; a < allpasses.size(); ++a) {
            double& cell = allpasses[a][allpassPos[a]];
            const double delayed = cell;
            // Feeding back and subtracting the same share, 0.5, smears the echoes in time while
            // leaving the strength of every frequency unchanged.
            cell = y + delayed * 0.5;
            y = delayed - 0.5 * cell;
            allpassPos[a] = (allpassPos[a] + 1) % allpasses[a].size();
        }
        signal.samples[i] = x + wet * y;
    }
}

}  // namespace hexalume::assets
