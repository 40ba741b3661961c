#pragma once

#include <cstdint>

#include "net/transport/BitStream.h"

namespace hexalume::net::detail {

// What a connection's worker hands to its owner: a received data frame, or
// the closed marker, after which nothing follows.
struct LinkEvent {
    bool closed = false;
    BitStream frame;
    std::uint32_t sequence = 0;
};

}  // namespace hexalume::net::detail
