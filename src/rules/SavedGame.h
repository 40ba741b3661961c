#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/Token.h"

namespace hexalume {

inline constexpr int kSavedFieldCount = 225;
inline constexpr int kSavedStartFieldCount = 6;
inline constexpr std::size_t kSavedNameFieldSize = 100;

// One seat of a saved match: its name, rack, score track, kind and clock.
struct SavedSeat {
    std::string name;  // written cut to 99 bytes
    std::int32_t selectedSlot = -1;
    std::vector<Token> slots;  // the rack; its size is the capacity (6, or 1 in solo)
    std::int32_t trackMaximum = 18;
    std::array<std::int32_t, 6> scores{};
    std::array<std::int32_t, 6> completed{};
    std::int32_t kind = 0;  // 0 human, 1..3 computer level
    std::int32_t remainingTime = 0;

    bool operator==(const SavedSeat&) const = default;
};

// Everything the saved-game record holds, field by field, as plain values.
// The match fills one to save and applies one after a successful parse, so a
// refused file never touches the running match.
struct SavedGameRecord {
    std::int32_t lastTurnEnd = 0;
    std::int32_t mode = 0;  // 0 normal, 1 solo, 2 team
    std::int32_t round = 0;
    std::int32_t undoCounter = 0;
    std::int32_t currentSeat = 0;
    std::int32_t previousSeat = 0;
    std::vector<Token> bag;  // in bag order
    std::array<std::int32_t, kSavedFieldCount> fields{};
    std::int32_t gridWidth = 15;
    std::int32_t boardRadius = 7;
    std::int32_t playingRadius = 5;
    std::array<std::int32_t, kSavedStartFieldCount> startFields{};
    std::uint8_t timeLimitOn = 0;
    std::int32_t timeLimitLevel = 0;
    std::vector<SavedSeat> seats;  // seat 0 first; the size is the seat count
    std::uint8_t hideRacks = 0;
    std::uint8_t computerWaitsForClick = 0;
    std::int32_t bonusCounter = 0;

    bool operator==(const SavedGameRecord&) const = default;
};

// The record's size for a bag of `bagSize` tokens and the given seats'
// capacities; 2787 bytes for a new two-seat match.
std::size_t SavedGameSize(std::size_t bagSize, const std::vector<std::size_t>& capacities);

// The largest record any valid match can produce (full bag, four seats of six).
std::size_t MaxSavedGameSize();

// The record in file order, every block starting with version word 1. Writes
// exactly what the record holds; validity is the caller's business.
std::vector<std::uint8_t> SerializeSavedGame(const SavedGameRecord& record);

// Parses the whole record: the bytes must hold exactly one, with a bag of at
// most 120 entries, 225 fields, six start fields, one to four seats and racks
// of 1 or 6 slots (the counts the layout is sized by). Names come back
// repaired where they are not UTF-8 and cut to 99 bytes. What the values
// mean is checked by SavedGameFault when the match loads the record. On
// failure returns false and leaves `out` untouched.
bool ParseSavedGame(const std::vector<std::uint8_t>& bytes, SavedGameRecord& out);

}  // namespace hexalume
