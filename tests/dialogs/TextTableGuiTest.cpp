/*
 * These tests drive a real TextTable window with a simulated pointer and check its selection,
 * scrolling, column limits, font size and drawn pixels. The fixture's Create opens a frame with
 * the table inside and has to run before AddRows or Rendered, which use the table it stores.
 * Presses go through the pointer to the table, which reports selection changes to a recording
 * owner; the tests compare that record with the table's own state. Tests that need button or
 * ornament images write them before Create.
 */
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "GuiTest.h"
#include "dialogs/TextTable.h"

namespace hexalume {
namespace {

using guitest::Pointer;
using guitest::PumpPending;
using guitest::PumpUntil;

// Keeps the reported rows in order, so a test can tell one notice from none or from two. The tests
// empty the list before the presses they judge.
class RecordingOwner : public TextTableOwner {
  public:
    void OnTableSelection(TextTable&, int row) override { told.push_back(row); }
    std::vector<int> told;
};

class TextTableTest : public ::testing::Test {
  protected:
    // wxWidgets defers the deletion of a destroyed frame, so pending work is pumped here, while
    // m_owner, whose address the table was given, is still alive. The null check covers a test
    // that never called Create.
    void TearDown() override {
        if (m_frame != nullptr) {
            m_frame->Destroy();
        }
        PumpPending();
    }

    // Call it once per test: a second call would overwrite m_frame, and TearDown would destroy
    // only the later frame. It returns only after waiting for the frame to be viewable and the
    // scroll buttons to accept input, so that a press right afterwards is not lost.
    TextTable& Create(const wxSize& size, const TextTableStyle& style = TextTableStyle()) {
        m_frame =
            new wxFrame(nullptr, wxID_ANY, "table", wxPoint(0, 0), wxSize(700, 500), wxBORDER_NONE);
        // A frame stretches an only child over its client area: the table gets a neighbour.
        new wxWindow(m_frame, wxID_ANY, wxPoint(690, 490), wxSize(1, 1));
        // The frame is the parent and deletes the table with itself, so m_table must not be
        // deleted separately.
        m_table = new TextTable(m_frame, wxPoint(20, 20), size, "LoadSaveTable", &m_owner, style);
        EXPECT_TRUE(guitest::WaitUntilViewable(*m_frame));
        // Either button may be null, depending on the style.
        for (ButtonWindow* button : {m_table->UpButton(), m_table->DownButton()}) {
            if (button != nullptr) {
                EXPECT_TRUE(PumpUntil([button] { return !button->IsInputLocked(); }));
            }
        }
        return *m_table;
    }

    // Each cell put into column 0 starts a new row. The numbering restarts at "row 0" with each
    // call, so texts repeat when a test adds rows twice.
    void AddRows(int count) {
        for (int i = 0; i < count; ++i) {
            m_table->AddCell(0, wxString::Format("row %i", i));
        }
    }

    // The table drawn into a bitmap of its size.
    wxImage Rendered() const {
        wxBitmap bitmap(m_table->GetSize(), 24);
        {
            // The inner scope ends the device context before the conversion, because a bitmap
            // should not be read while it is still selected into one.
            wxMemoryDC dc(bitmap);
            m_table->Render(dc);
        }
        return bitmap.ConvertToImage();
    }

    guitest::TestImages m_images;
    RecordingOwner m_owner;
    wxFrame* m_frame = nullptr;
    TextTable* m_table = nullptr;
    Pointer m_pointer;
};

// Rows are 20 pixels high, so y = 45 falls into row 45 / 20 = 2, and three rows end at pixel 60,
// above the press at 80. The cases run on one table and depend on their order: the second press at
// 80 tells nothing only because the first already cleared the selection.
TEST_F(TextTableTest, PressesSelectRowsAndClearTheSelectionElsewhere) {
    TextTable& table = Create(wxSize(200, 100));
    AddRows(3);
    const struct {
        const char* what;
        int y;
        int selected;
        std::vector<int> told;
    } cases[] = {
        {"first row", 5, 0, {0}},
        {"third row", 45, 2, {2}},
        {"below the rows, a row was selected", 80, -1, {-1}},
        {"below the rows again: nothing to tell", 80, -1, {}},
        {"second row", 25, 1, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_owner.told.clear();
        m_pointer.ClickAt(table, wxPoint(50, c.y));
        EXPECT_EQ(table.Selection(), c.selected);
        EXPECT_EQ(m_owner.told, c.told);
    }
    EXPECT_EQ(table.RowText(1), "row 1");

    table.SetHeader({"Name"});
    table.SelectNone();
    // Emptied after SelectNone, so that only the two presses below are counted. The single entry
    // expected at the end also shows that the header press told nothing.
    m_owner.told.clear();
    m_pointer.ClickAt(table, wxPoint(50, 10));
    EXPECT_EQ(table.Selection(), -1) << "the header is no row";
    m_pointer.ClickAt(table, wxPoint(50, 25));
    EXPECT_EQ(table.Selection(), 0) << "rows start 23 pixels down under a header";
    EXPECT_EQ(m_owner.told, std::vector<int>{0});
}

// Without SetLastColumn the last column is 1, so column 2 is refused until the limit is raised. No
// cell goes into column 0 here, yet "e" is still read from row 0.
TEST_F(TextTableTest, CellsAreTakenOnlyUpToTheLastColumn) {
    TextTable& table = Create(wxSize(200, 100));
    EXPECT_TRUE(table.AddCell(1, "b"));
    EXPECT_FALSE(table.AddCell(2, "c"));
    EXPECT_FALSE(table.AddCell(-1, "x"));
    EXPECT_FALSE(table.AddCell(TextTable::kMaxColumns, "x"));
    table.SetLastColumn(4);
    EXPECT_TRUE(table.AddCell(4, "e"));
    EXPECT_EQ(table.RowText(0, 4), "e");
    EXPECT_EQ(table.RowText(5, 0), "") << "rows out of range read as empty";
}

TEST_F(TextTableTest, ScrollButtonsShowOnlyWhileTheRowsDoNotFit) {
    // Five frames in 75 pixels make buttons of 15 x 15. In a table of 200 x 100 that puts them at
    // x = 200 - 15 = 185, the lower one at y = 100 - 15 = 85.
    m_images.WriteStrip("scrollbar_up", 15, 75, 5, false);
    m_images.WriteStrip("scrollbar_down", 15, 75, 5, false);
    TextTableStyle style;
    style.scrollButtons = true;
    TextTable& table = Create(wxSize(200, 100), style);
    ButtonWindow* up = table.UpButton();
    ButtonWindow* down = table.DownButton();
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(up->GetPosition(), wxPoint(185, 0));
    EXPECT_EQ(down->GetPosition(), wxPoint(185, 85));

    // Five rows of 20 pixels fill the height of 100 exactly, which still counts as fitting.
    AddRows(5);
    EXPECT_FALSE(up->IsShown());
    EXPECT_FALSE(down->IsShown());
    EXPECT_FALSE(down->IsButtonEnabled());

    // The sixth row makes 120 pixels, 20 more than fit.
    AddRows(1);
    ASSERT_TRUE(down->IsShown());
    EXPECT_TRUE(up->IsShown());
    EXPECT_FALSE(up->IsButtonEnabled()) << "up is disabled at offset 0";
    EXPECT_TRUE(down->IsButtonEnabled());

    // A press scrolls by 15. At offset 15 there are still 5 pixels hidden below, so the button
    // stays enabled; the next press goes on to 30, not just to the 20 needed, and disables it.
    m_pointer.ClickAt(*down, wxPoint(7, 7));
    EXPECT_EQ(table.Layout().Offset(), 15);
    EXPECT_TRUE(up->IsButtonEnabled());
    m_pointer.ClickAt(*down, wxPoint(7, 7));
    EXPECT_EQ(table.Layout().Offset(), 30);
    EXPECT_FALSE(down->IsButtonEnabled()) << "the last row is visible";
    m_pointer.ClickAt(*up, wxPoint(7, 7));
    EXPECT_EQ(table.Layout().Offset(), 15);

    ASSERT_EQ(table.GetClientSize(), wxSize(200, 100));
    ASSERT_TRUE(up->IsShown());
    // x = 192 lies in the strip from 185 to 199, and y = 50 lies between the two buttons, so the
    // table itself gets this press.
    m_pointer.ClickAt(table, wxPoint(192, 50));
    EXPECT_EQ(table.Selection(), -1) << "a press in the scroll strip selects nothing";
    m_pointer.ClickAt(table, wxPoint(50, 10));
    EXPECT_EQ(table.Selection(), 1) << "scrolled by 15: pixel 10 lies in the second row";

    // The table is left selected and scrolled by the steps above, so Clear has both a selection
    // and an offset to reset.
    table.Clear();
    EXPECT_FALSE(up->IsShown());
    EXPECT_FALSE(down->IsShown());
    EXPECT_EQ(table.Selection(), -1);
    EXPECT_EQ(table.Layout().Offset(), 0);
}

TEST_F(TextTableTest, HighscoreFontShrinksUntilTheFirstScoreFits) {
    TextTableStyle style;
    style.fitColumn = 2;
    style.highscores = true;
    TextTable& table = Create(wxSize(530, 300), style);
    table.SetLastColumn(4);
    table.SetColumnWidth(2, 60);
    table.AddCell(2, "05-07-09-12-18-18");
    const int fitted = table.FontPoints();
    EXPECT_LT(fitted, TextTable::kFontPoints);
    EXPECT_GE(fitted, 6);

    table.Clear();
    // No text of this length fits into one pixel, which drives the font down to its lower limit.
    table.SetColumnWidth(2, 1);
    table.AddCell(2, "05-07-09-12-18-18");
    EXPECT_EQ(table.FontPoints(), 6) << "never below 6 points";

    table.Clear();
    table.SetColumnWidth(2, 145);
    table.AddCell(2, "1");
    EXPECT_EQ(table.FontPoints(), TextTable::kFontPoints) << "a new list starts at 14 points";
}

// Counts the pixels of a rectangle that are plainly of one hue.
int CountPixels(const wxImage& image, const wxRect& rect, bool (*matches)(int r, int g, int b)) {
    int count = 0;
    for (int y = rect.y; y < rect.GetBottom(); ++y) {
        for (int x = rect.x; x < rect.GetRight(); ++x) {
            count += matches(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Columns 3 and 4 are hidden but still feed the drawing: column 3 names the weakest colour, and
// column 4 has one digit per colour, 1 for completed. "101001" therefore completes colours 0, 2
// and 5.
TEST_F(TextTableTest, HighscoreRowsShowTheWeakestScoreInItsColourAndAllSixColours) {
    // Six frames 18 x 22, frame k tinted (40 + 40k, 200 - 30k, 100).
    m_images.WriteStrip("highscore_ornaments", 18, 132, 6, false);
    TextTableStyle style;
    style.highscores = true;
    TextTable& table = Create(wxSize(530, 300), style);
    table.SetLastColumn(4);
    table.SetColumnWidth(0, 30);
    table.SetColumnWidth(1, 220);
    table.SetColumnWidth(2, 145);
    table.SetColumnHidden(3, true);
    table.SetColumnHidden(4, true);
    for (int row = 0; row < 2; ++row) {
        table.AddCell(0, wxString::Format("%i.", row + 1));
        table.AddCell(1, "Ann");
        table.AddCell(2, "05-07-09-12-18-18");
        table.AddCell(3, "1");  // green
        table.AddCell(4, "101001");
    }
    // y = 25 is in row 1, so a single rendering holds both a plain row and a selected one.
    m_pointer.ClickAt(table, wxPoint(100, 25));
    ASSERT_EQ(table.Selection(), 1);

    const wxImage image = Rendered();
    const auto green = [](int r, int g, int b) { return g > 120 && r < 60 && b < 60; };
    // Column 2 starts at 30 + 220 = 250, and the rectangle spans about the two digits "05". The
    // check from x = 285 on covers the rest of the scores.
    const wxRect lowestScore(250, 0, 22, 20);
    EXPECT_GT(CountPixels(image, lowestScore, green), 3) << "row 0 draws its lowest score green";
    EXPECT_EQ(CountPixels(image, wxRect(285, 0, 100, 20), green), 0)
        << "only the first two characters";
    EXPECT_EQ(CountPixels(image, wxRect(250, 20, 22, 20), green), 0)
        << "the selected row keeps its selection colour";

    // Every colour of the row shows: a completed one by its ornament, the others by a chip
    // of the colour's shade; the weakest colour is underlined.
    const struct {
        int colour;
        bool completed;
    } ornaments[] = {{0, true}, {1, false}, {2, true}, {3, false}, {4, false}, {5, true}};
    const auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    for (int row = 0; row < 2; ++row) {
        for (const auto& o : ornaments) {
            SCOPED_TRACE(o.colour);
            // The ornaments start 4 pixels after the three visible columns and repeat every 19
            // pixels: colour 2 is at 399 + 38 = 437.
            const int left = 30 + 220 + 145 + 4 + 19 * o.colour;
            const int y = 20 * row;
            const Rgb shade = ColourShade(o.colour);
            // A completed colour shows the tint of its own frame, for colour 2 (120, 140, 100),
            // which tells apart a wrong frame from a missing one.
            const wxColour expected =
                o.completed ? wxColour(static_cast<unsigned char>(40 + 40 * o.colour),
                                       static_cast<unsigned char>(200 - 30 * o.colour), 100)
                            : wxColour(static_cast<unsigned char>(shade.red),
                                       static_cast<unsigned char>(shade.green),
                                       static_cast<unsigned char>(shade.blue));
            // The sample at (9, 11) is the middle of an 18 x 22 ornament, away from its edges.
            EXPECT_EQ(wxColour(image.GetRed(left + 9, y + 11), image.GetGreen(left + 9, y + 11),
                               image.GetBlue(left + 9, y + 11)),
                      expected);
            const int underline = CountPixels(image, wxRect(left, y + 18, 18, 3), white);
            if (o.colour == 1) {
                EXPECT_GT(underline, 8) << "the weakest colour is underlined";
            } else {
                EXPECT_EQ(underline, 0);
            }
        }
    }
}

}  // namespace
}  // namespace hexalume
