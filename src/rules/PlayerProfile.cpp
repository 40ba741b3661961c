/*
 * Turns a player's results and the last player's name into byte blocks of fixed size and back.
 * Both parsers test the size first and assign their output only after the last check. Names pass
 * RepairUtf8 before CutName, because a replacement character takes three bytes and can lengthen
 * the text.
 */
#include "rules/PlayerProfile.h"

#include <limits>

#include "rules/BinaryIo.h"
#include "rules/Names.h"

namespace hexalume {
namespace {

void CountOne(std::int32_t& count) {
    // Compared before the increment, since signed overflow is undefined; at 2147483647 the count
    // stays put.
    if (count < std::numeric_limits<std::int32_t>::max()) {
        ++count;
    }
}

}  // namespace

void PlayerProfile::RecordResult(bool won) {
    CountOne(won ? wins : otherResults);
}

std::vector<std::uint8_t> SerializeProfile(const PlayerProfile& profile) {
    ByteWriter out;
    out.Int32(0);
    out.Int32(profile.wins);
    out.Int32(profile.otherResults);
    return out.Bytes();
}

bool ParseProfile(const std::vector<std::uint8_t>& bytes, PlayerProfile& out) {
    if (bytes.size() != kProfileFileSize) {
        return false;
    }
    ByteReader in(bytes);
    in.Int32();  // reserved
    const std::int32_t wins = in.Int32();
    const std::int32_t otherResults = in.Int32();
    if (wins < 0 || otherResults < 0) {
        return false;
    }
    out.wins = wins;
    out.otherResults = otherResults;
    return true;
}

std::vector<std::uint8_t> SerializeLastPlayer(std::string_view name) {
    ByteWriter out;
    // Cutting to 99 bytes leaves the field's last byte for the terminator that ParseLastPlayer
    // insists on.
    out.FixedString(CutName(RepairUtf8(name), kLastPlayerFileSize - 1), kLastPlayerFileSize);
    return out.Bytes();
}

bool ParseLastPlayer(const std::vector<std::uint8_t>& bytes, std::string& name) {
    if (bytes.size() != kLastPlayerFileSize) {
        return false;
    }
    ByteReader in(bytes);
    const std::string stored = in.FixedString(kLastPlayerFileSize);
    if (stored.empty() || stored.size() >= kLastPlayerFileSize) {
        return false;  // no name, or no terminator: damaged
    }
    // Repair can outgrow the field: 99 bytes with one stray byte become 101, so the name is cut
    // again.
    name = CutName(RepairUtf8(stored), kLastPlayerFileSize - 1);
    return true;
}

std::string DefaultSeatName(int seat, std::string_view userName) {
    std::string name;
    if (seat == 0) {
        name = CutName(RepairUtf8(userName), kUserNameBufferSize - 1);
    }
    return name.empty() ? "Player " + std::to_string(seat + 1) : name;
}

}  // namespace hexalume
