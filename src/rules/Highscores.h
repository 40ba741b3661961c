#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hexalume {

inline constexpr std::size_t kHighscoreRecordSize = 102;
inline constexpr std::size_t kHighscoreNameFieldSize = 50;
inline constexpr std::size_t kHighscoreTableSize = 15;

// One human seat's final track in a highscore table, with plain values: the
// file form adds 100 to every score and mark.
struct HighscoreRecord {
    std::string name;                            // at most 49 bytes
    std::int32_t weakestColourCode = 100;        // 100 + colour index of the first lowest score
    std::array<std::int32_t, 6> sortedScores{};  // ascending, each 0..36
    std::array<std::int32_t, 6> completed{};     // colour order, each 0/1

    bool operator==(const HighscoreRecord&) const = default;
};

// A record as the highscore dialog shows it.
struct HighscoreEntry {
    HighscoreRecord record;
    std::string scoreText;  // "05-07-09-12-18-18"
};

// Which table a finished match enters: one per seat count, team play (mode
// 2), network play and time-limit level.
struct HighscoreTableKind {
    int seatCount = 0;
    int mode = 0;
    bool network = false;
    int level = 0;

    bool operator==(const HighscoreTableKind&) const = default;
};

// Builds the record of one seat from its six scores and completed marks in
// colour order: scores outside 0..36 count as 0, marks are clamped to 0..1,
// the name is cut to 49 bytes.
HighscoreRecord MakeHighscoreRecord(std::string_view name,
                                    const std::array<std::int32_t, 6>& scores,
                                    const std::array<std::int32_t, 6>& completed);

// The six sorted scores, each with at least two digits, joined by "-".
std::string HighscoreScoreText(const std::array<std::int32_t, 6>& sortedScores);

// The 102-byte file form of a record.
std::vector<std::uint8_t> SerializeHighscoreRecord(const HighscoreRecord& record);

// Reads the record at `offset` (which must leave 102 bytes) and repairs
// damaged values: scores outside 0..36 become 0 and are sorted again, marks
// are clamped, a weakest-colour code outside 100..105 becomes 100.
HighscoreRecord ParseHighscoreRecord(const std::vector<std::uint8_t>& bytes, std::size_t offset);

// Every whole record of a table's bytes, in file order, repaired as
// ParseHighscoreRecord does; a torn record at the end is skipped.
std::vector<HighscoreRecord> ParseHighscoreTable(const std::vector<std::uint8_t>& bytes);

// The best 15 records, best first: higher at the first difference of the
// sorted scores from the lowest up; of equal records the one appended last
// comes first.
std::vector<HighscoreEntry> BestHighscores(const std::vector<HighscoreRecord>& records);

// A table that holds exactly `best` (as BestHighscores listed them), stored
// so that it reads back in the same order: best first, equal records in the
// order they were appended.
std::vector<std::uint8_t> SerializeBestHighscores(const std::vector<HighscoreEntry>& best);

// Appends records to a table's bytes. A torn record left at the end by an
// earlier failure is dropped first so that later records stay aligned.
void AppendHighscoreRecords(std::vector<std::uint8_t>& table,
                            const std::vector<HighscoreRecord>& records);

}  // namespace hexalume
