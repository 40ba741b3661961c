#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "dialogs/ImageProvider.h"
#include "rules/MatchListeners.h"
#include "screen/BoardAnimation.h"
#include "screen/BoardPreview.h"

class wxDC;

namespace hexalume {

class Board;
class Match;

// What the board window asks of the game screen that owns it.
class BoardWindowHost {
  public:
    virtual ~BoardWindowHost() = default;

    // Run the due dialog modally and apply its answer
    // (MainFrame::ShowExchangeDialog(true), MainFrame::ShowMatchEndDialog).
    virtual void ShowExchangeDialog(bool show) = 0;
    virtual void ShowMatchEndDialog() = 0;

    // Every mouse event over the board window, moved into game-screen
    // coordinates: the screen's buttons and the player panels under the
    // board window see hover and clicks through it. The coordinates are
    // restored afterwards.
    virtual void OnBoardMouse(wxMouseEvent& event) = 0;

    // Draws what stays visible on top of the board window (time counters,
    // bonus banner) into a board frame; `origin` is the board window's
    // position on the game screen, so a screen point p lands at p - origin.
    virtual void DrawOverBoard(wxDC& dc, const wxPoint& origin) {
        static_cast<void>(dc);
        static_cast<void>(origin);
    }

    // The screen holds the game for a moment (a notice the players should read first):
    // the board counts as busy, so computer seats and due dialogs wait.
    virtual bool HoldsPlay() const { return false; }
};

// The board: fields and placed halves from a cache, the placement preview
// under the pointer (right click turns it, left click places it), the
// counting animation after each placement and the highlights. It is the
// match's board view: the owner attaches it with Match::SetBoardView.
class BoardWindow : public wxWindow, public BoardViewListener, private BoardAnimationHost {
  public:
    // Created at (128, 21), 780 x 645, named "BoardWindow", with the images of `design`.
    BoardWindow(wxWindow* parent, BoardWindowHost& host, int design = 1);
    ~BoardWindow() override;

    // The match whose board is shown and on which clicks place tokens; not
    // owned. The cache is rebuilt from its board.
    void SetMatch(Match* match);
    // Shows `board` instead of the match's (a board being composed elsewhere,
    // measurements); nullptr goes back to the match's board.
    void SetBoard(const Board* board);
    // Where the rotate and error sounds go; not owned, may be nullptr.
    void SetSoundListener(SoundListener* sound) { m_sound = sound; }

    // The animation speed setting (130, 80 or 30 ms per frame).
    void SetSpeed(int speed) { m_animation.SetSpeed(speed); }
    int Speed() const { return m_animation.Speed(); }

    // Loads design `design`'s board (its background under the window) and the
    // field images, then rebuilds the cache.
    void LoadFieldImages(int design);
    // The pictures LoadFieldImages reads for a design, to be decoded ahead.
    static std::vector<ImageName> Pictures(int design);
    // All six colours' counted strips loaded (otherwise the counting shows
    // nothing and only its pause runs).
    bool CountedStripsLoaded() const { return m_countedLoaded; }

    // The cache from scratch: background, disabled fields, placed halves.
    void RebuildCache();
    // Background, disabled fields and the start fields of a new board; every
    // seat's animation stops.
    void ResetCache();
    // Half A at `field`, half B at its neighbour in `direction`, into the
    // cache; nothing for an empty half. Clears the awaiting-server flag.
    void DrawPlacedToken(int field, int a, int b, int direction);

    // --- BoardViewListener ---------------------------------------------------
    void OnBoardReset(std::int32_t playingRadius) override;
    void OnTokenPlaced(std::int32_t index, std::int32_t a, std::int32_t b,
                       std::int32_t direction) override;
    void OnBoardLoaded() override;
    void StartHighlight(int kind, bool loop) override;
    void StopHighlight() override;
    void StartCounting(int seat, int followUp) override;
    void Redraw() override;
    bool IsBusy() override;

    // Direction from half A to half B of the preview; kept between turns.
    int Rotation() const { return m_preview.Rotation(); }
    // A network client has sent its move and waits for the host's.
    bool AwaitingServer() const { return m_awaitingServer; }
    const BoardAnimation& Animation() const { return m_animation; }
    // The fields the preview was last drawn on, and whether it showed a placement a click
    // would make (false: drawn as refused).
    const PreviewHalves& LastPreview() const { return m_preview.Drawn(); }
    bool LastPreviewAllowed() const { return m_previewAllowed; }
    // Whether a left click on `field` would place the selected token in the preview's
    // rotation now: the check a click makes, without its side effects.
    bool ClickWouldPlace(int field) const;

    // Composes one frame (780 x 645) into `dc`, as the paint handler does.
    void RenderFrame(wxDC& dc);
    // The board window's position on the game screen.
    static wxPoint Origin();

  private:
    struct HalfImages {
        wxBitmap normal;
        wxBitmap selected;
        // The preview of a refused placement over a free field.
        wxBitmap ghost;
        std::array<wxBitmap, 4> counted;
    };

    // BoardAnimationHost
    void StartTimer(int id, int ms) override;
    void StopTimer(int id) override;
    bool CanShowDialog() const override;
    void ShowExchangeDialog() override;
    void ShowMatchEndDialog() override;
    int CurrentSeat() const override;
    bool ExchangeOffered() const override;
    void ActivateCurrentSeat() override;
    void RequestRedraw();

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    enum class PressKind { None, Left, Right };
    void HandlePress(PressKind press);
    void PlaceAt(int field);
    // Moves the preview's pointer; true when a redraw for a new field is due.
    bool MovePointer(const wxPoint& position);
    void OnFramePainted();
    bool InScriptedTutorialStep(int step) const;
    void PlayEffect(int code);

    const Board* CurrentBoard() const;
    int FieldAt(const wxPoint& point) const;
    void DrawPreviewHalf(wxDC& dc, int field, int colour, bool allowed);
    void DrawCounting(wxDC& dc, int seat);
    void DrawHighlight(wxDC& dc);
    void DrawBitmapAtField(wxDC& dc, const wxBitmap& bitmap, int field);
    void DrawCacheBackground();
    void DrawCacheHalf(int field, int colour);
    void DrawCacheHalves();

    BoardWindowHost& m_host;
    Match* m_match = nullptr;
    const Board* m_shownBoard = nullptr;
    SoundListener* m_sound = nullptr;
    BoardAnimation m_animation;
    BoardPreview m_preview;

    // Images; colour index 0..5.
    std::array<HalfImages, 6> m_halves;
    bool m_countedLoaded = false;
    // What the images were last loaded for: the design and the provider's generation.
    int m_loadedDesign = 0;
    int m_loadedGeneration = 0;
    wxBitmap m_allowed[4];
    wxBitmap m_disabled;
    wxBitmap m_refusedRim;
    // The design's board under the window's rectangle: its free fields and what
    // lies around the board.
    wxBitmap m_boardPicture;
    wxBitmap m_arrows[3];

    wxBitmap m_cache;
    wxMemoryDC m_cacheDC;
    wxBitmap m_frame;
    wxMemoryDC m_frameDC;

    wxPoint m_pointer{-1, -1};
    wxPoint m_previousPointer{-1, -1};
    bool m_repaintPending = false;
    // The newest position, and a press, that arrived while a frame was pending.
    wxPoint m_droppedPointer{-1, -1};
    bool m_pointerDropped = false;
    PressKind m_droppedPress = PressKind::None;
    bool m_awaitingServer = false;
    bool m_previewAllowed = false;
    // Last placement, for the frame-0 mark while counting runs.
    std::array<int, 2> m_lastPlacedField{-1, -1};
    std::array<int, 2> m_lastPlacedColour{0, 0};

    std::array<wxTimer, 9> m_timers;
};

}  // namespace hexalume
