/*
 * Defines the instruments and styles of the game's music, has each piece composed, and writes it
 * as a WAV file. The instrument functions return settings only; no sound is made until
 * GenerateMusic passes a style to ComposePiece. The composed piece is then faded, brought to a
 * common level and saved.
 */
#include <string>
#include <vector>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/audio/Composer.h"
#include "tools/assetgen/audio/Signal.h"

namespace hexalume::assets {

namespace {

// Mono at 22.05 kHz: soft music needs no more, and the files stay small.
constexpr int kMusicRate = 22050;

// Semitones above the tonic for the seven scale steps; the composer adds 12 for each octave beyond
// them.
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kLydian{0, 2, 4, 6, 7, 9, 11};
// The third step is 3 semitones up instead of 4, so the chord on the tonic is 0, 3, 7: minor,
// where the other three modes give 0, 4, 7.
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};

// Values follow the order of Instrument's fields: partials, attack, release, gain, vibrato depth,
// detune.
Instrument Flute() {
    return {{{1, 1, 0}, {2, 0.2, 0}, {3, 0.07, 0}}, 0.07, 0.25, 0.22, 0.004, 0.0};
}
// Odd partials only, which gives the hollow colour of a clarinet.
Instrument Reed() {
    return {{{1, 1, 0}, {3, 0.3, 0}, {5, 0.12, 0}, {7, 0.05, 0}}, 0.06, 0.2, 0.17, 0.003, 0.0};
}
Instrument Harp(double gain) {
    return {{{1, 1, 2.2}, {2, 0.45, 3.5}, {3, 0.22, 5}, {4, 0.1, 7}, {5, 0.05, 9}},
            0.003,
            0.5,
            gain,
            0.0,
            0.0};
}
// The gain is a parameter because the same sound serves as melody in one piece, at 0.24, and as
// quieter broken chords in another, at 0.14.
Instrument Mallet(double gain) {
    return {{{1, 1, 3.0}, {4, 0.18, 14}, {9.2, 0.03, 30}}, 0.002, 0.4, gain, 0.0, 0.0};
}
Instrument Celesta(double gain) {
    return {{{1, 1, 2.5}, {2, 0.2, 4}, {3, 0.06, 6}, {5.4, 0.05, 12}}, 0.002, 0.6, gain, 0.0, 0.0};
}
Instrument SoftKeys(double gain) {
    return {{{1, 1, 1.2}, {2, 0.35, 2.5}, {3, 0.1, 4}, {4, 0.05, 6}}, 0.004, 0.4, gain, 0.0, 0.0};
}
// The slow 0.7 s attack and 1.2 s release let one bar's chord melt into the next. This is the one
// instrument here with detune, so each of its notes is played as two copies 8 cents apart.
Instrument Pad() {
    return {{{1, 1, 0}, {2, 0.22, 0}, {3, 0.07, 0}}, 0.7, 1.2, 0.06, 0.0, 8.0};
}
Instrument Bass() {
    return {{{1, 1, 0.8}, {2, 0.25, 1.5}, {3, 0.06, 2}}, 0.015, 0.3, 0.22, 0.0, 0.0};
}

struct MusicFile {
    std::string name;
    PieceStyle style;
};

std::vector<MusicFile> MusicFiles() {
    // Eight entries, one for each eighth note of a bar, so the pattern starts afresh with every
    // chord.
    const std::vector<int> upDown{0, 1, 2, 3, 2, 1, 2, 1};
    const std::vector<int> rolling{0, 2, 1, 3, 0, 2, 1, 2};
    const std::vector<int> rocking{0, 2, 3, 2, 1, 2, 3, 2};
    return {
        {"mainmenu.wav",
         {101,
          62,
          kMajor,
          76.0,
          {0, 5, 3, 4},
          {3, 4, 2, 5},
          Flute(),
          Harp(0.12),
          Pad(),
          Bass(),
          upDown,
          false}},
        {"music_1.wav",
         {202,
          65,
          kLydian,
          72.0,
          {0, 1, 0, 4},
          {5, 2, 1, 4},
          Celesta(0.2),
          SoftKeys(0.09),
          Pad(),
          Bass(),
          rolling,
          false}},
        {"music_2.wav",
         {303,
          57,
          kDorian,
          80.0,
          {0, 3, 6, 0},
          {2, 6, 3, 4},
          Reed(),
          Mallet(0.14),
          Pad(),
          Bass(),
          rocking,
          true}},
        {"music_3.wav",
         {404,
          63,
          kMajor,
          68.0,
          {0, 3, 5, 4},
          {1, 4, 0, 5},
          Mallet(0.24),
          Celesta(0.1),
          Pad(),
          Bass(),
          upDown,
          false}},
        {"music_4.wav",
         {505,
          67,
          kMixolydian,
          84.0,
          {0, 6, 3, 0},
          {3, 6, 4, 0},
          Flute(),
          Harp(0.12),
          Pad(),
          Bass(),
          rolling,
          true}},
    };
}

}  // namespace

bool GenerateMusic(const std::string& out) {
    bool ok = true;
    for (const MusicFile& file : MusicFiles()) {
        Signal piece = ComposePiece(file.style, kMusicRate);
        // The composer leaves 1.8 s after the last chord's beats, so this 1.5 s fade touches only
        // the dying echo. It comes before levelling, which then measures the piece as it will be
        // saved.
        FadeEdges(piece, 0.005, 1.5);
        Normalise(piece, -14.0, -3.0);
        ok = WriteWav(out + "/Music/" + file.name, piece) && ok;
    }
    return ok;
}

}  // namespace hexalume::assets
