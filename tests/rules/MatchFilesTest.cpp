/*
 * Runs whole matches against the game's file storage and checks what ends up on disk: saved games,
 * undo snapshots, profiles and highscore tables. Tests start a match by seat kinds, bring it into
 * a wanted position by editing its saved form, play on and then compare records or files. Refused
 * loads must leave both the running match and its snapshots untouched. The last fixtures swap the
 * storage for none or an in-memory one, to show that the engine itself writes no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakeListeners.h"
#include "rules/Highscores.h"
#include "rules/Match.h"
#include "rules/SavedGame.h"
#include "rules/files/FileIo.h"
#include "rules/files/FileMatchStorage.h"
#include "rules/files/FileNames.h"
#include "rules/files/HighscoreFiles.h"
#include "rules/files/ProfileFiles.h"
#include "rules/files/SavedGameFiles.h"

namespace hexalume {
namespace {

namespace fs = std::filesystem;
using fakes::MatchFixture;

// Tests place from here to the right, onto 113, so they set up this field and its neighbours by
// hand.
constexpr int kField = 112;

// The match with the game's own storage: files in the test's folder.
class FileMatchFixture : public MatchFixture {
  protected:
    // The inherited `storage` pointer stays null here, so tests look at the files and not through
    // it.
    std::unique_ptr<MatchStorage> MakeStorage() override {
        return std::make_unique<FileMatchStorage>();
    }
};

class MatchFilesTest : public FileMatchFixture {
  protected:
    // A failed load is reported but does not stop the test; the caller then compares a default
    // record.
    static SavedGameRecord ReadSnapshot(int number) {
        SavedGameRecord record;
        EXPECT_TRUE(LoadGameFile(UndoSnapshotPath(number), record)) << "snapshot " << number;
        return record;
    }

    // Only the pair 112/113 and the lone field 80 stay free, so the next
    // placement on 112/113 ends the match; seat 0 leads.
    static void LastPlacementPosition(SavedGameRecord& r) {
        r.round = 4;
        // Only free fields are filled, so fields in any other state keep it.
        for (int& state : r.fields) {
            if (state == FieldState::Free) {
                state = 5;
            }
        }
        r.fields[kField] = FieldState::Free;
        r.fields[kField + 1] = FieldState::Free;
        // A token needs two neighbouring fields, so this one keeps the board from being full
        // without leaving room for a placement.
        r.fields[80] = FieldState::Free;
        r.seats[0].scores = {9, 9, 9, 9, 9, 9};
        r.seats[1].scores = {2, 9, 9, 9, 9, 9};
    }
};

TEST_F(MatchFilesTest, NewTwoSeatMatchSavesToTheExactSizeAndRoundTripsWithItsBag) {
    Start({0, 1});
    const std::string path = SavedGamePath("first game");
    ASSERT_TRUE(SaveMatchToPath(match, path));
    EXPECT_EQ(fs::file_size(path), 2787u);

    // Constructed with another value than the fixture's match, so that an equal bag has to come
    // from the file.
    Match loaded(99);
    loaded.SetStorage(std::make_unique<FileMatchStorage>());
    ASSERT_TRUE(LoadMatchFromPath(loaded, path));
    SavedGameRecord expected = Record();
    SavedGameRecord actual;
    loaded.Save(actual);
    EXPECT_EQ(actual.undoCounter, expected.undoCounter + 1) << "the load's turn end continues";
    // The counters differ by the one step that loading adds. Levelling them lets the next line
    // compare everything else as a whole.
    actual.undoCounter = expected.undoCounter;
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(loaded.Bag().Tokens(), match.Bag().Tokens());
    EXPECT_EQ(loaded.SeatName(1), "Computer 1");
    EXPECT_EQ(loaded.SeatKind(1), 1);
    // TearDown detaches the storage of the fixture's own match only, so this second match is
    // detached by hand.
    loaded.SetStorage(nullptr);
}

TEST_F(MatchFilesTest, SaveRefusesNamesThatAreNotPlainFileNames) {
    Start({0, 0});
    // SavedGamePath turns each of these into an empty path, which the save has to refuse.
    for (const char* name : {"", "..", "../escape", "a/b", "c:\\d"}) {
        EXPECT_FALSE(SaveMatchToPath(match, SavedGamePath(name))) << name;
    }
    EXPECT_FALSE(fs::exists("escape"));
    EXPECT_FALSE(fs::exists("../escape"));
}

TEST_F(MatchFilesTest, UndoAndRedoWalkTheSnapshotsOfTwoPlacements) {
    Start({0, 0});
    const SavedGameRecord afterNewMatch = Record();
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    const SavedGameRecord afterFirst = Record();
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    const SavedGameRecord afterSecond = Record();
    // The counter is the number of the next snapshot: the new match wrote 0 and the placements
    // wrote 1 and 2.
    ASSERT_EQ(match.UndoCounter(), 3);
    for (int number = 0; number < 3; ++number) {
        EXPECT_TRUE(fs::exists(UndoSnapshotPath(number))) << number;
    }
    EXPECT_FALSE(fs::exists(UndoSnapshotPath(3)));

    // Undo returns to the snapshot before the latest one: from counter 3 it restores snapshot 1
    // and leaves the counter at 2. Snapshot 2 has to stay on disk, as the redo below restores it.
    // At counter 1 there is no earlier snapshot, so undo fails and changes nothing.
    ASSERT_TRUE(match.Undo());
    EXPECT_EQ(match.UndoCounter(), 2);
    EXPECT_EQ(match.CurrentSeat(), 1);
    EXPECT_EQ(Record().fields, afterFirst.fields);
    EXPECT_EQ(Record().bag, afterFirst.bag);

    ASSERT_TRUE(match.Redo());
    EXPECT_EQ(match.UndoCounter(), 3);
    EXPECT_EQ(Record().fields, afterSecond.fields);
    EXPECT_EQ(match.Round(), 1);

    ASSERT_TRUE(match.Undo());
    ASSERT_TRUE(match.Undo());
    EXPECT_EQ(match.UndoCounter(), 1);
    EXPECT_EQ(Record().fields, afterNewMatch.fields);
    EXPECT_FALSE(match.Undo()) << "nothing before snapshot 0";
    EXPECT_EQ(match.UndoCounter(), 1);
}

TEST_F(MatchFilesTest, EverySnapshotRecordsTheTurnEndOfTheStateItStandsFor) {
    Start({0, 0});
    Edit(LastPlacementPosition);
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    ASSERT_TRUE(match.IsMatchOver());

    // The next match's first snapshot must not carry the old match's end.
    match.NewMatch();
    EXPECT_EQ(ReadSnapshot(0).lastTurnEnd, static_cast<int>(TurnEnd::Normal));
    EXPECT_EQ(ReadSnapshot(0).undoCounter, 0);

    // The token {3, 8} goes down beside a 3 on field 111, which lifts seat 0's score for colour 3,
    // kept at index 0, above 17. That ends the turn as a bonus turn, a second kind of turn end for
    // the snapshot to record.
    Edit([](SavedGameRecord& r) {
        r.round = 1;
        r.fields[111] = 3;
        r.seats[0].slots[0] = {3, 8};
        r.seats[0].scores = {17, 0, 0, 0, 0, 0};
    });
    // Read before the placement, because the placement writes the snapshot with this number and
    // then moves the counter on.
    const int number = match.UndoCounter();
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    ASSERT_EQ(match.LastTurnEnd(), TurnEnd::BonusTurn);
    EXPECT_EQ(ReadSnapshot(number).lastTurnEnd, static_cast<int>(TurnEnd::BonusTurn));
    EXPECT_EQ(ReadSnapshot(number).undoCounter, number);
}

TEST_F(MatchFilesTest, LoadingASavedGameRemovesTheUndoSnapshots) {
    Start({0, 0});
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    ASSERT_TRUE(SaveMatchToPath(match, SavedGamePath("saved")));
    ASSERT_TRUE(fs::exists(UndoSnapshotPath(0)));
    ASSERT_TRUE(LoadMatchFromPath(match, SavedGamePath("saved")));
    // The snapshots belong to the match played before the load, so an undo must not reach them.
    // Going through the whole range also shows that the load writes no new one.
    for (int number = 0; number < kUndoSnapshotCount; ++number) {
        EXPECT_FALSE(fs::exists(UndoSnapshotPath(number))) << number;
    }
    EXPECT_FALSE(match.Undo());
}

// A damaged file, written under the save name, and what breaks it.
struct DamageCase {
    // Becomes part of the test's name through CaseName, so it must be unique and use only letters,
    // digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    void (*damage)(std::vector<std::uint8_t>& bytes);
};

// Overwrites four existing bytes, lowest first: 5 becomes 05 00 00 00. The caller must make sure
// that offset + 3 lies inside the bytes.
void PutInt32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
}

// Offset of the board block: the header, the bag size at 28 and its tokens.
std::size_t BoardOffset(const std::vector<std::uint8_t>& bytes) {
    // Reads just the low two bytes of the size, which is enough for a bag below 65536 tokens. A
    // token takes 12 bytes, so a bag of 100 would put the board at 32 + 1200 = 1232.
    const std::size_t bagSize = bytes[28] | (static_cast<std::size_t>(bytes[29]) << 8);
    return 32 + bagSize * 12;
}

class MatchRefusedFileTest : public FileMatchFixture,
                             public ::testing::WithParamInterface<DamageCase> {};

TEST_P(MatchRefusedFileTest, RefusedFileLeavesMatchAndUndoFilesAsTheyWere) {
    Start({0, 1});
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    ASSERT_TRUE(SaveMatchToPath(match, SavedGamePath("good")));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(SavedGamePath("good"), bytes));
    // The bad file starts as a good save, so the damage is the only reason to refuse it.
    GetParam().damage(bytes);
    ASSERT_TRUE(WriteFileAtomically(SavedGamePath("bad"), bytes));

    // Moves the match past the saved state; otherwise a load that was partly applied could go
    // unnoticed in the comparison with `before`.
    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
    const SavedGameRecord before = Record();
    std::vector<std::uint8_t> snapshotBefore;
    ASSERT_TRUE(ReadWholeFile(UndoSnapshotPath(1), snapshotBefore));

    EXPECT_FALSE(LoadMatchFromPath(match, SavedGamePath("bad")));
    EXPECT_EQ(Record(), before);
    std::vector<std::uint8_t> snapshotAfter;
    ASSERT_TRUE(ReadWholeFile(UndoSnapshotPath(1), snapshotAfter));
    // A successful load deletes the snapshots, so unchanged bytes show that the refusal came
    // before that step.
    EXPECT_EQ(snapshotAfter, snapshotBefore);
    EXPECT_TRUE(fs::exists(UndoSnapshotPath(0)));
}

// The first four cases change the length; a cut to 100 bytes leaves 68 after the header, which is
// five tokens and part of a sixth. The other three keep the length and spoil one value, so only a
// check of the content can catch them: the seat count at 948 in the board block, the state of
// field 35, and a 9 in the first bag token, where colours run from 3 to 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchRefusedFileTest,
    ::testing::Values(
        DamageCase{"Truncated", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 3); }},
        DamageCase{"CutInTheBag", [](std::vector<std::uint8_t>& b) { b.resize(100); }},
        DamageCase{"Empty", [](std::vector<std::uint8_t>& b) { b.clear(); }},
        DamageCase{"TrailingBytes", [](std::vector<std::uint8_t>& b) { b.push_back(0); }},
        DamageCase{"FiveSeats",
                   [](std::vector<std::uint8_t>& b) { PutInt32(b, BoardOffset(b) + 948, 5); }},
        DamageCase{
            "StartFieldRecoloured",
            [](std::vector<std::uint8_t>& b) { PutInt32(b, BoardOffset(b) + 8 + 35 * 4, 4); }},
        DamageCase{"BagTokenNotAColour",
                   [](std::vector<std::uint8_t>& b) { PutInt32(b, 32 + 4, 9); }}),
    fakes::CaseName());

TEST_F(MatchFilesTest, MissingOrUnnamedFilesAreRefused) {
    Start({0, 0});
    const SavedGameRecord before = Record();
    EXPECT_FALSE(LoadMatchFromPath(match, ""));
    EXPECT_FALSE(LoadMatchFromPath(match, SavedGamePath("never saved")));
    EXPECT_EQ(Record(), before);
    // Snapshot 0 is still there, so a refused load does not clear the undo history.
    EXPECT_TRUE(fs::exists(UndoSnapshotPath(0)));
}

// Whatever its level, the strongest too, a computer seat keeps a profile
// under its name and writes no highscore record.
class MatchEndRecordsTest : public MatchFilesTest, public ::testing::WithParamInterface<int> {};

TEST_P(MatchEndRecordsTest, ProfilesOfEverySeatHighscoresOfHumanSeatsOnly) {
    Start({0, GetParam()});
    ASSERT_EQ(match.SeatName(0), "Player 1");
    // Start names only seats of kind 0, so the computer seat keeps its default name, and its
    // profile is looked up under that name.
    ASSERT_EQ(match.SeatName(1), "Computer 1");
    Edit(LastPlacementPosition);
    ASSERT_TRUE(match.SelectRackSlot(0));
    ASSERT_TRUE(match.PlaceToken(kField, Direction::Right));
    ASSERT_TRUE(match.IsMatchOver());

    EXPECT_EQ(match.SeatWins(0), 1);
    EXPECT_EQ(match.SeatOtherResults(1), 1);
    PlayerProfile computerProfile;
    ASSERT_TRUE(ReadProfileFile("Computer 1", computerProfile));
    EXPECT_EQ(computerProfile.otherResults, 1) << "written to its file";

    const std::string table = HighscoreFileName(2, 0, false, 0);
    ASSERT_TRUE(fs::exists(table));
    // Room for exactly one record: the computer seat added none.
    EXPECT_EQ(fs::file_size(table), kHighscoreRecordSize);
    const std::vector<HighscoreEntry> entries = ReadHighscoreTable(table);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].record.name, "Player 1");
}

INSTANTIATE_TEST_SUITE_P(ComputerLevels, MatchEndRecordsTest, ::testing::Values(1, 4));

// The engine writes no file of its own: without storage, or with one that
// keeps everything in memory, a whole match leaves the folder empty.
class MatchWithoutFilesTest : public MatchFixture {
  protected:
    // Poll plays the computer seats and this loop answers for the human ones. The end is checked
    // again after Poll because a computer's placement may have finished the match. An offered
    // exchange has to be answered before the next placement. A failed ASSERT leaves only this
    // function, so the calling test still runs its own checks.
    void PlayToTheEnd() {
        while (!match.IsMatchOver()) {
            match.Poll();
            if (!match.IsMatchOver() && match.SeatKind(match.CurrentSeat()) == 0) {
                if (match.LastTurnEnd() == TurnEnd::ExchangeOffered) {
                    match.AnswerExchange(true);
                } else {
                    ASSERT_TRUE(fakes::PlayFirstLegalMove(match));
                }
            }
        }
    }
};

class MatchWithoutStorageTest : public MatchWithoutFilesTest {
  protected:
    std::unique_ptr<MatchStorage> MakeStorage() override { return nullptr; }
};

TEST_F(MatchWithoutStorageTest, AWholeMatchKeepsNothing) {
    Start({1, 0});
    PlayToTheEnd();
    EXPECT_TRUE(fs::is_empty(fs::current_path()));
    // Undo depends on stored snapshots, so without storage there is nothing to return to.
    EXPECT_FALSE(match.Undo());
    EXPECT_EQ(match.SeatWins(0) + match.SeatOtherResults(0), 1) << "counted, not kept";
}

TEST_F(MatchWithoutFilesTest, InMemoryStorageKeepsEverythingAndWritesNoFile) {
    Start({1, 0});
    // Has to follow Start, which has already named this seat "Player 2". The profile and the
    // highscore below are kept under the new name.
    ASSERT_TRUE(match.SetSeatName(1, "Ann"));
    ASSERT_TRUE(match.RememberLastPlayer(1));
    PlayToTheEnd();
    EXPECT_TRUE(fs::is_empty(fs::current_path()));
    // The match owns the storage and `storage` only points to it, so it can be read here but not
    // after TearDown.
    EXPECT_FALSE(storage->snapshots.empty());
    // Seat 0 is a computer, so only Ann's record is written.
    ASSERT_EQ(storage->highscores.size(), 1u);
    EXPECT_EQ(storage->highscores[0].second.name, "Ann");
    EXPECT_EQ(storage->highscores[0].first, (HighscoreTableKind{2, 0, false, 0}));
    EXPECT_EQ(storage->profiles.at("Ann").wins + storage->profiles.at("Ann").otherResults, 1);
    EXPECT_EQ(
        storage->profiles.at("Computer 0").wins + storage->profiles.at("Computer 0").otherResults,
        1);
    EXPECT_EQ(storage->lastPlayers.at(1), "Ann");
    EXPECT_TRUE(match.Undo());
}

}  // namespace
}  // namespace hexalume
