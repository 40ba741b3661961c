#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rules/Highscores.h"
#include "rules/PlayerProfile.h"
#include "rules/SavedGame.h"

namespace hexalume {

// Undo snapshots are numbered 0..kUndoSnapshotCount-1.
inline constexpr int kUndoSnapshotCount = 85;

// What the match keeps beyond itself: the undo snapshots of the running
// match, the highscore entries of finished matches, the players' profiles and
// the last player of each seat. The match owns its storage and decides what
// goes there (for instance nothing of the seats another machine plays); the
// storage only keeps it. Without one attached the match keeps nothing: no
// undo, counts that start at 0, no highscores. The game attaches the file
// implementation (rules/files/FileMatchStorage.h).
class MatchStorage {
  public:
    virtual ~MatchStorage() = default;

    // Keeps snapshot `number` (0..kUndoSnapshotCount - 1); one that cannot be
    // kept is skipped.
    virtual void WriteSnapshot(int number, const SavedGameRecord& record) = 0;
    // False when there is no such snapshot or it is no record.
    virtual bool ReadSnapshot(int number, SavedGameRecord& record) = 0;
    // Forgets every snapshot.
    virtual void DeleteSnapshots() = 0;

    // Appends the records of a finished match to the table of its kind.
    virtual void AppendHighscores(const HighscoreTableKind& kind,
                                  const std::vector<HighscoreRecord>& records) = 0;

    // The profile kept for `name`; one with counts 0 is kept when there is
    // none yet.
    virtual PlayerProfile LoadOrCreateProfile(const std::string& name) = 0;
    // Keeps `profile` as the counts of `name`.
    virtual void WriteProfile(const std::string& name, const PlayerProfile& profile) = 0;

    // The name last played at `seat` (0..3); false when none is kept.
    virtual bool ReadLastPlayer(int seat, std::string& name) = 0;
    // Keeps `name` as the last player of `seat`; false when it could not.
    virtual bool WriteLastPlayer(int seat, const std::string& name) = 0;
};

// A storage that keeps everything in memory for the life of the object: for
// tests and headless runs that want undo or profiles without touching a
// file. Its contents are open for inspection.
class MemoryMatchStorage : public MatchStorage {
  public:
    void WriteSnapshot(int number, const SavedGameRecord& record) override;
    bool ReadSnapshot(int number, SavedGameRecord& record) override;
    void DeleteSnapshots() override { snapshots.clear(); }
    void AppendHighscores(const HighscoreTableKind& kind,
                          const std::vector<HighscoreRecord>& records) override;
    PlayerProfile LoadOrCreateProfile(const std::string& name) override;
    void WriteProfile(const std::string& name, const PlayerProfile& profile) override;
    bool ReadLastPlayer(int seat, std::string& name) override;
    bool WriteLastPlayer(int seat, const std::string& name) override;

    std::map<int, SavedGameRecord> snapshots;
    std::vector<std::pair<HighscoreTableKind, HighscoreRecord>> highscores;
    std::map<std::string, PlayerProfile> profiles;
    std::map<int, std::string> lastPlayers;
};

}  // namespace hexalume
