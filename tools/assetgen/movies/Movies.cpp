/*
 * Renders three short movies to MPEG files, drawing each frame from its time alone. Each movie
 * class builds its sprites and backdrop in the constructor, and its const Draw repaints the full
 * frame for a time t in seconds, keeping nothing between frames. RenderMovie calls Draw 25 times
 * per second of film and hands the surface to a MovieEncoder, whose destructor clears up after an
 * early return. GenerateMovies first ignores SIGPIPE and checks the fonts, then runs the three in
 * turn.
 */
#include <signal.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/images/Text.h"
#include "tools/assetgen/movies/MovieArt.h"
#include "tools/assetgen/movies/MovieEncoder.h"

namespace hexalume::assets {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCentreX = kMovieWidth / 2.0;
const char* const kTitle = "HEXALUME";

// Gold lettering of the title, drawn once and painted in every frame.
Canvas MakeTitle(double size, const Rgba& top, const Rgba& bottom) {
    // The full frame width keeps the centred text in line with kCentreX when painted as a sprite.
    // The height is cut to whole pixels: size 58 gives 92.
    Canvas title(kMovieWidth, static_cast<int>(size * 1.6));
    TextStyle style;
    style.size = size;
    style.bold = true;
    style.shadow = 2;
    DrawGradientText(title.Cr(), kTitle, style, 0, size * 0.2, kMovieWidth, Align::Centre, top,
                     bottom);
    return title;
}

// Movie 1: the logo assembles from seven hexes flying in, then the title rises.
class LogoAssembly {
  public:
    LogoAssembly()
        : m_sprites(MakeSprites(74, 84)),
          m_backdrop(MakeBackdrop(kMovieWidth, kMovieHeight)),
          m_title(MakeTitle(58, {1.0, 0.95, 0.78, 1}, {0.93, 0.68, 0.25, 1})) {}

    static constexpr double kSeconds = 4.0;

    void Draw(Canvas& frame, double t) const {
        cairo_t* cr = frame.Cr();
        frame.Paint(m_backdrop, 0, 0);
        const double cy = 190.0;
        const double w = m_sprites.width;
        const double h = m_sprites.height;
        // Ring of six around the centre: pointy hexes touch at w across, 3/4 h down.
        const std::array<std::array<double, 2>, 6> ring{{{-w / 2, -0.75 * h},
                                                         {w / 2, -0.75 * h},
                                                         {w, 0},
                                                         {w / 2, 0.75 * h},
                                                         {-w / 2, 0.75 * h},
                                                         {-w, 0}}};
        // All shadows go down in the first pass, so none falls on a neighbouring token.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < ring.size(); ++i) {
                // Pieces leave 0.16 s apart and fly for 0.85 s; the last starts at 1.05 s and
                // rests at 1.90 s. k grows past 1 afterwards, where the clamped curves hold the
                // piece still.
                const double start = 0.25 + 0.16 * static_cast<double>(i);
                const double k = (t - start) / 0.85;
                if (k <= 0.0) {
                    continue;
                }
                const double fly = EaseOutBack(k);
                // Start points lie outside the frame, 0.6 radians further round than even
                // 60-degree steps from the top. Piece 0 starts near (614, -157) and heads for its
                // slot at (283, 127), overshooting by up to 7% of the way.
                const double from = -kPi / 2 + static_cast<double>(i) * kPi / 3 + 0.6;
                const double sx = kCentreX + 520 * std::cos(from);
                const double sy = cy + 420 * std::sin(from);
                const double x = sx + (kCentreX + ring[i][0] - sx) * fly;
                const double y = sy + (cy + ring[i][1] - sy) * fly;
                const double turn = (1.0 - EaseOutCubic(k)) * (i % 2 == 0 ? 2.5 : -2.5);
                const double scale = 0.5 + 0.5 * EaseOutCubic(k);
                if (pass == 0) {
                    PaintSprite(cr, m_sprites.shadow, x + 5, y + 8, scale, turn, 0.8);
                } else {
                    PaintSprite(cr, m_sprites.tokens[i], x, y, scale, turn, Clamp01(k * 3));
                }
            }
        }
        // The centre piece lights up once the ring is closed.
        const double centre = EaseOutBack((t - 1.45) / 0.5);
        PaintSprite(cr, m_sprites.shadow, kCentreX + 5, cy + 8, centre, 0, 0.8);
        PaintSprite(cr, m_sprites.gold, kCentreX, cy, centre, 0, 1);
        // The product climbs from 1.7 s, peaks at 1 at 1.95 s, just as the centre piece comes to
        // rest, and is gone by 2.8 s.
        const double flash = Between(t, 1.7, 1.95) * (1.0 - Between(t, 1.95, 2.8));
        PaintFlare(cr, kCentreX, cy, 60 + 220 * flash, 0.9 * flash);

        const double rise = Between(t, 2.1, 2.9);
        PaintSprite(cr, m_title, kCentreX, 350 + 14 * (1 - rise), 1.0, 0, rise);
        const double shine = Between(t, 2.6, 3.4);
        if (shine > 0 && shine < 1) {
            PaintFlare(cr, 130 + 380 * shine, 350, 70, 0.5 * std::sin(kPi * shine));
        }
        // The two fades do not overlap in time, so the sum stays within 0 to 1. The last frame, at
        // 3.96 s, is about 97% black.
        FadeToBlack(cr, kMovieWidth, kMovieHeight,
                    1.0 - Between(t, 0.0, 0.35) + Between(t, 3.6, kSeconds));
    }

  private:
    MovieSprites m_sprites;
    Canvas m_backdrop;
    Canvas m_title;
};

// Movie 2: two-hex tokens of the six colours drop onto a small board and settle.
class TokensSettling {
  public:
    // The sockets do not move, so they become part of the backdrop once. Position reads m_sprites,
    // which is ready before the constructor body runs.
    TokensSettling()
        : m_sprites(MakeSprites(62, 72)), m_board(MakeBackdrop(kMovieWidth, kMovieHeight)) {
        // The empty board: every field within two steps of the centre.
        for (int q = -2; q <= 2; ++q) {
            for (int r = -2; r <= 2; ++r) {
                // Cuts the 5 by 5 square of coordinates down to a hexagon of 19 fields.
                if (std::abs(q + r) <= 2) {
                    const auto [x, y] = Position(q, r);
                    PaintSprite(m_board.Cr(), m_sprites.socket, x, y, 1, 0, 1);
                }
            }
        }
    }

    static constexpr double kSeconds = 4.4;

    void Draw(Canvas& frame, double t) const {
        cairo_t* cr = frame.Cr();
        frame.Paint(m_board, 0, 0);
        // Six tokens point out from the centre like a star: halves one and two steps away.
        const std::array<std::array<int, 2>, 6> direction{
            {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}}};
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < direction.size(); ++i) {
                const double start = 0.3 + 0.36 * static_cast<double>(i);
                const double k = (t - start) / 0.55;
                if (k <= 0.0) {
                    continue;
                }
                const double fall = EaseOutCubic(k);
                // A slight squash as it lands, then back to shape.
                const double land = Clamp01((k - 1.0) / 0.4);
                // land runs from 0 to 1 while k goes from 1 to 1.4, so the scale dips to 0.95 at k
                // = 1.2 and returns to 1.
                const double bounce = k >= 1.0 ? 1.0 - 0.05 * std::sin(kPi * land) : 1.0;
                // Height is faked by drawing higher up and larger. At k = 0.5, fall is 0.875,
                // which leaves a lift of 8.75 pixels and a scale of 1.0625; the shadow drifts away
                // with the lift.
                const double lift = (1.0 - fall) * 70.0;
                const double scale = (1.0 + 0.5 * (1.0 - fall)) * bounce;
                const double light = CountingLight(t, i);
                for (int half = 1; half <= 2; ++half) {
                    const auto [x, y] = Position(direction[i][0] * half, direction[i][1] * half);
                    // The outer half takes the colour two places on, so each colour appears once
                    // in the inner ring and once in the outer one. Token 5 has indexes 5 and 1.
                    const std::size_t colour = (i + static_cast<std::size_t>(half - 1) * 2) % 6;
                    if (pass == 0) {
                        PaintSprite(cr, m_sprites.shadow, x + 4 + lift * 0.3, y + 6 + lift * 0.5,
                                    scale, 0, 0.75 * Clamp01(k * 2));
                    } else {
                        PaintSprite(cr, m_sprites.tokens[colour], x, y - lift, scale, 0,
                                    Clamp01(k * 2.5));
                        PaintFlare(cr, x, y, 34, 0.45 * light);
                    }
                }
            }
        }
        // All in place: the free centre field lights up.
        const double glow = Between(t, 3.1, 3.5) * (1.0 - 0.3 * Between(t, 3.6, 4.0));
        PaintSprite(cr, m_sprites.gold, kCentreX, Centre(), 0.6 + 0.4 * EaseOutBack(glow), 0, glow);
        PaintFlare(cr, kCentreX, Centre(), 150, 0.5 * glow);
        FadeToBlack(cr, kMovieWidth, kMovieHeight,
                    1.0 - Between(t, 0.0, 0.3) + Between(t, 4.0, kSeconds));
    }

  private:
    static double Centre() { return kMovieHeight / 2.0; }

    // Axial hex coordinates to the centre of a field on screen.
    std::array<double, 2> Position(int q, int r) const {
        // One step in q is a full width across; one step in r is three quarters of the height down
        // and half a width across. With 62 by 72 pieces (1, -1) lands at (351, 186).
        return {kCentreX + m_sprites.width * (q + r / 2.0), Centre() + m_sprites.height * 0.75 * r};
    }

    // A wave of light runs round the star once every token has landed.
    static double CountingLight(double t, std::size_t token) {
        // Lights start 0.08 s apart and last 0.3 s, so neighbours overlap. The first starts at
        // 2.75 s, the last goes out at 3.45 s.
        const double at = 2.75 + 0.08 * static_cast<double>(token);
        const double k = (t - at) / 0.3;
        return k > 0 && k < 1 ? std::sin(kPi * k) : 0.0;
    }

    MovieSprites m_sprites;
    Canvas m_board;
};

// Movie 3: the title appears in a sweep of light, the six colours beneath it.
class TitleInLight {
  public:
    TitleInLight()
        : m_sprites(MakeSprites(40, 46)),
          m_backdrop(MakeBackdrop(kMovieWidth, kMovieHeight)),
          m_title(MakeTitle(78, {1.0, 0.96, 0.82, 1}, {0.9, 0.62, 0.2, 1})),
          m_white(MakeTitle(78, {1, 1, 1, 1}, {1, 0.95, 0.85, 1})) {
        // Blurred once here, then painted as the glow of the passing stripe. It has the same text
        // size as m_title, so one titleY fits both.
        m_white.Blur(2);
    }

    static constexpr double kSeconds = 4.0;

    void Draw(Canvas& frame, double t) const {
        cairo_t* cr = frame.Cr();
        frame.Paint(m_backdrop, 0, 0);
        const double titleY = 200.0 - m_title.Height() / 2.0;
        // The light travels left to right; the title stays lit where it has passed.
        const double sweep = -120 + 880 * SmoothStep((t - 0.35) / 1.9);
        DrawMasked(cr, m_title, titleY, sweep - 60, sweep, 1.0);
        DrawMasked(cr, m_white, titleY, sweep - 50, sweep + 50, 0.9, true);
        PaintFlare(cr, sweep, 200, 90, 0.55 * (1.0 - Between(t, 2.0, 2.4)));

        for (int k = 0; k < 6; ++k) {
            // pop serves as scale and opacity: the scale may exceed 1 for a moment, the opacity is
            // clamped. Before its turn a token has pop 0 and PaintSprite skips it.
            const double pop = EaseOutBack((t - 2.0 - 0.12 * k) / 0.35);
            const double x = kCentreX + (k - 2.5) * 54.0;
            PaintSprite(cr, m_sprites.tokens[static_cast<std::size_t>(k)], x, 310, pop, 0,
                        Clamp01(pop));
        }
        // Sparkles at fixed places, each twinkling once.
        const std::array<std::array<double, 3>, 7> sparkles{{{148, 158, 2.3},
                                                             {486, 150, 2.55},
                                                             {300, 246, 2.8},
                                                             {560, 236, 3.0},
                                                             {96, 232, 3.15},
                                                             {410, 142, 3.3},
                                                             {220, 150, 3.45}}};
        for (const auto& s : sparkles) {
            const double k = (t - s[2]) / 0.5;
            if (k > 0 && k < 1) {
                PaintSparkle(cr, s[0], s[1], 12 * std::sin(kPi * k), std::sin(kPi * k));
            }
        }
        FadeToBlack(cr, kMovieWidth, kMovieHeight,
                    1.0 - Between(t, 0.0, 0.25) + Between(t, 3.6, kSeconds));
    }

  private:
    // Paints `text` where a horizontal ramp from `from` (clear) to `to`
    // allows; `band` turns the ramp into a narrow stripe of light.
    static void DrawMasked(cairo_t* cr, const Canvas& text, double y, double from, double to,
                           double alpha, bool band = false) {
        cairo_save(cr);
        // Only the alpha of the mask counts. Cairo carries the end stops outwards, so without
        // `band` the text is full left of `from` and hidden right of `to`; with `band` it shows
        // only between them.
        cairo_pattern_t* mask = cairo_pattern_create_linear(from, 0, to, 0);
        if (band) {
            cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 0);
            cairo_pattern_add_color_stop_rgba(mask, 0.5, 0, 0, 0, alpha);
            cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0);
        } else {
            cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, alpha);
            cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0);
        }
        cairo_set_source_surface(cr, text.Surface(), 0, y);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(mask);
        cairo_restore(cr);
    }

    MovieSprites m_sprites;
    Canvas m_backdrop;
    Canvas m_title;
    Canvas m_white;
};

bool RenderMovie(const std::string& path, double seconds,
                 const std::function<void(Canvas&, double)>& draw) {
    MovieEncoder encoder(path);
    if (!encoder.Start()) {
        return false;
    }
    Canvas frame(kMovieWidth, kMovieHeight);
    // Rounds instead of truncating, so an inexact product cannot cost a frame: 4.4 s gives 110
    // frames.
    const int frames = static_cast<int>(std::lround(seconds * kMovieFps));
    for (int i = 0; i < frames; ++i) {
        draw(frame, static_cast<double>(i) / kMovieFps);
        // Cairo drawing calls return no status; errors are kept and have to be asked for. Testing
        // every frame stops a broken one before it reaches ffmpeg.
        const std::string error = frame.Error();
        if (!error.empty()) {
            std::fprintf(stderr, "hexalume-assets: cannot make %s: drawing failed: %s\n",
                         path.c_str(), error.c_str());
            return false;
        }
        if (!encoder.AddFrame(frame.Surface())) {
            return false;
        }
    }
    return encoder.Finish();
}

}  // namespace

// The Movie folder under `out` must exist already. SIGPIPE stays ignored for the whole process
// afterwards.
bool GenerateMovies(const std::string& out) {
    // A dying encoder must give a write error with its reason, not kill us silently.
    ::signal(SIGPIPE, SIG_IGN);
    const std::string fonts = CheckFonts();
    if (!fonts.empty()) {
        std::fprintf(stderr, "hexalume-assets: cannot make the movies: %s\n", fonts.c_str());
        return false;
    }
    const LogoAssembly logo;
    const TokensSettling tokens;
    const TitleInLight title;
    bool ok = RenderMovie(out + "/Movie/Tolo.mpg", LogoAssembly::kSeconds,
                          [&](Canvas& f, double t) { logo.Draw(f, t); });
    // RenderMovie stands left of `ok`, so a failed movie does not keep the next ones from being
    // made.
    ok = RenderMovie(out + "/Movie/Elmwick.mpg", TokensSettling::kSeconds,
                     [&](Canvas& f, double t) { tokens.Draw(f, t); }) &&
         ok;
    ok = RenderMovie(out + "/Movie/Varn.mpg", TitleInLight::kSeconds,
                     [&](Canvas& f, double t) { title.Draw(f, t); }) &&
         ok;
    return ok;
}

}  // namespace hexalume::assets
