#pragma once

#include <array>
#include <string>
#include <string_view>

#include "rules/Match.h"

namespace hexalume {

// The rules behind the game setup and settings dialogs, free of any window so that they
// can be checked headless. The dialogs keep their buttons in step with these values.

// The four skill icons of a seat, checked or not; they show a level cumulatively.
inline constexpr int kSkillLevels = 4;
using SkillIcons = std::array<bool, kSkillLevels>;

// The highest checked skill of 2..4, else 1.
int SkillLevel(const SkillIcons& icons);
// Skill icon `icon` (0..3) clicked: 0 gives level 1; any other gives its level icon + 1,
// or one less when the level was exactly that (so a click on a seat's top skill lowers
// it by one).
SkillIcons ClickSkill(const SkillIcons& icons, int icon);
// The icons of a level set by the program: the click rule starting from all normal.
SkillIcons SkillsForLevel(int level);

enum class SeatChoice { Human, Computer, NoPlayer };

struct SetupSeat {
    SeatChoice choice = SeatChoice::NoPlayer;
    SkillIcons skills{};
    std::string name;
};

// What the game setup dialog holds when it is confirmed.
struct SetupChoice {
    std::array<SetupSeat, Match::kMaxSeats> seats;
    bool teamsOn = false;
    int timeLimit = -1;  // the checked time-limit icon, -1 when none is
};

// The dialog's state for the current match: kinds, levels and names of the seats in
// play, the rest empty, the team box and the time-limit level (0 outside 0..3).
SetupChoice ChoiceFromMatch(const Match& match);

// The name a seat gets when it is switched to a human player: its last player's name
// as the match's storage keeps it, else the user's login name for seat 0, else
// "Player <seat + 1>".
std::string NameForHumanSeat(const Match& match, int seat, std::string_view userName);

// The k-th seat (in seat order) whose skill 1 is checked is named "Computer k"; others
// keep their names.
void NameComputerSeats(SetupChoice& choice);

int SeatsInPlay(const SetupChoice& choice);
// Team mode needs the team box and four seats; a single seat plays solo.
MatchMode ModeFor(int seatsInPlay, bool teamsOn);

// Rebuilds the match's seats from the choice, packed without gaps, and applies its mode,
// names and time limit; human names become the seats' last player names. A choice
// without any seat would leave no match to play: it is refused (false) and the match is
// left as it was.
bool ApplySetup(Match& match, const SetupChoice& choice);

// Whether the choice asks for another match than the one set up: other seats in play,
// other kinds or levels, another mode or another time limit. Names do not count.
bool ChangesMatch(const Match& match, const SetupChoice& choice);
// Gives the seats of the match the choice's names, as ApplySetup would, without touching
// anything else (the running match goes on).
void ApplyNames(Match& match, const SetupChoice& choice);

// The options the settings dialog shows and changes.
struct GameOptions {
    bool musicOn = true;
    bool effectsOn = true;
    int musicVolume = 60;
    int effectsVolume = 50;
    bool fullScreen = false;
    int design = 1;   // 1..4
    int speed = 130;  // 130, 80 or 30
    bool askNames = true;
    bool hideRacks = false;
    bool computerWaitsForClick = false;

    bool operator==(const GameOptions&) const = default;
};

// The animation speeds of the slow, medium and fast choices.
inline constexpr std::array<int, 3> kAnimationSpeeds{130, 80, 30};
// The index of a speed among them; an unknown value counts as slow.
int SpeedIndex(int speed);
// A stored design number as the dialog shows it: 1..4, anything else 1.
int DesignChoice(int design);

// Which racks' "next_player" buttons an option change hides.
enum class RackGroup { HumanSeats, ComputerSeats, All };

// What the rack views do when the rack options change. Without a game screen nothing
// needs to happen, hence the empty defaults.
class RackButtonTarget {
  public:
    virtual ~RackButtonTarget() = default;
    virtual void HideNextPlayerButtons(RackGroup group) { static_cast<void>(group); }
    // The seat on turn is a computer seat that now waits for its button.
    virtual void EnableRackOnTurn() {}
};

// The hide-racks and computer-moves choices as "ok2" applies them, then the rules of solo
// and time-limit matches, which allow neither covered racks nor waiting computer seats.
void ApplyRackOptions(Match& match, bool hideRacks, bool computerWaitsForClick,
                      RackButtonTarget& racks);

}  // namespace hexalume
