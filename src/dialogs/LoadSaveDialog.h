#pragma once

#include <string>

#include <wx/timer.h>

#include "dialogs/ImageDialog.h"
#include "dialogs/TextTable.h"

namespace hexalume {

class MenuHost;
class TextField;

// Lists the saved games of "./Saves/" and saves the running match under a typed name,
// loads the chosen one or deletes it. Ends with wxID_OK after a save (once its
// confirmation has been shown) or a load, with wxID_CANCEL on "break" or when the chosen
// file cannot be loaded or written. A refused name is answered with the reason.
class LoadSaveDialog : public ImageDialog, public TextTableOwner, public ScreenPainter {
  public:
    enum class Mode { Save, Load };

    LoadSaveDialog(wxWindow* parent, Mode mode, MenuHost& host,
                   const wxBitmap& backdrop = wxNullBitmap);

    Mode GetMode() const { return m_mode; }
    TextTable* Table() const { return m_table; }
    TextField* Field() const { return m_field; }
    // The line under the name field: why a name is refused, or that the game was saved.
    const wxString& Message() const { return m_message; }
    bool Saved() const { return m_saved; }

    // Lists the folder again and empties the text field.
    void FillTable();

    void OnTableSelection(TextTable& table, int row) override;
    void PaintScreen(wxDC& dc, const wxSize& displaySize) const override;

  protected:
    void PaintOver(wxDC& dc) override;

  private:
    // The checked file name of the text field, "" when it names nothing we may touch.
    std::string ChosenName() const;
    bool Ask(bool overwrite);
    void Save();
    void Load();
    void Delete();
    void SetMessage(const wxString& message);
    wxRect MessageRect() const;

    Mode m_mode;
    MenuHost& m_host;
    TextTable* m_table = nullptr;
    TextField* m_field = nullptr;
    wxString m_message;
    bool m_saved = false;
    wxTimer m_savedTimer;
};

}  // namespace hexalume
