/*
 * Runs the image step from the font check to the tutorial pages and returns whether all of it
 * worked. The generators share one ImageSet, which gathers their failures. Missing fonts end the
 * run before anything is drawn.
 */
#include <cstdio>
#include <string>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/images/ImageParts.h"
#include "tools/assetgen/images/Text.h"
#include "tools/assetgen/tutorial/TutorialPages.h"

namespace hexalume::assets {

namespace {

// The folder that holds the game folder: contact sheets and the generated
// icon header live there, outside what the game reads.
std::string ParentOf(const std::string& folder) {
    std::string trimmed = folder;
    // Without this "out/game/" would yield "out/game" instead of "out". A lone "/" is kept.
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : trimmed.substr(0, slash);
}

}  // namespace

bool GenerateImages(const std::string& out) {
    const std::string fontProblem = CheckFonts();
    if (!fontProblem.empty()) {
        std::fprintf(stderr, "hexalume-assets: %s/Images: %s\n", out.c_str(), fontProblem.c_str());
        return false;
    }
    ImageSet images(out);
    GenerateBackgrounds(images);
    GenerateMainMenu(images);
    GenerateButtons(images);
    GenerateFields(images);
    GenerateCounters(images);
    GeneratePanels(images);
    GenerateDialogs(images);
    GenerateCursors(images);
    const std::string parent = ParentOf(out);
    bool ok = images.Ok();
    // Contact sheets are made from a complete set, and their own failures land in the same
    // ImageSet, hence the second look at Ok.
    if (ok) {
        WriteContactSheets(images, parent);
        ok = images.Ok();
    }
    // The call stands left of && so that it runs even when an earlier step failed.
    ok = WriteWindowIcon(parent + "/generated/hexalume/WindowIcon.h") && ok;
    ok = WriteDesktopIcons(parent + "/generated/icons") && ok;
    ok = GenerateTutorialPages(out, parent) && ok;
    return ok;
}

}  // namespace hexalume::assets
