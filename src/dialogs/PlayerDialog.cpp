/*
 * Lets the player choose who sits on each of the four seats, the time limit and team play, and
 * applies the result to a match on confirmation. The controls are filled once from the match;
 * afterwards the checked icons, the name fields and each seat's `skills` array hold the state, and
 * CurrentChoice() gathers it into a SetupChoice whenever it is needed. A click on a kind icon runs
 * through OnKindChecked() to UpdateTeamsAndNames(), which keeps team play, computer names and the
 * time text consistent with the seats. Setup changes reach the match only in Confirm().
 */
#include "dialogs/PlayerDialog.h"

#include <wx/dc.h>

#include "dialogs/TextField.h"
#include "dialogs/TimeBudget.h"
#include "dialogs/WidgetHost.h"
#include "platform/Platform.h"
#include "rules/Match.h"

namespace hexalume {

namespace {

const wxSize kIconSize(39, 45);
const wxSize kCheckboxSize(19, 28);
const wxSize kPushSize(160, 50);
const wxSize kNameSize(140, 20);

// Top left corner of each seat's icon block, indexed by seat and relative to Origin(): two columns
// 300 apart and two rows 180 apart.
const wxPoint kSeatBlocks[] = {{148, 136}, {448, 136}, {148, 316}, {448, 316}};
// Below the team boxes, lined up with them: between the upper seat blocks four icons
// would lie over seat 2's kind icons.
const wxPoint kTimeLimitRow{292, 478};
// Indexed by seat like kSeatBlocks; each field lies above its block, for seat 0 at y 96 over icons
// at y 136.
const wxPoint kNameFields[] = {{128, 96}, {428, 96}, {128, 278}, {428, 278}};
// Right of the time-limit icons: what the chosen limit gives each person.
const wxRect kTimeBudgetArea{460, 476, 140, 50};
constexpr int kTimeBudgetPoints = 10;
constexpr int kTimeBudgetLineGap = 2;
const wxColour kTimeBudgetColour(226, 222, 214);
// The order must match kHuman, kComputer and kNoPlayer below, because the same index picks the
// icon, the button in SeatControls::kind and the meaning of a click.
const char* const kKindIcons[] = {"icon_human", "icon_ai", "icon_noplayer"};

constexpr int kHuman = 0;
constexpr int kComputer = 1;
constexpr int kNoPlayer = 2;
constexpr int kErrorSound = 3;

}  // namespace

PlayerDialog::PlayerDialog(wxWindow* parent, Match& match, const wxBitmap& backdrop)
    : ImageDialog(parent, "PlayerDialog", "dlg_player.png", backdrop), m_match(match) {
    const SetupChoice shown = ChoiceFromMatch(match);
    for (int seat = 0; seat < Match::kMaxSeats; ++seat) {
        CreateSeat(seat, shown.seats[Index(seat)]);
    }

    // With a step of 39 the last icon starts at 292 + 117 = 409 and ends at 448, just left of the
    // budget text at 460.
    std::vector<ButtonWindow*> levels;
    for (int level = 0; level < 4; ++level) {
        m_timeLimit[Index(level)] =
            new ButtonWindow(this, Origin() + kTimeLimitRow + wxPoint(39 * level, 0), kIconSize,
                             wxString::Format("icon_timelimit_%i", level));
        levels.push_back(m_timeLimit[Index(level)]);
    }
    // The budget text depends on the chosen limit, so a new choice repaints that area and nothing
    // else.
    Buttons().AddGroup(levels, [this](ButtonWindow*) { RefreshRect(TimeBudgetRect(), false); });
    m_timeLimit[Index(shown.timeLimit)]->SetChecked();

    m_teamsOn = new ButtonWindow(this, Origin() + wxPoint(292, 443), kCheckboxSize, "checkbox");
    m_teamsOff = new ButtonWindow(this, Origin() + wxPoint(392, 443), kCheckboxSize, "checkbox");
    Buttons().AddGroup({m_teamsOn, m_teamsOff});
    if (shown.teamsOn) {
        m_teamsOn->SetChecked();
    } else {
        m_teamsOff->SetChecked();
        // Team play needs all four seats. With fewer, "on" is disabled from the start, as
        // UpdateTeamsAndNames() does after later changes.
        if (match.SeatCount() != Match::kMaxSeats) {
            m_teamsOn->SetDisabled();
        }
    }

    AddButton("ok2", wxPoint(437, 552), kPushSize, [this] { Confirm(); });
    AddButton("break", wxPoint(27, 552), kPushSize, [this] { Finish(wxID_CANCEL); });
}

// Builds the controls of one seat: the kind icons, the skill icons 51 below them and the name
// field. The stored skills must be set before ShowSkills(), which copies them to the icons.
void PlayerDialog::CreateSeat(int seat, const SetupSeat& shown) {
    SeatControls& controls = m_seats[Index(seat)];
    const wxPoint block = Origin() + kSeatBlocks[seat];
    std::vector<ButtonWindow*> kinds;
    for (int kind = 0; kind < 3; ++kind) {
        controls.kind[Index(kind)] =
            new ButtonWindow(this, block + wxPoint(39 * kind, 0), kIconSize, kKindIcons[kind]);
        kinds.push_back(controls.kind[Index(kind)]);
    }
    // The group reports only the checked button, so its position in the seat's array is searched
    // to get the kind. The seat is captured by value because the action runs long after this call
    // has returned.
    Buttons().AddGroup(kinds, [this, seat](ButtonWindow* checked) {
        const SeatControls& seatControls = m_seats[Index(seat)];
        for (int kind = 0; kind < 3; ++kind) {
            if (seatControls.kind[Index(kind)] == checked) {
                OnKindChecked(seat, kind);
            }
        }
    });
    // The skill icons are no group: they show a level cumulatively and are handled here.
    // The fourth, the strongest level's, continues the row.
    for (int icon = 0; icon < kSkillLevels; ++icon) {
        controls.skill[Index(icon)] =
            new ButtonWindow(this, block + wxPoint(39 * icon, 51), kIconSize,
                             wxString::Format("icon_ailevel%i", icon + 1));
    }

    controls.name = new TextField(this, Origin() + kNameFields[seat], kNameSize,
                                  wxString::FromUTF8(shown.name).Left(kMaxNameLength),
                                  wxString::Format("PlayerName%i", seat + 1));
    controls.name->SetLook(wxFont(14, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT),
                           TextField::kTextColour);
    controls.name->SetMaxLength(kMaxNameLength);

    const int kind = shown.choice == SeatChoice::Human      ? kHuman
                     : shown.choice == SeatChoice::Computer ? kComputer
                                                            : kNoPlayer;
    controls.kind[Index(kind)]->SetChecked();
    controls.skills = shown.skills;
    ShowSkills(seat);
    // Only a person's name can be typed; names of computer seats are filled in by
    // UpdateTeamsAndNames().
    controls.name->SetReadOnly(kind != kHuman);
}

// The base class handles the event first, then a left release is tested against the skill icons,
// which belong to no group. At most one icon takes the click, and a locked icon is passed over.
void PlayerDialog::OnButtonMouse(wxMouseEvent& event) {
    ImageDialog::OnButtonMouse(event);
    if (!event.LeftUp()) {
        return;
    }
    for (int seat = 0; seat < Match::kMaxSeats; ++seat) {
        for (int icon = 0; icon < kSkillLevels; ++icon) {
            ButtonWindow* button = SkillIcon(seat, icon);
            if (!button->IsInputLocked() && button->HitTestAt(event.GetX(), event.GetY())) {
                OnSkillClicked(seat, icon);
                return;
            }
        }
    }
}

// Applies a new kind to a seat. With skills {1,1,0,0}, choosing a human gives {0,1,0,0}, and
// choosing the computer again restores {1,1,0,0}. UpdateTeamsAndNames() comes last because it
// reads the kinds and names of all seats, including the name just set here.
void PlayerDialog::OnKindChecked(int seat, int kind) {
    SeatControls& controls = m_seats[Index(seat)];
    // Only skill 1 follows the kind, so a seat switched back to the computer returns to
    // its former level.
    controls.skills[0] = kind == kComputer;
    ShowSkills(seat);
    if (kind == kHuman) {
        SetName(seat, NameForHumanSeat(m_match, seat, platform::UserName()));
    }
    controls.name->SetReadOnly(kind != kHuman);
    UpdateTeamsAndNames();
}

void PlayerDialog::OnSkillClicked(int seat, int icon) {
    SeatControls& controls = m_seats[Index(seat)];
    if (controls.kind[kComputer]->IsChecked()) {
        controls.skills = ClickSkill(controls.skills, icon);
    }
    // Also after a refused click: the press already showed the icon checked.
    ShowSkills(seat);
}

// Copies the stored skills to the icons. The array is what counts: CurrentChoice() reads it and
// never the icons, so a state left on an icon by a press is simply overwritten here.
void PlayerDialog::ShowSkills(int seat) {
    const SeatControls& controls = m_seats[Index(seat)];
    for (size_t icon = 0; icon < kSkillLevels; ++icon) {
        if (controls.skills[icon]) {
            controls.skill[icon]->SetChecked();
        } else {
            controls.skill[icon]->SetNormal();
        }
    }
}

// Brings everything that depends on several seats up to date after a kind change. With three seats
// in play, "on" is disabled and "off" checked; once the fourth joins, "on" becomes available again
// but is not chosen for the player.
void PlayerDialog::UpdateTeamsAndNames() {
    const int inPlay = SeatsInPlay(CurrentChoice());
    if (inPlay < Match::kMaxSeats) {
        m_teamsOn->SetDisabled();
        m_teamsOff->SetChecked();
    } else if (!m_teamsOn->IsChecked()) {
        m_teamsOn->SetNormal();
    }
    // Read again because the team buttons may just have changed. The computer names are worked out
    // in this copy and then written back to the fields.
    SetupChoice choice = CurrentChoice();
    NameComputerSeats(choice);
    for (int seat = 0; seat < Match::kMaxSeats; ++seat) {
        SetName(seat, choice.seats[Index(seat)].name);
    }
    // The budget depends on how many seats play and how many of them are people.
    RefreshRect(TimeBudgetRect(), false);
}

// The limit is looked up by seats in play, while the words are made for the people among them.
// With two humans, one computer and limit 2 this looks up (3, 2) and passes 2 people on. Limit 0
// skips the table and gives a budget of 0.
std::string PlayerDialog::TimeBudgetText() const {
    const SetupChoice choice = CurrentChoice();
    int people = 0;
    for (const SetupSeat& seat : choice.seats) {
        people += seat.choice == SeatChoice::Human ? 1 : 0;
    }
    const int budgetMs = choice.timeLimit > 0
                             ? m_match.TimeLimits().Lookup(SeatsInPlay(choice), choice.timeLimit)
                             : 0;
    return TimeBudgetWords(budgetMs, people);
}

wxRect PlayerDialog::TimeBudgetRect() const {
    return wxRect(Origin() + kTimeBudgetArea.GetPosition(), kTimeBudgetArea.GetSize());
}

void PlayerDialog::PaintOver(wxDC& dc) {
    // Wrapped word by word into the area, the lines centred on it as a block.
    dc.SetFont(wxFont(wxFontInfo(kTimeBudgetPoints).Bold()));
    dc.SetTextForeground(kTimeBudgetColour);
    const wxRect area = TimeBudgetRect();
    std::vector<wxString> lines;
    // Greedy wrapping: a word joins the last line if the result still fits the width, otherwise it
    // starts a new one. A single word wider than the area is not broken.
    for (const wxString& word : wxSplit(wxString::FromUTF8(TimeBudgetText()), ' ')) {
        if (!lines.empty() && dc.GetTextExtent(lines.back() + " " + word).x <= area.width) {
            lines.back() += " " + word;
        } else {
            lines.push_back(word);
        }
    }
    const int lineHeight = dc.GetTextExtent("0").y + kTimeBudgetLineGap;
    // Centring is vertical only; all lines start at the area's left edge. Two lines of height 16
    // in the 50 high area start (50 - 32) / 2 = 9 below its top.
    int y = area.y + (area.height - lineHeight * static_cast<int>(lines.size())) / 2;
    for (const wxString& line : lines) {
        dc.DrawText(line, area.x, y);
        y += lineHeight;
    }
}

// Cuts the name before comparing, since a longer one would never equal the field's text and would
// be written each time. Fields that already show the name are left untouched.
void PlayerDialog::SetName(int seat, const std::string& name) {
    TextField* field = m_seats[Index(seat)].name;
    const wxString text = wxString::FromUTF8(name).Left(kMaxNameLength);
    if (field->GetValue() != text) {
        field->SetValue(text);
    }
}

SetupChoice PlayerDialog::CurrentChoice() const {
    SetupChoice choice;
    for (size_t seat = 0; seat < m_seats.size(); ++seat) {
        const SeatControls& controls = m_seats[seat];
        SetupSeat& entry = choice.seats[seat];
        // The computer is the fallback: a seat with neither "no player" nor "human" checked counts
        // as a computer.
        if (controls.kind[kNoPlayer]->IsChecked()) {
            entry.choice = SeatChoice::NoPlayer;
        } else if (controls.kind[kHuman]->IsChecked()) {
            entry.choice = SeatChoice::Human;
        } else {
            entry.choice = SeatChoice::Computer;
        }
        entry.skills = controls.skills;
        // Trimming works on a copy, so blanks around a real name are kept. For a blank field the
        // entry keeps the name a new SetupSeat starts with.
        wxString name = controls.name->GetValue();
        // A name of blanks only would look like no name on every panel.
        if (!wxString(name).Trim(true).empty()) {
            entry.name = name.utf8_string();
        }
    }
    choice.teamsOn = m_teamsOn->IsChecked();
    for (size_t level = 0; level < m_timeLimit.size(); ++level) {
        if (m_timeLimit[level]->IsChecked()) {
            choice.timeLimit = static_cast<int>(level);
            break;
        }
    }
    return choice;
}

// Carries out "ok2". The checks run from the mildest outcome to the strongest: refuse an empty
// table, only rename, ask, rebuild.
void PlayerDialog::Confirm() {
    const SetupChoice choice = CurrentChoice();
    // Without any seat there would be no match to play: the dialog stays open.
    if (SeatsInPlay(choice) == 0) {
        if (WidgetHost* host = GetWidgetHost()) {
            host->PlayEffect(kErrorSound);
        }
        return;
    }
    // Tested before the question, so a player who changed nothing but names is not asked about
    // replacing the match.
    if (!ChangesMatch(m_match, choice)) {
        ApplyNames(m_match, choice);
        m_rebuilt = false;
        Finish(wxID_OK);
        return;
    }
    // A "no" returns without Finish(), so the dialog stays open with all choices as they were.
    if (m_mayReplace && !m_mayReplace()) {
        return;
    }
    m_rebuilt = ApplySetup(m_match, choice);
    Finish(wxID_OK);
}

}  // namespace hexalume
