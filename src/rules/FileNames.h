#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hexalume {

// Folders of the files the match keeps, relative to the working directory.
inline constexpr const char* kSavesFolder = "./Saves/";
inline constexpr const char* kUndoFolder = "./Undo/";
inline constexpr const char* kHighscoresFolder = "./Highscores/";
inline constexpr const char* kPlayerFolder = "./Player/";

// Undo snapshots are numbered 0..kUndoSnapshotCount-1.
inline constexpr int kUndoSnapshotCount = 85;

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

// Cuts `text` to at most `maxBytes` bytes without splitting a UTF-8
// sequence, so that a name cut to its fixed field still reads as text.
std::string CutName(std::string_view text, std::size_t maxBytes);

// `text` with every byte sequence that is not UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, a code point beyond
// U+10FFFF) replaced by U+FFFD, one for each maximal broken part; valid text
// comes back unchanged. Names read from files pass through this, so a damaged
// or foreign name still shows as text instead of vanishing.
std::string RepairUtf8(std::string_view text);

// Reads a whole file that may hold at most `maxBytes` bytes; false when it
// cannot be read or is larger, so that no damaged file is read into memory
// unbounded.
bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);

// Writes `bytes` to `path` atomically (temporary file + rename) after
// creating the containing folder `folder` when it is missing.
bool WriteFileInFolder(const std::string& folder, const std::string& path,
                       const std::vector<std::uint8_t>& bytes);

}  // namespace hexalume
