#include "dialogs/SetupLogic.h"

#include <algorithm>

namespace hexalume {

int SkillLevel(const SkillIcons& icons) {
    if (icons[2]) {
        return 3;
    }
    return icons[1] ? 2 : 1;
}

SkillIcons ClickSkill(const SkillIcons& icons, int icon) {
    switch (icon) {
        case 0:
            return {true, false, false};
        case 1:
            return {true, !(icons[1] && !icons[2]), false};
        case 2:
            return {true, true, !icons[2]};
        default:
            return icons;
    }
}

SkillIcons SkillsForLevel(int level) {
    const SkillIcons none{};
    return level >= 1 && level <= 3 ? ClickSkill(none, level - 1) : ClickSkill(none, 0);
}

SetupChoice ChoiceFromMatch(const Match& match) {
    SetupChoice choice;
    for (int seat = 0; seat < match.SeatCount() && seat < Match::kMaxSeats; ++seat) {
        SetupSeat& entry = choice.seats[static_cast<size_t>(seat)];
        entry.name = match.SeatName(seat);
        const int kind = match.SeatKind(seat);
        if (kind >= 1 && kind <= 3) {
            entry.choice = SeatChoice::Computer;
            entry.skills = SkillsForLevel(kind);
        } else {
            entry.choice = SeatChoice::Human;
        }
    }
    choice.teamsOn = match.SeatCount() == Match::kMaxSeats && match.IsTeam();
    const int level = match.TimeLimitLevel();
    choice.timeLimit = level >= 0 && level <= 3 ? level : 0;
    return choice;
}

std::string NameForHumanSeat(int seat, std::string_view userName) {
    // The same name a seat's profile starts with, but without creating that profile: a
    // dialog that is cancelled leaves no files behind.
    return PlayerProfile::NameForSeat(seat, userName);
}

void NameComputerSeats(SetupChoice& choice) {
    int computers = 0;
    for (SetupSeat& seat : choice.seats) {
        if (seat.skills[0]) {
            seat.name = "Computer " + std::to_string(++computers);
        }
    }
}

int SeatsInPlay(const SetupChoice& choice) {
    return static_cast<int>(
        std::count_if(choice.seats.begin(), choice.seats.end(),
                      [](const SetupSeat& seat) { return seat.choice != SeatChoice::NoPlayer; }));
}

MatchMode ModeFor(int seatsInPlay, bool teamsOn) {
    if (teamsOn) {
        return seatsInPlay == Match::kMaxSeats ? MatchMode::Team : MatchMode::Normal;
    }
    return seatsInPlay == 1 ? MatchMode::Solo : MatchMode::Normal;
}

bool ApplySetup(Match& match, const SetupChoice& choice) {
    const int seats = SeatsInPlay(choice);
    if (seats == 0) {
        return false;
    }
    for (int seat = match.SeatCount() - 1; seat >= 0; --seat) {
        match.RemoveSeat(seat);
    }
    match.SetMode(ModeFor(seats, choice.teamsOn));
    for (const SetupSeat& entry : choice.seats) {
        if (entry.choice == SeatChoice::NoPlayer || !match.AddSeat()) {
            continue;
        }
        const int seat = match.SeatCount() - 1;
        const bool human = entry.choice == SeatChoice::Human;
        match.SetSeatKind(seat, human ? 0 : SkillLevel(entry.skills));
        const std::string name =
            entry.name.empty() ? "Player " + std::to_string(seat + 1) : entry.name;
        match.SetSeatName(seat, name);
        if (human) {
            PlayerProfile().RememberForSeat(seat, name);
        }
    }
    if (choice.timeLimit < 0) {
        return true;
    }
    match.SetTimeLimit(match.SeatCount(), choice.timeLimit);
    if (choice.timeLimit > 0) {
        match.SetHideRacks(false);
        match.SetRacksCovered(false, false);
        match.SetComputerWaitsForClick(false);
    }
    return true;
}

int SpeedIndex(int speed) {
    const auto found = std::find(kAnimationSpeeds.begin(), kAnimationSpeeds.end(), speed);
    return found == kAnimationSpeeds.end() ? 0 : static_cast<int>(found - kAnimationSpeeds.begin());
}

int DesignChoice(int design) {
    return design >= 1 && design <= 4 ? design : 1;
}

void ApplyRackOptions(Match& match, bool hideRacks, bool computerWaitsForClick,
                      RackButtonTarget& racks) {
    if (hideRacks) {
        match.SetHideRacks(true);
    } else {
        if (match.HideRacks()) {
            racks.HideNextPlayerButtons(RackGroup::HumanSeats);
        }
        match.SetHideRacks(false);
        match.SetRacksCovered(false, false);
    }

    if (!computerWaitsForClick) {
        if (match.ComputerWaitsForClick()) {
            racks.HideNextPlayerButtons(RackGroup::ComputerSeats);
        }
        match.SetComputerWaitsForClick(false);
    } else {
        const int seat = match.CurrentSeat();
        if (!match.ComputerWaitsForClick() && match.IsSeat(seat) && match.SeatKind(seat) != 0) {
            racks.EnableRackOnTurn();
        }
        match.SetComputerWaitsForClick(true);
    }

    if (match.IsSolo() || match.HasTimeLimit()) {
        match.SetHideRacks(false);
        match.SetRacksCovered(false, false);
    }
    if (match.HasTimeLimit()) {
        match.SetComputerWaitsForClick(false);
        racks.HideNextPlayerButtons(RackGroup::All);
    }
}

}  // namespace hexalume
