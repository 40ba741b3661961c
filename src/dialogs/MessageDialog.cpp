/*
 * Shows small picture dialogs that ask a yes/no question or give a notice. A table maps each kind
 * to its name and picture, and the constructor chooses the buttons by kind. Callers go through
 * AskMessage, which turns the modal result into a bool, or ShowStartupNotice, which fills in two
 * lines of detail that PaintOver draws over the picture.
 */
#include "dialogs/MessageDialog.h"

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/display.h>

namespace hexalume {

namespace {

struct KindRow {
    MessageKind kind;
    const char* name;
    const char* picture;
};

// A new kind needs a row here, and gets "yes" and "no" unless the constructor treats it otherwise.
constexpr KindRow kKinds[] = {
    {MessageKind::Exit, "exit", "dlg_exit.png"},
    {MessageKind::NewGame, "newgame", "dlg_breakoldgame.png"},
    {MessageKind::TutorialBreak, "tutorialbreak", "dlg_tutorialbreak.png"},
    {MessageKind::Delete, "delete", "dlg_delete.png"},
    {MessageKind::Overwrite, "overwrite", "dlg_overwrite.png"},
    {MessageKind::WrongPassword, "wrongpw", "dlg_wrongpassword.png"},
    {MessageKind::AlreadyRunning, "alreadyrunning", "dlg_alreadyrunning.png"},
    {MessageKind::NoUserFolder, "nouserfolder", "dlg_nouserfolder.png"},
};

const KindRow& RowOf(MessageKind kind) {
    for (const KindRow& row : kKinds) {
        if (row.kind == kind) {
            return row;
        }
    }
    // A kind without a row borrows the first one, so the exit question has to stay on top for this
    // fallback to hold.
    return kKinds[0];
}

const wxSize kButtonSize(160, 50);
// The start-up notices: the box for the folder and the reason, and the "ok" button.
const wxRect kDetailBox(24, 118, 372, 44);
// Centred under the detail box: the button spans x 130 to 290 and the box 24 to 396, both with
// their middle at 210.
const wxPoint kNoticeOk(130, 176);
constexpr int kDetailPoints = 10;
const wxColour kDetailColour(236, 226, 200);

// Decides both the button layout and whether the detail lines are painted, so the two cannot
// disagree.
bool IsNotice(MessageKind kind) {
    return kind == MessageKind::AlreadyRunning || kind == MessageKind::NoUserFolder;
}

}  // namespace

wxString MessagePicture(MessageKind kind) {
    return RowOf(kind).picture;
}

wxString MessageKindName(MessageKind kind) {
    return RowOf(kind).name;
}

MessageDialog::MessageDialog(wxWindow* parent, MessageKind kind, const wxString& windowName,
                             const wxBitmap& backdrop)
    : ImageDialog(parent, windowName, MessagePicture(kind), backdrop), m_kind(kind) {
    if (kind == MessageKind::WrongPassword) {
        AddButton("ok", wxPoint(105, 115), kButtonSize, [this] { Finish(wxID_OK); });
    } else if (IsNotice(kind)) {
        AddButton("ok", kNoticeOk, kButtonSize, [this] { Finish(wxID_OK); });
    } else {
        // "yes" shares wxID_OK with the single "ok" button, so AskMessage needs one comparison for
        // all kinds.
        AddButton("yes", wxPoint(10, 30), kButtonSize, [this] { Finish(wxID_OK); });
        AddButton("no", wxPoint(200, 30), kButtonSize, [this] { Finish(wxID_CANCEL); });
    }
}

// The repaint request lets the text change while the dialog is open. Kinds that are not notices
// store the lines but never draw them.
void MessageDialog::SetDetail(const wxString& first, const wxString& second) {
    m_detail[0] = first;
    m_detail[1] = second;
    Refresh(false);
}

void MessageDialog::PaintOver(wxDC& dc) {
    if (!IsNotice(m_kind)) {
        return;
    }
    const wxRect box(Origin() + kDetailBox.GetPosition(), kDetailBox.GetSize());
    // The font must be set before the text is shortened and measured, since both use the font of
    // `dc`.
    dc.SetFont(wxFont(wxFontInfo(kDetailPoints)));
    dc.SetTextForeground(kDetailColour);
    // Two lines of 22 pixels share the box height of 44. Text is cut to 372 - 12 = 360 pixels,
    // which leaves at least 6 on either side once centred.
    const int lineHeight = box.height / 2;
    for (int line = 0; line < 2; ++line) {
        // A long folder keeps its beginning and its end.
        const wxString text =
            wxControl::Ellipsize(m_detail[line], dc, wxELLIPSIZE_MIDDLE, box.width - 12);
        const wxSize extent = dc.GetTextExtent(text);
        dc.DrawText(text, box.x + (box.width - extent.x) / 2,
                    box.y + line * lineHeight + (lineHeight - extent.y) / 2);
    }
}

void ShowStartupNotice(MessageKind kind, const wxString& folder, const wxString& reason) {
    MessageDialog dialog(nullptr, kind, "StartupNoticeDialog");
    // The program has no other window yet: the desktop lists this one by the game's name.
    dialog.SetTitle("Hexalume");
    // Has to come before ShowModal, which returns only after the dialog is closed. The result is
    // ignored because a notice offers no choice.
    dialog.SetDetail(folder, reason);
    dialog.ShowModal();
}

// True only for wxID_OK; any other way of closing counts as a no. Without a `screen` the dialog
// gets an empty backdrop, and `darken` has no effect.
bool AskMessage(wxWindow* parent, MessageKind kind, const wxString& windowName,
                const ScreenPainter* screen, bool darken) {
    wxBitmap backdrop;
    if (screen != nullptr) {
        backdrop = MakeBackdrop(*screen, wxGetDisplaySize(), darken);
    }
    MessageDialog dialog(parent, kind, windowName, backdrop);
    return dialog.ShowModal() == wxID_OK;
}

}  // namespace hexalume
