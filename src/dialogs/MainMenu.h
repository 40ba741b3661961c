#pragma once

#include <vector>

#include <wx/window.h>

#include "dialogs/ButtonSet.h"
#include "dialogs/ImageDialog.h"
#include "dialogs/ImageProvider.h"
#include "dialogs/MessageDialog.h"

namespace hexalume {

class MenuHost;

// The hub screen after the intro: eleven hexagonal buttons over the menu background that
// start, continue, save and load matches, open the dialogs and quit. Kept for the whole
// run as a sibling of the game screen.
class MainMenu : public wxWindow,
                 public ButtonOwner,
                 public PaintedBackground,
                 public ScreenPainter {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    MainMenu(wxWindow* parent, MenuHost& host, const wxPoint& position = wxPoint(0, 0));

    // Every picture the menu reads when it is made, to be decoded ahead (Prefetch).
    static std::vector<ImageName> Pictures();

    // Runs the message dialog of that kind over the menu; true for yes (or ok).
    bool Ask(MessageKind kind);
    // The quit sequence, with or without the "exit" question.
    void Quit(bool confirm);
    // The player name dialog of a seat; true when it ended with "ok".
    bool ShowPlayerNameDialog(int seat);
    void ShowCredits();
    // The game setup dialog. When "ok2" gives the match other seats, a match that could go
    // on is given up only after the "newgame" question, and then cannot be resumed.
    bool ShowPlayerDialog();
    void ShowSettings();
    // The load/save dialog in either mode; true when it saved or loaded. A load enables
    // "mainmenu_continue" and "mainmenu_savegame" and continues the loaded match.
    bool ShowLoadSaveDialog(bool save);
    void ShowHighscores();

    // "mainmenu_continue" and "mainmenu_savegame" together: a match can be resumed.
    void SetResumeEnabled(bool enabled);
    // "mainmenu_savegame" alone, e.g. after a finished match.
    void DisableSaveGame();
    // Follows network play at this machine: while a network match is played here,
    // "mainmenu_continue" leads back to it and nothing that would replace the match at
    // this machine alone (new game, load, tutorial, game setup) takes a click; once the
    // network game has ended, its match cannot be resumed here.
    void UpdateForNetworkGame();

    ButtonWindow* Button(const wxString& buttonName) const { return m_buttons.Find(buttonName); }

    void OnButtonMouse(wxMouseEvent& event) override;
    void DrawBackgroundUnder(wxDC& dc, const wxRect& rect) const override;
    void PaintScreen(wxDC& dc, const wxSize& displaySize) const override;

  private:
    void LoadBackground();
    void CreateButtons();
    void HandleMouse(wxMouseEvent& event);
    wxBitmap DarkBackdrop() const;

    void Continue();
    void NewGame();
    void StartTutorial();

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);

    MenuHost& m_host;
    wxBitmap m_background;  // the menu picture with the ornaments drawn in
    ButtonSet m_buttons;
    bool m_networkGame = false;
};

}  // namespace hexalume
