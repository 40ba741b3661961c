// Highscore tables from arbitrary bytes: every record read is in range, the
// best fifteen come best first, the pruned table reads back as the same list,
// and a record appended after any damage stays aligned.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzRequire.h"
#include "rules/Highscores.h"
#include "rules/Names.h"

namespace hexalume {
namespace {

// The name must be shorter than its field, which leaves room for a closing zero byte, and
// repairing it must change nothing, which means it was already valid UTF-8.
void RequireInRange(const HighscoreRecord& record) {
    FUZZ_REQUIRE(record.name.size() < kHighscoreNameFieldSize);
    FUZZ_REQUIRE(record.name.find('\0') == std::string::npos);
    FUZZ_REQUIRE(RepairUtf8(record.name) == record.name);
    FUZZ_REQUIRE(record.weakestColourCode >= 100 && record.weakestColourCode <= 105);
    for (std::size_t i = 0; i < record.sortedScores.size(); ++i) {
        FUZZ_REQUIRE(record.sortedScores[i] >= 0 && record.sortedScores[i] <= 36);
        // Scores rise from lowest to highest; the test for i == 0 keeps i - 1 from running below
        // the array.
        FUZZ_REQUIRE(i == 0 || record.sortedScores[i - 1] <= record.sortedScores[i]);
        FUZZ_REQUIRE(record.completed[i] == 0 || record.completed[i] == 1);
    }
}

// Drops the score texts, so that two lists can be compared by their records alone.
std::vector<HighscoreRecord> Records(const std::vector<HighscoreEntry>& entries) {
    std::vector<HighscoreRecord> records;
    for (const HighscoreEntry& entry : entries) {
        records.push_back(entry.record);
    }
    return records;
}

}  // namespace
}  // namespace hexalume

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexalume;
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::vector<HighscoreRecord> records = ParseHighscoreTable(bytes);
    // The division rounds down: an incomplete record at the end of the input is ignored.
    FUZZ_REQUIRE(records.size() == size / kHighscoreRecordSize);
    for (const HighscoreRecord& record : records) {
        RequireInRange(record);
    }

    const std::vector<HighscoreEntry> best = BestHighscores(records);
    FUZZ_REQUIRE(best.size() == std::min(records.size(), kHighscoreTableSize));
    for (std::size_t i = 0; i < best.size(); ++i) {
        FUZZ_REQUIRE(best[i].scoreText == HighscoreScoreText(best[i].record.sortedScores));
        // Six scores of two digits and five separators make 6 * 2 + 5 = 17 characters.
        FUZZ_REQUIRE(best[i].scoreText.size() == 17);
        // The comparison starts at the lowest score, so a higher weakest colour wins before the
        // others count.
        FUZZ_REQUIRE(i == 0 || best[i - 1].record.sortedScores >= best[i].record.sortedScores);
    }
    const std::vector<std::uint8_t> pruned = SerializeBestHighscores(best);
    FUZZ_REQUIRE(pruned.size() == best.size() * kHighscoreRecordSize);
    FUZZ_REQUIRE(Records(BestHighscores(ParseHighscoreTable(pruned))) == Records(best));

    // The copy keeps an incomplete tail, so the appended record must still be read whole after it,
    // and the earlier records must keep their number.
    std::vector<std::uint8_t> table = bytes;
    const HighscoreRecord late =
        MakeHighscoreRecord("late", {1, 2, 3, 4, 5, 6}, {1, 0, 1, 0, 1, 0});
    AppendHighscoreRecords(table, {late});
    const std::vector<HighscoreRecord> appended = ParseHighscoreTable(table);
    FUZZ_REQUIRE(appended.size() == records.size() + 1 && appended.back() == late);
    return 0;
}
