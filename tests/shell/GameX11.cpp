/*
 * Talks to the X server through Xlib and XFixes on behalf of the GUI tests: it sends a close
 * request, reads back the pointer image and screen pixels, and plays the part of a second X
 * client. The close request and the two readers use GDK's connection, and the readers return an
 * empty result if there is no display or X hands back no image. The foreign window and the pointer
 * probe open connections of their own, because the server tells programs apart by connection.
 */
#include "GameX11.h"

#include <algorithm>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/window.h>

namespace hexalume::gametest {

void SendCloseRequest(const wxWindow& topLevel) {
    // A GTK widget has no GdkWindow before it is realized; in that case nothing is sent.
    GdkWindow* window = gtk_widget_get_window(static_cast<GtkWidget*>(topLevel.GetHandle()));
    if (window == nullptr) {
        return;
    }
    Display* display = GDK_WINDOW_XDISPLAY(window);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = GDK_WINDOW_XID(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 means the data is a row of 32-bit items, which Xlib keeps in longs: the first
    // names the protocol, the second is the time stamp.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events that client selected.
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    // Xlib buffers requests, so without the flush the event could stay on this side while the test
    // waits for its effect.
    XFlush(display);
}

PointerImage ShownPointer() {
    PointerImage shown;
    Display* display = gdk_x11_get_default_xdisplay();
    XFixesCursorImage* image = display != nullptr ? XFixesGetCursorImage(display) : nullptr;
    if (image == nullptr) {
        return shown;
    }
    shown.width = image->width;
    shown.height = image->height;
    const std::size_t count = static_cast<std::size_t>(image->width) * image->height;
    shown.rgba.reserve(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        // Premultiplied ARGB, one pixel in each (long) element.
        const auto argb = static_cast<std::uint32_t>(image->pixels[i]);
        const std::uint32_t alpha = argb >> 24;
        // The shifts pick red, green and blue in that order; alpha follows after the loop, which
        // makes the bytes RGBA.
        for (const int shift : {16, 8, 0}) {
            const std::uint32_t channel = (argb >> shift) & 0xff;
            // Division by alpha undoes the premultiplication: alpha 128 with channel 64 gives 64 *
            // 255 / 128 = 127. Alpha 0 would divide by zero, so it gives 0, and the minimum keeps
            // a channel larger than its alpha within a byte.
            shown.rgba.push_back(
                static_cast<std::uint8_t>(alpha == 0 ? 0 : std::min(255u, channel * 255 / alpha)));
        }
        shown.rgba.push_back(static_cast<std::uint8_t>(alpha));
    }
    XFree(image);
    return shown;
}

// The caller keeps x and y inside the piece, as nothing is checked here. Rows follow each other
// without padding: in a piece 10 wide, (2, 1) starts at byte (10 + 2) * 3 = 36. The result is
// packed as 0xRRGGBB.
std::uint32_t ScreenPiece::At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           3;
    return (static_cast<std::uint32_t>(rgb[at]) << 16) |
           (static_cast<std::uint32_t>(rgb[at + 1]) << 8) | rgb[at + 2];
}

ScreenPiece CaptureScreen(int x, int y, int width, int height) {
    ScreenPiece piece;
    Display* display = gdk_x11_get_default_xdisplay();
    if (display == nullptr) {
        return piece;
    }
    // The coordinates are those of the root window, and the rectangle has to lie wholly inside it,
    // or X raises a BadMatch error.
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return piece;
    }
    // The size is set only once there is an image, so a failed capture keeps 0 by 0 and no bytes.
    piece.width = width;
    piece.height = height;
    piece.rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            // The shifts fit a visual with red in bits 16 to 23, green in 8 to 15 and blue in 0 to
            // 7: pixel 0x203040 gives 0x20, 0x30, 0x40.
            piece.rgb.push_back(static_cast<std::uint8_t>((pixel & image->red_mask) >> 16));
            piece.rgb.push_back(static_cast<std::uint8_t>((pixel & image->green_mask) >> 8));
            piece.rgb.push_back(static_cast<std::uint8_t>(pixel & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return piece;
}

ForeignInputWindow::ForeignInputWindow(const wxWindow& window) {
    // In wxGTK m_wxwindow is the inner widget of the client area; native controls lack it and have
    // only m_widget.
    GtkWidget* area = window.m_wxwindow != nullptr ? window.m_wxwindow : window.m_widget;
    GdkWindow* target = area != nullptr ? gtk_widget_get_window(area) : nullptr;
    Display* display = target != nullptr ? XOpenDisplay(nullptr) : nullptr;
    if (display == nullptr) {
        return;
    }
    m_display = display;
    const Window parent = GDK_WINDOW_XID(target);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, parent, &attributes);
    // The child takes the parent's size as it is now; a later resize of the parent is not
    // followed.
    const Window child =
        XCreateSimpleWindow(display, parent, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), 0, 0, 0x203040);
    // An event type selected here stops at this window, where it would otherwise propagate to the
    // parent below the pointer.
    XSelectInput(display, child,
                 ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                     KeyReleaseMask | ExposureMask);
    XMapRaised(display, child);
    // Waits until the server has handled the requests, so the window is in place before the test
    // clicks.
    XSync(display, False);
    m_window = child;
}

ForeignInputWindow::~ForeignInputWindow() {
    auto* display = static_cast<Display*>(m_display);
    if (display == nullptr) {
        return;
    }
    if (m_window != 0) {
        XDestroyWindow(display, m_window);
    }
    XCloseDisplay(display);
}

int ForeignInputWindow::Presses() {
    auto* display = static_cast<Display*>(m_display);
    // XNextEvent blocks on an empty queue, hence the XPending check. Events read are gone from the
    // queue, so the total lives in m_presses: two presses give 2, one more before the next call
    // gives 3.
    while (display != nullptr && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        m_presses += event.type == ButtonPress ? 1 : 0;
    }
    return m_presses;
}

bool PointerFreeForOthers() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    // A grab held by another client makes this one fail, while a client can always replace its own
    // grab; that is why the probe needs a separate connection. A successful grab is given back at
    // once.
    const int status = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (status == GrabSuccess) {
        XUngrabPointer(display, CurrentTime);
    }
    XCloseDisplay(display);
    return status == GrabSuccess;
}

}  // namespace hexalume::gametest
