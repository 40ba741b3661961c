#include "dialogs/MessageDialog.h"

#include <wx/display.h>

namespace hexalume {

namespace {

struct KindRow {
    MessageKind kind;
    const char* name;
    const char* picture;
};

constexpr KindRow kKinds[] = {
    {MessageKind::Exit, "exit", "dlg_exit.png"},
    {MessageKind::NewGame, "newgame", "dlg_breakoldgame.png"},
    {MessageKind::TutorialBreak, "tutorialbreak", "dlg_tutorialbreak.png"},
    {MessageKind::Delete, "delete", "dlg_delete.png"},
    {MessageKind::Overwrite, "overwrite", "dlg_overwrite.png"},
    {MessageKind::WrongPassword, "wrongpw", "dlg_wrongpassword.png"},
};

const KindRow& RowOf(MessageKind kind) {
    for (const KindRow& row : kKinds) {
        if (row.kind == kind) {
            return row;
        }
    }
    return kKinds[0];
}

const wxSize kButtonSize(160, 50);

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
    } else {
        AddButton("yes", wxPoint(10, 30), kButtonSize, [this] { Finish(wxID_OK); });
        AddButton("no", wxPoint(200, 30), kButtonSize, [this] { Finish(wxID_CANCEL); });
    }
}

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
