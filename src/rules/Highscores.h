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

// "./Highscores/" + "<seats>Player" [+ "Team" for mode 2] [+ "MP"] + "_" +
// level + ".hlh"; a level outside 0..3 counts as 0.
std::string HighscoreFileName(int seatCount, int mode, bool network, int level);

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

// Appends records to the table at `path`, creating "./Highscores/" (the
// path's folder) and the file when missing. A torn record left at the end by
// an earlier failure is dropped first so that later records stay aligned; the
// table is replaced atomically. False when nothing could be written or when a
// table exists that cannot be read (it is left as it was).
bool AppendHighscores(const std::string& path, const std::vector<HighscoreRecord>& records);

// The best 15 records of the table at `path`, best first: higher at the first
// difference of the sorted scores from the lowest up; of equal records the
// one appended last comes first. A missing file gives an empty list; a torn
// last record is skipped. When the table held more than 15 records it is
// rewritten (atomically) with exactly the listed ones, best first and equal
// records in the order they were appended, so every later reading lists them
// in the same order.
std::vector<HighscoreEntry> ReadHighscoreTable(const std::string& path);

// ReadHighscoreTable for the table of that kind of match.
std::vector<HighscoreEntry> ReadHighscores(int seatCount, int mode, bool network, int level);

}  // namespace hexalume
