#pragma once

#include <string>
#include <string_view>

namespace hexalume::platform {

// Where the program reads its data and where it keeps a player's files, decided once at
// start-up. A working folder that holds "Images/" is a game folder (the build's game
// folder, a test's folder): the program reads and writes there, as it always has; the
// home folder and the installed data folder never count as one.
// Otherwise the data is the installed data folder and the player's files live in
// $XDG_DATA_HOME/hexalume (by default ~/.local/share/hexalume).
struct GameFolders {
    // Images/, Sfx/, Music/, Movie/ and Data/, only ever read. "." in a game folder.
    std::string dataRoot;
    // Settings.hls, logfile.txt, Saves/, Undo/, Highscores/ and Player/: the program works
    // in this folder. "." in a game folder.
    std::string userRoot;
    // A folder that must already exist for the user root to be made below it (the home
    // folder, which the program never creates); empty when there is none.
    std::string mustExist;
    // Why no user root could be named (no home folder at all); empty otherwise.
    std::string problem;

    bool InGameFolder() const { return userRoot == "."; }
    // "ROOT/NAME/", the shape of the data folders' paths ("./Sfx/" in a game folder).
    std::string DataFolder(std::string_view name) const;
};

// Everything the decision depends on: read from this process by ReadFolderFacts, or
// given by a test.
struct FolderFacts {
    std::string workingFolder;              // absolute
    bool workingFolderHoldsImages = false;  // "Images/" is a folder there
    // The working folder is the installed data folder itself, which is never written.
    bool workingFolderIsInstalledData = false;
    // The working folder is the home folder, where a desktop starts programs and where
    // "Images/" can be the user's own pictures (the French desktop names them so).
    bool workingFolderIsHome = false;
    std::string installedDataFolder;  // compiled in from the install prefix
    std::string dataFolderOverride;   // $HEXALUME_DATA_DIR, empty when unset
    std::string xdgDataHome;          // $XDG_DATA_HOME, empty when unset
    std::string home;                 // $HOME, empty when unset
    std::string accountHome;          // the home folder of the password database
};

// The name of the variable that replaces the installed data folder (for tests of an
// installed layout without installing).
inline constexpr const char* kDataFolderVariable = "HEXALUME_DATA_DIR";
// The folders the program writes into below its user root.
inline constexpr const char* kUserFolders[] = {"Saves", "Undo", "Highscores", "Player"};

GameFolders ResolveGameFolders(const FolderFacts& facts);
FolderFacts ReadFolderFacts(const std::string& installedDataFolder);

// Why a user root cannot be used: the folder concerned (or "no home folder") and the
// system's reason.
struct FolderProblem {
    std::string folder;
    std::string reason;
    bool Empty() const { return folder.empty() && reason.empty(); }
};

// Makes sure the user root exists (its missing folders below the home are created, only
// the owner may enter them). False with the reason when it cannot be made.
bool CreateUserRoot(const GameFolders& folders, FolderProblem& problem);
// Creates the user root's missing sub-folders (kUserFolders).
bool CreateUserFolders(const std::string& userRoot, FolderProblem& problem);

}  // namespace hexalume::platform
