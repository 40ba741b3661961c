/*
 * Decides how a button's image strip is cut and which piece each state shows. LayoutForStrip looks
 * the strip's size up in a table, and FrameForState then maps a state to a frame of that layout.
 * Neither keeps any state, and an unknown size or a state without an image comes back as a value
 * the caller must check.
 */
#include "dialogs/ButtonStrip.h"

namespace hexalume {

StripLayout LayoutForStrip(int width, int height) {
    struct Row {
        int width;  // 0 = any width
        int height;
        StripLayout layout;
    };
    // In each row frame height times frame count equals the strip height, as in 118 * 5 = 590;
    // otherwise the cut would miss pixels or run past the image.
    static constexpr Row kRows[] = {
        {136, 590, {ButtonKind::Push, 118, 5, false, false}},
        {160, 250, {ButtonKind::Push, 50, 5, false, false}},
        {170, 250, {ButtonKind::Push, 50, 5, false, false}},
        {39, 90, {ButtonKind::IconToggle, 45, 2, false, false}},
        {39, 135, {ButtonKind::IconToggle, 45, 3, false, false}},
        {19, 112, {ButtonKind::CheckBox, 28, 4, false, false}},
        {62, 360, {ButtonKind::Push, 72, 5, false, true}},
        {18, 54, {ButtonKind::Push, 18, 3, false, false}},
        {15, 75, {ButtonKind::Push, 15, 5, true, false}},
        {96, 200, {ButtonKind::Push, 40, 5, false, false}},
        {110, 330, {ButtonKind::Push, 66, 5, false, false}},
        {100, 435, {ButtonKind::Push, 87, 5, false, false}},
        {0, 295, {ButtonKind::Push, 59, 5, false, false}},
    };
    // The last row accepts any width, so a width of zero or less has to be refused before the
    // search.
    if (width <= 0) {
        return {};
    }
    for (const Row& row : kRows) {
        if ((row.width == 0 || row.width == width) && row.height == height) {
            return row.layout;
        }
    }
    return {};
}

int FrameForState(const StripLayout& layout, int state) {
    switch (layout.kind) {
        case ButtonKind::None:
            return -1;
        case ButtonKind::Push:
            if (layout.frames == 3) {
                // Only normal, pressed and disabled frames exist; hover and selected keep
                // the normal look instead of making the button vanish.
                static constexpr int kThree[kButtonStateCount] = {2, 0, 0, 1, 0, -1};
                return state >= 0 && state < kButtonStateCount ? kThree[state] : -1;
            } else {
                // Indexed by state: disabled uses the last frame, 4, and pressed comes before
                // selected in the strip although its state number is lower.
                static constexpr int kFive[kButtonStateCount] = {4, 0, 1, 3, 2, -1};
                if (state == kStateDisabled && layout.disabledIsFrame2) {
                    return 2;
                }
                return state >= 0 && state < kButtonStateCount ? kFive[state] : -1;
            }
        case ButtonKind::IconToggle: {
            static constexpr int kIcon[kButtonStateCount] = {2, 0, -1, 1, -1, 1};
            // A two-frame strip has no frame 2, so its disabled look is the normal one.
            if (state == kStateDisabled && layout.frames == 2) {
                return 0;
            }
            return state >= 0 && state < kButtonStateCount ? kIcon[state] : -1;
        }
        case ButtonKind::CheckBox: {
            static constexpr int kCheck[kButtonStateCount] = {2, 0, -1, 1, -1, 3};
            return state >= 0 && state < kButtonStateCount ? kCheck[state] : -1;
        }
    }
    return -1;
}

}  // namespace hexalume
