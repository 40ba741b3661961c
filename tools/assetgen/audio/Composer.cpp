/*
 * Turns a piece's style into one finished mono signal, placing notes on a grid of beats counted
 * from the start of the piece. Compose runs through the bars in order: PlayBar lays down the
 * accompaniment, Phrase invents melody lines as lists of notes, and Play turns beats into seconds
 * and adds the tones to the shared output. Phrases, broken chords and brushes draw from one seeded
 * generator, so adding, removing or moving a draw changes what is played after it. The echo is
 * added last, over the whole mix, and then the length is cut.
 */
#include "tools/assetgen/audio/Composer.h"

#include <algorithm>
#include <cmath>

namespace hexalume::assets {

namespace {

// The rhythm tables, the two half-bar bass notes and the eight eighth notes of a bar also assume
// four beats, so they have to change along with this.
constexpr int kBeatsPerBar = 4;
// Compose uses the intro bar's number as an index into the verse chords, so this may not exceed
// their count.
constexpr int kIntroBars = 2;
constexpr double kEndingBeats = 4.0;
// Release of the last chord plus the room's echo.
constexpr double kEndingFadeSeconds = 1.8;

// One melody note: position and length in beats, pitch as a scale step
// counted from the tonic (7 = the tonic an octave up).
struct Note {
    double beat = 0.0;
    double beats = 1.0;
    int step = 0;
    double velocity = 1.0;
};

// Rhythms of one bar in beats; a negative length is a rest.
const std::vector<std::vector<double>> kBarRhythms{
    {1, 1, 1, 1},     {1.5, 0.5, 1, 1}, {2, 1, 1},     {1, 1, 2},     {0.5, 0.5, 1, 2},
    {1, 0.5, 0.5, 2}, {2, 2},           {1.5, 0.5, 2}, {-1, 1, 1, 1}, {1, 1, -1, 1},
};
// The last bar of a phrase comes to rest.
const std::vector<std::vector<double>> kCadenceRhythms{{2, 2}, {1, 3}, {3, -1}, {1, 1, 2}, {4}};

// Good for one piece: m_out only ever gathers sound and the pad remembers its last chord. It keeps
// a reference to the style, which must outlive it.
class Composer {
  public:
    Composer(const PieceStyle& style, int rate)
        : m_style(style), m_noise(style.seed), m_out(MakeSilence(rate, 1.0)) {
        // Seconds per beat; 75 beats a minute gives 0.8. Every start time and note length is
        // scaled by it, so the pace must be above zero.
        m_beat = 60.0 / style.beatsPerMinute;
    }

    Signal Compose();

  private:
    double Midi(int step) const;
    std::vector<int> ChordSteps(int degree) const;
    int NearestChordStep(int from, int degree) const;
    static int NearestOctave(int from, int step);
    std::vector<Note> Phrase(const std::vector<int>& chords, int firstBar, int lastStep,
                             int startStep);
    void PlayBar(int bar, int degree, bool withArpeggio, bool withBass);
    void PlayMelody(const std::vector<Note>& notes);
    void Play(const Instrument& instrument, double beat, double beats, double midi,
              double velocity);
    void Brushes(int bar);

    const PieceStyle& m_style;
    Noise m_noise;
    Signal m_out;
    double m_beat = 0.8;
    // Scale steps of the previous pad chord, sorted from low to high; empty until the first bar
    // has been played.
    std::vector<int> m_lastPad;
};

double Composer::Midi(int step) const {
    // Rounding down, not towards zero, keeps the index within 0 to 6 for steps below the tonic.
    // Step -1 gives octave -1 and index 6; in a major key on 60 that is 60 - 12 + 11 = 59.
    const int octave = static_cast<int>(std::floor(step / 7.0));
    const int index = step - 7 * octave;
    return m_style.tonic + 12.0 * octave + m_style.mode[static_cast<std::size_t>(index)];
}

// Stacks every other scale step, so the mode decides whether the chord is major or minor. Degree 4
// gives 4, 6, 8; steps past 6 run on into the next octave.
std::vector<int> Composer::ChordSteps(int degree) const {
    return {degree, degree + 2, degree + 4};
}

// Tries the chord's three tones over six octaves and keeps the closest. Only a strictly smaller
// distance wins, so a tie goes to the lower tone, which is tried first: from 3 on degree 0, both 2
// and 4 are one step away and 2 is kept.
int Composer::NearestChordStep(int from, int degree) const {
    int best = from;
    int bestDistance = 1000;
    for (int octave = -2; octave <= 3; ++octave) {
        for (int step : ChordSteps(degree)) {
            const int candidate = step + 7 * octave;
            const int distance = std::abs(candidate - from);
            if (distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// Moves `step` by whole octaves only, so it remains the same note of the scale. From 9, step 0
// becomes 7, two steps away instead of nine.
int Composer::NearestOctave(int from, int step) {
    int best = step;
    for (int octave = -2; octave <= 3; ++octave) {
        if (std::abs(step + 7 * octave - from) < std::abs(best - from)) {
            best = step + 7 * octave;
        }
    }
    return best;
}

// A four-bar line: chord tones on strong beats, steps between them, kept
// within about an octave and a half, ending on `lastStep`'s chord tone.
std::vector<Note> Composer::Phrase(const std::vector<int>& chords, int firstBar, int lastStep,
                                   int startStep) {
    std::vector<Note> notes;
    // The start step is not played itself; the first note moves away from it.
    int pitch = startStep;
    int repeats = 0;
    const int low = 2;
    const int high = 12;
    const int centre = (low + high) / 2;
    // Far from the middle of the range the line usually turns back, so it
    // neither sticks to an edge nor wanders off.
    const auto direction = [&]() {
        // The middle is 7, so this applies at 4 and below or 10 and above. Two times in three the
        // line is sent back; otherwise the even choice below decides, which makes five in six
        // towards the middle. The extra draw happens only out here.
        if (std::abs(pitch - centre) >= 3 && m_noise.Below(3) != 0) {
            return pitch < centre ? 1 : -1;
        }
        return m_noise.Below(2) == 0 ? 1 : -1;
    };
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const bool cadence = b + 1 == chords.size();
        const auto& pool = cadence ? kCadenceRhythms : kBarRhythms;
        const auto& rhythm =
            pool[static_cast<std::size_t>(m_noise.Below(static_cast<int>(pool.size())))];
        double beat = 0.0;
        for (std::size_t i = 0; i < rhythm.size(); ++i) {
            // A rest still moves the beat forward, but it adds no note and leaves the pitch alone.
            const double length = std::fabs(rhythm[i]);
            if (rhythm[i] > 0) {
                // Beats 0 and 2 of the bar are strong. Lengths are multiples of a half, which a
                // double holds exactly, so the comparison with zero is reliable: 1.5, 0.5, 2
                // starts at 0, 1.5 and 2, which is strong, weak, strong.
                const bool strong = std::fmod(beat, 2.0) == 0.0;
                const bool lastNote = cadence && i + 1 == rhythm.size();
                const int before = pitch;
                if (lastNote) {
                    // Octave steps only, so the phrase still ends on its note.
                    pitch = NearestOctave(pitch, lastStep);
                    // The nearest octave can lie just outside the range, and a whole octave brings
                    // it back in. From pitch 3, last step 0 stays 0, is below 2 and becomes 7.
                    pitch += pitch < low ? 7 : (pitch > high ? -7 : 0);
                } else if (strong) {
                    pitch = NearestChordStep(pitch + direction() * m_noise.Below(3), chords[b]);
                    // One repeat is allowed, a second in a row is not. Neighbouring chord tones
                    // are at most three steps apart, so a push of two lands on a different one;
                    // only the clamp below can bring the old pitch back at an edge.
                    if (pitch == before && repeats >= 1) {
                        pitch = NearestChordStep(pitch + 2 * direction(), chords[b]);
                    }
                } else {
                    // Weak beats move by one scale step, or by two about one time in five. A move
                    // that would leave the range is turned round, so these notes never repeat the
                    // one before.
                    int move = direction();
                    if (m_noise.Below(5) == 0) {
                        move *= 2;
                    }
                    if (pitch + move < low || pitch + move > high) {
                        move = -move;
                    }
                    pitch += move;
                }
                // Clamping could turn the closing note into another note of the scale, so it is
                // left out here; its octave was settled above.
                if (!lastNote) {
                    pitch = std::clamp(pitch, low, high);
                }
                repeats = pitch == before ? repeats + 1 : 0;
                const double velocity = (strong ? 1.0 : 0.8) * m_noise.Range(0.9, 1.0);
                // Beats count from the start of the piece: bar 3 of the piece, beat 1.5, is stored
                // as 13.5.
                notes.push_back({(firstBar + static_cast<int>(b)) * kBeatsPerBar + beat, length,
                                 pitch, velocity});
            }
            beat += length;
        }
    }
    return notes;
}

void Composer::Play(const Instrument& instrument, double beat, double beats, double midi,
                    double velocity) {
    ToneShape shape;
    shape.attack = instrument.attack;
    // The note is held for 95% of its length, so half a beat at 0.8 seconds a beat holds 0.38 s
    // and the release follows. The hold is never shorter than the attack, however short the note.
    shape.hold = std::max(instrument.attack, beats * m_beat * 0.95);
    shape.release = instrument.release;
    if (instrument.vibratoDepth > 0.0) {
        shape.vibratoHz = 5.0;
        shape.vibratoDepth = instrument.vibratoDepth;
        shape.vibratoDelay = 0.25;
    }
    const double start = beat * m_beat;
    const double gain = instrument.gain * velocity;
    // Two copies at half gain each, so the widened sound is about as loud as a single one. Cents
    // become fractions of a semitone: 8 cents adds 0.08 to the MIDI note.
    if (instrument.detune > 0.0) {
        AddTone(m_out, start, NoteHz(midi), gain * 0.5, instrument.partials, shape);
        AddTone(m_out, start, NoteHz(midi + instrument.detune / 100.0), gain * 0.5,
                instrument.partials, shape);
    } else {
        AddTone(m_out, start, NoteHz(midi), gain, instrument.partials, shape);
    }
}

// Pad chord, bass and the broken chord of one bar.
void Composer::PlayBar(int bar, int degree, bool withArpeggio, bool withBass) {
    const double first = bar * kBeatsPerBar;
    // Pad voices move as little as possible from the last chord.
    std::vector<int> pad;
    for (int step : ChordSteps(degree)) {
        int best = step;
        // The size of `pad` is the number of the voice being placed, so each voice aims at the
        // voice of the same rank in the last chord; the first chord gathers around step 2. After
        // 0, 2, 4 the chord on degree 5 turns its 5, 7, 9 into -2, 0, 2.
        const int target = m_lastPad.empty() ? 2 : m_lastPad[pad.size()];
        for (int octave = -1; octave <= 2; ++octave) {
            if (std::abs(step + 7 * octave - target) < std::abs(best - target)) {
                best = step + 7 * octave;
            }
        }
        pad.push_back(best);
    }
    // Voices are matched by rank in the next bar, so they have to be stored from low to high.
    std::sort(pad.begin(), pad.end());
    m_lastPad = pad;
    for (int step : pad) {
        Play(m_style.pad, first, kBeatsPerBar, Midi(step) - 12.0, 1.0);
    }
    if (withBass) {
        Play(m_style.bass, first, 2.0, Midi(degree) - 24.0, 1.0);
        // The fifth is kept low: once it passes the octave it sounds three octaves down, otherwise
        // two. In a major key degree 4 puts the root at tonic - 17 and its fifth at tonic - 22,
        // below the root.
        Play(m_style.bass, first + 2.0, 2.0, Midi(degree + 4) - 36.0 + (degree + 4 >= 7 ? 0 : 12),
             0.8);
    }
    if (withArpeggio) {
        const std::vector<int> tones{degree, degree + 2, degree + 4, degree + 7};
        for (std::size_t i = 0; i < 8; ++i) {
            // The order may be shorter than eight, since it wraps round, but it must not be empty,
            // and its entries must lie within 0 to 3 to index `tones`.
            const int index = m_style.arpeggioOrder[i % m_style.arpeggioOrder.size()];
            const double velocity = (i % 2 == 0 ? 1.0 : 0.75) * m_noise.Range(0.85, 1.0);
            Play(m_style.arpeggio, first + 0.5 * static_cast<double>(i), 0.5,
                 Midi(tones[static_cast<std::size_t>(index)]) - 12.0, velocity);
        }
    }
    if (m_style.brushes) {
        Brushes(bar);
    }
}

void Composer::Brushes(int bar) {
    for (int i = 0; i < 8; ++i) {
        const double start = (bar * kBeatsPerBar + 0.5 * i) * m_beat;
        const double level = (i % 2 == 1 ? 0.05 : 0.02) * m_noise.Range(0.8, 1.0);
        // A new filter for each hit, so no ringing carries over from the one before.
        Biquad filter = Biquad::HighPass(m_out.rate, 5000.0, 0.7);
        // Must come before the samples are written: the loop fills 0.08 s by plain index, and the
        // 0.1 s reserved here covers that.
        m_out.EnsureLength(start + 0.1);
        const std::size_t at = m_out.IndexAt(start);
        double env = level;
        // Decay per sample that adds up to 45 per second; after the 0.08 s of the hit the level is
        // down to exp(-3.6), about 3%.
        const double fall = std::exp(-45.0 / m_out.rate);
        for (std::size_t k = 0; k < static_cast<std::size_t>(0.08 * m_out.rate); ++k) {
            m_out.samples[at + k] += env * filter.Process(m_noise.White());
            env *= fall;
        }
    }
}

// Notes carry their beat within the whole piece and are added to what is there, so a melody can be
// played after the bars beneath it.
void Composer::PlayMelody(const std::vector<Note>& notes) {
    for (const Note& note : notes) {
        Play(m_style.melody, note.beat, note.beats, Midi(note.step), note.velocity);
    }
}

// Expects four chords in each list. That gives 2 intro, 8 verse, 8 bridge and 4 returning bars
// plus a four-beat ending: 92 beats, or about 72.6 s at 76 beats a minute, before the fade.
Signal Composer::Compose() {
    const std::vector<int>& verse = m_style.verseChords;
    const std::vector<int>& bridge = m_style.bridgeChords;
    int bar = 0;
    for (int i = 0; i < kIntroBars; ++i, ++bar) {
        // The bass waits until the second bar.
        PlayBar(bar, verse[static_cast<std::size_t>(i)], true, i > 0);
    }
    // Verse: a question phrase, then its answer that reuses its first half.
    const int verseStart = bar;
    // The question aims at the fifth of the verse's last chord and the answer at step 7, the
    // tonic. With chords 0, 5, 3, 4 that is step 8, left open, then 7, at home.
    std::vector<Note> question = Phrase(verse, verseStart, verse.back() + 4, 4);
    std::vector<Note> answer = Phrase(verse, verseStart + 4, 7, 4);
    std::vector<Note> reprise;
    // The question's first two bars return four bars later, followed by the last two bars of the
    // answer. With the verse starting at bar 2, beats 8 to 16 move to 24 to 32, and the answer
    // takes over from beat 32.
    for (const Note& n : question) {
        if (n.beat < (verseStart + 2) * kBeatsPerBar) {
            Note copy = n;
            copy.beat += 4 * kBeatsPerBar;
            reprise.push_back(copy);
        }
    }
    for (const Note& n : answer) {
        if (n.beat >= (verseStart + 6) * kBeatsPerBar) {
            reprise.push_back(n);
        }
    }
    for (int round = 0; round < 2; ++round) {
        for (int chord : verse) {
            PlayBar(bar++, chord, true, true);
        }
    }
    PlayMelody(question);
    PlayMelody(reprise);

    // Bridge: new harmony and a fresh line, an octave's colour apart.
    const int bridgeStart = bar;
    const std::vector<Note> bridgeLine = Phrase(bridge, bridgeStart, bridge.back(), 6);
    const std::vector<Note> bridgeAnswer = Phrase(bridge, bridgeStart + 4, bridge.back() + 4, 6);
    for (int round = 0; round < 2; ++round) {
        for (int chord : bridge) {
            PlayBar(bar++, chord, true, true);
        }
    }
    PlayMelody(bridgeLine);
    PlayMelody(bridgeAnswer);

    // The verse's question once more, then home to the tonic.
    const int returnStart = bar;
    for (int chord : verse) {
        PlayBar(bar++, chord, true, true);
    }
    for (Note n : question) {
        n.beat += (returnStart - verseStart) * kBeatsPerBar;
        // Tested after the shift, so it compares places in the returning verse. The question's
        // last bar is dropped and a held tonic takes its place below.
        const bool lastBar = n.beat >= (returnStart + 3) * kBeatsPerBar;
        if (!lastBar) {
            PlayMelody({n});
        }
    }
    PlayMelody({{(returnStart + 3) * static_cast<double>(kBeatsPerBar), 4.0, 7, 0.9}});

    // Ending: the tonic chord sounds for a bar and fades. The file ends when
    // its echo has died away, so a restart follows without a long pause.
    const double end = bar * kBeatsPerBar;
    for (int step : {0, 2, 4}) {
        Play(m_style.pad, end, kEndingBeats, Midi(step) - 12.0, 1.0);
    }
    Play(m_style.bass, end, kEndingBeats, Midi(0) - 24.0, 1.0);
    Play(m_style.arpeggio, end, kEndingBeats, Midi(0), 0.9);
    const double seconds = (end + kEndingBeats) * m_beat + kEndingFadeSeconds;
    // The echo has to follow the last note, or later tones would stay dry, and come before the
    // cut, so that the cut also sets where the echo ends.
    AddReverb(m_out, 1.6, 0.28);
    m_out.samples.resize(m_out.IndexAt(seconds), 0.0);
    return m_out;
}

}  // namespace

Signal ComposePiece(const PieceStyle& style, int rate) {
    return Composer(style, rate).Compose();
}

}  // namespace hexalume::assets
