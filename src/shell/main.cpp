#include <wx/app.h>

#include <cstdio>
#include <cstdlib>

#include "platform/Platform.h"
#include "platform/QuitSignals.h"
#include "shell/GameApp.h"

wxIMPLEMENT_APP_NO_MAIN(hexalume::GameApp);

int main(int argc, char** argv) {
    hexalume::GameApp::MarkProcessStart();
    // All of these must be fixed before GTK starts: video needs X11 (it
    // crashes under Wayland), GStreamer otherwise probes sinks that cannot
    // work here for over a second, and the screens are fixed pixel layouts
    // that a desktop scale factor would break. Nothing of ours draws with
    // OpenGL, and GDK's probe for it loads the GL drivers at every start.
    setenv("GDK_BACKEND", "x11", 0);
    setenv("GDK_GL", "disable", 0);
    setenv("GST_PLUGIN_FEATURE_RANK",
           "kmssink:NONE,xvimagesink:NONE,dfbvideosink:NONE,openalsink:NONE", 0);
    setenv("GDK_SCALE", "1", 1);
    setenv("GDK_DPI_SCALE", "1", 1);
    // The toolkit's debug build would answer a failed assertion with a modal
    // box that no player should see and that hangs unattended runs.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function,
                          const wxString& condition, const wxString& message) {
        std::fprintf(stderr, "hexalume: assertion %s failed in %s (%s:%d): %s\n",
                     condition.utf8_str().data(), function.utf8_str().data(),
                     file.utf8_str().data(), line, message.utf8_str().data());
    });
    const int status = wxEntry(argc, argv);
    // Ended in order by "kill" or Ctrl+C: the caller learns which signal it was.
    hexalume::platform::EndByQuitSignal();
    // The settings, the undo files and the windows are done with. The sound device
    // still plays out its silence (some 50 ms) and the libraries would tidy memory
    // that goes with the process anyway: neither is waited for.
    hexalume::platform::EndProcessNow(status);
}
