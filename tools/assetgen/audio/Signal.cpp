/*
 * The shared operations on a mono buffer of doubles: making, mixing, fading, trimming, levelling
 * and saving it. Positions are given in seconds and turned into sample numbers by IndexAt. Mixing
 * may take samples beyond full scale; Normalise scales them down, and EncodeWav clamps whatever is
 * still outside.
 */
#include "tools/assetgen/audio/Signal.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "rules/BinaryIo.h"
#include "rules/files/FileIo.h"

namespace hexalume::assets {

std::size_t Signal::IndexAt(double seconds) const {
    if (seconds <= 0.0) {
        return 0;
    }
    // Fractions are cut off: 0.05 s at 22050 Hz is 1102.5 and becomes 1102. Times before zero map
    // to the first sample.
    return static_cast<std::size_t>(seconds * rate);
}

void Signal::EnsureLength(double seconds) {
    // One more than the index, so that the sample at `seconds` itself exists: 1 s at 44100 Hz
    // needs 44101. A longer buffer is never shortened.
    const std::size_t needed = IndexAt(seconds) + 1;
    if (samples.size() < needed) {
        samples.resize(needed, 0.0);
    }
}

Signal MakeSilence(int rate, double seconds) {
    Signal signal;
    signal.rate = rate;
    // IndexAt uses the rate, so the rate has to be set first.
    signal.samples.assign(signal.IndexAt(seconds), 0.0);
    return signal;
}

void MixInto(Signal& target, const Signal& source, double offsetSeconds, double gain) {
    const std::size_t offset = target.IndexAt(offsetSeconds);
    if (target.samples.size() < offset + source.samples.size()) {
        target.samples.resize(offset + source.samples.size(), 0.0);
    }
    for (std::size_t i = 0; i < source.samples.size(); ++i) {
        target.samples[offset + i] += gain * source.samples[i];
    }
}

void FadeEdges(Signal& signal, double inSeconds, double outSeconds) {
    const std::size_t count = signal.samples.size();
    // A signal shorter than the fade is faded over its whole length. A fade of no samples skips
    // its loop, so there is no division by zero.
    const std::size_t fadeIn = std::min(count, signal.IndexAt(inSeconds));
    const std::size_t fadeOut = std::min(count, signal.IndexAt(outSeconds));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        signal.samples[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        signal.samples[count - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);
    }
}

void TrimTail(Signal& signal, double belowPeakDb) {
    const double threshold = MeasureLevels(signal).peak * std::pow(10.0, -belowPeakDb / 20.0);
    std::size_t end = signal.samples.size();
    // The limit is relative to the peak: 50 dB below is about 0.003 of it. In a silent signal the
    // limit is zero, nothing lies under it, and the length stays as it is.
    while (end > 0 && std::fabs(signal.samples[end - 1]) < threshold) {
        --end;
    }
    // Keeps 10 ms after the last audible sample, but never makes the signal longer.
    signal.samples.resize(std::min(signal.samples.size(), end + signal.IndexAt(0.01)));
}

Levels MeasureLevels(const Signal& signal) {
    Levels levels;
    if (signal.samples.empty()) {
        return levels;
    }
    double sum = 0.0;
    for (double s : signal.samples) {
        levels.peak = std::max(levels.peak, std::fabs(s));
        sum += s * s;
    }
    levels.rms = std::sqrt(sum / static_cast<double>(signal.samples.size()));

    // 50 ms, or the whole signal if that is shorter; at least one sample, as it is divided by
    // below.
    const std::size_t window =
        std::clamp<std::size_t>(signal.IndexAt(0.05), 1, signal.samples.size());
    double windowSum = 0.0;
    double loudest = 0.0;
    for (std::size_t i = 0; i < signal.samples.size(); ++i) {
        windowSum += signal.samples[i] * signal.samples[i];
        // A running sum: each step adds the newest square and drops the one that left the window,
        // so the cost doesn't depend on the window's size.
        if (i >= window) {
            windowSum -= signal.samples[i - window] * signal.samples[i - window];
        }
        loudest = std::max(loudest, windowSum);
    }
    levels.loudestWindowRms = std::sqrt(std::max(0.0, loudest) / static_cast<double>(window));
    return levels;
}

void Normalise(Signal& signal, double targetDb, double peakCeilingDb) {
    const Levels levels = MeasureLevels(signal);
    // Silence has no level to scale from, and both values are divided by below.
    if (levels.peak <= 0.0 || levels.loudestWindowRms <= 0.0) {
        return;
    }
    double gain = std::pow(10.0, targetDb / 20.0) / levels.loudestWindowRms;
    const double ceiling = std::pow(10.0, peakCeilingDb / 20.0);
    // The smaller gain wins, so a sound with sharp peaks may end up quieter than its target. With
    // target 0.1, loudest window 0.2, peak 2 and ceiling 0.708, loudness asks for 0.5 but the peak
    // allows only 0.354.
    gain = std::min(gain, ceiling / levels.peak);
    for (double& s : signal.samples) {
        s *= gain;
    }
}

std::vector<std::uint8_t> EncodeWav(const Signal& signal) {
    const auto dataBytes = static_cast<std::int32_t>(signal.samples.size() * 2);
    ByteWriter writer;
    writer.Chars("RIFF");
    // The size field leaves out the first 8 bytes of the 44-byte header, hence 36 plus the samples
    // at two bytes each.
    writer.Int32(36 + dataBytes);
    writer.Chars("WAVE");
    writer.Chars("fmt ");
    writer.Int32(16);
    writer.Int16(1);  // PCM
    writer.Int16(1);  // mono
    writer.Int32(signal.rate);
    writer.Int32(signal.rate * 2);
    writer.Int16(2);
    writer.Int16(16);
    writer.Chars("data");
    writer.Int32(dataBytes);
    for (double s : signal.samples) {
        // Clamping first keeps the cast within 16 bits; full scale becomes 32767 or -32767.
        const double scaled = std::round(std::clamp(s, -1.0, 1.0) * 32767.0);
        writer.Int16(static_cast<std::int16_t>(scaled));
    }
    return writer.Bytes();
}

bool WriteWav(const std::string& path, const Signal& signal) {
    // Cleared first so that an error left over from earlier work isn't reported as the cause of
    // this failure.
    errno = 0;
    if (WriteFileAtomically(path, EncodeWav(signal))) {
        return true;
    }
    std::fprintf(stderr, "hexalume-assets: cannot write %s: %s\n", path.c_str(),
                 errno != 0 ? std::strerror(errno) : "write failed");
    return false;
}

}  // namespace hexalume::assets
