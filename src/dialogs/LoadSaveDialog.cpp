#include "dialogs/LoadSaveDialog.h"

#include <filesystem>
#include <system_error>

#include "dialogs/MenuHost.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/SaveListing.h"
#include "dialogs/TextField.h"
#include "rules/files/FileNames.h"

namespace hexalume {

namespace {

const wxSize kButtonSize(160, 50);

}  // namespace

LoadSaveDialog::LoadSaveDialog(wxWindow* parent, Mode mode, MenuHost& host,
                               const wxBitmap& backdrop)
    : ImageDialog(parent, "MainMenuLoadSaveDialog",
                  mode == Mode::Save ? "dlg_save.png" : "dlg_load.png", backdrop),
      m_mode(mode),
      m_host(host) {
    AddButton("break", wxPoint(24, 376), kButtonSize, [this] { Finish(wxID_CANCEL); });
    if (mode == Mode::Save) {
        AddButton("save", wxPoint(342, 326), kButtonSize, [this] { Save(); });
    } else {
        AddButton("load", wxPoint(342, 326), kButtonSize, [this] { Load(); });
    }
    AddButton("delete", wxPoint(342, 376), kButtonSize, [this] { Delete(); });

    TextTableStyle style;
    style.scrollButtons = true;
    m_table = new TextTable(this, Origin() + wxPoint(36, 79), wxSize(460, 175), "LoadSaveTable",
                            this, style);
    m_table->SetColumnWidth(0, 460);
    m_field = new TextField(this, Origin() + wxPoint(36, 280), wxSize(460, 20));
    FillTable();
    m_field->SetFocus();
}

void LoadSaveDialog::FillTable() {
    m_table->Clear();
    for (const std::string& name : ListSavedGames(kSavesFolder)) {
        // A name that is no valid text could not be typed back: it would show as a blank row.
        const wxString shown = wxString::FromUTF8(name);
        if (!shown.empty()) {
            m_table->AddCell(0, shown);
        }
    }
    m_field->Clear();
}

void LoadSaveDialog::OnTableSelection(TextTable& table, int row) {
    m_field->ChangeValue(row >= 0 ? table.RowText(row) : wxString());
    RefreshRect(m_field->GetRect(), false);
}

void LoadSaveDialog::PaintScreen(wxDC& dc, const wxSize& displaySize) const {
    DrawBackgroundUnder(dc, wxRect(wxPoint(0, 0), displaySize));
}

std::string LoadSaveDialog::ChosenName() const {
    return SaveFileName(m_field->GetValue().utf8_string());
}

bool LoadSaveDialog::Ask(bool overwrite) {
    return AskMessage(this, overwrite ? MessageKind::Overwrite : MessageKind::Delete,
                      "DeleteGameDialog", this);
}

void LoadSaveDialog::Save() {
    const std::string name = ChosenName();
    if (name.empty()) {
        return;
    }
    const std::string path = SavedGamePath(name);
    std::error_code error;
    if (std::filesystem::exists(path, error) && !Ask(true)) {
        return;
    }
    // A save that wrote nothing must not look like one that did.
    Finish(m_host.SaveMatchTo(path) ? wxID_OK : wxID_CANCEL);
}

void LoadSaveDialog::Load() {
    const std::string name = ChosenName();
    if (name.empty()) {
        return;
    }
    Finish(m_host.LoadMatchFrom(SavedGamePath(name)) ? wxID_OK : wxID_CANCEL);
}

void LoadSaveDialog::Delete() {
    const std::string name = ChosenName();
    if (name.empty() || !Ask(false)) {
        return;
    }
    // Only a saved game goes: a folder of that name stays.
    const std::string path = SavedGamePath(name);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        std::filesystem::remove(path, error);
    }
    FillTable();
}

}  // namespace hexalume
