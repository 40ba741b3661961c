#include <cmath>

#include "rules/Board.h"
#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/ImageParts.h"

namespace hexalume::assets {

void FieldBoxOnScreen(int column, int row, int& x, int& y) {
    x = kBoardLeft + 24 * (2 * column + (row % 2));
    y = kBoardTop + 42 * row;
}

namespace {

// Every board field in index order, with its ring (distance from the centre).
void ForEachField(const std::function<void(int, double, double)>& action) {
    for (int field = 0; field < Board::kFieldCount; ++field) {
        const int ring = Board::DistanceFromCentre(field);
        if (ring <= Board::kBoardRadius) {
            const GridPosition at = Board::ColumnRowOf(field);
            int x = 0;
            int y = 0;
            FieldBoxOnScreen(at.column, at.row, x, y);
            action(ring, x, y);
        }
    }
}

// The union of all field hexagons grown by `grow` pixels.
Shape BoardOutline() {
    return [](cairo_t* cr, double inset) {
        ForEachField([&](int, double x, double y) {
            PointyHex(x, y, kFieldWidth, kFieldHeight)(cr, inset);
        });
    };
}

// An engraved rosette of seven small hexagons with a dot of each colour,
// set into the felt in the corners the board leaves free.
void Rosette(cairo_t* cr, double cx, double cy, double size) {
    const double w = size;
    const double h = size * 1.155;
    const double ring[6][2] = {{-0.5, -0.75}, {0.5, -0.75}, {1, 0},
                               {0.5, 0.75},   {-0.5, 0.75}, {-1, 0}};
    for (const double shade : {0.0, 1.0}) {
        const double offset = shade > 0 ? 0.8 : 0;
        for (int i = 0; i < 7; ++i) {
            const double x = cx + (i == 0 ? 0 : ring[i - 1][0] * w);
            const double y = cy + (i == 0 ? 0 : ring[i - 1][1] * h);
            PointyHex(x - w / 2 + offset, y - h / 2 + offset, w, h)(cr, 1.5);
        }
        cairo_set_source_rgba(cr, shade, shade * 0.9, shade * 0.7, shade > 0 ? 0.07 : 0.45);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    for (int k = 1; k <= 6; ++k) {
        cairo_arc(cr, cx + ring[k - 1][0] * w, cy + ring[k - 1][1] * h, size * 0.12, 0, 6.2832);
        SetColour(cr, WithAlpha(Mix(TokenColour(k), {0.2, 0.18, 0.16, 1}, 0.45), 0.8));
        cairo_fill(cr);
    }
}

}  // namespace

Canvas DrawBoard() {
    Canvas board(1024, 768);
    cairo_t* cr = board.Cr();
    // The tray: dark felt lit from the upper left.
    cairo_pattern_t* tray = cairo_pattern_create_radial(380, 220, 40, 480, 360, 720);
    AddStop(tray, 0, FromBytes(58, 54, 52));
    AddStop(tray, 0.6, FromBytes(36, 33, 32));
    AddStop(tray, 1, FromBytes(20, 18, 18));
    cairo_set_source(cr, tray);
    cairo_paint(cr);
    cairo_pattern_destroy(tray);
    Grain(cr, 0, 0, 1024, 768, 26000, {1, 1, 1, 0.05}, 7);
    Grain(cr, 0, 0, 1024, 768, 26000, {0, 0, 0, 0.10}, 11);
    for (const double x : {236.0, 796.0}) {
        for (const double y : {72.0, 615.0}) {
            Rosette(cr, x, y, 15);
        }
    }

    // The slab carrying the sockets, with its shadow on the tray.
    const Shape outline = BoardOutline();
    const Shape grown = [&](cairo_t* c, double inset) { outline(c, inset - 5); };
    DropShadow(board, grown, 5, 8, 8, 0.75);
    {
        cairo_save(cr);
        grown(cr, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_pattern_t* rim = cairo_pattern_create_linear(152, 21, 700, 700);
        AddStop(rim, 0, FromBytes(170, 140, 100));
        AddStop(rim, 0.5, FromBytes(110, 84, 56));
        AddStop(rim, 1, FromBytes(54, 38, 24));
        cairo_set_source(cr, rim);
        cairo_fill(cr);
        cairo_pattern_destroy(rim);
        grown(cr, 3);
        cairo_pattern_t* face = cairo_pattern_create_radial(360, 200, 20, 512, 343, 520);
        AddStop(face, 0, FromBytes(102, 78, 56));
        AddStop(face, 1, FromBytes(62, 45, 31));
        cairo_set_source(cr, face);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(face);
        cairo_clip(cr);
        Grain(cr, 140, 14, 760, 660, 30000, {0.1, 0.05, 0, 0.18}, 23);
        // Fine wood lines running across the slab.
        for (int i = 0; i < 90; ++i) {
            const double y = 14 + i * 7.4 + 2.5 * std::sin(i * 1.7);
            cairo_move_to(cr, 140, y);
            cairo_curve_to(cr, 380, y + 4 * std::sin(i * 0.9), 640, y - 4 * std::cos(i * 1.3), 900,
                           y + 2 * std::sin(i * 2.1));
            cairo_set_source_rgba(cr, 0.12, 0.07, 0.03, 0.05 + 0.04 * std::fabs(std::sin(i * 3.1)));
            cairo_set_line_width(cr, 1.0 + std::fabs(std::cos(i * 0.7)));
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }

    // Sockets: recessed hexagonal wells, one per field.
    ForEachField([&](int ring, double x, double y) {
        const Shape socket = PointyHex(x, y, kFieldWidth, kFieldHeight);
        BevelStyle well;
        well.raised = false;
        well.bevel = 2.5;
        well.rimContrast = 0.5;
        well.faceContrast = 0.1;
        well.gloss = 0;
        const Rgba base = ring == 0 ? FromBytes(70, 58, 44) : FromBytes(44, 34, 26);
        cairo_save(cr);
        const Shape inner = [&](cairo_t* c, double inset) { socket(c, inset + 2.5); };
        Bevel(cr, inner, x + 2.5, y + 2.5, kFieldWidth - 5, kFieldHeight - 5, base, well);
        // Light gathers at the bottom of the well.
        inner(cr, 2.5);
        cairo_clip(cr);
        cairo_pattern_t* pool = cairo_pattern_create_radial(x + 30, y + 38, 0, x + 30, y + 38, 30);
        AddStop(pool, 0, {1, 0.9, 0.75, 0.10});
        AddStop(pool, 1, {1, 0.9, 0.75, 0});
        cairo_set_source(cr, pool);
        cairo_paint(cr);
        cairo_pattern_destroy(pool);
        cairo_restore(cr);
        if (ring == 0) {
            // The centre field carries a small compass rose.
            cairo_save(cr);
            for (int i = 0; i < 6; ++i) {
                const double a = i * 3.14159265358979 / 3 + 3.14159265358979 / 6;
                cairo_move_to(cr, x + 24, y + 28);
                cairo_line_to(cr, x + 24 + 12 * std::cos(a), y + 28 + 12 * std::sin(a));
            }
            cairo_set_source_rgba(cr, 0.85, 0.7, 0.45, 0.35);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    });
    return board;
}

}  // namespace hexalume::assets
