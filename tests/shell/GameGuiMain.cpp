// The main of the game's GUI tests: the game's own application object is the toolkit's
// application, started by each test (GameGuiTest.h); toolkit asserts fail the test instead
// of opening a message box.

#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "GuiTest.h"
#include "shell/GameApp.h"

wxIMPLEMENT_APP_NO_MAIN(hexalume::GameApp);

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // As the program's main sets them, before the toolkit starts.
    setenv("GDK_BACKEND", "x11", 0);
    setenv("GST_PLUGIN_FEATURE_RANK",
           "kmssink:NONE,xvimagesink:NONE,dfbvideosink:NONE,openalsink:NONE", 0);
    setenv("GDK_SCALE", "1", 1);
    setenv("GDK_DPI_SCALE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    hexalume::guitest::FailOnWxAsserts();
    return RUN_ALL_TESTS();
}
