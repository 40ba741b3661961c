#include "dialogs/TextField.h"

#include <gtk/gtk.h>

namespace hexalume {

const wxColour TextField::kTextColour(163, 156, 156);
const wxColour TextField::kReadOnlyColour(120, 120, 120);
const wxColour TextField::kCutColour(240, 110, 90);

TextField::TextField(wxWindow* parent, const wxPoint& position, const wxSize& size,
                     const wxString& value, const wxString& windowName, long extraStyle)
    : wxTextCtrl(parent, wxID_ANY, value, position, size, wxBORDER_NONE | extraStyle,
                 wxDefaultValidator, windowName),
      m_colour(kTextColour) {
    SetFont(wxFont(13, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    ApplyStyle();
    Bind(wxEVT_TEXT, &TextField::OnText, this);
    Bind(wxEVT_LEFT_DOWN, &TextField::OnLeftDown, this);
    // A character refused at the length limit would otherwise vanish without a trace.
    Bind(wxEVT_TEXT_MAXLEN, &TextField::OnMaxLength, this);
    m_cutTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        m_cutShown = false;
        ApplyStyle();
    });
}

void TextField::SetLook(const wxFont& font, const wxColour& colour) {
    SetFont(font);
    m_colour = colour;
    ApplyStyle();
}

void TextField::SetReadOnly(bool readOnly) {
    SetEditable(!readOnly);
    ApplyStyle();
}

// The GTK entry draws its own box; a style provider of our own removes it and colours
// text and caret, leaving caret and selection working.
void TextField::ApplyStyle() {
    const wxColour colour = !IsEditable() ? kReadOnlyColour : m_cutShown ? kCutColour : m_colour;
    m_shownColour = colour;
    SetForegroundColour(colour);
    auto* widget = static_cast<GtkWidget*>(GetHandle());
    if (widget == nullptr) {
        return;
    }
    const wxString rgb =
        wxString::Format("rgb(%d,%d,%d)", colour.Red(), colour.Green(), colour.Blue());
    const wxString css =
        "entry, entry text { background: transparent; background-color: "
        "transparent; background-image: none; border: none; box-shadow: none; "
        "outline: none; min-height: 0; padding: 0 4px; color: " +
        rgb + "; caret-color: " + rgb + "; }";
    static GQuark providerKey = g_quark_from_static_string("hexalume-text-field-css");
    auto* provider =
        static_cast<GtkCssProvider*>(g_object_get_qdata(G_OBJECT(widget), providerKey));
    if (provider == nullptr) {
        provider = gtk_css_provider_new();
        gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                       GTK_STYLE_PROVIDER(provider),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
        g_object_set_qdata_full(G_OBJECT(widget), providerKey, provider, g_object_unref);
    }
    const wxScopedCharBuffer utf8 = css.utf8_str();
    gtk_css_provider_load_from_data(provider, utf8.data(), -1, nullptr);
}

void TextField::OnText(wxCommandEvent& event) {
    // The field has no box of its own: the parent repaints the picture under it.
    if (wxWindow* parent = GetParent()) {
        parent->RefreshRect(GetRect(), false);
    }
    ApplyStyle();
    if (m_changeListener) {
        m_changeListener();
    }
    event.Skip();
}

void TextField::OnMaxLength(wxCommandEvent& event) {
    m_cutShown = true;
    ApplyStyle();
    m_cutTimer.StartOnce(kCutShownMs);
    event.Skip();
}

void TextField::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    if (IsEditable() && !IsEmpty()) {
        // After the toolkit has placed the caret, or it would undo the selection.
        CallAfter([this] { SelectAll(); });
    }
}

}  // namespace hexalume
