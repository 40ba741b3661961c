#pragma once

class wxWindow;

namespace hexalume::platform {

// Holds the pointer and the keyboard of the display for one window: every
// press, release, motion and key is reported to that window, whichever window
// lies under the pointer. That includes a window another connection made
// inside ours: a video sink that shows its picture in a window of its own
// would otherwise take the clicks and keys meant for us. The grab ends with
// Release(), when the window is unmapped, and with the program.
class InputGrab {
  public:
    InputGrab() = default;
    InputGrab(const InputGrab&) = delete;
    InputGrab& operator=(const InputGrab&) = delete;
    ~InputGrab() { Release(); }

    // Takes the input for the client area of `window`; false while the window
    // is not viewable yet or another program holds the input, so a caller
    // tries again later.
    bool Take(wxWindow& window);
    // True while this program holds the pointer for a Take() of its own.
    bool Held() const;
    void Release();

  private:
    bool m_taken = false;
};

}  // namespace hexalume::platform
