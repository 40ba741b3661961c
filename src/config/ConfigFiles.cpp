/*
 * Loads and saves the player's settings as a fixed-size binary record, and loads time limits from
 * a text file. Both readers fetch a bounded number of bytes and pass them to a parser that needs
 * no file, ParseSettings or ApplyTimeLimitText. A value out of range costs only itself, while a
 * settings file of the wrong size is refused whole. ParseSettings and SerializeSettings each spell
 * out the field order, so they must change together, along with kSettingsFileSize.
 */
#include "config/ConfigFiles.h"

#include <algorithm>
#include <vector>

#include "rules/BinaryIo.h"
#include "rules/Match.h"
#include "rules/TextNumber.h"
#include "rules/files/FileIo.h"

namespace hexalume {

namespace {

// A flag byte holds 0 or 1; anything else is damage.
bool FlagOr(std::uint8_t stored, bool fallback) {
    return stored <= 1 ? stored == 1 : fallback;
}

// 60 is kept; 0, 65 and 110 give the fallback.
std::int32_t VolumeOr(std::int32_t stored, std::int32_t fallback) {
    return stored >= 10 && stored <= 100 && stored % 10 == 0 ? stored : fallback;
}

std::int32_t InRangeOr(std::int32_t stored, std::int32_t low, std::int32_t high,
                       std::int32_t fallback) {
    return stored >= low && stored <= high ? stored : fallback;
}

}  // namespace

bool ReadSettings(const std::string& path, Settings& settings) {
    // Reset here as well, because a failed read skips ParseSettings and the caller would keep its
    // old values.
    settings = Settings{};
    // Never read beyond the fixed size: a longer file is something else.
    std::vector<std::uint8_t> bytes;
    return ReadSmallFile(path, kSettingsFileSize, bytes) && ParseSettings(bytes, settings);
}

bool ParseSettings(const std::vector<std::uint8_t>& bytes, Settings& settings) {
    settings = Settings{};
    // Only exactly the fixed size is ours: a short file is cut off.
    if (bytes.size() != kSettingsFileSize) {
        return false;
    }
    ByteReader in(bytes);
    const Settings defaults;
    // Fields gather in a separate copy, so a reader failure leaves the caller with the defaults
    // set above and not a half-read mix.
    Settings read;
    // Each call takes the next bytes of the file, so the order of these lines is the file format.
    // A rejected value has still been consumed, which keeps the fields after it aligned.
    read.musicOn = FlagOr(in.Byte(), defaults.musicOn);
    read.effectsOn = FlagOr(in.Byte(), defaults.effectsOn);
    read.musicVolume = VolumeOr(in.Int32(), defaults.musicVolume);
    read.effectsVolume = VolumeOr(in.Int32(), defaults.effectsVolume);
    read.changeDisplayMode = FlagOr(in.Byte(), defaults.changeDisplayMode);
    const std::int16_t design = in.Int16();
    read.design = design >= 0 && design <= 4 ? design : defaults.design;
    read.askNames = FlagOr(in.Byte(), defaults.askNames);
    const std::int32_t speed = in.Int32();
    // A range test would not do here: 100 lies between the valid speeds and still becomes the
    // default 130.
    read.animationSpeed =
        speed == 130 || speed == 80 || speed == 30 ? speed : defaults.animationSpeed;
    read.timeLimitLevel = InRangeOr(in.Int32(), 0, 3, defaults.timeLimitLevel);
    read.hideRacks = FlagOr(in.Byte(), defaults.hideRacks);
    read.computerWaitsForClick = FlagOr(in.Byte(), defaults.computerWaitsForClick);
    read.seatCount = InRangeOr(in.Int32(), 1, 4, defaults.seatCount);
    for (std::size_t seat = 0; seat < read.seatKinds.size(); ++seat) {
        read.seatKinds[seat] =
            InRangeOr(in.Int32(), 0, Match::kMostSeatKind, defaults.seatKinds[seat]);
    }
    read.team = FlagOr(in.Byte(), defaults.team);
    if (!in.Ok()) {
        return false;
    }
    settings = read;
    return true;
}

bool WriteSettings(const std::string& path, const Settings& settings) {
    return WriteFileAtomically(path, SerializeSettings(settings));
}

std::vector<std::uint8_t> SerializeSettings(const Settings& settings) {
    ByteWriter out;
    out.Byte(settings.musicOn ? 1 : 0);
    out.Byte(settings.effectsOn ? 1 : 0);
    out.Int32(settings.musicVolume);
    out.Int32(settings.effectsVolume);
    out.Byte(settings.changeDisplayMode ? 1 : 0);
    out.Int16(settings.design);
    out.Byte(settings.askNames ? 1 : 0);
    out.Int32(settings.animationSpeed);
    out.Int32(settings.timeLimitLevel);
    out.Byte(settings.hideRacks ? 1 : 0);
    out.Byte(settings.computerWaitsForClick ? 1 : 0);
    out.Int32(settings.seatCount);
    // Seat 0 has no stored kind. With a seatCount of 2 only seat 1 keeps its kind and seats 2 and
    // 3 are written as 0, so the record always has three entries.
    for (int seat = 1; seat <= 3; ++seat) {
        out.Int32(seat < settings.seatCount ? settings.seatKinds[seat - 1] : 0);
    }
    out.Byte(settings.team ? 1 : 0);
    return out.Bytes();
}

std::array<std::int32_t, 3> ParseTimeLimitLine(const std::string& line) {
    std::array<std::int32_t, 3> values{0, 0, 0};
    std::size_t start = 0;
    // The third value runs to the next comma or, without one, to the end of the line. The first
    // two need a comma after them: "30,20" fills the first with 30, leaves the second 0 and reads
    // "20" as the third.
    for (int j = 0; j < 3; ++j) {
        const std::size_t comma = line.find(',', start);
        if (comma != std::string::npos) {
            values[j] = ReadDecimal(line.substr(start, comma - start));
            start = comma + 1;
        } else if (j == 2) {
            values[j] = ReadDecimal(line.substr(start));
        }
    }
    return values;
}

bool ReadTimeLimitFile(const std::string& path, TimeLimitTable& table) {
    // Four lines of at most 99 characters are all that is ever read.
    std::vector<std::uint8_t> start;
    if (!ReadFileStart(path, 4 * kTimeLimitLineLength, start)) {
        return false;
    }
    ApplyTimeLimitText(std::string(start.begin(), start.end()), table);
    return true;
}

void ApplyTimeLimitText(const std::string& text, TimeLimitTable& table) {
    // Lines are read as a 100-byte line buffer reads them: at most 99
    // characters each, the line feed included; a longer line continues as the
    // next "line", and a zero byte ends the text of its line.
    std::size_t at = 0;
    for (int seats = 0; seats < 4 && at < text.size(); ++seats) {
        std::size_t end = at;
        while (end < text.size() && end - at < kTimeLimitLineLength) {
            // The line feed is counted before the loop stops, so `at` later lands on the first
            // character after it. 120 characters without a line feed use up two rows, 99 and then
            // 21.
            if (text[end++] == '\n') {
                break;
            }
        }
        std::string line = text.substr(at, end - at);
        // Without a zero byte find returns npos and min keeps the full length. The cut does not
        // affect `at`, so the rest of that line is skipped.
        line.resize(std::min(line.size(), line.find('\0')));
        at = end;
        const auto values = ParseTimeLimitLine(line);
        for (int level = 0; level < 3; ++level) {
            // The 0 of a missing value fails this test too, so the table keeps its entry. From
            // "60,2000,45" the first and third become 60000 and 45000, and the second stays.
            if (values[level] >= 1 && values[level] <= 1000) {
                table.budgetMs[seats][level] = values[level] * 1000;
            }
        }
    }
}

}  // namespace hexalume
