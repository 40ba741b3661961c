/*
 * Shows the highscore table picked by three stored values: list tab, time-limit level and network
 * flag. A click ends in SelectList(), SelectTimeLimit() or SetNetwork(), which stores the new
 * value, calls ShowTabs() to bring the buttons in line and Reload() to fill the table afresh. The
 * stored values, not the button states, hold the choice. The network toggle stands outside the
 * dialog's button set, so OnButtonMouse() tests it separately.
 */
#include "dialogs/HighscoreDialog.h"

#include <wx/dcmemory.h>

#include "dialogs/Glyphs.h"
#include "rules/Highscores.h"
#include "rules/files/HighscoreFiles.h"

namespace hexalume {

namespace {

// The button name and the place of a list tab, counted from the corner of the dialog's picture;
// the height is kTabHeight for all of them.
struct TabPlace {
    const char* name;
    int x;
    int y;
    int width;
};

// In list index order: 0..3 one to four players, 4 the team list.
constexpr TabPlace kListPlaces[] = {
    {"highscore_1player", 70, 151, 52},  {"highscore_2player", 45, 196, 102},
    {"highscore_3player", 20, 241, 102}, {"highscore_4player", 45, 286, 102},
    {"highscore_teams", 45, 106, 102},
};
constexpr int kTabHeight = 59;
constexpr int kTimeTabWidth = 52;
constexpr int kTimeTabX = 206;
constexpr int kTimeTabY = 30;
// The mode passed to ReadHighscores() for the team list; the other lists pass 0.
constexpr int kTeamMode = 2;

}  // namespace

HighscoreDialog::HighscoreDialog(wxWindow* parent, const wxBitmap& backdrop)
    : ImageDialog(parent, "HighscoreDialog", "dlg_highscore.png", backdrop) {
    AddButton("back", wxPoint(15, 397), wxSize(160, 50), [this] { Finish(wxID_OK); });
    for (int tab = 0; tab < kListTabs; ++tab) {
        const TabPlace& place = kListPlaces[tab];
        // AddButton() adds the picture's origin itself; the buttons built directly further down
        // must add Origin() on their own.
        m_listTabs[static_cast<size_t>(tab)] =
            AddButton(place.name, wxPoint(place.x, place.y), wxSize(place.width, kTabHeight),
                      [this, tab] { SelectList(tab); });
    }
    for (int level = 0; level < kTimeTabs; ++level) {
        // The tabs stand side by side: level 2 starts at 206 + 2 * 52 = 310, and level 3 ends at
        // 414.
        const wxRect rect(Origin() + wxPoint(kTimeTabX + kTimeTabWidth * level, kTimeTabY),
                          wxSize(kTimeTabWidth, kTabHeight));
        // The tabs are drawn over the picture: each carries the piece under it.
        wxBitmap piece(rect.GetSize(), 24);
        {
            // The block closes the DC before the piece is handed on, since a bitmap should not be
            // used elsewhere while it is selected into a DC.
            wxMemoryDC dc(piece);
            DrawBackgroundUnder(dc, rect);
        }
        auto* button = new ButtonWindow(this, rect.GetPosition(), rect.GetSize(),
                                        wxString::Format("highscore_timelimit_%i", level), piece);
        m_timeTabs[static_cast<size_t>(level)] =
            Buttons().Add(button, [this, level] { SelectTimeLimit(level); });
    }
    // A single toggle, not a group: each click turns it over.
    m_networkToggle =
        new ButtonWindow(this, Origin() + wxPoint(592, 61), wxSize(19, 28), "checkbox");

    TextTableStyle style;
    style.fitColumn = 2;
    style.highscores = true;
    m_table = new TextTable(this, Origin() + wxPoint(195, 135), wxSize(530, 300), "HLText", nullptr,
                            style);
    m_table->SetLastColumn(4);
    m_table->SetColumnWidth(0, 30);
    m_table->SetColumnWidth(1, 220);
    m_table->SetColumnWidth(2, 145);
    // Reload() still fills five cells per row; the last two are only kept from view.
    m_table->SetColumnHidden(3, true);
    m_table->SetColumnHidden(4, true);
    // A score text such as 07-09-12-15-18-18 and the marks behind it say little by
    // themselves: the pointer over them tells what they are.
    m_table->SetAreaToolTip(2,
                            "The six colour scores at the end of the match, lowest first.\n"
                            "The lowest score decides the rank and is written in the "
                            "colour it belongs to;\nthe next lowest breaks a tie.");
    m_table->SetAreaToolTip(TextTable::kColourMarksArea,
                            "The six colours in track order.\nThe underlined one was the "
                            "weakest colour;\na colour shown as a token reached the top of "
                            "its track.");
    // Comes last because ShowTabs() needs all the buttons and Reload() needs the table.
    ShowTabs();
    Reload();
}

void HighscoreDialog::SelectList(int tab) {
    if (tab < 0 || tab >= kListTabs) {
        return;
    }
    m_list = tab;
    ShowTabs();
    Reload();
}

void HighscoreDialog::SelectTimeLimit(int level) {
    if (level < 0 || level >= kTimeTabs) {
        return;
    }
    m_level = level;
    ShowTabs();
    Reload();
}

// The list tab is kept: if tab 0 is chosen when the network lists are switched on, it is shown
// disabled and the table stays empty until another tab or the local lists are chosen.
void HighscoreDialog::SetNetwork(bool network) {
    m_network = network;
    ShowTabs();
    Reload();
}

// Runs after mouse events as well, so an unchosen tab is reset only when it is selected or
// disabled; one under the pointer keeps its hover or pressed look. Disabled wins over chosen.
void HighscoreDialog::ShowTabs() {
    const auto show = [](ButtonWindow* button, bool chosen, bool enabled) {
        if (!enabled) {
            button->SetDisabled();
        } else if (chosen) {
            if (button->State() != kStateSelected) {
                button->SetSelected();
            }
        } else if (button->State() == kStateSelected || button->State() == kStateDisabled) {
            button->SetNormal();
        }
    };
    for (int tab = 0; tab < kListTabs; ++tab) {
        show(m_listTabs[static_cast<size_t>(tab)], tab == m_list, tab != 0 || !m_network);
    }
    for (int level = 0; level < kTimeTabs; ++level) {
        show(m_timeTabs[static_cast<size_t>(level)], level == m_level, true);
    }
    if (m_network) {
        m_networkToggle->SetChecked();
    } else {
        m_networkToggle->SetNormal();
    }
}

void HighscoreDialog::Reload() {
    m_table->Clear();
    // There is no network match of one seat: its list stays empty.
    if (m_network && m_list == 0) {
        return;
    }
    const bool team = m_list == kTeamTab;
    // Tab 2 reads the three-player list; tabs 3 and 4 both read four players and differ only in
    // the mode.
    const int players = team ? 4 : m_list + 1;
    const std::vector<HighscoreEntry> entries =
        ReadHighscores(players, team ? kTeamMode : 0, m_network, m_level);
    int rank = 1;
    for (const HighscoreEntry& entry : entries) {
        // The rank is not read from the entry: it is the position in the order that
        // ReadHighscores() returns, from 1.
        const std::array<std::string, 5> cells = HighscoreRowCells(entry, rank++);
        for (int column = 0; column < 5; ++column) {
            m_table->AddCell(column,
                             DrawableText(wxString::FromUTF8(cells[static_cast<size_t>(column)])));
        }
    }
}

void HighscoreDialog::OnButtonMouse(wxMouseEvent& event) {
    Buttons().HandleMouse(event);
    if (event.LeftUp() && !m_networkToggle->IsInputLocked() &&
        m_networkToggle->HitTestAt(event.GetX(), event.GetY())) {
        // SetNetwork() has already brought the tabs in line, so the call below is not needed on
        // this path.
        SetNetwork(!m_network);
        return;
    }
    // A press that left the chosen tab returns it to normal: it shows chosen again.
    ShowTabs();
}

}  // namespace hexalume
