/*
 * Moves saved games between a path, a SavedGameRecord and a Match. Saving lets the match fill a
 * record, which is serialized and written; loading runs the same stages backwards.
 */
#include "rules/files/SavedGameFiles.h"

#include <cstdint>
#include <vector>

#include "rules/Match.h"
#include "rules/files/FileIo.h"

namespace hexalume {

bool SaveGameFile(const std::string& path, const SavedGameRecord& record) {
    if (path.empty()) {
        return false;
    }
    return WriteFileInFolder(FolderOf(path), path, SerializeSavedGame(record));
}

bool LoadGameFile(const std::string& path, SavedGameRecord& out) {
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !ReadSmallFile(path, MaxSavedGameSize(), bytes)) {
        return false;
    }
    return ParseSavedGame(bytes, out);
}

bool SaveMatchToPath(const Match& match, const std::string& path) {
    // A match without seats has no record a load would take.
    if (path.empty() || match.SeatCount() == 0) {
        return false;
    }
    SavedGameRecord record;
    match.Save(record);
    return SaveGameFile(path, record);
}

bool LoadMatchFromPath(Match& match, const std::string& path) {
    SavedGameRecord record;
    // The file is parsed into a local record first, so the match is not involved until a complete
    // record exists; Load can still refuse it.
    if (path.empty() || !LoadGameFile(path, record) || !match.Load(record, false)) {
        return false;
    }
    match.DeleteUndoFiles();
    return true;
}

}  // namespace hexalume
