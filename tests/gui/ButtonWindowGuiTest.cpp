/*
 * Drives button windows and text fields on a shown frame with simulated pointer input and checks
 * the states, sounds and actions that follow. Each fixture test gets freshly written button
 * strips, a recording host and an owner window whose ButtonSet receives mouse events both from the
 * owner itself and forwarded by its buttons. Tests that click wait first for a new button's input
 * lock to end, since clicks on a locked button are ignored. Some cases skip the pointer and call
 * the hit test or the drawing code directly, and the last test checks the image provider without a
 * window.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/frame.h>

#include "GuiTest.h"
#include "dialogs/ButtonSet.h"
#include "dialogs/ButtonWindow.h"
#include "dialogs/ImageProvider.h"
#include "dialogs/TextField.h"
#include "dialogs/WidgetHost.h"

namespace hexalume {
namespace {

using guitest::Pointer;
using guitest::PumpPending;
using guitest::PumpUntil;

// Turns the sounds and pointer changes that the widgets ask of their host into plain values a test
// can compare.
class RecordingHost : public WidgetHost {
  public:
    void PlayEffect(int soundCode) override { effects.push_back(soundCode); }
    void SetPointer(bool pressed) override { lastPointerPressed = pressed; }

    // Sound codes in the order they were asked for. Comparing the whole list also catches a sound
    // played twice.
    std::vector<int> effects;
    bool lastPointerPressed = false;
};

// A screen with buttons: the owner every button forwards its mouse events to.
class OwnerWindow : public wxWindow, public ButtonOwner {
  public:
    explicit OwnerWindow(wxWindow* parent)
        : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(800, 600), wxBORDER_NONE, "MainFrame") {
        // Bound on the owner as well, because the owner gets the event itself when the pointer is
        // over bare ground or over a button that is not mapped yet.
        for (const wxEventTypeTag<wxMouseEvent>& type :
             {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION}) {
            Bind(type, [this](wxMouseEvent& event) { buttons.HandleMouse(event); });
        }
    }
    // Feeds the same ButtonSet as the handlers bound above, so a click counts the same whichever
    // window received it.
    void OnButtonMouse(wxMouseEvent& event) override { buttons.HandleMouse(event); }

    ButtonSet buttons;
};

// Builds the frame, the owner and the host anew for each test. Clicks made through AddPush buttons
// collect in m_clicks by button name.
class ButtonWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Strip height is frame height times frame count: 250 / 5 = 50 for the push button, 590 /
        // 5 = 118 for the hexagon, 112 / 4 = 28 for the check box. The last argument cuts the
        // frames to a hexagon with transparent corners.
        m_images.WriteStrip("test_push", 160, 250, 5, false);
        m_images.WriteStrip("test_hexagon", 136, 590, 5, true);
        m_images.WriteStrip("test_check", 19, 112, 4, false);
        // The host is passed as a pointer to a member of this fixture, so TearDown has to take it
        // back before the fixture goes away.
        SetWidgetHost(&m_host);
        m_frame = new wxFrame(nullptr, wxID_ANY, "buttons", wxPoint(0, 0), wxSize(800, 600),
                              wxBORDER_NONE);
        // The frame owns this child and deletes it along with itself; nothing here deletes it.
        m_owner = new OwnerWindow(m_frame);
        // Simulated input can only reach a window that is on screen, so a frame that never becomes
        // viewable ends the test here.
        ASSERT_TRUE(guitest::WaitUntilViewable(*m_frame));
        // Start every test from a spot where no button will be.
        m_pointer.MoveTo(*m_owner, wxPoint(790, 590));
    }

    void TearDown() override {
        SetWidgetHost(nullptr);
        m_frame->Destroy();
        // Destroying a frame only schedules its deletion. The idle round in here carries it out
        // while the members that the button actions refer to still exist.
        PumpPending();
    }

    // The name serves twice: it picks the strip and it is what a click appends to m_clicks. The
    // action keeps its own copy of it, and the owner window owns the button.
    ButtonWindow* AddPush(const wxString& name, const wxPoint& at, const wxSize& size) {
        auto* button = new ButtonWindow(m_owner, at, size, name);
        m_owner->buttons.Add(button, [this, name] { m_clicks.push_back(name.ToStdString()); });
        return button;
    }

    void WaitUntilUnlocked(const ButtonWindow* button) {
        // A failed assertion leaves only this helper; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(PumpUntil([button] { return !button->IsInputLocked(); }));
    }

    // Relative to the button, as the pointer helpers expect: a 160 by 50 button gives (80, 25).
    static wxPoint Centre(const ButtonWindow* button) {
        return wxPoint(button->GetSize().x / 2, button->GetSize().y / 2);
    }

    guitest::TestImages m_images;
    RecordingHost m_host;
    wxFrame* m_frame = nullptr;
    OwnerWindow* m_owner = nullptr;
    Pointer m_pointer;
    std::vector<std::string> m_clicks;
};

TEST_F(ButtonWindowTest, ClickRunsTheActionAndPressMoveOffReleaseDoesNot) {
    ButtonWindow* button = AddPush("test_push", wxPoint(100, 100), wxSize(160, 50));
    WaitUntilUnlocked(button);

    m_pointer.MoveTo(*button, Centre(button));
    EXPECT_EQ(button->State(), kStateHover);
    // Entering plays exactly one sound; the press comes after this check.
    EXPECT_EQ(m_host.effects, std::vector<int>{kMouseOverSound});
    m_pointer.Press();
    EXPECT_EQ(button->State(), kStatePressed);
    EXPECT_TRUE(m_host.lastPointerPressed);

    // Off the button with the left button held, then released elsewhere.
    m_pointer.MoveTo(*m_owner, wxPoint(400, 300));
    // Moving off ends the pressed look although the mouse button is still down, so the release
    // that follows has no click left to complete.
    EXPECT_EQ(button->State(), kStateNormal);
    m_pointer.Release();
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_EQ(button->State(), kStateNormal);
    // The pointer must lose its pressed look even though the release happened away from the
    // button.
    EXPECT_FALSE(m_host.lastPointerPressed);

    // A whole click on the button acts once and leaves it hovered.
    m_pointer.ClickAt(*button, Centre(button));
    EXPECT_EQ(m_clicks, std::vector<std::string>{"test_push"});
    EXPECT_EQ(button->State(), kStateHover);
}

TEST_F(ButtonWindowTest, TransparentCornersOfAHexagonDoNothing) {
    ButtonWindow* button = AddPush("test_hexagon", wxPoint(100, 100), wxSize(136, 118));
    WaitUntilUnlocked(button);
    // All four points lie 64.5 pixels from the vertical centre line and 55.5 from the horizontal
    // one. The hexagon's half width there is 68 - 55.5 / 59 * 34, about 36, so they are
    // transparent although inside the button's rectangle.
    const wxPoint corners[] = {{3, 3}, {132, 3}, {3, 114}, {132, 114}};
    for (const wxPoint& corner : corners) {
        SCOPED_TRACE(testing::Message() << "corner " << corner.x << "," << corner.y);
        m_pointer.ClickAt(*button, corner);
        EXPECT_TRUE(m_clicks.empty());
        EXPECT_EQ(button->State(), kStateNormal);
    }
    EXPECT_TRUE(m_host.effects.empty()) << "a corner must not count as entering the button";

    m_pointer.ClickAt(*button, Centre(button));
    EXPECT_EQ(m_clicks, std::vector<std::string>{"test_hexagon"});
}

TEST_F(ButtonWindowTest, ButtonCreatedUnderThePointerIgnoresItsFirstClick) {
    m_pointer.MoveTo(*m_owner, wxPoint(300, 200));
    // Covers x 220 to 379 and y 175 to 224, so the resting pointer at (300, 200) is at the
    // button's centre without having moved onto it.
    ButtonWindow* button = AddPush("test_push", wxPoint(220, 175), wxSize(160, 50));
    // Tells whether the click really fell within the lock; without that the checks below would
    // prove nothing.
    bool releaseSeenWhileLocked = false;
    guitest::InputLog log;
    // Before the new button is mapped its owner gets the click: both paths must ignore it.
    log.onEvent = [&](const wxEvent& event, wxWindow*) {
        // The log is called before the event reaches its handlers, so this reads the lock as it
        // stood when the release came in.
        if (event.GetEventType() == wxEVT_LEFT_UP) {
            releaseSeenWhileLocked = button->IsInputLocked();
        }
    };
    m_pointer.Press();
    m_pointer.Release();
    // The second click below must not overwrite the flag.
    log.onEvent = nullptr;
    // If delivery took longer than the lock, the click rightly counts, so the test is skipped
    // instead of failing.
    if (!releaseSeenWhileLocked) {
        GTEST_SKIP() << "the click arrived after the lock had ended; nothing to learn";
    }
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_EQ(button->State(), kStateNormal);

    WaitUntilUnlocked(button);
    // The pointer has not moved since the first click; only the end of the lock makes the
    // difference.
    m_pointer.Press();
    m_pointer.Release();
    EXPECT_EQ(m_clicks, std::vector<std::string>{"test_push"});
}

TEST_F(ButtonWindowTest, DisabledButtonNeitherHoversNorClicks) {
    ButtonWindow* button = AddPush("test_push", wxPoint(100, 100), wxSize(160, 50));
    WaitUntilUnlocked(button);
    button->SetDisabled();
    m_pointer.ClickAt(*button, Centre(button));
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_EQ(button->State(), kStateDisabled);
    EXPECT_TRUE(m_host.effects.empty());

    // Going back to normal is enough to make the same button clickable again.
    button->SetNormal();
    m_pointer.ClickAt(*button, Centre(button));
    EXPECT_EQ(m_clicks, std::vector<std::string>{"test_push"});
}

TEST_F(ButtonWindowTest, RemovedButtonIsForgottenByItsOwner) {
    ButtonWindow* removed = AddPush("test_push", wxPoint(100, 100), wxSize(160, 50));
    ButtonWindow* kept = AddPush("test_push", wxPoint(100, 200), wxSize(160, 50));
    // Taken out of the set before it is destroyed, because the set keeps plain pointers. The click
    // at (180, 125) below hits the old centre: 100 + 80 and 100 + 25.
    m_owner->buttons.Remove(removed);
    removed->Destroy();
    WaitUntilUnlocked(kept);
    // The owner now gets the events of the empty spot and must not touch the old button.
    m_pointer.ClickAt(*m_owner, wxPoint(180, 125));
    EXPECT_TRUE(m_clicks.empty());
    // Both buttons share one name, so m_clicks could not tell them apart; the list of pointers
    // can.
    EXPECT_EQ(m_owner->buttons.Buttons(), std::vector<ButtonWindow*>{kept});
    m_pointer.ClickAt(*kept, Centre(kept));
    EXPECT_EQ(m_clicks, std::vector<std::string>{"test_push"});
}

TEST_F(ButtonWindowTest, MissingStripLeavesADeadButton) {
    ButtonWindow* button = AddPush("no_such_button", wxPoint(100, 100), wxSize(160, 50));
    WaitUntilUnlocked(button);
    // Without a picture the button still unlocks, but it has no kind and nothing on it can be hit.
    EXPECT_EQ(button->Kind(), ButtonKind::None);
    m_pointer.ClickAt(*button, Centre(button));
    EXPECT_TRUE(m_clicks.empty());
    // The hit test takes owner coordinates, unlike ClickAt: this is the centre of a 160 by 50
    // button placed at (100, 100).
    EXPECT_FALSE(button->HitTestAt(180, 125));
}

TEST_F(ButtonWindowTest, CheckedMemberOfAYesNoPairIgnoresClicks) {
    auto* yes = new ButtonWindow(m_owner, wxPoint(400, 50), wxSize(19, 28), "test_check");
    auto* no = new ButtonWindow(m_owner, wxPoint(450, 50), wxSize(19, 28), "test_check");
    std::vector<ButtonWindow*> checkedCalls;
    m_owner->buttons.AddGroup({yes, no},
                              [&](ButtonWindow* checked) { checkedCalls.push_back(checked); });
    yes->SetChecked();
    WaitUntilUnlocked(no);

    m_pointer.ClickAt(*yes, Centre(yes));
    EXPECT_TRUE(yes->IsChecked());
    EXPECT_TRUE(no->IsNormal());
    // Covers two things: neither checking a member from code nor clicking the one already checked
    // calls back.
    EXPECT_TRUE(checkedCalls.empty());

    m_pointer.ClickAt(*no, Centre(no));
    EXPECT_TRUE(no->IsChecked());
    EXPECT_TRUE(yes->IsNormal());
    EXPECT_EQ(checkedCalls, std::vector<ButtonWindow*>{no});

    // Pressing alone does not check: groups act on release only.
    m_pointer.MoveTo(*yes, Centre(yes));
    m_pointer.Press();
    EXPECT_TRUE(yes->IsNormal());
    m_pointer.Release();
    EXPECT_TRUE(yes->IsChecked());
    EXPECT_TRUE(no->IsNormal());
}

// Puts a fresh button into each start state, calls the hit test once without the pointer and
// compares the result, the state, the selection and the sounds played.
TEST_F(ButtonWindowTest, HitTestMovesPushButtonsBetweenNormalAndHover) {
    m_images.WriteStrip("test_silent", 15, 75, 5, false);
    enum Start {
        Normal,
        Hover,
        Pressed,
        Selected,
        SelectedThenPressed,
        Checked,
        Disabled,
        CheckedDisabled
    };
    // The strip, start state and probe side go in; the last four fields are the expected return
    // value, state, selection and number of sounds.
    const struct {
        const char* what;
        const char* strip;
        Start start;
        bool inside;
        bool hit;
        int state;
        bool selected;
        size_t sounds;
    } cases[] = {
        {"push enters", "test_push", Normal, true, true, kStateHover, false, 1},
        {"push stays hovered", "test_push", Hover, true, true, kStateHover, false, 0},
        {"push leaves", "test_push", Hover, false, false, kStateNormal, false, 0},
        {"pressed push leaves", "test_push", Pressed, false, false, kStateNormal, false, 0},
        {"selected stays selected", "test_push", Selected, false, false, kStateSelected, true, 0},
        {"selected under the pointer", "test_push", Selected, true, true, kStateSelected, true, 0},
        {"pressed loses its latch", "test_push", SelectedThenPressed, false, false, kStateNormal,
         false, 0},
        {"silent push enters quietly", "test_silent", Normal, true, true, kStateHover, false, 0},
        {"toggle never hovers", "test_check", Normal, true, true, kStateNormal, false, 0},
        {"checked toggle stays checked", "test_check", Checked, false, false, kStatePressed, false,
         0},
        {"disabled push", "test_push", Disabled, true, false, kStateDisabled, false, 0},
        {"checked-disabled toggle", "test_check", CheckedDisabled, true, false,
         kStateCheckedDisabled, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxSize size = wxImage(m_images.Root() + "/Buttons/" + c.strip + ".png").GetSize();
        // The check strip has four frames of 28 rows, the others five: 250 / 5 = 50 and 75 / 5 =
        // 15. The std::string makes this a comparison of text, not of addresses.
        const wxSize frame(size.x, c.strip == std::string("test_check") ? 28 : size.y / 5);
        auto* button = new ButtonWindow(m_owner, wxPoint(10, 10), frame, c.strip);
        switch (c.start) {
            case Normal:
                break;
            case Hover:
                button->SetHover();
                break;
            case Pressed:
            // A toggle shows that it is checked with the pressed state, so both starts are set up
            // alike.
            case Checked:
                button->SetPressed();
                break;
            case Selected:
                button->SetSelected();
                break;
            case SelectedThenPressed:
                button->SetSelected();
                button->SetPressed();
                break;
            case Disabled:
                button->SetDisabled();
                break;
            case CheckedDisabled:
                button->SetCheckedDisabled();
                break;
        }
        // Sounds made while reaching the start state must not count.
        m_host.effects.clear();
        // Owner coordinates: with the button at (10, 10) a push button is probed at (90, 35),
        // while (5, 5) lies outside whatever the frame size.
        const wxPoint at = c.inside ? wxPoint(10 + frame.x / 2, 10 + frame.y / 2) : wxPoint(5, 5);
        EXPECT_EQ(button->HitTestAt(at.x, at.y), c.hit);
        EXPECT_EQ(button->State(), c.state);
        EXPECT_EQ(button->IsSelected(), c.selected);
        EXPECT_EQ(m_host.effects.size(), c.sounds);
        button->Destroy();
    }
}

TEST_F(ButtonWindowTest, HoneycombNeighboursShowThroughTransparentCorners) {
    // Two hexagons as they sit on the menu: their rectangles overlap, their shapes do not.
    ButtonWindow* upper = AddPush("test_hexagon", wxPoint(100, 100), wxSize(136, 118));
    // Point (2, 2) of this button is (204, 161) on the owner and so (104, 61) on the upper one,
    // where the half width is about 66 and the point only 36.5 off centre: opaque.
    ButtonWindow* lower = AddPush("test_hexagon", wxPoint(202, 159), wxSize(136, 118));
    // Draws the lower button into a bitmap of its own, so the pixel read back is what Render put
    // there, whatever the screen shows.
    const auto pixelOfLower = [lower](const wxPoint& at) {
        wxBitmap canvas(lower->GetSize(), 24);
        wxMemoryDC dc(canvas);
        lower->Render(dc);
        wxColour colour;
        dc.GetPixel(at, &colour);
        return colour;
    };
    // (2, 2) of the lower button is its transparent corner and the middle of the upper one.
    EXPECT_EQ(pixelOfLower(wxPoint(2, 2)), wxColour(40, 200, 100)) << "normal frame of upper";
    // WriteStrip colours frame n with red 40 + 40n and green 200 - 30n, so frame 0 gives (40, 200,
    // 100) and the hover frame 1 gives (80, 170, 100).
    upper->SetHover();
    EXPECT_EQ(pixelOfLower(wxPoint(2, 2)), wxColour(80, 170, 100)) << "hover frame of upper";
    EXPECT_EQ(pixelOfLower(wxPoint(68, 59)), wxColour(40, 200, 100)) << "its own face";
}

TEST_F(ButtonWindowTest, TextFieldSelectsAllOnClickOnlyWhenEditableAndNotEmpty) {
    const struct {
        const char* text;
        bool readOnly;
        bool selectsAll;
    } cases[] = {
        {"Hexalume", false, true},
        {"Hexalume", true, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' read-only " << c.readOnly);
        auto* field = new TextField(m_owner, wxPoint(100, 300), wxSize(195, 20), c.text);
        field->SetReadOnly(c.readOnly);
        EXPECT_EQ(field->GetForegroundColour(),
                  c.readOnly ? TextField::kReadOnlyColour : TextField::kTextColour);
        ASSERT_TRUE(PumpUntil([field] { return field->IsShownOnScreen(); }));
        // Starts with nothing selected, so a selection left from creating the field cannot pass
        // for the click's work.
        field->SetSelection(0, 0);
        m_pointer.ClickAt(*field, wxPoint(40, 10));
        PumpPending();
        long from = 0;
        long to = 0;
        field->GetSelection(&from, &to);
        // For the eight letters of the sample the range must be 0 to 8. In an empty field 0 to 0
        // would also look like everything, hence the extra test.
        const bool all = !field->IsEmpty() && from == 0 && to == field->GetLastPosition();
        EXPECT_EQ(all, c.selectsAll) << from << ".." << to;
        field->Destroy();
        PumpPending();
    }
}

TEST(ImageProviderTest, MissingAndBrokenFilesGiveInvalidImagesQuietly) {
    guitest::TestImages images;
    images.WriteStrip("real", 160, 250, 5);
    {
        // The inner block closes the file, so its content is on disk before the provider reads it.
        wxFile broken(images.Root() + "/Buttons/broken.png", wxFile::write);
        broken.Write("not a picture");
    }
    ImageProvider& provider = ImageProvider::Get();
    EXPECT_TRUE(provider.ButtonStrip("real").IsOk());
    EXPECT_FALSE(provider.ButtonStrip("missing").IsOk());
    EXPECT_FALSE(provider.ButtonStrip("broken").IsOk());
    // The path leads back to a picture that exists and loads under its plain name, so only the
    // form of the name can be the reason for refusal.
    EXPECT_FALSE(provider.Image(ImageFolder::Buttons, "../Buttons/real.png").IsOk())
        << "a name may not leave its folder";
    // No such background was written: the path is put together without looking for the file.
    EXPECT_EQ(provider.PathOf(ImageFolder::Backgrounds, "mainmenu.bmp"),
              images.Root() + "/Backgrounds/mainmenu.bmp");

    // Cached: a file that appears later is not read until the cache is cleared.
    images.WriteStrip("missing", 160, 250, 5);
    // A failed load is remembered just like a successful one.
    EXPECT_FALSE(provider.ButtonStrip("missing").IsOk());
    provider.ClearCache();
    EXPECT_TRUE(provider.ButtonStrip("missing").IsOk());
}

}  // namespace
}  // namespace hexalume
