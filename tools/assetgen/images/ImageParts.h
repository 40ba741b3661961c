#pragma once

#include <string>

#include "tools/assetgen/images/Canvas.h"
#include "tools/assetgen/images/ImageSet.h"

namespace hexalume::assets {

// The board window's rectangle on the game screen and its field grid.
constexpr int kBoardLeft = 128;
constexpr int kBoardTop = 21;
constexpr int kBoardWidth = 780;
constexpr int kBoardHeight = 645;
constexpr int kFieldWidth = 48;
constexpr int kFieldHeight = 56;

// Top-left corner of a field's 48 x 56 box in game-screen pixels.
void FieldBoxOnScreen(int column, int row, int& x, int& y);

// The empty board of design d = 1..4, 1024 x 768; only the board window's rectangle is
// used. Each design has a board of its own; board.png is the first design's.
Canvas DrawBoard(int design);

void GenerateBackgrounds(ImageSet& images);
void GenerateMainMenu(ImageSet& images);
void GenerateButtons(ImageSet& images);
void GenerateFields(ImageSet& images);
void GenerateCounters(ImageSet& images);
void GeneratePanels(ImageSet& images);
void GenerateDialogs(ImageSet& images);
void GenerateCursors(ImageSet& images);

// The main-menu honeycomb ornament i = 1..6 (also drawn into mainmenu.bmp).
Canvas DrawOrnament(int i);

// The window icon at one size.
Canvas DrawWindowIcon(int size);
// Writes the window icon as a C++ header of PNG images; false after printing
// the reason. The file is left untouched when its content would not change.
bool WriteWindowIcon(const std::string& headerPath);
// Writes the same icon as the PNG files a desktop shows for the installed game,
// `folder`/hexalume-N.png for N = 16 ... 512 (the icon theme's sizes); false after
// printing the reason. Unchanged files are left untouched.
bool WriteDesktopIcons(const std::string& folder);

// One contact sheet per design beside the game folder.
void WriteContactSheets(ImageSet& images, const std::string& folder);

}  // namespace hexalume::assets
