/*
 * Lists the saved games of a folder and turns typed text into a save name. Listing and typing both
 * rely on IsPlainFileName() and refuse a leading dot, so a listed name is held to the same rules
 * as a typed one.
 */
#include "dialogs/SaveListing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "rules/Names.h"
#include "rules/files/FileNames.h"

namespace hexalume {

std::vector<std::string> ListSavedGames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        return names;
    }
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error) {
            break;
        }
        // A separate error code, so an entry whose type cannot be read is skipped without ending
        // the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.' || !IsPlainFileName(name)) {
            continue;
        }
        names.push_back(std::move(name));
    }
    // Directory order is whatever the file system keeps; a player looks names up.
    std::sort(names.begin(), names.end());
    return names;
}

std::string SaveFileName(std::string_view typed) {
    return SaveNameRefusal(typed).empty() ? CutName(typed, kMaxSaveNameBytes) : std::string();
}

// The first matching rule gives the message, so ".." is "not a name" rather than a name starting
// with a dot.
std::string SaveNameRefusal(std::string_view typed) {
    if (typed.find_first_not_of(" \t") == std::string_view::npos) {
        return "Type a name first.";
    }
    // The rules judge the cut name, the one SaveFileName() returns: a colon at byte 120 is cut off
    // and refuses nothing.
    const std::string name = CutName(typed, kMaxSaveNameBytes);
    if (name == "." || name == "..") {
        return "\"" + name + "\" is not a name.";
    }
    if (name.find_first_of("/\\:") != std::string::npos) {
        return "A name cannot contain / \\ or :";
    }
    if (name.front() == '.') {
        return "A name cannot start with a dot.";
    }
    if (!IsPlainFileName(name)) {
        return "A name cannot contain control characters.";
    }
    return {};
}

}  // namespace hexalume
