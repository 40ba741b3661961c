#pragma once

#include <cstdint>
#include <string>

namespace hexalume::platform {

// Milliseconds of a monotonic clock, wrapping at 2^32 like the classic tick
// count; used to seed the generator, so only its variation matters.
std::uint32_t TickCount();

// Name of the logged-in user, or "Player" when none can be read; the default
// name of seat 0 in profiles and the tutorial.
std::string UserName();

// Ends the process with `status` once the program has written and closed what it
// keeps: the standard streams are flushed, the clean-up of the libraries (which
// keeps nothing) is left out, and threads still closing a device are stopped.
[[noreturn]] void EndProcessNow(int status);

}  // namespace hexalume::platform
