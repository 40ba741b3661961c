// Discovery datagrams and property-set texts from arbitrary bytes: what
// parses writes back to the same set, and an announcement read from any set
// builds an announcement that every searcher can read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "net/WireText.h"
#include "net/discovery/Announcement.h"
#include "net/discovery/Datagram.h"
#include "net/discovery/PropertySet.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Makes two round trips: the set through its text, then the announcement read from it through a
// complete datagram. The second compares announcements, not sets.
void CheckSet(const hexalume::net::PropertySet& set) {
    using namespace hexalume::net;
    PropertySet again;
    Require(again.Parse(set.ToText()));
    Require(again == set);

    const Announcement read = ReadAnnouncement(set);
    // A text that cleaning and cutting leave unchanged is already valid and short enough.
    Require(SanitizeUtf8(read.serverName) == read.serverName);
    Require(CutToCharacters(read.serverName, kGameNameLength) == read.serverName);
    for (const auto& seat : read.seats) {
        Require(CutToCharacters(SanitizeUtf8(seat.name), kPlayerNameLength) == seat.name);
    }
    const auto bytes = EncodeDatagram(1, true, BuildAnnouncement(read).ToText());
    const auto back = DecodeDatagram(bytes);
    Require(back.has_value());
    Require(ReadAnnouncement(back->set) == read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexalume::net;
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto datagram = DecodeDatagram(bytes)) {
        // The payload length is the low 7 bits of byte 2 followed by byte 3: 0x81 and 0x02 give 1
        // * 256 + 2 = 258. The bytes are read only after decoding has accepted the input.
        Require(size ==
                kDatagramHeader + (static_cast<std::size_t>(data[2] & 0x7F) << 8 | data[3]));
        CheckSet(datagram->set);
    }
    // The same input is also tried as bare text, whether or not it was a datagram.
    PropertySet set;
    if (set.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
        CheckSet(set);
    } else {
        // A failed parse must not leave a half-filled set behind.
        Require(set.Count() == 0);
    }
    return 0;
}
