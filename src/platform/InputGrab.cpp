#include "platform/InputGrab.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace hexalume::platform {

namespace {

GdkSeat* DefaultSeat() {
    GdkDisplay* display = gdk_display_get_default();
    return display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
}

}  // namespace

bool InputGrab::Take(wxWindow& window) {
    GdkSeat* seat = DefaultSeat();
    // The client area's own window: the toolkit turns what arrives there into
    // the wx window's mouse and key events.
    GtkWidget* area = window.m_wxwindow != nullptr ? window.m_wxwindow : window.m_widget;
    GdkWindow* target = area != nullptr ? gtk_widget_get_window(area) : nullptr;
    if (seat == nullptr || target == nullptr || !gdk_window_is_viewable(target)) {
        return false;
    }
    // Without owner events everything is reported to the target, also what
    // happens over its child windows.
    m_taken = gdk_seat_grab(seat, target, GDK_SEAT_CAPABILITY_ALL, FALSE, nullptr, nullptr, nullptr,
                            nullptr) == GDK_GRAB_SUCCESS;
    return m_taken;
}

bool InputGrab::Held() const {
    GdkSeat* seat = DefaultSeat();
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    return m_taken && pointer != nullptr &&
           gdk_display_device_is_grabbed(gdk_seat_get_display(seat), pointer);
}

void InputGrab::Release() {
    if (!m_taken) {
        return;
    }
    m_taken = false;
    if (GdkSeat* seat = DefaultSeat()) {
        gdk_seat_ungrab(seat);
    }
}

}  // namespace hexalume::platform
