#pragma once

#include <wx/cmdline.h>

#include "shell/StartupLog.h"

namespace hexalume {

// Installs the game's command-line table with the switch prefix "-".
void DescribeCommandLine(wxCmdLineParser& parser);

// Reads a successfully parsed command line.
CommandLineOptions ReadCommandLine(const wxCmdLineParser& parser);

}  // namespace hexalume
