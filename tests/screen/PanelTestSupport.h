#pragma once

// What the GUI tests of the rack, score board, round counter and player panels share: a
// stand-in game screen with a flat background, self-made pictures of every image these
// windows read, a match run in a temporary working folder, and a small router that
// hands the match's screen notifications to the windows as the game screen does.

#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include "GuiTest.h"
#include "dialogs/ButtonWindow.h"
#include "rules/ComputerPlayer.h"
#include "rules/Match.h"
#include "rules/SavedGame.h"
#include "screen/PlayerWindow.h"
#include "screen/RackWindow.h"
#include "screen/RoundWindow.h"
#include "screen/ScoreWindow.h"

namespace hexalume::paneltest {

inline const wxColour kScreenColour(10, 20, 30);

// Colour k = 1..6 of a picture that shows one colour: distinct per k and per look.
inline wxColour HalfColour(int k, bool selected) {
    return wxColour(static_cast<unsigned char>(40 * k), static_cast<unsigned char>(200 - 20 * k),
                    selected ? 250 : 100);
}
inline wxColour MarkerColour(int k) {
    return wxColour(static_cast<unsigned char>(30 * k), 240, static_cast<unsigned char>(30 * k));
}
inline wxColour BarColour(int k) {
    return wxColour(240, static_cast<unsigned char>(30 * k), static_cast<unsigned char>(30 * k));
}
// Score board frame f: grey whose level tells the frame.
inline wxColour FrameColour(int f) {
    const auto level = static_cast<unsigned char>(60 + 20 * f);
    return wxColour(level, level, level);
}
inline const wxColour kInactivePlate(90, 60, 60);
inline const wxColour kActivePlate(60, 90, 60);
inline const wxColour kTeamEven(200, 100, 0);
inline const wxColour kTeamOdd(0, 100, 200);

// Writes a one-colour PNG (or a stack of frames, frame i tinted by `frameColour(i)`).
inline void WritePicture(const std::string& root, const std::string& path, int width, int height,
                         const std::function<wxColour(int x, int y)>& colourAt) {
    wxImage image(width, height);
    image.InitAlpha();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const wxColour c = colourAt(x, y);
            image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
            image.SetAlpha(x, y, 255);
        }
    }
    const wxString full = root + "/" + path;
    wxFileName::Mkdir(wxFileName(full).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(image.SaveFile(full, wxBITMAP_TYPE_PNG)) << path;
}

inline void WritePanelImages(guitest::TestImages& images) {
    const std::string& root = images.Root();
    const auto flat = [](const wxColour& colour) { return [colour](int, int) { return colour; }; };
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        WritePicture(root, "HexFieldsRack/" + n + ".png", 37, 33, flat(HalfColour(k, false)));
        WritePicture(root, "HexFieldsRack/" + n + "_sel.png", 37, 33, flat(HalfColour(k, true)));
        WritePicture(root, "Counter/marker_" + n + ".png", 12, 11, flat(MarkerColour(k)));
        WritePicture(root, "Counter/back_" + n + ".png", 170, 11, flat(BarColour(k)));
        WritePicture(root, "Counter/marker_" + n + "_team.png", 12, 10, flat(MarkerColour(k)));
        WritePicture(root, "Counter/back_" + n + "_team.png", 10, 179, flat(BarColour(k)));
    }
    for (const char* arrow : {"arrow_down", "arrow_left", "arrow_right"}) {
        WritePicture(root, std::string("Counter/") + arrow + ".png", 9, 10,
                     flat(wxColour(255, 255, 255)));
    }
    WritePicture(root, "Scoreboards/highlighted_1.png", 200, 358,
                 [](int, int y) { return FrameColour(y / 90); });
    for (const char* side : {"l", "r"}) {
        WritePicture(root, std::string("Scoreboards/highlighted_team_1") + side + ".png", 182, 1116,
                     [](int, int y) { return FrameColour(y / 279); });
    }
    WritePicture(root, "Player/inactive_1.png", 190, 38, flat(kInactivePlate));
    WritePicture(root, "Player/active_1.png", 190, 38, flat(kActivePlate));
    WritePicture(root, "Player/teamicon_1_1.png", 20, 20, flat(kTeamEven));
    WritePicture(root, "Player/teamicon_2_1.png", 20, 20, flat(kTeamOdd));
    images.WriteStrip("next_player", 170, 250, 5, false);
    images.WriteStrip("computer_move", 170, 250, 5, false);
    images.WriteStrip("back", 160, 250, 5, false);
}

// The game screen as far as these windows need it: a flat background and a button owner
// that counts the mouse events passed up to it.
class TestScreen : public wxFrame, public PaintedBackground, public ButtonOwner {
  public:
    TestScreen()
        : wxFrame(nullptr, wxID_ANY, "screen", wxPoint(0, 0), wxSize(1024, 768), wxBORDER_NONE) {}
    void DrawBackgroundUnder(wxDC& dc, const wxRect&) const override {
        dc.SetBackground(wxBrush(kScreenColour));
        dc.Clear();
    }
    void OnButtonMouse(wxMouseEvent&) override { ++forwarded; }
    int forwarded = 0;
};

// Routes the match's screen notifications to the windows, as the game screen does.
class Router : public GameScreenListener {
  public:
    void AnimateScoreBoard(int board, bool scored, bool bonus) override {
        if (scores[static_cast<size_t>(board)] != nullptr) {
            scores[static_cast<size_t>(board)]->Animate(scored, bonus);
        }
    }
    void RedrawScoreBoard(int) override {}
    void ClearScoreBoardHighlights() override {}
    void ShowBonusBanner(bool) override {}
    void RedrawRack(int) override {
        for (RackWindow* rack : racks) {
            if (rack != nullptr) {
                rack->Redraw();
            }
        }
    }
    void EnableRack(int seat, bool accepting) override {
        if (RackWindow* rack = racks[static_cast<size_t>(seat)]) {
            rack->SetAccepting(accepting);
            rack->Redraw();
        }
    }
    void SetRackCovered(int seat, bool covered) override {
        if (RackWindow* rack = racks[static_cast<size_t>(seat)]) {
            rack->SetCovered(covered);
        }
    }
    void HighlightPlayerPanel(int seat) override {
        for (PlayerWindow* panel : panels) {
            if (panel != nullptr) {
                panel->SetActive(panel->Seat() == seat);
            }
        }
    }
    void RedrawPlayerPanel(int) override {}
    void ShowRound(int round) override {
        if (roundWindow != nullptr) {
            roundWindow->SetRound(round);
        }
    }
    void ShowMatchEndDialog() override {}
    void ReturnToMenu() override {}

    std::array<RackWindow*, 4> racks{};
    std::array<ScoreWindow*, 4> scores{};
    std::array<PlayerWindow*, 4> panels{};
    RoundWindow* roundWindow = nullptr;
};

// A legal placement for the seat on turn, by trying every slot, field and direction.
struct Move {
    int slot = -1;
    int field = -1;
    int direction = 0;
};

inline Move FindLegalMove(Match& match) {
    const int selected = match.SelectedSlot();
    Move found;
    for (int slot = 0; slot < match.RackOf(match.CurrentSeat()).Capacity() && found.slot < 0;
         ++slot) {
        if (!match.SlotHasToken(slot) || !match.SelectRackSlot(slot)) {
            continue;
        }
        for (int field = 0; field < Board::kFieldCount && found.slot < 0; ++field) {
            for (int direction = 0; direction < kDirectionCount; ++direction) {
                if (match.CanPlaceToken(field, direction)) {
                    found = {slot, field, direction};
                    break;
                }
            }
        }
    }
    match.SelectRackSlot(selected);
    return found;
}

inline bool PlayLegalMove(Match& match) {
    const Move move = FindLegalMove(match);
    return move.slot >= 0 && match.SelectRackSlot(move.slot) &&
           match.PlaceToken(move.field, move.direction);
}

class FirstMoveComputer : public ComputerPlayer {
  public:
    void PlayTurn(Match& match, int) override {
        ++turns;
        PlayLegalMove(match);
    }
    int turns = 0;
};

// Runs the test in a fresh working folder, for the files a match writes.
class InWorkFolder {
  public:
    InWorkFolder() : m_previous(std::filesystem::current_path()) {
        char pattern[] = "/tmp/hexalume-panels-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_folder = made != nullptr ? made : "/tmp";
        std::filesystem::current_path(m_folder);
    }
    ~InWorkFolder() {
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

  private:
    std::filesystem::path m_previous;
    std::filesystem::path m_folder;
};

// The pixels of a window as it composes itself.
template <typename Window>
wxImage Snapshot(const Window& window) {
    wxBitmap bitmap(window.GetClientSize(), 24);
    {
        wxMemoryDC dc(bitmap);
        window.Compose(dc);
    }
    return bitmap.ConvertToImage();
}

inline wxColour PixelAt(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Screen windows over a match; each test adds the seats it needs, then Start().
class PanelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        WritePanelImages(m_images);
        ScoreWindow::LoadImages(1);
        PlayerWindow::LoadImages(1);
        m_screen = new TestScreen();
        for (int seat = 0; seat < 4; ++seat) {
            const auto at = static_cast<size_t>(seat);
            m_router.racks[at] = new RackWindow(m_screen, wxPoint(397, 689), seat);
            const wxPoint scoreAt = seat == 1 || seat == 2 ? wxPoint(6 + 808 * (seat - 1), 4)
                                                           : wxPoint(seat == 0 ? 6 : 814, 445);
            m_router.scores[at] = new ScoreWindow(m_screen, scoreAt, seat);
            m_router.panels[at] = new PlayerWindow(m_screen, scoreAt + wxPoint(10, 90), seat);
        }
        m_router.roundWindow = new RoundWindow(m_screen, wxPoint(36, 285));
        m_match.SetComputerPlayer(&m_computer);
    }

    void TearDown() override {
        m_match.SetGameScreen(nullptr);
        m_screen->Destroy();
        guitest::PumpPending();
    }

    // Seats by kind (0 human, 1..3 computer), then a new match shown on the windows.
    void Start(const std::vector<int>& kinds, MatchMode mode = MatchMode::Normal) {
        m_match.SetMode(mode);
        for (size_t seat = 0; seat < kinds.size(); ++seat) {
            m_match.AddSeat();
            m_match.SetSeatKind(static_cast<int>(seat), kinds[seat]);
            if (kinds[seat] == 0) {
                m_match.SetSeatName(static_cast<int>(seat), "Player " + std::to_string(seat + 1));
            }
        }
        m_match.SetGameScreen(&m_router);
        m_match.NewMatch();
        for (size_t seat = 0; seat < 4; ++seat) {
            m_router.racks[seat]->Bind(&m_match);
            m_router.scores[seat]->Bind(&m_match);
            m_router.panels[seat]->Bind(&m_match);
        }
        // The game screen activates the first seat once the new match is shown.
        m_match.ActivateCurrentSeat();
    }

    // Changes the running match through its saved form.
    template <typename Change>
    void Edit(Change change) {
        SavedGameRecord record;
        m_match.Save(record);
        change(record);
        ASSERT_TRUE(m_match.Load(record, false));
        m_match.Poll();
    }

    RackWindow& RackOf(int seat) { return *m_router.racks[static_cast<size_t>(seat)]; }
    ScoreWindow& ScoreOf(int board) { return *m_router.scores[static_cast<size_t>(board)]; }
    PlayerWindow& PanelOf(int seat) { return *m_router.panels[static_cast<size_t>(seat)]; }

    InWorkFolder m_folder;
    guitest::TestImages m_images;
    TestScreen* m_screen = nullptr;
    Router m_router;
    FirstMoveComputer m_computer;
    Match m_match{11};
};

}  // namespace hexalume::paneltest
