#pragma once

#include "dialogs/ImageDialog.h"

namespace hexalume {

class TextField;

// Asks for the name of one seat before a match: a text field of at most ten characters,
// filled with the seat's current name and selected, and "ok".
class PlayerNameDialog : public ImageDialog {
  public:
    static constexpr int kMaxNameLength = 10;

    PlayerNameDialog(wxWindow* parent, int seat, const wxString& currentName,
                     const wxBitmap& backdrop = wxNullBitmap);

    int Seat() const { return m_seat; }
    // The text as entered; empty when it holds nothing but blanks.
    wxString EnteredName() const;
    TextField* Field() const { return m_field; }

  private:
    void Confirm();

    int m_seat;
    TextField* m_field = nullptr;
};

}  // namespace hexalume
