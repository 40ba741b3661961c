/*
 * Reads the manifest table, keeps the rows under Images/ and holds the files against what their
 * rows say about size, format and frames. The rows are read once for the suite and shared by the
 * tests; sizes and frame layouts without a column of their own are parsed out of the free-text
 * note. Other tests probe pictures named in the code at fixed pixels. Pixel access is not
 * bounds-checked, so several tests look at a picture's size before they read from it.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GamePictures.h"

// Checks the pictures and cursors of the generated game folder against the
// asset manifest: presence, the sizes the widgets recognise, strip frames,
// transparency where the hit test reads it.
namespace {

using hexalume::assettest::GamePath;
using hexalume::assettest::Le16;
using hexalume::assettest::Le32;
using hexalume::assettest::LoadPicture;
using hexalume::assettest::Picture;
using hexalume::assettest::ReadBytes;

// One line of the table. A width or height of 0 means that its column is empty, in which case the
// note may still give a "proposed" or "min" size.
struct ManifestRow {
    std::string path;
    std::string format;
    int width = 0;
    int height = 0;
    std::string note;
};

std::vector<ManifestRow> ReadManifest() {
    std::vector<ManifestRow> rows;
    std::ifstream in(HEXALUME_MANIFEST_TSV);
    std::string line;
    // The first line holds the column headings and is dropped. If the file cannot be opened, the
    // result is simply an empty list, which the row count test then reports.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream split(line);
        std::string cell;
        while (std::getline(split, cell, '\t')) {
            cells.push_back(cell);
        }
        // Splitting yields no cell for an empty last column, so short lines are filled up before
        // the cells are read by index. A line with only a path and a format gets an empty note and
        // the sizes 0 and 0.
        cells.resize(5);
        ManifestRow row;
        row.path = cells[0];
        row.format = cells[1];
        row.width = cells[2].empty() ? 0 : std::atoi(cells[2].c_str());
        row.height = cells[3].empty() ? 0 : std::atoi(cells[3].c_str());
        row.note = cells[4];
        rows.push_back(row);
    }
    return rows;
}

// The pictures this generator writes: every image.
std::vector<ManifestRow> PictureRows() {
    std::vector<ManifestRow> rows;
    for (const ManifestRow& row : ReadManifest()) {
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        if (row.path.rfind("Images/", 0) == 0) {
            rows.push_back(row);
        }
    }
    return rows;
}

// "<word> WxH" in a manifest note, e.g. "min 360x80" or "proposed 89x76".
bool NoteSize(const std::string& note, const std::string& word, int& width, int& height) {
    // The word goes into the pattern unescaped, so it has to be free of regex characters. The
    // first match in the note counts; without one, width and height keep their old values.
    const std::regex pattern(word + " (\\d+) ?x ?(\\d+)");
    std::smatch match;
    if (!std::regex_search(note, match, pattern)) {
        return false;
    }
    width = std::stoi(match[1]);
    height = std::stoi(match[2]);
    return true;
}

// Frame count, size and vertical stride of a strip ("5 frames 136 x 118",
// "4 frames 198x88 at x=2,y=0/90/180/270").
struct Frames {
    int count = 0;
    int width = 0;
    int height = 0;
    // Column at which every frame begins.
    int left = 0;
    // Rows from the top of one frame to the top of the next. It exceeds the height when there are
    // gaps: 88-row frames at 0/90/180 have a stride of 90 and two spare rows between them.
    int stride = 0;
};

bool NoteFrames(const std::string& note, Frames& frames) {
    std::smatch match;
    if (!std::regex_search(note, match, std::regex("(\\d+) frames (\\d+) ?x ?(\\d+)"))) {
        return false;
    }
    frames.count = std::stoi(match[1]);
    frames.width = std::stoi(match[2]);
    frames.height = std::stoi(match[3]);
    // Without an "at" part the frames are stacked with no gap, starting at column 0: "5 frames 136
    // x 118" puts frame 2 at row 236.
    frames.stride = frames.height;
    // Only the second y value is read, as the stride, so the frames are taken to be evenly spaced.
    // "at x=2,y=0/90/180/270" gives left 2 and stride 90.
    if (std::regex_search(note, match, std::regex("at x=(\\d+),y=0/(\\d+)"))) {
        frames.left = std::stoi(match[1]);
        frames.stride = std::stoi(match[2]);
    }
    return true;
}

// Number of pixels whose colour or opacity differs clearly between two frames.
int PixelsThatDiffer(const Picture& strip, const Frames& frames, int a, int b) {
    int count = 0;
    for (int y = 0; y < frames.height; ++y) {
        for (int x = 0; x < frames.width; ++x) {
            const int xa = frames.left + x;
            int largest = 0;
            // Shift 24 is the alpha byte, so a change of opacity alone counts as well.
            for (const int shift : {0, 8, 16, 24}) {
                largest =
                    std::max(largest, std::abs(strip.Channel(xa, a * frames.stride + y, shift) -
                                               strip.Channel(xa, b * frames.stride + y, shift)));
            }
            // The channel that changes most decides. A difference of 40 out of 255 is still
            // treated as alike, so faint shading does not make two frames distinct.
            count += largest > 40 ? 1 : 0;
        }
    }
    return count;
}

// Owns the manifest rows for the whole suite: they are read once before the first test and
// released after the last, so Rows() may be used only from within the tests. The tests share the
// list and only read it, which keeps them independent of their order.
class ImagesManifest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { s_rows = new std::vector<ManifestRow>(PictureRows()); }
    static void TearDownTestSuite() {
        delete s_rows;
        s_rows = nullptr;
    }

    static const std::vector<ManifestRow>& Rows() { return *s_rows; }
    static const ManifestRow* Row(const std::string& path) {
        for (const ManifestRow& row : Rows()) {
            if (row.path == path) {
                return &row;
            }
        }
        return nullptr;
    }
    // A failed load is recorded but does not end the test. The picture returned then has width 0
    // and no pixels, which a caller can check before it reads any.
    static Picture Load(const std::string& path) {
        Picture picture;
        std::string error;
        EXPECT_TRUE(LoadPicture(path, picture, error)) << path << ": " << error;
        return picture;
    }

  private:
    static std::vector<ManifestRow>* s_rows;
};

std::vector<ManifestRow>* ImagesManifest::s_rows = nullptr;

TEST_F(ImagesManifest, CopyOfTheManifestListsEveryPictureAndCursor) {
    // 254 image files, the 42 tutorial pages, the two start-up notices and the strongest
    // level's icon among them.
    EXPECT_EQ(Rows().size(), 254u);
}

TEST_F(ImagesManifest, EveryPictureIsPresentAndDecodes) {
    for (const ManifestRow& row : Rows()) {
        // Animated cursors are not something LoadPicture can decode, so here they only have to
        // exist and hold data.
        if (row.format == "ANI") {
            std::vector<std::uint8_t> bytes;
            EXPECT_TRUE(ReadBytes(GamePath(row.path), bytes) && !bytes.empty()) << row.path;
            continue;
        }
        Picture picture;
        std::string error;
        EXPECT_TRUE(LoadPicture(row.path, picture, error)) << row.path << ": " << error;
    }
}

TEST_F(ImagesManifest, SizesAreTheOnesTheProgramRecognises) {
    for (const ManifestRow& row : Rows()) {
        if (row.format == "ANI") {
            continue;
        }
        Picture picture;
        std::string error;
        if (!LoadPicture(row.path, picture, error)) {
            ADD_FAILURE() << row.path << ": " << error;
            continue;
        }
        int w = 0;
        int h = 0;
        // Sizes in the columns take precedence over a "proposed" size in the note. The width may
        // be left open, but the height is compared in either case, so a row that gives a width
        // must give a height too.
        if (row.width > 0 || row.height > 0) {
            if (row.width > 0) {
                EXPECT_EQ(picture.width, row.width) << row.path;
            }
            EXPECT_EQ(picture.height, row.height) << row.path;
        } else if (row.path.rfind("Images/Buttons/", 0) == 0 &&
                   NoteSize(row.note, "proposed", w, h)) {
            // Button strips are recognised by their exact size.
            EXPECT_EQ(picture.width, w) << row.path;
            EXPECT_EQ(picture.height, h) << row.path;
        }
        // The minimum is checked independently of the branches above, so it also applies to a row
        // with a fixed size.
        if (NoteSize(row.note, "min", w, h)) {
            EXPECT_GE(picture.width, w) << row.path;
            EXPECT_GE(picture.height, h) << row.path;
        }
        if (row.path.rfind("Images/Backgrounds/dlg_", 0) == 0) {
            // Dialog pictures are centred on the 1024 x 768 screen.
            EXPECT_LE(picture.width, 1024) << row.path;
            EXPECT_LE(picture.height, 768) << row.path;
        }
    }
}

TEST_F(ImagesManifest, FreeSizesKeepTheLimitsTheLayoutNeeds) {
    const Picture counter = Load("Images/Counter/arrow_left.png");
    // 194 + 9 = 203, so a wider arrow would be cut off at the window's right edge.
    EXPECT_LE(counter.width, 9) << "drawn at x 194 of a 203-wide window";
    for (int d = 1; d <= 4; ++d) {
        const std::string n = std::to_string(d);
        const Picture plate = Load("Images/Backgrounds/timelimit_counter_" + n + ".png");
        const Picture active = Load("Images/Backgrounds/timelimit_counter_" + n + "a.png");
        // Both pictures of a design need one size, so that either fits exactly where the other is
        // drawn.
        EXPECT_EQ(plate.width, active.width) << n;
        EXPECT_EQ(plate.height, active.height) << n;
    }
    const Picture credits = Load("Images/Backgrounds/dlg_credits.png");
    const Picture text = Load("Images/Backgrounds/credits_text.png");
    // The text begins 23 pixels from the dialog's left edge and is seen through an area 288 rows
    // high that starts at row 71. The dialog therefore has to be at least 71 + 288 = 359 rows
    // high.
    EXPECT_LE(23 + text.width, credits.width);
    EXPECT_GT(text.height, 288) << "the credits must be long enough to scroll";
    EXPECT_LE(71 + 288, credits.height);
}

TEST_F(ImagesManifest, FormatsAndTransparencyFollowTheManifest) {
    for (const ManifestRow& row : Rows()) {
        if (row.format != "PNG" && row.format != "PNG-RGBA" && row.format != "BMP") {
            continue;
        }
        Picture picture;
        std::string error;
        if (!LoadPicture(row.path, picture, error)) {
            ADD_FAILURE() << row.path << ": " << error;
            continue;
        }
        if (row.format == "PNG-RGBA") {
            // This only asks for the channel, not for a pixel that is actually transparent. In the
            // other branch a PNG may have an alpha channel as long as every pixel in it is 255.
            EXPECT_TRUE(picture.hasAlpha) << row.path << " needs an alpha channel";
        } else {
            // Opaque pictures: several are shown over the game screen without a backdrop.
            const bool opaque = std::all_of(picture.argb.begin(), picture.argb.end(),
                                            [](std::uint32_t p) { return (p >> 24) == 255; });
            EXPECT_TRUE(opaque) << row.path << " should be opaque";
        }
    }
}

TEST_F(ImagesManifest, PushButtonsAreOpaqueOnlyInsideTheirShape) {
    int checked = 0;
    for (const ManifestRow& row : Rows()) {
        Frames frames;
        // A row takes part only if it is a button, its note describes frames and the note contains
        // "(push". Other kinds of strips are passed over.
        if (row.path.rfind("Images/Buttons/", 0) != 0 || !NoteFrames(row.note, frames) ||
            row.note.find("(push") == std::string::npos) {
            continue;
        }
        const Picture strip = Load(row.path);
        if (strip.width == 0) {
            continue;
        }
        ++checked;
        // The hit test reads frame 0: its corners must not react, its middle must. The
        // three-player tab draws its face right of its frame's middle, in line with the
        // other highscore tabs.
        const int w = frames.width;
        const int h = frames.height;
        const int middle = row.path == "Images/Buttons/highscore_3player.png" ? 76 : w / 2;
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
            EXPECT_LT(strip.Alpha(x, y), 128) << row.path << " corner " << x << "," << y;
        }
        EXPECT_GE(strip.Alpha(middle, h / 2), 128) << row.path << " centre";
        // Six rows below the top edge the shape must already be solid, so a button whose face
        // starts too low fails even though its centre is opaque.
        EXPECT_GE(strip.Alpha(middle, 6), 128) << row.path << " upper middle";
    }
    // The count makes sure that the filter still finds its rows. If the wording of the notes
    // changed, the loop could otherwise pass without checking a single button.
    EXPECT_EQ(checked, 53);
}

TEST_F(ImagesManifest, MainMenuHexagonsReactOnlyInsideTheHexagon) {
    const Picture strip = Load("Images/Buttons/mainmenu_newgame.png");
    ASSERT_EQ(strip.width, 136);
    // Flat-topped hexagon with corners at (34,0) (102,0) (136,59) ...: points
    // just outside a slanted edge stay transparent, points just inside do not.
    EXPECT_LT(strip.Alpha(14, 20), 128);
    // At row 20 the upper left edge, running from (34,0) to (0,59), passes column 34 - 34 * 20 /
    // 59, about 22, so column 14 is some 8 pixels outside. This point is the same one mirrored
    // through the centre: 136 - 14 and 118 - 20.
    EXPECT_LT(strip.Alpha(122, 98), 128);
    // At row 30 the same edge is at about column 17, so column 30 is well inside. The next two
    // points lie 8 pixels in from the left and right corners.
    EXPECT_GE(strip.Alpha(30, 30), 128);
    EXPECT_GE(strip.Alpha(8, 59), 128);
    EXPECT_GE(strip.Alpha(128, 59), 128);
}

// The banner is shown at (876, 359), over the board's frame that ends at x 919: its first
// 44 columns stay clear in every frame, so that the frame is never covered.
TEST_F(ImagesManifest, BonusBannerLeavesTheBoardFrameInView) {
    const Picture strip = Load("Images/Animation/bonusturn.png");
    ASSERT_EQ(strip.width, 136);
    ASSERT_EQ(strip.height, 160);
    int covered = 0;
    int ribbon = 0;
    // The strip is walked over its full height, so all its frames are counted together. Even a
    // barely visible pixel counts, because anything above alpha 0 would tint the frame: 876 + 44 =
    // 920 is the first column beyond it.
    for (int y = 0; y < strip.height; ++y) {
        for (int x = 0; x < strip.width; ++x) {
            (x < 44 ? covered : ribbon) += strip.Alpha(x, y) > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 0);
    // The limit is 4800 visible pixels for the strip as a whole, an area of 60 x 20 for each of
    // four frames.
    EXPECT_GT(ribbon, 4 * 60 * 20) << "every frame still shows its ribbon";
}

// The music control stands at (310, 123), the sound control at (334, 217): both sit on
// the same plate, so that they look alike pixel for pixel whatever lies around them.
TEST_F(ImagesManifest, LoudnessControlsSitOnTheSamePlate) {
    const Picture settings = Load("Images/Backgrounds/dlg_settings.png");
    // The second control is 24 columns right of and 94 rows below the first. The compared area
    // starts two pixels up and left of the control, so (308, 121) is held against (332, 215), and
    // the rim of the plate is included.
    const int dx = 334 - 310;
    const int dy = 217 - 123;
    int different = 0;
    for (int y = 121; y < 149; ++y) {
        for (int x = 308; x < 377; ++x) {
            different += settings.argb[y * settings.width + x] !=
                                 settings.argb[(y + dy) * settings.width + x + dx]
                             ? 1
                             : 0;
        }
    }
    EXPECT_EQ(different, 0);
}

// The design checkboxes stand at 192, 267, 340 and 400. Under them the picture shows four
// framed plates of one width at one pitch, each holding its checkbox.
TEST_F(ImagesManifest, DesignChoicesSitOnEvenlySpacedPlates) {
    const Picture settings = Load("Images/Backgrounds/dlg_settings.png");
    const int y = 304;  // below the swatches, inside the plates
    std::vector<int> edges;
    bool inEdge = false;
    for (int x = 160; x < 500; ++x) {
        // Gold is recognised by red exceeding blue by more than 30, which leaves out greys and
        // bluish tones whatever their brightness.
        const bool gold = settings.Channel(x, y, 16) - settings.Channel(x, y, 0) > 30;
        // Only the first column of a gold run is noted, so a frame line several pixels thick still
        // counts as one edge.
        if (gold && !inEdge) {
            edges.push_back(x);
        }
        inEdge = gold;
    }
    // The loop below reads the edges in pairs, even entries as left and odd ones as right, so any
    // other number has to end the test here.
    ASSERT_EQ(edges.size(), 8u) << "a left and a right frame edge per plate";
    // The first plate sets the width and the pitch that the others are measured against.
    const int width = edges[1] - edges[0];
    const int pitch = edges[2] - edges[0];
    const int boxes[4] = {192, 267, 340, 400};
    for (size_t plate = 0; plate < 4; ++plate) {
        const int left = edges[2 * plate];
        const int right = edges[2 * plate + 1];
        EXPECT_EQ(right - left, width) << plate;
        if (plate > 0) {
            EXPECT_EQ(left - edges[2 * plate - 2], pitch) << plate;
        }
        // The checkboxes themselves are unevenly spaced, with steps of 75, 73 and 60, while the
        // plates keep one pitch. Each plate is therefore tested against its own box, which must
        // lie inside with at least 19 columns to its right.
        EXPECT_LT(left, boxes[plate]) << plate;
        EXPECT_GT(right, boxes[plate] + 19) << plate;
    }
}

// The highscore list tabs stand in a zigzag at fixed places of the dialog. What they draw
// (the opaque part of the normal frame) is one shape, in one column, without overlaps.
TEST_F(ImagesManifest, HighscoreListTabsShareOneShapeInOneColumn) {
    struct Tab {
        const char* file;
        int x;
        int y;
    };
    const Tab tabs[] = {{"highscore_teams", 45, 106},
                        {"highscore_1player", 70, 151},
                        {"highscore_2player", 45, 196},
                        {"highscore_3player", 20, 241},
                        {"highscore_4player", 45, 286}};
    // The bounds start inside out, so the first solid pixel sets all four. If no pixel is solid,
    // right stays at -1 and the assertion after the scan catches it.
    struct Box {
        int left = 1 << 20;
        int top = 1 << 20;
        int right = -1;
        int bottom = -1;
    };
    std::vector<Box> boxes;
    for (const Tab& tab : tabs) {
        const Picture strip = Load(std::string("Images/Buttons/") + tab.file + ".png");
        Box box;
        // The first 59 rows are the normal frame. Adding the tab's position turns picture
        // coordinates into dialog coordinates, so tabs that stand 25 pixels further left or right
        // can still be compared.
        for (int y = 0; y < 59; ++y) {
            for (int x = 0; x < strip.width; ++x) {
                if (strip.Alpha(x, y) >= 128) {
                    box.left = std::min(box.left, tab.x + x);
                    box.right = std::max(box.right, tab.x + x);
                    box.top = std::min(box.top, tab.y + y);
                    box.bottom = std::max(box.bottom, tab.y + y);
                }
            }
        }
        ASSERT_GE(box.right, 0) << tab.file;
        boxes.push_back(box);
    }
    for (size_t i = 1; i < boxes.size(); ++i) {
        SCOPED_TRACE(tabs[i].file);
        EXPECT_EQ(boxes[i].left, boxes[0].left);
        EXPECT_EQ(boxes[i].right, boxes[0].right);
        EXPECT_EQ(boxes[i].bottom - boxes[i].top, boxes[0].bottom - boxes[0].top);
        // The tabs are 45 rows apart but their frames are 59 rows high, so neighbouring pictures
        // share 14 rows. Only their solid parts have to stay apart.
        EXPECT_LT(boxes[i - 1].bottom, boxes[i].top) << "tabs overlap";
    }
}

// The yes/no buttons of the questions stand at (10, 30) and (200, 30): the question is read
// above them, in the band below the frame, keeping clear of the frame and the buttons.
TEST_F(ImagesManifest, QuestionsStandAboveTheirButtons) {
    for (const char* file :
         {"dlg_exit", "dlg_breakoldgame", "dlg_tutorialbreak", "dlg_delete", "dlg_overwrite"}) {
        SCOPED_TRACE(file);
        const Picture picture = Load(std::string("Images/Backgrounds/") + file + ".png");
        ASSERT_EQ(picture.width, 370);
        int left = picture.width;
        int right = -1;
        int top = picture.height;
        int bottom = -1;
        // The scan begins above row 9 and runs to row 29, so text that comes too close to the
        // frame or the buttons is still seen and fails the limits below.
        for (int y = 5; y < 30; ++y) {
            for (int x = 20; x < picture.width - 20; ++x) {
                const int light =
                    picture.Channel(x, y, 16) + picture.Channel(x, y, 8) + picture.Channel(x, y, 0);
                // The three channels are summed, so a pixel counts as lettering when its average
                // is above 150.
                if (light > 3 * 150) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // If no bright pixel is found, this is -1 - 370 and fails as well.
        EXPECT_GT(right - left, 110) << "a whole question, not a one-word title";
        EXPECT_GE(top, 9) << "clear of the frame";
        EXPECT_LE(bottom, 27) << "clear of the buttons";
    }
}

TEST_F(ImagesManifest, EveryFrameOfAStripLooksDifferent) {
    int strips = 0;
    for (const ManifestRow& row : Rows()) {
        Frames frames;
        if (!NoteFrames(row.note, frames)) {
            continue;
        }
        const Picture strip = Load(row.path);
        // No gap is needed after the last frame: four 88-row frames at a stride of 90 need 3 * 90
        // + 88 = 358 rows. A picture that failed to load has width 0 and ends up here too.
        if (strip.width < frames.left + frames.width ||
            strip.height < (frames.count - 1) * frames.stride + frames.height) {
            ADD_FAILURE() << row.path << " is too small for its frames";
            continue;
        }
        ++strips;
        for (int a = 0; a < frames.count; ++a) {
            for (int b = a + 1; b < frames.count; ++b) {
                // At least a few percent of the frame, and never fewer than six pixels.
                const int least = std::max(6, frames.width * frames.height / 40);
                EXPECT_GE(PixelsThatDiffer(strip, frames, a, b), least)
                    << row.path << " frames " << a << " and " << b << " look alike";
            }
        }
    }
    // A lower bound is enough to notice notes that no longer parse, and it lets strips be added
    // without a change here.
    EXPECT_GE(strips, 80);
}

// Colour k = 1..6 of the colour table, told apart by its strongest and its
// weakest channel (0 red, 1 green, 2 blue; -1 where two channels tie).
struct HueCase {
    int k;
    const char* name;
    int strongest;
    int weakest;
};

const HueCase kHues[] = {{1, "red", 0, -1},   {2, "green", 1, -1},  {3, "blue", 2, -1},
                         {4, "orange", 0, 2}, {5, "yellow", -1, 2}, {6, "magenta", -1, 1}};

bool LooksLike(const Picture& picture, int x, int y, const HueCase& hue) {
    const int c[3] = {picture.Channel(x, y, 16), picture.Channel(x, y, 8),
                      picture.Channel(x, y, 0)};
    // On a tie the first channel wins, so red and green being equal in a yellow would be reported
    // as red. That is why such a channel is marked -1 and not compared: orange must be strongest
    // in red and weakest in blue, yellow only weakest in blue.
    const auto strongest = std::max_element(c, c + 3) - c;
    const auto weakest = std::min_element(c, c + 3) - c;
    return (hue.strongest < 0 || strongest == hue.strongest) &&
           (hue.weakest < 0 || weakest == hue.weakest);
}

TEST_F(ImagesManifest, TokenPicturesCarryTheHueOfTheirColourNumber) {
    for (const HueCase& hue : kHues) {
        const std::string n = std::to_string(hue.k);
        // Coordinates are within the whole strip. The counted strip is read at row 140, which is
        // row 28 of its third 56-row frame, and the ornaments have a 22-row band per colour, so
        // colour 3 is read at row 55.
        struct Probe {
            std::string path;
            int x;
            int y;
        };
        // A point on each piece's face, beside its symbol.
        const Probe probes[] = {
            {"Images/HexFields/" + n + ".png", 8, 28},
            {"Images/HexFields/" + n + "_sel.png", 8, 28},
            {"Images/HexFields/" + n + "_counted.png", 8, 28 + 56 * 2},
            {"Images/HexFieldsRack/" + n + ".png", 6, 16},
            {"Images/Counter/back_" + n + ".png", 80, 5},
            {"Images/Counter/back_" + n + "_team.png", 4, 90},
            {"Images/Buttons/highscore_ornaments.png", 3, 11 + 22 * (hue.k - 1)}};
        for (const Probe& probe : probes) {
            const Picture picture = Load(probe.path);
            if (picture.width == 0) {
                continue;
            }
            EXPECT_TRUE(LooksLike(picture, probe.x, probe.y, hue))
                << probe.path << " should look " << hue.name;
        }
    }
}

TEST_F(ImagesManifest, CountedStripsShowTheWholeHalfInEveryFrame) {
    for (int k = 1; k <= 6; ++k) {
        const std::string path = "Images/HexFields/" + std::to_string(k) + "_counted.png";
        const Picture strip = Load(path);
        if (strip.width == 0) {
            continue;
        }
        for (int frame = 0; frame < 4; ++frame) {
            const int top = frame * 56;
            // Corners outside the hexagon stay clear so neighbours show through.
            EXPECT_EQ(strip.Alpha(0, top), 0) << path << " frame " << frame;
            EXPECT_EQ(strip.Alpha(47, top + 55), 0) << path << " frame " << frame;
            // These points lie near the top, left, right and bottom of the hexagon, so a frame
            // that draws only part of it fails. They must be fully opaque, not just above the half
            // used for hit tests.
            for (const auto& [x, y] : {std::pair{24, 6}, {6, 28}, {42, 28}, {24, 50}}) {
                EXPECT_EQ(strip.Alpha(x, top + y), 255) << path << " frame " << frame;
            }
        }
    }
}

TEST_F(ImagesManifest, CursorsAreAnimatedCursorFiles) {
    // The bits are the colour depth expected in every frame of that cursor.
    struct CursorCase {
        const char* path;
        int bits;
    };
    const CursorCase cases[] = {{"Images/Cursor/cursor1.ani", 32},
                                {"Images/Cursor/cursor2.ani", 32},
                                {"Images/Cursor/cursorME1.ani", 24},
                                {"Images/Cursor/cursorME2.ani", 24}};
    for (const CursorCase& c : cases) {
        std::vector<std::uint8_t> b;
        ASSERT_TRUE(ReadBytes(GamePath(c.path), b)) << c.path;
        ASSERT_GE(b.size(), 12u) << c.path;
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << c.path;
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "ACON") << c.path;
        // The size stored in a RIFF file leaves out its own field and the tag before it, eight
        // bytes together.
        EXPECT_EQ(Le32(b, 4) + 8, b.size()) << c.path;
        std::uint32_t declared = 0;
        int icons = 0;
        std::size_t at = 12;
        while (at + 8 <= b.size()) {
            const std::string tag(b.begin() + static_cast<long>(at),
                                  b.begin() + static_cast<long>(at) + 4);
            const std::uint32_t size = Le32(b, at + 4);
            // A list is entered rather than skipped: tag, size and list type take 12 bytes, and
            // its chunks follow directly. The one loop thus reaches the icons nested inside
            // without recursion.
            if (tag == "LIST") {
                at += 12;
                continue;
            }
            // This must come before the chunk is used or stepped over, as the size is taken from
            // the file.
            ASSERT_LE(at + 8 + size, b.size()) << c.path << " chunk " << tag;
            if (tag == "anih") {
                // The chunk's data starts at 8 with the length of its structure, and the number of
                // frames comes next, at 12.
                declared = Le32(b, at + 12);
            } else if (tag == "icon") {
                // Each icon chunk holds a complete cursor file: type at 2, width and height at 6
                // and 7, hot spot at 10 and 12. The bitmap header follows after 6 + 16 = 22 bytes
                // and has its colour depth at 14.
                const std::size_t cur = at + 8;
                EXPECT_EQ(Le16(b, cur + 2), 2) << c.path << ": frame is not a cursor";
                EXPECT_EQ(b[cur + 6], 32) << c.path;
                EXPECT_EQ(b[cur + 7], 32) << c.path;
                EXPECT_LT(Le16(b, cur + 10), 32) << c.path << ": hot spot";
                EXPECT_LT(Le16(b, cur + 12), 32) << c.path << ": hot spot";
                EXPECT_EQ(Le16(b, cur + 22 + 14), c.bits) << c.path;
                ++icons;
            }
            // Chunks are padded to an even length that their size does not include: a size of 5
            // moves on by 8 + 5 + 1 = 14.
            at += 8 + size + (size % 2);
        }
        EXPECT_GT(icons, 1) << c.path << " should be animated";
        EXPECT_EQ(static_cast<int>(declared), icons) << c.path;
    }
}

}  // namespace
