#pragma once

#include <functional>

#include <wx/timer.h>
#include <wx/window.h>

namespace hexalume {

// The game screen's window: 1024 x 768, borderless, named "MainFrame". For
// now it only keeps the application's idle processing going (a 50 ms wake-up
// timer) and hands Escape back to the shell.
// TODO(#7): the game screen itself (board, racks, panels, clocks).
class MainFrame : public wxWindow {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr int kWakeUpMs = 50;

    MainFrame(wxWindow* parent, const wxPoint& position);
    ~MainFrame() override;

    // Runs when the player asks to leave the screen (Escape).
    void SetBackHandler(std::function<void()> handler) { m_back = std::move(handler); }

    void StopWakeUpTimer() { m_wakeUp.Stop(); }

  private:
    void OnPaint(wxPaintEvent& event);
    void OnCharHook(wxKeyEvent& event);

    wxTimer m_wakeUp;
    std::function<void()> m_back;
};

}  // namespace hexalume
