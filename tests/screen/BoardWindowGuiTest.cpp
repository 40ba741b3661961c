/*
 * Runs the real board window in a frame on the screen, with picture files written for the test and
 * fakes for the game screen, the sound and the network. Mouse input comes from the simulated
 * pointer or, where the order against painting matters, from events handed straight to the window.
 * The window turns them into previews, turns and placements in the match, and the tests read the
 * results from the match, the sounds played and the pixels of a rendered frame. Previews and turns
 * take effect with a painted frame, so the helpers wait for that before a test goes on.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "rules/Match.h"
#include "rules/SavedGame.h"
#include "screen/BoardColours.h"
#include "screen/BoardGeometry.h"
#include "screen/BoardWindow.h"

namespace hexalume {
namespace {

using G = BoardGeometry;
using guitest::Pointer;
using guitest::PumpPending;
using guitest::PumpUntil;

// Stands in for the game screen: counts the dialogs asked for and keeps the position of each
// forwarded mouse event in order of arrival.
class FakeBoardHost : public BoardWindowHost {
  public:
    void ShowExchangeDialog(bool) override { ++exchangeDialogs; }
    void ShowMatchEndDialog() override { ++matchEndDialogs; }
    void OnBoardMouse(wxMouseEvent& event) override { forwarded.push_back(event.GetPosition()); }

    int exchangeDialogs = 0;
    int matchEndDialogs = 0;
    std::vector<wxPoint> forwarded;
};

// Keeps the sound codes in order, so a test can tell a refused click from an accepted one by the
// count of error sounds.
class FakeSound : public SoundListener {
  public:
    void PlayEffect(int code) override { effects.push_back(code); }
    int Count(int code) const {
        int count = 0;
        for (int effect : effects) {
            count += effect == code ? 1 : 0;
        }
        return count;
    }
    std::vector<int> effects;
};

// A network client as far as the match asks: moves are reported, not placed.
class FakeClientNetwork : public NetworkListener {
  public:
    bool IsHostingMatch() const override { return false; }
    bool IsClientMatch() const override { return true; }
    int OwnSeat() const override { return 0; }
    bool IsLobbySeatHuman(int) const override { return true; }
    std::string LobbySeatName(int) const override { return "Peer"; }
    void SendMove(int, int, int, int) override {}
    // Keeps slot, field and rotation in that order, because the test compares the whole list at
    // once.
    void SendReportMove(int slot, int field, int direction) override {
        reports.push_back({slot, field, direction});
    }
    void SendFillRack(int, int, int, int) override {}
    void SendReportExchange(bool) override {}
    void SendSetActivePlayer(int) override {}
    void SendEnableNextPlayer() override {}
    void SendTimeLimitOut() override {}
    void SendCurrentTimeLimit(int, int) override {}
    void AnnounceMatchOver() override {}

    std::vector<std::vector<int>> reports;
};

// A 48 x 56 field picture: the hexagon in `colour`, transparent outside.
wxImage HexagonImage(const wxColour& colour) {
    wxImage image(G::kFieldWidth, G::kFieldHeight);
    image.InitAlpha();
    for (int y = 0; y < G::kFieldHeight; ++y) {
        for (int x = 0; x < G::kFieldWidth; ++x) {
            // Distance from the vertical axis. At x = 0 it is 24, so the hexagon covers y from
            // about 14 to 42; at x = 24 it is 0 and the full height is covered.
            const int dx = x < G::kHalfWidth ? G::kHalfWidth - x : x - G::kHalfWidth;
            const double slope = static_cast<double>(G::kSlope) / G::kHalfWidth;
            const bool inside = y >= slope * dx && y <= G::kFieldHeight - slope * dx;
            image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
            image.SetAlpha(x, y, inside ? 255 : 0);
        }
    }
    return image;
}

// Stacks four 48 x 56 frames into a picture 224 high, with lightness 60, 80, 100 and 120, so the
// frames differ and the third has the plain colour.
wxImage Strip(const wxColour& colour) {
    wxImage strip(G::kFieldWidth, 4 * G::kFieldHeight);
    strip.InitAlpha();
    for (int frame = 0; frame < 4; ++frame) {
        const wxImage hexagon = HexagonImage(colour.ChangeLightness(60 + 20 * frame));
        strip.Paste(hexagon, 0, frame * G::kFieldHeight);
        // The alpha is copied by hand so that the outside of each frame stays transparent whatever
        // Paste does with it.
        for (int y = 0; y < G::kFieldHeight; ++y) {
            for (int x = 0; x < G::kFieldWidth; ++x) {
                strip.SetAlpha(x, frame * G::kFieldHeight + y, hexagon.GetAlpha(x, y));
            }
        }
    }
    return strip;
}

// Builds the window, its pictures and a two-seat match for each test. The helpers move the
// pointer, turn the token and wait until the window has painted the result.
class BoardWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string folder = m_images.Root() + "/HexFields/";
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (int k = 1; k <= 6; ++k) {
            // File k holds colour value k + 2, so files 1 to 6 cover the colours 3 to 8. Using the
            // fallback shades lets the pixel tests compare against FallbackShade.
            const wxColour colour = FallbackShade(k + 2, Shade::Normal);
            const std::string stem = folder + std::to_string(k);
            ASSERT_TRUE(HexagonImage(colour).SaveFile(stem + ".png", wxBITMAP_TYPE_PNG));
            ASSERT_TRUE(HexagonImage(colour.ChangeLightness(140))
                            .SaveFile(stem + "_sel.png", wxBITMAP_TYPE_PNG));
            // The hook is called from SetUp, not from a constructor, so the override in a derived
            // fixture takes effect.
            if (WithCountedStrips()) {
                ASSERT_TRUE(Strip(colour).SaveFile(stem + "_counted.png", wxBITMAP_TYPE_PNG));
            }
        }
        ASSERT_TRUE(Strip(*wxWHITE).SaveFile(folder + "allowedfields.png", wxBITMAP_TYPE_PNG));
        ASSERT_TRUE(HexagonImage(*wxBLACK).SaveFile(folder + "disabled.png", wxBITMAP_TYPE_PNG));
        m_images.WriteBackground("board.png", 1024, 768, wxColour(40, 60, 80));
        m_images.WriteBackground("background_1.bmp", 1024, 768, wxColour(40, 60, 80));

        m_frame = new wxFrame(nullptr, wxID_ANY, "board", wxPoint(0, 0), wxSize(1024, 768),
                              wxBORDER_NONE);
        m_board = new BoardWindow(m_frame, m_host);
        m_board->LoadFieldImages(1);
        m_board->SetSoundListener(&m_sound);
        // Speed 1 keeps steps and pauses at about a millisecond, so waiting for IsBusy to turn
        // false is short.
        m_board->SetSpeed(1);
        m_match.AddSeat();
        m_match.AddSeat();
        m_match.SetSeatKind(0, 0);
        m_match.SetSeatKind(1, 0);
        m_match.SetBoardView(m_board);
        m_board->SetMatch(&m_match);
        m_match.NewMatch();
        ASSERT_TRUE(guitest::WaitUntilViewable(*m_frame));
    }

    void TearDown() override {
        // The match outlives the window and a test's local network object, so it drops both
        // pointers before the frame goes and events are pumped.
        m_match.SetBoardView(nullptr);
        m_match.SetNetwork(nullptr);
        // Destroy only schedules a top-level window for deletion; pumping the pending events gives
        // that deletion its chance before the next test.
        m_frame->Destroy();
        PumpPending();
    }

    virtual bool WithCountedStrips() const { return true; }

    // For column 7, row 7 this gives x = 360 + 24 = 384 and y = 294 + 28 = 322, in the window's
    // own coordinates.
    static wxPoint CentreOf(int field) {
        const GridPosition position = Board::ColumnRowOf(field);
        return {G::BoxX(position.column, position.row) + G::kHalfWidth,
                G::BoxY(position.row) + G::kFieldHeight / 2};
    }

    // Moves over `field` and waits until the preview was painted there.
    void HoverField(int field) {
        m_pointer.MoveTo(*m_board, CentreOf(field));
        // This holds at once if the last painted preview was already on the field, so a test that
        // needs a new frame there must first hover elsewhere. The assertion ends only this helper,
        // not the calling test.
        ASSERT_TRUE(PumpUntil([&] { return m_board->LastPreview().fieldA == field; }))
            << "preview never painted on " << field;
    }

    void RightClick() {
        // The list of sounds only grows, so a count above this one shows that the click was
        // handled.
        const int before = m_sound.Count(kSoundRotateToken);
        m_simulator.MouseClick(wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(PumpUntil([&] { return m_sound.Count(kSoundRotateToken) > before; }));
        // The turn is applied by the next painted frame.
        m_board->Update();
        PumpPending();
    }

    // A field where the first token of seat 0 may go in the current rotation.
    int FirstRoundField() const {
        // The answer fits only the rotation at the time of the call and is -1 when no field is
        // allowed; a turn of the token can make it stale.
        for (int field = 0; field < Board::kFieldCount; ++field) {
            if (m_match.GetBoard().CanPlaceFirstRound(field, m_board->Rotation())) {
                return field;
            }
        }
        return -1;
    }

    guitest::TestImages m_images;
    FakeBoardHost m_host;
    FakeSound m_sound;
    Match m_match{7};
    // The frame owns the board as its child window, so destroying the frame in TearDown deletes
    // both.
    wxFrame* m_frame = nullptr;
    BoardWindow* m_board = nullptr;
    Pointer m_pointer;
    wxUIActionSimulator m_simulator;
};

TEST_F(BoardWindowTest, SixRightClicksTurnThePreviewBackToItsStart) {
    ASSERT_TRUE(m_match.SelectRackSlot(0));
    HoverField(Board::kCentreIndex);
    const PreviewHalves start = m_board->LastPreview();
    EXPECT_EQ(start.fieldB, Board::Neighbour(Board::kCentreIndex, m_board->Rotation()));
    const int startRotation = m_board->Rotation();
    for (int turn = 1; turn <= 6; ++turn) {
        RightClick();
        EXPECT_EQ(m_board->Rotation(), (startRotation + turn) % 6);
        EXPECT_EQ(m_board->LastPreview().fieldB,
                  Board::Neighbour(Board::kCentreIndex, m_board->Rotation()));
    }
    EXPECT_EQ(m_board->LastPreview(), start);
    // The game screen saw every event, moved onto its own coordinates.
    ASSERT_FALSE(m_host.forwarded.empty());
    EXPECT_EQ(m_host.forwarded.back(), CentreOf(Board::kCentreIndex) + BoardWindow::Origin());
}

TEST_F(BoardWindowTest, LeftClickPlacesAndTheTurnPassesAfterTheCounting) {
    const int field = FirstRoundField();
    ASSERT_GE(field, 0);
    ASSERT_TRUE(m_match.SelectRackSlot(0));
    // Read before the click, because after it the turn has passed to the other seat.
    const Token token = m_match.SelectedToken();
    HoverField(field);
    m_pointer.Press();
    m_pointer.Release();
    EXPECT_EQ(m_match.GetBoard().StateAt(field), token.a);
    EXPECT_EQ(m_match.GetBoard().StateAt(Board::Neighbour(field, m_board->Rotation())), token.b);
    EXPECT_EQ(m_match.CurrentSeat(), 1);
    // The seat has already changed with the click; only the counting and the pause may still be
    // running.
    ASSERT_TRUE(PumpUntil([&] { return !m_board->IsBusy(); }));
    EXPECT_EQ(m_sound.Count(kSoundError), 0);
    EXPECT_EQ(m_host.exchangeDialogs + m_host.matchEndDialogs, 0);
}

TEST_F(BoardWindowTest, RefusedClicksPlayTheErrorSoundAndChangeNothing) {
    ASSERT_TRUE(m_match.SelectRackSlot(0));
    // A start field already carries a colour, so half A cannot go there.
    const int startField = m_match.GetBoard().StartField(0);
    HoverField(startField);
    m_pointer.Press();
    m_pointer.Release();
    EXPECT_EQ(m_sound.Count(kSoundError), 1);
    EXPECT_EQ(m_match.CurrentSeat(), 0);
    EXPECT_TRUE(m_match.HasSelection());
    // A refused first-round placement flashes the allowed fields once.
    EXPECT_EQ(m_board->Animation().HighlightKind(), 1);
    EXPECT_FALSE(m_board->Animation().HighlightLoops());
}

TEST_F(BoardWindowTest, ANetworkClientRefusesASecondClickUntilTheHostAnswers) {
    FakeClientNetwork network;
    m_match.SetNetwork(&network);
    const int field = FirstRoundField();
    ASSERT_GE(field, 0);
    ASSERT_TRUE(m_match.SelectRackSlot(0));
    HoverField(field);
    m_pointer.Press();
    m_pointer.Release();
    ASSERT_EQ(network.reports.size(), 1u);
    EXPECT_EQ(network.reports[0], (std::vector<int>{0, field, m_board->Rotation()}));
    EXPECT_TRUE(m_board->AwaitingServer());
    // A client only reports the move; its own board stays unchanged until the host's message
    // arrives.
    EXPECT_EQ(m_match.GetBoard().StateAt(field), static_cast<int>(FieldState::Free));

    // The second click is stopped by the wait for the host: no second report goes out and the
    // error sound plays instead.
    m_pointer.Press();
    m_pointer.Release();
    EXPECT_EQ(network.reports.size(), 1u);
    EXPECT_EQ(m_sound.Count(kSoundError), 1);

    // The host's move places the token and frees the board for the next one.
    ASSERT_TRUE(m_match.OnMoveMessage(0, 0, field, m_board->Rotation()));
    EXPECT_FALSE(m_board->AwaitingServer());
    EXPECT_NE(m_match.GetBoard().StateAt(field), static_cast<int>(FieldState::Free));
}

TEST_F(BoardWindowTest, MouseMovesWaitForThePaintedFrame) {
    ASSERT_TRUE(m_match.SelectRackSlot(0));
    HoverField(Board::kCentreIndex);
    // Hands the event straight to the window, so no event loop runs between the moves and no frame
    // can be painted in between.
    const auto send = [&](int field) {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(CentreOf(field));
        motion.SetEventObject(m_board);
        m_board->GetEventHandler()->ProcessEvent(motion);
    };
    const size_t forwardedBefore = m_host.forwarded.size();
    send(Board::kCentreIndex + 1);
    send(Board::kCentreIndex + 2);  // before the frame: waits for it
    send(Board::kCentreIndex + 3);  // replaces the waiting one
    m_board->Update();
    // The first Update paints the move to + 1 and then takes up the waiting one, which needs a
    // frame of its own.
    EXPECT_EQ(m_board->LastPreview().fieldA, Board::kCentreIndex + 1);
    // The next frame shows where the pointer stopped, not the skipped field.
    m_board->Update();
    EXPECT_EQ(m_board->LastPreview().fieldA, Board::kCentreIndex + 3);
    // Every event still reached the game screen.
    EXPECT_EQ(m_host.forwarded.size(), forwardedBefore + 3);
}

TEST_F(BoardWindowTest, APressWhileAFrameIsPendingIsHandledAfterIt) {
    const int field = FirstRoundField();
    ASSERT_GE(field, 0);
    ASSERT_TRUE(m_match.SelectRackSlot(0));
    // The pointer starts on another field so that the motion below leaves a frame pending.
    HoverField(Board::kCentreIndex);
    const auto send = [&](wxEventType type) {
        wxMouseEvent mouse(type);
        mouse.SetPosition(CentreOf(field));
        mouse.SetEventObject(m_board);
        m_board->GetEventHandler()->ProcessEvent(mouse);
    };
    send(wxEVT_MOTION);
    send(wxEVT_LEFT_DOWN);  // before the preview's frame
    EXPECT_EQ(m_match.GetBoard().StateAt(field), static_cast<int>(FieldState::Free));
    // Painting the frame releases the held press, which then places the token before the call
    // returns.
    m_board->Update();
    EXPECT_NE(m_match.GetBoard().StateAt(field), static_cast<int>(FieldState::Free));
    EXPECT_EQ(m_match.CurrentSeat(), 1);
}

TEST_F(BoardWindowTest, FrameShowsStartFieldsPlacedHalvesAndFreeFields) {
    const int field = FirstRoundField();
    ASSERT_TRUE(m_match.SelectRackSlot(0));
    const Token token = m_match.SelectedToken();
    ASSERT_TRUE(m_match.PlaceToken(field, m_board->Rotation()));
    // The placed fields must show their normal shade before their pixels are compared, so the
    // counting has to end first.
    ASSERT_TRUE(PumpUntil([&] { return !m_board->IsBusy(); }));
    wxBitmap bitmap(G::kWindowWidth, G::kWindowHeight, 24);
    wxMemoryDC dc(bitmap);
    m_board->RenderFrame(dc);
    // The bitmap is taken out of the drawing context before it is converted, since it should not
    // be read while selected there.
    dc.SelectObject(wxNullBitmap);
    const wxImage frame = bitmap.ConvertToImage();
    const wxPoint centre = CentreOf(field);
    const wxColour expected = FallbackShade(token.a, Shade::Normal);
    EXPECT_EQ(wxColour(frame.GetRed(centre.x, centre.y), frame.GetGreen(centre.x, centre.y),
                       frame.GetBlue(centre.x, centre.y)),
              expected);
    // The start fields of the new board are drawn from the first frame on.
    for (int direction = 0; direction < 6; ++direction) {
        // The six start fields carry the colours 3 to 8 in order of direction, so direction 0 has
        // colour 3.
        const wxPoint start = CentreOf(m_match.GetBoard().StartField(direction));
        EXPECT_EQ(wxColour(frame.GetRed(start.x, start.y), frame.GetGreen(start.x, start.y),
                           frame.GetBlue(start.x, start.y)),
                  FallbackShade(direction + 3, Shade::Normal))
            << direction;
    }
    // A free field shows the board picture.
    const wxPoint free = CentreOf(Board::kCentreIndex);
    EXPECT_EQ(wxColour(frame.GetRed(free.x, free.y), frame.GetGreen(free.x, free.y),
                       frame.GetBlue(free.x, free.y)),
              wxColour(40, 60, 80));
}

// Each design draws the board of its own into its background: the free fields show the
// design's board; board.png stands in only when the design's background is missing.
TEST_F(BoardWindowTest, FreeFieldsShowTheBoardOfTheDesignInUse) {
    m_images.WriteBackground("background_2.bmp", 1024, 768, wxColour(90, 70, 40));
    const struct {
        int design;
        wxColour freeField;
    } cases[] = {
        {2, wxColour(90, 70, 40)},  // its own board
        {1, wxColour(40, 60, 80)},  // the first design's, as board.png
        {3, wxColour(40, 60, 80)},  // no background_3.bmp: board.png
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        m_board->LoadFieldImages(c.design);
        wxBitmap bitmap(G::kWindowWidth, G::kWindowHeight, 24);
        {
            // The inner scope ends the drawing context, and with it its hold on the bitmap, before
            // the conversion.
            wxMemoryDC dc(bitmap);
            m_board->RenderFrame(dc);
        }
        const wxImage frame = bitmap.ConvertToImage();
        const wxPoint free = CentreOf(Board::kCentreIndex);
        const wxColour shown(frame.GetRed(free.x, free.y), frame.GetGreen(free.x, free.y),
                             frame.GetBlue(free.x, free.y));
        EXPECT_EQ(shown, c.freeField) << shown.GetAsString().utf8_string();
    }
}

TEST_F(BoardWindowTest, TutorialStepsFollowTurningMovingAndPlacing) {
    m_match.StartTutorial("Learner");
    m_match.NewMatch();
    while (m_match.TutorialStep() < 7) {
        m_match.NextTutorialStep();
    }
    // Slot 1 holds the token with colour 4 on both halves, as the fields 54 and 55 show at the
    // end.
    ASSERT_TRUE(m_match.SelectRackSlot(1));
    HoverField(Board::kCentreIndex);
    const int rotation = m_board->Rotation();
    RightClick();  // step 7 asks for a turn
    EXPECT_EQ(m_match.TutorialStep(), 8);
    // Rotation 2 is level to the right. Reaching it on the centre field is not enough: the
    // tutorial wants half A on field 54 too, so the step stays 8.
    while (m_board->Rotation() != 2) {
        RightClick();
    }
    EXPECT_EQ(m_match.TutorialStep(), 8);
    EXPECT_NE(rotation, 2);
    HoverField(54);  // the asked position: half A on 54 turned right
    EXPECT_EQ(m_match.TutorialStep(), 9);
    HoverField(Board::kCentreIndex);  // moving away asks for the position again
    EXPECT_EQ(m_match.TutorialStep(), 8);
    HoverField(54);
    EXPECT_EQ(m_match.TutorialStep(), 9);
    m_pointer.Press();
    m_pointer.Release();
    EXPECT_EQ(m_match.TutorialStep(), 10);
    EXPECT_EQ(m_match.GetBoard().StateAt(54), 4);
    EXPECT_EQ(m_match.GetBoard().StateAt(55), 4);
    EXPECT_EQ(m_sound.Count(kSoundError), 0);
}

TEST_F(BoardWindowTest, TurningOntoTheAskedPositionCountsLikeMovingThere) {
    m_match.StartTutorial("Learner");
    m_match.NewMatch();
    while (m_match.TutorialStep() < 7) {
        m_match.NextTutorialStep();
    }
    ASSERT_TRUE(m_match.SelectRackSlot(1));
    HoverField(54);
    RightClick();  // step 7 asks for any turn
    // The loop may pass rotation 2 and so reach step 9 on the way, but the next turn falls back to
    // 8. From 0 the clicks below give 1 (still step 8), 2 (step 9) and 3 (back to 8).
    while (m_board->Rotation() != 0) {
        RightClick();
    }
    ASSERT_EQ(m_match.TutorialStep(), 8);
    RightClick();
    EXPECT_EQ(m_match.TutorialStep(), 8) << "turned, but not level yet";
    RightClick();
    ASSERT_EQ(m_board->Rotation(), Direction::Right);
    EXPECT_EQ(m_match.TutorialStep(), 9) << "the token now covers 54 and 55";
    EXPECT_EQ(m_match.TutorialFurthestStep(), 9);
    RightClick();
    EXPECT_EQ(m_match.TutorialStep(), 8) << "turned away: the position is asked for again";
    EXPECT_EQ(m_board->Animation().HighlightKind(), 3) << "the two fields flash again";
}

// Whether the frame shows the red rim of a refused placement on `field`: a reddish pixel
// near the middle of the field's left edge.
bool ShowsRefusedRim(const wxImage& frame, int field) {
    const GridPosition position = Board::ColumnRowOf(field);
    const int x0 = G::BoxX(position.column, position.row);
    // At half height the left side of the hexagon is vertical and runs along the box edge, so the
    // rim must appear in the first few pixels from x0.
    const int y = G::BoxY(position.row) + G::kFieldHeight / 2;
    for (int x = x0; x < x0 + 8; ++x) {
        if (frame.GetRed(x, y) > 200 && frame.GetGreen(x, y) < 80 && frame.GetBlue(x, y) < 80) {
            return true;
        }
    }
    return false;
}

wxColour PixelAt(const wxImage& frame, const wxPoint& point) {
    return wxColour(frame.GetRed(point.x, point.y), frame.GetGreen(point.x, point.y),
                    frame.GetBlue(point.x, point.y));
}

// The preview says yes or no exactly where a click would place or be refused, and a
// refused preview over a placed token leaves that token in view.
TEST_F(BoardWindowTest, ThePreviewShowsWhatAClickThereWouldDo) {
    FakeClientNetwork network;
    SavedGameRecord fresh;
    // Saved once in the first round; the cases outside the tutorial load a copy of it, so edits
    // and placements of one case do not reach the next.
    m_match.Save(fresh);
    const int start = m_match.GetBoard().StartField(0);
    struct Case {
        const char* name;
        std::function<void(SavedGameRecord&)> edit;
        // A function, not a number, because the field can depend on the rotation and the match
        // state once the case is set up.
        std::function<int()> field;
        bool client = false;
        bool tutorialStep8 = false;
        bool allowed;
    };
    // In the case with half B on a token, (rotation + 3) % 6 is the opposite direction: half A
    // goes on that side of the start field, so half B falls on the start field itself. With
    // rotation 2, half A lies in direction 5.
    const std::vector<Case> cases = {
        {"first round, next to a start field",
         {},
         [&] { return FirstRoundField(); },
         false,
         false,
         true},
        {"first round, the middle", {}, [] { return Board::kCentreIndex; }, false, false, false},
        {"first round, on a start field", {}, [&] { return start; }, false, false, false},
        {"later round, free fields", [](SavedGameRecord& r) { r.round = 1; },
         [] { return Board::kCentreIndex; }, false, false, true},
        {"later round, half B on a token", [](SavedGameRecord& r) { r.round = 1; },
         [&] { return Board::Neighbour(start, (m_board->Rotation() + 3) % 6); }, false, false,
         false},
        {"exchange question open",
         [](SavedGameRecord& r) {
             // Round 1 alone would allow the centre field; the open exchange question is what
             // refuses it.
             r.round = 1;
             r.lastTurnEnd = static_cast<int>(TurnEnd::ExchangeOffered);
         },
         [] { return Board::kCentreIndex; }, false, false, false},
        {"tutorial asks for a turn first",
         {},
         [] { return Board::kCentreIndex; },
         false,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tutorialStep8) {
            m_match.StartTutorial("Learner");
            m_match.NewMatch();
            while (m_match.TutorialStep() < 7) {
                m_match.NextTutorialStep();
            }
            ASSERT_TRUE(m_match.SelectRackSlot(1));
            // The turn completes step 7; step 8 wants half A on field 54, so a click on the centre
            // is refused.
            RightClick();
            ASSERT_EQ(m_match.TutorialStep(), 8);
        } else {
            m_match.SetTutorial(false);
            SavedGameRecord record = fresh;
            // An edit left as {} is an empty function, and calling it would throw.
            if (c.edit) {
                c.edit(record);
            }
            ASSERT_TRUE(m_match.Load(record, false));
            ASSERT_TRUE(m_match.SelectRackSlot(0));
        }
        const int field = c.field();
        ASSERT_GE(field, 0);
        // Hovering another field first forces a new preview on the tested one; otherwise
        // HoverField could accept the frame painted for the previous case. Adding 15 moves one
        // grid row down.
        const int other = field == Board::kCentreIndex ? Board::kCentreIndex - 2 : field + 15;
        HoverField(other);
        HoverField(field);
        const PreviewHalves halves = m_board->LastPreview();
        EXPECT_EQ(m_board->LastPreviewAllowed(), c.allowed);
        EXPECT_EQ(m_board->ClickWouldPlace(field), c.allowed);

        wxBitmap bitmap(G::kWindowWidth, G::kWindowHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            m_board->RenderFrame(dc);
        }
        const wxImage frame = bitmap.ConvertToImage();
        for (const int half : {halves.fieldA, halves.fieldB}) {
            // Half B is -1 when it lies off the board, and then there is no rim to look for.
            if (half < 0) {
                continue;
            }
            EXPECT_EQ(ShowsRefusedRim(frame, half), !c.allowed) << "field " << half;
            const int state = m_match.GetBoard().StateAt(half);
            if (IsColourValue(state)) {
                EXPECT_EQ(PixelAt(frame, CentreOf(half)), FallbackShade(state, Shade::Normal))
                    << "the token on " << half << " stays in view";
            }
        }

        const int seat = m_match.CurrentSeat();
        const int errors = m_sound.Count(kSoundError);
        const int before = m_match.GetBoard().StateAt(field);
        m_pointer.Press();
        m_pointer.Release();
        const bool placed = m_match.GetBoard().StateAt(field) != before;
        EXPECT_EQ(placed, c.allowed) << "the click did what the preview said";
        EXPECT_EQ(m_sound.Count(kSoundError) > errors, !c.allowed);
        if (placed) {
            EXPECT_NE(m_match.CurrentSeat(), seat);
            // The counting must end before the next case loads another state into the match.
            ASSERT_TRUE(PumpUntil([&] { return !m_board->IsBusy(); }));
        }
    }
    m_match.SetTutorial(false);

    // A network client's preview says no while its move waits for the host.
    m_match.SetNetwork(&network);
    ASSERT_TRUE(m_match.Load(fresh, false));
    ASSERT_TRUE(m_match.SelectRackSlot(0));
    const int field = FirstRoundField();
    HoverField(field);
    EXPECT_TRUE(m_board->LastPreviewAllowed());
    m_pointer.Press();
    m_pointer.Release();
    ASSERT_TRUE(m_board->AwaitingServer());
    // Leaving and coming back forces the preview to be painted anew while the move is waiting.
    HoverField(Board::kCentreIndex);
    HoverField(field);
    EXPECT_FALSE(m_board->LastPreviewAllowed());
    EXPECT_FALSE(m_board->ClickWouldPlace(field));
}

// Same window and match, but without the counted strip files, to show that counting does not
// depend on them.
class BoardWindowWithoutStripsTest : public BoardWindowTest {
  protected:
    bool WithCountedStrips() const override { return false; }
};

TEST_F(BoardWindowWithoutStripsTest, CountingStillEndsAndTheNextSeatIsActivated) {
    EXPECT_FALSE(m_board->CountedStripsLoaded());
    // Speed 1 could be over before the check; at 30 the pause alone lasts 570 ms, so IsBusy is
    // still true right after the click.
    m_board->SetSpeed(30);
    const int field = FirstRoundField();
    ASSERT_TRUE(m_match.SelectRackSlot(0));
    HoverField(field);
    m_pointer.Press();
    m_pointer.Release();
    EXPECT_EQ(m_match.CurrentSeat(), 1);
    EXPECT_TRUE(m_board->IsBusy());
    ASSERT_TRUE(PumpUntil([&] { return !m_board->IsBusy(); }));
    // Seat 1 can select and place: its turn has begun.
    EXPECT_TRUE(m_match.SelectRackSlot(0));
}

}  // namespace
}  // namespace hexalume
