/*
 * Draws the strips for push buttons, tabs, check boxes, toggles and gauges and hands them to the
 * image set under their file names. GenerateButtons holds the tables of names and labels and calls
 * one helper per kind of control. For push buttons the helper defines a shape and a content
 * callback, and PushStrip runs both through the five push states. Check boxes and icon toggles
 * choose their own states but still use ButtonFrame, while the lamp, the loudness gauge and the
 * highscore ornaments paint their canvases directly. Frame order is fixed by the loops, so
 * changing a loop renumbers the frames.
 */
#include <string>
#include <vector>

#include "tools/assetgen/images/ButtonArt.h"
#include "tools/assetgen/images/ImageParts.h"
#include "tools/assetgen/images/Pictograms.h"
#include "tools/assetgen/images/Text.h"

namespace hexalume::assets {

namespace {

// The name becomes the file name and the label is what the button shows, so two entries can share
// a label, as ok and ok2 do.
struct LabelledButton {
    const char* name;
    const char* label;
};

// The box (x, y, w, h) must be the one the shape was made with, since ButtonFrame lays its
// gradients and gloss over the box and not over the path. The result is five frames tall: 160 x 50
// becomes 160 x 250.
Canvas PushStrip(int width, int height, const Shape& shape, double x, double y, double w, double h,
                 const ButtonContent& content, double bevel = 3) {
    std::vector<Canvas> frames;
    for (const ButtonState state : PushFrames()) {
        frames.push_back(ButtonFrame(width, height, shape, x, y, w, h, state, content, bevel));
    }
    return StackFrames(frames);
}

// The rounded push buttons: 160 x 50, 170 x 50 and the small 96 x 40.
Canvas PillStrip(int width, int height, const char* label, double size) {
    // The margin leaves room inside the frame for shadow and glow. With a height of 50 the shape
    // is 44 high and its radius 22, which makes both ends full half circles.
    const double inset = 3;
    const Shape shape =
        RoundedRect(inset, inset, width - 2 * inset, height - 2 * inset, (height - 2 * inset) / 2);
    const ButtonContent content = [=](cairo_t* cr, ButtonState, const StateColours& colours,
                                      double dx, double dy) {
        // The padding grows with the height to keep the label off the round ends. At height 50 it
        // is 21 a side, leaving 118 of 160 pixels for text; the small 96 x 40 button has 16.8 a
        // side and 62.4 left.
        DrawLabel(cr, label, size, 0, height / 2.0, width, colours, dx, dy, height * 0.42);
    };
    return PushStrip(width, height, shape, inset, inset, width - 2 * inset, height - 2 * inset,
                     content);
}

// Like LabelledButton, with the pictogram that goes above the label.
struct MenuButton {
    const char* name;
    const char* label;
    Pictogram pictogram;
};

// The hexagon's centre is at (68, 59), so the pictogram at y 40 sits above the middle and the
// label at y 78 below it. The label box runs from x 8 to 128 and shares that centre; move them
// together if the shape changes.
Canvas MenuHexStrip(const MenuButton& button) {
    const Shape shape = FlatHex(3, 3, 130, 112);
    const ButtonContent content = [=](cairo_t* cr, ButtonState, const StateColours& colours,
                                      double dx, double dy) {
        DrawPictogram(cr, button.pictogram, 68 + dx, 40 + dy, 30, colours.ink);
        // The face narrows below its middle: long labels keep clear of its edges.
        DrawLabel(cr, button.label, 15, 8, 78, 120, colours, dx, dy, 14);
    };
    return PushStrip(136, 118, shape, 3, 3, 130, 112, content, 5);
}

// The same arrangement as MenuHexStrip on a smaller hexagon centred on x 50, with the default
// label padding, which leaves 88 pixels for the text.
Canvas BackToMenuStrip() {
    const Shape shape = FlatHex(3, 3, 94, 81);
    const ButtonContent content = [](cairo_t* cr, ButtonState, const StateColours& colours,
                                     double dx, double dy) {
        DrawPictogram(cr, Pictogram::MenuList, 50 + dx, 30 + dy, 22, colours.ink);
        DrawLabel(cr, "Menu", 15, 0, 58, 100, colours, dx, dy);
    };
    return PushStrip(100, 87, shape, 3, 3, 94, 81, content, 4);
}

// Pictogram and label stand side by side on y 33, the middle of the hexagon. The label box covers
// x 42 to 94, and the default padding leaves 40 pixels of it, so longer words are condensed or
// shrunk.
Canvas ChatHexStrip(const char* label, Pictogram pictogram) {
    const Shape shape = FlatHex(3, 3, 104, 60);
    const ButtonContent content = [=](cairo_t* cr, ButtonState, const StateColours& colours,
                                      double dx, double dy) {
        DrawPictogram(cr, pictogram, 32 + dx, 33 + dy, 16, colours.ink);
        DrawLabel(cr, label, 14, 42, 33, 52, colours, dx, dy);
    };
    return PushStrip(110, 66, shape, 3, 3, 104, 60, content, 3);
}

// The lobby's view tabs; frame 2 doubles as their disabled (current view) look.
Canvas ViewTabStrip(const char* label, Pictogram pictogram) {
    // Centred on x 31, which is also the middle of the label box from 0 to 62.
    const Shape shape = PointyHex(2, 2, 58, 68);
    const ButtonContent content = [=](cairo_t* cr, ButtonState, const StateColours& colours,
                                      double dx, double dy) {
        DrawPictogram(cr, pictogram, 31 + dx, 27 + dy, 22, colours.ink);
        DrawLabel(cr, label, 12, 0, 49, 62, colours, dx, dy);
    };
    return PushStrip(62, 72, shape, 2, 2, 58, 68, content, 3);
}

// The list tabs stand at fixed places in a zigzag (x 45, 70, 45, 20, 45; 52 or 102 wide).
// Each draws the same small hexagon at dialog x 96, so that the five form one column;
// `centre` is that x inside the tab's own frame.
Canvas ListTabStrip(int width, double centre, const char* label, const char* small) {
    // 44 high from y 5.5: at the tabs' pitch of 45 neighbours keep a pixel apart.
    const double w = 50;
    const double h = 44;
    // A centre of 26 in the 52 wide tab puts the hexagon at x 1 to 51. In the 102 wide tabs a
    // centre of 51 gives 26 to 76, and 76 gives 51 to 101, so each stays inside its frame.
    const double x = centre - w / 2;
    const double y = 5.5;
    const Shape shape = FlatHex(x, y, w, h);
    const ButtonContent content = [=](cairo_t* cr, ButtonState, const StateColours& colours,
                                      double dx, double dy) {
        DrawLabel(cr, label, 16, x, 23.5, w, colours, dx, dy, 4);
        DrawLabel(cr, small, 8.5, x, 38.5, w, colours, dx, dy, 6);
    };
    return PushStrip(width, 59, shape, x, y, w, h, content, 3);
}

// The level, 0 to 3, is shown as that many dots under an hourglass; level 0 has no dots and gets a
// cross over the hourglass instead.
Canvas TimeTabStrip(int level, const char* label) {
    const Shape shape = PointyHex(2, 2, 48, 55);
    const ButtonContent content = [=](cairo_t* cr, ButtonState, const StateColours& colours,
                                      double dx, double dy) {
        DrawPictogram(cr, Pictogram::Hourglass, 26 + dx, 20 + dy, 17, colours.ink);
        for (int i = 0; i < level; ++i) {
            // The dots are 7 apart and centred on x 26 for any count: level 3 puts them at 19, 26
            // and 33, level 2 at 22.5 and 29.5.
            cairo_arc(cr, 26 - (level - 1) * 3.5 + i * 7 + dx, 33 + dy, 2.2, 0, 6.2832);
            SetColour(cr, colours.ink);
            cairo_fill(cr);
        }
        if (level == 0) {
            DrawPictogram(cr, Pictogram::Cross, 26 + dx, 20 + dy, 20, WithAlpha(colours.ink, 0.8));
        }
        // The caption is set directly at a fixed condensed 8.5, without the fitting that DrawLabel
        // does, so a new caption has to be short enough for the 52 pixel frame.
        TextStyle style;
        style.size = 8.5;
        style.bold = true;
        style.condensed = true;
        style.colour = colours.ink;
        DrawTextCentred(cr, label, style, dx, 43 + dy, 52);
    };
    return PushStrip(52, 59, shape, 2, 2, 48, 55, content, 3);
}

// One upward chevron serves all four directions, turned by the angle in radians; positive angles
// turn clockwise because y grows downwards.
Canvas ScrollStrip(Pictogram pictogram, double angle) {
    const Shape shape = RoundedRect(0.5, 0.5, 14, 14, 4);
    const ButtonContent content = [=](cairo_t* cr, ButtonState, const StateColours& colours,
                                      double dx, double dy) {
        cairo_save(cr);
        // Moves the origin to the middle of the 15 x 15 frame so that the rotation turns the
        // chevron in place. The press offset is halved, since a full pixel is a lot at this size.
        cairo_translate(cr, 7.5 + dx * 0.5, 7.5 + dy * 0.5);
        cairo_rotate(cr, angle);
        DrawPictogram(cr, pictogram, 0, 0.5, 10, colours.ink);
        cairo_restore(cr);
    };
    return PushStrip(15, 15, shape, 0.5, 0.5, 14, 14, content, 1.5);
}

// Check box frames: unchecked, checked, disabled, checked-disabled.
Canvas CheckboxStrip() {
    std::vector<Canvas> frames;
    // The order gives the frame numbers. It differs from PushFrames: disabled is frame 2 here and
    // 4 there.
    const ButtonState states[] = {ButtonState::Normal, ButtonState::Checked, ButtonState::Disabled,
                                  ButtonState::CheckedDisabled};
    for (const ButtonState state : states) {
        const bool ticked = state == ButtonState::Checked || state == ButtonState::CheckedDisabled;
        const Shape shape = RoundedRect(0.5, 5, 18, 18, 4);
        // The offset is ignored without harm to the picture: it is non-zero only for the Pressed
        // look, and that one is used for the unticked box, which draws nothing here.
        const ButtonContent content = [=](cairo_t* cr, ButtonState, const StateColours& colours,
                                          double, double) {
            if (!ticked) {
                return;
            }
            cairo_move_to(cr, 4.5, 14);
            cairo_line_to(cr, 8.5, 18.5);
            cairo_line_to(cr, 15, 9);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
            cairo_set_line_width(cr, 3.6);
            // Keeps the path for the second stroke. The dark line is 3.6 wide and the ink 2.4, so
            // a dark edge of 0.6 remains on both sides of the tick.
            cairo_stroke_preserve(cr);
            SetColour(cr, colours.ink);
            cairo_set_line_width(cr, 2.4);
            cairo_stroke(cr);
        };
        // An empty box borrows the Pressed look to appear as a hollow, while the ticked one is
        // raised and glows.
        const ButtonState look = state == ButtonState::Normal ? ButtonState::Pressed : state;
        frames.push_back(ButtonFrame(19, 28, shape, 0.5, 5, 18, 18, look, content, 2));
    }
    return StackFrames(frames);
}

// Icon toggles: unchecked, checked, disabled.
Canvas IconStrip(Pictogram pictogram, int pips) {
    // The value of pips selects the drawing. 0 draws the given pictogram, 1 to 3 draw a row of
    // stars, 4 draws a square of stars, and a negative value draws an hourglass for time level
    // -pips - 1. The pictogram argument is used only when pips is 0.
    std::vector<Canvas> frames;
    for (const ButtonState state :
         {ButtonState::Normal, ButtonState::Checked, ButtonState::Disabled}) {
        const Shape shape = PointyHex(1, 1, 37, 43);
        const ButtonContent content = [=](cairo_t* cr, ButtonState s, const StateColours& colours,
                                          double dx, double dy) {
            Rgba ink = colours.ink;
            if (s == ButtonState::Normal) {
                ink = FromBytes(160, 168, 190);
            }
            // Has to be tested before the general case below, which would otherwise take 4 as well
            // and lay the stars out in one row.
            if (pips == 4) {
                // The strongest level: four smaller stars in a square.
                for (int i = 0; i < 4; ++i) {
                    // i % 2 is the column and i / 2 the row, giving stars at x 13.5 and 25.5 and
                    // at y 17 and 29.
                    SymbolPath(cr, Symbol::Star, 13.5 + (i % 2) * 12 + dx, 17 + (i / 2) * 12 + dy,
                               5.5);
                    SetColour(cr, ink);
                    cairo_fill(cr);
                }
            } else if (pips > 0) {
                for (int i = 0; i < pips; ++i) {
                    // The row is centred on x 19.5 with a pitch of 11: one star at 19.5, two at 14
                    // and 25, three at 8.5, 19.5 and 30.5. A single star is drawn larger because
                    // it has the room.
                    const double cx = 19.5 - (pips - 1) * 5.5 + i * 11 + dx;
                    SymbolPath(cr, Symbol::Star, cx, 23 + dy, pips == 1 ? 9 : 6);
                    SetColour(cr, ink);
                    cairo_fill(cr);
                }
            } else if (pips < 0) {
                // The shift by one lets level 0 be told apart from pips 0: -1 means level 0 and -4
                // means level 3.
                const int level = -pips - 1;
                DrawPictogram(cr, Pictogram::Hourglass, 19.5 + dx, 18 + dy, 18, ink);
                for (int i = 0; i < level; ++i) {
                    // The same centred row of dots as in TimeTabStrip, around x 19.5.
                    cairo_arc(cr, 19.5 - (level - 1) * 3.5 + i * 7 + dx, 32.5 + dy, 2.2, 0, 6.2832);
                    SetColour(cr, ink);
                    cairo_fill(cr);
                }
                if (level == 0) {
                    DrawPictogram(cr, Pictogram::Cross, 19.5 + dx, 18 + dy, 20,
                                  WithAlpha(ink, 0.85));
                }
            } else {
                DrawPictogram(cr, pictogram, 19.5 + dx, 22.5 + dy, 24, ink);
            }
        };
        // The unchecked frame is drawn sunken, as in CheckboxStrip, so its content also moves by
        // the one pixel press offset.
        const ButtonState look = state == ButtonState::Normal ? ButtonState::Pressed : state;
        frames.push_back(ButtonFrame(39, 45, shape, 1, 1, 37, 43, look, content, 2.5));
    }
    return StackFrames(frames);
}

// Ready lamp: unlit, lit, off.
Canvas LampStrip() {
    std::vector<Canvas> frames;
    // Plain frame numbers are used, as the lamp has no button states: 0 is unlit, 1 lit and 2 off.
    for (int frame = 0; frame < 3; ++frame) {
        Canvas canvas(18, 18);
        cairo_t* cr = canvas.Cr();
        const Shape socket = [](cairo_t* c, double inset) {
            // Starts a fresh subpath, so that no line is drawn from an earlier current point to
            // the start of the circle.
            cairo_new_sub_path(c);
            cairo_arc(c, 9, 9, 8 - inset, 0, 6.2832);
            cairo_close_path(c);
        };
        BevelStyle rim;
        rim.bevel = 2;
        rim.gloss = 0;
        Bevel(cr, socket, 1, 1, 16, 16, FromBytes(150, 150, 156), rim);
        const Rgba glass = frame == 1   ? FromBytes(90, 255, 120)
                           : frame == 0 ? FromBytes(20, 90, 40)
                                        : FromBytes(40, 42, 46);
        // Painted after the rim and before the glass, so the light falls on the rim and the glass
        // covers the middle again.
        if (frame == 1) {
            Glow(canvas, socket, FromBytes(120, 255, 140), 2, 0.5, -1);
        }
        // The inner circle is off centre towards the upper left, which puts the highlight there
        // and makes the glass look domed.
        cairo_pattern_t* fill = cairo_pattern_create_radial(7, 7, 0.5, 9, 9, 6);
        AddStop(fill, 0, Lighten(glass, 0.6));
        AddStop(fill, 0.5, glass);
        AddStop(fill, 1, Lighten(glass, -0.5));
        // A radius of 5.8, just inside the 2 pixel rim and within the gradient's outer radius of
        // 6.
        socket(cr, 2.2);
        cairo_set_source(cr, fill);
        cairo_fill(cr);
        cairo_pattern_destroy(fill);
        // The canvas is given away here, so nothing may draw through cr after this line; the next
        // pass makes its own.
        frames.push_back(std::move(canvas));
    }
    return StackFrames(frames);
}

// Loudness gauge: frame k shows the figure 10k over a bar filled k tenths.
Canvas LoudnessStrip() {
    std::vector<Canvas> frames;
    // Both ends count, which makes eleven frames, and the frame number is the loudness in tenths.
    for (int k = 0; k <= 10; ++k) {
        Canvas canvas(34, 23);
        cairo_t* cr = canvas.Cr();
        Well(cr, 1.5, 1.5, 31, 20, 3, FromBytes(12, 14, 22));
        TextStyle figure;
        figure.size = 10;
        figure.bold = true;
        figure.condensed = true;
        figure.colour = k == 0 ? FromBytes(120, 120, 130) : FromBytes(248, 234, 196);
        DrawTextCentred(cr, std::to_string(10 * k), figure, 0, 8.5, 34);
        // The faint track shows the full length of the bar, so the unfilled part can be seen too.
        cairo_rectangle(cr, 3, 14.5, 28, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
        cairo_fill(cr);
        if (k > 0) {
            // The gradient spans the whole track and not just the filled part, so a colour keeps
            // its place at each level: at 50 the bar ends at x 17, halfway between green and
            // yellow.
            cairo_pattern_t* fill = cairo_pattern_create_linear(3, 0, 31, 0);
            AddStop(fill, 0, FromBytes(90, 220, 120));
            AddStop(fill, 1, FromBytes(255, 200, 70));
            // Each step adds 2.8 pixels, so k = 10 fills the 28 pixel track exactly.
            cairo_rectangle(cr, 3, 14.5, 2.8 * k, 5);
            cairo_set_source(cr, fill);
            cairo_fill(cr);
            cairo_pattern_destroy(fill);
        }
        frames.push_back(std::move(canvas));
    }
    return StackFrames(frames);
}

// Token colours count from 1 and frames from 0, so colour k is found in frame k - 1.
Canvas HighscoreOrnaments() {
    std::vector<Canvas> frames;
    for (int k = 1; k <= kColourCount; ++k) {
        Canvas canvas(18, 22);
        TokenLook look;
        look.margin = 0.5;
        look.bevel = 2;
        look.symbolScale = 0.32;
        DrawToken(canvas, k, 0, 0.5, 18, 21, look);
        frames.push_back(std::move(canvas));
    }
    return StackFrames(frames);
}

}  // namespace

void GenerateButtons(ImageSet& images) {
    const std::string folder = "Images/Buttons/";
    // File name and label are independent: mainmenu_player reads "Game setup". A label can be
    // reworded here without renaming the image.
    const MenuButton menu[] = {
        {"mainmenu_continue", "Continue", Pictogram::Play},
        {"mainmenu_newgame", "New game", Pictogram::Plus},
        {"mainmenu_player", "Game setup", Pictogram::People},
        {"mainmenu_savegame", "Save game", Pictogram::Disk},
        {"mainmenu_highscore", "Highscores", Pictogram::Trophy},
        {"mainmenu_loadgame", "Load game", Pictogram::Folder},
        {"mainmenu_tutorial", "Tutorial", Pictogram::Book},
        {"mainmenu_credits", "Credits", Pictogram::Star},
        {"mainmenu_options", "Settings", Pictogram::Gear},
        {"mainmenu_network", "Network", Pictogram::Network},
        {"mainmenu_exit", "Exit", Pictogram::Door},
    };
    for (const MenuButton& button : menu) {
        images.Png(folder + button.name + ".png", MenuHexStrip(button));
    }
    for (int i = 1; i <= 6; ++i) {
        images.Png(folder + "mainmenu_ornament" + std::to_string(i) + ".png", DrawOrnament(i));
    }
    images.Png(folder + "backtomainmenu.png", BackToMenuStrip());
    const LabelledButton wide[] = {
        {"next_player", "Next player"}, {"refill", "Keep & refill"}, {"exchange", "Exchange"}};
    for (const LabelledButton& button : wide) {
        images.Png(folder + button.name + ".png", PillStrip(170, 50, button.label, 17));
    }
    // On the rack of a computer seat that waits to be started.
    images.Png(folder + "computer_move.png", PillStrip(170, 50, "Let computer move", 15));
    const LabelledButton standard[] = {
        {"back", "Back"},
        {"yes", "Yes"},
        {"no", "No"},
        {"ok", "OK"},
        {"ok2", "OK"},
        {"break", "Cancel"},
        {"save", "Save"},
        {"load", "Load"},
        {"delete", "Delete"},
        {"new_game", "New game"},
        {"networklobby", "Lobby"},
        {"server_open", "Open game"},
        {"server_close", "Close game"},
        {"search", "Search"},
        {"join_netgame", "Join"},
        {"leave_netgame", "Leave"},
        {"start_netgame", "Start match"},
        {"continue_net", "Continue match"},
    };
    for (const LabelledButton& button : standard) {
        images.Png(folder + button.name + ".png", PillStrip(160, 50, button.label, 17));
    }
    images.Png(folder + "small_next.png", PillStrip(96, 40, "Next", 15));
    images.Png(folder + "small_back.png", PillStrip(96, 40, "Back", 15));
    images.Png(folder + "checkbox.png", CheckboxStrip());
    images.Png(folder + "icon_human.png", IconStrip(Pictogram::Person, 0));
    images.Png(folder + "icon_ai.png", IconStrip(Pictogram::Computer, 0));
    images.Png(folder + "icon_noplayer.png", IconStrip(Pictogram::NoPerson, 0));
    // The level is passed as pips, so levels 1 to 3 get a row of stars and level 4 the square.
    for (int level = 1; level <= 4; ++level) {
        images.Png(folder + "icon_ailevel" + std::to_string(level) + ".png",
                   IconStrip(Pictogram::Star, level));
    }
    const char* timeLabels[] = {"no limit", "easy", "medium", "difficult"};
    for (int level = 0; level <= 3; ++level) {
        const std::string n = std::to_string(level);
        // Negative pips select the hourglass: levels 0 to 3 become -1 to -4, which IconStrip turns
        // back into the level.
        images.Png(folder + "icon_timelimit_" + n + ".png",
                   IconStrip(Pictogram::Hourglass, -level - 1));
        images.Png(folder + "highscore_timelimit_" + n + ".png",
                   TimeTabStrip(level, timeLabels[level]));
    }
    // The angles turn the upward chevron: none for up, half a turn for down, a quarter turn back
    // for left and forward for right.
    images.Png(folder + "scrollbar_up.png", ScrollStrip(Pictogram::Chevron, 0));
    images.Png(folder + "scrollbar_down.png", ScrollStrip(Pictogram::Chevron, 3.14159265358979));
    images.Png(folder + "scrollbar_left.png", ScrollStrip(Pictogram::Chevron, -1.5707963267949));
    images.Png(folder + "scrollbar_right.png", ScrollStrip(Pictogram::Chevron, 1.5707963267949));
    // The second argument is 96 minus the tab's own x in the dialog. The tab at x 70 gets 26,
    // those at 45 get 51 and the one at 20 gets 76. If a tab is moved, its number here has to
    // follow or its hexagon leaves the column.
    images.Png(folder + "highscore_1player.png", ListTabStrip(52, 96 - 70, "1", "player"));
    images.Png(folder + "highscore_2player.png", ListTabStrip(102, 96 - 45, "2", "players"));
    images.Png(folder + "highscore_3player.png", ListTabStrip(102, 96 - 20, "3", "players"));
    images.Png(folder + "highscore_4player.png", ListTabStrip(102, 96 - 45, "4", "players"));
    images.Png(folder + "highscore_teams.png", ListTabStrip(102, 96 - 45, "2+2", "teams"));
    images.Png(folder + "host.png", ViewTabStrip("Host", Pictogram::Network));
    images.Png(folder + "client.png", ViewTabStrip("Join", Pictogram::Person));
    images.Png(folder + "ready_lamp.png", LampStrip());
    images.Png(folder + "hex_close.png", ChatHexStrip("Close", Pictogram::Cross));
    images.Png(folder + "hex_send.png", ChatHexStrip("Send", Pictogram::Send));
    images.Png(folder + "loudness.png", LoudnessStrip());
    images.Png(folder + "highscore_ornaments.png", HighscoreOrnaments());
}

}  // namespace hexalume::assets
