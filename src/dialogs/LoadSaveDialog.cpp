/*
 * Saves, loads and deletes matches by name. Choosing a row of the table copies its text into the
 * name field, and the three actions read only the field, passing its text through SaveFileName(),
 * where an empty result means the name is refused. A successful save sets m_saved, which blocks
 * further saves and deletions, keeps the confirmation on show and leaves it to a timer to end the
 * dialog.
 */
#include "dialogs/LoadSaveDialog.h"

#include <filesystem>
#include <system_error>

#include <wx/dc.h>

#include "dialogs/MenuHost.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/SaveListing.h"
#include "dialogs/TextField.h"
#include "rules/files/FileNames.h"

namespace hexalume {

namespace {

const wxSize kButtonSize(160, 50);
// The message line between the name field and the buttons' hint.
const wxPoint kMessageOffset(36, 305);
const wxSize kMessageSize(300, 22);
constexpr int kMessagePoints = 11;
const wxColour kRefusalColour(240, 128, 108);
const wxColour kSavedColour(140, 220, 140);
// How long the confirmation of a save stays before the dialog closes.
constexpr int kSavedShownMs = 1200;

}  // namespace

LoadSaveDialog::LoadSaveDialog(wxWindow* parent, Mode mode, MenuHost& host,
                               const wxBitmap& backdrop)
    : ImageDialog(parent, "MainMenuLoadSaveDialog",
                  mode == Mode::Save ? "dlg_save.png" : "dlg_load.png", backdrop),
      m_mode(mode),
      m_host(host) {
    // During the confirmation the game is already written, so leaving early still counts as ok.
    AddButton("break", wxPoint(24, 376), kButtonSize,
              [this] { Finish(m_saved ? wxID_OK : wxID_CANCEL); });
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
    // What the player types next deserves a fresh answer.
    m_field->SetChangeListener([this] {
        // Once saved, the confirmation stays whatever happens in the field.
        if (!m_saved) {
            SetMessage(wxString());
        }
    });
    m_savedTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Finish(wxID_OK); });
    // Fills the table and empties the field, so both must exist by now.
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
    // A negative row means that nothing is selected, which empties the field.
    m_field->ChangeValue(row >= 0 ? table.RowText(row) : wxString());
    RefreshRect(m_field->GetRect(), false);
}

void LoadSaveDialog::PaintScreen(wxDC& dc, const wxSize& displaySize) const {
    // The dialog is as large as the display, so its own background from (0, 0) is the screen that
    // a question from Ask() lies on.
    DrawBackgroundUnder(dc, wxRect(wxPoint(0, 0), displaySize));
}

void LoadSaveDialog::PaintOver(wxDC& dc) {
    if (m_message.empty()) {
        return;
    }
    dc.SetFont(wxFont(wxFontInfo(kMessagePoints).Bold()));
    dc.SetTextForeground(m_saved ? kSavedColour : kRefusalColour);
    const wxRect rect = MessageRect();
    // Centred in the line's height: a text 16 pixels high in the 22 of the line starts 3 below its
    // top.
    const int y = rect.y + (rect.height - dc.GetTextExtent(m_message).y) / 2;
    dc.DrawText(m_message, rect.x, y);
}

wxRect LoadSaveDialog::MessageRect() const {
    return wxRect(Origin() + kMessageOffset, kMessageSize);
}

void LoadSaveDialog::SetMessage(const wxString& message) {
    // The field's listener clears the message at each change, mostly when it is empty already;
    // that costs no repaint.
    if (message == m_message) {
        return;
    }
    m_message = message;
    RefreshRect(MessageRect(), false);
}

std::string LoadSaveDialog::ChosenName() const {
    return SaveFileName(m_field->GetValue().utf8_string());
}

bool LoadSaveDialog::Ask(bool overwrite) {
    return AskMessage(this, overwrite ? MessageKind::Overwrite : MessageKind::Delete,
                      "DeleteGameDialog", this);
}

void LoadSaveDialog::Save() {
    // A second click while the confirmation shows would write the game again and start the timer
    // afresh.
    if (m_saved) {
        return;
    }
    const std::string typed = m_field->GetValue().utf8_string();
    const std::string name = SaveFileName(typed);
    if (name.empty()) {
        SetMessage(wxString::FromUTF8(SaveNameRefusal(typed)));
        return;
    }
    const std::string path = SavedGamePath(name);
    std::error_code error;
    // Only a name already in use brings up the question. A "no" returns to the open dialog with
    // the typed name still in the field.
    if (std::filesystem::exists(path, error) && !Ask(true)) {
        return;
    }
    // A save that wrote nothing must not look like one that did.
    if (!m_host.SaveMatchTo(path)) {
        Finish(wxID_CANCEL);
        return;
    }
    // The player sees the game saved, under the name the list now shows, before it closes.
    m_saved = true;
    // FillTable() empties the field, so the name is put back after it. m_saved is set before both,
    // which keeps the field's listener from clearing the message.
    FillTable();
    m_field->ChangeValue(wxString::FromUTF8(name));
    SetMessage(wxString::FromUTF8("Game saved as \u201c" + name + "\u201d"));
    m_savedTimer.StartOnce(kSavedShownMs);
}

void LoadSaveDialog::Load() {
    const std::string typed = m_field->GetValue().utf8_string();
    const std::string name = SaveFileName(typed);
    if (name.empty()) {
        // An empty field gets a hint instead of a refusal, as the player has not typed anything
        // wrong.
        SetMessage(typed.empty() ? wxString("Pick a saved game first.")
                                 : wxString::FromUTF8(SaveNameRefusal(typed)));
        return;
    }
    // The host loads before the dialog ends, so a caller that sees wxID_OK finds the match in
    // place.
    Finish(m_host.LoadMatchFrom(SavedGamePath(name)) ? wxID_OK : wxID_CANCEL);
}

void LoadSaveDialog::Delete() {
    if (m_saved) {
        return;
    }
    const std::string name = ChosenName();
    // An empty or refused name ends here without a question, because the second test is then not
    // evaluated.
    if (name.empty() || !Ask(false)) {
        return;
    }
    // Only a saved game goes: a folder of that name stays.
    const std::string path = SavedGamePath(name);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        std::filesystem::remove(path, error);
    }
    // Read again whatever the outcome: a file that could not be removed keeps its row.
    FillTable();
}

}  // namespace hexalume
