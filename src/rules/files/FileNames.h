#pragma once

#include <string>
#include <string_view>

namespace hexalume {

// Folders of the files the match keeps, relative to the working directory.
inline constexpr const char* kSavesFolder = "./Saves/";
inline constexpr const char* kUndoFolder = "./Undo/";
inline constexpr const char* kHighscoresFolder = "./Highscores/";
inline constexpr const char* kPlayerFolder = "./Player/";

// True when `name` can only ever name a file directly inside one of our
// folders: not empty, not "." or "..", no "/" or "\", no drive part or other
// ":", no control characters. Save names and player names must pass this
// before any path is built from them.
bool IsPlainFileName(std::string_view name);

// "./Saves/" + name, or "" when the name is not a plain file name (an empty
// path makes every save and load refuse).
std::string SavedGamePath(std::string_view name);

// "./Undo/UNDO<n>.hl".
std::string UndoSnapshotPath(int number);

// "./Player/" + name + ".hlp", or "" when the name is not a plain file name:
// such a player has no profile file.
std::string ProfilePath(std::string_view name);

// "./Player/lastPlayer<seat + 1>.hllp" for seat 0..3, else "".
std::string LastPlayerPath(int seat);

}  // namespace hexalume
