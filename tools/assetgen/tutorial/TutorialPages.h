#pragma once

#include <string>

namespace hexalume::assets {

// Writes the tutorial pages Images/Tutorial/tutorial_2.png ... tutorial_43.png into
// the game folder `out` from the compiled-in teaching text, and a contact sheet of
// all of them, "tutorial-pages.png", into `sheetFolder`. False after printing what
// failed.
bool GenerateTutorialPages(const std::string& out, const std::string& sheetFolder);

}  // namespace hexalume::assets
