#pragma once

namespace hexalume::platform {

// SIGTERM and SIGINT ask the program to end in order, as "Exit" does. The
// handler only records the signal; the GUI thread polls for it and runs the
// quit sequence. A second signal ends the process at once.
void InstallQuitSignals();

// The signal that asked the program to end, 0 while none came.
int QuitSignalReceived();

// After the orderly end: the process dies of the recorded signal, so that
// whoever started it sees why it ended. Returns when no signal came.
void EndByQuitSignal();

}  // namespace hexalume::platform
