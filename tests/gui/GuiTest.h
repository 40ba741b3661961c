#pragma once

// Harness for tests that drive real windows under an X display (Xvfb in CI): the event
// loop is pumped by the test itself, the pointer is moved and clicked through the X test
// extension, and every wait is for a condition (the timeout only stops a broken test).

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

namespace hexalume::guitest {

inline constexpr int kDefaultTimeoutMs = 5000;

// Dispatches events until `done()` holds; false when the timeout ran out first.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kDefaultTimeoutMs);
// Dispatches everything that is pending now, including idle handlers and CallAfter.
void PumpPending();

// Records every mouse and key event the program dispatches, before any handler sees it.
class InputLog : public wxEventFilter {
  public:
    InputLog();
    ~InputLog() override;
    int FilterEvent(wxEvent& event) override;

    int Count(wxEventType type) const;
    // Called for each recorded event as it is dispatched, with its target window.
    std::function<void(const wxEvent&, wxWindow*)> onEvent;

  private:
    std::vector<wxEventType> m_types;
};

// The pointer, driven through the X server; each call returns once the event has been
// dispatched to a window of this program.
class Pointer {
  public:
    void MoveTo(const wxPoint& screen);
    void MoveTo(const wxWindow& window, const wxPoint& client);
    void Press();
    void Release();
    void ClickAt(const wxWindow& window, const wxPoint& client);

  private:
    int Presses() const;
    void WaitFor(wxEventType type, int before);

    wxUIActionSimulator m_simulator;
    InputLog m_log;
};

// Shows a window and waits until the X server has mapped it, so that it receives input.
bool WaitUntilViewable(wxWindow& window);

// Presses a key on the window with the keyboard focus and waits until it was handled.
void PressKey(int keyCode);
// Types lower-case ASCII text into the window with the keyboard focus, key by key.
void TypeText(const char* text);

// A temporary image root with self-made pictures, installed into the image provider for
// its lifetime; the previous root comes back afterwards.
class TestImages {
  public:
    TestImages();
    ~TestImages();

    const std::string& Root() const { return m_root; }

    // A button strip of `frames` frames stacked vertically, each a flat-topped hexagon
    // (transparent corners) when `hexagon`, else a full rectangle; frame k is tinted by k.
    void WriteStrip(const std::string& buttonName, int width, int height, int frames,
                    bool hexagon = true);
    // The strips of every main menu and message dialog button, at their real sizes.
    void WriteMenuSet();
    // An opaque picture in Backgrounds/ of one colour (a horizontal band pattern when
    // `striped`, one row colour per y, so scrolled content can be recognised).
    void WriteBackground(const std::string& fileName, int width, int height, const wxColour& colour,
                         bool striped = false);

  private:
    std::string m_root;
    wxString m_previousRoot;
};

// Runs steps while a modal dialog is open: each step is called on a timer tick with the
// dialog until it returns true, then the next one starts. Destruction stops it.
class ModalDriver : public wxEvtHandler {
  public:
    using Step = std::function<bool(wxDialog& dialog)>;
    ModalDriver();
    ~ModalDriver() override;

    void Add(Step step) { m_steps.push_back(std::move(step)); }
    bool Finished() const { return m_next >= m_steps.size(); }
    // Names of the modal dialogs seen, in order.
    const std::vector<wxString>& Seen() const { return m_seen; }

  private:
    void OnTick(wxTimerEvent& event);

    wxTimer m_timer;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    std::vector<wxString> m_seen;
    bool m_busy = false;
    int m_lastEntered = -1;
};

// The steps a test needs most from a modal dialog.
namespace steps {
// Waits until the named button of the dialog takes input, then clicks it.
ModalDriver::Step ClickButton(const wxString& buttonName);
}  // namespace steps

// The modal dialog shown now, or nullptr.
wxDialog* OpenModal();

// Called once by the harness main before any test: starts tracking modal dialogs.
void InstallHarness();

// Makes every wx assertion a test failure, with the place it came from on stderr. Called by
// a harness main before the toolkit starts.
void FailOnWxAsserts();

}  // namespace hexalume::guitest
