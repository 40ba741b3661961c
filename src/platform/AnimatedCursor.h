#pragma once

#include <string>
#include <vector>

#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/window.h>

namespace hexalume::platform {

// The pictures of an animated cursor file and their display times, before they
// become cursors; empty when the file is missing or unreadable.
struct AnimatedCursorFrames {
    std::vector<wxImage> images;
    std::vector<int> delaysMs;
};

// The frames of an animated cursor file (RIFF "ACON"), read with the
// toolkit's image handlers, each with its display time.
class AnimatedCursor {
  public:
    // Reads and decodes the file. Safe on a worker thread (once the image
    // handlers are registered): it makes no cursor and keeps no picture.
    static AnimatedCursorFrames Decode(const std::string& path);

    // Makes the cursors of decoded frames (GUI thread); false, leaving no
    // frames, when there are none.
    bool Load(AnimatedCursorFrames frames);
    // Both steps at once.
    bool Load(const wxString& path) { return Load(Decode(path.utf8_string())); }

    bool IsOk() const { return !m_frames.empty(); }
    std::size_t FrameCount() const { return m_frames.size(); }
    const wxCursor& Frame(std::size_t index) const { return m_frames[index]; }
    // Milliseconds the frame stays; never below a floor that keeps the timer cheap.
    int DelayMs(std::size_t index) const { return m_delaysMs[index]; }

  private:
    std::vector<wxCursor> m_frames;
    std::vector<int> m_delaysMs;
};

// Shows the normal or the pressed animated cursor over one window and its
// children (a child without a pointer of its own shows its parent's), or no
// pointer at all. A cursor that failed to load leaves the system pointer.
class CursorAnimator : public wxEvtHandler {
  public:
    CursorAnimator(AnimatedCursor normal, AnimatedCursor pressed);
    ~CursorAnimator() override;

    void SetTarget(wxWindow* target);
    void SetPressed(bool pressed);
    void SetHidden(bool hidden);

    bool IsPressed() const { return m_pressed; }
    bool IsHidden() const { return m_hidden; }

  private:
    const AnimatedCursor& Current() const { return m_pressed ? m_pressedCursor : m_normal; }
    void ShowFrame();
    void OnTimer(wxTimerEvent& event);

    AnimatedCursor m_normal;
    AnimatedCursor m_pressedCursor;
    wxWindow* m_target = nullptr;
    wxTimer m_timer;
    std::size_t m_frame = 0;
    bool m_pressed = false;
    bool m_hidden = false;
};

}  // namespace hexalume::platform
