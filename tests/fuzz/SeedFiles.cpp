// Writes seed files for the fuzz targets the way the game writes its files:
// whole matches played with the game's own storage in a scratch folder (undo
// snapshots, saved games, profiles, last players, highscore tables) and the
// settings as the game stores them at exit. The committed corpora under
// tests/fuzz/corpus were made with it (scripts/fuzz-seeds).
//
// Usage: fuzz_seed_files OUTPUT_FOLDER
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigFiles.h"
#include "opponent/ComputerOpponent.h"
#include "rules/Match.h"
#include "rules/files/FileMatchStorage.h"
#include "rules/files/FileNames.h"
#include "rules/files/SavedGameFiles.h"
#include "shell/MatchSetup.h"

namespace fs = std::filesystem;

namespace hexalume {
namespace {

struct Setup {
    const char* name;
    std::vector<int> kinds;  // 0 a person, 1..3 a computer level
    MatchMode mode;
    int timeLimitLevel;
    int matches;
};

// People's names, some beyond ASCII, as players type them.
const char* const kNames[] = {"Ann", "J\xc3\xb6rg", "Zo\xc3\xab \xc3\x9cnal", "Bea"};

// Plays the seats of people with the opponent's choices and answers their
// exchange offers in turn; computer seats play through Poll.
void PlayToTheEnd(Match& match, ComputerOpponent& opponent, const std::string& saveAs) {
    bool keep = false;
    bool saved = false;
    for (int step = 0; step < 2000 && !match.IsMatchOver(); ++step) {
        if (!saved && !saveAs.empty() && match.Round() == 3) {
            SaveMatchToPath(match, SavedGamePath(saveAs));
            saved = true;
        }
        if (match.SeatKind(match.CurrentSeat()) != 0) {
            match.Poll();
        } else if (match.LastTurnEnd() == TurnEnd::ExchangeOffered) {
            match.AnswerExchange(keep = !keep);
        } else {
            opponent.PlayTurn(match, 1);
        }
    }
}

// The undo snapshots of the match's last turns: its first, a middle one and
// the last one written.
void KeepSnapshots(const Setup& setup, const fs::path& corpus) {
    std::vector<fs::path> snapshots;
    for (int number = 0; number < kUndoSnapshotCount; ++number) {
        if (fs::exists(UndoSnapshotPath(number))) {
            snapshots.push_back(UndoSnapshotPath(number));
        }
    }
    fs::create_directories(corpus);
    for (const std::size_t pick : {std::size_t{0}, snapshots.size() / 2, snapshots.size() - 1}) {
        if (pick < snapshots.size()) {
            fs::copy_file(
                snapshots[pick],
                corpus / (std::string(setup.name) + "-" + snapshots[pick].filename().string()),
                fs::copy_options::overwrite_existing);
        }
    }
}

void Play(const Setup& setup, Settings& settings, const fs::path& output) {
    Match match(static_cast<std::uint32_t>(setup.kinds.size() * 101 + setup.matches));
    ComputerOpponent opponent;
    match.SetStorage(std::make_unique<FileMatchStorage>());
    match.SetComputerPlayer(&opponent);
    match.SetMode(setup.mode);
    for (std::size_t seat = 0; seat < setup.kinds.size(); ++seat) {
        const int index = static_cast<int>(seat);
        match.AddSeat();
        match.SetSeatKind(index, setup.kinds[seat]);
        if (setup.kinds[seat] == 0) {
            match.SetSeatName(index, kNames[seat]);
            match.RememberLastPlayer(index);
        }
    }
    match.SetTimeLimit(match.SeatCount(), setup.timeLimitLevel);
    for (int number = 0; number < setup.matches; ++number) {
        match.NewMatch();
        PlayToTheEnd(match, opponent, number == 0 ? setup.name : "");
    }
    settings = LiveSettings(settings, match);
    KeepSnapshots(setup, output / "saved_game");
}

}  // namespace
}  // namespace hexalume

int main(int argc, char** argv) {
    using namespace hexalume;
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_files OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path output = fs::absolute(argv[1]);
    const fs::path scratch = output / "scratch";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::current_path(scratch);

    const Setup setups[] = {
        {"solo", {0}, MatchMode::Solo, 1, 1},
        {"two", {0, 0}, MatchMode::Normal, 0, 9},
        {"three", {0, 2, 3}, MatchMode::Normal, 2, 1},
        {"four", {0, 1, 0, 2}, MatchMode::Normal, 3, 1},
        {"team", {0, 3, 0, 1}, MatchMode::Team, 0, 1},
    };
    std::vector<Settings> settings;
    settings.emplace_back();
    for (const Setup& setup : setups) {
        Settings live;
        live.animationSpeed = std::array{130, 80, 30}[settings.size() % 3];
        live.design = static_cast<std::int16_t>(settings.size() % 5);
        Play(setup, live, output);
        settings.push_back(live);
    }

    // Files named by their kind and a number: player names need not make
    // good file names in a repository.
    int copied = 0;
    const auto keep = [&](const fs::path& file, const char* corpus, const char* kind) {
        fs::create_directories(output / corpus);
        fs::copy_file(file, output / corpus / (kind + std::to_string(++copied)),
                      fs::copy_options::overwrite_existing);
    };
    const auto sorted = [](const char* folder) {
        std::vector<fs::path> files(fs::directory_iterator(folder), fs::directory_iterator());
        std::sort(files.begin(), files.end());
        return files;
    };
    for (const fs::path& file : sorted("Saves")) {
        keep(file, "saved_game", "saved-");
    }
    for (const fs::path& file : sorted("Highscores")) {
        keep(file, "highscores", "table-");
    }
    for (const fs::path& file : sorted("Player")) {
        keep(file, file.extension() == ".hllp" ? "last_player" : "profile",
             file.extension() == ".hllp" ? "last-" : "profile-");
    }
    fs::create_directories(output / "settings");
    for (std::size_t i = 0; i < settings.size(); ++i) {
        WriteSettings((output / "settings" / ("Settings" + std::to_string(i) + ".hls")).string(),
                      settings[i]);
    }
    fs::current_path(output);
    fs::remove_all(scratch);
    return 0;
}
