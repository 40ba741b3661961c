/*
 * Turns the final scores of a match into records that can be ranked, and moves them between memory
 * and a table of fixed-size binary records. A new result goes through MakeHighscoreRecord and is
 * appended to the table's bytes. For display, the bytes are parsed and repaired, then ranked by
 * BestHighscores, whose list SerializeBestHighscores can write back as a shortened table. Ranking
 * needs ascending scores, so both ways of building a record sort them. Append order matters too,
 * because it decides between equal records.
 */
#include "rules/Highscores.h"

#include <algorithm>
#include <cstdio>

#include "rules/BinaryIo.h"
#include "rules/Names.h"

namespace hexalume {
namespace {

// Scores and marks carry this offset only in the file, but weakestColourCode carries it in memory
// as well.
constexpr std::int32_t kStoredOffset = 100;
constexpr std::int32_t kMaxScore = 36;

// A value out of range becomes 0, not the nearest bound: 37 gives 0, so a damaged score cannot
// rank as a full one.
std::int32_t ClampScore(std::int32_t score) {
    return score >= 0 && score <= kMaxScore ? score : 0;
}

std::int32_t ClampMark(std::int32_t mark) {
    return std::clamp(mark, 0, 1);
}

// Takes the file offset away in 64 bits, so that a damaged value near the
// ends of the int32 range cannot overflow; the result is clamped later.
std::int32_t Unstore(std::int32_t stored) {
    const auto value = static_cast<std::int64_t>(stored) - kStoredOffset;
    // The bounds lie one step outside 0..36 so that ClampScore still recognises a bad value. A
    // stored 500 becomes 400, then 37 here, then 0; clamping to 36 would make it a top score.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -1, kMaxScore + 1));
}

// True when `a` ranks at least as high as `b`, comparing the sorted scores
// from the lowest up.
bool AtLeastAsGood(const HighscoreRecord& a, const HighscoreRecord& b) {
    // The first difference decides: 5-7-9 beats 5-6-30, whatever follows. Equal scores return
    // true, which BestHighscores needs for its tie rule.
    for (std::size_t i = 0; i < a.sortedScores.size(); ++i) {
        if (a.sortedScores[i] != b.sortedScores[i]) {
            return a.sortedScores[i] > b.sortedScores[i];
        }
    }
    return true;
}

}  // namespace

HighscoreRecord MakeHighscoreRecord(std::string_view name,
                                    const std::array<std::int32_t, 6>& scores,
                                    const std::array<std::int32_t, 6>& completed) {
    HighscoreRecord record;
    record.name = CutName(name, kHighscoreNameFieldSize - 1);
    std::array<std::int32_t, 6> clamped{};
    for (std::size_t colour = 0; colour < clamped.size(); ++colour) {
        clamped[colour] = ClampScore(scores[colour]);
        record.completed[colour] = ClampMark(completed[colour]);
    }
    const std::int32_t lowest = *std::min_element(clamped.begin(), clamped.end());
    // Searched in colour order, which the sorted copy loses. For 9, 5, 12, 5, 18, 7 the lowest
    // score is 5, first at index 1, so the code is 101.
    const auto weakest = std::find(clamped.begin(), clamped.end(), lowest) - clamped.begin();
    record.weakestColourCode = kStoredOffset + static_cast<std::int32_t>(weakest);
    // After sorting, sortedScores[j] and completed[j] no longer belong to the same colour, though
    // the file stores them side by side.
    record.sortedScores = clamped;
    std::sort(record.sortedScores.begin(), record.sortedScores.end());
    return record;
}

std::string HighscoreScoreText(const std::array<std::int32_t, 6>& sortedScores) {
    std::string text;
    for (const std::int32_t score : sortedScores) {
        char part[16];
        std::snprintf(part, sizeof part, "%02d", static_cast<int>(score));
        if (!text.empty()) {
            text += '-';
        }
        text += part;
    }
    return text;
}

// The layout is 50 name bytes, a 4-byte code and six pairs of 4-byte values: 50 + 4 + 48 = 102,
// which must stay equal to kHighscoreRecordSize.
std::vector<std::uint8_t> SerializeHighscoreRecord(const HighscoreRecord& record) {
    ByteWriter out;
    out.FixedString(CutName(record.name, kHighscoreNameFieldSize - 1), kHighscoreNameFieldSize);
    // Written as it is, since the code already includes the 100. Below, a score of 36 is stored as
    // 136 and a mark of 1 as 101.
    out.Int32(record.weakestColourCode);
    for (std::size_t j = 0; j < record.sortedScores.size(); ++j) {
        out.Int32(ClampScore(record.sortedScores[j]) + kStoredOffset);
        out.Int32(ClampMark(record.completed[j]) + kStoredOffset);
    }
    return out.Bytes();
}

HighscoreRecord ParseHighscoreRecord(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    HighscoreRecord record;
    // The offset is tested first because the unsigned subtraction would wrap for an offset past
    // the end. A refused read returns a default record: no name, code 100, all scores and marks 0.
    if (offset > bytes.size() || bytes.size() - offset < kHighscoreRecordSize) {
        return record;
    }
    const std::vector<std::uint8_t> slice(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                          bytes.begin() + static_cast<std::ptrdiff_t>(offset) +
                                              static_cast<std::ptrdiff_t>(kHighscoreRecordSize));
    ByteReader in(slice);
    record.name =
        CutName(RepairUtf8(in.FixedString(kHighscoreNameFieldSize)), kHighscoreNameFieldSize - 1);
    const std::int32_t code = in.Int32();
    record.weakestColourCode =
        code >= kStoredOffset && code <= kStoredOffset + 5 ? code : kStoredOffset;
    for (std::size_t j = 0; j < record.sortedScores.size(); ++j) {
        record.sortedScores[j] = ClampScore(Unstore(in.Int32()));
        record.completed[j] = ClampMark(Unstore(in.Int32()));
    }
    // A repaired score may have become 0 in the middle: 5, 7, 0, 9 must become 0, 5, 7, 9 before
    // AtLeastAsGood can compare it.
    std::sort(record.sortedScores.begin(), record.sortedScores.end());
    return record;
}

std::vector<HighscoreRecord> ParseHighscoreTable(const std::vector<std::uint8_t>& bytes) {
    // Integer division drops a torn tail: 250 bytes give 2 records and leave 46 bytes unread.
    const std::size_t count = bytes.size() / kHighscoreRecordSize;
    std::vector<HighscoreRecord> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        records.push_back(ParseHighscoreRecord(bytes, i * kHighscoreRecordSize));
    }
    return records;
}

std::vector<HighscoreEntry> BestHighscores(const std::vector<HighscoreRecord>& records) {
    // Each pick keeps the last record that is at least as good as the best so
    // far, so of equal records the one appended last comes first.
    const std::size_t count = records.size();
    std::vector<bool> picked(count, false);
    std::vector<HighscoreEntry> best;
    while (best.size() < kHighscoreTableSize && best.size() < count) {
        // The value count means that nothing is chosen yet. The loop condition leaves at least one
        // record unpicked, so choice is a real index after the scan.
        std::size_t choice = count;
        for (std::size_t i = 0; i < count; ++i) {
            if (!picked[i] && (choice == count || AtLeastAsGood(records[i], records[choice]))) {
                choice = i;
            }
        }
        picked[choice] = true;
        best.push_back({records[choice], HighscoreScoreText(records[choice].sortedScores)});
    }
    return best;
}

std::vector<std::uint8_t> SerializeBestHighscores(const std::vector<HighscoreEntry>& best) {
    // Best first, but equal records keep the order they were appended in:
    // stored newest first, the next reading would list them oldest first.
    std::vector<std::uint8_t> table;
    // Works on runs of equal scores, so equal records must be neighbours, as BestHighscores leaves
    // them. If C and B tie ahead of A, the list C, B, A is stored as B, C, A and ranks as C, B, A
    // again.
    for (std::size_t start = 0; start < best.size();) {
        std::size_t end = start + 1;
        while (end < best.size() &&
               best[end].record.sortedScores == best[start].record.sortedScores) {
            ++end;
        }
        // Counts from one past the run and uses i - 1, so the unsigned index never has to go below
        // zero when start is 0.
        for (std::size_t i = end; i > start; --i) {
            const std::vector<std::uint8_t> bytes = SerializeHighscoreRecord(best[i - 1].record);
            table.insert(table.end(), bytes.begin(), bytes.end());
        }
        start = end;
    }
    return table;
}

void AppendHighscoreRecords(std::vector<std::uint8_t>& table,
                            const std::vector<HighscoreRecord>& records) {
    // A table of 250 bytes has 250 % 102 = 46 torn bytes and is cut to 204; an aligned table loses
    // nothing.
    const auto torn = static_cast<std::ptrdiff_t>(table.size() % kHighscoreRecordSize);
    table.erase(table.end() - torn, table.end());
    for (const HighscoreRecord& record : records) {
        const std::vector<std::uint8_t> bytes = SerializeHighscoreRecord(record);
        table.insert(table.end(), bytes.begin(), bytes.end());
    }
}

}  // namespace hexalume
