#pragma once

#include <string>

#include "rules/SavedGame.h"

namespace hexalume {

class Match;

// Writes the record to `path` atomically, creating "./Saves/" or "./Undo/"
// (the path's folder) when it is missing; false for an empty path or when
// writing fails, in which case a file already there is left as it was.
bool SaveGameFile(const std::string& path, const SavedGameRecord& record);

// Reads and parses the record at `path`; false for an empty path, a file
// that cannot be read or is too large, or one that is not a record (`out`
// untouched).
bool LoadGameFile(const std::string& path, SavedGameRecord& out);

// Saves the match as a saved game; false for an empty path, a match without
// seats or a failed write (an older file there is kept).
bool SaveMatchToPath(const Match& match, const std::string& path);

// Reads and validates the whole file before touching the match; on success
// the match's undo snapshots are deleted. A refused file changes nothing.
bool LoadMatchFromPath(Match& match, const std::string& path);

}  // namespace hexalume
