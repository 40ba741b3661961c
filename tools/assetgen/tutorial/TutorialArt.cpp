/*
 * Turns a list of words, a picture name and its arguments, into a drawing. MakeTutorialPicture
 * checks the words and picks a builder; each builder returns the height its picture needs together
 * with a lambda that later draws it from a top-left corner (x, y). The lambdas capture copies,
 * because they run after the builder has returned. Board scenes work alike: FieldOffset turns
 * field indexes into pixels, and sockets or tones are laid out around the centre field.
 */
#include "tools/assetgen/tutorial/TutorialArt.h"

#include <algorithm>
#include <cmath>

#include "rules/Board.h"
#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/Palette.h"
#include "tools/assetgen/images/Pictograms.h"
#include "tools/assetgen/images/Text.h"

namespace hexalume::assets {

namespace {

// This is 2 / sqrt(3), rounded. Rows lie 0.75 of this height apart, which makes 0.866 of a field
// width.
constexpr double kHexRatio = 1.1547;  // height of a pointy hexagon per unit of width
constexpr int kTrackTop = 18;         // a score track of a normal match

// Colour k = 1..6 by its English name, 0 for anything else.
int ColourByName(const std::string& name) {
    for (int k = 1; k <= kColourCount; ++k) {
        if (name == ColourName(k)) {
            return k;
        }
    }
    return 0;
}

// Reads six whole numbers of 0 to 18 from words[first] on. The caller must have checked that six
// words are there. On false, scores may be partly filled.
bool ReadScores(const std::vector<std::string>& words, std::size_t first, int (&scores)[6]) {
    for (int c = 0; c < 6; ++c) {
        const std::string& word = words[first + static_cast<std::size_t>(c)];
        // At most two digits reach stoi, so it can neither throw nor overflow. Signs and spaces
        // are refused, "07" counts as 7, and "19" fails the range test below.
        if (word.empty() || word.size() > 2 ||
            !std::all_of(word.begin(), word.end(), [](char d) { return d >= '0' && d <= '9'; })) {
            return false;
        }
        scores[c] = std::stoi(word);
        if (scores[c] > kTrackTop) {
            return false;
        }
    }
    return true;
}

// Where field `index` lies relative to field `centre` on a grid of fields
// `width` wide (odd-row offset layout, like the board).
void FieldOffset(int index, int centre, double width, double& dx, double& dy) {
    // The column is pushed right by half a field on odd rows. From field 112 (row 7, column 7, x =
    // 7.5) to field 97 (row 6, column 7, x = 7), dx is -0.5 of a width and dy one row up.
    const auto x = [](int field) { return (field % 15) + 0.5 * ((field / 15) % 2); };
    dx = (x(index) - x(centre)) * width;
    // Each index is divided on its own: 112 and 104 differ by only 8 but lie in rows 7 and 6.
    dy = ((index / 15) - (centre / 15)) * 0.75 * width * kHexRatio;
}

// An empty field: a dark well with its lower-right rim catching the light.
void Socket(cairo_t* cr, double cx, double cy, double width) {
    const double height = width * kHexRatio;
    const Shape shape = PointyHex(cx - width / 2, cy - height / 2, width, height);
    shape(cr, 0.6);
    cairo_pattern_t* rim = cairo_pattern_create_linear(cx - width / 2, cy - height / 2,
                                                       cx + width / 2, cy + height / 2);
    AddStop(rim, 0, FromBytes(20, 18, 16));
    AddStop(rim, 1, FromBytes(120, 104, 84));
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // The face covers all of the gradient but its edge. That edge is 9% of the width and at least
    // 1.2, so small fields keep a visible rim.
    shape(cr, std::max(1.2, width * 0.09));
    SetColour(cr, FromBytes(52, 46, 40));
    cairo_fill(cr);
}

void Half(Canvas& canvas, int k, double cx, double cy, double width, double light = 0) {
    const double height = width * kHexRatio;
    TokenLook look;
    // The lower limits take over on small pieces: a 9 pixel score chip would get a margin of 0.27
    // and a bevel of 0.81, and gets 0.4 and 1.2 instead.
    look.margin = std::max(0.4, width * 0.03);
    look.bevel = std::max(1.2, width * 0.09);
    look.symbolScale = 0.3;
    look.light = light;
    DrawToken(canvas, k, cx - width / 2, cy - height / 2, width, height, look);
}

// A gold ring around a field: the half that was just laid.
void Mark(cairo_t* cr, double cx, double cy, double width) {
    const double height = width * kHexRatio;
    // The inset is negative, so the ring runs just outside the outline. It has to be painted after
    // the neighbouring halves, or they would cover part of it.
    PointyHex(cx - width / 2, cy - height / 2, width, height)(cr, -1.2);
    SetColour(cr, HouseStyle().gold);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double size) {
    const double angle = std::atan2(y1 - y0, x1 - x0);
    cairo_save(cr);
    SetColour(cr, HouseStyle().gold);
    cairo_set_line_width(cr, size * 0.28);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    // The shaft stops 0.6 of `size` short of the tip, inside the head, whose base lies size *
    // cos(0.5), about 0.88 of `size`, back. Drawn to the tip, its round cap would blunt the point.
    cairo_line_to(cr, x1 - size * 0.6 * std::cos(angle), y1 - size * 0.6 * std::sin(angle));
    cairo_stroke(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x1 - size * std::cos(angle - 0.5), y1 - size * std::sin(angle - 0.5));
    cairo_line_to(cr, x1 - size * std::cos(angle + 0.5), y1 - size * std::sin(angle + 0.5));
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size) {
    TextStyle style;
    style.size = size;
    style.bold = true;
    style.condensed = true;
    style.colour = HouseStyle().title;
    style.outline = 1.6;
    style.outlineColour = {0, 0, 0, 0.85};
    DrawTextCentred(cr, text, style, cx - 30, cy, 60);
}

TutorialPicture Token(int a, int b, double width) {
    // Two halves side by side fill the width, up to 36 pixels each. At width 100 a half is 36 wide
    // and the picture 36 * 1.1547 + 4 = 45.6 high.
    const double half = std::min(36.0, width / 2);
    return {half * kHexRatio + 4, [a, b, half, width](Canvas& canvas, double x, double y) {
                const double cy = y + half * kHexRatio / 2 + 1;
                Half(canvas, a, x + width / 2 - half / 2, cy, half);
                Half(canvas, b, x + width / 2 + half / 2, cy, half);
            }};
}

// The rack as the learner sees it: six upright tokens, only the second one known.
TutorialPicture Rack(double width) {
    // All sizes follow from the width: 120 gives slots of 20, halves 18.5 wide and 16.65 high, and
    // a plate of 41.3.
    const double slot = width / 6;
    const double halfWidth = slot - 1.5;
    const double halfHeight = halfWidth * 0.9;
    const double plateHeight = 2 * halfHeight + 8;
    return {plateHeight + 2, [=](Canvas& canvas, double x, double y) {
                cairo_t* cr = canvas.Cr();
                Well(cr, x + 2, y + 2, width - 4, plateHeight - 4, 5, FromBytes(18, 20, 30));
                for (int i = 0; i < 6; ++i) {
                    const double left = x + i * slot + 0.75;
                    for (int half = 0; half < 2; ++half) {
                        const double top = y + 3 + half * (halfHeight + 1);
                        if (i == 1) {
                            TokenLook look;
                            look.flat = true;
                            look.margin = 0.4;
                            look.bevel = 1.6;
                            look.light = 0.8;
                            DrawToken(canvas, 2, left, top, halfWidth, halfHeight, look);
                            continue;
                        }
                        BevelStyle style;
                        style.bevel = 1.4;
                        style.gloss = 0.1;
                        Bevel(cr, FlatHex(left + 0.4, top + 0.4, halfWidth - 0.8, halfHeight - 0.8),
                              left, top, halfWidth, halfHeight, FromBytes(92, 92, 104), style);
                    }
                }
                // The gold frame goes last, over plate and tokens. It surrounds the slot picked by
                // the i == 1 test above, so both have to move together.
                RoundedRect(x + slot + 0.2, y + 1.5, slot - 0.4, plateHeight - 3, 3)(cr, 0);
                SetColour(cr, HouseStyle().gold);
                cairo_set_line_width(cr, 1.4);
                cairo_stroke(cr);
            }};
}

TutorialPicture Mouse(bool right, double width) {
    constexpr double kBodyWidth = 34;
    constexpr double kBodyHeight = 50;
    return {kBodyHeight + 10, [=](Canvas& canvas, double x, double y) {
                cairo_t* cr = canvas.Cr();
                const double left = x + width / 2 - kBodyWidth / 2;
                const double top = y + 8;
                cairo_save(cr);
                cairo_move_to(cr, left + kBodyWidth / 2, top);
                cairo_curve_to(cr, left + kBodyWidth / 2, top - 6, left + kBodyWidth * 0.8, y,
                               left + kBodyWidth, y + 1);
                SetColour(cr, HouseStyle().muted);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
                const Shape body = RoundedRect(left, top, kBodyWidth, kBodyHeight, 15);
                BevelStyle style;
                style.bevel = 2;
                Bevel(cr, body, left, top, kBodyWidth, kBodyHeight, FromBytes(150, 150, 162),
                      style);
                const double split = top + kBodyHeight * 0.42;
                // Clipping to the body makes the gold button and the dividing lines follow the
                // rounded corners. The clip lasts until cairo_restore.
                body(cr, 1.5);
                cairo_clip(cr);
                cairo_rectangle(cr, right ? left + kBodyWidth / 2 : left, top, kBodyWidth / 2,
                                split - top);
                SetColour(cr, HouseStyle().gold);
                cairo_fill(cr);
                cairo_move_to(cr, left, split);
                cairo_line_to(cr, left + kBodyWidth, split);
                cairo_move_to(cr, left + kBodyWidth / 2, top);
                cairo_line_to(cr, left + kBodyWidth / 2, split);
                cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
                cairo_restore(cr);
            }};
}

// Sockets for every field within `radius` of the centre field, then what `extra`
// draws; (cx, cy) is the centre field's middle.
void Patch(Canvas& canvas, double cx, double cy, double field, int radius) {
    // Distance is measured from column 7, row 7, but positions from kCentreIndex, so both must
    // name the same field. Radius 2 gives 19 sockets, 3 gives 37 and 5 gives 91.
    for (int index = 0; index < Board::kFieldCount; ++index) {
        if (Board::Distance(index % 15, index / 15, 7, 7) > radius) {
            continue;
        }
        double dx = 0;
        double dy = 0;
        FieldOffset(index, Board::kCentreIndex, field, dx, dy);
        Socket(canvas.Cr(), cx + dx, cy + dy, field);
    }
}

TutorialPicture Lines(double width) {
    const double field = width / 5.2;
    // Radius 2 makes five rows: four row steps plus one whole hexagon. The other board scenes use
    // the same sum with 6, 10 and 14 steps.
    const double height = 4 * 0.75 * field * kHexRatio + field * kHexRatio;
    return {height + 2, [=](Canvas& canvas, double x, double y) {
                const double cx = x + width / 2 - field / 2;
                const double cy = y + height / 2 + 1;
                Patch(canvas, cx, cy, field, 2);
                const int centre = Board::kCentreIndex;
                double dx = 0;
                double dy = 0;
                Half(canvas, 2, cx, cy, field);
                FieldOffset(Board::Neighbour(centre, Direction::Right), centre, field, dx, dy);
                Half(canvas, 2, cx + dx, cy + dy, field);
                for (int d = 0; d < kDirectionCount; ++d) {
                    if (d == Direction::Right) {
                        continue;
                    }
                    // dx and dy span two steps, so an arrow runs from 0.6 of a field to 2.16
                    // fields away from the centre, its tip just past the middle of the outer
                    // field.
                    FieldOffset(Board::Walk(centre, d, 2), centre, field, dx, dy);
                    Arrow(canvas.Cr(), cx + dx * 0.3, cy + dy * 0.3, cx + dx * 1.08, cy + dy * 1.08,
                          field * 0.5);
                }
            }};
}

// A red half just laid between two red fields on its left and three on its upper
// right: 2 + 3 points. The yellow field ends the left line; the blue partner half
// counts nothing.
TutorialPicture Count(double width) {
    const double field = width / 7.2;
    const double height = 6 * 0.75 * field * kHexRatio + field * kHexRatio;
    return {height + 2, [=](Canvas& canvas, double x, double y) {
                const double cx = x + width / 2;
                const double cy = y + height / 2 + 1;
                Patch(canvas, cx, cy, field, 3);
                const int centre = Board::kCentreIndex;
                struct Piece {
                    int direction;
                    int steps;
                    int k;
                };
                // Each entry is a direction, the steps from the centre and a colour. The left line
                // has colour 1 at steps 1 and 2 and is stopped by colour 5 at step 3; the
                // upper-right line has colour 1 on all three steps, up to the edge of the patch.
                const Piece pieces[] = {{Direction::Left, 1, 1},     {Direction::Left, 2, 1},
                                        {Direction::Left, 3, 5},     {Direction::UpRight, 1, 1},
                                        {Direction::UpRight, 2, 1},  {Direction::UpRight, 3, 1},
                                        {Direction::DownRight, 1, 3}};
                double dx = 0;
                double dy = 0;
                for (const Piece& piece : pieces) {
                    FieldOffset(Board::Walk(centre, piece.direction, piece.steps), centre, field,
                                dx, dy);
                    Half(canvas, piece.k, cx + dx, cy + dy, field);
                }
                // The centre half comes after its neighbours and its ring follows at once, so no
                // other half is painted over them.
                Half(canvas, 1, cx, cy, field, 0.6);
                Mark(canvas.Cr(), cx, cy, field);
                // The offset is one step left, and 1.5 times that is midway between the two
                // counted fields. The label sits 0.9 of a field above the row.
                FieldOffset(Board::Walk(centre, Direction::Left, 1), centre, field, dx, dy);
                Label(canvas.Cr(), "2", cx + dx * 1.5, cy - field * 0.9, field * 1.05);
                FieldOffset(Board::Walk(centre, Direction::UpRight, 2), centre, field, dx, dy);
                Label(canvas.Cr(), "3", cx + dx + field * 0.95, cy + dy + field * 0.2,
                      field * 1.05);
            }};
}

// Draws a row for each colour: a chip, a dark track and a bar scaled so that 18 fills the track.
// Scores must be 0 to 18, which ReadScores checks, or a bar would run past the end. A width of 100
// leaves 85 for the track, and a score of 9 fills 42.5 of it.
void ScoreBoard(Canvas& canvas, const int (&scores)[6], double x, double y, double width) {
    cairo_t* cr = canvas.Cr();
    constexpr double kRow = 11;
    const double chip = 9;
    const double barLeft = x + chip + 3;
    const double barWidth = width - chip - 4;
    const int lowest = *std::min_element(scores, scores + 6);
    for (int c = 0; c < 6; ++c) {
        const double top = y + 9 + c * kRow;
        Half(canvas, c + 1, x + chip / 2, top + kRow / 2, chip);
        Well(cr, barLeft + 1, top + 2, barWidth - 2, kRow - 4, 2, FromBytes(12, 13, 20));
        if (scores[c] > 0) {
            const double filled = (barWidth - 2) * scores[c] / kTrackTop;
            RoundedRect(barLeft + 1, top + 2, filled, kRow - 4, 2)(cr, 0);
            SetColour(cr, Lighten(TokenColour(c + 1), 0.1));
            cairo_fill(cr);
        }
    }
    // The arrow above the bars stands at the weakest score, as on the game's boards.
    const double ax = barLeft + 1 + (barWidth - 2) * lowest / kTrackTop;
    // The tip uses the same scale as the bars, so it stands above the end of the shortest one.
    // With a score of 0 it points at the left end of the track.
    cairo_move_to(cr, ax - 4, y + 1);
    cairo_line_to(cr, ax + 4, y + 1);
    cairo_line_to(cr, ax, y + 7);
    cairo_close_path(cr);
    SetColour(cr, HouseStyle().gold);
    cairo_fill(cr);
}

TutorialPicture Scores(const int (&scores)[6], double width) {
    int copy[6];
    // The reference leads to a local array of the caller, which is gone when the picture is drawn,
    // so the lambda carries its own copy.
    std::copy(scores, scores + 6, copy);
    // This makes 78 pixels: six rows of 11 as in ScoreBoard, 9 above them for the arrow and 3
    // below. A change to kRow has to be made here and in Compare as well.
    return {6 * 11 + 12, [copy, width](Canvas& canvas, double x, double y) {
                const int(&values)[6] = copy;
                ScoreBoard(canvas, values, x + 2, y, width - 4);
            }};
}

TutorialPicture Compare(const int (&first)[6], const int (&second)[6], double width) {
    int a[6];
    int b[6];
    std::copy(first, first + 6, a);
    std::copy(second, second + 6, b);
    return {6 * 11 + 12, [a, b, width](Canvas& canvas, double x, double y) {
                const double board = (width - 8) / 2;
                const int(&left)[6] = a;
                const int(&right)[6] = b;
                ScoreBoard(canvas, left, x, y, board);
                ScoreBoard(canvas, right, x + board + 8, y, board);
            }};
}

// The board of a two-player match, seen from above: free fields and the six
// coloured start fields.
TutorialPicture StartFields(double width) {
    const double field = width / 11;
    const double height = 10 * 0.75 * field * kHexRatio + field * kHexRatio;
    return {height + 2, [=](Canvas& canvas, double x, double y) {
                const double cx = x + width / 2 - field / 2;
                const double cy = y + height / 2 + 1;
                Patch(canvas, cx, cy, field, 5);
                for (int d = 0; d < kDirectionCount; ++d) {
                    double dx = 0;
                    double dy = 0;
                    FieldOffset(Board::StartFieldOf(d), Board::kCentreIndex, field, dx, dy);
                    // Start field d gets colour d + 1, which ties the order of the directions to
                    // the order of the colours.
                    Half(canvas, d + 1, cx + dx, cy + dy, field);
                }
            }};
}

// The whole board in three tones: the inner area of two players, the ring that
// three players add, the outer ring of four.
TutorialPicture Rings(double width) {
    const double field = width / 15;
    const double height = 14 * 0.75 * field * kHexRatio + field * kHexRatio;
    return {height + 16, [=](Canvas& canvas, double x, double y) {
                cairo_t* cr = canvas.Cr();
                const double cx = x + width / 2 - field / 2;
                const double cy = y + height / 2 + 1;
                const Rgba tones[3] = {Lighten(HouseStyle().gold, 0.2), HouseStyle().gold,
                                       HouseStyle().goldDark};
                for (int index = 0; index < Board::kFieldCount; ++index) {
                    const int distance = Board::DistanceFromCentre(index);
                    // Fields further out are left undrawn, and skipping them also keeps the index
                    // into tones at 2 or less.
                    if (distance > 7) {
                        continue;
                    }
                    double dx = 0;
                    double dy = 0;
                    FieldOffset(index, Board::kCentreIndex, field, dx, dy);
                    const double h = field * kHexRatio;
                    PointyHex(cx + dx - field / 2, cy + dy - h / 2, field, h)(cr, 0.5);
                    // Distances 0 to 5 use the first tone, 6 the second and 7 the third.
                    SetColour(cr, tones[std::max(0, distance - 5)]);
                    cairo_fill(cr);
                }
                // A key under the board: the tone of each area and its number of players.
                for (int area = 0; area < 3; ++area) {
                    // Keys stand 28 pixels apart, starting 36 left of the middle. They fit into
                    // the 16 pixels added to the height: their hexagons end at y + height + 14.5.
                    const double kx = x + width / 2 - 36 + area * 28;
                    const double ky = y + height + 9;
                    PointyHex(kx - 5, ky - 6, 10, 11.5)(cr, 0);
                    SetColour(cr, tones[area]);
                    cairo_fill(cr);
                    TextStyle style;
                    style.size = 11;
                    style.bold = true;
                    style.condensed = true;
                    style.colour = HouseStyle().text;
                    DrawTextCentred(cr, std::to_string(area + 2), style, kx + 6, ky, 12,
                                    Align::Left);
                }
            }};
}

TutorialPicture Sign(Pictogram pictogram, double width) {
    return {48, [=](Canvas& canvas, double x, double y) {
                DrawPictogram(canvas.Cr(), pictogram, x + width / 2, y + 24, 44, HouseStyle().gold);
            }};
}

}  // namespace

// On false, error holds the message and picture is left as it was; on success error is not
// touched. The number of arguments is tested before any of them is read, so a short list is not
// indexed past its end.
bool MakeTutorialPicture(const std::vector<std::string>& words, double width,
                         TutorialPicture& picture, std::string& error) {
    // The conditional yields a string value whose life the reference extends, so the name stays
    // valid for an empty list too, which ends in the unknown-name error.
    const std::string& name = words.empty() ? std::string() : words[0];
    // The empty list is handled apart, because size() - 1 would wrap round to a huge number.
    const std::size_t arguments = words.empty() ? 0 : words.size() - 1;
    const auto wrong = [&](const std::string& expected) {
        error = "picture \"" + name + "\" takes " + expected;
        return false;
    };
    if (name == "token") {
        const int a = arguments == 2 ? ColourByName(words[1]) : 0;
        const int b = arguments == 2 ? ColourByName(words[2]) : 0;
        if (a == 0 || b == 0) {
            return wrong("two colour names");
        }
        picture = Token(a, b, width);
    } else if (name == "rack" || name == "lines" || name == "count" || name == "startfields" ||
               name == "rings") {
        if (arguments != 0) {
            return wrong("no arguments");
        }
        // The last branch stands for "rings" only because the test above lets just these five
        // names in. A new name has to be added in both places.
        picture = name == "rack"          ? Rack(width)
                  : name == "lines"       ? Lines(width)
                  : name == "count"       ? Count(width)
                  : name == "startfields" ? StartFields(width)
                                          : Rings(width);
    } else if (name == "mouse") {
        if (arguments != 1 || (words[1] != "left" && words[1] != "right")) {
            return wrong("left or right");
        }
        picture = Mouse(words[1] == "right", width);
    } else if (name == "scores" || name == "compare") {
        int first[6] = {};
        int second[6] = {};
        const std::size_t boards = name == "scores" ? 1 : 2;
        // The || stops at the first failure, so ReadScores runs only when all 6 or 12 words are
        // there. The second board starts at word 7, after the name and six scores.
        if (arguments != 6 * boards || !ReadScores(words, 1, first) ||
            (boards == 2 && !ReadScores(words, 7, second))) {
            return wrong(std::to_string(6 * boards) + " scores of 0 to 18");
        }
        picture = boards == 1 ? Scores(first, width) : Compare(first, second, width);
    } else if (name == "sign") {
        const std::string what = arguments == 1 ? words[1] : std::string();
        if (what != "people" && what != "person" && what != "hourglass" && what != "computer") {
            return wrong("people, person, hourglass or computer");
        }
        // Computer is the fallback here, which holds only because the check above has refused
        // other words.
        picture = Sign(what == "people"      ? Pictogram::People
                       : what == "person"    ? Pictogram::Person
                       : what == "hourglass" ? Pictogram::Hourglass
                                             : Pictogram::Computer,
                       width);
    } else {
        error = "no picture is called \"" + name + "\"";
        return false;
    }
    return true;
}

}  // namespace hexalume::assets
