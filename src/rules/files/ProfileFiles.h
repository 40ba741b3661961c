#pragma once

#include <string>
#include <string_view>

#include "rules/PlayerProfile.h"

namespace hexalume {

// The profile of `name` in "./Player/<name>.hlp"; false (`out` untouched)
// when the file is missing, damaged, or the name is not a plain file name.
bool ReadProfileFile(std::string_view name, PlayerProfile& out);

// Writes the profile of `name`; false when the name is not a plain file name
// (such a player has no file) or the file cannot be written.
bool WriteProfileFile(std::string_view name, const PlayerProfile& profile);

// The name stored in the last-player file of `seat` (0..3); false when the
// file is missing, short or damaged (ParseLastPlayer).
bool ReadLastPlayerFile(int seat, std::string& name);

// Stores `name` as the last player of `seat` (0..3); false when the file
// could not be written.
bool WriteLastPlayerFile(int seat, std::string_view name);

}  // namespace hexalume
