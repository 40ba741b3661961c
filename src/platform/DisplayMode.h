#pragma once

#include <optional>
#include <vector>

namespace hexalume::platform {

// Width and height of a display mode in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;

    bool operator==(const ScreenSize&) const = default;
};

inline constexpr ScreenSize kGameScreenSize{1024, 768};

// The refresh rates tried for the game's screen size, in order: the current
// rate first, then the usual monitor rates from fast to slow. The first one
// the display offers is taken; none offered means the mode stays as it is.
std::optional<short> ChooseRefreshRate(short currentRate, const std::vector<short>& offeredRates);

// Switches the X display to 1024 x 768 for the game and back, through the
// XRandR extension on a connection of its own. Without an X display, without
// the extension or without a 1024 x 768 mode nothing changes. The mode found
// before the first switch is restored by Restore() and, so that a crash of
// the game's logic cannot leave the desktop small, by the destructor.
class DisplayMode {
  public:
    DisplayMode() = default;
    DisplayMode(const DisplayMode&) = delete;
    DisplayMode& operator=(const DisplayMode&) = delete;
    ~DisplayMode();

    // The display's current size, or nullopt when it cannot be read.
    std::optional<ScreenSize> CurrentSize() const;

    // Requests 1024 x 768 unless the display already has that size; true when
    // the display is 1024 x 768 afterwards.
    bool SwitchToGameSize();

    // Puts back the mode the display had before SwitchToGameSize changed it;
    // nothing when it was never changed.
    void Restore();

    bool Changed() const { return m_saved.has_value(); }

  private:
    struct SavedMode {
        int sizeIndex = 0;
        unsigned short rotation = 0;
        short rate = 0;
    };
    std::optional<SavedMode> m_saved;
};

// True when a window manager runs on the X display (one that announces
// itself by the extended window manager hints). Without one, full-screen
// requests go unanswered and a frame must cover the display by itself.
bool WindowManagerRunning();

}  // namespace hexalume::platform
