/*
 * Reads and changes the mode of the X display's default screen over connections that live for one
 * call. RandrSession opens the connection and its screen configuration, and the DisplayMode
 * methods ask it for sizes and rates or have it apply one. Between calls only m_saved remains:
 * SwitchToGameSize fills it after its first successful change, and Restore empties it, also from
 * the destructor. The window manager check needs no XRandR and opens a plain connection.
 */
#include "platform/DisplayMode.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <array>
#include <memory>

namespace hexalume::platform {

namespace {

// Monitor rates tried after the current one.
constexpr std::array<short, 7> kFallbackRates{85, 80, 75, 70, 65, 60, 55};

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ConfigFreer {
    void operator()(XRRScreenConfiguration* config) const { XRRFreeScreenConfigInfo(config); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;
using ConfigPtr = std::unique_ptr<XRRScreenConfiguration, ConfigFreer>;

// A short-lived connection with the screen configuration of its root window.
struct RandrSession {
    DisplayPtr display;
    Window root = 0;
    ConfigPtr config;

    // False can leave a usable connection behind: display stays set when only the extension or its
    // configuration is missing, and CurrentSize builds its fallback on that.
    bool Open() {
        display.reset(XOpenDisplay(nullptr));
        if (!display) {
            return false;
        }
        int eventBase = 0;
        int errorBase = 0;
        if (!XRRQueryExtension(display.get(), &eventBase, &errorBase)) {
            return false;
        }
        root = DefaultRootWindow(display.get());
        config.reset(XRRGetScreenInfo(display.get(), root));
        return config != nullptr;
    }

    int CurrentIndex(Rotation* rotation) const {
        return XRRConfigCurrentConfiguration(config.get(), rotation);
    }

    std::optional<ScreenSize> SizeAt(int index) const {
        int count = 0;
        XRRScreenSize* sizes = XRRConfigSizes(config.get(), &count);
        if (!sizes || index < 0 || index >= count) {
            return std::nullopt;
        }
        return ScreenSize{sizes[index].width, sizes[index].height};
    }

    int IndexOf(ScreenSize wanted) const {
        int count = 0;
        XRRScreenSize* sizes = XRRConfigSizes(config.get(), &count);
        for (int i = 0; sizes && i < count; ++i) {
            if (sizes[i].width == wanted.width && sizes[i].height == wanted.height) {
                return i;
            }
        }
        return -1;
    }

    std::vector<short> RatesAt(int index) const {
        int count = 0;
        short* rates = XRRConfigRates(config.get(), index, &count);
        return rates ? std::vector<short>(rates, rates + count) : std::vector<short>{};
    }

    bool Apply(int index, Rotation rotation, short rate) {
        const Status status = XRRSetScreenConfigAndRate(display.get(), config.get(), root, index,
                                                        rotation, rate, CurrentTime);
        XSync(display.get(), False);
        return status == RRSetConfigSuccess;
    }
};

}  // namespace

// Offered {60, 75} with a current rate of 144 gives 75, because the order of the fallback list
// decides, not that of the offered rates; with a current rate of 60 it gives 60. Offered {50}
// gives nullopt unless 50 is the current rate.
std::optional<short> ChooseRefreshRate(short currentRate, const std::vector<short>& offeredRates) {
    const auto offered = [&](short rate) {
        return std::find(offeredRates.begin(), offeredRates.end(), rate) != offeredRates.end();
    };
    if (offered(currentRate)) {
        return currentRate;
    }
    for (short rate : kFallbackRates) {
        if (offered(rate)) {
            return rate;
        }
    }
    return std::nullopt;
}

DisplayMode::~DisplayMode() {
    Restore();
}

std::optional<ScreenSize> DisplayMode::CurrentSize() const {
    RandrSession session;
    if (session.Open()) {
        Rotation rotation = 0;
        return session.SizeAt(session.CurrentIndex(&rotation));
    }
    // Without XRandR the core protocol still tells the size of the default screen; a failed
    // connection leaves nothing to ask.
    if (!session.display) {
        return std::nullopt;
    }
    Display* display = session.display.get();
    const int screen = DefaultScreen(display);
    return ScreenSize{DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

bool DisplayMode::SwitchToGameSize() {
    RandrSession session;
    if (!session.Open()) {
        return false;
    }
    Rotation rotation = 0;
    const int current = session.CurrentIndex(&rotation);
    // Nothing is saved on this path: a display that had the game's size from the start is left
    // alone by Restore.
    if (session.SizeAt(current) == kGameScreenSize) {
        return true;
    }
    const int wanted = session.IndexOf(kGameScreenSize);
    if (wanted < 0) {
        return false;
    }
    const short currentRate = XRRConfigCurrentRate(session.config.get());
    const std::optional<short> rate = ChooseRefreshRate(currentRate, session.RatesAt(wanted));
    if (!rate) {
        return false;
    }
    const SavedMode before{current, rotation, currentRate};
    if (!session.Apply(wanted, rotation, *rate)) {
        return false;
    }
    // A second change keeps the first record, so Restore goes back to the mode before the first
    // switch, not to one set in between.
    if (!m_saved) {
        m_saved = before;
    }
    return true;
}

void DisplayMode::Restore() {
    if (!m_saved) {
        return;
    }
    // Cleared before the attempt, so the record is used once: the destructor does nothing after an
    // explicit Restore, even when the mode could not be set.
    const SavedMode saved = *m_saved;
    m_saved.reset();
    RandrSession session;
    if (session.Open()) {
        session.Apply(saved.sizeIndex, saved.rotation, saved.rate);
    }
}

bool WindowManagerRunning() {
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) {
        return false;
    }
    // True asks only for an existing atom: None means no client has used the name on this server,
    // so no window manager announced itself.
    const Atom check = XInternAtom(display.get(), "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display.get(), DefaultRootWindow(display.get()), check, 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &remaining, &data);
    // A missing property also returns Success, but with type None and count 0, so the status alone
    // proves nothing.
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data) {
        XFree(data);
    }
    return found;
}

}  // namespace hexalume::platform
