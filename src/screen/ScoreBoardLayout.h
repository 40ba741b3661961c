#pragma once

#include <algorithm>
#include <array>
#include <vector>

namespace hexalume {

// Where each piece of a score board goes, without any window code: the score window
// draws these pieces in order, and tests check them against the board's geometry.
struct ScorePiece {
    enum class Kind {
        Frame,       // normal board frame (198 x 88 strip frame)
        TeamFrame,   // team/solo board frame (182 x 279)
        Bar,         // horizontal bar of the colour, cut to width x height
        Marker,      // normal marker of the colour
        TeamBar,     // vertical bar of the colour, cut to width x height
        TeamMarker,  // team marker of the colour
        ArrowDown,
        ArrowLeft,
        ArrowRight,
    };
    Kind kind;
    int colour;  // colour index 0..5, -1 for frames and arrows
    int x;
    int y;
    int width = 0;  // bars only
    int height = 0;

    bool operator==(const ScorePiece&) const = default;
};

using ScoreValues = std::array<int, 6>;

namespace scorelayout {

inline constexpr int kTopBoardY = 10;
inline constexpr int kBottomBoardY = 191;
inline constexpr int kBarHeight = 11;
inline constexpr int kCellWidth = 10;
inline constexpr int kFirstColumnTop = 85;
inline constexpr int kFirstColumnHeight = 179;
inline constexpr int kColumnScores = 18;

inline int Lowest(const ScoreValues& scores) {
    return *std::min_element(scores.begin(), scores.end());
}

}  // namespace scorelayout

// A normal board: boards 1 and 2 sit at the top of the screen, 0 and 3 at the bottom.
inline std::vector<ScorePiece> NormalBoardLayout(int board, const ScoreValues& scores) {
    using namespace scorelayout;
    std::vector<ScorePiece> pieces;
    const int y0 = (board == 1 || board == 2) ? kTopBoardY : kBottomBoardY;
    pieces.push_back({ScorePiece::Kind::Frame, -1, 0, y0});
    for (int colour = 0; colour < 6; ++colour) {
        const int y = y0 + 11 + 12 * colour;
        const int v = scores[static_cast<size_t>(colour)];
        if (v > 0) {
            if (v > 1) {
                pieces.push_back(
                    {ScorePiece::Kind::Bar, colour, 14, y + 1, kCellWidth * v - 10, kBarHeight});
            }
            pieces.push_back({ScorePiece::Kind::Marker, colour, kCellWidth * v + 3, y});
        } else {
            pieces.push_back({ScorePiece::Kind::Marker, colour, 2, y});
        }
    }
    pieces.push_back({ScorePiece::Kind::ArrowDown, -1, kCellWidth * Lowest(scores) + 4, y0 - 10});
    return pieces;
}

// A team or solo board (up to 36 points in two columns per colour): board 0 on the
// left, board 3 on the right; the first column is the one nearer the screen's middle.
inline std::vector<ScorePiece> TeamBoardLayout(bool rightBoard, const ScoreValues& scores) {
    using namespace scorelayout;
    std::vector<ScorePiece> pieces;
    pieces.push_back({ScorePiece::Kind::TeamFrame, -1, 10, 0});
    for (int colour = 0; colour < 6; ++colour) {
        const int inner = 106 + 12 * colour;
        const int outer = 27 + 12 * colour;
        const int first = rightBoard ? outer : inner;
        const int second = rightBoard ? inner : outer;
        const int v = scores[static_cast<size_t>(colour)];
        if (v <= 0) {
            pieces.push_back({ScorePiece::Kind::TeamMarker, colour, first - 1, 265});
        } else if (v <= kColumnScores) {
            if (10 * v - 11 > 0) {
                pieces.push_back(
                    {ScorePiece::Kind::TeamBar, colour, first, 275 - 10 * v, 10, 10 * v - 11});
            }
            pieces.push_back({ScorePiece::Kind::TeamMarker, colour, first - 1, 265 - 10 * v});
        } else {
            pieces.push_back({ScorePiece::Kind::TeamBar, colour, first, kFirstColumnTop, 10,
                              kFirstColumnHeight});
            if (10 * v - 191 > 0) {
                pieces.push_back(
                    {ScorePiece::Kind::TeamBar, colour, second, 375 - 10 * v, 10, 10 * v - 191});
            }
            pieces.push_back({ScorePiece::Kind::TeamMarker, colour, second - 1, 365 - 10 * v});
        }
    }
    const int lowest = Lowest(scores);
    const bool lowColumn = lowest <= kColumnScores;
    const int y = 364 - 10 * lowest - (lowColumn ? 100 : 0);
    if (rightBoard) {
        pieces.push_back(lowColumn ? ScorePiece{ScorePiece::Kind::ArrowRight, -1, 0, y}
                                   : ScorePiece{ScorePiece::Kind::ArrowLeft, -1, 194, y});
    } else {
        pieces.push_back(lowColumn ? ScorePiece{ScorePiece::Kind::ArrowLeft, -1, 193, y}
                                   : ScorePiece{ScorePiece::Kind::ArrowRight, -1, 0, y});
    }
    return pieces;
}

// Where a colour's value is written on a board: its figures centred in a box. On normal
// boards the box is a dark plate beside the colour's marker, in the marker's row (over
// the bar where the track has no room left); on team and solo boards the values stand
// in a table of three rows under the second columns, each after its colour's sign (the
// colour's team marker).
struct ScoreLabel {
    int colour;
    int value;
    int x;
    int y;
    int width;
    int height;
    // Team and solo boards: where the colour's sign stands; -1 on normal boards.
    int signX = -1;
    int signY = -1;

    bool operator==(const ScoreLabel&) const = default;
};

namespace scorelayout {

// How tall the figures are: the rows of a normal board are 12 pixels apart, and the
// tallest figures that stay inside one row, clear of the markers of the rows above and
// below, are 10 pixels tall; the team table has room for 12.
inline constexpr int kNormalDigitHeight = 10;
inline constexpr int kTeamDigitHeight = 12;
// A normal board's plate: the figures and a pixel of room around them.
inline constexpr int kPlatePadding = 2;
inline constexpr int kPlateHeight = 11;
// The marker images' widths and the team marker's height.
inline constexpr int kMarkerWidth = 12;
inline constexpr int kTeamMarkerWidth = 12;
inline constexpr int kTeamMarkerHeight = 10;
// A value's plate right of its marker must end before the track's last cell.
inline constexpr int kTrackEnd = kCellWidth * kColumnScores + 3;
// The team table: the middle of the second columns on each side, its first row, the
// distance between rows, the gap between its two cells and between sign and figures.
inline constexpr int kTableMiddleLeft = 62;
inline constexpr int kTableMiddleRight = 141;
inline constexpr int kTableFirstRowY = 214;
inline constexpr int kTableRowStep = 20;
inline constexpr int kTableCellGap = 8;
inline constexpr int kSignGap = 3;

inline int Digits(int value) {
    return value >= 10 ? 2 : 1;
}

}  // namespace scorelayout

// Normal boards, for figures `digitWidth` pixels wide: the plate right of the marker, or
// left of it over the bar where the track has no room left for it.
inline std::vector<ScoreLabel> NormalValueLabels(int board, const ScoreValues& scores,
                                                 int digitWidth) {
    using namespace scorelayout;
    std::vector<ScoreLabel> labels;
    const int y0 = (board == 1 || board == 2) ? kTopBoardY : kBottomBoardY;
    for (int colour = 0; colour < 6; ++colour) {
        const int v = scores[static_cast<size_t>(colour)];
        const int rowY = y0 + 11 + 12 * colour;
        const int markerX = v > 0 ? kCellWidth * v + 3 : 2;
        const int width = Digits(v) * digitWidth + 2 * kPlatePadding;
        const int right = markerX + kMarkerWidth + 1;
        const int x = right + width <= kTrackEnd ? right : markerX - 1 - width;
        labels.push_back({colour, v, x, rowY + 1, width, kPlateHeight});
    }
    return labels;
}

// Team and solo boards (board 3 on the right, the others on the left), for figures
// `digitWidth` pixels wide: three rows of two values, colours 0 and 1 first, each value
// right-aligned after its colour's sign.
inline std::vector<ScoreLabel> TeamValueLabels(bool rightBoard, const ScoreValues& scores,
                                               int digitWidth) {
    using namespace scorelayout;
    std::vector<ScoreLabel> labels;
    const int cellWidth = kTeamMarkerWidth + kSignGap + 2 * digitWidth;
    const int tableWidth = 2 * cellWidth + kTableCellGap;
    const int left = (rightBoard ? kTableMiddleRight : kTableMiddleLeft) - tableWidth / 2;
    for (int colour = 0; colour < 6; ++colour) {
        const int v = scores[static_cast<size_t>(colour)];
        const int cellX = left + (colour % 2) * (cellWidth + kTableCellGap);
        const int middleY = kTableFirstRowY + kTableRowStep * (colour / 2);
        const int width = Digits(v) * digitWidth;
        labels.push_back({colour, v, cellX + cellWidth - width, middleY - kTeamDigitHeight / 2,
                          width, kTeamDigitHeight, cellX, middleY - kTeamMarkerHeight / 2});
    }
    return labels;
}

}  // namespace hexalume
