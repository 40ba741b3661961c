#include "platform/AnimatedCursor.h"

#include <wx/anidecod.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace hexalume::platform {

namespace {

// Frames shorter than this would only make the timer busy.
constexpr int kMinFrameDelayMs = 30;
// A file that gives no display time shows each frame this long.
constexpr int kDefaultFrameDelayMs = 100;

}  // namespace

AnimatedCursorFrames AnimatedCursor::Decode(const std::string& path) {
    // The decoder reads a few bytes at a time: from the file itself that took
    // thousands of system calls, so the file is read into memory first.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {};
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    // A damaged file leaves the system pointer, without a message (wxLogNull is per thread).
    wxLogNull quiet;
    wxANIDecoder decoder;
    if (!decoder.CanRead(stream) || !decoder.Load(stream)) {
        return {};
    }
    AnimatedCursorFrames frames;
    for (unsigned int i = 0; i < decoder.GetFrameCount(); ++i) {
        wxImage image;
        if (!decoder.ConvertToImage(i, &image) || !image.IsOk()) {
            return {};
        }
        // A picture of its own, shared with nothing that stays on this thread.
        frames.images.push_back(image.Copy());
        const long delay = decoder.GetDelay(i);
        frames.delaysMs.push_back(delay > 0 ? std::max(kMinFrameDelayMs, static_cast<int>(delay))
                                            : kDefaultFrameDelayMs);
    }
    return frames;
}

bool AnimatedCursor::Load(AnimatedCursorFrames frames) {
    m_frames.clear();
    m_delaysMs.clear();
    for (const wxImage& image : frames.images) {
        m_frames.emplace_back(image);
    }
    m_delaysMs = std::move(frames.delaysMs);
    return IsOk();
}

CursorAnimator::CursorAnimator(AnimatedCursor normal, AnimatedCursor pressed)
    : m_normal(std::move(normal)), m_pressedCursor(std::move(pressed)), m_timer(this) {
    Bind(wxEVT_TIMER, &CursorAnimator::OnTimer, this);
}

CursorAnimator::~CursorAnimator() {
    m_timer.Stop();
}

void CursorAnimator::SetTarget(wxWindow* target) {
    m_target = target;
    m_frame = 0;
    ShowFrame();
}

void CursorAnimator::SetPressed(bool pressed) {
    if (pressed == m_pressed) {
        return;
    }
    m_pressed = pressed;
    m_frame = 0;
    ShowFrame();
}

void CursorAnimator::SetHidden(bool hidden) {
    if (hidden == m_hidden) {
        return;
    }
    m_hidden = hidden;
    m_frame = 0;
    ShowFrame();
}

void CursorAnimator::ShowFrame() {
    m_timer.Stop();
    if (!m_target) {
        return;
    }
    if (m_hidden) {
        m_target->SetCursor(wxCursor(wxCURSOR_BLANK));
        return;
    }
    const AnimatedCursor& cursor = Current();
    if (!cursor.IsOk()) {
        m_target->SetCursor(wxNullCursor);
        return;
    }
    m_frame %= cursor.FrameCount();
    m_target->SetCursor(cursor.Frame(m_frame));
    if (cursor.FrameCount() > 1) {
        m_timer.StartOnce(cursor.DelayMs(m_frame));
    }
}

void CursorAnimator::OnTimer(wxTimerEvent&) {
    ++m_frame;
    ShowFrame();
}

}  // namespace hexalume::platform
