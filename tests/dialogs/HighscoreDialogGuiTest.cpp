/*
 * Tests the highscore dialog against real table files in a temporary folder. The records come from
 * a match played to its end or are appended directly; the dialog is then opened from the main menu
 * and worked through its buttons. Clicks and checks are queued in a driver first and run while the
 * dialog is open, so whatever a check refers to has to live until the dialog is closed. The lists
 * are told apart by the names in their rows, which show which file was read.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "GuiTest.h"
#include "MenuOnScreen.h"
#include "RealMatchHost.h"
#include "dialogs/HighscoreDialog.h"
#include "dialogs/MainMenu.h"
#include "rules/Highscores.h"
#include "rules/files/FileMatchStorage.h"
#include "rules/files/HighscoreFiles.h"

namespace hexalume {
namespace {

using guitest::ModalDriver;
using guitest::PumpPending;
using guitest::PumpUntil;
using testing_support::PlayFirstMove;
using testing_support::RealMatchHost;

HighscoreDialog& AsHighscores(wxDialog& dialog) {
    auto* highscores = dynamic_cast<HighscoreDialog*>(&dialog);
    EXPECT_NE(highscores, nullptr) << dialog.GetName();
    return *highscores;
}

// The names in the order of the rows, read from column 1; column 0 holds the rank and column 2 the
// scores.
std::vector<std::string> Names(const TextTable& table) {
    std::vector<std::string> names;
    for (int row = 0; row < table.RowCount(); ++row) {
        names.push_back(table.RowText(row, 1).utf8_string());
    }
    return names;
}

// Turns a check into a driver step that is finished after one run. The function is copied into the
// step, but what it captured by reference is not.
ModalDriver::Step Check(std::function<void(HighscoreDialog&)> check) {
    return [check](wxDialog& dialog) {
        check(AsHighscores(dialog));
        return true;
    };
}

// The first colour gets `lowest` and the other five get 20, so for values below 20 a record with a
// higher `lowest` ranks higher.
void Append(int seats, int mode, bool network, int level, const std::string& name, int lowest) {
    const HighscoreRecord record =
        MakeHighscoreRecord(name, {lowest, 20, 20, 20, 20, 20}, {0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(AppendHighscores(HighscoreFileName(seats, mode, network, level), {record}));
}

class HighscoreDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_images.WriteMenuSet();
        m_images.WriteStrip("highscore_1player", 52, 295, 5, false);
        for (const char* name :
             {"highscore_2player", "highscore_3player", "highscore_4player", "highscore_teams"}) {
            m_images.WriteStrip(name, 102, 295, 5, false);
        }
        for (int level = 0; level < 4; ++level) {
            m_images.WriteStrip("highscore_timelimit_" + std::to_string(level), 52, 295, 5, false);
        }
        m_images.WriteStrip("checkbox", 19, 112, 4, false);
        m_images.WriteBackground("dlg_highscore.png", 740, 462, wxColour(40, 40, 60));

        // The pictures have to be on disk before the menu is shown, as the windows load them from
        // there.
        ASSERT_TRUE(m_screen.Show(m_host));
        m_menu = m_screen.menu;
    }

    // Takes a driver that already holds the test's steps and adds the closing click, so it has to
    // be called last. The menu click opens the modal dialog, and the queued steps have run by the
    // time the checks below are reached.
    void OpenHighscores(ModalDriver& driver) {
        driver.Add(guitest::steps::ClickButton("back"));
        guitest::Pointer pointer;
        pointer.ClickAt(*m_menu->Button("mainmenu_highscore"), wxPoint(68, 59));
        EXPECT_TRUE(driver.Finished());
        // One name in the list: the dialog was opened once and no other dialog, such as a message,
        // came up.
        EXPECT_EQ(driver.Seen(), std::vector<wxString>{"HighscoreDialog"});
    }

    // Declared first and so destroyed last: the temporary folder outlasts the members that use
    // files.
    testing_support::InTempFolder m_folder;
    guitest::TestImages m_images;
    Match m_match{5};
    RealMatchHost m_host{m_match};
    MainMenu* m_menu = nullptr;
    testing_support::MenuOnScreen m_screen;  // last in: closed before the host and match
};

TEST_F(HighscoreDialogTest, FinishedMatchShowsItsHumanResultsInTheTwoPlayerList) {
    // The game's own storage: the match's results go to the tables the dialog reads.
    m_match.SetStorage(std::make_unique<FileMatchStorage>());
    for (int seat = 0; seat < 2; ++seat) {
        m_match.AddSeat();
        // Both seats are human, because only human results are expected in the list.
        m_match.SetSeatKind(seat, 0);
        m_match.SetSeatName(seat, seat == 0 ? "Ann" : "Ben");
    }
    m_match.NewMatch();
    // The bound keeps a match that does not end from hanging the test; the assertion after the
    // loop then reports it.
    for (int turn = 0; turn < 1000 && !m_match.IsMatchOver(); ++turn) {
        if (!PlayFirstMove(m_match)) {
            break;
        }
    }
    ASSERT_TRUE(m_match.IsMatchOver());
    // The lowest scores in the table's own two-digit form, so 7 is "07". A set is used because the
    // rows are ordered by rank, not by seat, and both seats may have the same lowest score.
    std::set<std::string> lowest;
    for (int seat = 0; seat < 2; ++seat) {
        const auto& scores = m_match.TrackOf(seat).Scores();
        lowest.insert(wxString::Format("%02d", *std::min_element(scores.begin(), scores.end()))
                          .utf8_string());
    }

    ModalDriver driver;
    driver.Add(Check([](HighscoreDialog& dialog) {
        EXPECT_TRUE(dialog.Table()->RowCount() == 0) << "the one-player list is empty";
    }));
    driver.Add(guitest::steps::ClickButton("highscore_2player"));
    driver.Add(Check([&lowest](HighscoreDialog& dialog) {
        const TextTable& table = *dialog.Table();
        std::vector<std::string> names = Names(table);
        // Who wins depends on the match, so the names are compared without regard to their order.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Ben"}));
        std::set<std::string> shownLowest;
        for (int row = 0; row < table.RowCount(); ++row) {
            EXPECT_EQ(table.RowText(row, 0), wxString::Format("%i.", row + 1));
            // Six scores of two digits and five dashes between them: 6 * 2 + 5 = 17 characters.
            EXPECT_EQ(table.RowText(row, 2).length(), 17u) << table.RowText(row, 2);
            shownLowest.insert(table.RowText(row, 2).Left(2).utf8_string());
        }
        EXPECT_EQ(shownLowest, lowest);
        EXPECT_TRUE(dialog.ListButton(1)->IsSelected());
        EXPECT_FALSE(dialog.ListButton(0)->IsSelected());
    }));
    // The time-limit choice applies to the list already chosen: this is the two-player list at
    // level 1, a different file from the one the match went to.
    driver.Add(guitest::steps::ClickButton("highscore_timelimit_1"));
    driver.Add(Check([](HighscoreDialog& dialog) {
        EXPECT_EQ(dialog.Table()->RowCount(), 0) << "the match had no time limit";
    }));
    OpenHighscores(driver);
}

// The scores and the colour marks behind them say what they are under the pointer: the
// scores are the six colour scores, lowest first; the marks show the weakest colour and
// the colours brought to the top.
TEST_F(HighscoreDialogTest, ScoresAndColourMarksExplainThemselvesUnderThePointer) {
    Append(2, 0, false, 0, "Ann", 7);
    // Points within one row and the words expected in the tooltip there. An empty list means that
    // no tooltip may show. The positions depend on the column widths, so they have to move along
    // with the columns.
    const struct {
        const char* what;
        wxPoint at;  // in the table, on the first row
        std::vector<const char*> said;
    } cases[] = {
        {"the rank", {10, 8}, {}},
        {"the name", {100, 8}, {}},
        {"the first score", {260, 8}, {"six colour scores", "lowest first", "decides the rank"}},
        {"the last score", {390, 8}, {"six colour scores", "lowest first"}},
        {"the first colour mark", {404, 8}, {"underlined", "weakest", "top of its track"}},
        {"the sixth colour mark", {500, 8}, {"underlined", "weakest", "top of its track"}},
        {"beyond the marks", {520, 8}, {}},
    };
    ModalDriver driver;
    driver.Add(guitest::steps::ClickButton("highscore_2player"));
    driver.Add(Check([&cases](HighscoreDialog& dialog) {
        TextTable& table = *dialog.Table();
        ASSERT_EQ(table.RowCount(), 1);
        guitest::Pointer pointer;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            pointer.MoveTo(table, c.at);
            // The tooltip is read right after the move: its text follows the pointer's position
            // and is there before the window with it would appear.
            const wxString tip = table.GetToolTipText();
            if (c.said.empty()) {
                EXPECT_TRUE(tip.empty()) << tip;
            }
            for (const char* words : c.said) {
                EXPECT_TRUE(tip.Contains(words)) << "\"" << words << "\" not in: " << tip;
            }
        }
    }));
    OpenHighscores(driver);
}

// A host like the program's: the match just played is the one the setup works on.
class HostOfThePlayedMatch : public RealMatchHost {
  public:
    // Keeps a reference to the match, not a copy, so the match must outlive the host.
    explicit HostOfThePlayedMatch(Match& match) : RealMatchHost(match), m_played(match) {}
    Match* SetupMatch() override { return &m_played; }

  private:
    Match& m_played;
};

TEST_F(HighscoreDialogTest, OpensOnTheListOfTheMatchJustPlayed) {
    const struct {
        const char* what;
        int seats;
        MatchMode mode;
        int timeLimit;
        // The list expected to be open: the number of seats less one, except for teams, which have
        // a tab of their own although they too have four seats.
        int list;
    } cases[] = {
        {"three players, time limit 2", 3, MatchMode::Normal, 2, 2},
        {"teams", 4, MatchMode::Team, 0, HighscoreDialog::kTeamTab},
        {"solo", 1, MatchMode::Solo, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Match match(3);
        match.SetMode(c.mode);
        for (int seat = 0; seat < c.seats; ++seat) {
            match.AddSeat();
        }
        match.SetTimeLimit(c.seats, c.timeLimit);
        match.NewMatch();
        HostOfThePlayedMatch host(match);
        // A menu of its own for each case, because the fixture's menu belongs to a host with
        // another match. It is declared after the host and the match, so it is closed before they
        // go.
        testing_support::MenuOnScreen screen;
        ASSERT_TRUE(screen.Show(host));
        ModalDriver driver;
        driver.Add(Check([&c](HighscoreDialog& dialog) {
            EXPECT_EQ(dialog.ListTab(), c.list);
            EXPECT_TRUE(dialog.ListButton(c.list)->IsSelected());
            EXPECT_EQ(dialog.TimeLimitLevel(), c.timeLimit);
        }));
        driver.Add(guitest::steps::ClickButton("back"));
        // Blocks until the queued click on "back" closes the dialog, so the driver can be checked
        // straight afterwards.
        screen.menu->ShowHighscores();
        EXPECT_TRUE(driver.Finished());
    }
}

TEST_F(HighscoreDialogTest, TabsAndTheNetworkToggleChooseTheTable) {
    // One record per file, with a name that occurs nowhere else, so the names shown identify the
    // file. Mode 1 is solo and mode 2 teams, which separates "Team" from "Four" although both have
    // four seats and level 2.
    Append(1, 1, false, 0, "Solo", 5);
    Append(1, 1, false, 2, "SoloHard", 5);
    Append(2, 0, false, 0, "Duo", 5);
    Append(2, 0, false, 1, "DuoEasy", 5);
    Append(2, 0, true, 0, "DuoNet", 5);
    Append(4, 2, false, 2, "Team", 5);
    Append(4, 2, true, 2, "TeamNet", 5);
    Append(4, 0, false, 2, "Four", 5);

    // The steps build on each other: list, time limit and network choice stay until a click
    // changes them. "highscore_4player" shows "Four" only because level 2 is still chosen from two
    // clicks before. After "highscore_teams" the list is empty, as the team records are at level 2
    // and level 0 is still chosen.
    const struct {
        const char* click;
        std::vector<std::string> names;
        bool tabZeroEnabled;
    } steps[] = {
        {nullptr, {"Solo"}, true},
        {"highscore_2player", {"Duo"}, true},
        {"highscore_timelimit_1", {"DuoEasy"}, true},
        {"highscore_timelimit_0", {"Duo"}, true},
        {"checkbox", {"DuoNet"}, false},
        {"highscore_teams", {}, false},
        {"highscore_timelimit_2", {"TeamNet"}, false},
        {"checkbox", {"Team"}, true},
        {"highscore_4player", {"Four"}, true},
        {"highscore_1player", {"SoloHard"}, true},
        {"checkbox", {}, false},
        {"checkbox", {"SoloHard"}, true},
    };
    ModalDriver driver;
    for (const auto& step : steps) {
        // The first entry has no click: it checks the state in which the dialog opens.
        if (step.click != nullptr) {
            driver.Add(guitest::steps::ClickButton(step.click));
        }
        // Refers to the entry in `steps`, not to a copy; the array lives until OpenHighscores has
        // returned.
        driver.Add(Check([&step](HighscoreDialog& dialog) {
            SCOPED_TRACE(step.click != nullptr ? step.click : "opened");
            EXPECT_EQ(Names(*dialog.Table()), step.names);
            EXPECT_EQ(dialog.ListButton(0)->IsButtonEnabled(), step.tabZeroEnabled);
            // The one-player list has no network table. If it is the chosen list when the toggle
            // goes on, it stays chosen, but its button shows the disabled state in place of the
            // selected one.
            const bool chosenEnabled = dialog.ListTab() != 0 || step.tabZeroEnabled;
            EXPECT_EQ(dialog.ListButton(dialog.ListTab())->State(),
                      chosenEnabled ? kStateSelected : kStateDisabled);
            EXPECT_EQ(dialog.TimeButton(dialog.TimeLimitLevel())->State(), kStateSelected);
            EXPECT_EQ(dialog.NetworkToggle()->IsChecked(), dialog.Network());
        }));
    }
    OpenHighscores(driver);
}

TEST_F(HighscoreDialogTest, EveryChoiceReadsTheTableAgain) {
    Append(2, 0, false, 0, "Duo", 5);
    ModalDriver driver;
    driver.Add(guitest::steps::ClickButton("highscore_2player"));
    driver.Add(Check([](HighscoreDialog& dialog) {
        EXPECT_EQ(Names(*dialog.Table()), std::vector<std::string>{"Duo"});
        // Added behind the dialog's back while it is open, so the rows on show do not have it yet.
        Append(2, 0, false, 0, "Better", 9);
    }));
    // A click on the list that is already chosen has to read the file again; a dialog that ignored
    // it would still show one row.
    driver.Add(guitest::steps::ClickButton("highscore_2player"));
    driver.Add(Check([](HighscoreDialog& dialog) {
        // "Better" comes first, since its lowest score is 9 against 5 for "Duo"; the ranks are
        // numbered anew.
        EXPECT_EQ(Names(*dialog.Table()), (std::vector<std::string>{"Better", "Duo"}));
        EXPECT_EQ(dialog.Table()->RowText(0, 2), "09-20-20-20-20-20");
        EXPECT_EQ(dialog.Table()->RowText(1, 0), "2.");
    }));
    OpenHighscores(driver);
}

}  // namespace
}  // namespace hexalume
