// Drawing the board window's frames into a memory drawing context. Needs an X
// display (Xvfb) and the game's images: run it from the game folder, e.g.
//   cd build/game && xvfb-run -a -s "-screen 0 1024x768x24" ../bench/hexalume_board_frame_bench
// "--screenshots=DIR" also writes the frames it measures as PNG files.

#include <cstdio>
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

#include "rules/Board.h"
#include "rules/Match.h"
#include "screen/BoardGeometry.h"
#include "screen/BoardWindow.h"

namespace hexalume {
namespace {

using G = BoardGeometry;

class QuietHost : public BoardWindowHost {
  public:
    void ShowExchangeDialog(bool) override {}
    void ShowMatchEndDialog() override {}
    void OnBoardMouse(wxMouseEvent&) override {}
};

// A board window over a four-seat match with a token selected, so that the
// preview is drawn under the pointer.
class Scene {
  public:
    Scene() {
        m_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1024, 768));
        m_window = new BoardWindow(m_frame, m_host);
        m_window->LoadFieldImages(1);
        for (int seat = 0; seat < 4; ++seat) {
            m_match.AddSeat();
            m_match.SetSeatKind(seat, 0);
        }
        m_match.SetBoardView(m_window);
        m_window->SetMatch(&m_match);
        m_match.NewMatch();
        m_match.SelectRackSlot(0);
        m_bitmap.Create(G::kWindowWidth, G::kWindowHeight, 24);
        m_dc.SelectObject(m_bitmap);
    }
    ~Scene() {
        m_dc.SelectObject(wxNullBitmap);
        m_match.SetBoardView(nullptr);
        m_frame->Destroy();
    }

    // Every one of the 169 fields carries a colour.
    void FillBoard() {
        BoardBlock block = m_match.GetBoard().Export();
        for (int field = 0; field < Board::kFieldCount; ++field) {
            // The start fields keep their own colours.
            if (Board::DistanceFromCentre(field) <= Board::kBoardRadius &&
                !IsColourValue(block.fields[static_cast<size_t>(field)])) {
                block.fields[static_cast<size_t>(field)] = 3 + field % 6;
            }
        }
        if (!m_full.Restore(block)) {
            std::fprintf(stderr, "the full board was refused\n");
        }
        m_window->SetBoard(&m_full);
    }

    void PointAt(int field) {
        const GridPosition position = Board::ColumnRowOf(field);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(G::BoxX(position.column, position.row) + G::kHalfWidth,
                                   G::BoxY(position.row) + G::kFieldHeight / 2));
        motion.SetEventObject(m_window);
        m_window->GetEventHandler()->ProcessEvent(motion);
    }

    void Render() { m_window->RenderFrame(m_dc); }

    void Save(const std::string& path) {
        m_dc.SelectObject(wxNullBitmap);
        m_bitmap.SaveFile(path, wxBITMAP_TYPE_PNG);
        m_dc.SelectObject(m_bitmap);
    }

  private:
    QuietHost m_host;
    Match m_match{11};
    Board m_full;
    wxFrame* m_frame = nullptr;
    BoardWindow* m_window = nullptr;
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

void BM_FullBoardFrameWithPreview(benchmark::State& state) {
    Scene scene;
    scene.FillBoard();
    scene.PointAt(Board::kCentreIndex);
    for (auto _ : state) {
        scene.Render();
    }
}
BENCHMARK(BM_FullBoardFrameWithPreview)->Unit(benchmark::kMicrosecond);

// The frame a mouse move causes: the pointer enters another field.
void BM_MouseMovePreviewFrame(benchmark::State& state) {
    Scene scene;
    int field = Board::kCentreIndex;
    for (auto _ : state) {
        field = field == Board::kCentreIndex ? Board::kCentreIndex + 1 : Board::kCentreIndex;
        scene.PointAt(field);
        scene.Render();
    }
}
BENCHMARK(BM_MouseMovePreviewFrame)->Unit(benchmark::kMicrosecond);

void WriteScreenshots(const std::string& folder) {
    Scene scene;
    scene.PointAt(Board::kCentreIndex - 16);
    scene.Render();
    scene.Save(folder + "/board-start.png");
    scene.FillBoard();
    scene.PointAt(Board::kCentreIndex);
    scene.Render();
    scene.Save(folder + "/board-full.png");
}

class BenchApp : public wxApp {
  public:
    bool OnInit() override { return true; }
};

}  // namespace
}  // namespace hexalume

int main(int argc, char** argv) {
    std::string screenshots;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screenshots=", 14) == 0) {
            screenshots = argv[i] + 14;
        }
    }
    wxApp::SetInstance(new hexalume::BenchApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start the toolkit: is there an X display?\n");
        return 1;
    }
    wxInitAllImageHandlers();
    if (!screenshots.empty()) {
        hexalume::WriteScreenshots(screenshots);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
