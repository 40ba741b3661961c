#pragma once

#include <array>

#include "dialogs/ImageDialog.h"
#include "dialogs/TextTable.h"

namespace hexalume {

// Shows one highscore table at a time: a tab per list (1 to 4 players, teams), a tab per
// time-limit level and a toggle between the lists of local and of network matches. Every
// change reads the table file again.
class HighscoreDialog : public ImageDialog {
  public:
    static constexpr int kListTabs = 5;
    static constexpr int kTimeTabs = 4;
    // List tab index of the team list (four players in team mode).
    static constexpr int kTeamTab = 4;

    HighscoreDialog(wxWindow* parent, const wxBitmap& backdrop = wxNullBitmap);

    void SelectList(int tab);
    void SelectTimeLimit(int level);
    void SetNetwork(bool network);

    int ListTab() const { return m_list; }
    int TimeLimitLevel() const { return m_level; }
    bool Network() const { return m_network; }
    TextTable* Table() const { return m_table; }
    ButtonWindow* ListButton(int tab) const { return m_listTabs[static_cast<size_t>(tab)]; }
    ButtonWindow* TimeButton(int level) const { return m_timeTabs[static_cast<size_t>(level)]; }
    ButtonWindow* NetworkToggle() const { return m_networkToggle; }

    void OnButtonMouse(wxMouseEvent& event) override;

  private:
    void Reload();
    void ShowTabs();

    std::array<ButtonWindow*, kListTabs> m_listTabs{};
    std::array<ButtonWindow*, kTimeTabs> m_timeTabs{};
    ButtonWindow* m_networkToggle = nullptr;
    TextTable* m_table = nullptr;
    int m_list = 0;
    int m_level = 0;
    bool m_network = false;
};

}  // namespace hexalume
