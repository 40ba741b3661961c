#pragma once

#include <array>
#include <functional>
#include <vector>

#include <wx/font.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "dialogs/ImageProvider.h"

namespace hexalume {

class Match;
class ScoreTrack;

// One score board: the six colour tracks of a seat (normal layout, 203 x 98 on top,
// 203 x 279 at the bottom) or of a team or the solo player (boards 0 and 3, tall
// columns up to 36), with the lowest colour's arrow and the bonus highlight pulse.
// Named "ScoreWindow"; drawn over the parent's background when the parent is a
// PaintedBackground.
class ScoreWindow : public wxWindow {
  public:
    // Keeps the toolkit's event binding visible beside Bind(match).
    using wxEvtHandler::Bind;

    static constexpr int kWidth = 203;
    static constexpr int kShortHeight = 98;
    static constexpr int kTallHeight = 279;
    static constexpr int kStartIntervalMs = 80;
    static constexpr int kFastIntervalMs = 30;
    static constexpr int kHighlightFrames = 4;

    // Boards 0 and 3 are tall, 1 and 2 short.
    static wxSize SizeOfBoard(int board);

    ScoreWindow(wxWindow* parent, const wxPoint& position, int board);
    ~ScoreWindow() override;

    // Shows the track of this board in `match` (seat = board; in team matches board 0
    // shows seats 0 and 2, board 3 seats 1 and 3; solo board 0); nullptr unbinds.
    void Bind(const Match* match);
    const ScoreTrack* BoundTrack() const;
    int Board() const { return m_board; }
    // Whether the board is drawn at all in the bound match's mode.
    bool ShownInMode() const;

    // The board images of a design number (1..4), shared by all boards.
    static void LoadImages(int design);
    // The pictures of those images and of the tracks, to be decoded ahead.
    static std::vector<ImageName> Pictures(int design);
    static int Design();

    // The feedback of a placement: a scoring turn pulses the board (looping for a
    // bonus turn), a turn without points drops a pending highlight.
    void Animate(bool scored, bool bonus);
    void StartHighlight(bool loop);
    void StopHighlight();
    int HighlightFrame() const { return m_frame; }
    bool IsHighlightRunning() const { return m_timer.IsRunning(); }
    // The board window's speed value: at most 30 runs the pulse at 30 ms steps.
    void SetBoardSpeed(int speed) { m_speed = speed; }
    // Told every highlight frame (the game screen's bonus banner follows it).
    void SetFrameHandler(std::function<void(int frame)> handler) { m_onFrame = std::move(handler); }

    // One step of the pulse, as the timer runs it (tests drive it directly).
    void StepHighlight();

    void Redraw() { Refresh(false); }
    void Compose(wxDC& dc) const;

    // The face the values are written in on normal boards (false) and on team and solo
    // boards (true): the largest whose figures are as tall as the layout allows.
    static const wxFont& ValueFont(bool team);

  private:
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnMouse(wxMouseEvent& event);
    int IntervalMs() const;
    // Each colour's value in figures on a plate beside its marker (normal boards) or in a
    // table after the colours' signs (team and solo boards).
    void DrawValues(wxDC& dc, const std::array<int, 6>& scores, bool team) const;

    int m_board;
    const Match* m_match = nullptr;
    int m_frame = 0;
    bool m_rising = false;
    bool m_looping = false;
    int m_speed = 100;
    wxTimer m_timer;
    std::function<void(int)> m_onFrame;
};

}  // namespace hexalume
