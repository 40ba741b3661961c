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

// Where a colour's value is written on a board: the digits anchored at x by their left or
// right edge or their middle, centred on `centreY`.
struct ScoreLabel {
    enum class Anchor { Left, Centre, Right };
    int colour;
    int value;
    int x;
    int centreY;
    Anchor anchor;

    bool operator==(const ScoreLabel&) const = default;
};

// Normal boards: right of the marker, or left of it over the bar where the track has no
// room left for two digits.
inline std::vector<ScoreLabel> NormalValueLabels(int board, const ScoreValues& scores) {
    using namespace scorelayout;
    constexpr int kMarkerWidth = 12;
    constexpr int kLastFree = 14;  // beyond this the figures would run off the track
    std::vector<ScoreLabel> labels;
    const int y0 = (board == 1 || board == 2) ? kTopBoardY : kBottomBoardY;
    for (int colour = 0; colour < 6; ++colour) {
        const int v = scores[static_cast<size_t>(colour)];
        const int centreY = y0 + 11 + 12 * colour + 6;
        const int markerX = v > 0 ? kCellWidth * v + 3 : 2;
        if (v <= kLastFree) {
            labels.push_back(
                {colour, v, markerX + kMarkerWidth + 2, centreY, ScoreLabel::Anchor::Left});
        } else {
            labels.push_back({colour, v, markerX - 2, centreY, ScoreLabel::Anchor::Right});
        }
    }
    return labels;
}

// Team and solo boards: the values below the signs under the columns that hold the scores
// above 18, one under each colour's column; the columns are too narrow for two digits side
// by side, so every other value sits one line lower.
inline std::vector<ScoreLabel> TeamValueLabels(bool rightBoard, const ScoreValues& scores) {
    constexpr int kRowCentreY = 206;
    constexpr int kLowerRowStep = 10;
    std::vector<ScoreLabel> labels;
    for (int colour = 0; colour < 6; ++colour) {
        const int column = (rightBoard ? 106 : 27) + 12 * colour;
        labels.push_back({colour, scores[static_cast<size_t>(colour)], column + 5,
                          kRowCentreY + kLowerRowStep * (colour % 2), ScoreLabel::Anchor::Centre});
    }
    return labels;
}

}  // namespace hexalume
