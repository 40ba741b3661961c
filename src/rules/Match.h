#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/Board.h"
#include "rules/MatchListeners.h"
#include "rules/MatchStorage.h"
#include "rules/PlayerProfile.h"
#include "rules/Rack.h"
#include "rules/Random.h"
#include "rules/ScoreTrack.h"
#include "rules/TimeLimitTable.h"
#include "rules/Token.h"
#include "rules/TokenBag.h"

namespace hexalume {

class ComputerPlayer;
class TurnClock;
struct SavedGameRecord;

enum class MatchMode : std::int32_t { Normal = 0, Solo = 1, Team = 2 };

// Why a match ended.
enum class MatchEndReason : std::int32_t {
    None = 0,        // the match is not over
    NoRoom = 1,      // no free field has a free neighbour: no token fits any more
    AllColours = 2,  // a track (in team play both tracks of a team) has every colour at the top
    Time = 3,        // the time budgets ran out
};

// How a match ended: the reason and the seat whose placement or time-out ended it (-1
// when not known, as for a loaded match that ended by time).
struct MatchEnd {
    MatchEndReason reason = MatchEndReason::None;
    int seat = -1;

    bool operator==(const MatchEnd&) const = default;
};

// What a player sets up for the matches at this machine: who plays each seat
// under which name, the mode, the time-limit level and the two rack
// switches. The game setup dialog changes it and the settings file keeps it.
struct LocalSetup {
    struct SeatSetup {
        int kind = 0;  // 0 human, 1..3 computer level
        std::string name;
        bool operator==(const SeatSetup&) const = default;
    };
    std::vector<SeatSetup> seats;
    MatchMode mode = MatchMode::Normal;
    int timeLimitLevel = 0;
    bool hideRacks = false;
    bool computerWaitsForClick = false;

    bool operator==(const LocalSetup&) const = default;
};

// The modes that set the match up their own way for a while and then give
// the player's setup back (Match::BorrowSetup).
enum class SetupBorrower : std::uint8_t { Tutorial = 1, Network = 2 };

// The one running game: board, bag, a rack and a score track per seat, whose
// turn it is and how the last turn ended. It decides whether a placement is
// allowed, what it scores and how the turn continues, runs the time budgets,
// the tutorial script, undo snapshots and saved games, drives computer seats
// through a ComputerPlayer, and tells views, sound and network what happened
// through the listeners of MatchListeners.h. It reads and writes no file
// itself: undo snapshots, highscores, profiles and last players go to the
// MatchStorage it owns, when one is attached.
//
// In the game the board window continues a turn when its counting animation
// ends (Match::ActivateCurrentSeat, or the due dialog). Without a board view
// attached nothing waits for an animation: Poll activates the seat on turn
// itself and then lets a computer seat move, so a match of computer seats
// runs headless as
//
//     match.NewMatch();
//     while (!match.IsMatchOver()) {
//         match.Poll();
//     }
//
// (every seat a computer, a ComputerPlayer attached, the wait-for-click
// setting off). Human seats are played by SelectRackSlot + PlaceToken (or
// SubmitMove) and, after an exchange offer, AnswerExchange; Poll does not
// move for them.
//
// Seat, slot, field and direction arguments may come from outside (clicks,
// network peers): out of range they are refused and change nothing.
class Match {
  public:
    static constexpr int kMaxSeats = 4;
    static constexpr int kMaxBonusCounter = 5;
    // Seat kinds: 0 a person at this machine, 1..4 the computer opponent's
    // skill levels.
    static constexpr int kMostSeatKind = 4;

    // `seed` seeds the program's generator once; a new match never reseeds.
    explicit Match(std::uint32_t seed, const TimeLimitTable& timeLimits = TimeLimitTable{});
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;
    // Deletes the undo snapshots of its storage.
    virtual ~Match();

    // --- Listeners (not owned; nullptr detaches) ---------------------------
    void SetBoardView(BoardViewListener* view);
    void SetGameScreen(GameScreenListener* screen) { m_screen = screen; }
    void SetTutorialView(TutorialListener* tutorial) { m_tutorialView = tutorial; }
    void SetSoundListener(SoundListener* sound) { m_sound = sound; }
    void SetNetwork(NetworkListener* network) { m_network = network; }
    void SetObserver(MatchObserver* observer) { m_observer = observer; }
    void SetTurnClock(TurnClock* clock) { m_clock = clock; }
    void SetComputerPlayer(ComputerPlayer* player) { m_computer = player; }

    // --- Storage (owned; none by default) ------------------------------------
    // Replaces the storage; the old one is dropped as it stands (nullptr
    // leaves the match keeping nothing).
    void SetStorage(std::unique_ptr<MatchStorage> storage) { m_storage = std::move(storage); }
    MatchStorage* Storage() const { return m_storage.get(); }

    // --- Settings -----------------------------------------------------------
    const TimeLimitTable& TimeLimits() const { return m_timeLimits; }
    // The player's choice: while the setup is borrowed it also holds for the
    // setup that comes back.
    void SetHideRacks(bool on);
    bool HideRacks() const { return m_hideRacks; }
    void SetComputerWaitsForClick(bool on);
    bool ComputerWaitsForClick() const { return m_computerWaitsForClick; }
    void SetAskNames(bool on) { m_askNames = on; }
    bool AskNames() const { return m_askNames; }
    // Network play is in use; the network lobby switches it on when it opens and off when
    // the player leaves it.
    void SetNetworkMode(bool on) { m_networkMode = on; }
    bool NetworkMode() const { return m_networkMode; }
    // Return to the main menu as soon as the board window is idle (Poll).
    void SetQuitRequest(bool on) { m_quitRequest = on; }
    bool QuitRequest() const { return m_quitRequest; }

    // --- Seats and setup ----------------------------------------------------
    // The mode applies to seats added from now on and to the next NewMatch,
    // which keeps it consistent with the seats: solo exactly with one seat,
    // team only with four.
    void SetMode(MatchMode mode) { m_mode = mode; }
    MatchMode Mode() const { return m_mode; }
    bool IsSolo() const { return m_mode == MatchMode::Solo; }
    bool IsTeam() const { return m_mode == MatchMode::Team; }

    // Appends a seat (rack and track sized by the mode) while there are
    // fewer than four; false otherwise.
    bool AddSeat();
    // Removes a seat; later seats move down by one. False when out of range.
    bool RemoveSeat(int seat);
    void RemoveAllSeats();
    int SeatCount() const { return static_cast<int>(m_seats.size()); }
    bool IsSeat(int seat) const { return seat >= 0 && seat < SeatCount(); }

    // 0 human at this machine, 1..4 computer level. A computer seat is named
    // "Computer <seat>" (not on a network client); callers rename afterwards.
    bool SetSeatKind(int seat, int kind);
    int SeatKind(int seat) const;
    // Local match: kind 0. Network match: the lobby seat is a person.
    bool IsHumanSeat(int seat) const;
    // Over the seats of this match.
    int CountHumanSeats() const;

    // The seat's displayed name; setting it loads or creates its profile in
    // the storage (a new name without storage starts at 0). In a network
    // match only the seat played at this machine has a profile here.
    bool SetSeatName(int seat, const std::string& name);
    // The name a seat's player panel starts out with: the seat's last player
    // kept in the storage, else DefaultSeatName (`userName` for seat 0, else
    // "Player <seat + 1>"). Reads nothing else and writes nothing.
    std::string NameForSeat(int seat, std::string_view userName) const;
    // Names a seat with NameForSeat, loading or creating its profile.
    bool InitSeatProfile(int seat, std::string_view userName);
    // Keeps the seat's name as the last player of that seat; false without
    // storage or when it could not be kept.
    bool RememberLastPlayer(int seat);
    const std::string& SeatName(int seat) const;
    // Matches won and other results of the seat's player profile.
    int SeatWins(int seat) const;
    int SeatOtherResults(int seat) const;

    // --- The player's own setup ----------------------------------------------
    // The tutorial and network play set the match up their own way; the
    // setup the player had comes back when the last of them ends, so that the
    // next New game and the settings written at exit are the player's own.
    LocalSetup CurrentSetup() const;
    // Rebuilds the seats (names with their profiles), the mode, the time
    // limit and the two switches; the caller starts a match of them.
    void ApplyLocalSetup(const LocalSetup& setup);
    // Keeps the match as it stands, unless another borrower already holds it.
    void BorrowSetup(SetupBorrower borrower);
    // Ends `borrower`'s hold. When it was the last: if a match was dealt since
    // the borrow, the kept setup comes back with a new match of it (true);
    // otherwise the match in play goes on (false), taken back to how it stood
    // if its setup was changed meanwhile (a lobby's time limit).
    bool ReturnSetup(SetupBorrower borrower);
    bool IsSetupBorrowed() const { return m_setupBorrowers != 0; }
    // The player's setup: the kept one while borrowed, else the current one.
    LocalSetup OwnSetup() const;

    // --- State, for views and the computer player ---------------------------
    int CurrentSeat() const { return m_currentSeat; }
    int PreviousSeat() const { return m_previousSeat; }
    int Round() const { return m_round; }
    int BonusCounter() const { return m_bonusCounter; }
    int UndoCounter() const { return m_undoCounter; }
    TurnEnd LastTurnEnd() const { return m_lastTurnEnd; }
    bool IsMatchOver() const { return m_lastTurnEnd == TurnEnd::MatchOver; }
    // How the match ended; reason None while it is not over.
    const MatchEnd& End() const { return m_end; }
    bool EndedByTime() const { return m_end.reason == MatchEndReason::Time; }
    const Board& GetBoard() const { return m_board; }
    const TokenBag& Bag() const { return m_bag; }
    // The seat's rack and track (an empty one for a seat out of range). The
    // references stay valid while seats are added; removing a seat or loading
    // a game moves seats, after which views rebind.
    const Rack& RackOf(int seat) const;
    const ScoreTrack& TrackOf(int seat) const;
    // The program's one generator; the computer player draws from it too.
    Random& Rng() { return *m_random; }

    // --- The virtual slots a screen-aware subclass extends ------------------
    // Starts a new game with the current seats.
    virtual void NewMatch();
    // Idle step: carries out the quit request or lets a computer seat act.
    virtual void Poll();
    // Finishes a turn with `kind`; writes the undo snapshot for Normal and
    // BonusTurn after recording the kind.
    virtual void EndTurn(TurnEnd kind);
    // Fills `record` with the whole match.
    virtual void Save(SavedGameRecord& record) const;
    // Replaces the match by a record; false (nothing changed) when
    // SavedGameFault names a reason. A record whose end condition holds loads
    // as a finished match. `undo`: keep seat 0's remaining time for every seat.
    // A saved game loaded while the setup is borrowed is what comes back.
    virtual bool Load(const SavedGameRecord& record, bool undo);

    // --- Racks (the current seat unless a seat is given) -------------------
    bool SelectRackSlot(int slot);
    void Deselect();
    bool SlotHasToken(int slot) const;
    bool HasSelection() const;
    Token SelectedToken() const;
    int SelectedSlot() const;
    // What a rack fill received from the host does; false for an argument
    // out of range or a pair that is neither a token nor empty.
    bool SetRackSlot(int seat, int slot, int a, int b);
    void DealRacks();
    // Refill after a normal turn, then pass the turn.
    void RefillRack();
    // Exchange the whole rack, then pass the turn.
    void ExchangeRack();
    // The exchange question answered for the seat on turn.
    void AnswerExchange(bool exchange);

    // --- Play ---------------------------------------------------------------
    // Whether the selected token may go there now (tutorial restrictions, the
    // first-round rule, free fields); no side effect, so views may ask on hover.
    bool AllowsPlacement(int field, int direction) const;
    // AllowsPlacement for a placement being tried: a refused first move also
    // flashes the allowed start fields on the board view.
    bool CanPlaceToken(int field, int direction);
    // Places the selected token for the seat on turn and continues the turn.
    // False (nothing happens) without a selected token, while an exchange
    // offer is open, after the end of the match, or when a field is not free.
    bool PlaceToken(int field, int direction);
    // A placement chosen at this machine (board click): checked with
    // CanPlaceToken, then placed (and announced when hosting) or, on a
    // network client, reported to the host. False when refused.
    bool SubmitMove(int field, int direction);
    // Sends the clients a checked move of the computer player, when hosting.
    void AnnounceMove(int slot, int field, int direction);

    bool IsOver() const;
    // The end of a match: a track (in team play both tracks of a team) has
    // every colour at its maximum, or no free field has a free neighbour.
    static bool EndConditionHolds(const Board& board, std::span<const ScoreTrack* const> tracks,
                                  bool team);
    // Which of the two ends holds (a complete track before a full board); None
    // when neither does. Time is never the answer: only TimeOut ends by time.
    static MatchEndReason EndReasonOf(const Board& board, std::span<const ScoreTrack* const> tracks,
                                      bool team);
    bool ShouldOfferExchange(int seat) const;
    // 1 + the number of seats ranking better; 0 for a seat out of range.
    int RankOf(int seat) const;
    void PassTurn();
    void ActivateCurrentSeat(bool force = false);
    void EnableCurrentRack(TurnEnd kind);
    void SetRacksCovered(bool covered, bool lifted);
    bool RacksCovered() const { return m_racksCovered; }
    bool CoverLifted() const { return m_coverLifted; }
    // The rack views show their cover.
    bool ShowsRackCover() const { return m_racksCovered && !m_coverLifted; }
    // Lets the computer player play the seat on turn; a computer seat whose
    // turn placed nothing exchanges its rack and the turn passes.
    void ComputerTurn();
    // Turns that computer seats lost because they placed nothing.
    int StalledComputerTurns() const { return m_stalledComputerTurns; }
    // Feedback of a placement: counting animation, score board, sounds.
    void ReportPlacement(int countA, int countB, TurnEnd kind, int seat);

    // --- Time limit ---------------------------------------------------------
    void SetTimeLimit(int seats, int level);
    bool HasTimeLimit() const { return m_timeLimitOn; }
    int TimeLimitLevel() const { return m_timeLimitLevel; }
    // The budget of the current level in milliseconds; 0 without a limit.
    int AllowanceMs() const { return m_allowanceMs; }
    int RemainingTime(int seat) const;
    void SetRemainingTime(int seat, int seconds);
    // The seat on turn has used up its budget.
    void TimeOut();
    // The turn clock of the game screen, driven through TurnClock.
    void StartTurnClock(int seat);
    // Stops the clock and charges the seat on turn one second.
    void StopTurnClock();
    // Stops the clock's timers without charging anything.
    void HaltTurnClock();
    // Full allowance for every seat; seat 0's clock starts.
    void ResetTurnClocks();
    void OnTurnClockSecond();
    void OnTurnClockExpired();

    // --- Network ------------------------------------------------------------
    bool IsHostingNetworkMatch() const;
    bool IsNetworkClient() const;
    bool IsNetworkMatch() const { return IsHostingNetworkMatch() || IsNetworkClient(); }
    // The seat is played at this machine by a person: a human seat of a
    // local match, or this machine's own seat in a network match.
    bool IsLocalHumanSeat(int seat) const;
    // This machine's seat in a network match; -1 in a local one.
    int LocalNetworkSeat() const;
    // Received messages. Peers are not trusted: anything that does not fit
    // the state of the match is ignored (false).
    bool OnMoveMessage(int seat, int slot, int field, int direction);
    bool OnReportMove(int senderSeat, int slot, int field, int direction);
    bool OnFillRack(int seat, int slot, int a, int b);
    bool OnReportExchange(int senderSeat, bool exchange);
    bool OnSetActivePlayer(int seat);
    bool OnEnableNextPlayer();
    bool OnTimeLimitOut();
    bool OnReportTimeLimitOut(int senderSeat);
    bool OnCurrentTimeLimit(int seat, int seconds);

    // --- Undo and highscores, through the storage -----------------------------
    // Saved games go through Save and Load (rules/files/SavedGameFiles.h
    // writes and reads them as files).
    void WriteUndoSnapshot();
    bool Undo();
    bool Redo();
    void DeleteUndoFiles();
    // Appends the human seats' final tracks to the highscore table.
    void WriteHighscores();

    // --- Tutorial -----------------------------------------------------------
    // Borrows the setup and sets up the tutorial seats; the caller then calls
    // NewMatch. A tutorial match keeps no profile and enters no highscore.
    void StartTutorial(const std::string& learnerName);
    // Shows or hides the tutorial windows with the flag; the setup stays.
    void SetTutorial(bool on);
    // Ends a running tutorial and gives the setup back (ReturnSetup). True
    // when a new match of the player's own setup now stands.
    bool LeaveTutorial();
    void NextTutorialStep();
    void PreviousTutorialStep();
    bool IsTutorial() const { return m_tutorial; }
    int TutorialStep() const { return m_tutorialStep; }
    int TutorialFurthestStep() const { return m_tutorialFurthestStep; }
    bool TutorialFreePlay() const { return m_tutorialFreePlay; }
    bool TutorialBoardPlay() const { return m_tutorialBoardPlay; }
    // Tutorial on, free play off and the step at most 37.
    bool InScriptedTutorial() const;

  private:
    // A seat of the match: its rack, its track, who plays it, and the name
    // shown with the profile that collects its results.
    struct Seat {
        Rack rack;
        ScoreTrack track;
        int kind = 0;
        std::string name;
        // The results kept under `name`.
        PlayerProfile profile;
    };

    Seat* SeatAt(int seat);
    const Seat* SeatAt(int seat) const;
    Rack* CurrentRack();
    const Rack* CurrentRack() const;
    int RackCapacityForMode() const;
    int TrackMaximumForMode() const;
    int PartnerOf(int seat) const;
    void NormaliseMode();
    // The two settings as they apply now: a network match plays without
    // either, as no other machine could press a rack's next_player button.
    bool WaitsForClick() const { return m_computerWaitsForClick && !IsNetworkMatch(); }
    bool HidesRacks() const { return m_hideRacks && !IsNetworkMatch(); }

    bool DrawInto(int seat, int slot);
    void DealTutorial();
    void FillEmptySlots(int seat);
    void ExchangeSlots(int seat);
    void ApplyPoints(int seat, const PlacementScore& score);
    void RecordResults(int timedOutSeat, bool byPlacement);
    void DisableAllRacks();
    void RedrawScoreBoardsOf(int seat);
    int ScoreBoardOf(int seat) const;
    void PlaySound(int code);
    bool CanPlaceInTutorial(int field, int direction) const;
    void TutorialStepLeft(int step);
    void ComputerTutorialMove();
    void ComputerPlacedNothing();
    // A computer seat offered an exchange answers through its player.
    void ComputerAnswersExchange();
    bool LoadSnapshot(int number, bool undo);
    // The end of the match as its board and tracks tell it; `seat` placed last.
    MatchEnd EndFromState(int seat) const;
    static LocalSetup SetupOf(const SavedGameRecord& record);

    std::unique_ptr<Random> m_random;
    TimeLimitTable m_timeLimits;
    std::unique_ptr<MatchStorage> m_storage;

    bool m_quitRequest = false;
    int m_bonusCounter = 0;
    TurnEnd m_lastTurnEnd = TurnEnd::Normal;
    MatchMode m_mode = MatchMode::Normal;
    int m_round = 0;
    int m_undoCounter = 0;
    int m_currentSeat = 0;
    int m_previousSeat = 0;
    TokenBag m_bag;
    Board m_board;
    std::vector<Seat> m_seats;
    MatchEnd m_end;
    int m_timeLimitLevel = 0;
    bool m_timeLimitOn = false;
    int m_allowanceMs = 0;
    std::array<int, kMaxSeats> m_remainingTime{};
    bool m_tutorial = false;
    int m_tutorialStep = 1;
    int m_tutorialFurthestStep = 1;
    bool m_tutorialFreePlay = false;
    bool m_tutorialBoardPlay = false;
    bool m_hideRacks = false;
    bool m_computerWaitsForClick = false;
    bool m_networkMode = false;
    bool m_askNames = false;
    bool m_racksCovered = false;
    bool m_coverLifted = true;
    // The borrowers holding the setup (SetupBorrower bits), the match as it
    // stood at the first borrow, and whether a match was dealt since.
    std::uint8_t m_setupBorrowers = 0;
    std::optional<SavedGameRecord> m_keptMatch;
    bool m_dealtWhileBorrowed = false;
    // A placement's turn ended and no board view will activate the next
    // seat after its animation: Poll does it.
    bool m_activationDue = false;
    // Placements made in this object's life: what tells that a computer
    // player's turn placed a token.
    std::uint64_t m_placements = 0;
    int m_stalledComputerTurns = 0;
    // Set while a computer seat that placed nothing exchanges.
    bool m_computerPlacedNothing = false;

    BoardViewListener* m_boardView = nullptr;
    GameScreenListener* m_screen = nullptr;
    TutorialListener* m_tutorialView = nullptr;
    SoundListener* m_sound = nullptr;
    NetworkListener* m_network = nullptr;
    MatchObserver* m_observer = nullptr;
    TurnClock* m_clock = nullptr;
    ComputerPlayer* m_computer = nullptr;
};

}  // namespace hexalume
