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

constexpr double kPi = 3.14159265358979323846;

// What the slab's face is made of.
enum class Surface { Wood, Marquetry, Slate, Lacquer };

// The materials of one design's board. The wells stay dark and unsaturated in every design,
// so that the six token colours stand out on them and the disabled mark still darkens them.
struct BoardLook {
    Rgba trayCentre, trayMid, trayEdge;  // the surface the board lies on
    double trayGrain;                    // strength of its speckle
    Rgba rimLight, rimMid, rimDark;      // the slab's edge, lit from the upper left
    Rgba faceLight, faceDark;            // the slab's face
    Surface surface;
    Rgba well, centreWell;  // the floors of the sockets
    double wellRim;         // contrast of their bevel
    Rgba pool;              // light gathering at the bottom of a well
    Rgba rose;              // the centre field's mark
    Rgba inlay;             // a fine line round each socket (alpha 0: none)
};

const BoardLook& LookOf(int design) {
    static const BoardLook kLooks[] = {
        // Night: walnut on dark felt.
        {FromBytes(58, 54, 52),
         FromBytes(36, 33, 32),
         FromBytes(20, 18, 18),
         1.0,
         FromBytes(170, 140, 100),
         FromBytes(110, 84, 56),
         FromBytes(54, 38, 24),
         FromBytes(102, 78, 56),
         FromBytes(62, 45, 31),
         Surface::Wood,
         FromBytes(44, 34, 26),
         FromBytes(70, 58, 44),
         0.5,
         {1, 0.9, 0.75, 0.10},
         {0.85, 0.7, 0.45, 0.35},
         {0, 0, 0, 0}},
        // Parchment: pale maple with dark walnut wells and brass lines, on oxblood leather.
        {FromBytes(96, 40, 34),
         FromBytes(66, 26, 22),
         FromBytes(34, 12, 10),
         0.8,
         FromBytes(236, 214, 170),
         FromBytes(196, 160, 108),
         FromBytes(118, 86, 48),
         FromBytes(222, 196, 150),
         FromBytes(180, 146, 98),
         Surface::Marquetry,
         FromBytes(62, 44, 30),
         FromBytes(92, 66, 40),
         0.55,
         {1, 0.92, 0.78, 0.12},
         {0.95, 0.82, 0.5, 0.5},
         {0.86, 0.68, 0.32, 0.85}},
        // Slate: a grey stone slab with chiselled wells, on dark granite.
        {FromBytes(54, 58, 64),
         FromBytes(34, 37, 42),
         FromBytes(16, 18, 21),
         1.4,
         FromBytes(168, 176, 188),
         FromBytes(104, 111, 122),
         FromBytes(46, 50, 58),
         FromBytes(96, 103, 114),
         FromBytes(64, 70, 80),
         Surface::Slate,
         FromBytes(38, 42, 48),
         FromBytes(60, 66, 76),
         0.65,
         {0.8, 0.9, 1, 0.10},
         {0.85, 0.92, 1, 0.4},
         {0, 0, 0, 0}},
        // Jade: black-green lacquer with gold lines round the wells, on deep jade.
        {FromBytes(22, 64, 52),
         FromBytes(10, 38, 30),
         FromBytes(3, 14, 11),
         0.7,
         FromBytes(120, 180, 150),
         FromBytes(34, 84, 66),
         FromBytes(8, 30, 22),
         FromBytes(30, 62, 50),
         FromBytes(12, 32, 26),
         Surface::Lacquer,
         FromBytes(26, 40, 34),
         FromBytes(44, 62, 50),
         0.5,
         {0.75, 1, 0.88, 0.10},
         {0.95, 0.82, 0.45, 0.5},
         {0.9, 0.76, 0.4, 0.8}},
    };
    return kLooks[(design - 1) % 4];
}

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
// set into the tray in the corners the board leaves free.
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

void Tray(Canvas& board, const BoardLook& look, unsigned seed) {
    cairo_t* cr = board.Cr();
    cairo_pattern_t* tray = cairo_pattern_create_radial(380, 220, 40, 480, 360, 720);
    AddStop(tray, 0, look.trayCentre);
    AddStop(tray, 0.6, look.trayMid);
    AddStop(tray, 1, look.trayEdge);
    cairo_set_source(cr, tray);
    cairo_paint(cr);
    cairo_pattern_destroy(tray);
    Grain(cr, 0, 0, 1024, 768, 26000, {1, 1, 1, 0.05 * look.trayGrain}, seed);
    Grain(cr, 0, 0, 1024, 768, 26000, {0, 0, 0, 0.10 * look.trayGrain}, seed + 4);
    for (const double x : {236.0, 796.0}) {
        for (const double y : {72.0, 615.0}) {
            Rosette(cr, x, y, 15);
        }
    }
}

// Fine lines running across the slab: wood grain, or the veins of stone.
void Lines(cairo_t* cr, int count, double spacing, double wave, const Rgba& colour, double angle) {
    cairo_save(cr);
    cairo_translate(cr, 512, 343);
    cairo_rotate(cr, angle);
    for (int i = 0; i < count; ++i) {
        const double y = -400 + i * spacing + 2.5 * std::sin(i * 1.7);
        cairo_move_to(cr, -560, y);
        cairo_curve_to(cr, -200, y + wave * std::sin(i * 0.9), 200, y - wave * std::cos(i * 1.3),
                       560, y + wave * 0.5 * std::sin(i * 2.1));
        SetColour(cr, WithAlpha(colour, colour.a * (0.6 + 0.5 * std::fabs(std::sin(i * 3.1)))));
        cairo_set_line_width(cr, 1.0 + std::fabs(std::cos(i * 0.7)));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void SlabTexture(cairo_t* cr, const BoardLook& look) {
    switch (look.surface) {
        case Surface::Wood:
            Grain(cr, 140, 14, 760, 660, 30000, {0.1, 0.05, 0, 0.18}, 23);
            for (int i = 0; i < 90; ++i) {
                const double y = 14 + i * 7.4 + 2.5 * std::sin(i * 1.7);
                cairo_move_to(cr, 140, y);
                cairo_curve_to(cr, 380, y + 4 * std::sin(i * 0.9), 640, y - 4 * std::cos(i * 1.3),
                               900, y + 2 * std::sin(i * 2.1));
                cairo_set_source_rgba(cr, 0.12, 0.07, 0.03,
                                      0.05 + 0.04 * std::fabs(std::sin(i * 3.1)));
                cairo_set_line_width(cr, 1.0 + std::fabs(std::cos(i * 0.7)));
                cairo_stroke(cr);
            }
            break;
        case Surface::Marquetry:
            // Pale wood laid in six wedges round the centre, their grain turning with them.
            for (int wedge = 0; wedge < 6; ++wedge) {
                cairo_save(cr);
                const double from = wedge * kPi / 3 - kPi / 2;
                cairo_move_to(cr, 512, 343);
                cairo_arc(cr, 512, 343, 700, from, from + kPi / 3);
                cairo_close_path(cr);
                cairo_clip(cr);
                cairo_set_source_rgba(cr, 0.45, 0.3, 0.12, wedge % 2 == 0 ? 0.0 : 0.07);
                cairo_paint(cr);
                Lines(cr, 110, 7.5, 3, {0.45, 0.28, 0.1, 0.09}, from + kPi / 6 + kPi / 2);
                cairo_restore(cr);
            }
            Grain(cr, 140, 14, 760, 660, 24000, {0.35, 0.2, 0.05, 0.12}, 29);
            break;
        case Surface::Slate:
            Grain(cr, 140, 14, 760, 660, 40000, {0, 0, 0, 0.22}, 31);
            Grain(cr, 140, 14, 760, 660, 20000, {1, 1, 1, 0.08}, 37);
            Lines(cr, 18, 46, 22, {0.88, 0.92, 1, 0.07}, 0.5);
            break;
        case Surface::Lacquer: {
            // A broad sheen across the lacquer and a few faint brush strokes.
            cairo_pattern_t* sheen = cairo_pattern_create_linear(150, 60, 860, 640);
            AddStop(sheen, 0, {1, 1, 1, 0.0});
            AddStop(sheen, 0.35, {0.8, 1, 0.9, 0.10});
            AddStop(sheen, 0.5, {1, 1, 1, 0.0});
            cairo_set_source(cr, sheen);
            cairo_paint(cr);
            cairo_pattern_destroy(sheen);
            Lines(cr, 60, 12, 6, {0.6, 0.9, 0.75, 0.03}, -0.15);
            break;
        }
    }
}

}  // namespace

Canvas DrawBoard(int design) {
    const BoardLook& look = LookOf(design);
    Canvas board(1024, 768);
    cairo_t* cr = board.Cr();
    Tray(board, look, 7);

    // The slab carrying the sockets, with its shadow on the tray.
    const Shape outline = BoardOutline();
    const Shape grown = [&](cairo_t* c, double inset) { outline(c, inset - 5); };
    DropShadow(board, grown, 5, 8, 8, 0.75);
    {
        cairo_save(cr);
        grown(cr, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_pattern_t* rim = cairo_pattern_create_linear(152, 21, 700, 700);
        AddStop(rim, 0, look.rimLight);
        AddStop(rim, 0.5, look.rimMid);
        AddStop(rim, 1, look.rimDark);
        cairo_set_source(cr, rim);
        cairo_fill(cr);
        cairo_pattern_destroy(rim);
        grown(cr, 3);
        cairo_pattern_t* face = cairo_pattern_create_radial(360, 200, 20, 512, 343, 520);
        AddStop(face, 0, look.faceLight);
        AddStop(face, 1, look.faceDark);
        cairo_set_source(cr, face);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(face);
        cairo_clip(cr);
        SlabTexture(cr, look);
        cairo_restore(cr);
    }

    // Sockets: recessed hexagonal wells, one per field.
    ForEachField([&](int ring, double x, double y) {
        const Shape socket = PointyHex(x, y, kFieldWidth, kFieldHeight);
        BevelStyle well;
        well.raised = false;
        well.bevel = 2.5;
        well.rimContrast = look.wellRim;
        well.faceContrast = 0.1;
        well.gloss = 0;
        const Rgba base = ring == 0 ? look.centreWell : look.well;
        cairo_save(cr);
        const Shape inner = [&](cairo_t* c, double inset) { socket(c, inset + 2.5); };
        Bevel(cr, inner, x + 2.5, y + 2.5, kFieldWidth - 5, kFieldHeight - 5, base, well);
        if (look.inlay.a > 0) {
            socket(cr, 1.2);
            SetColour(cr, look.inlay);
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
        }
        // Light gathers at the bottom of the well.
        inner(cr, 2.5);
        cairo_clip(cr);
        cairo_pattern_t* pool = cairo_pattern_create_radial(x + 30, y + 38, 0, x + 30, y + 38, 30);
        AddStop(pool, 0, look.pool);
        AddStop(pool, 1, WithAlpha(look.pool, 0));
        cairo_set_source(cr, pool);
        cairo_paint(cr);
        cairo_pattern_destroy(pool);
        cairo_restore(cr);
        if (ring == 0) {
            // The centre field carries a small compass rose.
            cairo_save(cr);
            for (int i = 0; i < 6; ++i) {
                const double a = i * kPi / 3 + kPi / 6;
                cairo_move_to(cr, x + 24, y + 28);
                cairo_line_to(cr, x + 24 + 12 * std::cos(a), y + 28 + 12 * std::sin(a));
            }
            SetColour(cr, look.rose);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    });
    return board;
}

}  // namespace hexalume::assets
