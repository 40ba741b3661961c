#pragma once

#include <array>
#include <functional>
#include <string>

#include "dialogs/ImageDialog.h"
#include "dialogs/SetupLogic.h"

namespace hexalume {

class Match;
class TextField;

// The game setup dialog: for each of the four seats a human, a computer at skill 1..4 or
// nobody, with the name shown for it; for the match the time limit and team play. "ok2"
// rebuilds the match's seats when the choice asks for another match (the match itself
// starts later), and otherwise only renames the seats, so a running match goes on;
// "break" leaves the match alone.
class PlayerDialog : public ImageDialog {
  public:
    static constexpr int kMaxNameLength = 10;

    PlayerDialog(wxWindow* parent, Match& match, const wxBitmap& backdrop = wxNullBitmap);

    // Asked before "ok2" rebuilds the seats of a match; false keeps the match as it is and
    // the dialog open. Without it the seats are rebuilt without asking.
    void SetReplaceQuestion(std::function<bool()> question) { m_mayReplace = std::move(question); }
    // "ok2" rebuilt the match's seats (rather than only renaming them).
    bool SeatsRebuilt() const { return m_rebuilt; }

    // The seat kind icons of a seat: 0 human, 1 computer, 2 no player.
    ButtonWindow* KindIcon(int seat, int kind) const {
        return m_seats[Index(seat)].kind[Index(kind)];
    }
    ButtonWindow* SkillIcon(int seat, int icon) const {
        return m_seats[Index(seat)].skill[Index(icon)];
    }
    ButtonWindow* TimeLimitIcon(int level) const { return m_timeLimit[Index(level)]; }
    ButtonWindow* TeamsOn() const { return m_teamsOn; }
    ButtonWindow* TeamsOff() const { return m_teamsOff; }
    TextField* NameField(int seat) const { return m_seats[Index(seat)].name; }
    // The skill level the seat's icons show (1..4).
    int ShownLevel(int seat) const { return SkillLevel(m_seats[Index(seat)].skills); }

    // What the dialog holds now, as "ok2" would apply it.
    SetupChoice CurrentChoice() const;
    // The time limit chosen, in words for the seats chosen (shown beside its icons).
    std::string TimeBudgetText() const;
    // Where that text is drawn.
    wxRect TimeBudgetRect() const;

    void OnButtonMouse(wxMouseEvent& event) override;

  protected:
    void PaintOver(wxDC& dc) override;

  private:
    struct SeatControls {
        std::array<ButtonWindow*, 3> kind{};
        std::array<ButtonWindow*, kSkillLevels> skill{};
        TextField* name = nullptr;
        SkillIcons skills{};
    };

    static size_t Index(int value) { return static_cast<size_t>(value); }

    void CreateSeat(int seat, const SetupSeat& shown);
    void OnKindChecked(int seat, int kind);
    void OnSkillClicked(int seat, int icon);
    void ShowSkills(int seat);
    void UpdateTeamsAndNames();
    void SetName(int seat, const std::string& name);
    void Confirm();

    Match& m_match;
    std::array<SeatControls, 4> m_seats;
    std::array<ButtonWindow*, 4> m_timeLimit{};
    ButtonWindow* m_teamsOn = nullptr;
    ButtonWindow* m_teamsOff = nullptr;
    std::function<bool()> m_mayReplace;
    bool m_rebuilt = false;
};

}  // namespace hexalume
