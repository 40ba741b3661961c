/*
 * Keeps match data in standard containers, so it lasts as long as the object does. Snapshots,
 * profiles and last players are keyed and a later write replaces the earlier one, while highscores
 * grow in the order they were appended.
 */
#include "rules/MatchStorage.h"

namespace hexalume {

// Whatever number it is asked for, so that a test sees every request.
void MemoryMatchStorage::WriteSnapshot(int number, const SavedGameRecord& record) {
    snapshots[number] = record;
}

// On a miss the caller's record is left untouched.
bool MemoryMatchStorage::ReadSnapshot(int number, SavedGameRecord& record) {
    const auto found = snapshots.find(number);
    if (found == snapshots.end()) {
        return false;
    }
    record = found->second;
    return true;
}

void MemoryMatchStorage::AppendHighscores(const HighscoreTableKind& kind,
                                          const std::vector<HighscoreRecord>& records) {
    for (const HighscoreRecord& record : records) {
        highscores.emplace_back(kind, record);
    }
}

PlayerProfile MemoryMatchStorage::LoadOrCreateProfile(const std::string& name) {
    // The subscript inserts a default profile for an unknown name, which is the "create" half; the
    // caller receives a copy and must use WriteProfile to keep changes.
    return profiles[name];
}

void MemoryMatchStorage::WriteProfile(const std::string& name, const PlayerProfile& profile) {
    profiles[name] = profile;
}

bool MemoryMatchStorage::ReadLastPlayer(int seat, std::string& name) {
    const auto found = lastPlayers.find(seat);
    if (found == lastPlayers.end()) {
        return false;
    }
    name = found->second;
    return true;
}

bool MemoryMatchStorage::WriteLastPlayer(int seat, const std::string& name) {
    if (seat < 0 || seat > 3) {
        return false;
    }
    lastPlayers[seat] = name;
    return true;
}

}  // namespace hexalume
