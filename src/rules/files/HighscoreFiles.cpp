#include "rules/files/HighscoreFiles.h"

#include "rules/files/FileIo.h"
#include "rules/files/FileNames.h"

namespace hexalume {
namespace {

// A table read back is bounded by this, so that a damaged or foreign file is
// never read into memory whole; tables grow by at most four records a match.
constexpr std::size_t kMaxTableBytes = 64u << 20;

}  // namespace

std::string HighscoreFileName(int seatCount, int mode, bool network, int level) {
    if (level < 0 || level > 3) {
        level = 0;
    }
    std::string name = std::string(kHighscoresFolder) + std::to_string(seatCount) + "Player";
    if (mode == 2) {
        name += "Team";
    }
    if (network) {
        name += "MP";
    }
    return name + "_" + std::to_string(level) + ".hlh";
}

std::string HighscoreFileName(const HighscoreTableKind& kind) {
    return HighscoreFileName(kind.seatCount, kind.mode, kind.network, kind.level);
}

bool AppendHighscores(const std::string& path, const std::vector<HighscoreRecord>& records) {
    if (path.empty()) {
        return false;
    }
    if (records.empty()) {
        return true;
    }
    std::vector<std::uint8_t> table;
    if (!ReadSmallFile(path, kMaxTableBytes, table)) {
        // A missing table is started; one that exists but cannot be read is
        // left alone rather than replaced by the new records alone.
        if (PathExists(path)) {
            return false;
        }
        table.clear();
    }
    AppendHighscoreRecords(table, records);
    return WriteFileInFolder(FolderOf(path), path, table);
}

std::vector<HighscoreEntry> ReadHighscoreTable(const std::string& path) {
    std::vector<std::uint8_t> table;
    if (path.empty() || !ReadSmallFile(path, kMaxTableBytes, table)) {
        return {};
    }
    const std::vector<HighscoreRecord> records = ParseHighscoreTable(table);
    std::vector<HighscoreEntry> best = BestHighscores(records);
    if (records.size() > kHighscoreTableSize) {
        // A failed rewrite leaves the full table; the next reading prunes it.
        WriteFileAtomically(path, SerializeBestHighscores(best));
    }
    return best;
}

std::vector<HighscoreEntry> ReadHighscores(int seatCount, int mode, bool network, int level) {
    return ReadHighscoreTable(HighscoreFileName(seatCount, mode, network, level));
}

}  // namespace hexalume
