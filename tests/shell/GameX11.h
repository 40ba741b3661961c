#pragma once

// What the game tests ask of the X server directly, kept apart from the toolkit's headers
// (X11's macros clash with them).

#include <cstdint>
#include <vector>

class wxWindow;

namespace hexalume::gametest {

// Sends a top-level window the request a window manager sends for its close button and
// Alt+F4 (WM_DELETE_WINDOW).
void SendCloseRequest(const wxWindow& topLevel);

// The pointer image the X server shows now, as straight (not premultiplied) RGBA rows.
struct PointerImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};
PointerImage ShownPointer();

// The pixels the X server shows in a rectangle of the screen, as RGB rows.
struct ScreenPiece {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    bool Ok() const { return !rgb.empty(); }
    // Red, green and blue of the pixel at (x, y) of the piece.
    std::uint32_t At(int x, int y) const;
};
ScreenPiece CaptureScreen(int x, int y, int width, int height);

// A window that another program (its own X connection) puts over the whole client area of
// `window` and that selects pointer and key events, as a video sink that shows its picture
// in a window of its own does. Gone with the object.
class ForeignInputWindow {
  public:
    explicit ForeignInputWindow(const wxWindow& window);
    ~ForeignInputWindow();
    ForeignInputWindow(const ForeignInputWindow&) = delete;
    ForeignInputWindow& operator=(const ForeignInputWindow&) = delete;

    bool Ok() const { return m_window != 0; }
    // Button presses that reached this window so far.
    int Presses();

  private:
    void* m_display = nullptr;
    unsigned long m_window = 0;
    int m_presses = 0;
};

// Whether another program could take the pointer now (nobody holds it).
bool PointerFreeForOthers();

}  // namespace hexalume::gametest
