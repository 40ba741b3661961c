/*
 * Drives PlayerDialog with simulated clicks, either opened modally from MainMenu through
 * ModalDriver steps or built on the stack and shown modeless, then compares the dialog, m_match
 * and the calls recorded in m_host. The dialog takes its starting seats from m_match, so each test
 * calls SetSeats before a dialog exists. Clicks change only the dialog's own choice: the match
 * follows on ok2 and stays as it was on break. Dialog seats keep their places 0 to 3, while match
 * seats are numbered without gaps.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "SetupDialogsGuiSupport.h"
#include "dialogs/MainMenu.h"
#include "dialogs/PlayerDialog.h"
#include "dialogs/TextField.h"
#include "rules/files/ProfileFiles.h"

namespace hexalume {
namespace {

using guitest::ModalDriver;
using setuptest::SetupDialogTest;

// These are indexes for KindIcon, not values of Match::SeatKind. There a person is 0 and a
// computer seat holds its level, so kComputer with shown level 3 ends up as seat kind 3.
constexpr int kHuman = 0;
constexpr int kComputer = 1;
constexpr int kNoPlayer = 2;

using PlayerDialogTest = SetupDialogTest;

std::string NameOf(const PlayerDialog& dialog, int seat) {
    return dialog.NameField(seat)->GetValue().utf8_string();
}

// The match starts with covered racks, no time limit and an enabled continue button, the opposite
// of what is expected after ok2, so none of those checks can pass on leftover state.
TEST_F(PlayerDialogTest, ThreeSeatsWithATimeLimitSetUpFromTheMenuAndStart) {
    SetSeats({0, 1}, {"Ann", "Computer 1"});
    m_match.SetTimeLimit(2, 0);
    m_match.SetHideRacks(true);
    m_match.NewMatch();
    MainMenu* menu = new MainMenu(m_frame, m_host);
    ASSERT_TRUE(guitest::WaitUntilViewable(*menu));
    menu->SetResumeEnabled(true);

    // The steps have to be queued before the menu button is clicked, because that click returns
    // only after the modal dialog has closed.
    ModalDriver driver;
    driver.Add([this](wxDialog& opened) {
        auto& dialog = dynamic_cast<PlayerDialog&>(opened);
        EXPECT_EQ(NameOf(dialog, 0), "Ann");
        EXPECT_TRUE(dialog.KindIcon(1, kComputer)->IsChecked());
        EXPECT_TRUE(dialog.KindIcon(2, kNoPlayer)->IsChecked());
        EXPECT_TRUE(dialog.TimeLimitIcon(0)->IsChecked());
        // Skill icons count from 0 and levels from 1: icon 1 gives level 2, icon 2 gives level 3.
        Click(dialog.SkillIcon(1, 1));
        Click(dialog.KindIcon(2, kComputer));
        Click(dialog.SkillIcon(2, 2));
        Click(dialog.TimeLimitIcon(1));
        EXPECT_EQ(dialog.ShownLevel(1), 2);
        EXPECT_EQ(dialog.ShownLevel(2), 3);
        EXPECT_EQ(NameOf(dialog, 2), "Computer 2");
        EXPECT_FALSE(dialog.TimeLimitIcon(0)->IsChecked()) << "the time limit is a radio group";
        return true;
    });
    driver.Add(guitest::steps::ClickButton("ok2"));
    // Other seats give up the running match only after the "newgame" question.
    ModalDriver question;
    // The name is compared first, so "yes" is clicked in no other dialog than the menu's question.
    question.Add([](wxDialog& dialog) {
        return dialog.GetName() == "MainMenuMessageDialog" &&
               guitest::steps::ClickButton("yes")(dialog);
    });
    Click(menu->Button("mainmenu_player"));
    ASSERT_TRUE(driver.Finished());
    ASSERT_TRUE(question.Finished());
    EXPECT_EQ(driver.Seen(), std::vector<wxString>{"PlayerDialog"});

    // Seat 0 is still the person (0); the computer seats carry the levels clicked above, 2 and 3.
    ASSERT_EQ(m_match.SeatCount(), 3);
    EXPECT_EQ(m_match.SeatKind(0), 0);
    EXPECT_EQ(m_match.SeatKind(1), 2);
    EXPECT_EQ(m_match.SeatKind(2), 3);
    EXPECT_EQ(m_match.SeatName(2), "Computer 2");
    EXPECT_TRUE(m_match.HasTimeLimit());
    EXPECT_EQ(m_match.TimeLimitLevel(), 1);
    EXPECT_FALSE(m_match.HideRacks()) << "a time limit allows no covered racks";
    EXPECT_FALSE(menu->Button("mainmenu_continue")->IsButtonEnabled());
    // Comparing the whole vector also fixes the order, clocks stopped before the seats change, and
    // rules out further calls.
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"StopTurnClocks", "SeatsChanged"}));

    // Emptied so that the next comparison sees only what the new game button causes.
    m_host.calls.clear();
    Click(menu->Button("mainmenu_newgame"));
    EXPECT_EQ(m_host.calls,
              (std::vector<std::string>{"StartNewMatch", "ShowGameScreen", "ResetTurnClocks"}));
    EXPECT_EQ(m_match.SeatCount(), 3);
    EXPECT_EQ(m_match.Mode(), MatchMode::Normal);
    // Lookup takes the number of seats and the time limit level, here three seats at level 1;
    // dividing by 1000 brings the table's value to the unit of RemainingTime.
    EXPECT_EQ(m_match.RemainingTime(2), TimeLimitTable{}.Lookup(3, 1) / 1000);
}

TEST_F(PlayerDialogTest, BreakLeavesTheMatchAlone) {
    SetSeats({0, 3}, {"Ann", "Computer 1"});
    MainMenu* menu = new MainMenu(m_frame, m_host);
    ASSERT_TRUE(guitest::WaitUntilViewable(*menu));
    ModalDriver driver;
    driver.Add([this](wxDialog& opened) {
        auto& dialog = dynamic_cast<PlayerDialog&>(opened);
        Click(dialog.KindIcon(3, kHuman));
        Click(dialog.KindIcon(1, kNoPlayer));
        return true;
    });
    driver.Add(guitest::steps::ClickButton("break"));
    Click(menu->Button("mainmenu_player"));
    ASSERT_TRUE(driver.Finished());
    // The count alone would prove little, as the discarded choice also had two seats, 0 and 3. Had
    // it been applied, match seat 1 would be a person (0) instead of the computer of level 3.
    ASSERT_EQ(m_match.SeatCount(), 2);
    EXPECT_EQ(m_match.SeatKind(1), 3);
    EXPECT_TRUE(m_host.calls.empty());
}

// Walks the seat count from three to four and back to three. The teams box has three states that
// matter here: disabled, normal (enabled but unchecked) and checked.
TEST_F(PlayerDialogTest, TeamsOnNeedsFourSeatsAndIsNotCheckedByAddingTheFourth) {
    SetSeats({0, 1, 2}, {"Ann", "Computer 1", "Computer 2"});
    PlayerDialog dialog(m_frame, m_match);
    ShowModeless(dialog);
    EXPECT_EQ(dialog.TeamsOn()->State(), kStateDisabled);
    EXPECT_TRUE(dialog.TeamsOff()->IsChecked());
    Click(dialog.TeamsOn());
    EXPECT_EQ(dialog.TeamsOn()->State(), kStateDisabled) << "a disabled box takes no click";

    Click(dialog.KindIcon(3, kHuman));
    EXPECT_TRUE(dialog.TeamsOn()->IsNormal()) << "enabled, not checked";
    EXPECT_TRUE(dialog.TeamsOff()->IsChecked());

    Click(dialog.TeamsOn());
    EXPECT_TRUE(dialog.TeamsOn()->IsChecked());
    EXPECT_FALSE(dialog.TeamsOff()->IsChecked());
    EXPECT_EQ(dialog.CurrentChoice().teamsOn, true);

    // With seat 0 empty only three seats are left, so the check has to go back to TeamsOff as
    // well; a disabled but still checked box would leave teams in the choice.
    Click(dialog.KindIcon(0, kNoPlayer));
    EXPECT_EQ(dialog.TeamsOn()->State(), kStateDisabled);
    EXPECT_TRUE(dialog.TeamsOff()->IsChecked());
    dialog.Hide();
}

// Computer names count the computer seats from seat 0 upwards, whatever the order of the clicks.
// Seat 3 alone is "Computer 1"; once seat 1 is a computer too, it takes that name and seat 3
// becomes "Computer 2". Names of persons are left out of the count and stay as they are.
TEST_F(PlayerDialogTest, ComputerSeatsAreRenamedInSeatOrder) {
    SetSeats({0, 0}, {"Ann", "Ben"});
    PlayerDialog dialog(m_frame, m_match);
    ShowModeless(dialog);
    EXPECT_TRUE(dialog.NameField(1)->IsEditable()) << "human names are editable";
    EXPECT_FALSE(dialog.NameField(2)->IsEditable());

    Click(dialog.KindIcon(3, kComputer));
    EXPECT_EQ(NameOf(dialog, 3), "Computer 1");
    Click(dialog.KindIcon(1, kComputer));
    EXPECT_EQ(NameOf(dialog, 1), "Computer 1");
    EXPECT_EQ(NameOf(dialog, 3), "Computer 2");
    EXPECT_EQ(NameOf(dialog, 0), "Ann");
    EXPECT_FALSE(dialog.NameField(1)->IsEditable());

    // A person's default name uses the seat's place plus one, so seat 1 gives "Player 2". The
    // earlier "Ben" was replaced by the computer name and does not come back.
    Click(dialog.KindIcon(1, kHuman));
    EXPECT_EQ(NameOf(dialog, 1), "Player 2") << "no last player of seat 1 yet";
    EXPECT_TRUE(dialog.NameField(1)->IsEditable());
    EXPECT_EQ(NameOf(dialog, 3), "Computer 1");

    Click(dialog.KindIcon(1, kComputer));
    Click(dialog.KindIcon(2, kHuman));
    EXPECT_EQ(NameOf(dialog, 2), "Player 3");
    const SetupChoice choice = dialog.CurrentChoice();
    EXPECT_EQ(choice.seats[1].name, "Computer 1");
    EXPECT_EQ(choice.seats[3].name, "Computer 2");
    dialog.Hide();
}

// A click on skill icon i shows level i + 1, or level i if that level was already shown: icon 2
// turns level 2 into 3, and a second click turns 3 back into 2. The icons up to the level are
// checked together. A human seat keeps its level but unchecks icon 0, so switching back to a
// computer restores level 4 here.
TEST_F(PlayerDialogTest, SkillIconsShowTheLevelCumulatively) {
    SetSeats({0, 2}, {"Ann", "Computer 1"});
    PlayerDialog dialog(m_frame, m_match);
    ShowModeless(dialog);
    ASSERT_EQ(dialog.ShownLevel(1), 2);
    const struct {
        int kind;  // -1: a skill click
        int icon;
        int level;
        std::vector<bool> checked;
    } clicks[] = {
        {-1, 1, 1, {true, false, false, false}},  // skill 2 on level 2 lowers it to 1
        {-1, 1, 2, {true, true, false, false}},
        {-1, 2, 3, {true, true, true, false}},
        {-1, 2, 2, {true, true, false, false}},
        {-1, 3, 4, {true, true, true, true}},  // the strongest level's icon
        {-1, 3, 3, {true, true, true, false}},
        {-1, 3, 4, {true, true, true, true}},
        {kHuman, 0, 4, {false, true, true, true}},  // only skill 1 follows the kind
        {-1, 2, 4, {false, true, true, true}},      // no skill clicks for a human seat
        {kComputer, 0, 4, {true, true, true, true}},
        {-1, 1, 2, {true, true, false, false}},
        {-1, 0, 1, {true, false, false, false}},
    };
    // The rows run in order on one dialog and each expects the state the row before it left, so
    // inserting or moving a row changes what the later ones must say.
    for (const auto& click : clicks) {
        SCOPED_TRACE(::testing::Message() << "kind " << click.kind << " icon " << click.icon);
        Click(click.kind < 0 ? dialog.SkillIcon(1, click.icon) : dialog.KindIcon(1, click.kind));
        EXPECT_EQ(dialog.ShownLevel(1), click.level);
        for (int icon = 0; icon < kSkillLevels; ++icon) {
            EXPECT_EQ(dialog.SkillIcon(1, icon)->IsChecked(), click.checked[size_t(icon)]) << icon;
        }
    }
    dialog.Hide();
}

// A control by its button name (or window name) and its place in the picture.
std::string Describe(const wxWindow& control, const PlayerDialog& dialog) {
    const auto* button = dynamic_cast<const ButtonWindow*>(&control);
    const wxPoint at = control.GetPosition() - dialog.Origin();
    return (button != nullptr ? button->ButtonName() : control.GetName()).utf8_string() + " at " +
           std::to_string(at.x) + "," + std::to_string(at.y);
}

TEST_F(PlayerDialogTest, EveryControlHasAPlaceOfItsOwn) {
    SetSeats({0, 1}, {"Ann", "Computer 1"});
    PlayerDialog dialog(m_frame, m_match);
    ShowModeless(dialog);
    std::vector<wxWindow*> controls;
    // Only buttons and text fields are collected; other child windows would upset the count below.
    for (wxWindow* child : dialog.GetChildren()) {
        if (dynamic_cast<ButtonWindow*>(child) != nullptr ||
            dynamic_cast<TextField*>(child) != nullptr) {
            controls.push_back(child);
        }
    }
    // The eight controls of a seat are three kind icons, four skill icons and the name field,
    // which makes 40 controls in all.
    ASSERT_EQ(controls.size(), 4u * 8u + 4u + 2u + 2u) << "seats, time limit, teams, ok2/break";
    for (size_t a = 0; a < controls.size(); ++a) {
        // Starting at a + 1 compares each pair once and no control with itself.
        for (size_t b = a + 1; b < controls.size(); ++b) {
            EXPECT_FALSE(controls[a]->GetRect().Intersects(controls[b]->GetRect()))
                << Describe(*controls[a], dialog) << " and " << Describe(*controls[b], dialog);
        }
    }

    // Near the top left corner of seat 2's human icon: one click, one control.
    ASSERT_TRUE(guitest::PumpUntil([&] { return !dialog.KindIcon(1, kHuman)->IsInputLocked(); }));
    // This clicks at a point inside the icon, so the input lock had to be waited for first. If a
    // time limit icon lay over that point, the check would leave icon 0.
    m_pointer.ClickAt(*dialog.KindIcon(1, kHuman), wxPoint(8, 14));
    EXPECT_TRUE(dialog.KindIcon(1, kHuman)->IsChecked());
    EXPECT_TRUE(dialog.TimeLimitIcon(0)->IsChecked()) << "the time limit is as it was";
    EXPECT_FALSE(dialog.TimeLimitIcon(3)->IsChecked());
    dialog.Hide();
}

// Beside its icons the time limit says what it gives each person for the seats chosen,
// and that text stays clear of every control.
TEST_F(PlayerDialogTest, TheTimeLimitIsToldInWordsForTheSeatsChosen) {
    SetSeats({0, 1}, {"Ann", "Computer 1"});
    m_match.SetTimeLimit(2, 1);
    PlayerDialog dialog(m_frame, m_match);
    ShowModeless(dialog);
    EXPECT_EQ(dialog.TimeBudgetText(), "You have 3:00 for the whole match");
    // The words depend on the level, the number of seats and the number of persons. Level 2 gives
    // 2:20 for two seats but 3:00 for one, and without a person no clock runs at all.
    const struct {
        ButtonWindow* click;
        const char* words;
    } steps[] = {
        {dialog.TimeLimitIcon(2), "You have 2:20 for the whole match"},
        {dialog.KindIcon(1, kHuman), "Each player has 2:20 for the whole match"},
        {dialog.KindIcon(1, kNoPlayer), "You have 3:00 for the whole match"},  // one seat
        {dialog.KindIcon(0, kComputer), "No clock runs: no person plays"},
        {dialog.TimeLimitIcon(0), "No time limit"},
    };
    // Each click adds to the choice the earlier ones left; the last row reports no time limit
    // although there is still no person.
    for (const auto& step : steps) {
        Click(step.click);
        EXPECT_EQ(dialog.TimeBudgetText(), step.words);
    }

    // Brings back a time limit and a person, so that a time budget is there to be drawn.
    Click(dialog.TimeLimitIcon(1));
    Click(dialog.KindIcon(0, kHuman));
    wxBitmap shot(dialog.GetClientSize(), 24);
    {
        // The inner scope ends the DC and so releases the bitmap before it is converted to an
        // image.
        wxMemoryDC dc(shot);
        dialog.Render(dc);
    }
    const wxImage image = shot.ConvertToImage();
    const wxRect area = dialog.TimeBudgetRect();
    int light = 0;
    // GetBottom and GetRight are the last row and column inside the rectangle, hence the <= in
    // both loops.
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
            light += image.GetRed(x, y) > 180 && image.GetGreen(x, y) > 180 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 100) << "the words are drawn";
    for (wxWindow* child : dialog.GetChildren()) {
        EXPECT_FALSE(child->GetRect().Intersects(area)) << Describe(*child, dialog);
    }
    dialog.Hide();
}

// First ok2 is refused with no seat taken, then the same dialog is used again and accepted with
// one seat.
TEST_F(PlayerDialogTest, OkWithoutAnySeatKeepsTheDialogAndTheMatch) {
    SetSeats({0, 1}, {"Ann", "Computer 1"});
    PlayerDialog dialog(m_frame, m_match);
    ShowModeless(dialog);
    Click(dialog.KindIcon(0, kNoPlayer));
    Click(dialog.KindIcon(1, kNoPlayer));
    Click(dialog.Buttons().Find("ok2"));
    EXPECT_EQ(m_match.SeatCount(), 2);
    EXPECT_EQ(m_match.SeatName(0), "Ann");
    EXPECT_EQ(m_host.effects.back(), 3) << "the error sound";

    // The only person sits at dialog seat 2. Closing the gaps makes that match seat 0, and the
    // file of the last player is looked up by the match seat.
    Click(dialog.KindIcon(2, kHuman));
    dialog.NameField(2)->SetValue("Zoe");
    Click(dialog.Buttons().Find("ok2"));
    ASSERT_EQ(m_match.SeatCount(), 1);
    EXPECT_EQ(m_match.SeatName(0), "Zoe");
    EXPECT_EQ(m_match.Mode(), MatchMode::Solo);
    std::string remembered;
    EXPECT_TRUE(ReadLastPlayerFile(0, remembered));
    EXPECT_EQ(remembered, "Zoe") << "dialog seat 2 became match seat 0";
    dialog.Hide();
}

}  // namespace
}  // namespace hexalume
