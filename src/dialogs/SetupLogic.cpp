/*
 * Converts between a match and the plain values that a setup dialog edits, and writes those values
 * back. ChoiceFromMatch fills the entries by seat number, but a confirmed choice may have gaps, so
 * ApplySetup, ChangesMatch and ApplyNames all go through PackedSeats and agree on which entry
 * belongs to which match seat. KindOf reduces an entry to the number a match works with, 0 for a
 * human and 1 to 4 for a computer level. Nothing here keeps state between calls.
 */
#include "dialogs/SetupLogic.h"

#include <algorithm>
#include <vector>

namespace hexalume {

int SkillLevel(const SkillIcons& icons) {
    // The scan runs from the top icon down, so gaps below the highest checked icon do not matter:
    // only icon 2 checked gives level 3. Icon 0 alone and no icon at all both end at 1.
    for (int icon = kSkillLevels - 1; icon >= 1; --icon) {
        if (icons[static_cast<size_t>(icon)]) {
            return icon + 1;
        }
    }
    return 1;
}

namespace {

// Skills 1..level checked, the rest normal.
SkillIcons Cumulative(int level) {
    SkillIcons icons{};
    // A level of 0 leaves every icon unchecked; the second bound keeps a level above four inside
    // the array.
    for (int icon = 0; icon < level && icon < kSkillLevels; ++icon) {
        icons[static_cast<size_t>(icon)] = true;
    }
    return icons;
}

}  // namespace

SkillIcons ClickSkill(const SkillIcons& icons, int icon) {
    if (icon < 0 || icon >= kSkillLevels) {
        return icons;
    }
    const int level = icon + 1;
    // At level 3 a click on icon 2 drops to 2, while a click on icon 3 raises to 4. Level 1 is
    // never lowered, since that would uncheck skill 1, by which NameComputerSeats recognises a
    // seat.
    return Cumulative(level > 1 && SkillLevel(icons) == level ? level - 1 : level);
}

SkillIcons SkillsForLevel(int level) {
    return Cumulative(level >= 1 && level <= kSkillLevels ? level : 1);
}

SetupChoice ChoiceFromMatch(const Match& match) {
    SetupChoice choice;
    for (int seat = 0; seat < match.SeatCount() && seat < Match::kMaxSeats; ++seat) {
        SetupSeat& entry = choice.seats[static_cast<size_t>(seat)];
        entry.name = match.SeatName(seat);
        const int kind = match.SeatKind(seat);
        // A kind outside 1..4, such as a human's 0, becomes a human entry whose skills stay
        // unchecked.
        if (kind >= 1 && kind <= kSkillLevels) {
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

std::string NameForHumanSeat(const Match& match, int seat, std::string_view userName) {
    // The same name a seat's profile starts with, but without creating that profile: a
    // dialog that is cancelled leaves no files behind.
    return match.NameForSeat(seat, userName);
}

void NameComputerSeats(SetupChoice& choice) {
    int computers = 0;
    for (SetupSeat& seat : choice.seats) {
        // The icon decides, not the choice field, so a seat switched away from computer needs its
        // skills cleared before this runs. Checked seats 0 and 2 become "Computer 1" and "Computer
        // 2".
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

namespace {

// The seats in play, packed without gaps as the match holds them.
std::vector<const SetupSeat*> PackedSeats(const SetupChoice& choice) {
    // The pointers lead into choice.seats, so the result must not outlive the choice. Entries 0
    // and 2 in play land at positions 0 and 1, which are then their match seats.
    std::vector<const SetupSeat*> packed;
    for (const SetupSeat& entry : choice.seats) {
        if (entry.choice != SeatChoice::NoPlayer) {
            packed.push_back(&entry);
        }
    }
    return packed;
}

int KindOf(const SetupSeat& entry) {
    // A computer entry without any checked skill still yields 1 and so cannot be taken for a
    // human.
    return entry.choice == SeatChoice::Human ? 0 : SkillLevel(entry.skills);
}

std::string NameOf(const SetupSeat& entry, int seat) {
    // The number follows the packed seat, not the place in the dialog: an unnamed entry 2 that
    // moves up to seat 1 becomes "Player 2".
    return entry.name.empty() ? "Player " + std::to_string(seat + 1) : entry.name;
}

}  // namespace

bool ApplySetup(Match& match, const SetupChoice& choice) {
    const std::vector<const SetupSeat*> packed = PackedSeats(choice);
    // This test has to come before the removal loop, which already alters the match.
    if (packed.empty()) {
        return false;
    }
    // Going from the last seat down, no removal can shift a seat that is still to be removed.
    for (int seat = match.SeatCount() - 1; seat >= 0; --seat) {
        match.RemoveSeat(seat);
    }
    match.SetMode(ModeFor(static_cast<int>(packed.size()), choice.teamsOn));
    for (const SetupSeat* entry : packed) {
        if (!match.AddSeat()) {
            break;
        }
        // The new seat's index is read from the count, which relies on AddSeat appending at the
        // end.
        const int seat = match.SeatCount() - 1;
        match.SetSeatKind(seat, KindOf(*entry));
        const std::string name = NameOf(*entry, seat);
        match.SetSeatName(seat, name);
        // RememberLastPlayer receives only the seat number, so the name has to be set first.
        if (entry->choice == SeatChoice::Human) {
            match.RememberLastPlayer(seat);
        }
    }
    // With no icon checked the match keeps its present limit; ChangesMatch leaves the limit out of
    // its comparison in the same case.
    if (choice.timeLimit < 0) {
        return true;
    }
    match.SetTimeLimit(match.SeatCount(), choice.timeLimit);
    // ApplyRackOptions forces the same three values under a time limit, so the two places have to
    // stay in step.
    if (choice.timeLimit > 0) {
        match.SetHideRacks(false);
        match.SetRacksCovered(false, false);
        match.SetComputerWaitsForClick(false);
    }
    return true;
}

bool ChangesMatch(const Match& match, const SetupChoice& choice) {
    const std::vector<const SetupSeat*> packed = PackedSeats(choice);
    const int seats = static_cast<int>(packed.size());
    // Comparing the seat counts first lets the loop below index both the packed entries and the
    // match with one number.
    if (seats != match.SeatCount() || ModeFor(seats, choice.teamsOn) != match.Mode() ||
        (choice.timeLimit >= 0 && choice.timeLimit != match.TimeLimitLevel())) {
        return true;
    }
    for (int seat = 0; seat < seats; ++seat) {
        if (KindOf(*packed[static_cast<size_t>(seat)]) != match.SeatKind(seat)) {
            return true;
        }
    }
    return false;
}

void ApplyNames(Match& match, const SetupChoice& choice) {
    const std::vector<const SetupSeat*> packed = PackedSeats(choice);
    // The match may have more or fewer seats than the choice, so both counts bound the loop.
    for (int seat = 0; seat < match.SeatCount() && seat < static_cast<int>(packed.size()); ++seat) {
        const SetupSeat& entry = *packed[static_cast<size_t>(seat)];
        const std::string name = NameOf(entry, seat);
        // An unchanged name also skips RememberLastPlayer, so just the renamed human seats are
        // remembered again.
        if (name == match.SeatName(seat)) {
            continue;
        }
        match.SetSeatName(seat, name);
        if (entry.choice == SeatChoice::Human) {
            match.RememberLastPlayer(seat);
        }
    }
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
        // The old value is read before the setter overwrites it: the buttons are hidden here only
        // when the option goes from on to off.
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
        // Only a switch from off to on matters here. IsSeat comes before SeatKind so that the kind
        // is asked only for a seat that exists.
        if (!match.ComputerWaitsForClick() && match.IsSeat(seat) && match.SeatKind(seat) != 0) {
            racks.EnableRackOnTurn();
        }
        match.SetComputerWaitsForClick(true);
    }

    // These overrides must come last, as they undo what the options set above: in a solo match
    // hideRacks is switched on first and off again here.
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
