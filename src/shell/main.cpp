#include <wx/app.h>

#include <cstdlib>

#include "shell/GameApp.h"

wxIMPLEMENT_APP_NO_MAIN(hexalume::GameApp);

int main(int argc, char** argv) {
    // Both must be fixed before GTK starts: video needs X11, and GStreamer
    // otherwise probes sinks that cannot work here for over a second.
    setenv("GDK_BACKEND", "x11", 0);
    setenv("GST_PLUGIN_FEATURE_RANK",
           "kmssink:NONE,xvimagesink:NONE,dfbvideosink:NONE,openalsink:NONE", 0);
    return wxEntry(argc, argv);
}
