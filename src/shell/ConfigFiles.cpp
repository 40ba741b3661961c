/*
 * Loads and stores the settings as a binary file and reads turn time limits from a text file. The
 * settings file carries no field names or version number, so ReadSettings and WriteSettings must
 * handle the same fields in the same order and width, and a change to one needs its match in the
 * other. For the time limits, ReadTimeLimitFile passes each line to ParseTimeLimitLine and takes
 * over only the values in range.
 */
#include "shell/ConfigFiles.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "rules/BinaryIo.h"

namespace hexalume {

bool ReadSettings(const std::string& path, Settings& settings) {
    settings = Settings{};
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        return false;
    }
    ByteReader in(bytes);
    // Filled apart from the caller's object, so that a file that ends too early leaves plain
    // defaults there, not a mix of both.
    Settings read;
    read.musicOn = in.Byte() != 0;
    read.effectsOn = in.Byte() != 0;
    read.musicVolume = in.Int32();
    read.effectsVolume = in.Int32();
    read.changeDisplayMode = in.Byte() != 0;
    read.design = in.Int16();
    read.askNames = in.Byte() != 0;
    read.animationSpeed = in.Int32();
    read.timeLimitLevel = in.Int32();
    read.hideRacks = in.Byte() != 0;
    read.computerWaitsForClick = in.Byte() != 0;
    read.seatCount = in.Int32();
    for (auto& kind : read.seatKinds) {
        kind = in.Int32();
    }
    read.team = in.Byte() != 0;
    if (!in.Ok()) {
        return false;
    }
    settings = read;
    return true;
}

bool WriteSettings(const std::string& path, const Settings& settings) {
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
    for (int seat = 1; seat <= 3; ++seat) {
        // Three kinds are written whatever the seat count, which keeps the team byte in its place.
        // With seatCount 3 the first two kinds are stored and the third is 0.
        out.Int32(seat < settings.seatCount ? settings.seatKinds[seat - 1] : 0);
    }
    out.Byte(settings.team ? 1 : 0);
    return WriteFileAtomically(path, out.Bytes());
}

namespace {

// A standard base-10 conversion: leading white space, an optional sign,
// digits up to the first non-digit; no digits give 0. Saturates instead of
// overflowing so that absurd values simply fall outside 1..1000.
std::int32_t ParseNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        // Capping after each digit keeps the next multiplication far inside 64 bits, and the
        // result fits 32 bits with either sign.
        if (value > 0x7fffffff) {
            value = 0x7fffffff;
        }
        ++i;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::array<std::int32_t, 3> ParseTimeLimitLine(const std::string& line) {
    std::array<std::int32_t, 3> values{0, 0, 0};
    std::size_t start = 0;
    for (int j = 0; j < 3; ++j) {
        const std::size_t comma = line.find(',', start);
        // Only the third field may run to the end of the line. So "10,20,30" gives 10, 20, 30,
        // while "10,20" gives 10, 0, 20; text after a third comma is ignored.
        if (comma != std::string::npos) {
            values[j] = ParseNumber(line.substr(start, comma - start));
            start = comma + 1;
        } else if (j == 2) {
            values[j] = ParseNumber(line.substr(start));
        }
    }
    return values;
}

bool ReadTimeLimitFile(const std::string& path, TimeLimitTable& table) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        return false;
    }
    // Lines are read as a 100-byte line buffer reads them: at most 99
    // characters each; a longer line continues as the next "line".
    char buffer[100];
    // The line's position selects the row, so an empty line still uses one up.
    for (int seats = 0; seats < 4 && std::fgets(buffer, sizeof buffer, file); ++seats) {
        const auto values = ParseTimeLimitLine(buffer);
        for (int level = 0; level < 3; ++level) {
            // Other values, including the 0 of an empty field, leave the entry as the caller set
            // it. A 30 is stored as 30000 ms.
            if (values[level] >= 1 && values[level] <= 1000) {
                table.budgetMs[seats][level] = values[level] * 1000;
            }
        }
    }
    std::fclose(file);
    return true;
}

}  // namespace hexalume
