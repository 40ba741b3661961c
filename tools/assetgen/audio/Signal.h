#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hexalume::assets {

// A mono sound being built: samples nominally within -1..1 at `rate` per second.
struct Signal {
    int rate = 44100;
    std::vector<double> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / rate; }
    // Sample index of a time, rounded down; never negative.
    std::size_t IndexAt(double seconds) const;
    // Grows the buffer with silence so that it holds at least `seconds`.
    void EnsureLength(double seconds);
};

Signal MakeSilence(int rate, double seconds);

// Adds `source` times `gain` into `target` from `offsetSeconds` on; the target
// grows when the source reaches past its end. Both must share one rate.
void MixInto(Signal& target, const Signal& source, double offsetSeconds, double gain);

// Linear fades at both ends, so a file starts and stops without a click.
void FadeEdges(Signal& signal, double inSeconds, double outSeconds);

// Cuts the fading tail once it has fallen `belowPeakDb` under the peak.
void TrimTail(Signal& signal, double belowPeakDb);

// Peak, overall RMS, and the RMS of the loudest 50 ms window (how loud a
// short effect is heard).
struct Levels {
    double peak = 0.0;
    double rms = 0.0;
    double loudestWindowRms = 0.0;
};
Levels MeasureLevels(const Signal& signal);

// Scales the signal so that its loudest 50 ms window has `targetDb` (dBFS RMS),
// then lowers it further if its peak would pass `peakCeilingDb`.
void Normalise(Signal& signal, double targetDb, double peakCeilingDb);

// 16-bit PCM mono WAV bytes of the signal (clamped, rounded to nearest).
std::vector<std::uint8_t> EncodeWav(const Signal& signal);

// Writes the signal as a WAV file; on failure prints the file and the reason
// on standard error and returns false.
bool WriteWav(const std::string& path, const Signal& signal);

}  // namespace hexalume::assets
