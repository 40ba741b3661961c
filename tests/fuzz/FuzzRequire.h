#pragma once

#include <cstdio>
#include <cstdlib>

// A broken expectation of a fuzz target: named on standard error, then the
// process aborts, which libFuzzer reports as a finding with its input.
#define FUZZ_REQUIRE(condition)                                                                \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
