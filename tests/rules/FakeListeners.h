#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "rules/ComputerPlayer.h"
#include "rules/Match.h"
#include "rules/MatchListeners.h"
#include "rules/MatchStorage.h"
#include "rules/SavedGame.h"
#include "rules/TurnClock.h"
#include "support/TempFolder.h"

namespace hexalume {

// Failures name the end of a match in words.
inline void PrintTo(const MatchEnd& end, std::ostream* out) {
    static const char* const kReasons[] = {"None", "NoRoom", "AllColours", "Time"};
    const auto reason = static_cast<std::size_t>(end.reason);
    *out << (reason < 4 ? kReasons[reason] : "?") << " by seat " << end.seat;
}

}  // namespace hexalume

namespace hexalume::fakes {

// Recording stand-ins for the views, sound, clock and network play. Each
// keeps what it was told in plain fields so that a test can assert on it.

class FakeBoardView : public BoardViewListener {
  public:
    void OnBoardReset(std::int32_t playingRadius) override { resets.push_back(playingRadius); }
    void OnTokenPlaced(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
        ++placed;
    }
    void OnBoardLoaded() override { ++loaded; }
    void StartHighlight(int kind, bool loop) override {
        highlights.push_back(loop ? kind : -kind);
        highlightKind = kind;
    }
    void StopHighlight() override {
        ++stops;
        highlightKind = 0;
    }
    void StartCounting(int seat, int followUp) override { countings.push_back({seat, followUp}); }
    void Redraw() override { ++redraws; }
    bool IsBusy() override { return busy; }

    std::vector<int> resets;
    int placed = 0;
    int loaded = 0;
    // Looping highlights as +kind, one-shot ones as -kind.
    std::vector<int> highlights;
    int highlightKind = 0;
    int stops = 0;
    std::vector<std::array<int, 2>> countings;
    int redraws = 0;
    bool busy = false;
};

class FakeScreen : public GameScreenListener {
  public:
    void AnimateScoreBoard(int board, bool scored, bool bonus) override {
        animations.push_back({board, scored ? 1 : 0, bonus ? 1 : 0});
    }
    void RedrawScoreBoard(int board) override { scoreRedraws.push_back(board); }
    void ClearScoreBoardHighlights() override { ++highlightClears; }
    void MatchStarted() override { ++matchesStarted; }
    void ShowBonusBanner(bool shown) override { banner = shown; }
    void RedrawRack(int) override { ++rackRedraws; }
    void EnableRack(int seat, bool accepting) override {
        rackAccepting[seat] = accepting;
        if (accepting) {
            enabledRacks.push_back(seat);
        }
    }
    void SetRackCovered(int seat, bool covered) override { rackCovered[seat] = covered; }
    void HighlightPlayerPanel(int seat) override { litPanel = seat; }
    void RedrawPlayerPanel(int) override {}
    void ShowRound(int round) override { shownRound = round; }
    void ShowMatchEndDialog() override { ++matchEndDialogs; }
    void ShowOutOfTime(int seat) override {
        outOfTime.push_back(seat);
        dialogsBeforeOutOfTime.push_back(matchEndDialogs);
    }
    void ReturnToMenu() override { ++returnsToMenu; }

    std::vector<std::array<int, 3>> animations;
    std::vector<int> scoreRedraws;
    int highlightClears = 0;
    int matchesStarted = 0;
    bool banner = false;
    int rackRedraws = 0;
    std::array<bool, 4> rackAccepting{};
    // Every switch of a rack to accepting input, in order.
    std::vector<int> enabledRacks;
    std::array<bool, 4> rackCovered{};
    int litPanel = -2;
    int shownRound = -1;
    int matchEndDialogs = 0;
    // Seats told to be out of time, and how many match end dialogs had been asked for
    // by then.
    std::vector<int> outOfTime;
    std::vector<int> dialogsBeforeOutOfTime;
    int returnsToMenu = 0;
};

class FakeTutorialView : public TutorialListener {
  public:
    void ShowTutorialWindows(int step) override {
        shown = true;
        page = step;
    }
    void HideTutorialWindows() override { shown = false; }
    void ShowTutorialPage(int step) override { page = step; }
    void HideTutorialButtons() override { ++buttonHides; }

    bool shown = false;
    int page = 0;
    int buttonHides = 0;
};

class FakeSound : public SoundListener {
  public:
    void PlayEffect(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

class FakeClock : public TurnClock {
  public:
    void Start(int seat, int seconds) override {
        running = true;
        runningSeat = seat;
        startedSeconds = seconds;
        starts.push_back(seat);
    }
    void Stop() override {
        running = false;
        ++stops;
    }
    void ShowTimes() override {}

    bool running = false;
    int runningSeat = -1;
    int startedSeconds = 0;
    std::vector<int> starts;
    int stops = 0;
};

// The arena's view of a match, as log lines.
class RecordingObserver : public MatchObserver {
  public:
    void OnTokenDrawn(int seat, int slot, const Token& token) override {
        lines.push_back("fill " + std::to_string(seat) + " " + std::to_string(slot) + " " +
                        std::to_string(token.a) + " " + std::to_string(token.b));
    }
    void OnTokenReturned(const Token& token) override {
        lines.push_back("return " + std::to_string(token.a) + " " + std::to_string(token.b));
    }
    void OnPlacement(const PlacementRecord& p) override {
        placements.push_back(p);
        lines.push_back("move " + std::to_string(p.round) + " " + std::to_string(p.seat) + " " +
                        std::to_string(p.slot) + " " + std::to_string(p.field) + " " +
                        std::to_string(p.direction) + " " + std::to_string(p.token.a) + " " +
                        std::to_string(p.token.b) + " " + std::to_string(p.countA) + " " +
                        std::to_string(p.countB) + " " + std::to_string(static_cast<int>(p.end)));
    }
    void OnMatchOver(int round) override {
        overRound = round;
        lines.push_back("over " + std::to_string(round));
    }

    int CountPrefix(const std::string& prefix) const {
        int count = 0;
        for (const std::string& line : lines) {
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> lines;
    std::vector<PlacementRecord> placements;
    int overRound = -1;
};

// One message the match sent for network play.
struct SentMessage {
    enum Kind {
        Move,
        ReportMove,
        FillRack,
        ReportExchange,
        SetActivePlayer,
        EnableNextPlayer,
        TimeLimitOut,
        CurrentTimeLimit,
        MatchOverAnnounced
    };
    Kind kind;
    std::array<int, 4> values{};
};

class FakeNetwork : public NetworkListener {
  public:
    enum Role { None, Host, Client };

    bool IsHostingMatch() const override { return role == Host; }
    bool IsClientMatch() const override { return role == Client; }
    int OwnSeat() const override { return ownSeat; }
    bool IsLobbySeatHuman(int seat) const override { return lobbyHuman[seat]; }
    std::string LobbySeatName(int seat) const override { return "Lobby " + std::to_string(seat); }

    void SendMove(int seat, int slot, int field, int direction) override {
        Add(SentMessage::Move, {seat, slot, field, direction});
    }
    void SendReportMove(int slot, int field, int direction) override {
        Add(SentMessage::ReportMove, {slot, field, direction, 0});
    }
    void SendFillRack(int seat, int slot, int a, int b) override {
        Add(SentMessage::FillRack, {seat, slot, a, b});
    }
    void SendReportExchange(bool exchange) override {
        Add(SentMessage::ReportExchange, {exchange ? 1 : 0, 0, 0, 0});
    }
    void SendSetActivePlayer(int seat) override { Add(SentMessage::SetActivePlayer, {seat}); }
    void SendEnableNextPlayer() override { Add(SentMessage::EnableNextPlayer, {}); }
    void SendTimeLimitOut() override { Add(SentMessage::TimeLimitOut, {}); }
    void SendCurrentTimeLimit(int seat, int seconds) override {
        Add(SentMessage::CurrentTimeLimit, {seat, seconds});
    }
    void AnnounceMatchOver() override { Add(SentMessage::MatchOverAnnounced, {}); }

    int Count(SentMessage::Kind kind) const {
        int count = 0;
        for (const SentMessage& message : sent) {
            count += message.kind == kind ? 1 : 0;
        }
        return count;
    }

    Role role = None;
    int ownSeat = 0;
    std::array<bool, 4> lobbyHuman{true, true, true, true};
    // Everything sent, in order; `queue` holds what a relay has not yet
    // delivered.
    std::vector<SentMessage> sent;
    std::deque<SentMessage> queue;

  private:
    void Add(SentMessage::Kind kind, std::array<int, 4> values) {
        sent.push_back({kind, values});
        queue.push_back({kind, values});
    }
};

// The first placement, scanning slots, fields and directions in order, that
// the board allows and (when `checked`) the match allows too.
struct FoundMove {
    int slot = -1;
    int field = -1;
    int direction = 0;
};

inline FoundMove FindFirstMove(Match& match, bool checked) {
    const Rack& rack = match.RackOf(match.CurrentSeat());
    for (int slot = 0; slot < rack.Capacity(); ++slot) {
        if (!rack.HasToken(slot)) {
            continue;
        }
        for (int field = 0; field < Board::kFieldCount; ++field) {
            for (int direction = 0; direction < kDirectionCount; ++direction) {
                if (match.GetBoard().CanPlace(field, direction) &&
                    (!checked || match.CanPlaceToken(field, direction))) {
                    return {slot, field, direction};
                }
            }
        }
    }
    return {};
}

// Plays the first placement the match allows for the seat on turn through the
// board-click path; false when there is none.
inline bool PlayFirstLegalMove(Match& match) {
    const FoundMove move = FindFirstMove(match, true);
    return move.slot >= 0 && match.SelectRackSlot(move.slot) &&
           match.SubmitMove(move.field, move.direction);
}

// A computer player that plays the first legal placement through the match's
// placement operations, as the real one does.
class FirstLegalComputer : public ComputerPlayer {
  public:
    void PlayTurn(Match& match, int levelIndex) override {
        levels.push_back(levelIndex);
        FoundMove move = FindFirstMove(match, true);
        const bool checked = move.slot >= 0;
        if (!checked) {
            move = FindFirstMove(match, false);
        }
        if (move.slot < 0) {
            return;
        }
        match.SelectRackSlot(move.slot);
        if (checked) {
            match.AnnounceMove(move.slot, move.field, move.direction);
        }
        match.PlaceToken(move.field, move.direction);
    }

    std::vector<int> levels;
};

using hexalume::testing::InTempFolder;

// A match with every fake attached (except the board view, so that Poll
// continues turns itself) and an in-memory storage, set up by seat kinds.
class MatchFixture : public InTempFolder {
  protected:
    // The match outlives TearDown; a file storage must not delete snapshots
    // elsewhere.
    void TearDown() override {
        match.SetStorage(nullptr);
        storage = nullptr;
        InTempFolder::TearDown();
    }

    // The storage Attach gives the match: an in-memory one (`storage`) unless
    // a test wants another.
    virtual std::unique_ptr<MatchStorage> MakeStorage() {
        auto memory = std::make_unique<MemoryMatchStorage>();
        storage = memory.get();
        return memory;
    }

    void Attach() {
        match.SetStorage(MakeStorage());
        match.SetGameScreen(&screen);
        match.SetSoundListener(&sound);
        match.SetObserver(&observer);
        match.SetTurnClock(&clock);
        match.SetComputerPlayer(&computer);
        match.SetTutorialView(&tutorial);
    }

    // One seat per kind; team play with four seats when asked.
    void Start(const std::vector<int>& kinds, bool team = false) {
        Attach();
        match.SetMode(team ? MatchMode::Team : MatchMode::Normal);
        for (std::size_t seat = 0; seat < kinds.size(); ++seat) {
            match.AddSeat();
            match.SetSeatKind(static_cast<int>(seat), kinds[seat]);
            if (kinds[seat] == 0) {
                match.SetSeatName(static_cast<int>(seat), "Player " + std::to_string(seat + 1));
            }
        }
        match.NewMatch();
    }

    SavedGameRecord Record() const {
        SavedGameRecord record;
        match.Save(record);
        return record;
    }

    // Changes the running match through its saved form.
    template <typename Change>
    void Edit(Change edit) {
        SavedGameRecord record = Record();
        edit(record);
        ASSERT_TRUE(match.Load(record, false));
        sound.codes.clear();
        observer.lines.clear();
        observer.placements.clear();
    }

    Match match{7};
    // The in-memory storage while it is attached (MakeStorage).
    MemoryMatchStorage* storage = nullptr;
    FakeScreen screen;
    FakeSound sound;
    FakeClock clock;
    FakeTutorialView tutorial;
    RecordingObserver observer;
    FirstLegalComputer computer;
};

// Names a parameterised case after its `name` field.
struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& param) const {
        return param.param.name;
    }
};

// The index of a colour value in the six-score arrays.
inline std::size_t Colour(int value) {
    return static_cast<std::size_t>(value - 3);
}

}  // namespace hexalume::fakes
