#include "dialogs/ExchangeDialog.h"

namespace hexalume {

namespace {

const wxSize kButtonSize(170, 50);
const wxPoint kRefillAt(13, 170);
const wxPoint kExchangeAt(203, 170);

}  // namespace

ExchangeDialog::ExchangeDialog(wxWindow* parent, const wxBitmap& backdrop)
    : ImageDialog(parent, "ExchangeDialog", kPicture, backdrop) {
    AddButton("refill", kRefillAt, kButtonSize, [this] { Finish(wxID_OK); });
    AddButton("exchange", kExchangeAt, kButtonSize, [this] { Finish(wxID_CANCEL); });
    // Backing out of the question must not throw the rack away.
    SetEscapeResult(wxID_OK);
}

}  // namespace hexalume
