#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hexalume {

// Longest save name in bytes: the same limit as a name field of the saved-game record,
// well below what any file system allows for one name.
inline constexpr std::size_t kMaxSaveNameBytes = 99;

// The saved games of `folder` as the load/save dialog lists them: every regular file
// whose name could be typed back in, sorted by name. Hidden files (the temporaries of
// an atomic write among them) and sub-folders are left out; a missing folder lists
// nothing.
std::vector<std::string> ListSavedGames(const std::string& folder);

// The file name a typed save name stands for: cut to kMaxSaveNameBytes without splitting
// a character. Empty when nothing may be written or read under it: a name of blanks only,
// one that is not a plain file name (separators, "..", drive parts) or a hidden one that
// the listing would never show.
std::string SaveFileName(std::string_view typed);

// Why SaveFileName refuses a typed name, in words for the player; empty when it does not.
std::string SaveNameRefusal(std::string_view typed);

}  // namespace hexalume
