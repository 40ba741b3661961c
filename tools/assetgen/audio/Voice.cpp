/*
 * Turns a list of phones into a voice, one sample at a time. For each sample Speak works out the
 * pitch, takes a pulse from GlottalFlow, adds breath noise, and sends the result through the
 * resonators one after another. Phase, filter memory and the last flow value run on across phone
 * borders, which keeps the joins smooth. The breath draws from the caller's Noise, so the result
 * also depends on what was drawn from it before.
 */
#include "tools/assetgen/audio/Voice.h"

#include <algorithm>
#include <cmath>

namespace hexalume::assets {

namespace {

// Klatt's two-pole resonator; its coefficients may change every sample.
class Resonator {
  public:
    // The bandwidth sets how fast the ringing dies and hz where it rings. Taking a as 1 - b - c
    // keeps the gain for a constant input at 1 while the formants move.
    double Process(double x, double rate, double hz, double bandwidth) {
        const double t = 1.0 / rate;
        const double c = -std::exp(-2.0 * kPi * bandwidth * t);
        const double b = 2.0 * std::exp(-kPi * bandwidth * t) * std::cos(2.0 * kPi * hz * t);
        const double a = 1.0 - b - c;
        const double y = a * x + b * m_y1 + c * m_y2;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

  private:
    double m_y1 = 0.0;
    double m_y2 = 0.0;
};

// Rosenberg's glottal flow shape over one period (phase 0..1).
double GlottalFlow(double phase, double openShare) {
    // With openShare 0.62 the flow rises until 0.434, falls until 0.62 and is zero for the rest.
    // Both curves equal 1 where they meet, and the faster fall gives the pulse its sharp edge.
    const double rise = openShare * 0.7;
    const double fall = openShare * 0.3;
    if (phase < rise) {
        return 0.5 * (1.0 - std::cos(kPi * phase / rise));
    }
    if (phase < rise + fall) {
        return std::cos(0.5 * kPi * (phase - rise) / fall);
    }
    return 0.0;
}

// Flat at both ends, so a glide starts and stops without a kink; the clamp holds the target once k
// passes 1.
double Smooth(double k) {
    k = std::clamp(k, 0.0, 1.0);
    return k * k * (3.0 - 2.0 * k);
}

}  // namespace

// Needs at least one phone, because the first is read before the loop, and each must last longer
// than 0 s, because its length is a divisor.
Signal Speak(int rate, const std::vector<Phone>& phones, const VoiceStyle& style, Noise& noise) {
    Signal out;
    out.rate = rate;
    double total = 0.0;
    for (const Phone& p : phones) {
        total += p.seconds;
    }
    out.samples.assign(static_cast<std::size_t>(total * rate), 0.0);

    std::array<Resonator, 3> tract;
    Resonator extra;  // a fixed fourth formant keeps the voice from sounding muffled
    const std::array<double, 3> bandwidths{70.0, 90.0, 150.0};
    // A pressed voice closes its folds sooner: a shorter open phase, a brighter sound.
    const double openShare = std::clamp(0.62 / style.brightness, 0.35, 0.7);
    double phase = 0.0;
    double previousFlow = 0.0;
    std::size_t index = 0;
    double phoneStart = 0.0;
    Phone previous = phones.front();
    previous.pitchHz = style.startPitchHz;
    previous.loudness = 0.0;  // the voice swells in over the first transition, without a click
    for (const Phone& phone : phones) {
        const std::size_t count = static_cast<std::size_t>(phone.seconds * rate);
        // Short phones still reach their targets: 0.06 s gives a transition of 0.03 s, while 0.1 s
        // or more gives 0.05 s.
        const double transition = std::min(0.05, 0.5 * phone.seconds);
        // Lengths are rounded down per phone and in total, so the index is checked too; samples
        // left over at the end stay silent.
        for (std::size_t i = 0; i < count && index < out.samples.size(); ++i, ++index) {
            const double t = static_cast<double>(i) / rate;
            const double k = Smooth(t / transition);
            const double glide = t / phone.seconds;
            // Pitch moves over the whole phone, unlike formants and loudness, which settle within
            // the transition.
            double pitch = previous.pitchHz + (phone.pitchHz - previous.pitchHz) * glide;
            const double now = phoneStart + t;
            pitch *= 1.0 + style.vibratoDepth * std::sin(2.0 * kPi * style.vibratoHz * now);
            phase += pitch / rate;
            if (phase >= 1.0) {
                phase -= 1.0;
            }
            // A lower pitch or a higher rate makes the step between two flow values smaller; the
            // factor rate / pitch evens that out.
            const double flow = GlottalFlow(phase, openShare);
            // Lip radiation turns flow into pressure: the first difference.
            double source = (flow - previousFlow) * rate / (pitch * 8.0);
            previousFlow = flow;
            // Breath is strongest while the folds are open, but never drops below the 0.3 share.
            source += style.breath * noise.White() * (0.3 + flow);

            double y = source;
            for (std::size_t f = 0; f < tract.size(); ++f) {
                const double hz =
                    previous.formantsHz[f] + (phone.formantsHz[f] - previous.formantsHz[f]) * k;
                y = tract[f].Process(y, rate, hz, bandwidths[f]);
            }
            y = extra.Process(y, rate, 3500.0, 250.0) * 0.5 + y * 0.5;
            const double loud = previous.loudness + (phone.loudness - previous.loudness) * k;
            out.samples[index] = y * loud;
        }
        previous = phone;
        phoneStart += phone.seconds;
    }
    return out;
}

}  // namespace hexalume::assets
