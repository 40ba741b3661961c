#include "dialogs/PlayerNameDialog.h"

#include "dialogs/TextField.h"

namespace hexalume {

PlayerNameDialog::PlayerNameDialog(wxWindow* parent, int seat, const wxString& currentName,
                                   const wxBitmap& backdrop)
    : ImageDialog(parent, "PlayerNameDialog", wxString::Format("dlg_askplayername%i.png", seat + 1),
                  backdrop),
      m_seat(seat) {
    AddButton("ok", wxPoint(70, 140), wxSize(160, 50), [this] { Confirm(); });
    m_field =
        new TextField(this, Origin() + wxPoint(68, 92), wxSize(195, 20),
                      currentName.Left(kMaxNameLength), "PlayerNameField", wxTE_PROCESS_ENTER);
    m_field->SetLook(wxFont(14, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT),
                     TextField::kTextColour);
    m_field->SetMaxLength(kMaxNameLength);
    // Return in the field answers like "ok": what a player types a name for.
    m_field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Confirm(); });
    m_field->SetFocus();
    m_field->SelectAll();
}

wxString PlayerNameDialog::EnteredName() const {
    const wxString name = m_field->GetValue();
    // A name of blanks only would look like no name on every panel.
    wxString probe = name;
    return probe.Trim(true).empty() ? wxString() : name;
}

void PlayerNameDialog::Confirm() {
    Finish(wxID_OK);
}

}  // namespace hexalume
