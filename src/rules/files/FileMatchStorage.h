#pragma once

#include <string>
#include <vector>

#include "rules/MatchStorage.h"

namespace hexalume {

// The game's storage: files and folders of the working directory. Undo
// snapshots are "./Undo/UNDO<n>.hl", highscore tables "./Highscores/...hlh",
// profiles "./Player/<name>.hlp" and the last players
// "./Player/lastPlayer<seat + 1>.hllp". A file that cannot be written is
// skipped without a message; a missing or damaged one reads as none.
class FileMatchStorage : public MatchStorage {
  public:
    void WriteSnapshot(int number, const SavedGameRecord& record) override;
    bool ReadSnapshot(int number, SavedGameRecord& record) override;
    // Only the snapshots this program manages.
    void DeleteSnapshots() override;
    void AppendHighscores(const HighscoreTableKind& kind,
                          const std::vector<HighscoreRecord>& records) override;
    // Names are kept as UTF-8 (a damaged one repaired); a name that is not a
    // plain file name has no file: its counts start at 0 and are not kept.
    PlayerProfile LoadOrCreateProfile(const std::string& name) override;
    void WriteProfile(const std::string& name, const PlayerProfile& profile) override;
    bool ReadLastPlayer(int seat, std::string& name) override;
    bool WriteLastPlayer(int seat, const std::string& name) override;
};

}  // namespace hexalume
