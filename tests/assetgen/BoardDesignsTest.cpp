#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GamePictures.h"
#include "rules/Board.h"

// The board in each of the four designs: every design's background carries a board of its
// own inside the board window's rectangle (board.png is the first design's), its sockets lie
// on exactly the board's fields, and the tokens, their previews and the disabled mark stay
// easy to tell apart on every one of them.
namespace {

using hexalume::Board;
using hexalume::assettest::LoadPicture;
using hexalume::assettest::Picture;

constexpr int kDesigns = 4;
constexpr int kLeft = 128;
constexpr int kTop = 21;
constexpr int kWidth = 780;
constexpr int kHeight = 645;

Picture Load(const std::string& path) {
    Picture picture;
    std::string error;
    EXPECT_TRUE(LoadPicture(path, picture, error)) << path << ": " << error;
    return picture;
}

std::string BackgroundOf(int design) {
    return "Images/Backgrounds/background_" + std::to_string(design) + ".bmp";
}

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;

    double Luminance() const { return (r + g + b) / 3; }
    double DistanceTo(const Rgb& other) const {
        return std::sqrt((r - other.r) * (r - other.r) + (g - other.g) * (g - other.g) +
                         (b - other.b) * (b - other.b));
    }
};

// The mean colour of a w x h patch.
Rgb Mean(const Picture& picture, int x, int y, int w, int h) {
    Rgb sum;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            sum.r += picture.Channel(i, j, 16);
            sum.g += picture.Channel(i, j, 8);
            sum.b += picture.Channel(i, j, 0);
        }
    }
    const double n = static_cast<double>(w) * h;
    return {sum.r / n, sum.g / n, sum.b / n};
}

// `over` (with its alpha) laid on an opaque picture, at one pixel.
Rgb Over(const Picture& under, int ux, int uy, const Picture& over, int ox, int oy) {
    const double a = over.Alpha(ox, oy) / 255.0;
    auto blend = [&](int shift) {
        return over.Channel(ox, oy, shift) * a + under.Channel(ux, uy, shift) * (1 - a);
    };
    return {blend(16), blend(8), blend(0)};
}

// Every field of the board with the screen position of its 48 x 56 box.
void ForEachBoardField(const std::function<void(int field, int x, int y)>& action) {
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 15; ++column) {
            const int field = Board::IndexOf(column, row);
            if (Board::DistanceFromCentre(field) <= Board::kBoardRadius) {
                action(field, kLeft + 24 * (2 * column + (row % 2)), kTop + 42 * row);
            }
        }
    }
}

TEST(BoardDesigns, EveryDesignCarriesABoardOfItsOwnAndBoardPngIsTheFirst) {
    const Picture board = Load("Images/Backgrounds/board.png");
    ASSERT_EQ(board.width, 1024);
    std::vector<Picture> backgrounds;
    for (int d = 1; d <= kDesigns; ++d) {
        backgrounds.push_back(Load(BackgroundOf(d)));
        ASSERT_EQ(backgrounds.back().width, 1024) << BackgroundOf(d);
    }
    // Pixels of the board window's rectangle that differ clearly between two pictures.
    auto differing = [](const Picture& a, const Picture& b, int tolerance) {
        int count = 0;
        for (int y = kTop; y < kTop + kHeight; ++y) {
            for (int x = kLeft; x < kLeft + kWidth; ++x) {
                for (const int shift : {16, 8, 0}) {
                    if (std::abs(a.Channel(x, y, shift) - b.Channel(x, y, shift)) > tolerance) {
                        ++count;
                        break;
                    }
                }
            }
        }
        return count;
    };
    EXPECT_EQ(differing(backgrounds[0], board, 0), 0) << "board.png is the first design's board";
    for (int a = 0; a < kDesigns; ++a) {
        for (int b = a + 1; b < kDesigns; ++b) {
            EXPECT_GT(differing(backgrounds[a], backgrounds[b], 12), kWidth * kHeight / 2)
                << "designs " << a + 1 << " and " << b + 1 << " share most of their board";
        }
    }
    // The moods differ outside the board window as well.
    EXPECT_NE(backgrounds[0].argb[700 * 1024 + 40], backgrounds[1].argb[700 * 1024 + 40]);
}

TEST(BoardDesigns, EveryDesignShowsASocketOnExactlyTheBoardFields) {
    for (int d = 1; d <= kDesigns; ++d) {
        SCOPED_TRACE(BackgroundOf(d));
        const Picture board = Load(BackgroundOf(d));
        ASSERT_EQ(board.width, 1024);
        auto luminance = [&board](int x, int y) { return Mean(board, x, y, 1, 1).Luminance(); };
        // A socket is a well lit from the upper left: inside its box the lower-right
        // rim catches the light and the upper-left rim lies in shadow.
        int sockets = 0;
        ForEachBoardField([&](int field, int x, int y) {
            EXPECT_GT(luminance(x + 34, y + 46), luminance(x + 14, y + 10) + 15)
                << "no socket on field " << field;
            ++sockets;
        });
        EXPECT_EQ(sockets, 169);
    }
}

// How much `over` (with its alpha) changes a field's box on the board: the mean colour
// distance of the pixels it covers (alpha of at least half) to the free field.
double Change(const Picture& board, int x, int y, const Picture& over) {
    double sum = 0;
    int count = 0;
    for (int j = 0; j < 56; ++j) {
        for (int i = 0; i < 48; ++i) {
            if (over.Alpha(i, j) >= 128) {
                sum += Over(board, x + i, y + j, over, i, j)
                           .DistanceTo(Mean(board, x + i, y + j, 1, 1));
                ++count;
            }
        }
    }
    return count > 0 ? sum / count : 0;
}

// On every design each token half, its translucent preview and the disabled mark change a
// free field clearly: they are seen at once on the board's sockets.
TEST(BoardDesigns, TokensPreviewsAndDisabledFieldsStandOutOnEveryBoard) {
    const Picture disabled = Load("Images/HexFields/disabled.png");
    std::vector<Picture> halves;
    std::vector<Picture> previews;
    for (int k = 1; k <= 6; ++k) {
        halves.push_back(Load("Images/HexFields/" + std::to_string(k) + ".png"));
        previews.push_back(Load("Images/HexFields/" + std::to_string(k) + "_sel.png"));
    }
    for (int d = 1; d <= kDesigns; ++d) {
        SCOPED_TRACE(BackgroundOf(d));
        const Picture board = Load(BackgroundOf(d));
        ASSERT_EQ(board.width, 1024);
        double closestToken = 1e9;
        double closestPreview = 1e9;
        double dimmestDisabled = 1e9;
        ForEachBoardField([&](int, int x, int y) {
            for (int k = 0; k < 6; ++k) {
                closestToken = std::min(closestToken, Change(board, x, y, halves[k]));
                closestPreview = std::min(closestPreview, Change(board, x, y, previews[k]));
            }
            dimmestDisabled = std::min(dimmestDisabled, Change(board, x, y, disabled));
        });
        EXPECT_GT(closestToken, 100)
            << "a token half hardly differs from a free field: " << closestToken;
        EXPECT_GT(closestPreview, 80)
            << "a preview hardly differs from a free field: " << closestPreview;
        EXPECT_GT(dimmestDisabled, 40)
            << "a disabled field hardly differs from a free one: " << dimmestDisabled;
    }
}

}  // namespace
