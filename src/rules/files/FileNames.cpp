/*
 * Builds the paths of the match's files under fixed folders. Player and save names must pass
 * IsPlainFileName and seats a range check, or the path comes back empty; UndoSnapshotPath takes
 * its number as given, so its callers keep it in range.
 */
#include "rules/files/FileNames.h"

#include <string>

namespace hexalume {

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
        // characters without this conversion.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

std::string SavedGamePath(std::string_view name) {
    if (!IsPlainFileName(name)) {
        return {};
    }
    return std::string(kSavesFolder) + std::string(name);
}

std::string UndoSnapshotPath(int number) {
    return std::string(kUndoFolder) + "UNDO" + std::to_string(number) + ".hl";
}

std::string ProfilePath(std::string_view name) {
    if (!IsPlainFileName(name)) {
        return {};
    }
    return std::string(kPlayerFolder) + std::string(name) + ".hlp";
}

std::string LastPlayerPath(int seat) {
    if (seat < 0 || seat > 3) {
        return {};
    }
    return std::string(kPlayerFolder) + "lastPlayer" + std::to_string(seat + 1) + ".hllp";
}

}  // namespace hexalume
