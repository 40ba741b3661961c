#pragma once

#include "dialogs/ImageDialog.h"

namespace hexalume {

// The yes/no (or ok) questions of the program, each with its own picture.
enum class MessageKind {
    Exit,           // "exit": quitting from the main menu
    NewGame,        // "newgame": a new match would replace one that can be continued
    TutorialBreak,  // "tutorialbreak": leaving the game screen during the tutorial
    Delete,         // "delete": deleting a saved game
    Overwrite,      // "overwrite": saving onto an existing saved game
    WrongPassword,  // "wrongpw": the host refused the password (a single "ok")
    // At start-up, before any screen (a single "ok", with the folder and the reason below
    // the text):
    AlreadyRunning,  // "alreadyrunning": another copy of the game uses the player's folder
    NoUserFolder,    // "nouserfolder": the player's folder cannot be made or written
};

// The picture of a kind, in Backgrounds/.
wxString MessagePicture(MessageKind kind);
// The kind's own name ("exit", "newgame", ...).
wxString MessageKindName(MessageKind kind);

// A message dialog: "yes" and "ok" end it with wxID_OK, "no" with wxID_CANCEL.
class MessageDialog : public ImageDialog {
  public:
    // Window names: "MainMenuMessageDialog", "DeleteGameDialog" (from the load/save dialog),
    // "WrongPWDialog" (from the network dialog).
    MessageDialog(wxWindow* parent, MessageKind kind, const wxString& windowName,
                  const wxBitmap& backdrop = wxNullBitmap);

    MessageKind Kind() const { return m_kind; }
    // Lines drawn in the picture's detail box (the start-up notices): a folder, a reason.
    void SetDetail(const wxString& first, const wxString& second);
    wxString Detail() const { return m_detail[0] + "\n" + m_detail[1]; }

  protected:
    void PaintOver(wxDC& dc) override;

  private:
    MessageKind m_kind;
    wxString m_detail[2];
};

// Runs a message dialog modally; true when the answer is yes (or ok). `screen`, when
// given, becomes the backdrop: darkened, or as it is for a screen that stays in view
// (e.g. "tutorialbreak" over the game screen); without it the dialog lies on black.
bool AskMessage(wxWindow* parent, MessageKind kind,
                const wxString& windowName = "MainMenuMessageDialog",
                const ScreenPainter* screen = nullptr, bool darken = true);

// Shows a start-up notice on black, before the program has any window; returns when the
// player has read it ("ok" or Escape).
void ShowStartupNotice(MessageKind kind, const wxString& folder, const wxString& reason);

}  // namespace hexalume
