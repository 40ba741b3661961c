#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hexalume {

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out);

// Reads a whole file that may hold at most `maxBytes` bytes; false when it
// cannot be read or is larger, so that no damaged file is read into memory
// unbounded.
bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);

// Reads at most the first `maxBytes` bytes of a file; false when it cannot be
// opened or read.
bool ReadFileStart(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);

// True when something exists at `path` (a file that may still be unreadable).
bool PathExists(const std::string& path);

// Replaces `path` with `bytes` so that a failure at any point leaves either
// the old file or the new one, never a torn mix: the data goes to a temporary
// file in the same folder, is flushed, and is renamed over the target.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Creates a folder (one level) when it is missing; true when it exists after.
bool EnsureFolder(const std::string& path);

// Writes `bytes` to `path` atomically (temporary file + rename) after
// creating the containing folder `folder` when it is missing.
bool WriteFileInFolder(const std::string& folder, const std::string& path,
                       const std::vector<std::uint8_t>& bytes);

// The folder part of `path` up to and including its last "/", else ".".
std::string FolderOf(const std::string& path);

}  // namespace hexalume
