/*
 * Writes a saved match as one flat run of words, bytes and fixed name fields, and reads it back.
 * SerializeSavedGame and ReadRecord walk the same sequence, so a field added, moved or resized in
 * one must change in the other and in the size constants. ParseSavedGame bounds the input by
 * MaxSavedGameSize, lets ReadRecord fill a local record and hands it over only when the input is
 * used up exactly. Only the layout is judged here, not whether the values make a playable match.
 */
#include "rules/SavedGame.h"

#include <utility>

#include "rules/BinaryIo.h"
#include "rules/Names.h"

namespace hexalume {
namespace {

// Shared by the record, board, rack, track and token blocks. Reading skips these words, so raising
// the number alone would not make ReadRecord refuse a file.
constexpr std::int32_t kBlockVersion = 1;
constexpr int kMaxBagSize = 120;
constexpr int kMaxSeats = 4;
constexpr std::size_t kHeaderSize = 8 * 4;  // seven header fields and the bag size
constexpr std::size_t kTokenSize = 3 * 4;
// The 2 stands for version and field count, the 4 for grid width, both radii and the start-field
// count: 237 words, 948 bytes.
constexpr std::size_t kBoardSize = (2 + kSavedFieldCount + 4 + kSavedStartFieldCount) * 4;
// Seat count, the time limit's flag byte and its level.
constexpr std::size_t kSeatCountSize = 4 + 1 + 4;
// After the name come three rack words (version, selection, capacity), 14 track words (version,
// maximum, six scores, six marks), then kind and remaining time: 176 bytes without the slots.
constexpr std::size_t kSeatFixedSize = kSavedNameFieldSize + 3 * 4 + 14 * 4 + 2 * 4;
constexpr std::size_t kTrailerSize = 1 + 1 + 4;

// Both ends count as inside, so a bag of 0 or of 120 tokens passes.
bool InRange(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

void WriteToken(ByteWriter& out, const Token& token) {
    out.Int32(kBlockVersion);
    out.Int32(token.a);
    out.Int32(token.b);
}

Token ReadToken(ByteReader& in) {
    in.Int32();  // block version, ignored like the record's own
    Token token;
    token.a = in.Int32();
    token.b = in.Int32();
    return token;
}

// Reads the record's fields in file order, checking every count before
// anything is sized by it; what the values mean is SavedGameFault's business.
bool ReadRecord(ByteReader& in, SavedGameRecord& r) {
    in.Int32();  // version
    r.lastTurnEnd = in.Int32();
    r.mode = in.Int32();
    r.round = in.Int32();
    r.undoCounter = in.Int32();
    r.currentSeat = in.Int32();
    r.previousSeat = in.Int32();
    const std::int32_t bagSize = in.Int32();
    // Refusing a negative count here matters because the cast to size_t below would turn it into
    // an enormous one.
    if (!in.Ok() || !InRange(bagSize, 0, kMaxBagSize)) {
        return false;
    }
    r.bag.reserve(static_cast<std::size_t>(bagSize));
    for (std::int32_t i = 0; i < bagSize; ++i) {
        // A read that fails inside this loop is not noticed at once; the Ok test after the seat
        // count catches it before the seats are sized.
        r.bag.push_back(ReadToken(in));
    }

    in.Int32();  // board block version
    // The array has a fixed length and the loop below always reads that many words, so another
    // count would shift everything after it.
    if (in.Int32() != kSavedFieldCount) {
        return false;
    }
    for (std::int32_t& state : r.fields) {
        state = in.Int32();
    }
    r.gridWidth = in.Int32();
    r.boardRadius = in.Int32();
    r.playingRadius = in.Int32();
    if (in.Int32() != kSavedStartFieldCount) {
        return false;
    }
    for (std::int32_t& start : r.startFields) {
        start = in.Int32();
    }

    const std::int32_t seatCount = in.Int32();
    if (!in.Ok() || !InRange(seatCount, 1, kMaxSeats)) {
        return false;
    }
    r.timeLimitOn = in.Byte();
    r.timeLimitLevel = in.Int32();
    r.seats.resize(static_cast<std::size_t>(seatCount));
    for (SavedSeat& seat : r.seats) {
        // A name that is not UTF-8 is repaired and, having grown, cut to the
        // field again; a field without its terminator holds one of 100 bytes.
        seat.name =
            CutName(RepairUtf8(in.FixedString(kSavedNameFieldSize)), kSavedNameFieldSize - 1);
        in.Int32();  // rack block version
        seat.selectedSlot = in.Int32();
        const std::int32_t capacity = in.Int32();
        // Tested for each seat, before its slots are sized. The mode is not consulted, so racks of
        // 1 and 6 may mix here.
        if (!in.Ok() || (capacity != 1 && capacity != 6)) {
            return false;
        }
        seat.slots.resize(static_cast<std::size_t>(capacity));
        for (Token& slot : seat.slots) {
            slot = ReadToken(in);
        }
        in.Int32();  // track block version
        seat.trackMaximum = in.Int32();
        for (std::int32_t& score : seat.scores) {
            score = in.Int32();
        }
        for (std::int32_t& mark : seat.completed) {
            mark = in.Int32();
        }
        seat.kind = in.Int32();
        seat.remainingTime = in.Int32();
    }
    r.hideRacks = in.Byte();
    r.computerWaitsForClick = in.Byte();
    r.bonusCounter = in.Int32();
    // Covers what was read since the last rack capacity, so a record cut off in its final track or
    // flags still fails.
    return in.Ok();
}

}  // namespace

std::size_t SavedGameSize(std::size_t bagSize, const std::vector<std::size_t>& capacities) {
    // With 108 tokens in the bag and two racks of six: 32 + 1296 + 948 + 9 + 2 * 248 + 6 = 2787
    // bytes.
    std::size_t size = kHeaderSize + bagSize * kTokenSize + kBoardSize + kSeatCountSize;
    for (const std::size_t capacity : capacities) {
        size += kSeatFixedSize + capacity * kTokenSize;
    }
    return size + kTrailerSize;
}

std::size_t MaxSavedGameSize() {
    // Comes to 3427 bytes: 120 tokens and four seats of 248 bytes each, plus the fixed parts.
    return SavedGameSize(kMaxBagSize, std::vector<std::size_t>(kMaxSeats, 6));
}

std::vector<std::uint8_t> SerializeSavedGame(const SavedGameRecord& record) {
    ByteWriter out;
    out.Int32(kBlockVersion);
    out.Int32(record.lastTurnEnd);
    out.Int32(record.mode);
    out.Int32(record.round);
    out.Int32(record.undoCounter);
    out.Int32(record.currentSeat);
    out.Int32(record.previousSeat);
    // Counts are taken from the containers themselves, so they agree with the number of entries
    // the loops write.
    out.Int32(static_cast<std::int32_t>(record.bag.size()));
    for (const Token& token : record.bag) {
        WriteToken(out, token);
    }

    out.Int32(kBlockVersion);
    out.Int32(kSavedFieldCount);
    for (const std::int32_t state : record.fields) {
        out.Int32(state);
    }
    out.Int32(record.gridWidth);
    out.Int32(record.boardRadius);
    out.Int32(record.playingRadius);
    out.Int32(kSavedStartFieldCount);
    for (const std::int32_t start : record.startFields) {
        out.Int32(start);
    }

    out.Int32(static_cast<std::int32_t>(record.seats.size()));
    out.Byte(record.timeLimitOn);
    out.Int32(record.timeLimitLevel);
    for (const SavedSeat& seat : record.seats) {
        // The name is cut but not repaired here; ReadRecord does the repair on loading.
        out.FixedString(CutName(seat.name, kSavedNameFieldSize - 1), kSavedNameFieldSize);
        out.Int32(kBlockVersion);
        out.Int32(seat.selectedSlot);
        out.Int32(static_cast<std::int32_t>(seat.slots.size()));
        for (const Token& slot : seat.slots) {
            WriteToken(out, slot);
        }
        out.Int32(kBlockVersion);
        out.Int32(seat.trackMaximum);
        for (const std::int32_t score : seat.scores) {
            out.Int32(score);
        }
        for (const std::int32_t mark : seat.completed) {
            out.Int32(mark);
        }
        out.Int32(seat.kind);
        out.Int32(seat.remainingTime);
    }
    out.Byte(record.hideRacks);
    out.Byte(record.computerWaitsForClick);
    out.Int32(record.bonusCounter);
    return out.Bytes();
}

bool ParseSavedGame(const std::vector<std::uint8_t>& bytes, SavedGameRecord& out) {
    // Turns down oversized input before any of it is parsed.
    if (bytes.size() > MaxSavedGameSize()) {
        return false;
    }
    ByteReader in(bytes);
    // ReadRecord may fail halfway with the bag and some seats already filled in, so it works on a
    // local record.
    SavedGameRecord record;
    // Trailing bytes are refused: a file we wrote ends with the record, so
    // anything after it means the file is something else or damaged.
    if (!ReadRecord(in, record) || in.Remaining() != 0) {
        return false;
    }
    out = std::move(record);
    return true;
}

}  // namespace hexalume
