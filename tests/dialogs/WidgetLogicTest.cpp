/*
 * These tests check widget logic on plain values, without opening a window. One part derives a
 * button strip's layout from its pixel size and then looks up the frame for each state in that
 * layout. The others darken a pixel buffer in place and step a scrolling text to its end.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/Backdrop.h"
#include "dialogs/ButtonStrip.h"

namespace hexalume {
namespace {

// One strip size with the layout expected for it. In frameOf, -1 means that the kind has no
// picture for that state.
struct StripCase {
    const char* what;
    int width;
    int height;
    ButtonKind kind;
    int frameHeight;
    int frames;
    bool silent;
    // Frame per state 0..5 (disabled, normal, hover, pressed, selected, checked-disabled).
    std::array<int, kButtonStateCount> frameOf;
};

// The frame count alone does not settle the mapping: the host tab has five frames like the other
// push buttons, but shows frame 2 when disabled instead of 4. The refused sizes show that width
// matters too: 40 x 135 has the height of the three-frame icon toggle but is one pixel too wide.
const StripCase kStrips[] = {
    {"menu hexagon", 136, 590, ButtonKind::Push, 118, 5, false, {4, 0, 1, 3, 2, -1}},
    {"dialog button", 160, 250, ButtonKind::Push, 50, 5, false, {4, 0, 1, 3, 2, -1}},
    {"wide dialog button", 170, 250, ButtonKind::Push, 50, 5, false, {4, 0, 1, 3, 2, -1}},
    {"icon toggle, two frames", 39, 90, ButtonKind::IconToggle, 45, 2, false, {0, 0, -1, 1, -1, 1}},
    {"icon toggle, three frames",
     39,
     135,
     ButtonKind::IconToggle,
     45,
     3,
     false,
     {2, 0, -1, 1, -1, 1}},
    {"check box", 19, 112, ButtonKind::CheckBox, 28, 4, false, {2, 0, -1, 1, -1, 3}},
    {"tab of any width", 102, 295, ButtonKind::Push, 59, 5, false, {4, 0, 1, 3, 2, -1}},
    {"narrow tab", 52, 295, ButtonKind::Push, 59, 5, false, {4, 0, 1, 3, 2, -1}},
    {"host tab, disabled is frame 2", 62, 360, ButtonKind::Push, 72, 5, false, {2, 0, 1, 3, 2, -1}},
    {"lamp, three frames", 18, 54, ButtonKind::Push, 18, 3, false, {2, 0, 0, 1, 0, -1}},
    {"scroll arrow is silent", 15, 75, ButtonKind::Push, 15, 5, true, {4, 0, 1, 3, 2, -1}},
    {"small button", 96, 200, ButtonKind::Push, 40, 5, false, {4, 0, 1, 3, 2, -1}},
    {"chat hexagon", 110, 330, ButtonKind::Push, 66, 5, false, {4, 0, 1, 3, 2, -1}},
    {"back-to-menu hexagon", 100, 435, ButtonKind::Push, 87, 5, false, {4, 0, 1, 3, 2, -1}},
    {"unknown size", 136, 591, ButtonKind::None, 0, 0, false, {-1, -1, -1, -1, -1, -1}},
    {"swapped size", 590, 136, ButtonKind::None, 0, 0, false, {-1, -1, -1, -1, -1, -1}},
    {"right height, wrong width", 40, 135, ButtonKind::None, 0, 0, false, {-1, -1, -1, -1, -1, -1}},
    {"empty", 0, 295, ButtonKind::None, 0, 0, false, {-1, -1, -1, -1, -1, -1}},
};

TEST(ButtonStrip, SizeDecidesKindFramesAndFramePerState) {
    for (const StripCase& c : kStrips) {
        SCOPED_TRACE(c.what);
        const StripLayout layout = LayoutForStrip(c.width, c.height);
        EXPECT_EQ(layout.kind, c.kind);
        EXPECT_EQ(layout.frameHeight, c.frameHeight);
        EXPECT_EQ(layout.frames, c.frames);
        EXPECT_EQ(layout.silent, c.silent);
        // The frames must fill the strip without a remainder, as 118 * 5 = 590 does; a refused
        // strip has neither frames nor height.
        EXPECT_EQ(layout.frameHeight * layout.frames,
                  layout.kind == ButtonKind::None ? 0 : c.height);
        for (int state = 0; state < kButtonStateCount; ++state) {
            EXPECT_EQ(FrameForState(layout, state), c.frameOf[static_cast<size_t>(state)])
                << "state " << state;
        }
        // States just outside 0..5 give no frame, whatever the layout.
        EXPECT_EQ(FrameForState(layout, -1), -1);
        EXPECT_EQ(FrameForState(layout, kButtonStateCount), -1);
    }
}

// Each pixel turns into one grey value, its mean minus 50 and at least 0. For (255, 0, 0) that is
// 85 - 50 = 35, and for (10, 20, 245) it is 91 - 50 = 41.
TEST(Backdrop, DarkensEveryPixelToTheClampedMeanMinusFifty) {
    std::vector<unsigned char> rgb = {
        0,   0,   0,    // black stays black
        50,  50,  50,   // exactly at the threshold
        51,  51,  51,   // one above
        255, 255, 255,  // white
        255, 0,   0,    // mean 85
        10,  20,  245,  // mean 91 (integer division of 275 / 3)
        100, 101, 101,  // mean 100 (302 / 3 truncated)
    };
    // The second argument counts pixels, not bytes: 21 bytes are 7 pixels.
    DarkenToGrey(rgb.data(), rgb.size() / 3);
    const std::vector<unsigned char> expected = {0,   0,  0,  0,  0,  0,  1,  1,  1,  205, 205,
                                                 205, 35, 35, 35, 41, 41, 41, 50, 50, 50};
    EXPECT_EQ(rgb, expected);
}

// 300 rows of text in a viewport of 288 leave 12 to scroll, one per step. The step that reaches
// the end still moves the offset but returns false, hence 11 counted steps and an offset of 12.
TEST(ScrollingText, StopsAtTheLastRowWithoutWrapping) {
    ScrollingText scroll(300, 288);
    EXPECT_EQ(scroll.ViewportHeight(), 288);
    int steps = 0;
    while (scroll.Step()) {
        ++steps;
        // Ends the test if Step never returns false, instead of looping forever.
        ASSERT_LT(steps, 1000);
    }
    EXPECT_EQ(steps, 11);  // the twelfth step reaches the end and reports it
    EXPECT_EQ(scroll.Offset(), 12);
    EXPECT_TRUE(scroll.AtEnd());
    EXPECT_FALSE(scroll.Step());
    EXPECT_EQ(scroll.Offset(), 12);
}

// The viewport shrinks to a text shorter than 288, and a negative height counts as 0. A text of
// exactly 288 fits as well, so it is at its end from the start.
TEST(ScrollingText, ShortOrMissingTextNeverScrolls) {
    const struct {
        int textHeight;
        int viewport;
    } cases[] = {{100, 100}, {288, 288}, {0, 0}, {-5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textHeight);
        ScrollingText scroll(c.textHeight, 288);
        EXPECT_EQ(scroll.ViewportHeight(), c.viewport);
        EXPECT_TRUE(scroll.AtEnd());
        EXPECT_FALSE(scroll.Step());
        EXPECT_EQ(scroll.Offset(), 0);
    }
}

}  // namespace
}  // namespace hexalume
