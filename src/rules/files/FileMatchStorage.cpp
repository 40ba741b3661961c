/*
 * Translates the match's storage calls into paths and file routines. Snapshots have their own
 * writer here, while profiles, last players and highscores go to the shared file functions. Both
 * profile methods repair the name in the same way, so a name leads to the same profile for reading
 * and writing.
 */
#include "rules/files/FileMatchStorage.h"

#include <cstdint>
#include <cstdio>

#include "rules/Names.h"
#include "rules/files/FileIo.h"
#include "rules/files/FileNames.h"
#include "rules/files/HighscoreFiles.h"
#include "rules/files/ProfileFiles.h"
#include "rules/files/SavedGameFiles.h"

namespace hexalume {
namespace {

// Undo snapshots are rewritten every turn, so they skip the flush to disk; the
// rename still never shows a torn file, and the parser refuses a short one.
bool WriteSnapshotFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (!EnsureFolder(kUndoFolder)) {
        return false;
    }
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fwrite may only fill a buffer, so a full disk can first show up in fclose. Both results must
    // be good before the rename replaces the previous snapshot.
    const bool closed = std::fclose(file) == 0;
    if (written && closed && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    std::remove(temporary.c_str());
    return false;
}

}  // namespace

void FileMatchStorage::WriteSnapshot(int number, const SavedGameRecord& record) {
    // Writing keeps to the same number range that DeleteSnapshots walks, so no snapshot is created
    // that it would not remove.
    if (number >= 0 && number < kUndoSnapshotCount) {
        WriteSnapshotFile(UndoSnapshotPath(number), SerializeSavedGame(record));
    }
}

bool FileMatchStorage::ReadSnapshot(int number, SavedGameRecord& record) {
    return number >= 0 && number < kUndoSnapshotCount &&
           LoadGameFile(UndoSnapshotPath(number), record);
}

void FileMatchStorage::DeleteSnapshots() {
    for (int number = 0; number < kUndoSnapshotCount; ++number) {
        std::remove(UndoSnapshotPath(number).c_str());
    }
}

void FileMatchStorage::AppendHighscores(const HighscoreTableKind& kind,
                                        const std::vector<HighscoreRecord>& records) {
    // The qualified name reaches the free function; unqualified, the name would find this method
    // instead.
    hexalume::AppendHighscores(HighscoreFileName(kind), records);
}

PlayerProfile FileMatchStorage::LoadOrCreateProfile(const std::string& name) {
    const std::string repaired = RepairUtf8(name);
    PlayerProfile profile;
    if (!ReadProfileFile(repaired, profile)) {
        // Starting afresh drops anything the failed read may have left in `profile`, so the caller
        // and the new file get the same default values.
        profile = PlayerProfile{};
        WriteProfileFile(repaired, profile);
    }
    return profile;
}

void FileMatchStorage::WriteProfile(const std::string& name, const PlayerProfile& profile) {
    WriteProfileFile(RepairUtf8(name), profile);
}

bool FileMatchStorage::ReadLastPlayer(int seat, std::string& name) {
    return ReadLastPlayerFile(seat, name);
}

bool FileMatchStorage::WriteLastPlayer(int seat, const std::string& name) {
    return WriteLastPlayerFile(seat, name);
}

}  // namespace hexalume
