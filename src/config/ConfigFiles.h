#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/TimeLimitTable.h"

namespace hexalume {

// The player's choices kept between runs in "Settings.hls": 41 bytes,
// little-endian, fields in this order, no header.
struct Settings {
    bool musicOn = true;
    bool effectsOn = true;
    std::int32_t musicVolume = 60;    // 10..100 in steps of 10
    std::int32_t effectsVolume = 50;  // 10..100 in steps of 10
    bool changeDisplayMode = false;
    std::int16_t design = 0;  // 1..4; 0 means 1
    bool askNames = true;
    std::int32_t animationSpeed = 130;  // 130, 80 or 30
    std::int32_t timeLimitLevel = 1;    // 0 none, 1..3
    bool hideRacks = false;
    bool computerWaitsForClick = false;
    std::int32_t seatCount = 2;                      // 1..4
    std::array<std::int32_t, 3> seatKinds{1, 0, 0};  // seats 1..3: 0 human, 1..4 computer
    bool team = false;

    bool operator==(const Settings&) const = default;
};

inline constexpr std::size_t kSettingsFileSize = 41;
inline constexpr const char* kSettingsFileName = "Settings.hls";
inline constexpr const char* kTimeLimitFileName = "./Data/hltl.ini";

// Reads the settings file. A field outside its domain (a flag other than 0/1,
// a volume not in 10..100 in steps of 10, a design not in 0..4, a speed not
// 130, 80 or 30, a level not in 0..3, a seat count not in 1..4, a seat kind
// not in 0..4) takes its default. A missing file, or one that is not exactly
// 41 bytes long, leaves every field at its default and returns false; more
// than that is never read.
bool ReadSettings(const std::string& path, Settings& settings);
// The same from the file's bytes: anything but exactly 41 bytes gives every
// default and false.
bool ParseSettings(const std::vector<std::uint8_t>& bytes, Settings& settings);

// Writes the settings file; the kinds of seats beyond the seat count are
// written as 0. False when the file cannot be written (the old one stays).
bool WriteSettings(const std::string& path, const Settings& settings);
// The 41 bytes WriteSettings writes.
std::vector<std::uint8_t> SerializeSettings(const Settings& settings);

// Overrides entries of `table` from the time-limit file: up to four lines,
// one per seat count, each "level1,level2,level3" in seconds. Values within
// 1..1000 replace the default (times 1000); others keep it. False, with the
// table unchanged, when the file is missing.
bool ReadTimeLimitFile(const std::string& path, TimeLimitTable& table);
// The same rules applied to the file's text (only its first four lines of
// at most 99 characters count).
void ApplyTimeLimitText(const std::string& text, TimeLimitTable& table);
inline constexpr std::size_t kTimeLimitLineLength = 99;

// The same rules applied to one line; values 0 where the line holds none.
std::array<std::int32_t, 3> ParseTimeLimitLine(const std::string& line);

}  // namespace hexalume
