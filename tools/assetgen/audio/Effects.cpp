/*
 * Builds the game's short sound effects from scratch and writes them as WAV files. Each recipe
 * function layers tones, filtered noise or spoken voices into a mono signal, choosing only the
 * balance between its layers. A table pairs file names with recipes and target loudness, and
 * GenerateSounds runs each recipe, trims, fades, levels and saves the result. Recipes that need
 * noise start their own generator from a fixed seed, so changing one effect leaves the random
 * draws of the others alone.
 */
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/audio/Signal.h"
#include "tools/assetgen/audio/Synth.h"
#include "tools/assetgen/audio/Voice.h"

namespace hexalume::assets {

namespace {

// Signals are mixed sample by sample without conversion, so the recipes and their filters all have
// to use this one rate.
constexpr int kRate = 44100;
// Nothing comes closer to full scale than this: the mixer adds channels.
constexpr double kPeakCeilingDb = -3.0;

// A short noise hit shaped by a filter: the body of clicks and claps.
void AddNoiseBurst(Signal& out, double start, double seconds, double decayPerSecond, Biquad filter,
                   double gain, Noise& noise) {
    // The filter is passed by value, so each burst works on its own copy and the caller's filter
    // is untouched.
    out.EnsureLength(start + seconds);
    const std::size_t first = out.IndexAt(start);
    const std::size_t count = static_cast<std::size_t>(seconds * out.rate);
    // Factor per sample for an exponential fall. At 400 per second, a 6 ms burst ends at
    // exp(-2.4), about 9% of its starting level.
    const double step = std::exp(-decayPerSecond / out.rate);
    double level = gain;
    for (std::size_t i = 0; i < count && first + i < out.samples.size(); ++i) {
        out.samples[first + i] += level * filter.Process(noise.White());
        level *= step;
    }
}

// Struck bar of wood: the strong partials of a marimba-like bar.
const std::vector<Partial> kWood{{1.0, 1.0, 45.0}, {2.76, 0.35, 90.0}, {5.4, 0.12, 160.0}};
// Nearly a pure tone, with a faint octave above it; it adds a small, clear pitch to clicks, hover
// sounds and the praise sparkle.
const std::vector<Partial> kBlip{{1.0, 1.0, 50.0}, {2.0, 0.15, 80.0}};

Signal SelectToken() {
    Noise noise(11);
    Signal s = MakeSilence(kRate, 0.14);
    AddTone(s, 0.0, 880.0, 0.8, kWood, {0.002, 0.09, 0.04, 0, 0, 0, 1.08, 0.02});
    // The 6 ms of noise starts together with the tone, so the two are heard as one strike.
    AddNoiseBurst(s, 0.0, 0.006, 400.0, Biquad::BandPass(kRate, 2600.0, 1.2), 0.5, noise);
    return s;
}

// A swish: noise through a band that slides upwards, with a faint blip as it dies down.
Signal RotateToken() {
    Noise noise(12);
    Signal s = MakeSilence(kRate, 0.2);
    const double length = 0.16;
    Biquad filter = Biquad::BandPass(kRate, 700.0, 2.5);
    // The swish must stay shorter than the silence made above, since the loop writes by plain
    // index.
    const std::size_t count = s.IndexAt(length);
    for (std::size_t i = 0; i < count; ++i) {
        const double k = static_cast<double>(i) / static_cast<double>(count);
        // The power makes the sweep even to the ear, two octaves in all: 700 Hz at the start, 1400
        // halfway, 2800 at the end.
        filter.SetBandPass(kRate, 700.0 * std::pow(4.0, k), 2.5);
        // A squared sine starts and ends at zero and peaks in the middle, so the noise swells and
        // fades without a click.
        const double env = std::pow(std::sin(kPi * k), 2.0);
        s.samples[i] += env * filter.Process(noise.White());
    }
    AddTone(s, 0.135, 1500.0, 0.12, kBlip, {0.001, 0.02, 0.02});
    return s;
}

// Three layers strike at once: a low body, a short high blip and 20 ms of dull noise. The reverb
// comes last so that it covers them all.
Signal SetToken() {
    Noise noise(13);
    Signal s = MakeSilence(kRate, 0.32);
    const std::vector<Partial> body{{1.0, 1.0, 28.0}, {2.3, 0.4, 55.0}, {4.1, 0.18, 95.0}};
    AddTone(s, 0.0, 170.0, 1.0, body, {0.002, 0.22, 0.08, 0, 0, 0, 1.25, 0.03});
    AddTone(s, 0.0, 1850.0, 0.12, kBlip, {0.001, 0.03, 0.02});
    AddNoiseBurst(s, 0.0, 0.02, 220.0, Biquad::LowPass(kRate, 1500.0, 0.8), 0.6, noise);
    AddReverb(s, 0.25, 0.12);
    return s;
}

Signal Error() {
    Signal s = MakeSilence(kRate, 0.38);
    // Only odd partials, which gives a hollow buzz like a square wave; the low-pass at the end
    // takes off its edge.
    const std::vector<Partial> buzz{
        {1.0, 1.0, 4.0}, {3.0, 0.3, 6.0}, {5.0, 0.15, 8.0}, {7.0, 0.08, 10.0}};
    AddTone(s, 0.0, 196.0, 1.0, buzz, {0.008, 0.1, 0.05});
    // The second note is about three semitones lower and starts at 0.16 s, just after the first
    // one's 0.1 s hold and 0.05 s release.
    AddTone(s, 0.16, 165.0, 1.0, buzz, {0.008, 0.13, 0.06});
    LowPassInPlace(s, 2400.0);
    return s;
}

Signal Click() {
    Noise noise(14);
    Signal s = MakeSilence(kRate, 0.04);
    AddNoiseBurst(s, 0.0, 0.004, 600.0, Biquad::BandPass(kRate, 3200.0, 1.0), 0.6, noise);
    AddTone(s, 0.0, 2200.0, 0.5, kBlip, {0.001, 0.02, 0.015});
    return s;
}

// `variant` must be 0 to 4, as it indexes the notes directly; it also changes the seed, so each
// variant gets its own noise.
Signal MouseOver(int variant) {
    // Neighbouring notes of one pentatonic scale: alike, never quite the same.
    const std::array<double, 5> notes{91.0, 93.0, 96.0, 98.0, 100.0};
    Noise noise(20 + static_cast<std::uint64_t>(variant));
    Signal s = MakeSilence(kRate, 0.09);
    AddTone(s, 0.0, NoteHz(notes[static_cast<std::size_t>(variant)]), 0.6, kBlip,
            {0.002, 0.04, 0.04});
    AddNoiseBurst(s, 0.0, 0.002, 800.0, Biquad::HighPass(kRate, 4000.0, 0.7), 0.1, noise);
    return s;
}

// How rich a praise chime sounds: more and longer partials the better the move.
std::vector<Partial> Chime(int intensity) {
    std::vector<Partial> partials{{1.0, 1.0, 5.0}, {2.0, 0.3, 8.0}};
    if (intensity >= 1) {
        partials.push_back({3.0, 0.16, 11.0});
        partials.push_back({4.2, 0.1, 16.0});
    }
    if (intensity >= 2) {
        partials.push_back({5.4, 0.07, 20.0});
        partials.push_back({6.8, 0.05, 26.0});
    }
    return partials;
}

// Rising arpeggios of praise, in semitones from the root: three intensities,
// five variants each.
const std::array<std::array<std::vector<int>, 5>, 3> kPraiseRuns{{
    {{{0, 7}, {0, 4, 7}, {2, 7}, {4, 9}, {0, 5, 9}}},
    {{{0, 4, 7, 12}, {0, 5, 9, 12}, {-5, 0, 4, 7}, {2, 7, 11, 14}, {0, 4, 9, 12}}},
    {{{0, 4, 7, 12, 16, 19},
      {0, 2, 4, 7, 9, 12},
      {-5, 0, 4, 7, 12, 16},
      {5, 9, 12, 17, 21, 24},
      {0, 7, 12, 16, 19, 24}}},
}};

// Plays one run from the table, lets its last note ring and, from intensity 1 up, puts a chord
// under it; intensity 2 adds a sparkle on top. Both arguments index the tables unchecked:
// intensity 0 to 2, variant 0 to 4.
Signal Praise(int intensity, int variant) {
    const auto& run =
        kPraiseRuns[static_cast<std::size_t>(intensity)][static_cast<std::size_t>(variant)];
    const std::array<double, 3> step{0.1, 0.085, 0.065};
    const std::array<double, 3> ring{0.35, 0.5, 0.8};
    // Odd variants start two semitones higher, so neighbouring ones differ in key as well as in
    // tune.
    const double root = 72.0 + (variant % 2 == 0 ? 0.0 : 2.0);
    const double dt = step[static_cast<std::size_t>(intensity)];
    const double tail = ring[static_cast<std::size_t>(intensity)];
    const std::vector<Partial> chime = Chime(intensity);
    Signal s = MakeSilence(kRate, 0.2);
    double t = 0.0;
    for (std::size_t i = 0; i < run.size(); ++i, t += dt) {
        const bool last = i + 1 == run.size();
        // Notes within the run are held half a step longer than the spacing, so each overlaps the
        // next; the last one rings for the full tail.
        const double hold = last ? tail : dt * 1.5;
        AddTone(s, t, NoteHz(root + run[i]), last ? 0.8 : 0.6, chime, {0.003, hold, 0.25});
    }
    // The loop also moves on after the last note, so step back to its start. Four notes 0.085 s
    // apart leave `t` at 0.34, while the last one began at 0.255.
    t -= dt;
    if (intensity >= 1) {
        // The run settles on a chord: the last note with its third and fifth below.
        const double top = root + run.back();
        // Five and eight semitones under the top make a major chord with the top as its root: for
        // a top 12 above the run's root, these are 7 and 4.
        AddTone(s, t, NoteHz(top - 5.0), 0.35, chime, {0.01, tail, 0.3});
        AddTone(s, t, NoteHz(top - 8.0), 0.3, chime, {0.01, tail, 0.3});
    }
    if (intensity == 2) {
        Noise noise(40 + static_cast<std::uint64_t>(variant));
        const std::array<double, 5> sparkle{0.0, 2.0, 4.0, 7.0, 9.0};
        for (int i = 0; i < 9; ++i) {
            const double note =
                96.0 + sparkle[static_cast<std::size_t>(noise.Below(5))] + 12.0 * noise.Below(2);
            // Nine quick notes, 0.06 s apart, each at 85% of the one before, so the last is down
            // to about 0.05.
            AddTone(s, t + 0.04 + 0.06 * i, NoteHz(note), 0.18 * std::pow(0.85, i), kBlip,
                    {0.002, 0.05, 0.08});
        }
    }
    // The better the move, the larger the first reverb value: 0.6, 0.9, then 1.2.
    AddReverb(s, 0.6 + 0.3 * intensity, 0.18);
    return s;
}

Signal Applause() {
    Noise noise(50);
    const double length = 2.6;
    Signal s = MakeSilence(kRate, length + 0.2);
    // Each person gets a own tone, pace, loudness and stopping time, drawn once; only small
    // changes are drawn per clap. This keeps a clapper recognisable while the crowd never falls
    // into step.
    for (int person = 0; person < 14; ++person) {
        const double centre = noise.Range(900.0, 2600.0);
        const double rate = noise.Range(3.8, 6.0);
        const double loud = noise.Range(0.5, 1.0);
        const double stop = noise.Range(1.5, length);
        double t = noise.Range(0.0, 0.25);
        while (t < stop) {
            // Clapping fades as each person stops at their own moment.
            const double fade = std::min(1.0, (stop - t) / 0.6);
            AddNoiseBurst(s, t, 0.03, noise.Range(140.0, 220.0),
                          Biquad::BandPass(kRate, centre * noise.Range(0.9, 1.1), 1.4), loud * fade,
                          noise);
            // The gap varies by up to 15% either way and is always above zero, so the loop ends.
            // At 5 claps a second it lies between 0.17 and 0.23 s.
            t += (1.0 + noise.Range(-0.15, 0.15)) / rate;
        }
    }
    AddReverb(s, 0.5, 0.25);
    return s;
}

// The same words from a slightly different throat: pitch and mouth size scaled.
std::vector<Phone> Scaled(std::vector<Phone> phones, double pitch, double mouth) {
    for (Phone& p : phones) {
        p.pitchHz *= pitch;
        for (double& f : p.formantsHz) {
            f *= mouth;
        }
    }
    return phones;
}

// One voice of a group. `pitch` multiplies the pitches in the phones and the style's start pitch,
// so one side holds hertz and the other a ratio: Lumora writes its word in hertz with speakers
// around 1, Disappointment writes ratios with speakers in hertz, such as 1.05 x 170 = 178.5 Hz.
struct Speaker {
    double pitch;
    double mouth;
    double delay;
    double gain;
};

// Speaks the same phones once per speaker and mixes the results, each with its own delay and gain.
// The voices share one generator, so each speaker draws different noise.
Signal Chorus(const std::vector<Phone>& phones, VoiceStyle style, const std::vector<Speaker>& who,
              std::uint64_t seed) {
    Noise noise(seed);
    Signal s = MakeSilence(kRate, 0.1);
    // `style` is this function's own copy and is overwritten for every speaker. The original pitch
    // is kept here so that the factors don't multiply up from one voice to the next.
    const double startPitch = style.startPitchHz;
    for (const Speaker& speaker : who) {
        style.startPitchHz = startPitch * speaker.pitch;
        const Signal voice =
            Speak(kRate, Scaled(phones, speaker.pitch, speaker.mouth), style, noise);
        MixInto(s, voice, speaker.delay, speaker.gain);
    }
    return s;
}

Signal Lumora() {
    Signal s = MakeSilence(kRate, 1.5);
    // Brass: every harmonic at 1/k, softened by a low-pass afterwards.
    std::vector<Partial> brass;
    for (int k = 1; k <= 12; ++k) {
        brass.push_back({static_cast<double>(k), 1.0 / k, 1.5 + 0.4 * k});
    }
    // The brass gets a signal of its own so that the low-pass softens only the fanfare and not the
    // voices mixed in later.
    Signal fanfare = MakeSilence(kRate, 1.5);
    // Three short notes at 0, 0.09 and 0.18 s lead into the chord at 0.27 s; the voices enter just
    // after it, at 0.3 s.
    for (int i = 0; i < 3; ++i) {
        AddTone(fanfare, 0.09 * i, NoteHz(67.0), 0.5, brass, {0.02, 0.05, 0.03});
    }
    for (double note : {72.0, 76.0, 79.0, 60.0}) {
        AddTone(fanfare, 0.27, NoteHz(note), 0.4, brass, {0.03, 0.75, 0.35});
    }
    LowPassInPlace(fanfare, 3000.0);
    MixInto(s, fanfare, 0.0, 0.45);

    using namespace phones;
    const std::vector<Phone> word{
        {0.07, kL, 0.55, 200.0}, {0.12, kU, 0.9, 230.0}, {0.06, kM, 0.3, 240.0},
        {0.2, kO, 1.0, 290.0},   {0.04, kR, 0.4, 270.0}, {0.33, kA, 1.0, 235.0},
        {0.14, kA, 0.0, 190.0},
    };
    VoiceStyle style{180.0, 1.5, 0.05, 6.0, 0.012};
    const Signal voices =
        Chorus(word, style,
               {{1.0, 1.0, 0.0, 1.0}, {1.25, 1.14, 0.012, 0.6}, {0.84, 0.95, 0.025, 0.7}}, 60);
    MixInto(s, voices, 0.3, 1.0);
    // Applied to brass and voices together, which puts them in the same room.
    AddReverb(s, 0.7, 0.2);
    return s;
}

Signal Disappointment() {
    using namespace phones;
    const std::vector<Phone> aww{
        {0.12, kAw, 0.7, 1.05}, {0.5, kAw, 1.0, 0.9}, {0.45, kO, 0.6, 0.7}, {0.25, kO, 0.0, 0.6}};
    VoiceStyle style{1.1, 0.9, 0.08, 4.5, 0.015};
    const std::vector<Speaker> crowd{{170.0, 1.0, 0.0, 1.0},
                                     {210.0, 1.12, 0.03, 0.7},
                                     {140.0, 0.96, 0.05, 0.8},
                                     {250.0, 1.18, 0.02, 0.5}};
    Signal s = Chorus(aww, style, crowd, 70);
    LowPassInPlace(s, 3500.0);
    AddReverb(s, 0.8, 0.22);
    return s;
}

// Ties a file name to the recipe that makes it. The recipe runs only when called, so building the
// table costs no synthesis.
struct EffectFile {
    std::string name;
    std::function<Signal()> make;
    double loudnessDb;  // RMS of the loudest 50 ms
};

std::vector<EffectFile> EffectFiles() {
    std::vector<EffectFile> files{
        {"select_token.wav", SelectToken, -20.0},
        {"rotate_token.wav", RotateToken, -23.0},
        {"set_token.wav", SetToken, -19.0},
        {"error.wav", Error, -21.0},
        {"click.wav", Click, -22.0},
        {"lumora.wav", Lumora, -16.0},
        {"disappointment.wav", Disappointment, -20.0},
        {"applause.wav", Applause, -20.0},
    };
    for (int v = 0; v < 5; ++v) {
        // The recipe is called after this loop has ended, so `v` is captured by value. File
        // numbers start at 1 and variants at 0: variant 0 becomes mouseover_1.wav.
        files.push_back(
            {"mouseover_" + std::to_string(v + 1) + ".wav", [v] { return MouseOver(v); }, -29.0});
    }
    const std::array<std::string, 3> praise{"normal_", "good_", "verygood_"};
    for (int level = 0; level < 3; ++level) {
        for (int v = 0; v < 5; ++v) {
            // Better moves are also louder: -21, -19.5 and -18 dB for the three levels.
            files.push_back(
                {praise[static_cast<std::size_t>(level)] + std::to_string(v + 1) + ".wav",
                 [level, v] { return Praise(level, v); }, -21.0 + 1.5 * level});
        }
    }
    return files;
}

}  // namespace

bool GenerateSounds(const std::string& out) {
    bool ok = true;
    for (const EffectFile& file : EffectFiles()) {
        Signal s = file.make();
        // The order matters: trimming decides where the sound ends, the fade then shapes that new
        // end, and the level is measured last on exactly what will be written.
        TrimTail(s, 50.0);
        FadeEdges(s, 0.001, 0.01);
        Normalise(s, file.loudnessDb, kPeakCeilingDb);
        // The write stands before `&& ok`, so one failed file doesn't keep the remaining ones from
        // being written, yet the result is still false.
        ok = WriteWav(out + "/Sfx/" + file.name, s) && ok;
    }
    return ok;
}

}  // namespace hexalume::assets
