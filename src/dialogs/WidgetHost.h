#pragma once

namespace hexalume {

// What every image-skinned widget needs from the running program: the mouse-over sound
// and the animated pointer. The application installs one host; without one (tests,
// start-up) widgets stay silent and leave the pointer alone.
class WidgetHost {
  public:
    virtual ~WidgetHost() = default;

    // Plays the effect of sound code 0..11 (MouseOver = 5 for buttons).
    virtual void PlayEffect(int soundCode) = 0;
    // Shows the pressed pointer while the left button is down, else the normal one.
    virtual void SetPointer(bool pressed) = 0;
};

// Sound code of the mouse-over effect, the only one a button asks for.
inline constexpr int kMouseOverSound = 5;

// Installs the process-wide host (nullptr removes it); the caller keeps ownership.
void SetWidgetHost(WidgetHost* host);
WidgetHost* GetWidgetHost();

}  // namespace hexalume
