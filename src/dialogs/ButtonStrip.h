#pragma once

namespace hexalume {

// States of an image button; the numbers are part of the widget protocol.
enum ButtonState : int {
    kStateDisabled = 0,
    kStateNormal = 1,
    kStateHover = 2,
    kStatePressed = 3,  // "checked" for toggles
    kStateSelected = 4,
    kStateCheckedDisabled = 5,
};
inline constexpr int kButtonStateCount = 6;

enum class ButtonKind {
    None,        // unknown strip size: nothing is cut, the button never hits
    Push,        // five frames, or three (normal, pressed, disabled)
    IconToggle,  // 39 wide, two or three frames
    CheckBox,    // 19 x 28 frames: unchecked, checked, disabled, checked-disabled
};

// How a button's image strip is cut, decided by the strip's pixel size alone.
struct StripLayout {
    ButtonKind kind = ButtonKind::None;
    int frameHeight = 0;
    int frames = 0;
    bool silent = false;            // no mouse-over sound
    bool disabledIsFrame2 = false;  // the 62 x 360 strip shows frame 2 when disabled
};

StripLayout LayoutForStrip(int width, int height);

// The strip frame shown in a state, or -1 when the state has no image.
int FrameForState(const StripLayout& layout, int state);

inline bool IsToggle(ButtonKind kind) {
    return kind == ButtonKind::IconToggle || kind == ButtonKind::CheckBox;
}

}  // namespace hexalume
