#pragma once

#include <string>
#include <vector>

#include "rules/Highscores.h"

namespace hexalume {

// "./Highscores/" + "<seats>Player" [+ "Team" for mode 2] [+ "MP"] + "_" +
// level + ".hlh"; a level outside 0..3 counts as 0.
std::string HighscoreFileName(int seatCount, int mode, bool network, int level);
std::string HighscoreFileName(const HighscoreTableKind& kind);

// Appends records to the table at `path`, creating "./Highscores/" (the
// path's folder) and the file when missing. A torn record left at the end by
// an earlier failure is dropped first so that later records stay aligned; the
// table is replaced atomically. False when nothing could be written or when a
// table exists that cannot be read (it is left as it was).
bool AppendHighscores(const std::string& path, const std::vector<HighscoreRecord>& records);

// The best 15 records of the table at `path` (BestHighscores). A missing
// file gives an empty list; a torn last record is skipped. When the table
// held more than 15 records it is rewritten (atomically) with exactly the
// listed ones (SerializeBestHighscores), so every later reading lists them
// in the same order.
std::vector<HighscoreEntry> ReadHighscoreTable(const std::string& path);

// ReadHighscoreTable for the table of that kind of match.
std::vector<HighscoreEntry> ReadHighscores(int seatCount, int mode, bool network, int level);

}  // namespace hexalume
