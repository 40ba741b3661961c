/*
 * Paints the background picture of each dialog and stores it as a PNG in the image set under a
 * fixed file name. The functions for single dialogs start from DialogPanel, add captions, boxes
 * and pictures to the returned canvas, and hand it back to GenerateDialogs, which pairs it with
 * its name. Many positions are fixed pixels chosen around controls that are not painted here, such
 * as buttons, checkboxes and icons, so moving a control means moving its caption and plate too.
 * Later drawing covers earlier drawing, so the order within a function matters.
 */
#include <string>

#include "tools/assetgen/images/DialogArt.h"
#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/ImageParts.h"
#include "tools/assetgen/images/Pictograms.h"
#include "tools/assetgen/images/ScreenLabels.h"

namespace hexalume::assets {

namespace {

// Built at program start like other namespace-scope strings, so GenerateDialogs must not run from
// the initialiser of a global in another source file. The names below are appended directly, hence
// the closing slash.
const std::string kFolder = "Images/Backgrounds/";

// Takes the vertical middle of the text rather than its top, so text of different sizes lines up
// with a control when both are given the same centre.
void Text(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double centreY,
          double width, Align align) {
    DrawTextCentred(cr, text, style, x, centreY, width, align);
}

// Yes/no questions. The buttons stand at y 30, so only the band between the frame and the
// buttons is above them: it carries the short question as the title; what follows from the
// answer is told below the buttons.
Canvas Question(const std::string& question, const std::string& note) {
    // The panel gets an empty title because the question itself is the heading: at size 14 around
    // y 18 it ends before the buttons begin at y 30.
    Canvas canvas = DialogPanel(370, 170, "");
    cairo_t* cr = canvas.Cr();
    Text(cr, question, CaptionText(14), 0, 18, 370, Align::Centre);
    Divider(cr, 24, 92, 322);
    DrawTextCentred(cr, note, BodyText(14), 20, 128, 330, Align::Centre);
    return canvas;
}

Canvas WrongPassword() {
    Canvas canvas = DialogPanel(370, 175, "Wrong password", 14, 22);
    DrawTextCentred(canvas.Cr(), "The host refused the password.\nPlease check it and try again.",
                    BodyText(15), 20, 78, 330, Align::Centre);
    return canvas;
}

// The notices of the start-up: what happened and what to do, then a box in which the
// game writes the folder concerned and the reason, and a single "ok" at (130, 176).
Canvas StartupNotice(const std::string& title, const std::string& text) {
    Canvas canvas = DialogPanel(420, 240, title, 14, 20);
    cairo_t* cr = canvas.Cr();
    DrawTextCentred(cr, text, BodyText(14), 20, 80, 380, Align::Centre);
    // The box ends at y 162 and its rim reaches 2 pixels further, which keeps it clear of the
    // button at y 176. Side margins are equal: 24 + 372 + 24 = 420.
    FieldWell(cr, 24, 118, 372, 44);
    return canvas;
}

Canvas Credits() {
    Canvas canvas = DialogPanel(546, 460, "Credits", 16, 30);
    // The opening is 500 wide, the width of the scrolling credits picture, and 288 high, so only
    // part of that 1000 pixel high text fits in it at once. The margins are 23 on either side: 23
    // + 500 + 23 = 546.
    Well(canvas.Cr(), 23, 71, 500, 288, 4, HouseStyle().well);
    return canvas;
}

// The seat number, counted from 1, appears in both the title and the question, so each seat needs
// a picture of its own. The field is centred: 68 + 195 / 2 = 165.5, half of the width 331.
Canvas PlayerName(int seat) {
    const std::string n = std::to_string(seat);
    Canvas canvas = DialogPanel(331, 210, "Player " + n, 14, 24);
    cairo_t* cr = canvas.Cr();
    Text(cr, "Name of player " + n + ":", BodyText(16), 0, 70, 331, Align::Centre);
    FieldWell(cr, 68, 92, 195, 20);
    return canvas;
}

// Takes the position of the checkbox, not of the text: the caption starts 24 pixels to its right
// and is centred 14 below its top. A box at (191, 88) gets its text from x 215 around y 102. Words
// such as "on" and "off" are recorded once per use, so the same label reaches RecordScreenLabel
// several times.
void CheckLabel(cairo_t* cr, const std::string& text, double boxX, double boxY) {
    RecordScreenLabel(text);
    Text(cr, text, BodyText(14), boxX + 24, boxY + 14, 120, Align::Left);
}

// The text ends at `right` and uses the same 14 pixel drop as CheckLabel, so a group name given
// the y of its first checkbox stands level with that option. "Teams" ends at x 284, 8 pixels
// before the box at 292.
void GroupLabel(cairo_t* cr, const std::string& text, double x, double right, double boxY) {
    RecordScreenLabel(text);
    Text(cr, text, CaptionText(14), x, boxY + 14, right - x, Align::Right);
}

Canvas GameSetup() {
    Canvas canvas = DialogPanel(624, 624, "Game setup", 14, 28);
    cairo_t* cr = canvas.Cr();
    const double names[4][2] = {{128, 96}, {428, 96}, {128, 278}, {428, 278}};
    for (int s = 0; s < 4; ++s) {
        // The name field's corner is the anchor for the whole seat block. For the first seat,
        // (128, 96), the block spans x 114 to 310 and y 62 to 236; the seat below starts at y 244,
        // leaving a gap of 8.
        const double nx = names[s][0];
        const double ny = names[s][1];
        // Wide enough for the four skill icons (the last one to bx + 156).
        const Shape block = RoundedRect(nx - 14, ny - 34, 196, 174, 10);
        block(cr, 0);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 0.85, 0.55, 0.18);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        Text(cr, "Player " + std::to_string(s + 1), CaptionText(15), nx, ny - 16, 140, Align::Left);
        FieldWell(cr, nx, ny, 140, 20);
    }
    // Teams and the time-limit icons (292 + 39t, 478) share the band below the seats; the
    // hint sits between the two buttons.
    GroupLabel(cr, "Teams", 120, 284, 443);
    CheckLabel(cr, "yes", 292, 443);
    CheckLabel(cr, "no", 392, 443);
    GroupLabel(cr, "Time limit", 120, 284, 486);
    Divider(cr, 27, 430, 570);
    Divider(cr, 27, 536, 570);
    DrawTextCentred(cr, "Choose who plays each seat:\na person, the computer or nobody.",
                    HintText(13), 187, 577, 250, Align::Centre);
    return canvas;
}

// Both dialogs share one layout, so the list and the name field stand at the same place in each;
// only the title and the hint depend on `save`.
Canvas SaveLoad(bool save) {
    Canvas canvas = DialogPanel(532, 450, save ? "Save game" : "Load game", 12, 28);
    cairo_t* cr = canvas.Cr();
    Text(cr, "Saved games", CaptionText(14), 36, 66, 300, Align::Left);
    FieldWell(cr, 36, 79, 460, 175);
    Text(cr, "Name", CaptionText(14), 36, 270, 300, Align::Left);
    FieldWell(cr, 36, 280, 460, 20);
    DrawTextCentred(cr,
                    save ? "Type a name, or pick a saved game to replace it, then press Save."
                         : "Pick a saved game from the list, then press Load.",
                    HintText(13), 36, 350, 290, Align::Left);
    return canvas;
}

// Shows a board design in miniature: its two background colours blended from the upper left to the
// lower right corner, with an edge in its metal colour.
void DesignSwatch(cairo_t* cr, int d, double x, double y, double size) {
    const Design& design = DesignOf(d);
    const Shape swatch = RoundedRect(x, y, size, size, 4);
    cairo_pattern_t* fill = cairo_pattern_create_linear(x, y, x + size, y + size);
    AddStop(fill, 0, design.backgroundTop);
    AddStop(fill, 1, design.backgroundBottom);
    swatch(cr, 0);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern while it is the source, so releasing ours
    // here is enough; without it each swatch would leak one.
    cairo_pattern_destroy(fill);
    SetColour(cr, design.metal);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// One opaque plate per control, so that both loudness controls read as the same part
// whatever pattern lies under them; "Volume" stands at the same place beside each.
void LoudnessPlate(cairo_t* cr, double arrowX, double displayY) {
    // Half-pixel corners keep the one-pixel frame crisp.
    const double x = arrowX - 4.5;
    // For the arrow at 310 and the display at 123 the plate runs from (305.5, 119.5) to (380.5,
    // 150.5). The word "Volume" ends 5 pixels left of the plate and is centred on its height at y
    // 135.
    const double y = displayY - 3.5;
    const Shape plate = RoundedRect(x, y, 75, 31, 6);
    plate(cr, 0);
    SetColour(cr, FromBytes(24, 26, 38));
    cairo_fill_preserve(cr);
    SetColour(cr, FromBytes(122, 98, 58));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Text(cr, "Volume", HintText(12), x - 61, y + 15.5, 56, Align::Right);
}

// Equal plates at an even pitch; each checkbox lies inside its plate, the design's swatch
// carries its number at the same place in every plate.
void DesignPlate(cairo_t* cr, int d, double x) {
    // The extra half pixel puts the one-pixel edge line in the middle of a pixel column or row, so
    // it is not smeared over two. That needs a whole-number x.
    const Shape plate = RoundedRect(x + 0.5, 270.5, 66, 38, 7);
    plate(cr, 0);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill_preserve(cr);
    SetColour(cr, FromBytes(122, 98, 58));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    DesignSwatch(cr, d, x + 41, 279, 20);
    // White digits with a dark surround of their own would vanish less easily than house-coloured
    // ones, so the body style is changed on this local copy only: the swatch beneath has a
    // different colour for each design.
    TextStyle digit = BodyText(13);
    digit.bold = true;
    digit.colour = {1, 1, 1, 1};
    digit.outline = 2;
    Text(cr, std::to_string(d), digit, x + 41, 289, 20, Align::Centre);
}

Canvas Settings() {
    Canvas canvas = DialogPanel(526, 624, "Settings", 14, 28);
    cairo_t* cr = canvas.Cr();
    GroupLabel(cr, "Hide racks", 24, 182, 88);
    CheckLabel(cr, "on", 191, 88);
    CheckLabel(cr, "off", 191, 118);
    GroupLabel(cr, "Music", 290, 388, 88);
    CheckLabel(cr, "on", 396, 88);
    CheckLabel(cr, "off", 396, 118);
    // Level with the "off" row. The plate ends at x 380.5, before the checkbox at 396; the one for
    // the sound ends at 404.5, before its checkbox at 407.
    LoudnessPlate(cr, 310, 123);
    Divider(cr, 24, 166, 478);
    GroupLabel(cr, "Computer moves", 16, 150, 182);
    CheckLabel(cr, "automatic", 155, 182);
    CheckLabel(cr, "on button", 155, 212);
    GroupLabel(cr, "Sound", 300, 400, 182);
    CheckLabel(cr, "on", 407, 182);
    CheckLabel(cr, "off", 407, 212);
    LoudnessPlate(cr, 334, 217);
    Divider(cr, 24, 258, 478);
    GroupLabel(cr, "Board design", 24, 176, 275);
    // The checkboxes stand at 192, 267, 340 and 400: a pitch of 70 keeps each of them
    // 8 to 18 pixels inside its plate.
    for (int d = 1; d <= 4; ++d) {
        // Design numbers count from 1, so d - 1 gives the plate its place: 182, 252, 322 and 392.
        // Plates are 66 wide, which leaves 4 pixels between them.
        DesignPlate(cr, d, 182 + 70 * (d - 1));
    }
    Divider(cr, 24, 356, 478);
    GroupLabel(cr, "Animation", 16, 106, 375);
    CheckLabel(cr, "slow", 113, 375);
    CheckLabel(cr, "medium", 113, 405);
    CheckLabel(cr, "fast", 113, 435);
    GroupLabel(cr, "Full screen", 200, 318, 375);
    CheckLabel(cr, "on", 325, 375);
    CheckLabel(cr, "off", 325, 405);
    Divider(cr, 24, 480, 478);
    GroupLabel(cr, "Ask for names", 16, 212, 498);
    CheckLabel(cr, "on", 220, 498);
    CheckLabel(cr, "off", 331, 498);
    Divider(cr, 24, 540, 478);
    return canvas;
}

Canvas Highscores() {
    // The title is left out of the panel because this dialog keeps it in the left part, x 16 to
    // 202, and uses the rest of the top band for the time limit and the network option. The
    // heading is drawn here in the same serif look.
    Canvas canvas = DialogPanel(740, 462, "");
    cairo_t* cr = canvas.Cr();
    TextStyle title;
    title.size = 28;
    title.bold = true;
    title.serif = true;
    title.shadow = 2;
    DrawGradientText(cr, "Highscores", title, 16, 26, 186, Align::Centre, HouseStyle().title,
                     FromBytes(214, 160, 70));
    Text(cr, "Time limit", CaptionText(13), 206, 17, 208, Align::Centre);
    CheckLabel(cr, "Network", 592, 61);
    // Left edge of the table. Column headings are offsets from it and start at 199, 229, 449 and
    // 594, so moving the table also means moving the box at the end, which has 195 written out.
    const double x = 195;
    Text(cr, "#", CaptionText(13), x + 4, 123, 26, Align::Left);
    Text(cr, "Name", CaptionText(13), x + 34, 123, 200, Align::Left);
    Text(cr, "Scores", CaptionText(13), x + 254, 123, 140, Align::Left);
    // The score texts (07-09-12-...) are sorted, not in colour order.
    double scoresWidth = 0;
    double scoresHeight = 0;
    MeasureText(cr, "Scores", CaptionText(13), scoresWidth, scoresHeight);
    // The note follows the measured end of "Scores" after a gap of 6. Its width shrinks by the
    // same amount, so its space ends at x + 394 whatever the font measures, 5 pixels before
    // "Colours".
    Text(cr, "lowest first", HintText(11), x + 254 + scoresWidth + 6, 125, 140 - scoresWidth - 6,
         Align::Left);
    Text(cr, "Colours", CaptionText(13), x + 399, 123, 120, Align::Left);
    FieldWell(cr, 195, 135, 530, 300);
    return canvas;
}

Canvas Exchange() {
    Canvas canvas = DialogPanel(386, 235, "Exchange?", 12, 24);
    cairo_t* cr = canvas.Cr();
    DrawTextCentred(cr,
                    "None of your tokens carries\nyour weakest colour.\n\nKeep your rack and "
                    "refill it,\nor exchange the whole rack?",
                    BodyText(15), 22, 105, 342, Align::Centre);
    return canvas;
}

// Seven pieces in a flower: the six colours around a gold centre.
void HexCluster(Canvas& canvas, double cx, double cy) {
    // Offsets of the piece centres, clockwise from the upper left. Pieces are 26 x 30, so
    // neighbours in a row stand 26 apart and rows 22.5, three quarters of the height, which makes
    // the hexagons interlock.
    const double ring[6][2] = {{-13, -22.5}, {13, -22.5}, {26, 0},
                               {13, 22.5},   {-13, 22.5}, {-26, 0}};
    for (int k = 1; k <= 6; ++k) {
        TokenLook look;
        look.margin = 0.5;
        look.bevel = 3;
        // Half the piece size is taken off to turn a centre into a corner. Around (66, 175) the
        // first piece has its centre at (53, 152.5) and its box at (40, 137.5).
        DrawToken(canvas, k, cx + ring[k - 1][0] - 13, cy + ring[k - 1][1] - 15, 26, 30, look);
    }
    // One pixel smaller each way than a ring piece's box, which matches the 0.5 margin the ring
    // pieces have on every side.
    const Shape centre = PointyHex(cx - 12.5, cy - 14.5, 25, 29);
    BevelStyle style;
    style.bevel = 3;
    style.gloss = 0.35;
    Bevel(canvas.Cr(), centre, cx - 12.5, cy - 14.5, 25, 29, HouseStyle().gold, style);
}

Canvas MatchEnd(bool win) {
    Canvas canvas = DialogPanel(409, 340, win ? "Victory!" : "Game over", 14, 30);
    cairo_t* cr = canvas.Cr();
    // The band under the title stays free: the dialog writes there why the match ended.
    // Over the result window: whose line, and the scores that decide its place.
    Text(cr, "Player", HintText(11), 140, 100, 100, Align::Left);
    Text(cr, "weakest colour first", HintText(11), 232, 100, 150, Align::Right);
    Well(cr, 128, 110, 262, 130, 6, HouseStyle().well);
    if (win) {
        // The halo canvas has the size of the dialog, so the same coordinates serve both. It is
        // blurred and painted first; the sharp trophy, slightly smaller at 80 against 84, must
        // come after it or the blur would veil it.
        Canvas halo(409, 340);
        DrawPictogram(halo.Cr(), Pictogram::Trophy, 68, 172, 84, {1, 0.8, 0.3, 1});
        halo.Blur(6);
        canvas.Paint(halo, 0, 0, 0.8);
        DrawPictogram(cr, Pictogram::Trophy, 68, 172, 80, HouseStyle().gold);
        DrawPictogram(cr, Pictogram::Star, 68, 160, 20, FromBytes(255, 250, 220));
    } else {
        HexCluster(canvas, 66, 175);
    }
    return canvas;
}

Canvas SoloEnd() {
    // A smaller title than the other results: the colour row needs the room below it.
    Canvas canvas = DialogPanel(370, 187, "Solo game over", 3, 16);
    cairo_t* cr = canvas.Cr();
    for (int c = 0; c < 6; ++c) {
        // Six columns at a pitch of 40, from x 76 to 276. Colours are numbered from 1, hence c + 1
        // below. A plate with its rim is 36 wide, so 4 pixels stay free between two plates.
        const double x = 76 + 40 * c;
        TokenLook look;
        look.margin = 0;
        look.bevel = 2.5;
        look.symbolScale = 0.3;
        DrawToken(canvas, c + 1, x, 36, 20, 23, look);
        // Bright hues read on a dark plate, deep ones on a light plate.
        const Rgba hue = TokenColour(c + 1);
        // Weighs the channels roughly as the eye does, green most and blue least. A pure yellow
        // (1, 1, 0) would give 0.89 and a dark plate, a pure blue 0.11 and a light one.
        const bool bright = hue.r * 0.3 + hue.g * 0.59 + hue.b * 0.11 > 0.45;
        Well(cr, x - 5, 62, 32, 30, 5, bright ? FromBytes(22, 24, 34) : FromBytes(228, 224, 214));
    }
    return canvas;
}

Canvas Lobby(bool online) {
    Canvas canvas = DialogPanel(720, 710, online ? "Network game" : "Network game", 12, 28);
    cairo_t* cr = canvas.Cr();
    if (online) {
        // A Shape written by hand, as there is no ready circle. The radius is 6 - inset, so a
        // negative inset must make it larger: Glow calls it with -1 and gets 7. The new sub-path
        // keeps the arc from being joined to an earlier point.
        const Shape lamp = [](cairo_t* c, double inset) {
            cairo_new_sub_path(c);
            cairo_arc(c, 588, 31, 6 - inset, 0, 6.2832);
            cairo_close_path(c);
        };
        // The glow goes down before the lamp so that the lamp's edge stays sharp on top of it.
        Glow(canvas, lamp, FromBytes(120, 255, 140), 3, 0.8, 1);
        lamp(cr, 0);
        SetColour(cr, FromBytes(150, 255, 160));
        cairo_fill(cr);
        Text(cr, "online", CaptionText(14), 600, 31, 100, Align::Left);
    }
    FieldWell(cr, 28, 63, 663, 100);
    const char* labels[4] = {"Your name", "Game name", "Password", "Players (2-4)"};
    for (int i = 0; i < 4; ++i) {
        // Fields are 20 high, so y + 10 centres each label on its field. The four rows start at
        // 262, 292, 322 and 352.
        const double y = 262 + 30 * i;
        Text(cr, labels[i], CaptionText(13), 16, y + 10, 118, Align::Right);
        FieldWell(cr, 142, y, 152, 20);
    }
    GroupLabel(cr, "Teams", 16, 138, 380);
    CheckLabel(cr, "yes", 146, 380);
    CheckLabel(cr, "no", 224, 380);
    Text(cr, "Time limit", CaptionText(13), 16, 435, 150, Align::Right);
    GroupLabel(cr, "Direct address", 16, 172, 462);
    Text(cr, "Address", CaptionText(13), 16, 513, 156, Align::Right);
    FieldWell(cr, 180, 503, 152, 20);
    Text(cr, "Seats", CaptionText(14), 489, 302, 200, Align::Left);
    // Written out because the steps are not even: 96, 96 and then 98. With panels 86 high the gaps
    // are 10, 10 and 12 pixels.
    const int rows[4] = {0, 96, 192, 290};
    for (int i = 0; i < 4; ++i) {
        const double r = rows[i];
        // Round the name, the lamp and the five kind icons (the last to x 707).
        const Shape panel = RoundedRect(482, 313 + r, 230, 86, 8);
        panel(cr, 0);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 0.85, 0.55, 0.16);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        FieldWell(cr, 489, 320 + r, 170, 20);
        Text(cr, std::to_string(i + 1), CaptionText(16), 486, 372 + r, 24, Align::Centre);
    }
    Text(cr, "Chat", CaptionText(13), 31, 531, 200, Align::Left);
    FieldWell(cr, 31, 543, 420, 118);
    FieldWell(cr, 31, 670, 419, 20);
    return canvas;
}

// One layout serves both kinds of chat, and only the text at the bottom tells them apart. It has
// no title because the message box begins at y 18, where a title would stand.
Canvas Chat(bool everybody) {
    Canvas canvas = DialogPanel(336, 306, "");
    cairo_t* cr = canvas.Cr();
    FieldWell(cr, 19, 18, 300, 156);
    FieldWell(cr, 19, 192, 298, 20);
    DrawTextCentred(cr, everybody ? "Chat with\neverybody" : "Private\nchat", CaptionText(13), 126,
                    257, 84, Align::Centre);
    return canvas;
}

}  // namespace

// Draws the whole set one picture after another. File names are the only link between a picture
// and its dialog here, so a name changed in this list must change wherever the picture is loaded.
void GenerateDialogs(ImageSet& images) {
    struct QuestionText {
        const char* file;
        const char* question;
        const char* note;
    };
    const QuestionText questions[] = {
        {"dlg_exit.png", "Do you really want to quit Hexalume?",
         "Yes closes the game.\nA game you have not saved is lost."},
        {"dlg_breakoldgame.png", "Start a new game?", "The game in progress will be lost."},
        {"dlg_tutorialbreak.png", "Do you want to leave the tutorial?",
         "You can start it again from the menu."},
        {"dlg_delete.png", "Delete the selected saved game?", "A deleted game cannot be restored."},
        {"dlg_overwrite.png", "Overwrite the saved game?",
         "A saved game of this name already exists."},
    };
    // A further question needs only a new row in the table above; its size and layout come from
    // Question.
    for (const QuestionText& q : questions) {
        images.Png(kFolder + q.file, Question(q.question, q.note));
    }
    images.Png(kFolder + "dlg_wrongpassword.png", WrongPassword());
    images.Png(kFolder + "dlg_alreadyrunning.png",
               StartupNotice("Hexalume is already open",
                             "Another window of the game is using your settings\n"
                             "and saved games. Please play on in that window."));
    images.Png(kFolder + "dlg_nouserfolder.png",
               StartupNotice("Hexalume cannot keep your games",
                             "The game needs a folder of its own for your settings,\n"
                             "saved games and scores, and cannot write this one:"));
    images.Png(kFolder + "dlg_credits.png", Credits());
    images.Png(kFolder + "credits_text.png", CreditsText());
    for (int seat = 1; seat <= 4; ++seat) {
        // Seats run from 1 to 4, and the number in the file name is the one painted in the
        // picture.
        images.Png(kFolder + "dlg_askplayername" + std::to_string(seat) + ".png", PlayerName(seat));
    }
    images.Png(kFolder + "dlg_player.png", GameSetup());
    images.Png(kFolder + "dlg_save.png", SaveLoad(true));
    images.Png(kFolder + "dlg_load.png", SaveLoad(false));
    images.Png(kFolder + "dlg_settings.png", Settings());
    images.Png(kFolder + "dlg_highscore.png", Highscores());
    // The variants of one dialog come from the same function with a flag, so a layout change
    // reaches both pictures.
    images.Png(kFolder + "dlg_exchange.png", Exchange());
    images.Png(kFolder + "dlg_endmatch.png", MatchEnd(false));
    images.Png(kFolder + "dlg_endmatch_win.png", MatchEnd(true));
    images.Png(kFolder + "dlg_endmatch_solo.png", SoloEnd());
    images.Png(kFolder + "dlg_network.png", Lobby(false));
    images.Png(kFolder + "dlg_network_online.png", Lobby(true));
    images.Png(kFolder + "dlg_chat_public.png", Chat(true));
    images.Png(kFolder + "dlg_chat_private.png", Chat(false));
}

}  // namespace hexalume::assets
