#pragma once

#include <string>

#include "dialogs/ImageDialog.h"
#include "dialogs/TextTable.h"

namespace hexalume {

class MenuHost;
class TextField;

// Lists the saved games of "./Saves/" and saves the running match under a typed name,
// loads the chosen one or deletes it. Ends with wxID_OK after a save or a load, with
// wxID_CANCEL on "break" or when the chosen file cannot be loaded.
class LoadSaveDialog : public ImageDialog, public TextTableOwner, public ScreenPainter {
  public:
    enum class Mode { Save, Load };

    LoadSaveDialog(wxWindow* parent, Mode mode, MenuHost& host,
                   const wxBitmap& backdrop = wxNullBitmap);

    Mode GetMode() const { return m_mode; }
    TextTable* Table() const { return m_table; }
    TextField* Field() const { return m_field; }

    // Lists the folder again and empties the text field.
    void FillTable();

    void OnTableSelection(TextTable& table, int row) override;
    void PaintScreen(wxDC& dc, const wxSize& displaySize) const override;

  private:
    // The checked file name of the text field, "" when it names nothing we may touch.
    std::string ChosenName() const;
    bool Ask(bool overwrite);
    void Save();
    void Load();
    void Delete();

    Mode m_mode;
    MenuHost& m_host;
    TextTable* m_table = nullptr;
    TextField* m_field = nullptr;
};

}  // namespace hexalume
